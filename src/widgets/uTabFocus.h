#pragma once
// Tab moves on from every text pane under a widget: a pane keeps no Tab
// character the learner did not mean to type, and the keyboard reaches
// the controls after it.

#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace lex {

inline void passTabOn(QWidget *root)
{
    if (!root)
        return;
    for (QPlainTextEdit *pane : root->findChildren<QPlainTextEdit *>())
        pane->setTabChangesFocus(true);
    for (QTextEdit *pane : root->findChildren<QTextEdit *>())
        pane->setTabChangesFocus(true);
}

} // namespace lex
