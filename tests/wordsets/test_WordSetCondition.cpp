// The texts built from the word-set dialog's choices, and read back from them.

#include "settings/uSettings.h"
#include "wordsets/uWordSetCondition.h"
#include "data/uWordSql.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

using namespace lex;

namespace {

// Checks how the word-set dialog's choices turn into stored texts and back. buildWordSet turns a
// WordSetChoice, which picks a database list row, an intersection of list pairs or a file, into a
// select type, a SQL condition, a title, a GRE mark, a list row and a file name; restoreWordSet
// reads such a condition, type, file name and row back into the dialog's pairs, mode, row and file
// text. The other helpers split a condition into its base and order clause, add a first-letter
// filter, wrap a condition into the full query on Words, and test whether a stored list set keeps
// a row. kCet4 is the condition built for the CET-4 row, reused as input.
const QString kCet4 = QStringLiteral(" 1 = 1  and IsInCET_4=True order by word ");

// The mode is left at its default, which builds select type 0 with the row and caption given.
WordSetChoice databaseRow(int row, const QString &text)
{
    WordSetChoice c;
    c.listRow = row;
    c.listRowText = text;
    return c;
}

// Each pair given is ticked, and exclude true makes it require the flag False, so pair 3 with true
// gives IsInTOEFL=False.
WordSetChoice intersection(std::initializer_list<std::pair<int, bool>> pairs)
{
    WordSetChoice c;
    c.mode = kSelectIntersection;
    c.listRow = 4; // a row left chosen on the list page has no say
    c.listRowText = QStringLiteral("CET-4 Word List");
    for (const auto &[n, exclude] : pairs) {
        c.pairs[size_t(n)].checked = true;
        c.pairs[size_t(n)].exclude = exclude;
    }
    return c;
}

// The text is either a name found in fileEntries or a path.
WordSetChoice file(const QString &text)
{
    WordSetChoice c;
    c.mode = kSelectFile;
    c.fileText = text;
    c.fileEntries = {QStringLiteral("cet4.wdl"), QStringLiteral("GRE Barron.wdl")};
    return c;
}

// adjust edits the base choice before building; select type 0 comes from a list row, 1 from a file
// and 2 from an intersection.
struct BuildCase {
    const char *name;
    WordSetChoice choice;
    std::function<void(WordSetChoice &)> adjust;
    int selectType;
    QString condition; // empty: no condition
    QString title;
    bool gre;
    int listRow;
    QString fileName = {};
};

TEST(BuildWordSet, TurnsTheChoicesIntoConditionTitleAndMark)
{
    const auto none = [](WordSetChoice &) {};
    // Units bound the words by letter: A gives Word<'b', Z gives Word>'YY', and B or Q gives that
    // letter and the next one. Row 12 carries the GRE mark, while row 16 does not though its
    // caption holds GRE. Pairs follow a fixed order rather than the order given, so pair 15
    // (TaiSha) comes before pair 6 (NCE-1).
    const BuildCase cases[] = {
        {"CET-4 list", databaseRow(4, "CET-4 Word List"), none, 0, kCet4, "CET-4 Word List", false,
         4},
        {"frequency band 3", databaseRow(21, "Word Frequency Band 3"), none, 0,
         " 1 = 1  and WordFrequencyLevel=3 order by word ", "Word Frequency Band 3", false, 21},
        {"GRE row", databaseRow(12, "GRE TaiSha Word List"), none, 0,
         " 1 = 1  and IsInTaiSha=True order by word ", "GRE TaiSha Word List", true, 12},
        {"learner's list row named GRE: only rows 11-14 mark", databaseRow(16, "GRE extras"), none,
         0, " 1 = 1  and IsInUserList2=True order by word ", "GRE extras", false, 16},
        {"no row selected", databaseRow(-1, ""), none, 0, " 1 = 1  order by word ", "", false, -1},
        {"no order item", databaseRow(4, "CET-4 Word List"), [](auto &c) { c.order = -1; }, 0,
         " 1 = 1  and IsInCET_4=True", "CET-4 Word List", false, 4},
        {"unit A", databaseRow(4, "CET-4 Word List"),
         [](auto &c) { c.unit = true; c.unitLetter = 'A'; }, 0,
         " 1 = 1  and IsInCET_4=True and Word<'b'  order by word ", "CET-4 Word List", false, 4},
        {"unit B", databaseRow(4, "CET-4 Word List"),
         [](auto &c) { c.unit = true; c.unitLetter = 'B'; }, 0,
         " 1 = 1  and IsInCET_4=True and Word>'B' and Word<'C'  order by word ", "CET-4 Word List",
         false, 4},
        {"unit Z", databaseRow(4, "CET-4 Word List"),
         [](auto &c) { c.unit = true; c.unitLetter = 'Z'; }, 0,
         " 1 = 1  and IsInCET_4=True and Word>'YY'  order by word ", "CET-4 Word List", false, 4},
        {"every condition, in the fixed clause order", databaseRow(4, "CET-4 Word List"),
         [](auto &c) {
             // Every option ticked: the clauses come out as unit, IsChanged, Length, ShowCount,
             // GREFrequency, WordFrequencyLevel, LearnLevel, and here levelIndex 3 gives
             // LearnLevel<>'A' and order 3 gives order by ReverseWord.
             c.unit = true;
             c.unitLetter = 'Q';
             c.modified = true;
             c.length = {true, "<=", "7"};
             c.showCount = {true, "=", "0"};
             c.greTimes = {true, ">=", "5"};
             c.frequency = {true, "<=", "20"};
             c.level = true;
             c.levelIndex = 3;
             c.order = 3;
         },
         0,
         " 1 = 1  and IsInCET_4=True and Word>'Q' and Word<'R'  and IsChanged=True and Length<=7"
         " and ShowCount=0 and GREFrequency>=5 and WordFrequencyLevel<=20 and LearnLevel<>'A'"
         " order by ReverseWord ",
         "CET-4 Word List", false, 4},
        {"unticked boxes add nothing", databaseRow(4, "CET-4 Word List"),
         [](auto &c) { c.length.value = "9"; c.levelIndex = 0; }, 0, kCet4, "CET-4 Word List",
         false, 4},
        {"CET_4 Include, TOEFL Exclude, Random", intersection({{1, false}, {3, true}}),
         [](auto &c) { c.order = 2; }, 2,
         " 1 = 1  and IsInCET_4=True  and IsInTOEFL=False  order by rnd(RandomNo)",
         "(CET_4, TOEFL)", false, -1},
        {"TaiSha and NCE-1 carry the GRE mark", intersection({{15, false}, {6, false}}), none, 2,
         " 1 = 1  and IsInTaiSha=True  and IsInNCE_1=True  order by word ", "(TaiSha, NCE-1)", true,
         -1},
        {"a learner's list caption with GRE marks", intersection({{10, false}}),
         [](auto &c) { c.pairs[10].caption = "My GRE"; }, 2,
         " 1 = 1  and IsInUserList2=True  order by word ", "(My GRE)", true, -1},
        {"a pair of a hidden group does not count", intersection({{1, false}, {3, false}}),
         [](auto &c) { c.pairs[1].visible = false; }, 2,
         " 1 = 1  and IsInTOEFL=True  order by word ", "(TOEFL)", false, -1},
        {"nothing ticked", intersection({}), none, 2, " 1 = 1  order by word ", "()", false, -1},
        {"Select All ignores the pairs, keeps the conditions", intersection({{6, false}}),
         [](auto &c) {
             // Select All drops the ticked pairs but keeps the unit and changed clauses, starts
             // from 1=1 without inner blanks and is titled All Words.
             c.selectAll = true;
             c.unit = true;
             c.unitLetter = 'B';
             c.modified = true;
         },
         2, " 1=1  and Word>'B' and Word<'C'  and IsChanged=True order by word ", "All Words",
         false, -1},
        {"file of the folder", file("cet4.wdl"), none, 1, "", "cet4.wdl", false, -1,
         ".\\WordList\\cet4.wdl"},
        {"GRE in a file name marks", file("GRE Barron.wdl"), none, 1, "", "GRE Barron.wdl", true,
         -1, ".\\WordList\\GRE Barron.wdl"},
        {"lower-case gre does not", file("/home/me/gre.wdl"), none, 1, "", "gre.wdl", false, -1,
         "/home/me/gre.wdl"},
        {"a full path elsewhere", file("C:\\Lists\\GRE.txt"), none, 1, "", "GRE.txt", true, -1,
         "C:\\Lists\\GRE.txt"},
    };
    for (const BuildCase &k : cases) {
        SCOPED_TRACE(k.name);
        // Copying the choice keeps each case's base choice unchanged for adjust.
        WordSetChoice c = k.choice;
        k.adjust(c);
        const WordSetResult r = buildWordSet(c);
        EXPECT_EQ(r.selectType, k.selectType);
        EXPECT_EQ(r.hasCondition, k.selectType != kSelectFile);
        EXPECT_EQ(r.condition, k.condition);
        EXPECT_EQ(r.title, k.title);
        EXPECT_EQ(r.gre, k.gre);
        EXPECT_EQ(r.listRow, k.listRow);
        EXPECT_EQ(r.fileName, k.fileName);
    }
}

// Each unit letter built into a condition must come back, and a condition with no unit gives no
// letter.
TEST(RestoreWordSet, EveryUnitLetterComesBack)
{
    for (char l = 'A'; l <= 'Z'; ++l) {
        WordSetChoice c = databaseRow(4, "CET-4 Word List");
        c.unit = true;
        c.unitLetter = QLatin1Char(l);
        const RestoredWordSet r = restoreWordSet(buildWordSet(c).condition, 0, "", 4, {});
        EXPECT_EQ(r.unitLetter, std::optional<QChar>(QLatin1Char(l))) << l;
    }
    EXPECT_EQ(restoreWordSet(kCet4, 0, "", 4, {}).unitLetter, std::nullopt);
}

// Each restored pair is false when ticked to include, true when ticked to exclude, and empty when
// unticked.
TEST(RestoreWordSet, PairsModeRowAndFile)
{
    using P = std::optional<bool>;
    // Built rather than typed, so the test follows buildWordSet's own format: pairs 1 and 18
    // included, 3 excluded.
    const QString crossed =
        buildWordSet(intersection({{1, false}, {3, true}, {18, false}})).condition;
    struct Case {
        const char *name;
        QString condition;
        int selectType, listRow;
        QString fileName;
        std::map<int, P> pairs; // every other pair stays unticked
        int mode, row;
        QString fileText;
        bool isEntry;
        QString lastIntersection = QString(); // made before in the dialog
    };
    // A list condition ticks no pair unless an intersection was made before, and a stored
    // intersection replaces that one. A file named in the entries comes back as its name marked as
    // an entry, any other path as itself, and select type 7 with row 40 falls back to mode 0 and
    // row -1.
    const Case cases[] = {
        {"an intersection", crossed, 2, -1, "", {{1, false}, {3, true}, {18, false}}, 2, -1, "",
         false},
        {"a list condition ticks no pair", kCet4, 0, 4, "", {}, 0, 4, "", false},
        {"a list keeps the intersection made before", kCet4, 0, 4, "", {{1, false}, {3, true},
         {18, false}}, 0, 4, "", false, crossed},
        {"a stored intersection wins over the one made before", " 1 = 1  and IsInGMAT=True ", 2,
         -1, "", {{0, false}}, 2, -1, "", false, crossed},
        {"Select All names none", " 1=1  order by word ", 2, -1, "", {}, 2, -1, "", false},
        {"a file of the folder", kCet4, 1, -1, ".\\WordList\\cet4.wdl", {}, 1, -1, "cet4.wdl",
         true},
        {"a file elsewhere", "", 1, -1, "/tmp/cet4.wdl", {}, 1, -1, "/tmp/cet4.wdl", false},
        {"unknown select type and row", "", 7, 40, "", {}, 0, -1, "", false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const RestoredWordSet r =
            restoreWordSet(k.condition, k.selectType, k.fileName, k.listRow, {"cet4.wdl"},
                           k.lastIntersection);
        for (int n = 0; n < kPairCount; ++n)
            EXPECT_EQ(r.pairs[size_t(n)], k.pairs.count(n) ? k.pairs.at(n) : P()) << "pair " << n;
        EXPECT_EQ(r.mode, k.mode);
        EXPECT_EQ(r.listRow, k.row);
        EXPECT_EQ(r.fileText, k.fileText);
        EXPECT_EQ(r.fileIsEntry, k.isEntry);
    }
}

// baseCondition returns the text before the order clause with its leading blanks removed, and a
// text without one trimmed at both ends; orderClause returns the clause trimmed, matching ORDER BY
// in capitals as well.
TEST(ConditionParts, BaseOrderAndLetterFilter)
{
    struct Case {
        QString source, base, order;
    };
    const Case cases[] = {
        {kCet4, "1 = 1  and IsInCET_4=True ", "order by word"},
        {" 1=1 ", "1=1", ""},
        {"1 = 1 ORDER BY Word desc", "1 = 1 ", "ORDER BY Word desc"},
        {"", "", ""},
    };
    for (const Case &k : cases) {
        EXPECT_EQ(baseCondition(k.source), k.base) << k.source.toStdString();
        EXPECT_EQ(orderClause(k.source), k.order) << k.source.toStdString();
    }

    struct Filter {
        QString source, caption, result;
    };
    // A letter adds Word like with the letter in lower case before the order clause, with no blank
    // before order; ALL in any case only joins base and order with the base's own blank.
    const Filter filters[] = {
        {kCet4, "B", "1 = 1  and IsInCET_4=True  and  Word like 'b%'order by word"},
        {kCet4, "ALL", "1 = 1  and IsInCET_4=True order by word"},
        {kCet4, "All", "1 = 1  and IsInCET_4=True order by word"},
        {"", "C", " Word like 'c%'"},
    };
    for (const Filter &f : filters)
        EXPECT_EQ(letterFilterCondition(f.source, f.caption), f.result) << f.caption.toStdString();
}

// The condition is appended to the select list after and, and order by Word is added when no
// lower-case order clause is found, unlike orderClause above which also matches capitals; an empty
// condition gets only the order. The GRE select list ends in TestItems, the plain one in
// TestItems=''.
TEST(WordSetQuery, JoinsTheSelectListAndOrdersByWordWhenUnordered)
{
    const QString plain = wordSetSelectList(false), gre = wordSetSelectList(true);
    ASSERT_TRUE(plain.endsWith("ShowCount,TestItems=''  from Words where 1=1  "));
    ASSERT_TRUE(gre.endsWith("ShowCount,TestItems from Words where 1=1  "));
    struct Case {
        QString condition;
        bool gre;
        QString query;
    };
    const Case cases[] = {
        {kCet4, false, plain + " and " + kCet4},
        {kCet4, true, gre + " and " + kCet4},
        {" 1 = 1  and IsInCET_4=True", false,
         plain + " and  1 = 1  and IsInCET_4=True order by Word "},
        {"", false, plain + " order by Word "},
        // Only the lower-case words count as an order clause.
        {" 1=1 ORDER BY Word", false, plain + " and  1=1 ORDER BY Word order by Word "},
    };
    for (const Case &k : cases)
        EXPECT_EQ(wordSetQuery(k.condition, k.gre), k.query) << k.condition.toStdString();
}

// A stored set keeps only the numbers it names, matched whole, so ,1, keeps 1 but not 11; an empty
// set keeps every row, 0 and 28 alike.
TEST(ListSet, KeepsOnlyTheRowsItNames)
{
    struct Case {
        QString listSet;
        int number;
        bool kept;
    };
    const QString stored = TSettings::normalisedListSet("11,12");
    const Case cases[] = {
        {stored, 11, true}, {stored, 12, true}, {stored, 1, false}, {stored, 2, false},
        {stored, 4, false}, {",1,", 11, false}, {",1,", 1, true},   {"", 0, true},
        {"", 28, true},
    };
    for (const Case &k : cases)
        EXPECT_EQ(listSetKeeps(k.listSet, k.number), k.kept)
            << k.listSet.toStdString() << " " << k.number;
}

} // namespace
