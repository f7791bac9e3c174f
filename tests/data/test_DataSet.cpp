// The dataset layer: moves and the end of a set, locate, the record
// filter, sorting, editing with cached and immediate writes, bound controls.

#include "TestDb.h"
#include "data/uDataSet.h"

#include <gtest/gtest.h>

using namespace lex;
using lex::test::TestDb;

namespace {

// Fixture over the 11 standard words, ordered by Word. scrolls records the current word at each
// afterScroll, and changes counts dataChanged.
class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.addStandardWords();
        conn.setPath(db.dbPath());
        ds.setSql("Select Word, LearnLevel, ShowCount, IsInCET_4 from Words order by Word");
        // For a query with no Word column, each move adds an empty entry instead of failing.
        QObject::connect(&ds, &TDataSet::afterScroll, [this] { scrolls << (ds.hasField("Word") ? ds.text("Word") : QString()); });
        QObject::connect(&ds, &TDataSet::dataChanged, [this] { ++changes; });
    }

    // words walks the rows from 1 to recordCount. It leaves the last row current and adds each row
    // to scrolls.
    QStringList words()
    {
        QStringList out;
        for (int i = 1; i <= ds.recordCount(); ++i) {
            ds.setRecNo(i);
            out << ds.text("Word");
        }
        return out;
    }

    TestDb db;
    Connection conn;
    TDataSet ds{conn, "Word_Q"};
    QStringList scrolls;
    int changes = 0;
};

TEST_F(DataSetTest, OpenKnowsCountAndRunsTheMoveEventForTheFirstRow)
{
    ds.open();
    EXPECT_EQ(ds.recordCount(), 11);
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.text("Word"), "abandon");
    EXPECT_EQ(scrolls, QStringList{"abandon"});
    // On the first row bof holds but eof does not.
    EXPECT_TRUE(ds.bof());
    EXPECT_FALSE(ds.eof());
}

TEST_F(DataSetTest, NextOnTheLastRowMarksTheEndOnceAndAFurtherNextDoesNothing)
{
    ds.open();
    ds.last();
    EXPECT_FALSE(ds.eof()) << "reaching the last row is not running past it";
    scrolls.clear();
    // Stepping past the last row sets eof and keeps row 11 current, firing afterScroll once. A
    // further next fires nothing, and prior clears eof and moves to row 10.
    ds.next();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recNo(), 11);
    EXPECT_EQ(ds.text("Word"), "zoo") << "the last row stays current";
    EXPECT_EQ(scrolls, QStringList{"zoo"}) << "the move event runs once more";
    ds.next();
    EXPECT_EQ(scrolls.size(), 1) << "a further next does nothing";
    ds.prior();
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(ds.text("Word"), "yacht");
}

TEST_F(DataSetTest, MovesByCountClampAtTheEnds)
{
    ds.open();
    struct Case {
        int from, by, moved, recNo;
        bool eof;
    };
    // Moving 499 from row 1 moves only 10, reaching row 11 with eof set. Moving exactly 10 reaches
    // row 11 without eof. Moving -10 from row 5 moves -4, to row 1.
    for (const Case &c : {Case{1, 4, 4, 5, false}, Case{1, 10, 10, 11, false}, Case{1, 499, 10, 11, true},
                          Case{5, -2, -2, 3, false}, Case{5, -10, -4, 1, false}}) {
        ds.setRecNo(c.from);
        EXPECT_EQ(ds.moveBy(c.by), c.moved) << c.from << " by " << c.by;
        EXPECT_EQ(ds.recNo(), c.recNo) << c.from << " by " << c.by;
        EXPECT_EQ(ds.eof(), c.eof) << c.from << " by " << c.by;
    }
    ds.first();
    scrolls.clear();
    // Prior on the first row sets bof and stays on row 1.
    ds.prior();
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.recNo(), 1);
}

TEST_F(DataSetTest, AnEmptyResultHasNoRowAndNoMoveEvent)
{
    ds.setSql("Select * from Words where Word='nothing'");
    ds.open();
    EXPECT_TRUE(ds.isOpen());
    EXPECT_EQ(ds.recordCount(), 0);
    // An empty result has row number 0, eof and bof both true, and no valid values.
    EXPECT_EQ(ds.recNo(), 0);
    EXPECT_TRUE(ds.eof() && ds.bof());
    EXPECT_TRUE(scrolls.isEmpty());
    ds.next();
    ds.last();
    EXPECT_TRUE(scrolls.isEmpty());
    EXPECT_FALSE(ds.value("Word").isValid());
}

TEST_F(DataSetTest, LocateFindsTheFirstWordBeginningWithTextIgnoringCase)
{
    ds.open();
    EXPECT_TRUE(ds.locatePrefix("Word", "BOO"));
    EXPECT_EQ(ds.text("Word"), "book");
    // The field name also matches regardless of case, and the apostrophe in o'c is matched as
    // ordinary text.
    EXPECT_TRUE(ds.locatePrefix("word", "o'c"));
    EXPECT_EQ(ds.text("Word"), "o'clock");
    scrolls.clear();
    EXPECT_FALSE(ds.locatePrefix("Word", "un"));
    EXPECT_EQ(ds.text("Word"), "o'clock") << "no move when nothing is found";
    EXPECT_TRUE(scrolls.isEmpty());
}

TEST_F(DataSetTest, RecordFilterWorksOnFetchedRowsWithoutQueryingAgain)
{
    ds.open();
    // The update runs after the fetch, so the filter sees the old levels. The 'b' case shows that
    // values are compared regardless of case.
    db.db().exec("UPDATE Words SET LearnLevel='A'"); // the fetched rows do not see this
    struct Case {
        const char *filter;
        QStringList words;
    };
    const Case cases[] = {
        {"LearnLevel='A'", {"abandon", "inspection"}},
        {"LearnLevel='b'", {"abase", "bamboo"}},
        {"LearnLevel<>'A'",
         {"abase", "abstract", "bamboo", "book", "booking", "o'clock", "spectator", "yacht", "zoo"}},
        {"LearnLevel<>'C'", {"abandon", "abase", "bamboo", "inspection"}},
    };
    ds.setFiltered(true);
    for (const Case &c : cases) {
        ds.setFilter(c.filter);
        EXPECT_EQ(words(), c.words) << c.filter;
    }
    // Turning the filter off brings back all 11 fetched rows.
    ds.setFiltered(false);
    EXPECT_EQ(ds.recordCount(), 11);
}

TEST_F(DataSetTest, FilterStaysOnWhenTheSetIsOpenedAgain)
{
    ds.setFilter("LearnLevel='B'");
    ds.setFiltered(true);
    ds.open();
    EXPECT_EQ(words(), (QStringList{"abase", "bamboo"}));
    ds.setSql("Select Word, LearnLevel from Words where Word like 'b%' order by Word");
    // The filter set before the first open is still applied to the new query's rows.
    ds.open();
    EXPECT_EQ(words(), QStringList{"bamboo"});
    // A filter using like is refused with DbError.
    EXPECT_THROW(ds.setFilter("LearnLevel like 'A'"), DbError);
}

TEST_F(DataSetTest, SortIsInMemoryBothWaysAndKeepsTheCurrentRow)
{
    ds.setSql("Select Word, ShowCount from Words order by Word");
    ds.open();
    ds.locatePrefix("Word", "book");
    // Every row is deleted from the file, so only rows already in memory can be sorted.
    db.db().exec("DELETE FROM Words"); // sorting must not query again
    ds.sortBy("Word", false);
    EXPECT_EQ(ds.text("Word"), "book");
    // In ascending order book is row 5 of 11. Sorted descending, it becomes row 11 - 5 + 1 = 7.
    EXPECT_EQ(ds.recNo(), 7);
    EXPECT_EQ(words().first(), "zoo");
    ds.sortBy("ShowCount", true);
    // Zoo's ShowCount is empty, so it sorts ahead of every number.
    EXPECT_EQ(words().first(), "zoo") << "an empty value sorts first";
    EXPECT_EQ(words().last(), "book");
}

TEST_F(DataSetTest, CachedEditsReachTheFileOnlyWithTheBatchInOneTransaction)
{
    ds.setCachedUpdates(true);
    ds.open();
    ds.edit();
    ds.setValue("LearnLevel", "B");
    ds.next(); // a move posts the open edit
    ds.edit();
    ds.setValue("ShowCount", ds.integer("ShowCount") + 1);
    ds.post();
    // Two rows wait: abandon's level and abase's count.
    EXPECT_EQ(ds.pendingCount(), 2);
    EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "A");
    EXPECT_EQ(ds.text("LearnLevel"), "B") << "the set shows its own change at once";

    // A trigger that refuses one of the rows makes the whole batch fail.
    db.db().exec("CREATE TRIGGER refuse BEFORE UPDATE ON Words WHEN NEW.Word='abase' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ds.first();
    EXPECT_THROW(ds.updateBatch(), DbError);
    EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "A") << "nothing written";
    EXPECT_EQ(ds.pendingCount(), 2) << "the changes still wait";

    db.db().exec("DROP TRIGGER refuse");
    ds.updateBatch();
    EXPECT_EQ(ds.pendingCount(), 0);
    EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "B");
    // Abase's count rises from 0 to 1.
    EXPECT_EQ(db.value("abase", "ShowCount").toInt(), 1);
}

TEST_F(DataSetTest, CancelDropsAnEditAndPostWithoutChangesWritesNothing)
{
    ds.setCachedUpdates(true);
    ds.open();
    ds.edit();
    ds.setValue("LearnLevel", "B");
    ds.cancel();
    EXPECT_EQ(ds.text("LearnLevel"), "A");
    ds.edit();
    // Posting an edit that changed nothing adds no pending change and returns the set to Browse.
    ds.post();
    EXPECT_EQ(ds.pendingCount(), 0);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
}

TEST_F(DataSetTest, WithoutCachingPostWritesAtOnceAndAppendAdds)
{
    ds.setSql("Select Word, LearnLevel, Length from Words where Word='book'");
    ds.open();
    ds.edit();
    ds.setValue("LearnLevel", "A");
    ds.post();
    EXPECT_EQ(db.value("book", "LearnLevel").toString(), "A");

    ds.append();
    ds.setValue("Word", "zzyzx");
    ds.setValue("Length", 5);
    ds.post();
    EXPECT_EQ(db.value("zzyzx", "Length").toInt(), 5);
    // LearnLevel was never set on the new row, so it takes the table's default, C.
    EXPECT_EQ(db.value("zzyzx", "LearnLevel").toString(), "C") << "unset fields take their defaults";

    ds.append();
    ds.setValue("Word", "book");
    EXPECT_THROW(ds.post(), DbError) << "the word is already there";
    // After the failed post the set stays in Insert with the typed values kept, and cancel leaves
    // the two rows book and zzyzx.
    EXPECT_EQ(ds.state(), DataSetState::Insert) << "the typed values are kept";
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 2);
}

TEST_F(DataSetTest, ChangingTheWordItselfUpdatesTheRightRecord)
{
    ds.setCachedUpdates(true);
    ds.open();
    ds.locatePrefix("Word", "yacht");
    ds.edit();
    // The batch must find the row by its old word, yacht. After the batch, later edits find it as
    // yachts.
    ds.setValue("Word", "yachts");
    ds.post();
    ds.edit();
    ds.setValue("LearnLevel", "B");
    ds.updateBatch();
    EXPECT_FALSE(db.value("yacht", "Word").isValid());
    EXPECT_EQ(db.value("yachts", "LearnLevel").toString(), "B");
    ds.edit();
    ds.setValue("ShowCount", 9);
    ds.updateBatch();
    EXPECT_EQ(db.value("yachts", "ShowCount").toInt(), 9);
}

TEST_F(DataSetTest, ARecordDeletedMeanwhileIsReportedAndTheOthersAreSaved)
{
    ds.setCachedUpdates(true);
    ds.open();
    ds.edit();
    ds.setValue("ShowCount", 7);
    ds.next();
    ds.edit();
    ds.setValue("ShowCount", 8);
    ds.post();
    // Abandon is deleted from the file while its change is still waiting.
    db.db().exec("DELETE FROM Words WHERE Word='abandon'");
    try {
        ds.updateBatch();
        FAIL() << "expected an error";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains("abandon")) << e.message().toStdString();
    }
    // Unlike the refusing trigger, a missing row does not stop the other changes: abase is saved
    // and nothing stays pending.
    EXPECT_EQ(db.value("abase", "ShowCount").toInt(), 8);
    EXPECT_EQ(ds.pendingCount(), 0);
}

TEST_F(DataSetTest, ResultsOfJoinsAndExpressionsAreReadOnly)
{
    ds.setSql("Select F.Factor, G.FactorString from WordFactor F, FactorGroup G where F.GroupID=G.GroupID");
    ds.open();
    // The join returns 5 rows, and every one is read-only.
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_THROW(ds.edit(), DbError);
    ds.setSql("Select Word, TestItems='' from Words");
    ds.open();
    ds.edit();
    // The expression column is named by its own text, and it cannot be written.
    EXPECT_FALSE(ds.canModify("TestItems=''"));
    EXPECT_THROW(ds.setValue("TestItems=''", 1), DbError);
    EXPECT_THROW(ds.value("NoSuchField"), DbError);
}

TEST_F(DataSetTest, AFailingQueryLeavesTheOpenSetAsItWas)
{
    ds.open();
    ds.setRecNo(4);
    ds.setSql("Select * from NoSuchTable");
    // The failed open keeps the old result and row 4, which is bamboo.
    EXPECT_THROW(ds.open(), DbError);
    EXPECT_TRUE(ds.isOpen());
    EXPECT_EQ(ds.recordCount(), 11);
    EXPECT_EQ(ds.text("Word"), "bamboo");
}

TEST_F(DataSetTest, ClosingWritesWaitingChanges)
{
    ds.setCachedUpdates(true);
    ds.open();
    ds.edit();
    ds.setValue("LearnLevel", "C");
    // Closing the set writes the cached change to the file.
    ds.close();
    EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "C");
    EXPECT_FALSE(ds.isOpen());
}

TEST_F(DataSetTest, SuspendedControlsHearOnceAtTheEndButMoveEventsStillRun)
{
    ds.open();
    changes = 0;
    scrolls.clear();
    ds.disableControls();
    ds.next();
    ds.next();
    // While controls are disabled, dataChanged is held back but afterScroll still fires at each
    // move. Re-enabling sends one dataChanged.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(scrolls.size(), 2);
    ds.enableControls();
    EXPECT_EQ(changes, 1);
}

TEST_F(DataSetTest, NamedParametersAreBound)
{
    ds.setSql("Select * from Words where Root in (Select Factor From WordFactor Where GroupID=:GroupID  )");
    // :GroupID is bound to 2, and group 2's roots match inspection and spectator.
    ds.setParam("GroupID", 2);
    ds.open();
    EXPECT_EQ(words(), (QStringList{"inspection", "spectator"}));
}

} // namespace
