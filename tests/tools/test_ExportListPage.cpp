// The Export tab's "Save as CSV..." and "Save as KVTML...": the current set's
// words and meanings written as a list other trainers read, read back here
// as this program reads such lists.

#include "ExportPageFixture.h"

#include "wordsets/uForeignWordList.h"
#include "wordsets/uWordListFile.h"

#include <QDir>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace lex;
using lex::test::ExportPageTest;

namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

// Builds the entries a read-back list is expected to hold: one MakeFileEntry per pair, in the
// pairs' order. The result can then be compared directly with TForeignListRead::entries.
QStringList entriesOf(const Pairs &pairs)
{
    QStringList entries;
    for (const auto &[word, meaning] : pairs)
        entries << MakeFileEntry(word, meaning);
    return entries;
}

// Adds to the export page fixture a way to read a saved file back. It uses the same decoding and
// list reading the program applies to a list the user picks.
class ExportListPageTest : public ExportPageTest {
protected:
    // The list a button wrote, read as the program reads a chosen list.
    TForeignListRead readBack(const QString &path) const
    {
        // The bytes are read exactly as written and decoded before parsing. A mismatch in encoding
        // or line ends between writer and reader therefore shows up as wrong entries or skipped
        // lines.
        return ReadForeignList(path, decodeWordListText(fileBytes(path)));
    }
};

TEST_F(ExportListPageTest, SaveAsCsvWritesTheSetInItsOrderAndLeavesItOnItsWord)
{
    EXPECT_EQ(page->findChild<QPushButton *>("ExportCsv_Btn")->text(), "Save as CSV...");
    EXPECT_EQ(page->findChild<QPushButton *>("ExportKvtml_Btn")->text(), "Save as KVTML...");

    openWordSet();
    dm.Word_Q->setRecNo(4);
    saveFile = dir.filePath("set.csv");
    // saveFile is the path the fixture's desktop returns from the save dialog; each click writes
    // there.
    page->ExportCsv_Btn->click();
    // Chinese meanings before English ones, none for a word without.
    EXPECT_EQ(fileBytes(saveFile), QByteArray("Word,Meaning\r\nabandon,v. give up\r\nabase,\r\n"
                                              "abstract,adj. not concrete\r\nbamboo,n. \xe7\xab\xb9\xe5\xad\x90\r\n"
                                              "book,n. \xe4\xb9\xa6\xef\xbc\x9b\xe4\xb9\xa6\xe7\xb1\x8d\r\n"
                                              "booking,n. a reservation\r\ninspection,\r\no'clock,\r\n"
                                              "spectator,\r\nyacht,\r\nzoo,\r\n"));
    // One click asks for exactly one dialog, titled after the button's format.
    EXPECT_EQ(desktop.dialogs, QStringList({"Save as CSV"}));
    EXPECT_EQ(dm.Word_Q->recNo(), 4);
    EXPECT_FALSE(dm.Word_Q->controlsDisabled());
    // The busy mark is set once before the walk and cleared once after it.
    EXPECT_EQ(busyCalls, QList<bool>({true, false}));
    EXPECT_TRUE(errors.isEmpty());
}

// Each word holds something a list format must escape or flatten: commas, quotes, angle brackets,
// ampersands, a header-like meaning, line breaks and a blank meaning. Both formats must still read
// back to the same seven pairs.
TEST_F(ExportListPageTest, EachFormatReadsBackToTheSetsWordsAndMeanings)
{
    using M = QMap<QString, QVariant>;
    const QVariant T = true;
    db.addWord("rock, paper", M{{"IsInUserList3", T}, {"RandomNo", 1}, {"EnglishMeanings", "a game, \"stone\" first"}});
    // This word has both meanings, and the expected pair uses the native one. Its CRLF and the
    // leading spaces of the second line become a single "; ".
    db.addWord("say \"hi\"", M{{"IsInUserList3", T},
                               {"RandomNo", 2},
                               {"NativeMeanings", "打招呼\r\n  问候"},
                               {"EnglishMeanings", "to greet"}});
    db.addWord("a<b&c>", M{{"IsInUserList3", T}, {"RandomNo", 3}, {"EnglishMeanings", "less <&> more &amp;"}});
    db.addWord("word", M{{"IsInUserList3", T}, {"RandomNo", 4}, {"EnglishMeanings", "Word,Meaning"}});
    db.addWord("Title:", M{{"IsInUserList3", T}, {"RandomNo", 5}, {"NativeMeanings", "标题：笔记"}});
    db.addWord("中文", M{{"IsInUserList3", T}, {"RandomNo", 6}, {"NativeMeanings", "汉语\n中文"}});
    // The native meaning here is only spaces, so the English one is used instead, with its CRLF
    // flattened to "; ".
    db.addWord("zebra", M{{"IsInUserList3", T},
                          {"RandomNo", 7},
                          {"NativeMeanings", "  "},
                          {"EnglishMeanings", "n. a striped\r\nanimal"}});
    const QStringList expected = entriesOf({{"rock, paper", "a game, \"stone\" first"},
                                            {"say \"hi\"", "打招呼; 问候"},
                                            {"a<b&c>", "less <&> more &amp;"},
                                            {"word", "Word,Meaning"},
                                            {"Title:", "标题：笔记"},
                                            {"中文", "汉语; 中文"},
                                            {"zebra", "n. a striped; animal"}});
    // Only the seven words in user list 3 are opened, in RandomNo order, so the list holds exactly
    // the expected entries.
    openWordSet(" and IsInUserList3 order by RandomNo");
    // The set name contains XML special characters, so the KVTML title must survive escaping and
    // unescaping.
    setName = "Odd <words> & more";

    struct Case {
        QPushButton *button;
        const char *file;
        QString title; // what the list says it is called
    };
    const Case cases[] = {
        {page->ExportCsv_Btn, "odd.csv", ""}, // CSV has no place for a title
        {page->ExportKvtml_Btn, "odd.kvtml", "Odd <words> & more"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        saveFile = dir.filePath(c.file);
        c.button->click();
        // The raw file must already hold the joined meaning, which shows the writer, not the
        // reader, does the flattening.
        EXPECT_TRUE(fileBytes(saveFile).contains("打招呼; 问候")); // made one line as it is written
        const TForeignListRead got = readBack(saveFile);
        EXPECT_TRUE(got.ok()) << got.error.toStdString();
        EXPECT_EQ(got.entries, expected);
        // No line may be skipped: the "word" row, whose meaning is "Word,Meaning", must not be
        // taken for a header.
        EXPECT_EQ(got.skippedLines, 0);
        EXPECT_EQ(got.title, c.title);
    }
    EXPECT_TRUE(errors.isEmpty());
}

// Title rule: a non-blank set name becomes the title; an empty or blank one gives the chosen
// file's base name. A chosen name without an extension gets ".kvtml".
TEST_F(ExportListPageTest, AKvtmlListIsTitledWithTheSetsNameElseWithTheFilesName)
{
    openWordSet();
    dm.Word_Q->setRecNo(7);
    struct Case {
        const char *setName, *chosen, *written, *title;
    };
    const Case cases[] = {
        {"CET-4 words", "list.kvtml", "list.kvtml", "CET-4 words"},
        {"", "My words.kvtml", "My words.kvtml", "My words"},
        {"  ", "typed", "typed.kvtml", "typed"}, // a name typed without its extension gets it
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        setName = c.setName;
        saveFile = dir.filePath(c.chosen);
        page->ExportKvtml_Btn->click();
        const TForeignListRead got = readBack(dir.filePath(c.written));
        EXPECT_TRUE(got.ok()) << got.error.toStdString();
        EXPECT_EQ(got.title, c.title);
        // The whole set of 11 words is written. Index 4 is the fifth word, book, with its native
        // meaning.
        EXPECT_EQ(got.entries.size(), 11);
        EXPECT_EQ(got.entries.value(4), MakeFileEntry("book", "n. 书；书籍"));
        EXPECT_EQ(dm.Word_Q->recNo(), 7);
    }
    EXPECT_EQ(desktop.dialogs, QStringList(3, "Save as KVTML"));
    EXPECT_TRUE(QFile::exists(dir.filePath("typed.kvtml")));
    // Only the extended name exists; nothing is written under the name exactly as typed.
    EXPECT_FALSE(QFile::exists(dir.filePath("typed")));
}

// No set is opened here, so the search for "boo*" is the only source of words.
TEST_F(ExportListPageTest, WithoutAWordSetTheSearchResultsAreSaved)
{
    dm.SearchWords("boo*", true);
    saveFile = dir.filePath("found.csv");
    page->ExportCsv_Btn->click();
    EXPECT_EQ(readBack(saveFile).entries, entriesOf({{"book", "n. 书；书籍"}, {"booking", "n. a reservation"}}));
    // Word_DS is back on Word_Q afterwards, so using the search results does not leave the data
    // source switched.
    EXPECT_EQ(dm.Word_DS->dataSet(), dm.Word_Q);
}

TEST_F(ExportListPageTest, NothingIsWrittenWhenThereIsNothingToSaveOrNowhereToSaveIt)
{
    // Neither a set nor search results: no dialog.
    page->ExportCsv_Btn->click();
    EXPECT_TRUE(desktop.dialogs.isEmpty());

    openWordSet();
    saveFile.clear(); // cancelled
    page->ExportKvtml_Btn->click();
    // A cancelled dialog never sets the busy mark and creates no file.
    EXPECT_TRUE(busyCalls.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // The directory does not exist, so the write fails; the error must name the path in native
    // separators.
    saveFile = dir.filePath("missing/set.csv");
    page->ExportCsv_Btn->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QDir::toNativeSeparators(saveFile))) << errors.first().toStdString();

    // A set without the meanings: the failure is told, no file is written.
    dm.Word_Q->close();
    // The query selects only Word, so the meanings the export reads are missing.
    dm.Word_Q->setSql("Select Word from Words order by Word");
    dm.Word_Q->open();
    saveFile = dir.filePath("set.kvtml");
    page->ExportKvtml_Btn->click();
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors.last().contains("Meanings")) << errors.last().toStdString();
    EXPECT_FALSE(QFile::exists(saveFile));
    // Each of the two failing saves set and cleared the busy mark once; the cancelled one added
    // nothing.
    EXPECT_EQ(busyCalls, QList<bool>({true, false, true, false}));
}

// wordCounted fires once per word of a pattern export. The handler records whether either list
// button is enabled and tries a CSV save in the middle of the run.
TEST_F(ExportListPageTest, TheListButtonsWaitWhileAnExportRuns)
{
    openWordSet();
    QList<bool> enabled;
    QObject::connect(page.get(), &TExportPage::wordCounted, [&](int) {
        enabled << (page->ExportCsv_Btn->isEnabled() || page->ExportKvtml_Btn->isEnabled());
        saveFile = dir.filePath("during.csv");
        page->ExportCsv_Btn->click();
    });
    page->Export_Btn->click();
    // All 11 samples are false, so both list buttons stay disabled for the whole run.
    EXPECT_EQ(enabled, QList<bool>(11, false));
    // The click made during the run wrote nothing, even though saveFile was set.
    EXPECT_FALSE(QFile::exists(dir.filePath("during.csv")));
    // Both buttons are enabled again once the run ends.
    EXPECT_TRUE(page->ExportCsv_Btn->isEnabled());
    EXPECT_TRUE(page->ExportKvtml_Btn->isEnabled());
}

} // namespace
