// A newer word database takes a learner's progress with it: levels,
// counts, edits, reviews and own lists go into a copy of it, which takes the old
// one's place; the old one is kept under a dated name.

#include "TestDb.h"
#include "data/uDatabaseVersion.h"
#include "data/uSqlite.h"
#include "data/uStudyLog.h"
#include "transfer/uUpgrade.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace lex;
using lex::test::TestDb;

namespace {

class UpgradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mine.addStandardWords();
        mine.db().exec("update Words set LearnLevel = 'A', ShowCount = 7, MemoryHelp = 'a band: give up', "
                       "IsInUserList3 = 1 where Word = 'abandon'");
        TStudyLog::ensureTables(mine.db(), false);
        mine.db().exec("insert into Review values ('abandon', '2026-04-01', 20, 4, 3, 0, '2026-03-12')");
        newer.addStandardWords();
        newer.addWord("abacus");
        newer.db().exec("PRAGMA user_version = 7");
        newer.db().checkpoint(); // a shipped database is one whole file
    }
    TestDb mine;
    TestDb newer{QStringLiteral("Newer")};
    const QDate today{2026, 3, 13};
};

TEST_F(UpgradeTest, TheProgressGoesIntoTheNewerDatabaseAndTheOldOneIsKept)
{
    const transfer::TUpgrade done = transfer::carryProgress(mine.folder(), newer.dbPath(), today);
    ASSERT_TRUE(done.ok) << done.error.toStdString();
    EXPECT_EQ(done.words, 2); // abandon, and book of the fixture
    EXPECT_EQ(done.reviews, 1);
    EXPECT_EQ(done.listed, 1);
    const QString path = QDir(mine.folder()).filePath("Lexomancer.dll");
    EXPECT_EQ(databaseVersion(path), 7) << "the newer database is in place";
    SqliteDb db;
    db.open(path, SqliteDb::Mode::ReadOnly);
    Statement word = db.prepare("select LearnLevel, ShowCount, MemoryHelp, IsInUserList3 from Words "
                                "where Word = 'abandon'");
    ASSERT_TRUE(word.step());
    EXPECT_EQ(word.columnText(0), "A");
    EXPECT_EQ(word.columnInt64(1), 7);
    EXPECT_EQ(word.columnText(2), "a band: give up");
    EXPECT_EQ(word.columnInt64(3), 1) << "the learner's own list";
    Statement review = db.prepare("select Due from Review where Word = 'abandon'");
    ASSERT_TRUE(review.step());
    EXPECT_EQ(review.columnText(0), "2026-04-01");
    Statement added = db.prepare("select count(*) from Words where Word = 'abacus'");
    ASSERT_TRUE(added.step());
    EXPECT_EQ(added.columnInt64(0), 1) << "the newer word data";
    EXPECT_EQ(QFileInfo(done.backup).fileName(), "Lexomancer-2026-03-13.dll");
    EXPECT_EQ(databaseVersion(done.backup), kWordDatabaseVersion) << "the old file, kept as it was";
    EXPECT_TRUE(QDir(mine.folder()).entryList({".upgrade-*"}, QDir::AllEntries | QDir::Hidden).isEmpty())
        << "no work files left";
}

TEST_F(UpgradeTest, NothingChangesWhenTheNewerDatabaseCannotBeRead)
{
    const QString path = QDir(mine.folder()).filePath("Lexomancer.dll");
    const transfer::TUpgrade done = transfer::carryProgress(mine.folder(), newer.dbPath() + ".missing", today);
    EXPECT_FALSE(done.ok);
    EXPECT_FALSE(done.error.isEmpty());
    EXPECT_EQ(databaseVersion(path), kWordDatabaseVersion);
    EXPECT_EQ(mine.value("abandon", "ShowCount").toInt(), 7);
    EXPECT_FALSE(QFile::exists(QDir(mine.folder()).filePath("Lexomancer-2026-03-13.dll")));
}

} // namespace
