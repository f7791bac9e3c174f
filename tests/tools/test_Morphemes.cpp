// Meanings of morphemes and the morpheme browser's query texts.

#include "TestDb.h"
#include "tools/uMorphemeQueries.h"

#include <gtest/gtest.h>

using namespace lex;
using lex::test::TestDb;

namespace {

// The fixture database holds the standard words plus band, group 5 "spect2" of class "R" holding
// "spect" with "to see", and o'clock2 with only an English meaning.
class MorphemeMeaningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.addStandardWords();
        db.addWord("band", {{"NativeMeanings", "n. 带子"}, {"EnglishMeanings", "n. a strip"}});
        db.addGroup(5, "spect2", "R", {"spect"}, "to see");
        db.addWord("o'clock2", {{"EnglishMeanings", "of the clock"}});
    }
    TestDb db;
};

TEST_F(MorphemeMeaningTest, RootGroupsAndWordsGiveShortMeaningAndHint)
{
    struct Case {
        const char *morpheme;
        bool englishOnly;
        const char *shortMeaning, *hint;
    };
    // When root groups hold the spelling, shortMeaning joins their meanings with "; " and hint
    // gives one "\r"-separated line per group. The native meaning appears unless englishOnly is
    // set, and the match ignores case. A word of that spelling adds "word: meaning"; with neither,
    // the morpheme itself comes back with an empty hint.
    const Case cases[] = {
        {"spect", false, "看; to see", "spec, spect = to look [ 看 ]\rspect2 = to see"},
        {"spect", true, "to look; to see", "spec, spect = to look\rspect2 = to see"},
        {"SPECT", true, "to look; to see", "spec, spect = to look\rspect2 = to see"},
        {"spec", false, "看", "spec, spect = to look [ 看 ]"},
        // only root groups are consulted, also for a prefix
        {"in", false, "in", ""},
        {"book", false, "book: n. 书；书籍", "book: n. 书；书籍"},
        {"book", true, "book: n. a written work", "book: n. a written work"},
        {"band", false, "to bind", "band = to bind\r\rband: n. 带子"},
        {"abase", false, "abase", ""}, // a word with no definition gives no line
        {"o'clock2", false, "o'clock2: of the clock", "o'clock2: of the clock"},
        {"", false, "", ""},
    };
    for (const Case &c : cases) {
        // No group is passed here, so every matching root group is consulted.
        const MorphemeMeaning m = LookUpMorphemeMeaning(db.db(), c.morpheme, c.englishOnly);
        EXPECT_EQ(m.shortMeaning, QString(c.shortMeaning)) << c.morpheme << c.englishOnly;
        EXPECT_EQ(m.hint, QString(c.hint)) << c.morpheme << c.englishOnly;
    }
}

// A word whose data names its root's group shows that group's meaning
// alone; a group that does not hold the spelling names nothing.
TEST_F(MorphemeMeaningTest, TheWordsOwnGroupAloneWhereTheDataNamesIt)
{
    struct Case {
        qint64 group;
        const char *shortMeaning, *hint;
    };
    // Groups 5 and 2 hold "spect" and each gives only its own meaning. Group 4 does not hold it,
    // so the result falls back to all groups, as group 0 does.
    for (const Case &c : {Case{5, "to see", "spect2 = to see"}, Case{2, "看", "spec, spect = to look [ 看 ]"},
                          Case{4, "看; to see", "spec, spect = to look [ 看 ]\rspect2 = to see"},
                          Case{0, "看; to see", "spec, spect = to look [ 看 ]\rspect2 = to see"}}) {
        const MorphemeMeaning m = LookUpMorphemeMeaning(db.db(), "spect", false, c.group);
        EXPECT_EQ(m.shortMeaning, QString(c.shortMeaning)) << c.group;
        EXPECT_EQ(m.hint, QString(c.hint)) << c.group;
    }
}

TEST(MorphemeQueries, TextsOfTheBrowser)
{
    // Class 1 selects roots ('R' and Factor=Root). The filter text is placed after "where" and
    // followed by " and ".
    EXPECT_EQ(morphemeGroupsQuery(1, "1 = 1  and IsInCET_4=True "),
              "Select distinct  G.GroupID,G.FactorString,G.Class,G.EnglishMeanings,G.NativeMeanings  from "
              "FactorGroup G,WordFactor F where F.GroupID=G.GroupID  and  Class = 'R'  and   G.GroupID in "
              "(Select Distinct GroupID from WordFactor ,Words  where 1 = 1  and IsInCET_4=True  and  Factor=Root  )");
    // A filter of only spaces drops the " and ". Class 2 uses Suffix, class 0 selects class 'P',
    // and a negative class gives an empty query.
    EXPECT_TRUE(morphemeGroupsQuery(1, "1=1").endsWith("where 1=1 and  Factor=Root  )"));
    EXPECT_TRUE(morphemeGroupsQuery(2, "  ").endsWith("where  Factor=Suffix  )"));
    EXPECT_TRUE(morphemeGroupsQuery(0, "1=1").contains(" Class = 'P' "));
    EXPECT_TRUE(morphemeGroupsQuery(-1, "1=1").isEmpty());

    struct Case {
        const char *cls, *field;
    };
    // Each class letter maps to its Words column; an unknown letter is returned unchanged.
    for (const Case &c : {Case{"P", "Prefix"}, Case{"R", "Root"}, Case{"S", "Suffix"}, Case{"X", "X"}})
        EXPECT_EQ(morphemeFieldOfClass(c.cls), c.field);

    EXPECT_EQ(morphemeWordsQuery("Root", 7, "1 = 1  and IsInCET_4=True "),
              "Select Word,WaveFileName,PhoneticSymbol, EnglishMeanings,NativeMeanings, Prefix,Prefix_,Root,"
              "Root_,Suffix,Suffix_ from Words where Root in (Select Factor From WordFactor Where GroupID=7 ) "
              "and 1 = 1  and IsInCET_4=True ");
    // Where the word data names roots' groups, a root group keeps to its own
    // words and those of a root of no named group; other classes do not ask.
    EXPECT_EQ(morphemeWordsQuery("Root", 7, "", true),
              "Select Word,WaveFileName,PhoneticSymbol, EnglishMeanings,NativeMeanings, Prefix,Prefix_,Root,"
              "Root_,Suffix,Suffix_ from Words where Root in (Select Factor From WordFactor Where GroupID=7 ) "
              "and coalesce(RootGroupID,0) in (0,7)");
    EXPECT_FALSE(morphemeWordsQuery("Prefix", 7, "", true).contains("RootGroupID"));
    EXPECT_EQ(morphemeFactorsQuery(7), "Select * from WordFactor where GroupID=7");
    // The apostrophe in the root is doubled so the SQL string literal stays closed.
    EXPECT_EQ(sameRootWordsQuery("o'c"),
              "Select Word,NativeMeanings,EnglishMeanings from words where 1=1  and  Root='o''c'");
    EXPECT_EQ(sameRootWordsQuery("cur", 9), "Select Word,NativeMeanings,EnglishMeanings from words where 1=1  and  "
                                            "Root='cur' and coalesce(RootGroupID,0) in (0,9)");
}

} // namespace
