// Export through a template: one word's text, unit headers and the run
// over a set.

#include "TestDb.h"
#include "tools/uExport.h"
#include "data/uSqlite.h"
#include "data/uWordDM.h"
#include "data/uWordSql.h"

#include <gtest/gtest.h>

using namespace lex;
using lex::test::TestDb;

namespace {

// Its meanings, test and example items carry spaces, a CRLF and a tab around them, so the cases
// below show these trimmed in the output; only recNo varies from call to call.
TExportRecord abandon(int recNo = 1)
{
    TExportRecord r;
    r.recNo = recNo;
    r.word = QStringLiteral("abandon");
    r.englishMeanings = QStringLiteral("v. to leave");
    r.nativeMeanings = QStringLiteral(" 放弃 ");
    r.memoryHelp = QStringLiteral("a + band");
    r.testItems = QStringLiteral("  He abandoned the ship.\r\n");
    r.exampleItems = QStringLiteral("\tabandon hope");
    return r;
}

// Finds the keywords in the pattern and then fills with exactly those, as a full export does; only
// the filled text is kept.
QString fill(const QString &pattern, const TExportRecord &record, bool reverse = false)
{
    return FillExportTemplate(pattern, record, FindExportKeywords(pattern), reverse).text;
}

TEST(FillExportTemplate, KeywordsBecomeTheFieldsOfTheWord)
{
    struct Case {
        const char *pattern;
        int recNo;
        bool reverse;
        const char *expected;
    };
    // WordNo is padded on the right to five characters, and Word to sixteen, on the right or, when
    // reverse, on the left: "abandon" (7 letters) gets nine spaces after it, or before it. A
    // longer number is not cut and still gets one space, as "[123456 ]" shows. Word is replaced
    // wherever it stands, in any case and even inside "wordno"; EnglishDefinition only once.
    const Case cases[] = {
        {"WordNo Word EnglishDefinition", 1, false, "1     abandon          v. to leave"},
        {"WordNo Word EnglishDefinition", 1, true, "1              abandon v. to leave"},
        // "WordNo" written otherwise is no keyword; "Word" takes its first letters.
        {"wordno Word", 1, false, "abandon         no abandon         "},
        {"Word = Word", 1, false, "abandon          = abandon         "},
        {"Word = WORD = word", 1, true, "         abandon =          abandon =          abandon"},
        {"EnglishDefinition / EnglishDefinition", 1, false, "v. to leave / EnglishDefinition"},
        // a keyword written exactly is replaced where it first occurs in any case
        {"ENGLISHDEFINITION EnglishDefinition", 1, false, "v. to leave EnglishDefinition"},
        {"englishdefinition", 1, false, "englishdefinition"},
        {"LocalDefinition|RememberTips|TestItems|ExampleItems", 1, false,
         "放弃|a + band|He abandoned the ship.|abandon hope"},
        {"[WordNo]", 1, false, "[1    ]"},
        {"[WordNo]", 123, false, "[123  ]"},
        {"[WordNo]", 1234, false, "[1234 ]"},
        {"[WordNo]", 123456, false, "[123456 ]"},
        {"WordNo\r\nEnglishDefinition", 2, false, "2    \r\nv. to leave"},
        {"<b>Word</b>", 1, false, "<b>abandon         </b>"},
        {"no keywords", 1, false, "no keywords"},
        {"", 1, false, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fill(c.pattern, abandon(c.recNo), c.reverse), QString::fromUtf8(c.expected))
            << c.pattern << " reverse " << c.reverse;
}

TEST(FillExportTemplate, WordIsTrimmedPaddedToSixteenAndGivesTheUnitLetter)
{
    struct Case {
        const char *word;
        bool reverse;
        const char *text, *trimmed, *letter;
    };
    // A word of sixteen letters or more is not cut. The unit letter is the trimmed word's first
    // letter in lower case, or its last letter in reverse: "  Able " gives "a", or "e". An empty
    // word still fills sixteen spaces and has no letter.
    const Case cases[] = {
        {"  Able ", false, "Able            |", "Able", "a"},
        {"  Able ", true, "            Able|", "Able", "e"},
        {"internationalize", false, "internationalize|", "internationalize", "i"},
        {"internationalization", true, "internationalization|", "internationalization", "n"},
        {"o'clock", true, "         o'clock|", "o'clock", "k"},
        {"", false, "                |", "", ""},
    };
    for (const Case &c : cases) {
        TExportRecord r;
        r.word = c.word;
        const TExportedWord w =
            FillExportTemplate(QStringLiteral("Word|"), r, FindExportKeywords(QStringLiteral("Word|")), c.reverse);
        EXPECT_EQ(w.text, c.text) << c.word << c.reverse;
        EXPECT_EQ(w.word, c.trimmed) << c.word;
        EXPECT_EQ(w.unitLetter, c.letter) << c.word << c.reverse;
    }
}

TEST(FillExportTemplate, OnlyKeywordsFoundInTheTemplateAreReplaced)
{
    // The flags decide, so a template expanded with fewer flags keeps the rest.
    TExportKeywords onlyWord;
    // Flags set by hand rather than by FindExportKeywords, so EnglishDefinition is left as written
    // although the template holds it.
    onlyWord.word = true;
    EXPECT_EQ(FillExportTemplate("Word EnglishDefinition", abandon(), onlyWord, false).text,
              "abandon          EnglishDefinition");
    // Empty flags leave every keyword as written.
    EXPECT_EQ(FillExportTemplate("Word EnglishDefinition", abandon(), {}, false).text, "Word EnglishDefinition");
}

TEST(ExportSettings, UnitChoicesOrderTemplateAndFileText)
{
    struct Unit {
        const char *item;
        int size;
    };
    // A whole number above zero is the unit size, and spaces around it are allowed. Zero, a
    // negative number, text and an empty item all mean no units, like "None".
    for (const Unit &u : {Unit{"None", ExportNoUnits}, Unit{"Initial Letter", ExportUnitsByLetter},
                          Unit{"10", 10}, Unit{"150", 150}, Unit{" 20 ", 20}, Unit{"0", ExportNoUnits},
                          Unit{"-5", ExportNoUnits}, Unit{"ten", ExportNoUnits}, Unit{"", ExportNoUnits}})
        EXPECT_EQ(ExportUnitSizeOf(u.item), u.size) << u.item;

    struct Order {
        const char *clause;
        bool reverse;
    };
    // Only a clause ordering by ReverseWord, in any case, makes the export run in reverse; an
    // empty clause runs forward.
    for (const Order &o : {Order{" order by ReverseWord", true}, Order{" ORDER BY REVERSEWORD", true},
                           Order{" order by Word", false}, Order{"", false}})
        EXPECT_EQ(IsReverseOrder(o.clause), o.reverse) << o.clause;

    struct Text {
        const char *in, *out;
    };
    // JoinExportPattern turns each lone LF into CRLF, leaves an existing CRLF alone and adds no
    // break at the end.
    for (const Text &t : {Text{"WordNo Word", "WordNo Word"}, Text{"Word\nEnglishDefinition", "Word\r\nEnglishDefinition"},
                          Text{"a\r\nb\nc", "a\r\nb\r\nc"}, Text{"a\n", "a\r\n"}, Text{"", ""}})
        EXPECT_EQ(JoinExportPattern(t.in), t.out) << t.in;
    // ExportFileText ends the text with one CRLF, and adds none when it already ends with a break;
    // empty stays empty.
    for (const Text &t : {Text{"", ""}, Text{"one", "one\r\n"}, Text{"one\ntwo", "one\r\ntwo\r\n"},
                          Text{"one\ntwo\n", "one\r\ntwo\r\n"}, Text{"\n\nUnit 1", "\r\n\r\nUnit 1\r\n"},
                          Text{"a\r\nb", "a\r\nb\r\n"}})
        EXPECT_EQ(ExportFileText(t.in), t.out) << t.in;

    EXPECT_EQ(ExportUnitHeader("7"), QStringList({"", "", "Unit 7", ""}));
    // Joins the lines with CRLF and adds no break at the end: here the empty last item is what
    // gives the text its final CRLF.
    EXPECT_EQ(ExportResultText({"a", "b\r\nc", ""}), "a\r\nb\r\nc\r\n");
}

// ---- the run over a set

class ExportRunTest : public ::testing::Test {
protected:
    // With greMark false the select list leaves out TestItems, as SmallSetsAndMultiLineTemplates
    // checks. The clause sorts the query only: the reverse flag is passed to run separately.
    void openSet(bool greMark = true, const QString &order = QStringLiteral(" order by Word"))
    {
        dm.Word_Q->setSql(wordSetSelectList(greMark) + order);
        dm.Word_Q->open();
    }
    // Words "w001" .. "w<count>"; the positions listed are edited.
    void addNumberedWords(int count, const QList<int> &edited = {})
    {
        // Zero-padded to three digits, so that an order by Word follows the numbers. Each word
        // gets the meaning m<i>, and IsChanged is set only at the listed positions.
        for (int i = 1; i <= count; ++i)
            db.addWord(QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0')),
                       {{"IsChanged", edited.contains(i)}, {"EnglishMeanings", QStringLiteral("m%1").arg(i)}});
    }
    // Exports the open set from its current state and returns one entry per output line. unitSize
    // and reverse go into the settings as given and are not taken from the query's order.
    QStringList run(const QString &pattern, int unitSize = ExportNoUnits, bool reverse = false,
                    const TExportCallbacks &callbacks = {})
    {
        return ExportWords(*dm.Word_Q, TExportSettings{pattern, unitSize, reverse}, callbacks);
    }

    TestDb db;
    TWord_DM dm{db.programFile()};
};

TEST_F(ExportRunTest, UnitsByNumberStartAtRecordNumbersOneMoreThanAMultiple)
{
    addNumberedWords(25);
    openSet();
    const QStringList lines = run("WordNo|Word", 10);
    // 25 words and four header lines for each of three units: words 1–10, 11–20 and 21–25.
    ASSERT_EQ(lines.size(), 25 + 3 * 4);
    struct Header {
        int line;
        const char *unit, *firstText;
    };
    for (const Header &h : {Header{0, "Unit 1", "1    |w001            "}, Header{14, "Unit 2", "11   |w011            "},
                            Header{28, "Unit 3", "21   |w021            "}}) {
        EXPECT_EQ(lines.mid(h.line, 5), QStringList({"", "", h.unit, "", h.firstText})) << h.unit;
    }
    EXPECT_EQ(lines.filter("Unit ").size(), 3);
    EXPECT_EQ(lines.last(), "25   |w025            ");
}

TEST_F(ExportRunTest, UnitsByInitialLetterFollowTheFirstOrInReverseOrderTheLastLetter)
{
    db.addWord("able");
    db.addWord("about");
    db.addWord("back");
    openSet();
    // Ordered by Word, the first letters a and b form the units. In the reverse run the words come
    // by ReverseWord and the units follow the last letters: e, k, t.
    EXPECT_EQ(run("Word", ExportUnitsByLetter),
              QStringList({"", "", "Unit a", "", "able            ", "about           ", "", "", "Unit b", "",
                           "back            "}));
    openSet(true, " order by ReverseWord");
    EXPECT_EQ(run("Word", ExportUnitsByLetter, true),
              QStringList({"", "", "Unit e", "", "            able", "", "", "Unit k", "", "            back", "", "",
                           "Unit t", "", "           about"}));
    // The query keeps its last order, by ReverseWord, while the words are padded forward, because
    // reverse is false here.
    EXPECT_EQ(run("Word", ExportNoUnits), QStringList({"able            ", "back            ", "about           "}));
}

TEST_F(ExportRunTest, IsChangedLimitsToEditedWordsKeepingTheirPositionsInTheSet)
{
    addNumberedWords(100, {7, 11, 99});
    openSet();
    struct Case {
        const char *pattern;
        int unitSize;
        QStringList expected;
    };
    // Positions 7, 11 and 99 are the only ones exported, yet WordNo keeps their place in the whole
    // set. Once the exact <IsChanged> is in the template, every spelling of it is removed from the
    // text, as the second case shows.
    const Case cases[] = {
        {"WordNo Word<IsChanged>", ExportNoUnits,
         {"7     w007            ", "11    w011            ", "99    w099            "}},
        {"<IsChanged>WordNo<ISCHANGED>|<ischanged>", ExportNoUnits, {"7    |", "11   |", "99   |"}},
        {"<IsChanged>EnglishDefinition", 10, {"m7", "", "", "Unit 2", "", "m11", "m99"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(run(c.pattern, c.unitSize), c.expected) << c.pattern;
    // Only the exact spelling limits; written otherwise it stays in the text.
    const QStringList all = run("<ischanged>EnglishDefinition");
    // Without the exact tag, all 100 words come out.
    ASSERT_EQ(all.size(), 100);
    EXPECT_EQ(all.first(), "<ischanged>m1");
}

TEST_F(ExportRunTest, AStopRequestedAfterAWordEndsTheRunThere)
{
    addNumberedWords(100);
    openSet();
    bool stop = false;
    QList<int> counts;
    TExportCallbacks callbacks;
    // A count is reported once per exported word, from 1 up. The stop set during word 50 is seen
    // before word 51, so exactly 50 lines come out.
    callbacks.onCounted = [&](int count) {
        counts << count;
        if (count == 50)
            stop = true; // as the Stop button pressed while the 50th word was shown
    };
    callbacks.stopRequested = [&] { return stop; };
    const QStringList lines = run("WordNo", ExportNoUnits, false, callbacks);
    ASSERT_EQ(lines.size(), 50);
    EXPECT_EQ(lines.last(), "50   ");
    EXPECT_EQ(counts.size(), 50);
    EXPECT_EQ(counts.last(), 50);
}

TEST_F(ExportRunTest, EveryRowEndsWhereEventsMayRunAlsoWhenItIsSkipped)
{
    addNumberedWords(100, {7, 11, 99});
    openSet();
    QList<int> countsAtRowEnd;
    int counted = 0;
    bool stop = false;
    TExportCallbacks callbacks;
    callbacks.onCounted = [&](int count) { counted = count; };
    // A row end is seen for every row, exported or skipped. Rows 1–6 end with a count of 0, row 7
    // with 1, and row 11 with 2, where the stop ends the run after 11 row ends.
    callbacks.onRowDone = [&] {
        countsAtRowEnd << counted;
        stop = counted == 2;
    };
    callbacks.stopRequested = [&] { return stop; };
    EXPECT_EQ(run("Word<IsChanged>", ExportNoUnits, false, callbacks),
              QStringList({"w007            ", "w011            "}));
    EXPECT_EQ(countsAtRowEnd.size(), 11);
    EXPECT_EQ(countsAtRowEnd.mid(5, 2), QList<int>({0, 1}));
    EXPECT_EQ(countsAtRowEnd.last(), 2);
}

TEST(ExportProgressTest, TheCounterShowsTheWordsExportedAgainstTheSet)
{
    EXPECT_EQ(ExportProgressText(290, 4543), "290 of 4543");
    EXPECT_EQ(ExportProgressText(0, 0), "0 of 0");
}

TEST(ExportProgressTest, ThePacerIsDueFirstThenOncePerInterval)
{
    // With an hour's interval the pacer is due on the first call only within this loop; with an
    // interval of zero every call is due.
    TExportPacer slow(60 * 60 * 1000);
    EXPECT_TRUE(slow.due());
    int dueAgain = 0;
    for (int i = 0; i < 1000; ++i)
        dueAgain += slow.due();
    EXPECT_EQ(dueAgain, 0);

    TExportPacer always(0);
    int due = 0;
    for (int i = 0; i < 10; ++i)
        due += always.due();
    EXPECT_EQ(due, 10);
}

TEST_F(ExportRunTest, SmallSetsAndMultiLineTemplates)
{
    db.addWord("abandon", {{"EnglishMeanings", "v. to leave"}, {"TestItems", "Test one"}});
    openSet();
    EXPECT_EQ(run("WordNo Word EnglishDefinition"), QStringList({"1     abandon          v. to leave"}));
    // A single word under units of ten still gets the Unit 1 header. The CRLFs of the joined
    // pattern stay inside the word's one entry, and ExportResultText joins them with the header
    // lines.
    EXPECT_EQ(ExportResultText(run(JoinExportPattern("WordNo\nWord\n---"), 10)),
              "\r\n\r\nUnit 1\r\n\r\n1    \r\nabandon         \r\n---");
    EXPECT_EQ(run("TestItems"), QStringList({"Test one"}));

    // A set chosen without the GRE mark does not fetch the test items.
    openSet(false);
    ASSERT_FALSE(dm.Word_Q->hasField("TestItems"));
    // The missing TestItems field fills as empty text rather than failing.
    EXPECT_EQ(run("[TestItems] Word"), QStringList({"[] abandon         "}));

    dm.Word_Q->setSql(wordSetSelectList(true) + " and Word = 'none'");
    dm.Word_Q->open();
    // A set with no rows gives no lines.
    EXPECT_TRUE(run("Word").isEmpty());
}

TEST_F(ExportRunTest, TheRowAndTheBoundControlsComeBackAlsoAfterAFailure)
{
    addNumberedWords(5);
    openSet();
    // The export walks the whole set, yet afterwards the current row is 3 again and the bound
    // controls are enabled.
    dm.Word_Q->setRecNo(3);
    EXPECT_EQ(run("Word").size(), 5);
    EXPECT_EQ(dm.Word_Q->recNo(), 3);
    EXPECT_FALSE(dm.Word_Q->controlsDisabled());

    // A field the set does not carry is a failure, reported as such.
    dm.Word_Q->setSql("Select Word from Words order by Word");
    dm.Word_Q->open();
    dm.Word_Q->setRecNo(4);
    // The fields behind EnglishDefinition and <IsChanged> are missing from this select, and each
    // run throws DbError. The row, 4, and the controls are still restored.
    EXPECT_THROW(run("Word EnglishDefinition"), DbError);
    EXPECT_THROW(run("Word<IsChanged>"), DbError);
    EXPECT_EQ(dm.Word_Q->recNo(), 4);
    EXPECT_FALSE(dm.Word_Q->controlsDisabled());
    // Without that keyword the set serves.
    EXPECT_EQ(run("Word").size(), 5);
}

} // namespace
