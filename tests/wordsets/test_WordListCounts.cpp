// Counting the words of the database lists and choosing the list the
// word-set dialog opens on.

#include "data/uConnection.h"
#include "wordsets/uWordListCounts.h"
#include "wordsets/uWordListTables.h"

#include "TestDb.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lex;

namespace {

// Checks that countWordLists gives one word count per database list row from a test database, that
// a database it cannot use gives an empty map rather than zeros, how a count is shown after a
// caption, and which list row the word-set dialog opens on. The counts map row numbers to word
// counts, and a row missing from it means not counted, which isKnownEmpty and openingListRow treat
// differently from a count of zero. T is the true value each flag column is set to.
const QVariant T = true;

// Six words whose flags give known counts: three carry IsInCET_4, two carry WordFrequencyLevel 3,
// two IsInTOEFL and one IsInUserList2, while yacht carries no flag and must be counted in no row.
void addListWords(test::TestDb &db)
{
    db.addWord("abandon", {{"IsInCET_4", T}, {"IsInTOEFL", T}, {"WordFrequencyLevel", 3}});
    db.addWord("bamboo", {{"IsInCET_4", T}});
    db.addWord("booking", {{"IsInCET_4", T}, {"IsInUserList2", T}});
    db.addWord("spectator", {{"IsInTOEFL", T}, {"WordFrequencyLevel", 3}});
    db.addWord("zoo", {{"WordFrequencyLevel", 10}});
    db.addWord("yacht"); // in no list
}

TEST(WordListCounts, OneQueryCountsWhatEachRowSelects)
{
    test::TestDb db;
    addListWords(db);
    Connection connection(db.dbPath());
    const WordListCounts counts = countWordLists(connection);
    ASSERT_EQ(counts.size(), kDatabaseListCount);
    // Every row absent from this map must count zero; for example row 4, which the condition tests
    // build as IsInCET_4=True, counts abandon, bamboo and booking to give 3, and row 21,
    // WordFrequencyLevel=3, counts abandon and spectator to give 2.
    const std::map<int, int> nonEmpty = {{4, 3}, {7, 2}, {16, 1}, {21, 2}, {28, 1}};
    for (int row = 0; row < kDatabaseListCount; ++row) {
        SCOPED_TRACE(row);
        // The default -1 makes a row missing from the map fail here, so each row from 0 to
        // kDatabaseListCount - 1 must be present even when its count is zero.
        EXPECT_EQ(counts.value(row, -1), nonEmpty.count(row) ? nonEmpty.at(row) : 0);
        // The same words the row's own clause selects.
        EXPECT_EQ(counts.value(row), db.count("1=1" + databaseListClause(row)));
    }
}

// An empty path, a missing file and a file of plain text each give an empty map, so callers see
// every count as unknown rather than as zero.
TEST(WordListCounts, AreUnknownWithoutAUsableDatabase)
{
    QTemporaryDir dir;
    QFile notADatabase(dir.filePath("Lexomancer.dll"));
    ASSERT_TRUE(notADatabase.open(QIODevice::WriteOnly));
    notADatabase.write("not a database");
    notADatabase.close();
    for (const QString &path : {QString(), dir.filePath("missing.dll"), notADatabase.fileName()}) {
        SCOPED_TRACE(path.toStdString());
        Connection connection(path);
        EXPECT_TRUE(countWordLists(connection).isEmpty());
    }
}

// A row counted as zero is known empty; a row absent from the counts, or any row when there are no
// counts, is not.
TEST(WordListCounts, CaptionAndEmptiness)
{
    EXPECT_EQ(wordListCaption("CET-4 Word List", 4543), "CET-4 Word List (4543)");
    EXPECT_EQ(wordCountText(0), "(0)");
    const WordListCounts counts = {{0, 0}, {4, 3}};
    EXPECT_TRUE(isKnownEmpty(counts, 0));
    EXPECT_FALSE(isKnownEmpty(counts, 4));
    EXPECT_FALSE(isKnownEmpty(counts, 5)) << "not counted";
    EXPECT_FALSE(isKnownEmpty({}, 0)) << "no counts";
}

// A stored or shown row is passed over only when it is not offered or is counted as zero; the last
// fallback is the first offered row whose count is above zero, else -1.
TEST(OpeningListRow, TheLastChoiceElseTheRowShownElseTheFirstListWithWords)
{
    const QList<int> all = {0, 1, 2, 3, 4, 5, 6, 7};
    const WordListCounts counts = {{0, 0}, {1, 0}, {2, 0}, {3, 0},
                                   {4, 3}, {5, 1}, {6, 0}, {7, 2}};
    struct Case {
        const char *name;
        int stored, current;
        QList<int> offered;
        WordListCounts counts;
        int opening;
    };
    const Case cases[] = {
        {"the last choice", 7, 5, all, counts, 7},
        {"the last choice, empty", 0, -1, all, counts, 4},
        {"the last choice, empty; the row shown has words", 0, 5, all, counts, 5},
        {"the last choice and the row shown empty", 0, 6, all, counts, 4},
        {"no last choice", -1, -1, all, counts, 4},
        {"no last choice, a row shown", -1, 7, all, counts, 7},
        {"the last choice is not offered", 4, -1, {6, 7}, counts, 7},
        {"no list has words", 0, -1, {0, 1}, counts, -1},
        {"no counts: the last choice", 0, -1, all, {}, 0},
        {"no counts, no last choice", -1, -1, all, {}, -1},
        {"a row not counted is not known empty", 9, -1, {9, 4}, counts, 9},
    };
    // For example stored 0 (count 0) with current -1 falls through to row 4, the first row of all
    // with a count above zero; with no counts only a stored row can come back, since no row is
    // known to have words.
    for (const Case &k : cases)
        EXPECT_EQ(openingListRow(k.stored, k.current, k.offered, k.counts), k.opening) << k.name;
}

} // namespace
