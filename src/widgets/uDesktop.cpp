/*
 * Gathers the desktop services the program uses: message boxes, opening files and web addresses,
 * starting programs, file, folder, font and colour pickers, the beep and a millisecond clock.
 * Texts given to setButtonTexts rename the standard buttons of the error, information and yes/no
 * boxes; an empty text keeps Qt's own. openUrl runs the configured opener program without waiting
 * for it. It reports a failure when the opener exits with an error, or when the opener cannot
 * start and Qt's own call also fails.
 */
#include "widgets/uDesktop.h"
#include "widgets/uFileDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QAbstractButton>
#include <QPushButton>
#include <QProcess>

#include <ctime>

namespace lex {

void TDesktop::setButtonTexts(const QString &ok, const QString &yes, const QString &no)
{
    m_ok = ok;
    m_yes = yes;
    m_no = no;
}

void TDesktop::nameButtons(QMessageBox &box) const
{
    const std::pair<QMessageBox::StandardButton, QString> names[] = {
        {QMessageBox::Ok, m_ok}, {QMessageBox::Yes, m_yes}, {QMessageBox::No, m_no}};
    for (const auto &[which, text] : names)
        if (QAbstractButton *b = box.button(which); b && !text.isEmpty())
            b->setText(text);
}

void TDesktop::showError(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message, QMessageBox::Ok, parent);
    nameButtons(box);
    box.exec();
}

void TDesktop::showInformation(QWidget *parent, const QString &title, const QString &message)
{
    QMessageBox box(QMessageBox::Information, title, message, QMessageBox::Ok, parent);
    nameButtons(box);
    box.exec();
}

bool TDesktop::askYesNo(QWidget *parent, const QString &title, const QString &question)
{
    // No is the default: Enter alone never says yes to a question.
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    nameButtons(box);
    return box.exec() == QMessageBox::Yes;
}

int TDesktop::askChoice(QWidget *parent, const QString &title, const QString &question, const QStringList &buttons)
{
    QMessageBox box(QMessageBox::Warning, title, question, QMessageBox::NoButton, parent);
    QList<QAbstractButton *> made;
    for (const QString &text : buttons)
        made << box.addButton(text, made.isEmpty() ? QMessageBox::RejectRole : QMessageBox::ActionRole);
    if (!made.isEmpty()) {
        // Enter and Escape both choose the first button, index 0.
        box.setDefaultButton(qobject_cast<QPushButton *>(made.first()));
        box.setEscapeButton(made.first());
    }
    box.exec();
    // Example: for Cancel, Save and Discard, a click on Save returns 1. A click on any button not
    // in the list returns 0.
    const int chosen = int(made.indexOf(box.clickedButton()));
    return chosen < 0 ? 0 : chosen;
}

TDesktop::TDesktop(QString opener) : m_opener(std::move(opener)) {}

void TDesktop::openUrl(const QUrl &url)
{
    // The name shown to the user uses native separators for local files.
    const QString name = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
    // A missing local file is reported at once, without starting the opener.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        showError(QApplication::activeWindow(), QStringLiteral("\"%1\" could not be found.").arg(name));
        return;
    }
    // The desktop's opener tells whether a program took the file; Qt's
    // own call only whether the opener started.
    auto *opener = new QProcess;
    opener->setProgram(m_opener);
    // A local file without a fragment is passed as a path; anything else is passed as the whole
    // address, so a #fragment is kept.
    opener->setArguments({url.isLocalFile() && !url.hasFragment() ? url.toLocalFile() : url.toString()});
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener, [this, opener, name](int code, QProcess::ExitStatus status) {
        opener->deleteLater();
        if (status != QProcess::NormalExit || code != 0)
            reportUnopened(name);
    });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [this, opener, url, name](QProcess::ProcessError error) {
        // For other errors Qt still emits finished, which reports them. After FailedToStart,
        // finished does not come.
        if (error != QProcess::FailedToStart)
            return;
        opener->deleteLater();
        if (!QDesktopServices::openUrl(url))
            reportUnopened(name);
    });
    opener->start();
}

void TDesktop::reportUnopened(const QString &name)
{
    showError(QApplication::activeWindow(),
              QStringLiteral("No program on this computer could open \"%1\".\n\nInstall a web browser or a program "
                             "for this kind of file, or open the file yourself.")
                  .arg(name));
}

// Starts the program with no arguments, without waiting; true when it started.
bool TDesktop::startProgram(const QString &path) { return QProcess::startDetached(path, {}); }

int TDesktop::execDialog(QDialog *dialog) { return dialog->exec(); }

QString TDesktop::chooseFolder(QWidget *parent, const QString &title, const QString &start)
{
    // With no start folder, the learners' folder is used.
    return QFileDialog::getExistingDirectory(parent, title, start.isEmpty() ? LearnersFolder() : start);
}

QString TDesktop::chooseSaveFile(QWidget *parent, const QString &title, const QString &filter)
{
    return ChooseSaveFile(parent, title, LearnersFolder(), filter);
}

bool TDesktop::chooseFont(QWidget *parent, QFont &font, QColor &colour)
{
    QFontDialog dialog(font, parent);
    // Cancelling the font dialog leaves both font and colour as they were.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.selectedFont();
    const QColor c = QColorDialog::getColor(colour, parent, QStringLiteral("Font Colour"));
    // Cancelling the colour dialog keeps the old colour but still returns true with the new font.
    if (c.isValid())
        colour = c;
    return true;
}

bool TDesktop::chooseColour(QWidget *parent, QColor &colour)
{
    const QColor c = QColorDialog::getColor(colour, parent);
    // An invalid colour means the dialog was cancelled; the colour is left as it was.
    if (!c.isValid())
        return false;
    colour = c;
    return true;
}

void TDesktop::beep() { QApplication::beep(); }

qint64 TDesktop::ticks() const
{
    timespec ts{};
    // A monotonic clock does not jump when the system time is changed. Example: 5 s and 250000000
    // ns give 5250 ms.
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

} // namespace lex
