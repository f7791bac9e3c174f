/*
 * Carries out TTransferDesktop's requests with Qt's standard dialogs, message boxes and the
 * application's override cursor; each method is a single call that a recording subclass can
 * replace.
 */
#include "transfer/uTransferDesktop.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace lex::transfer {

QString TTransferDesktop::chooseFolder(QWidget *parent, const QString &prompt, const QString &start)
{
    return QFileDialog::getExistingDirectory(parent, prompt, start);
}

QString TTransferDesktop::chooseFile(QWidget *parent, const QString &title, const QString &filter,
                                     const QString &start)
{
    return QFileDialog::getOpenFileName(parent, title, start, filter);
}

void TTransferDesktop::showInfo(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, caption(), text);
}

void TTransferDesktop::showWarning(QWidget *parent, const QString &text)
{
    QMessageBox::warning(parent, caption(), text);
}

void TTransferDesktop::showError(QWidget *parent, const QString &text)
{
    // Unlike showInfo and showWarning, the error box does not use caption(): its caption is the
    // fixed program name, whatever language the texts are in.
    QMessageBox::critical(parent, QStringLiteral("Lexmigrate"), text);
}

void TTransferDesktop::setBusy(bool busy)
{
    // Qt keeps a stack of override cursors, so each setBusy(true) needs its own setBusy(false)
    // before the normal cursor returns.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace lex::transfer
