// Merge rounds between installations that share a sync folder: after the
// rounds both databases agree on every word's count, level, lists, edits,
// log and review schedule, whatever the order of the rounds and however
// many there are; a damaged or newer file is skipped by name and the
// others still merged.

#include "TestDb.h"
#include "data/uDataSet.h"
#include "data/uBulkChange.h"
#include "data/uDataSource.h"
#include "data/uSqlite.h"
#include "data/uWordDM.h"
#include "study/uStudySession.h"
#include "sync/uSyncBook.h"
#include "sync/uSyncFile.h"
#include "sync/uSyncRound.h"

#include <QFile>

#include <ctime>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

using namespace lex;
using namespace lex::sync;
using lex::test::TestDb;

namespace {

// The log keeps local times and the files UTC: the rounds run an hour
// east of UTC, with summer time, so that a time taken in as UTC shows.
const bool kInBerlin = [] {
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
    return true;
}();

// One installation: its database, the study session and its sync book.
struct Installation {
    explicit Installation(const QString &name, QDateTime start) : now(std::move(start))
    {
        db.addStandardWords();
        dm.studyLog().setClock([this] { return now; });
        session.setTicks([this] { return ticks; });
        dm.connectDatabase();
        book = std::make_unique<TSyncBook>(dm.connection().db());
        book->join(name, now);
        dm.studyLog().setSink(book.get());
        dm.Word_DS->setDataSet(dm.Word_Q);
        dm.Word_Q->setSql("select * from Words order by Word");
    }
    // Studies the words from the set's start: a showing each, marked as given ('-': not marked).
    void study(const QString &levels)
    {
        if (!dm.Word_Q->isOpen())
            dm.Word_Q->open();
        else
            session.move(TStudySession::Move::First);
        for (qsizetype i = 0; i < levels.size(); ++i) {
            now = now.addSecs(90);
            ticks += 90000;
            if (levels[i] != QLatin1Char('-'))
                session.SetLearnLevel(levels[i]);
            session.move(TStudySession::Move::Next);
        }
        dm.UpdateWordBatch();
    }
    TRoundResult round(const QString &folder)
    {
        dm.UpdateWordBatch();
        return RunRound(dm.connection().db(), *book, folder);
    }
    // Every word's learner's state, in one text: with the log's showings
    // marked, at the local times they were shown.
    QString record()
    {
        QStringList lines;
        Statement words = db.db().prepare(
            "select Word, LearnLevel, coalesce(ShowCount, 0), IsInUserList1, MemoryHelp, "
            "(select count(*) from ShowLog l where l.Word = w.Word), "
            "(select Due || ' ' || Repetitions || ' ' || Lapses from Review r where r.Word = w.Word), "
            "(select group_concat(Time || ' ' || LevelAfter, ', ') from (select Time, LevelAfter from ShowLog l "
            "where l.Word = w.Word and Marked order by Time, LevelAfter)) "
            "from Words w order by Word");
        while (words.step()) {
            QStringList f;
            for (int c = 0; c < 8; ++c)
                f << words.columnText(c);
            lines << f.join(' ');
        }
        return lines.join('\n');
    }

    TestDb db;
    TWord_DM dm{db.programFile()};
    TStudySession session{dm};
    std::unique_ptr<TSyncBook> book;
    QDateTime now;
    qint64 ticks = 100000;
};

class SyncRoundTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    Installation home{"home", QDateTime(QDate(2026, 3, 1), QTime(8, 0))};
    Installation laptop{"laptop", QDateTime(QDate(2026, 3, 1), QTime(18, 0))};
};

} // namespace

TEST_F(SyncRoundTest, BothDatabasesAgreeAfterRoundsInAnyOrder)
{
    home.study("AB-C");   // abandon A, abase B, abstract shown, bamboo C
    laptop.study("C-AA"); // abandon C later the same day, abase shown, abstract A, bamboo A
    home.db.db().exec("update Words set MemoryHelp = 'ignored' where 0"); // nothing outside the writer
    home.round(folder.path());
    laptop.round(folder.path());
    home.round(folder.path());
    EXPECT_EQ(home.record(), laptop.record());
    // Each device's showings are counted once on both: 2 showings of abandon.
    EXPECT_EQ(home.db.value("abandon", "ShowCount").toInt(), 2);
    EXPECT_EQ(laptop.db.value("abandon", "ShowCount").toInt(), 2);
    // The later mark wins: the laptop studied in the evening.
    EXPECT_EQ(home.db.value("abandon", "LearnLevel").toString(), "C");
    EXPECT_EQ(home.db.value("abstract", "LearnLevel").toString(), "A");

    // More study on both, rounds the other way round and twice over.
    laptop.study("B");
    home.study("-A");
    for (Installation *i : {&laptop, &laptop, &home, &laptop, &home})
        i->round(folder.path());
    EXPECT_EQ(home.record(), laptop.record());
    EXPECT_EQ(home.db.value("abandon", "ShowCount").toInt(), 4);
}

TEST_F(SyncRoundTest, AMarkTakenBackOnOneIsTakenBackOnTheOther)
{
    home.now = QDateTime(QDate(2026, 3, 2), QTime(8, 0)); // after both joined
    home.study("B"); // abandon, level A when both joined, marked Gray
    home.round(folder.path());
    laptop.round(folder.path());
    ASSERT_EQ(laptop.db.value("abandon", "LearnLevel").toString(), "B");
    ASSERT_EQ(home.record(), laptop.record());
    // Taken back in a later round: the level is A again, and the showing
    // stays in the log, unmarked.
    ASSERT_TRUE(home.session.Undo());
    home.round(folder.path());
    laptop.round(folder.path());
    EXPECT_EQ(home.record(), laptop.record());
    EXPECT_EQ(laptop.db.value("abandon", "LearnLevel").toString(), "A");
    EXPECT_EQ(laptop.db.value("abandon", "ShowCount").toInt(), 1);
    {
        Statement marked = laptop.db.db().prepare("select count(*) from ShowLog where Word = 'abandon' and Marked");
        ASSERT_TRUE(marked.step());
        EXPECT_EQ(marked.columnInt64(0), 0);
    } // read through, so that the connection sees the rounds after
    // Shown and marked again, and taken in with its showing.
    home.study("C-");
    home.round(folder.path());
    laptop.round(folder.path());
    EXPECT_EQ(home.record(), laptop.record());
    EXPECT_EQ(laptop.db.value("abandon", "LearnLevel").toString(), "C");
    // Marked and taken back between two rounds: shown, never marked.
    home.study("A");
    ASSERT_TRUE(home.session.Undo());
    home.round(folder.path());
    laptop.round(folder.path());
    EXPECT_EQ(home.record(), laptop.record());
    EXPECT_EQ(laptop.db.value("abandon", "ShowCount").toInt(), 3);
}

TEST_F(SyncRoundTest, ARoundSaysWhatChangedAndANothingNewRoundChangesNothing)
{
    home.study("AB"); // abandon and abase marked, abstract shown after them
    home.round(folder.path());
    const TRoundResult first = laptop.round(folder.path());
    ASSERT_EQ(first.updated.size(), 1);
    EXPECT_EQ(first.updated[0].first, "home");
    EXPECT_EQ(first.updated[0].second, 3); // not the words home joined with, which are as here
    EXPECT_EQ(RoundNote(first), "3 words updated from home");
    const QString before = laptop.record();
    const TRoundResult again = laptop.round(folder.path());
    EXPECT_TRUE(again.updated.isEmpty());
    EXPECT_EQ(laptop.record(), before);
}

TEST_F(SyncRoundTest, CountsClearedOnOneAreClearedOnTheOtherAndCountOnFromThere)
{
    home.study("AB");
    laptop.study("--");
    home.round(folder.path());
    laptop.round(folder.path());
    ASSERT_EQ(laptop.db.value("abandon", "ShowCount").toInt(), 2);
    // The laptop clears the counts (and levels) of its set the next day.
    laptop.now = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
    laptop.session.ClearWordSetMarks(true, true, [](int) { return true; });
    laptop.dm.UpdateWordBatch();
    laptop.round(folder.path());
    home.round(folder.path());
    EXPECT_EQ(home.db.value("abandon", "ShowCount").toInt(), 0);
    EXPECT_EQ(home.db.value("abandon", "LearnLevel").toString(), "C");
    // Shown again on the home computer: one showing since the clearing.
    home.now = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    home.study("-");
    home.round(folder.path());
    laptop.round(folder.path());
    EXPECT_EQ(home.record(), laptop.record());
    EXPECT_EQ(laptop.db.value("abandon", "ShowCount").toInt(), 1);
}

TEST_F(SyncRoundTest, AWordOnlyAnotherComputerHasComesAsItIsWritten)
{
    // The laptop's own word, added on its Edit page and studied there.
    QString error;
    ASSERT_TRUE(AppendToDeviceFile(folder.path(), {1, "tablet", "tablet"},
                                   {{Kind::Field, 1, home.now.toUTC(), "Zürich", "MemoryHelp", "a city", 0},
                                    {Kind::Showing, 2, home.now.toUTC(), "zürich", {}, {}, 0},
                                    {Kind::Showing, 3, home.now.toUTC().addSecs(5), "Zürich", {}, {}, 0}},
                                   &error))
        << error.toStdString();
    home.round(folder.path());
    Statement word = home.db.db().prepare("select Word, Length, ReverseWord, ShowCount from Words where Word like 'z%rich'");
    ASSERT_TRUE(word.step());
    EXPECT_EQ(word.columnText(0), "Zürich");
    EXPECT_EQ(word.columnInt64(1), 6);
    EXPECT_EQ(word.columnText(2), "hcirüZ");
    EXPECT_EQ(word.columnInt64(3), 2);
}

TEST_F(SyncRoundTest, WhatAnImportWroteReachesTheOtherComputer)
{
    home.study("A");
    home.round(folder.path());
    laptop.round(folder.path());
    // The laptop imports another installation's progress, as Lexmigrate
    // does: a level, a count and a list, a word of the learner's own, and
    // that word's log, one showing marked.
    SqliteDb &db = laptop.dm.connection().db();
    {
        Transaction tx(db);
        NoteBeforeBulkWrite(db);
        db.exec("update Words set LearnLevel = 'B', ShowCount = 9, IsInUserList1 = 1 where Word = 'bamboo'");
        db.exec("insert into Words (Word, Length, ReverseWord, LearnLevel, ShowCount, EnglishMeanings) "
                "values ('quokka', 6, 'akkouq', 'A', 2, 'a small wallaby')");
        db.exec("insert into ShowLog (Word, Time, LevelAfter, Marked) values "
                "('quokka', '2026-02-01 10:00:00', 'A', 1), ('quokka', '2026-02-02 10:00:00', 'C', 0)");
        tx.commit();
    }
    laptop.round(folder.path());
    home.round(folder.path());
    EXPECT_EQ(home.record(), laptop.record());
    EXPECT_EQ(home.db.value("bamboo", "ShowCount").toInt(), 9);
    EXPECT_EQ(home.db.value("bamboo", "LearnLevel").toString(), "B");
    EXPECT_EQ(home.db.value("bamboo", "IsInUserList1").toInt(), 1);
    EXPECT_EQ(home.db.value("quokka", "ShowCount").toInt(), 2);
    EXPECT_EQ(home.db.value("quokka", "EnglishMeanings").toString(), "a small wallaby");
    // Recorded once: the next rounds have nothing new.
    EXPECT_TRUE(laptop.round(folder.path()).updated.isEmpty());
    EXPECT_TRUE(home.round(folder.path()).updated.isEmpty());
}

// A database that earlier rounds kept in the first way: another computer's
// showings in SyncIn as well as in the log (with a unique index), and no
// last entry per file. The next round takes nothing twice.
TEST_F(SyncRoundTest, ADatabaseOfEarlierRoundsTakesNothingTwice)
{
    home.study("AB");
    home.round(folder.path());
    laptop.round(folder.path());
    const QString before = laptop.record();
    SqliteDb &db = laptop.dm.connection().db();
    db.exec("create table SyncFileOld (Device text primary key, Name text, Stamp text);"
            "insert into SyncFileOld select Device, Name, Stamp from SyncFile; drop table SyncFile;"
            "alter table SyncFileOld rename to SyncFile;"
            "update SyncFile set Stamp = 'changed';"
            "insert into SyncIn (Device, Seq, Kind, Time, Word, Field, Value, Ref) "
            "select Device, DeviceSeq, 'S', '2026-03-01T07:00:00.000Z', Word, '', '', 0 from ShowLog "
            "where Device is not null;"
            "create unique index ShowLogDevice on ShowLog(Device, DeviceSeq)");
    laptop.round(folder.path());
    EXPECT_EQ(laptop.record(), before);
    home.study("-C");
    home.round(folder.path());
    laptop.round(folder.path());
    EXPECT_EQ(home.record(), laptop.record());
    Statement index = db.prepare("select count(*) from sqlite_master where name = 'ShowLogDevice'");
    ASSERT_TRUE(index.step());
    EXPECT_EQ(index.columnInt64(0), 0);
}

TEST_F(SyncRoundTest, ANoteNamesEachComputerWithTheWordsItChanged)
{
    Installation office{"office", QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    home.now = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
    home.study("B");    // abandon marked, abase shown after it
    office.study("-A"); // abandon shown, abase marked, abstract shown after them
    home.round(folder.path());
    office.round(folder.path());
    const TRoundResult r = laptop.round(folder.path());
    EXPECT_EQ(RoundNote(r), "2 words updated from home; 3 words updated from office");
    EXPECT_EQ(r.words, 3);
}

TEST_F(SyncRoundTest, ADamagedOrNewerFileIsSkippedByNameAndTheOthersStillMerge)
{
    home.study("A");
    home.round(folder.path());
    QFile broken(QDir(folder.path()).filePath("broken.lexsync"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("lexsync 1\tbroken\tOld PC\nS\t1\tgarbage\n");
    broken.close();
    QFile newer(QDir(folder.path()).filePath("future.lexsync"));
    ASSERT_TRUE(newer.open(QIODevice::WriteOnly));
    newer.write("lexsync 9\tfuture\tNew PC\n");
    newer.close();
    const TRoundResult r = laptop.round(folder.path());
    ASSERT_EQ(r.skipped.size(), 2);
    EXPECT_TRUE(r.skipped.join('\n').contains("broken.lexsync"));
    EXPECT_TRUE(r.skipped.join('\n').contains("future.lexsync"));
    EXPECT_TRUE(r.newerFormat);
    EXPECT_EQ(laptop.db.value("abandon", "LearnLevel").toString(), "A"); // home's mark came
    EXPECT_EQ(laptop.db.value("abandon", "ShowCount").toInt(), 1);
}
