#pragma once
// A desktop for Lexmigrate's window that answers the dialogs from a queue
// and records what the window asked and showed.

#include "transfer/uTransferDesktop.h"

#include <QStringList>

#include <deque>

namespace lex::transfer::test {

class FakeDesktop : public TTransferDesktop {
public:
    QString chooseFolder(QWidget *, const QString &prompt, const QString &start) override
    {
        prompts << prompt;
        starts << start;
        return next();
    }
    QString chooseFile(QWidget *, const QString &title, const QString &filter, const QString &) override
    {
        titles << title;
        filters << filter;
        return next();
    }
    void showInfo(QWidget *, const QString &text) override { infos << text; }
    void showWarning(QWidget *, const QString &text) override { warnings << text; }
    void showError(QWidget *, const QString &text) override { errors << text; }
    void setBusy(bool busy) override { busyDepth += busy ? 1 : -1; }

    std::deque<QString> answers; // an empty text is a cancelled dialog
    QStringList prompts, starts, titles, filters, infos, warnings, errors;
    int busyDepth = 0;

private:
    QString next()
    {
        if (answers.empty())
            return QString();
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
};

} // namespace lex::transfer::test
