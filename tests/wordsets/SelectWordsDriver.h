#pragma once
// Driving the word-set dialog through its controls in tests: finding a
// control by name, setting it the way the learner would, and showing the
// dialog modally while a queued step presses a button.

#include "wordsets/uSelectWords.h"

#include <QEvent>
#include <QString>

#include <functional>
#include <stdexcept>

class QWidget;

namespace lex::test {

using Dialog = TSelectWords_Frm;
using Setter = std::function<void(Dialog &)>;

template <class T> T *child(Dialog &d, const QString &name)
{
    if (auto *w = d.findChild<T *>(name))
        return w;
    throw std::runtime_error("no control " + name.toStdString());
}

void choose(Dialog &d, const QString &combo, const QString &text); // an item by its text
void tick(Dialog &d, const QString &check);
void click(Dialog &d, const QString &button);
void pair(Dialog &d, int n, const QString &how); // ticks BookCheck_n, "Include" or "Exclude"
void order(Dialog &d, const QString &text);      // an item of " Order "
void mouse(QWidget *w, QEvent::Type type);        // a left-button mouse event
void doubleClick(Dialog &d, const QString &label);

// Shows the dialog modally; once it runs, sets the controls and presses a button.
bool showAndPress(Dialog &d, const Setter &set, const QString &button = "OK_Btn");

struct Expect {
    int selectType;
    QString condition, title;
    bool gre;
    int listRow;
};
void expectResults(const Dialog &d, const Expect &e);

} // namespace lex::test
