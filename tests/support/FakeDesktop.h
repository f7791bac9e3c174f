#pragma once
// A desktop that records what the program asked of it instead of showing
// message boxes, opening pages or beeping.

#include "widgets/uDesktop.h"

#include <QDialog>
#include <QStringList>
#include <QUrl>

#include <QColor>
#include <QFont>

#include <deque>
#include <functional>
#include <optional>

namespace lex::test {

class FakeDesktop : public TDesktop {
public:
    void showError(QWidget *, const QString &message) override { errors << message; }
    void showInformation(QWidget *, const QString &, const QString &message) override { infos << message; }
    bool askYesNo(QWidget *, const QString &, const QString &question) override
    {
        questions << question;
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    int askChoice(QWidget *, const QString &, const QString &question, const QStringList &) override
    {
        questions << question;
        if (choices.empty())
            return 0;
        const int c = choices.front();
        choices.pop_front();
        return c;
    }
    void openUrl(const QUrl &url) override { urls << url; }
    void beep() override { ++beeps; }
    bool chooseFont(QWidget *, QFont &font, QColor &colour) override
    {
        if (!nextFont)
            return false;
        font = *nextFont;
        colour = nextColour;
        return true;
    }
    bool chooseColour(QWidget *, QColor &colour) override
    {
        if (!nextColour.isValid())
            return false;
        colour = nextColour;
        return true;
    }
    int execDialog(QDialog *dialog) override
    {
        dialogs << dialog->windowTitle();
        return onDialog ? onDialog(dialog) : 0;
    }
    QString chooseFolder(QWidget *, const QString &title, const QString &) override
    {
        dialogs << title;
        return folderToChoose;
    }
    QString chooseSaveFile(QWidget *, const QString &title, const QString &) override
    {
        dialogs << title;
        return saveFile;
    }
    bool startProgram(const QString &path) override
    {
        started << path;
        return true;
    }
    qint64 ticks() const override { return tick; }

    QStringList errors, infos, questions;
    QList<QUrl> urls;
    QStringList started;
    QString folderToChoose; // what chooseFolder answers
    QStringList dialogs; // titles of the dialogs shown
    std::function<int(QDialog *)> onDialog; // works a dialog; none: closed at once
    QString saveFile;                       // what the save dialog answers; empty: cancelled
    std::optional<QFont> nextFont; // what the font dialog answers; none: cancelled
    QColor nextColour;             // what the colour dialogs answer; invalid: cancelled
    std::deque<bool> answers;
    std::deque<int> choices; // what askChoice answers, in turn; empty: the first button
    int beeps = 0;
    qint64 tick = 1000;
};

} // namespace lex::test
