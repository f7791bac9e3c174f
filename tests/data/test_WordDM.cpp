// The data module: the database file, failures, import and list clearing.

#include "TestDb.h"
#include "data/uSchema.h"
#include "data/uWordDM.h"
#include "data/uWordSql.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace lex;
using lex::test::TestDb;

namespace {

TEST(WordDM, DatabaseFileIsTheProgramNameWithTheExtensionDll)
{
    struct Case {
        const char *program, *database;
    };
    for (const Case &c : {Case{"/opt/lex/Lexomancer", "/opt/lex/Lexomancer.dll"},
                          Case{"/opt/lex/Lexomancer.exe", "/opt/lex/Lexomancer.dll"},
                          Case{"/opt/lex/MyWords", "/opt/lex/MyWords.dll"},
                          Case{"/opt/lex.d/Lexo.bin", "/opt/lex.d/Lexo.dll"}})
        EXPECT_EQ(TWord_DM::databasePathFor(c.program), c.database) << c.program;
}

// Two databases side by side: the module built from the path Lexo2 opens Lexo2.dll, which holds
// pear and plum, not apple.
TEST(WordDM, ACopyOfTheProgramUnderAnotherNameOpensItsOwnFile)
{
    TestDb main;
    main.addWord("apple");
    // A second database beside it, named after a copy of the program.
    const QString other = QDir(main.folder()).filePath("Lexo2");
    {
        SqliteDb db;
        db.open(other + ".dll", SqliteDb::Mode::Create);
        db.exec(wordDatabaseSchema());
        db.exec("INSERT INTO Words (Word) VALUES ('pear'), ('plum')");
    }
    TWord_DM dm(other);
    dm.Word_Q->setSql("Select Word from Words order by Word");
    dm.Word_Q->open();
    EXPECT_EQ(dm.Word_Q->recordCount(), 2);
    EXPECT_EQ(dm.Word_Q->text("Word"), "pear");
}

TEST(WordDM, TheConnectionOpensWithTheFirstDataset)
{
    TestDb db;
    db.addStandardWords();
    TWord_DM dm(db.programFile());
    // Building the module does not connect; opening the first dataset does.
    EXPECT_FALSE(dm.isConnected());
    dm.Root_Q->open();
    EXPECT_TRUE(dm.isConnected());
    EXPECT_EQ(dm.Root_Q->recordCount(), 4);
}

// A missing file gives a message naming it and is not created; a 4096-byte file of junk is refused
// by connectDatabase, again naming the file, and Word_Q stays closed.
TEST(WordDM, MissingOrBrokenDatabasesGiveAMessageNamingTheFile)
{
    QTemporaryDir dir;
    const QString program = QDir(dir.path()).filePath("Lexomancer");
    TWord_DM dm(program);
    try {
        dm.Word_Q->open();
        // Reached only when no DbError was thrown.
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains("Lexomancer.dll")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("not found"));
    }
    EXPECT_FALSE(QFile::exists(program + ".dll")) << "the file is never created";

    QFile junk(program + ".dll");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    try {
        dm.connectDatabase();
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains("Lexomancer.dll")) << e.message().toStdString();
    }
    EXPECT_FALSE(dm.Word_Q->isOpen());
}

TEST(WordDM, ADatabaseErrorDuringWorkIsReportedAndTheModuleGoesOn)
{
    TestDb db;
    db.addStandardWords();
    TWord_DM dm(db.programFile());
    dm.Word_Q->setSql("Select Word from Words where NoSuchField=1");
    // A query on a field that does not exist throws, yet the same dataset opens the next query,
    // over all 11 standard words.
    EXPECT_THROW(dm.Word_Q->open(), DbError);
    dm.Word_Q->setSql(wordSetSelectList(false) + " and  1 = 1 order by Word");
    dm.Word_Q->open();
    EXPECT_EQ(dm.Word_Q->recordCount(), 11);
}

TEST(WordDM, TheWordSetMoveEventReachesTheWindow)
{
    TestDb db;
    db.addStandardWords();
    TWord_DM dm(db.programFile());
    int moves = 0;
    // Opening the set counts one move and next() a second, so two calls reach the window.
    dm.onWordAfterScroll = [&] { ++moves; };
    dm.Word_Q->setSql(wordSetSelectList(false) + " and  1 = 1 order by Word");
    dm.Word_Q->open();
    dm.Word_Q->next();
    EXPECT_EQ(moves, 2);
}

TEST(WordDM, AnEmptyShowCountCountsAsNoneAndIsWrittenWithTheBatch)
{
    TestDb db;
    db.addStandardWords();
    TWord_DM dm(db.programFile());
    dm.Word_Q->setSql(wordSetSelectList(false) + " and Word='zoo'");
    dm.Word_Q->open();
    // zoo has no ShowCount; integer() gives 0 for it, so the edit stores 1 and the batch writes 1.
    ASSERT_TRUE(dm.Word_Q->isNull("ShowCount"));
    dm.Word_Q->edit();
    dm.Word_Q->setValue("ShowCount", dm.Word_Q->integer("ShowCount") + 1);
    dm.Word_Q->post();
    dm.UpdateWordBatch();
    EXPECT_EQ(db.value("zoo", "ShowCount").toInt(), 1);
}

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override { db.addStandardWords(); }
    TestDb db;
    // The second argument fixes the clock at 123456, so RandomNo of a new word is expected as 456
    // * 23 = 10488.
    TWord_DM dm{db.programFile(), [] { return qint64(123456); }};
};

TEST_F(ImportTest, ANewWordIsAddedWithEveryFieldFilled)
{
    // The word is trimmed before it is stored; a return of 1 means a word was added. List 2 sets
    // IsInUserList2 only, the empty native text is stored as null, and the new word starts at
    // level C, ShowCount 0 and IsChanged 1.
    EXPECT_EQ(dm.ImportListWord("  zzyzx ", 2, false, "a place", ""), 1);
    EXPECT_EQ(db.value("zzyzx", "Length").toInt(), 5);
    EXPECT_EQ(db.value("zzyzx", "ReverseWord").toString(), "xzyzz");
    EXPECT_EQ(db.value("zzyzx", "RandomNo").toInt(), 456 * 23);
    EXPECT_EQ(db.value("zzyzx", "IsInUserList2").toInt(), 1);
    EXPECT_EQ(db.value("zzyzx", "IsInUserList1").toInt(), 0);
    EXPECT_EQ(db.value("zzyzx", "EnglishMeanings").toString(), "a place");
    EXPECT_TRUE(db.value("zzyzx", "NativeMeanings").isNull());
    EXPECT_EQ(db.value("zzyzx", "LearnLevel").toString(), "C");
    EXPECT_EQ(db.value("zzyzx", "ShowCount").toInt(), 0);
    EXPECT_EQ(db.value("zzyzx", "IsChanged").toInt(), 1);
}

TEST_F(ImportTest, AnExistingWordIsMarkedAndItsDefinitionKeptUnlessOverridden)
{
    struct Case {
        const char *english, *local;
        bool overwrite;
        const char *expectEnglish, *expectLocal;
        int changed;
    };
    // An existing word returns 0 and is always marked for list 3. English text replaces the old
    // only with overwrite and when it is long enough: big, 3 characters, is not. One Chinese
    // character is enough for the native field, x is not. IsChanged becomes 1 exactly in the cases
    // with a long enough text, even when the old text is kept.
    const Case cases[] = {
        {"to give up", "", false, "v. give up", nullptr, 1},     // field not empty: kept
        {"to give up", "", true, "to give up", nullptr, 1},      // overridden
        {"big", "", true, "v. give up", nullptr, 0},             // 3 characters are not enough
        {"", "弃", false, "v. give up", "弃", 1},                 // one double-byte character is
        {"", "x", false, "v. give up", nullptr, 0},
    };
    for (const Case &c : cases) {
        // abandon is reset before each case so every case starts from the same row.
        db.db().exec("UPDATE Words SET EnglishMeanings='v. give up', NativeMeanings=NULL, "
                     "IsInUserList3=0, IsChanged=0 WHERE Word='abandon'");
        EXPECT_EQ(dm.ImportListWord("abandon", 3, c.overwrite, c.english, c.local), 0);
        EXPECT_EQ(db.value("abandon", "IsInUserList3").toInt(), 1);
        EXPECT_EQ(db.value("abandon", "EnglishMeanings").toString(), c.expectEnglish) << c.english;
        // QString of nullptr is empty, which is what a null NativeMeanings reads as.
        EXPECT_EQ(db.value("abandon", "NativeMeanings").toString(), QString(c.expectLocal)) << c.local;
        EXPECT_EQ(db.value("abandon", "IsChanged").toInt(), c.changed) << c.english << c.local;
        EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "A") << "the level is untouched";
    }
}

TEST_F(ImportTest, WordsWithQuotesAndOtherLetterCaseAreFound)
{
    EXPECT_EQ(dm.ImportListWord("o'clock", 1, false, "", ""), 0);
    EXPECT_EQ(db.value("o'clock", "IsInUserList1").toInt(), 1);
    EXPECT_EQ(dm.ImportListWord("BOOK", 1, false, "", ""), 0);
    // A word with quotes that is not there yet is added; 12 words are the 11 standard ones plus
    // rock'n'roll.
    EXPECT_EQ(dm.ImportListWord("rock'n'roll", 1, false, "", ""), 1);
    EXPECT_EQ(db.value("rock'n'roll", "Length").toInt(), 11);
    EXPECT_EQ(db.count(), 12);
}

TEST_F(ImportTest, ListZeroMarksNoListAndAnEmptyWordIsRefused)
{
    // List 0 adds the word without marking any of the four lists; a word of spaces only throws and
    // adds nothing, so the count stays at 11 plus quince.
    EXPECT_EQ(dm.ImportListWord("quince", 0, false, "", ""), 1);
    EXPECT_EQ(db.count("Word='quince' and IsInUserList1+IsInUserList2+IsInUserList3+IsInUserList4=0"), 1);
    EXPECT_THROW(dm.ImportListWord("   ", 1, false, "", ""), DbError);
    EXPECT_EQ(db.count(), 12);
}

TEST_F(ImportTest, ClearUserListEmptiesOneListWithOneUpdate)
{
    struct Case {
        int list, changed;
    };
    // Lists 0, 5 and -1 change nothing, nor does list 1 here; list 2 clears its 2 words, and
    // clearing it again changes none.
    for (const Case &c : {Case{0, 0}, Case{5, 0}, Case{-1, 0}, Case{1, 0}, Case{2, 2}, Case{2, 0}})
        EXPECT_EQ(dm.ClearUserList(c.list), c.changed) << c.list;
    EXPECT_EQ(db.count("IsInUserList2=True"), 0);
}

TEST_F(ImportTest, ExecSqlReportsTheRowsChanged)
{
    // Returns the number of rows changed: the 8 CET-4 words.
    EXPECT_EQ(dm.ExecSql("update Words set ShowCount=0 where IsInCET_4=True"), 8);
}

} // namespace

namespace {

TEST(Transactions, NestedWorkIsASavepointOfTheOuterTransaction)
{
    TestDb db;
    db.addStandardWords();
    {
        Transaction outer(db.db());
        {
            // Nested inside outer, so its commit keeps the change only as part of the outer
            // transaction.
            Transaction inner(db.db());
            db.db().exec("UPDATE Words SET ShowCount=50 WHERE Word='book'");
            inner.commit();
        }
        {
            // Destroyed without commit: only its own change is rolled back, book's 50 stays.
            Transaction failed(db.db());
            db.db().exec("UPDATE Words SET ShowCount=60 WHERE Word='zoo'");
        } // rolled back alone
        EXPECT_EQ(db.value("book", "ShowCount").toInt(), 50);
        EXPECT_TRUE(db.value("zoo", "ShowCount").isNull());
    } // the outer one is never committed
    // The outer transaction was never committed, so book is back at its stored count of 4.
    EXPECT_EQ(db.value("book", "ShowCount").toInt(), 4);
}

} // namespace
