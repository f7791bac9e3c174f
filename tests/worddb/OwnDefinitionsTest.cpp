// Our own learner definitions of function words, and when they are taken.

#include "uOwnDefinitions.h"

#include <gtest/gtest.h>

using namespace lex::build;

namespace {

TEST(OwnDefinitions, AreReadAsWordTabDefinition)
{
    // Lines are word, tab, definition; the comment line, the line without a tab and the empty line
    // are skipped, and "Via" is stored lowercased as "via".
    const auto own = parseOwnDefinitions("# a comment\na\tart. one\nVia\tprep. by way of\nbroken line\n\n");
    EXPECT_EQ(own.size(), 2);
    EXPECT_EQ(own.value("a"), "art. one");
    EXPECT_EQ(own.value("via"), "prep. by way of");
}

TEST(OwnDefinitions, TakeThePlaceOfWordNetOnlyForFunctionWordsOrWhereItHasNone)
{
    struct Case {
        const char *wordnet, *own, *local, *chosen;
    };
    // Columns are WordNet's definition, ours, the local one and the one expected; a part-of-speech
    // tag in front of each is what the choice reads.
    const Case cases[] = {
        {"n. a metric unit of length", "art. one", "art. 一", "art. one"}, // "a"
        {"n. a metric unit of length", "art. one", "", "art. one"},
        {"adv. in a higher position", "prep. from a lower to a higher place on", "prep. 向上", "prep. from a lower to a higher place on"},
        {"n. a legal document", "modal. used for the future", "n. 遗嘱", "n. a legal document"}, // local says noun
        {"", "prep. by way of", "prep. 通过", "prep. by way of"},
        {"", "adj. too expensive", "adj. 买不起的", "adj. too expensive"},
        {"adj. wordnet's", "adj. ours", "adj. 买不起的", "adj. wordnet's"}, // not a function word
        {"n. something", "", "prep. x", "n. something"},
        {"n. x", "pron. the person", "pron&adj. 无论哪个", "pron. the person"},
        {"n. x", "det. belonging to me", "determiner.. 我的", "det. belonging to me"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(chooseEnglishDefinition(QString::fromUtf8(c.wordnet), QString::fromUtf8(c.own),
                                          QString::fromUtf8(c.local)),
                  QString::fromUtf8(c.chosen))
            << c.own << " / " << c.local;
}

} // namespace
