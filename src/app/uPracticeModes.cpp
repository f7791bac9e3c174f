/*
 * Gives the English tab captions of the practice modes and makes one page for each mode.
 */
#include "app/uPracticeModes.h"

#include "app/uChoicePage.h"
#include "app/uFillGapPage.h"
#include "app/uSpellingPage.h"

#include <QHash>

namespace lex {

QString PracticeCaption(const QString &mode)
{
    static const QHash<QString, QString> captions{
        {QStringLiteral("ChooseMeaning"), QStringLiteral("Choose Meaning")},
        {QStringLiteral("ListenChoose"), QStringLiteral("Listen and Choose")},
        {QStringLiteral("FillGap"), QStringLiteral("Fill the Gap")},
    };
    // A mode without a caption here shows its own name.
    return captions.value(mode, mode);
}

QList<TPracticePage *> makePracticePages(const TPracticeContext &context)
{
    // The pages are made in this order; each one puts itself on its own tab.
    return {
        new TSpellingPage(context),
        TChoicePage::chooseMeaning(context),
        TChoicePage::listenChoose(context),
        new TFillGapPage(context),
    };
}

} // namespace lex
