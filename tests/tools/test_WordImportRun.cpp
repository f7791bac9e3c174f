// The import of a learner's word list, without its window.

#include "TestDb.h"
#include "data/uWordDM.h"
#include "tools/uWordImportRun.h"

#include <gtest/gtest.h>

using namespace lex;
using lex::test::TestDb;
using Status = TImportResult::Status;

namespace {

// Calls ImportWordList directly with a TImportOptions, so the import rules are checked without any
// window or dialog.
class WordImportRunTest : public ::testing::Test {
protected:
    void SetUp() override { db.addStandardWords(); }

    // The defaults leave every definition box, override and clearing off; only the text and list
    // number must be given.
    TImportResult run(const QString &text, int listNo, bool english = false, bool native = false,
                      bool overwrite = false, bool clearFirst = false)
    {
        TImportOptions options;
        options.listNo = listNo;
        options.englishMeanings = english;
        options.nativeMeanings = native;
        options.overwrite = overwrite;
        options.clearFirst = clearFirst;
        return ImportWordList(dm, text, options);
    }
    // Every value of every word, to tell whether anything changed.
    QStringList dump()
    {
        QStringList rows;
        // Ordered by Word so two dumps compare row for row; each row's values are joined with '|'.
        Statement st = db.db().prepare("SELECT * FROM Words ORDER BY Word");
        while (st.step()) {
            QStringList values;
            for (int c = 0; c < st.columnCount(); ++c)
                values << st.columnValue(c).toString();
            rows << values.join('|');
        }
        return rows;
    }

    TestDb db;
    // The clock function returns a fixed 123456, so values derived from it for new words are
    // repeatable.
    TWord_DM dm{db.programFile(), [] { return qint64(123456); }};
};

TEST_F(WordImportRunTest, ExistingWordsAreMarkedAndNewOnesAddedAndReported)
{
    // English box ticked, override off: abandon keeps its non-empty definition yet is marked
    // changed, and only the new zzyzx is reported.
    const TImportResult r = run("abandon|to give up\nzzyzx|a place\n; note", 2, true);
    EXPECT_EQ(r.status, Status::Imported);
    EXPECT_EQ(r.counted, 2) << "the comment is not counted";
    EXPECT_EQ(r.report, QStringList({"zzyzx"}));

    EXPECT_EQ(db.value("abandon", "IsInUserList2").toInt(), 1);
    EXPECT_EQ(db.value("abandon", "EnglishMeanings").toString(), "v. give up") << "kept: it was not empty";
    EXPECT_EQ(db.value("abandon", "IsChanged").toInt(), 1);
    EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "A");

    EXPECT_EQ(db.value("zzyzx", "IsInUserList2").toInt(), 1);
    // A new word starts at level C with no shows, and gets its reversed spelling and length filled
    // in.
    EXPECT_EQ(db.value("zzyzx", "LearnLevel").toString(), "C");
    EXPECT_EQ(db.value("zzyzx", "ShowCount").toInt(), 0);
    EXPECT_EQ(db.value("zzyzx", "IsChanged").toInt(), 1);
    EXPECT_EQ(db.value("zzyzx", "EnglishMeanings").toString(), "a place");
    EXPECT_EQ(db.value("zzyzx", "ReverseWord").toString(), "xzyzz");
    EXPECT_EQ(db.value("zzyzx", "Length").toInt(), 5);
    // With the fixed clock 123456, the expected number is 456 * 23, that is 10488.
    EXPECT_EQ(db.value("zzyzx", "RandomNo").toInt(), 456 * 23);
    // Neither the comment line nor a bare ';' becomes a word.
    EXPECT_EQ(db.count("Word='; note' or Word=';'"), 0);
}

TEST_F(WordImportRunTest, WithoutADefinitionBoxTheReportAsksForDefinitions)
{
    const TImportResult r = run("abandon|to give up\nzzyzx|a place\n; note", 2);
    // Without a box, new words are followed by a blank line and a reminder to add definitions, and
    // existing words are not marked changed.
    EXPECT_EQ(r.report, QStringList({"zzyzx", "", "You need add their definitions in 'Edit' page by yourself."}));
    EXPECT_EQ(db.value("abandon", "IsChanged").toInt(), 0);
    EXPECT_EQ(db.value("abandon", "EnglishMeanings").toString(), "v. give up");
    EXPECT_TRUE(db.value("zzyzx", "EnglishMeanings").isNull());
}

TEST_F(WordImportRunTest, DefinitionsAreWrittenByTheirLengthAndTheOverrideBox)
{
    struct Case {
        const char *line;
        bool english, native, overwrite;
        const char *field;
        QVariant expected;
        int changed;
    };
    // The cases show the rules: an English definition needs at least four characters; a native one
    // is enough with one double-byte character but not with one single-byte character; without
    // override a non-empty definition is kept but the word is still marked changed, an empty one
    // is filled; too short a definition, or no box ticked, changes nothing.
    const Case cases[] = {
        {"abandon|to give up", true, false, true, "EnglishMeanings", "to give up", 1},
        {"abandon|big", true, false, true, "EnglishMeanings", "v. give up", 0},     // three characters
        {"abandon|abcd", true, false, true, "EnglishMeanings", "abcd", 1},          // four are enough
        {"abandon|弃", false, true, false, "NativeMeanings", "弃", 1},             // one double-byte character
        {"abandon|x", false, true, false, "NativeMeanings", QVariant(), 0},        // one single-byte one
        {"abandon|放弃", false, true, false, "NativeMeanings", "放弃", 1},
        {"abstract|abstract idea", true, false, false, "EnglishMeanings", "adj. not concrete", 1},
        {"yacht|a sailing boat", true, false, false, "EnglishMeanings", "a sailing boat", 1},  // was empty
        {"bamboo|竹", false, true, false, "NativeMeanings", "n. 竹子", 1},
        {"bamboo|竹", false, true, true, "NativeMeanings", "竹", 1},
        {"yacht|a sailing boat", false, false, true, "EnglishMeanings", QVariant(), 0},  // no box ticked
    };
    for (const Case &c : cases) {
        // Restores every word the cases touch, since earlier cases overwrite them.
        db.db().exec("UPDATE Words SET EnglishMeanings='v. give up', NativeMeanings=NULL WHERE Word='abandon';"
                     "UPDATE Words SET EnglishMeanings=NULL WHERE Word='yacht';"
                     "UPDATE Words SET NativeMeanings='n. 竹子' WHERE Word='bamboo';"
                     "UPDATE Words SET IsChanged=0");
        const QString line = QString::fromUtf8(c.line);
        // The word is everything before the first '|'.
        const QString word = line.section('|', 0, 0);
        const TImportResult r = run(line, 1, c.english, c.native, c.overwrite);
        // Each single line is counted once, whether or not its definition was written.
        EXPECT_EQ(r.counted, 1) << c.line;
        EXPECT_EQ(db.value(word, c.field), c.expected) << c.line;
        EXPECT_EQ(db.value(word, "IsChanged").toInt(), c.changed) << c.line;
        // The list mark is set regardless of the definition rules.
        EXPECT_EQ(db.value(word, "IsInUserList1").toInt(), 1) << c.line;
    }
}

TEST_F(WordImportRunTest, EmptyingTheListHappensEvenWithoutText)
{
    for (const char *text : {"", "   ", "\n  \n"}) {
        // Marked again each round because the previous round emptied the list.
        db.db().exec("UPDATE Words SET IsInUserList2=1 WHERE Word IN ('o''clock', 'spectator')");
        const TImportResult r = run(text, 2, false, false, false, true);
        // With clearing on, empty or blank text still empties the list, then returns NoText with
        // the number removed.
        EXPECT_EQ(r.status, Status::NoText) << text;
        EXPECT_EQ(r.cleared, 2) << text;
        EXPECT_EQ(db.count("IsInUserList2=True"), 0) << text;
    }
    const TImportResult kept = run("", 2);
    EXPECT_EQ(kept.status, Status::NoText);
    // Without clearing, cleared stays -1, apart from a real count of 0.
    EXPECT_EQ(kept.cleared, -1);
}

TEST_F(WordImportRunTest, EmptyingTheListComesBeforeTheImport)
{
    // The list is emptied first, so o'clock loses its mark while spectator is marked again by the
    // text and zoo newly, leaving two words in list 2.
    const TImportResult r = run("spectator\nzoo", 2, false, false, false, true);
    EXPECT_EQ(r.cleared, 2);
    EXPECT_EQ(db.count("IsInUserList2=True"), 2);
    EXPECT_EQ(db.value("o'clock", "IsInUserList2").toInt(), 0);
    EXPECT_EQ(db.value("zoo", "IsInUserList2").toInt(), 1);
}

TEST_F(WordImportRunTest, QuotesInWordsAreFoundOrAdded)
{
    // Words with apostrophes are looked up and inserted as written; o'clock is found and only
    // rock'n'roll is new.
    const TImportResult r = run("o'clock\nrock'n'roll|a kind of music", 1, true);
    EXPECT_EQ(r.report, QStringList({"rock'n'roll"}));
    EXPECT_EQ(db.value("o'clock", "IsInUserList1").toInt(), 1);
    EXPECT_EQ(db.value("rock'n'roll", "EnglishMeanings").toString(), "a kind of music");
    // Only rock'n'roll adds a row.
    EXPECT_EQ(db.count(), 12);
}

TEST_F(WordImportRunTest, RejectedLinesAreReportedAndTheRestImported)
{
    const QString longWord(65, 'w');
    // Line by line: a comment after leading blanks, a one-letter word, a definition with no word,
    // a blank word reported trimmed as "|", a 65-letter word, two empty lines skipped without
    // report, a two-word entry, a line ending in CR and a " - " separator.
    const QString text = "  ;abandon\n"
                         "x\n"
                         "|a definition with no word\n"
                         "  | \n" +
                         longWord +
                         "\n"
                         "\n"
                         "   \n"
                         "give up|to stop trying\n"
                         "zoo\r\n"
                         "zzyzx - a place";
    const TImportResult r = run(text, 3, true);
    EXPECT_EQ(r.status, Status::Imported);
    // Only give up, zoo and zzyzx are counted; zoo already exists, so the report holds the
    // rejections and the two new words in text order.
    EXPECT_EQ(r.counted, 3);
    EXPECT_EQ(r.report, QStringList({"Got Word Faild: x", "Got Word Faild: |a definition with no word",
                                     "Got Word Faild: |", "Got Word Faild: " + longWord, "give up", "zzyzx"}));
    EXPECT_EQ(db.value("give up", "EnglishMeanings").toString(), "to stop trying");
    EXPECT_EQ(db.value("zzyzx", "EnglishMeanings").toString(), "a place");
    EXPECT_EQ(db.value("zoo", "IsInUserList3").toInt(), 1);
    EXPECT_EQ(db.value("abandon", "IsInUserList3").toInt(), 0) << "a comment";
    EXPECT_EQ(db.count("Word=''"), 0);
}

TEST_F(WordImportRunTest, WordsWithControlCharactersAreRefusedAndTabsSeparate)
{
    const QString nul = QString("ab") + QChar(0) + "cd|a word with a NUL";
    // The literals are split after each \x escape because a following hex digit such as 'b' or 'a'
    // would otherwise become part of the escape.
    const QString text = nul + "\n"
                               "ze\x01" "bra|striped\n"
                               "zoo\x1b|an escape\n"
                               "yacht\tsailing boat\n"
                               "zzyzx\ta place\x7f" "again";
    const TImportResult r = run(text, 4, true);
    EXPECT_EQ(r.status, Status::Imported);
    // Only yacht and zzyzx count: a NUL, 0x01 or ESC inside a word rejects the whole line.
    EXPECT_EQ(r.counted, 2);
    EXPECT_EQ(r.report, QStringList({"Got Word Faild: " + nul, "Got Word Faild: ze\x01" "bra|striped",
                                     "Got Word Faild: zoo\x1b|an escape", "zzyzx"}));
    EXPECT_EQ(db.count("Word like 'ab_cd' or Word like 'ze_bra'"), 0);
    EXPECT_EQ(db.value("zoo", "IsInUserList4").toInt(), 0);
    // A tab separates word and definition just as '|' does.
    EXPECT_EQ(db.value("yacht", "IsInUserList4").toInt(), 1);
    EXPECT_EQ(db.value("yacht", "EnglishMeanings").toString(), "sailing boat");
    // The DEL inside a definition comes back as a space.
    EXPECT_EQ(db.value("zzyzx", "EnglishMeanings").toString(), "a place again");
    // Only zzyzx adds a row.
    EXPECT_EQ(db.count(), 12);
}

TEST_F(WordImportRunTest, ADatabaseFailureLeavesTheDatabaseAsItWas)
{
    db.db().exec("CREATE TRIGGER refuse_boom BEFORE INSERT ON Words WHEN NEW.Word = 'boom' "
                 "BEGIN SELECT RAISE(ABORT, 'boom is refused'); END");
    // Snapshot of every value of every row before the failing runs.
    const QStringList before = dump();
    for (bool clearFirst : {false, true}) {
        const TImportResult r = run("abandon|to give up\nzzyzx|a place\nboom|a noise\nzebra", 2, true, false,
                                    true, clearFirst);
        EXPECT_EQ(r.status, Status::Failed);
        EXPECT_TRUE(r.error.contains("boom is refused")) << r.error.toStdString();
        EXPECT_TRUE(r.report.isEmpty());
        EXPECT_EQ(r.counted, 0);
        // Every value matches the snapshot after each failed run.
        EXPECT_EQ(dump(), before) << clearFirst;
    }
    db.db().exec("DROP TRIGGER refuse_boom");
    // Once the trigger is gone, the same dm imports boom, so a failed run leaves the connection
    // usable.
    EXPECT_EQ(run("boom|a noise", 2, true).status, Status::Imported) << "the connection is usable again";
}

TEST_F(WordImportRunTest, ProgressIsToldAfterEachCountedLine)
{
    QList<int> counted, cleared;
    TImportOptions options;
    options.clearFirst = true;
    // The first callback receives the cleared count, the second the running number of counted
    // lines.
    TImportProgress progress{[&](int n) { cleared << n; }, [&](int n) { counted << n; }};
    ImportWordList(dm, "zoo\n;c\nx\nbook\nnewword", options, progress);
    // The cleared callback fires once, before any line, with 0 words removed.
    EXPECT_EQ(cleared, QList<int>({0}));
    // zoo, book and newword count as 1, 2 and 3; the comment ";c" and the rejected "x" do not
    // advance it.
    EXPECT_EQ(counted, QList<int>({1, 2, 3}));
}

} // namespace
