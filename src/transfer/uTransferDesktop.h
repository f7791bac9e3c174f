#pragma once
// What Lexmigrate's window asks of the desktop: folder and file dialogs,
// message boxes and the busy cursor. Tests put a recording one in its place.

#include "language/uTexts.h"

#include <QString>

class QWidget;

namespace lex::transfer {

class TTransferDesktop {
public:
    // The boxes' caption in the language of texts.
    explicit TTransferDesktop(const TTexts &texts = TTexts()) : m_texts(texts) {}
    virtual ~TTransferDesktop() = default;
    // The chosen folder or file, or an empty text when the dialog was cancelled.
    virtual QString chooseFolder(QWidget *parent, const QString &prompt, const QString &start);
    virtual QString chooseFile(QWidget *parent, const QString &title, const QString &filter,
                               const QString &start);
    // Boxes captioned caption(), with the information or the warning icon.
    virtual void showInfo(QWidget *parent, const QString &text);
    virtual void showWarning(QWidget *parent, const QString &text);
    // A database or file error with its own message.
    virtual void showError(QWidget *parent, const QString &text);
    // The busy cursor on or off; calls nest.
    virtual void setBusy(bool busy);

    // "Information" in the language of the texts.
    QString caption() const { return m_texts("TransferInfoCaption"); }

private:
    TTexts m_texts;
};

} // namespace lex::transfer
