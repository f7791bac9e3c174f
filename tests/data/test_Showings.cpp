// Showings counted by the database itself: another writer's counts are
// kept, a failed write waits for the next chance, and a checkpoint leaves
// the whole session in the database file.

#include "FullDisk.h"
#include "TestDb.h"
#include "data/uWordDM.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace lex;
using lex::test::TestDb;

namespace {

class ShowingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.addWord("abandon", {{"ShowCount", 5}});
        db.addWord("book", {{"ShowCount", 1}});
        dm.Word_Q->setSql("select * from Words order by Word");
        dm.Word_Q->open(); // the counts as they were when the set opened
    }
    TestDb db;
    TWord_DM dm{db.programFile()};
};

TEST_F(ShowingsTest, AShowingAddsToWhatTheFileHoldsNotToWhatTheSetRead)
{
    // Lexmigrate or a second window counts meanwhile.
    db.db().exec("update Words set ShowCount = 40 where Word = 'abandon'");
    dm.RecordShowing();
    EXPECT_EQ(db.value("abandon", "ShowCount").toInt(), 41);
    EXPECT_EQ(dm.Word_Q->integer("ShowCount"), 41) << "the stored count is shown";
    dm.RecordShowing();
    EXPECT_EQ(db.value("abandon", "ShowCount").toInt(), 42);
}

TEST_F(ShowingsTest, AShowingThatCannotBeWrittenWaitsWithTheLevelsAndIsWrittenNext)
{
    dm.Word_Q->edit();
    dm.Word_Q->setValue("LearnLevel", "A");
    dm.Word_Q->post();
    SqliteDb other; // another program in the middle of a write
    other.open(db.dbPath(), SqliteDb::Mode::ReadWrite);
    other.exec("BEGIN IMMEDIATE");
    try {
        dm.RecordShowing();
        ADD_FAILURE() << "the write should have failed";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isLocked()) << e.message().toStdString();
        EXPECT_TRUE(WriteFailureMessage(e, db.dbPath()).contains("Lexmigrate"));
    }
    EXPECT_EQ(dm.waitingShowings(), 1);
    other.exec("ROLLBACK");
    EXPECT_EQ(db.value("abandon", "ShowCount").toInt(), 5) << "nothing written yet";

    dm.Word_Q->next(); // the next word: everything waiting goes with it
    dm.RecordShowing();
    EXPECT_EQ(dm.waitingShowings(), 0);
    EXPECT_EQ(db.value("abandon", "ShowCount").toInt(), 6);
    EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "A");
    EXPECT_EQ(db.value("book", "ShowCount").toInt(), 2);
}

TEST_F(ShowingsTest, AFullDiskLosesNoShowingAndSaysSo)
{
    dm.Checkpoint(); // an empty log: the next write must grow it
    {
        lex::test::FullDisk full;
        try {
            dm.RecordShowing();
            ADD_FAILURE() << "the write should have failed";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.isFull()) << e.message().toStdString();
            EXPECT_TRUE(WriteFailureMessage(e, db.dbPath()).contains("full")) << e.message().toStdString();
        }
    }
    EXPECT_EQ(db.value("abandon", "ShowCount").toInt(), 5);
    dm.RecordShowing(); // room again: both showings are written
    EXPECT_EQ(db.value("abandon", "ShowCount").toInt(), 7);
}

TEST(WordDatabaseFile, AFileThatIsNoWordDatabaseIsRefusedUnchanged)
{
    TestDb db; // a folder to put a foreign file in
    const QString path = db.folder() + "/Other.dll";
    {
        SqliteDb other;
        other.open(path, SqliteDb::Mode::Create);
        other.exec("PRAGMA journal_mode=DELETE; CREATE TABLE Notes (Text TEXT)");
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    TWord_DM dm(db.folder() + "/Other");
    EXPECT_THROW(dm.connectDatabase(), DbError);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_FALSE(QFileInfo::exists(path + "-wal"));
}

TEST_F(ShowingsTest, ACheckpointLeavesTheSessionInTheDatabaseFileAlone)
{
    dm.RecordShowing();
    const QString wal = db.dbPath() + "-wal";
    dm.Checkpoint();
    EXPECT_EQ(QFileInfo(wal).exists() ? QFileInfo(wal).size() : 0, 0) << "the log is emptied";
    // A copy of the file alone, as a learner backs it up, has the showing.
    const QString copy = db.folder() + "/backup.dll";
    ASSERT_TRUE(QFile::copy(db.dbPath(), copy));
    SqliteDb backup;
    backup.open(copy, SqliteDb::Mode::ReadOnly);
    Statement st = backup.prepare("select ShowCount from Words where Word = 'abandon'");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.columnInt64(0), 6);
}

} // namespace

namespace {

int count(TestDb &db, const char *sql)
{
    Statement st = db.db().prepare(QString::fromLatin1(sql));
    return st.step() ? int(st.columnInt64(0)) : -1;
}

TEST_F(ShowingsTest, TheLogAndTheReviewsGoInTheShowingsTransaction)
{
    TReviewState state;
    state.stability = 4;
    state.difficulty = 5;
    state.repetitions = 1;
    state.lastReview = QDate(2026, 3, 1);
    state.due = QDate(2026, 3, 5);
    const TStudyLog::ShowingId shown = dm.RecordShowing();
    dm.studyLog().noteMark(shown, "abandon", "A", state);
    // The log refuses a row: nothing of the batch may land.
    db.db().exec("CREATE TRIGGER refuse BEFORE INSERT ON ShowLog BEGIN SELECT RAISE(ABORT, 'refused'); END");
    dm.Word_Q->next();
    EXPECT_THROW(dm.RecordShowing(), DbError);
    EXPECT_EQ(db.value("book", "ShowCount").toInt(), 1) << "the count waits with the log";
    EXPECT_EQ(count(db, "select count(*) from Review"), 0) << "the review waits with the log";
    EXPECT_EQ(count(db, "select count(*) from ShowLog where Marked = 1"), 0);

    db.db().exec("DROP TRIGGER refuse");
    dm.UpdateWordBatch();
    EXPECT_EQ(db.value("book", "ShowCount").toInt(), 2);
    EXPECT_EQ(count(db, "select count(*) from ShowLog"), 2);
    EXPECT_EQ(count(db, "select count(*) from ShowLog where Word = 'abandon' and Marked = 1 and LevelAfter = 'A'"), 1);
    EXPECT_EQ(count(db, "select count(*) from Review where Word = 'abandon' and Due = '2026-03-05'"), 1);
}

} // namespace
