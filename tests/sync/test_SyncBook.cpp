// This installation's sync book: joining records the learner's record as
// it stands, once; what the learner does afterwards is recorded in the
// same write; the device's file holds it all, and what every device's
// file says of a word's count is the count the database holds.

#include "TestDb.h"
#include "data/uDataSet.h"
#include "data/uDataSource.h"
#include "data/uRecoveryFile.h"
#include "data/uSqlite.h"
#include "data/uWordDM.h"
#include "study/uStudySession.h"
#include "sync/uSyncBook.h"
#include "sync/uSyncState.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lex;
using namespace lex::sync;
using lex::test::TestDb;

namespace {

class SyncBookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Before joining: "abandon" was shown 7 times, 2 of them logged,
        // the second marked; "book" is in list 2, "bamboo" was edited.
        db.addWord("abandon", {{"ShowCount", 7}, {"LearnLevel", "A"}});
        db.addWord("bamboo", {{"IsChanged", true}, {"MemoryHelp", "a tall grass"}});
        db.addWord("book", {{"IsInUserList2", true}});
        db.addWord("cat");
        TStudyLog::ensureTables(db.db(), false);
        db.db().exec("insert into ShowLog (Word, Time, LevelAfter, Marked) values "
                     "('abandon', '2026-03-01 08:00:00', 'B', 0), ('abandon', '2026-03-02 08:00:00', 'A', 1)");
        dm.studyLog().setClock([this] { return now; });
        session.setTicks([this] { return ticks; });
    }
    void open()
    {
        dm.Word_DS->setDataSet(dm.Word_Q);
        dm.Word_Q->setSql("select * from Words order by Word");
        dm.Word_Q->open(); // shows, and so counts, the first word
    }
    QList<Kind> kinds(const QList<TEntry> &entries)
    {
        QList<Kind> out;
        for (const TEntry &e : entries)
            out << e.kind;
        return out;
    }

    TestDb db;
    TWord_DM dm{db.programFile()};
    TStudySession session{dm};
    QDateTime now{QDate(2026, 3, 5), QTime(9, 0)};
    qint64 ticks = 100000;
};

} // namespace

TEST_F(SyncBookTest, JoiningRecordsTheRecordAsItStandsOnce)
{
    dm.connectDatabase();
    TSyncBook book(dm.connection().db());
    EXPECT_FALSE(book.joined());
    book.join("Desktop at home", now);
    ASSERT_TRUE(book.joined());
    const QString device = book.device();
    const QList<TEntry> entries = book.entries();
    QStringList seen;
    for (const TEntry &e : entries)
        seen << QStringLiteral("%1 %2 %3 %4 %5").arg(QChar(char(e.kind))).arg(e.word, e.field, e.value).arg(e.ref);
    EXPECT_EQ(seen, QStringList({"B abandon   5", "H abandon   0", "H abandon   0", "M abandon A 3 0",
                                 "F abandon LearnLevel A 0", "F book IsInUserList2 1 0",
                                 "F bamboo EnglishMeanings  0", "F bamboo NativeMeanings  0",
                                 "F bamboo MemoryHelp a tall grass 0", "F bamboo ExampleItems  0"}))
        << seen.join("\n").toStdString();
    book.join("Desktop", now.addDays(1)); // again: only the name changes
    EXPECT_EQ(book.device(), device);
    EXPECT_EQ(book.name(), "Desktop");
    EXPECT_EQ(book.entries().size(), entries.size());
}

TEST_F(SyncBookTest, WhatTheLearnerDoesIsRecordedWithItsWrite)
{
    dm.connectDatabase();
    TSyncBook book(dm.connection().db());
    book.join("Laptop", now);
    const qint64 joined = book.entries().last().seq;
    dm.studyLog().setSink(&book);
    open();                          // abandon shown
    session.SetLearnLevel('B');      // marked Gray
    session.SetLearnLevel('A');      // put right in the same showing: it takes the first's place
    session.move(TStudySession::Move::Next); // bamboo shown, and the marks written
    ASSERT_TRUE(session.Undo());     // takes back the last mark: the one it replaced stands again
    dm.Word_Q->edit();
    dm.Word_Q->setValue("MemoryHelp", "bam + boo");
    dm.Word_Q->post();
    dm.UpdateWordBatch();

    const QList<TEntry> after = book.entries(joined);
    ASSERT_GE(after.size(), 6);
    const TEntry &shown = after[0];
    EXPECT_EQ(shown.kind, Kind::Showing);
    EXPECT_EQ(shown.word, "abandon");
    // Each mark names its showing and carries its review's rating.
    QList<TEntry> marks;
    for (const TEntry &e : after)
        if (e.kind == Kind::Mark)
            marks << e;
    ASSERT_GE(marks.size(), 2);
    for (const TEntry &m : marks) {
        EXPECT_EQ(m.ref, shown.seq);
        EXPECT_GE(m.value.toInt(), 1);
        EXPECT_LE(m.value.toInt(), 4);
    }
    EXPECT_TRUE(kinds(after).contains(Kind::Unmark));
    bool edit = false;
    for (const TEntry &e : after)
        edit = edit || (e.kind == Kind::Field && e.word == "bamboo" && e.field == "MemoryHelp" && e.value == "bam + boo");
    EXPECT_TRUE(edit);
    // What the entries say is what the database holds.
    TSyncState state;
    for (const TEntry &e : book.entries())
        state.take(book.device(), e);
    for (const char *word : {"abandon", "bamboo", "book", "cat"})
        EXPECT_EQ(state.showCount(word), db.value(word, "ShowCount").toLongLong()) << word;
    EXPECT_EQ(state.level("abandon"), db.value("abandon", "LearnLevel").toString());
    EXPECT_EQ(state.field("bamboo", "MemoryHelp"), "bam + boo");
    EXPECT_EQ(state.field("book", "IsInUserList2"), "1");
}

TEST_F(SyncBookTest, TheDeviceFileHoldsEveryEntryOnceWhateverWasWrittenBefore)
{
    dm.connectDatabase();
    TSyncBook book(dm.connection().db());
    QTemporaryDir folder;
    QString error;
    EXPECT_FALSE(book.writeDeviceFile(folder.path(), &error)); // not joined
    book.join("Laptop", now);
    dm.studyLog().setSink(&book);
    ASSERT_TRUE(book.writeDeviceFile(folder.path(), &error)) << error.toStdString();
    open();
    session.move(TStudySession::Move::Next);
    ASSERT_TRUE(book.writeDeviceFile(folder.path(), &error)) << error.toStdString();
    ASSERT_TRUE(book.writeDeviceFile(folder.path(), &error)) << error.toStdString(); // nothing new
    const TReadResult r = ReadDeviceFile(folder.filePath(SyncFileName(book.device())));
    ASSERT_TRUE(r.ok) << r.problem.toStdString();
    EXPECT_EQ(r.log.header.name, "Laptop");
    EXPECT_EQ(r.log.entries, book.entries());
}

TEST_F(SyncBookTest, ListsChangedAtOnceAndImportedWordsAreRecordedAsEdits)
{
    dm.connectDatabase();
    TSyncBook book(dm.connection().db());
    book.join("Laptop", now);
    const qint64 joined = book.entries().last().seq;
    dm.studyLog().setSink(&book);
    // A list ticked on the Edit page, a list emptied, a word list imported.
    open();
    dm.Word_Q->edit();
    dm.Word_Q->setValue("IsInUserList1", true);
    dm.Word_Q->post();
    dm.UpdateWordBatch();
    {
        Transaction tx(dm.connection().db());
        EXPECT_EQ(dm.ClearUserList(2), 1);
        EXPECT_EQ(dm.ImportListWord("zebra", 3, false, "a striped animal of Africa", {}), 1);
        EXPECT_EQ(dm.ImportListWord("cat", 3, false, "a small furry animal", {}), 0);
        tx.commit();
    }
    QStringList told;
    for (const TEntry &e : book.entries(joined))
        if (e.kind == Kind::Field)
            told << QStringLiteral("%1 %2=%3").arg(e.word, e.field, e.value);
    for (const char *line : {"abandon IsInUserList1=1", "book IsInUserList2=0", "zebra IsInUserList3=1",
                             "zebra EnglishMeanings=a striped animal of Africa", "zebra ShowCount=0",
                             "cat IsInUserList3=1", "cat EnglishMeanings=a small furry animal"})
        EXPECT_TRUE(told.contains(line)) << line << "\n" << told.join('\n').toStdString();
    // What the entries say is what the database holds.
    TSyncState state;
    for (const TEntry &e : book.entries())
        state.take(book.device(), e);
    for (const char *word : {"abandon", "book", "cat", "zebra"})
        for (const char *field : {"IsInUserList1", "IsInUserList2", "IsInUserList3"})
            EXPECT_EQ(state.field(word, field).value_or("0"), FlagText(db.value(word, field))) << word << field;
}

TEST_F(SyncBookTest, WritesOfARunThatCouldNotSaveAreRecordedWhenTheNextStartWritesThem)
{
    dm.connectDatabase();
    {
        TSyncBook book(dm.connection().db());
        book.join("Laptop", now);
    }
    open(); // abandon shown and written, before sync hears of anything
    SqliteDb other; // another program holds the database
    other.open(db.dbPath(), SqliteDb::Mode::ReadWrite);
    other.exec("BEGIN IMMEDIATE");
    dm.Word_Q->edit();
    dm.Word_Q->setValue("IsInUserList1", true);
    dm.Word_Q->next();
    EXPECT_THROW(dm.RecordShowing(), DbError); // bamboo waits, with abandon's list
    QString error;
    ASSERT_TRUE(WriteRecoveryFile(dm, &error)) << error.toStdString();
    other.exec("ROLLBACK");
    other.close();

    TWord_DM next(db.programFile());
    TSyncBook book(next.connection().open());
    const qint64 joined = book.entries().last().seq;
    next.studyLog().setSink(&book);
    ASSERT_TRUE(ApplyRecoveryFile(next).applied);
    QStringList told;
    for (const TEntry &e : book.entries(joined))
        told << QStringLiteral("%1 %2 %3=%4").arg(QChar(char(e.kind)), e.word, e.field, e.value);
    EXPECT_TRUE(told.contains("F abandon IsInUserList1=1")) << told.join('\n').toStdString();
    EXPECT_TRUE(told.contains("S bamboo =")) << told.join('\n').toStdString();
}
