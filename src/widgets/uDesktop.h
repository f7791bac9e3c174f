#pragma once
// What the program asks of the desktop around it: message boxes, the
// alert sound, and opening files and web pages with their default
// programs. Passed to the windows, so tests can watch instead.

#include <QString>
#include <QStringList>
#include <QUrl>

class QColor;
class QDialog;
class QFont;
class QWidget;

class QMessageBox;

namespace lex {

class TDesktop {
public:
    // opener: the program that opens files and pages with the desktop's
    // default programs.
    explicit TDesktop(QString opener = QStringLiteral("xdg-open"));
    virtual ~TDesktop() = default;
    // An error box titled with the program's name, showing the message as it is.
    virtual void showError(QWidget *parent, const QString &message);
    virtual void showInformation(QWidget *parent, const QString &title, const QString &message);
    virtual bool askYesNo(QWidget *parent, const QString &title, const QString &question);
    // A question with buttons of its own, the first the default (Enter)
    // and the answer of Esc; returns the index of the button chosen.
    virtual int askChoice(QWidget *parent, const QString &title, const QString &question,
                          const QStringList &buttons);
    // Opens a file or page with its default program; when none opens it
    // (or the file is missing), an error names it.
    virtual void openUrl(const QUrl &url);
    // Starts another program on its own; false when it could not start.
    virtual bool startProgram(const QString &path);
    // Shows a dialog modally and returns its result.
    virtual int execDialog(QDialog *dialog);
    // The font and colour dialogs, preset with the values given; false when cancelled.
    virtual bool chooseFont(QWidget *parent, QFont &font, QColor &colour);
    virtual bool chooseColour(QWidget *parent, QColor &colour);
    // The save dialog; the file name chosen, or empty when cancelled.
    virtual QString chooseSaveFile(QWidget *parent, const QString &title, const QString &filter);
    // A folder the learner picks, starting at `start`; empty when cancelled.
    virtual QString chooseFolder(QWidget *parent, const QString &title, const QString &start);
    virtual void beep();
    // Millisecond tick count of the system.
    virtual qint64 ticks() const;
    // The captions of the message boxes' own buttons in the interface
    // language; empty: the toolkit's.
    void setButtonTexts(const QString &ok, const QString &yes, const QString &no);

private:
    void nameButtons(QMessageBox &box) const;
    QString m_ok, m_yes, m_no;
    void reportUnopened(const QString &name);
    QString m_opener;
};

} // namespace lex
