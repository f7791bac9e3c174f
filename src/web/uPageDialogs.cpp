/*
 * Builds the title and text of the box shown for a page's alert, confirm or prompt.
 */
#include "web/uPageDialogs.h"

#include <QCoreApplication>

namespace lex {

namespace {
QString tr(const char *text)
{
    // All texts here share the "TWordWebPage" translation context.
    return QCoreApplication::translate("TWordWebPage", text);
}
} // namespace

QString PageDialogTitle(const TPageDialog &dialog)
{
    const QString host = dialog.origin.host();
    return host.isEmpty() ? tr("The web page says") : tr("%1 says").arg(host);
}

QString PageDialogText(const TPageDialog &dialog)
{
    // A 700-character message shows its first 600 characters followed by "…".
    QString text = dialog.message.left(MaxPageDialogText);
    if (dialog.message.size() > MaxPageDialogText)
        text += QStringLiteral("…");
    switch (dialog.kind) {
    case TPageDialog::Kind::Alert:
        break;
    case TPageDialog::Kind::Confirm:
    // Both kinds add the note that Cancel was given, since the engine has already answered.
    case TPageDialog::Kind::Prompt:
        text += QStringLiteral("\n\n") + tr("(The page asked a question. Pages in the Images tab cannot ask, "
                                            "so it was answered Cancel.)");
        break;
    }
    return text;
}

} // namespace lex
