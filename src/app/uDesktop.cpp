/*
 * Thin wrappers that put Qt message boxes, file, font and colour dialogs, desktop URL opening,
 * detached program start and the system beep behind TDesktop methods, plus a millisecond tick
 * count; the methods share no state and can be called in any order.
 */
#include "uDesktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QProcess>

#include <ctime>

namespace lex {

void TDesktop::showError(QWidget *parent, const QString &message)
{
    QMessageBox::critical(parent, QApplication::applicationName(), message);
}

void TDesktop::showInformation(QWidget *parent, const QString &title, const QString &message)
{
    QMessageBox::information(parent, title, message);
}

// Only a Yes answer gives true; No, or any other way of closing the box, gives false.
bool TDesktop::askYesNo(QWidget *parent, const QString &title, const QString &question)
{
    return QMessageBox::question(parent, title, question, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void TDesktop::openUrl(const QUrl &url) { QDesktopServices::openUrl(url); }

bool TDesktop::startProgram(const QString &path) { return QProcess::startDetached(path, {}); }

int TDesktop::execDialog(QDialog *dialog) { return dialog->exec(); }

QString TDesktop::chooseSaveFile(QWidget *parent, const QString &title, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, title, QString(), filter);
}

// Gives false only when the font dialog is cancelled; cancelling the colour dialog that follows
// keeps the old colour and still gives true with the new font.
bool TDesktop::chooseFont(QWidget *parent, QFont &font, QColor &colour)
{
    QFontDialog dialog(font, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.selectedFont();
    const QColor c = QColorDialog::getColor(colour, parent, QStringLiteral("Font Colour"));
    if (c.isValid())
        colour = c;
    return true;
}

bool TDesktop::chooseColour(QWidget *parent, QColor &colour)
{
    const QColor c = QColorDialog::getColor(colour, parent);
    if (!c.isValid())
        return false;
    colour = c;
    return true;
}

void TDesktop::beep() { QApplication::beep(); }

// Reads the monotonic clock, so wall-clock changes do not move it; for example tv_sec 5 and
// tv_nsec 250000000 give 5000 + 250 = 5250 ms.
qint64 TDesktop::ticks() const
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

} // namespace lex
