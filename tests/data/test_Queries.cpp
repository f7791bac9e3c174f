// The SQL texts the windows build run on SQLite as they stand: word sets,
// their letter and unit filters, morpheme lists and searches.

#include "TestDb.h"
#include "data/uWordDM.h"
#include "data/uWordSql.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace lex;
using lex::test::TestDb;

namespace {

// Fixture filling a TestDb with the standard words before each test and running SQL texts through
// the data module's scratch dataset Query_Q.
class QueryTest : public ::testing::Test {
protected:
    void SetUp() override { db.addStandardWords(); }

    // Sets and opens Query_Q, then collects one field per row; on an empty result recordCount() is
    // 0 and the loop body never runs, so the list comes back empty.
    QStringList run(const QString &sql, const QString &field = "Word")
    {
        TDataSet *q = dm.Query_Q;
        q->setSql(sql);
        q->open();
        QStringList out;
        for (q->first(); q->recordCount() > 0 && !q->eof(); q->next())
            out << q->text(field);
        return out;
    }
    // The select list must end inside a where clause that the condition continues after " and ";
    // each condition brings its own order by.
    QStringList wordSet(const QString &condition, bool gre = false)
    {
        return run(wordSetSelectList(gre) + " and " + condition);
    }

    TestDb db;
    // Declared after db, so db is constructed first and programFile() already names its database.
    TWord_DM dm{db.programFile()};
};

// The eight standard words marked IsInCET_4, in Word order.
const QStringList kCet4 = {"abandon", "abstract", "bamboo", "book", "inspection", "o'clock", "yacht", "zoo"};

TEST_F(QueryTest, WordSetConditionsSelectTheRightWords)
{
    struct Case {
        const char *condition;
        QStringList words;
    };
    // Conditions are written with the spacing the windows produce. The ReverseWord order follows
    // the reversed spellings: kcolc'o, koob, nodnaba, noitcepsni, oobmab, ooz, tcartsba, thcay.
    // The 'YY' and 'B'..'C' bounds, and 'O''CLOCK' matching o'clock, show that comparisons of Word
    // ignore letter case; the like case has no space before order by and still runs.
    const Case cases[] = {
        {" 1 = 1  and IsInCET_4=True order by word ", kCet4},
        {" 1 = 1  and IsInCET_4=True order by word desc ",
         {"zoo", "yacht", "o'clock", "inspection", "book", "bamboo", "abstract", "abandon"}},
        {" 1 = 1  and IsInCET_4=True order by ReverseWord ",
         {"o'clock", "book", "abandon", "inspection", "bamboo", "zoo", "abstract", "yacht"}},
        {" 1 = 1  and WordFrequencyLevel=3 order by word ", {"abandon", "abstract"}},
        {" 1 = 1  and IsInCET_4=True  and Word<'b'  order by word ", {"abandon", "abstract"}},
        {" 1 = 1  and IsInCET_4=True  and Word>'B' and Word<'C'  order by word ", {"bamboo", "book"}},
        {" 1 = 1  and Word>'YY'  order by word ", {"zoo"}},
        {" 1 = 1  and IsChanged=True order by word ", {"inspection"}},
        {" 1 = 1  and IsInCET_4=True and Length<=5 order by word ", {"book", "yacht", "zoo"}},
        {" 1 = 1  and IsInCET_4=True and LearnLevel<>'A' and ShowCount<=5 order by word ",
         {"abstract", "bamboo", "book", "o'clock", "yacht"}},
        {" 1 = 1  and IsInNCE_1=True order by word ", {}},
        {"1 = 1  and IsInCET_4=True  and  Word like 'b%'order by word", {"bamboo", "book"}},
        {"1 = 1  and IsInCET_4=True  and  'abandon'<= Word  and  Word <= 'abstract'order by word",
         {"abandon", "abstract"}},
        {"Word='O''CLOCK'", {"o'clock"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wordSet(c.condition), c.words) << c.condition;
}

TEST_F(QueryTest, IntersectionInRandomOrderGivesTheSetInANewOrderEachRun)
{
    // Keeps the CET-4 words that are not in TOEFL, ordered by rnd over RandomNo.
    const QString condition = " 1 = 1  and IsInCET_4=True  and IsInTOEFL=False  order by rnd(RandomNo)";
    const QStringList expected = {"abstract", "bamboo", "inspection", "o'clock", "yacht", "zoo"};
    QSet<QString> orders;
    // Each run must give the same six words once sorted, while the joined unsorted lists are
    // collected to show the order changes between runs.
    for (int run = 0; run < 12; ++run) {
        QStringList words = wordSet(condition);
        orders.insert(words.join(','));
        words.sort();
        EXPECT_EQ(words, expected);
    }
    EXPECT_GT(orders.size(), 1) << "twelve runs of six words all came out in one order";
}

TEST_F(QueryTest, TheSelectListCarriesTestItemsOnlyWithTheGreMark)
{
    // Gives abandon a TestItems text so it can be read back through the select list.
    db.db().exec("UPDATE Words SET TestItems='Antonym (v.): keep' WHERE Word='abandon'");
    dm.Query_Q->setSql(wordSetSelectList(true) + " and  1 = 1 order by word");
    dm.Query_Q->open();
    EXPECT_EQ(dm.Query_Q->text("TestItems"), "Antonym (v.): keep");
    // Both select lists hold 41 fields: with the mark TestItems and Prefix_ are present, without
    // it neither TestItems nor IsInNCE_1 is, so the count does not tell the two lists apart.
    EXPECT_EQ(dm.Query_Q->fieldCount(), 41);
    EXPECT_TRUE(dm.Query_Q->hasField("Prefix_"));
    dm.Query_Q->setSql(wordSetSelectList(false) + " and  1 = 1 order by word");
    dm.Query_Q->open();
    EXPECT_EQ(dm.Query_Q->fieldCount(), 41);
    EXPECT_FALSE(dm.Query_Q->hasField("TestItems"));
    EXPECT_FALSE(dm.Query_Q->hasField("IsInNCE_1"));
}

TEST_F(QueryTest, MorphemeGroupsOfTheCurrentSet)
{
    // Distinct groups of class R whose GroupID occurs for words of the set; callers finish the
    // inner where clause and its closing parenthesis.
    const QString head =
        "Select distinct  G.GroupID,G.FactorString,G.Class,G.EnglishMeanings,G.NativeMeanings  from "
        "FactorGroup G,WordFactor F where F.GroupID=G.GroupID  and  Class = 'R'  and   G.GroupID in "
        "(Select Distinct GroupID from WordFactor ,Words  where ";
    // Distinct rows come in no fixed order, so results are sorted before comparing.
    QStringList cet4 = run(head + "1 = 1  and IsInCET_4=True  and  Factor=Root  )", "FactorString");
    cet4.sort();
    EXPECT_EQ(cet4, (QStringList{"band", "spec, spect"}));
    QStringList all = run(head + "1=1 and  Factor=Root  )", "FactorString");
    all.sort();
    EXPECT_EQ(all, (QStringList{"band", "spec, spect"}));
    const QString prefixes =
        "Select distinct  G.GroupID,G.FactorString,G.Class,G.EnglishMeanings,G.NativeMeanings  from "
        "FactorGroup G,WordFactor F where F.GroupID=G.GroupID  and  Class = 'P'  and   G.GroupID in "
        "(Select Distinct GroupID from WordFactor ,Words  where 1=1 and  Factor=Prefix  )";
    // The same query for class P groups, joining on Factor=Prefix instead of Factor=Root.
    EXPECT_EQ(run(prefixes, "FactorString"), QStringList{"in-"});
}

TEST_F(QueryTest, WordsAndSpellingsOfAGroup)
{
    // Words whose Root is any spelling of group 2 and that are in CET-4: only inspection.
    EXPECT_EQ(run("Select Word,WaveFileName,PhoneticSymbol, EnglishMeanings,NativeMeanings, "
                  "Prefix,Prefix_,Root,Root_,Suffix,Suffix_ from Words where Root in (Select Factor "
                  "From WordFactor Where GroupID=2 ) and  1 = 1  and IsInCET_4=True "),
              QStringList{"inspection"});
    // Group 2 holds spec and spect, the two spellings its FactorString lists.
    EXPECT_EQ(run("Select * from WordFactor where GroupID=2", "Factor"), (QStringList{"spec", "spect"}));
    QStringList same = run("Select Word,NativeMeanings,EnglishMeanings from words where 1=1  and  Root='spect'");
    same.sort();
    EXPECT_EQ(same, (QStringList{"inspection", "spectator"}));
}

TEST_F(QueryTest, MorphemeMeaningLookUp)
{
    // %1 is filled by arg with the morpheme; the text is put in as it is, with no quote doubling.
    const QString sql = "Select F.Factor,G.FactorString,G.EnglishMeanings,G.NativeMeanings  from "
                        "WordFactor F, FactorGroup G where G.Class='R' and F.GroupID=G.GroupID and "
                        "F.Factor='%1'";
    EXPECT_EQ(run(sql.arg("spect"), "EnglishMeanings"), QStringList{"to look"});
    // SPECT still finds spect, so the Factor comparison ignores letter case.
    EXPECT_EQ(run(sql.arg("SPECT"), "NativeMeanings"), QStringList{"看"});
    // G.Class='R' limits the look-up to root groups, so the prefix in gives nothing.
    EXPECT_EQ(run(sql.arg("in"), "FactorString"), QStringList{}) << "only root groups";
    EXPECT_EQ(run("Select Word,EnglishMeanings, NativeMeanings From Words where Word='book'", "EnglishMeanings"),
              QStringList{"n. a written work"});
}

TEST_F(QueryTest, SearchConditionsFromPatterns)
{
    struct Case {
        const char *pattern, *condition;
    };
    // Without a star the pattern is compared for equality, question mark included; with a star, *
    // becomes % and ? becomes _, and a pattern starting with a star also gets a trailing %. n.*
    // and adj. search EnglishMeanings, Chinese text searches NativeMeanings with % on both sides,
    // quotes are doubled and outer spaces trimmed.
    const Case cases[] = {
        {"book", "Word = 'book'"},
        {"b?ok", "Word = 'b?ok'"},
        {"*oo*", "Word Like '%oo%'"},
        {"pre*", "Word Like 'pre%'"},
        {"*ing", "Word Like '%ing%'"},
        {"b?ok*", "Word Like 'b_ok%'"},
        {"n.*", "EnglishMeanings Like 'n.%'"},
        {"adj.", "EnglishMeanings = 'adj.'"},
        {"书", "NativeMeanings Like '%书%'"},
        {"竹子", "NativeMeanings Like '%竹子%'"},
        {"o'clock", "Word = 'o''clock'"},
        {"  book  ", "Word = 'book'"},
        {"", "Word = ''"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(searchCondition(c.pattern), QString(c.condition)) << c.pattern;
}

TEST_F(QueryTest, SearchesRunOverTheWholeDatabaseIgnoringCase)
{
    struct Case {
        const char *pattern;
        QStringList words;
    };
    // Searches cover the whole database, not a word set: booking is found though it is not among
    // the CET-4 words.
    const Case cases[] = {
        {"BOOK", {"book"}},
        {"*oo*", {"bamboo", "book", "booking", "zoo"}},
        {"b?ok*", {"book", "booking"}},
        {"n.*", {"book", "booking"}},
        {"书", {"book"}},
        {"o'clock", {"o'clock"}},
        {"nothing", {}},
    };
    for (const Case &c : cases) {
        dm.SearchWords(c.pattern, false);
        QStringList found;
        // Record numbers run from 1 to recordCount().
        for (int i = 1; i <= dm.Query_Q->recordCount(); ++i) {
            dm.Query_Q->setRecNo(i);
            found << dm.Query_Q->text("Word");
        }
        found.sort();
        EXPECT_EQ(found, c.words) << c.pattern;
    }
}

TEST_F(QueryTest, TheImportQueryOfOneWordWithItsList)
{
    // IsInUserList2 of o'clock reads back as the text 1.
    EXPECT_EQ(run("Select Word,EnglishMeanings,NativeMeanings,Length,ReverseWord,RandomNo,LearnLevel,"
                  "ShowCount,IsChanged ,IsInUserList2  from Words where Word='o''clock'",
                  "IsInUserList2"),
              QStringList{"1"});
}

} // namespace
