// What a close could not write, kept in a recovery file and written at the
// next start: all of it or none, never a field the table lacks, and a
// damaged file left for the learner rather than thrown away.

#include "TestDb.h"
#include "data/uRecoveryFile.h"
#include "data/uSqlite.h"
#include "data/uWordDM.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace lex;
using lex::test::TestDb;

namespace {

// Fixture with two words, book starting at ShowCount 4; Word_Q is opened over both in Word order,
// so abandon is the current row at first.
class RecoveryFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.addWord("abandon");
        db.addWord("book", {{"ShowCount", 4}});
        dm.Word_Q->setSql("select * from Words order by Word");
        dm.Word_Q->open();
    }
    // Counts ShowLog rows for one word through a bound parameter; -1 means the query gave no row.
    int logRows(const char *word)
    {
        Statement st = db.db().prepare(QStringLiteral("select count(*) from ShowLog where Word = ?1"));
        st.bind(1, QString::fromLatin1(word));
        return st.step() ? int(st.columnInt64(0)) : -1;
    }
    // Writes the recovery file where the module looks for it, replacing any earlier one; the
    // ASSERT ends only this helper, not the test.
    void writeFile(const QByteArray &bytes)
    {
        QFile f(recoveryPathFor(db.dbPath()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    TestDb db;
    TWord_DM dm{db.programFile()};
};

TEST_F(RecoveryFileTest, WhatCouldNotBeWrittenIsWrittenAtTheNextStart)
{
    dm.RecordShowing(); // abandon, written
    SqliteDb other;     // another program holds the database
    other.open(db.dbPath(), SqliteDb::Mode::ReadWrite);
    // BEGIN IMMEDIATE takes the write lock, so the module's next write fails as locked.
    other.exec("BEGIN IMMEDIATE");
    dm.Word_Q->edit();
    dm.Word_Q->setValue("LearnLevel", "A");
    // Moving to book with abandon's level edited: book's showing and abandon's level now wait
    // together.
    dm.Word_Q->next();
    EXPECT_THROW(dm.RecordShowing(), DbError); // book waits, with abandon's level
    QString error;
    ASSERT_TRUE(WriteRecoveryFile(dm, &error)) << error.toStdString();
    // After the file is written the module holds nothing waiting.
    EXPECT_FALSE(dm.hasWaitingWrites()) << "handed to the file";
    other.exec("ROLLBACK");
    other.close();

    // A second module on the same program file stands for the next start.
    TWord_DM next(db.programFile());
    const TUnsavedRecovery r = ApplyRecoveryFile(next);
    EXPECT_TRUE(r.applied) << r.error.toStdString();
    // One showing (book's) and one row (abandon's level) come back from the file; book's count
    // goes from 4 to 5.
    EXPECT_EQ(r.showings, 1);
    EXPECT_EQ(r.rows, 1);
    EXPECT_FALSE(QFile::exists(recoveryPathFor(db.dbPath())));
    EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "A");
    EXPECT_EQ(db.value("book", "ShowCount").toInt(), 5);
    EXPECT_EQ(logRows("book"), 1);
    EXPECT_EQ(logRows("abandon"), 1);
    EXPECT_TRUE(recoveryMessage(r, db.dbPath()).contains("1 showing,")) << recoveryMessage(r, db.dbPath()).toStdString();
    // A successful apply removes the file, so a second apply finds none.
    EXPECT_FALSE(ApplyRecoveryFile(next).found) << "written once";
}

TEST_F(RecoveryFileTest, ABadFileChangesNothingAndStays)
{
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // A cut-off JSON text, and a well-formed file whose field name is no column of Words; both
    // must change nothing and keep the file.
    const Case cases[] = {
        {"damaged", "{\"sessions\": [ {\"counts\": {\"book\": 2}"},
        {"a field the table lacks",
         R"({"sessions":[{"counts":{"book":2},"rows":[{"table":"Words","keyName":"Word","key":"book",)"
         R"("fields":{"LearnLevel = 'A', ShowCount":"A"}}]}]})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.bytes);
        const TUnsavedRecovery r = ApplyRecoveryFile(dm);
        EXPECT_TRUE(r.found);
        EXPECT_FALSE(r.applied);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_TRUE(QFile::exists(recoveryPathFor(db.dbPath())));
        EXPECT_EQ(db.value("book", "ShowCount").toInt(), 4) << "all or nothing";
        EXPECT_TRUE(recoveryMessage(r, db.dbPath()).contains("tries again"));
    }
    // A file the next close cannot read is never written over.
    writeFile(cases[0].bytes);
    QString error;
    EXPECT_FALSE(WriteRecoveryFile(dm, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile kept(recoveryPathFor(db.dbPath()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), cases[0].bytes);
}

} // namespace
