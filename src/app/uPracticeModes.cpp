#include "app/uPracticeModes.h"

#include "app/uSpellingPage.h"

namespace lex {

QList<TPracticePage *> makePracticePages(const TPracticeContext &context)
{
    return {
        new TSpellingPage(context),
    };
}

} // namespace lex
