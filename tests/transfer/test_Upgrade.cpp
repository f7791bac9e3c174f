// A newer word database takes a learner's progress with it: levels,
// counts, edits, reviews and own lists go into a copy of it, which takes the old
// one's place; the old one is kept under a dated name.

#include "UpgradeFixture.h"
#include "data/uDatabaseVersion.h"

#include <QFile>
#include <QTemporaryDir>

namespace lex::transfer::test {
namespace {

TEST_F(UpgradeTest, TheProgressGoesIntoTheNewerDatabaseAndTheOldOneIsKept)
{
    const TUpgrade done = carry();
    ASSERT_TRUE(done.ok) << done.error.toStdString();
    // abandon; abase, bamboo and inspection for their levels, book for its
    // count, o'clock and spectator for their own list (which the newer
    // database has them in already).
    EXPECT_EQ(done.words, 7);
    EXPECT_EQ(done.reviews, 1);
    EXPECT_EQ(done.listed, 1);
    EXPECT_EQ(whatIs(database()), Holds::New);
    SqliteDb db;
    db.open(database(), SqliteDb::Mode::ReadOnly);
    Statement word = db.prepare("select MemoryHelp from Words where Word = 'abandon'");
    ASSERT_TRUE(word.step());
    EXPECT_EQ(word.columnText(0), "a band: give up");
    Statement review = db.prepare("select Due from Review where Word = 'abandon'");
    ASSERT_TRUE(review.step());
    EXPECT_EQ(review.columnText(0), "2026-04-01");
    EXPECT_EQ(done.backup, backup());
    EXPECT_EQ(whatIs(done.backup), Holds::Old) << "the old file, kept as it was";
    EXPECT_TRUE(workLeft().isEmpty()) << workLeft().join(' ').toStdString();
}

// A learner who syncs is the same computer after the carry: its device
// id, its record and what it took in from the others, and the log with
// the ids the record names and the other computers' showings.
TEST_F(UpgradeTest, ALearnerWhoSyncsStaysTheSameComputer)
{
    mine.db().exec("create table SyncSetting (Key text primary key, Value text);"
                   "insert into SyncSetting values ('Device', 'd-1'), ('Name', 'home');"
                   "create table SyncOut (Seq integer primary key, Kind text not null, Time text not null, "
                   "Word text collate nocase, Field text, Value text, Ref integer not null default 0, "
                   "LocalRow integer not null default 0);"
                   "create index SyncOutRow on SyncOut(LocalRow);"
                   "create table SyncIn (Device text not null, Seq integer not null, Kind text not null, "
                   "Time text not null, Word text collate nocase, Field text, Value text, "
                   "Ref integer not null default 0, primary key (Device, Seq)) without rowid;"
                   "create table SyncFile (Device text primary key, Name text, Stamp text, "
                   "LastSeq integer not null default 0);"
                   "alter table ShowLog add column Device text; alter table ShowLog add column DeviceSeq integer;"
                   "insert into ShowLog (Id, Word, Time, LevelAfter, Marked) values "
                   "(4, 'abandon', '2026-03-10 08:00:00', 'A', 1);"
                   "insert into ShowLog (Id, Word, Time, Device, DeviceSeq) values "
                   "(9, 'abandon', '2026-03-11 09:00:00', 'd-2', 3);"
                   "insert into SyncOut (Kind, Time, Word, LocalRow) values ('S', '2026-03-10T07:00:00.000Z', "
                   "'abandon', 4);"
                   "insert into SyncIn values ('d-2', 4, 'M', '2026-03-11T08:00:05.000Z', 'abandon', 'B', '3', 3);"
                   "insert into SyncFile values ('d-2', 'laptop', '120:5', 4)");
    const TUpgrade done = carry();
    ASSERT_TRUE(done.ok) << done.error.toStdString();
    SqliteDb db;
    db.open(database(), SqliteDb::Mode::ReadOnly);
    const auto text = [&](const char *sql) {
        Statement st = db.prepare(QString::fromLatin1(sql));
        QStringList rows;
        while (st.step()) {
            QStringList f;
            for (int c = 0; c < st.columnCount(); ++c)
                f << st.columnText(c);
            rows << f.join(' ');
        }
        return rows.join('\n');
    };
    EXPECT_EQ(text("select Value from SyncSetting where Key = 'Device'"), "d-1");
    EXPECT_EQ(text("select Kind, Word, LocalRow from SyncOut"), "S abandon 4");
    EXPECT_EQ(text("select Device, Seq, Kind from SyncIn"), "d-2 4 M");
    EXPECT_EQ(text("select LastSeq from SyncFile"), "4");
    EXPECT_EQ(text("select Id, Word, Marked, Device, DeviceSeq from ShowLog order by Id"),
              "4 abandon 1  \n9 abandon 0 d-2 3");
    EXPECT_EQ(text("select name from sqlite_master where name = 'SyncOutRow'"), "SyncOutRow");
}

// After "Clear Learning Times" a mastered word has no count; a word of the
// learner's own (own list 2, both definitions, mastered) may never have
// been shown and is missing from the newer database.
TEST_F(UpgradeTest, WordsWithLearnerDataButNoCountAreCarriedAndCounted)
{
    mine.db().exec("update Words set ShowCount = 0 where Word = 'abase'");
    mine.db().exec("update Words set LearnLevel = 'A', ShowCount = 0 where Word = 'yacht'");
    mine.addWord("zyzzyva", {{"LearnLevel", "A"}, {"ShowCount", 0}, {"IsChanged", true}, {"IsInUserList2", true},
                             {"EnglishMeanings", "n. a weevil"}, {"NativeMeanings", "n. 象鼻虫"}});
    const TUpgrade done = carry();
    ASSERT_TRUE(done.ok) << done.error.toStdString();
    EXPECT_EQ(done.words, 9) << "yacht and zyzzyva with the seven of the fixture";
    EXPECT_EQ(done.listed, 2);
    SqliteDb db;
    db.open(database(), SqliteDb::Mode::ReadOnly);
    Statement words = db.prepare("select Word, LearnLevel, EnglishMeanings, NativeMeanings, IsInUserList2 "
                                 "from Words where Word in ('yacht', 'zyzzyva') order by Word");
    ASSERT_TRUE(words.step());
    EXPECT_EQ(words.columnText(1), "A") << "yacht arrives mastered";
    ASSERT_TRUE(words.step());
    EXPECT_EQ(words.columnText(1), "A");
    EXPECT_EQ(words.columnText(2), "n. a weevil");
    EXPECT_EQ(words.columnText(3), "n. 象鼻虫");
    EXPECT_EQ(words.columnInt64(4), 1);
}

TEST_F(UpgradeTest, NothingChangesWhenTheNewerDatabaseCannotBeRead)
{
    const TUpgrade done = carryProgress(mine.folder(), newer.dbPath() + ".missing", today);
    EXPECT_FALSE(done.ok);
    EXPECT_FALSE(done.error.isEmpty());
    EXPECT_EQ(whatIs(database()), Holds::Old);
    EXPECT_FALSE(QFile::exists(backup()));
    EXPECT_TRUE(workLeft().isEmpty()) << workLeft().join(' ').toStdString();
}

// A Lexomancer killed while it studied leaves progress in the log beside
// the database: it goes into the new database, and the old one is kept
// whole without it.
TEST_F(UpgradeTest, ProgressStillInTheLogIsCarriedAndKeptInTheOldFile)
{
    mine.db().exec("PRAGMA wal_checkpoint(TRUNCATE)");
    mine.db().exec("PRAGMA wal_autocheckpoint=0");
    mine.db().exec("update Words set ShowCount = 8 where Word = 'abandon'");
    // What a kill leaves: the file, and beside it the log with the change.
    QTemporaryDir killed;
    const QString file = QDir(killed.path()).filePath("Lexomancer.dll");
    ASSERT_TRUE(QFile::copy(mine.dbPath(), file));
    ASSERT_TRUE(QFile::copy(mine.dbPath() + "-wal", file + "-wal"));
    ASSERT_GT(QFileInfo(file + "-wal").size(), 0);

    const TUpgrade done = carryProgress(killed.path(), newer.dbPath(), today);
    ASSERT_TRUE(done.ok) << done.error.toStdString();
    for (const QString &path : {file, done.backup}) {
        SqliteDb db;
        db.open(path, SqliteDb::Mode::ReadOnly);
        Statement count = db.prepare("select ShowCount from Words where Word = 'abandon'");
        ASSERT_TRUE(count.step());
        EXPECT_EQ(count.columnInt64(0), 8) << path.toStdString();
    }
}

} // namespace
} // namespace lex::transfer::test
