// Lists of other trainers as learners bring them: in the code page they
// were saved in, with their columns in another order, or broken. Each is
// read from a file as the program reads a chosen list.

#include "ListEntries.h"
#include "wordsets/uForeignWordList.h"
#include "wordsets/uListEncoding.h"
#include "wordsets/uWordListFile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace lex;

namespace {

using test::entriesOf;
using test::Pairs;

// The result is the bytes a trainer working in that code page would save; an unknown codec name
// fails the test and shows the name.
QByteArray encoded(const char *encoding, const QString &text)
{
    QStringEncoder encoder(encoding);
    EXPECT_TRUE(encoder.isValid()) << encoding;
    return encoder.encode(text);
}

class ForeignListFiles : public ::testing::Test {
protected:
    // The file goes into the fixture's temporary folder, which is removed with the fixture, so
    // each test starts with an empty folder; the full path is returned for the reader.
    QString save(const char *name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

private:
    QTemporaryDir m_dir;
};

using ForeignWordListEncoding = ForeignListFiles;
using ForeignWordListColumns = ForeignListFiles;
using ForeignWordListFileRefused = ForeignListFiles;

// A one-entry kvtml 2 document: translation 0 holds the word and translation 1 the meaning. The
// declaration is placed first verbatim, so each case chooses which encoding it names. arg with
// three strings fills %1 to %3 in one pass, so a % inside a title is not substituted again.
QString kvtml(const QString &declaration, const QString &title, const QString &word, const QString &meaning)
{
    return declaration + QStringLiteral("\n<kvtml version=\"2.0\"><information><title>%1</title></information>\n"
                                        "<entries><entry><translation id=\"0\"><text>%2</text></translation>"
                                        "<translation id=\"1\"><text>%3</text></translation></entry></entries>\n"
                                        "</kvtml>\n")
                             .arg(title, word, meaning);
}

TEST_F(ForeignWordListEncoding, AListInTheCodePageItWasSavedInReadsToItsWords)
{
    // The same ISO-8859-1 declaration serves a file really in that code page and one re-saved as
    // UTF-8, where the bytes must win over the declaration.
    const QString latinDeclared = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    const struct {
        const char *name;
        QByteArray bytes;
        Pairs words;
        // This is the encoding DecodeListBytes is expected to report, not the one the bytes were
        // made with: ISO-8859-1 text is expected back as windows-1252, and GBK text as GB18030.
        const char *encoding;
    } cases[] = {
        {"latin.csv",
         encoded("ISO-8859-1", "café,coffee\nnaïve,naive\nGröße,size\n"),
         {{"café", "coffee"}, {"naïve", "naive"}, {"Größe", "size"}},
         "windows-1252"},
        {"quotes.tsv",
         encoded("windows-1252", "don’t\tdo not\nfiancée\tengaged woman\n"),
         {{"don’t", "do not"}, {"fiancée", "engaged woman"}},
         "windows-1252"},
        {"chinese.csv",
         encoded("GBK", "book,书；书籍\nzoo,动物园\n"),
         {{"book", "书；书籍"}, {"zoo", "动物园"}},
         "GB18030"},
        // an XML declaration names the encoding
        {"latin.kvtml",
         encoded("ISO-8859-1", kvtml(latinDeclared, "Wörter", "café", "Kaffee, süß")),
         {{"café", "Kaffee, süß"}},
         "windows-1252"},
        // where a guess would take ¤ for € and refuse the kana
        {"euro.kvtml",
         encoded("ISO-8859-15", kvtml("<?xml version='1.0' encoding='ISO-8859-15'?>", "Geld", "euro", "€ (Währung)")),
         {{"euro", "€ (Währung)"}},
         "ISO-8859-15"},
        {"japanese.kvtml",
         encoded("Shift_JIS", kvtml("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>", "ねこ", "cat", "ねこ")),
         {{"cat", "ねこ"}},
         "Shift_JIS"},
        // saved again as UTF-8 by an editor that kept the declaration
        {"resaved.kvtml",
         kvtml(latinDeclared, "Wörter", "café", "Kaffee, süß").toUtf8(),
         {{"café", "Kaffee, süß"}},
         "UTF-8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = save(c.name, c.bytes);
        // The decoder is checked on its own first; ReadWordListFile then reads the same file from
        // disk, so both the reported encoding and the resulting words are checked.
        EXPECT_EQ(DecodeListBytes(c.bytes, path).encoding, QString::fromUtf8(c.encoding));
        const TWordListRead got = ReadWordListFile(path);
        EXPECT_TRUE(got.ok()) << got.error.toStdString();
        EXPECT_EQ(got.entries, entriesOf(c.words));
    }
    // This path decodes with decodeWordListText instead of DecodeListBytes, and the test still
    // expects the title "Wörter" read in its declared code page.
    const QByteArray latin = encoded("ISO-8859-1", kvtml(latinDeclared, "Wörter", "café", "Kaffee"));
    EXPECT_EQ(ReadForeignList(QStringLiteral("latin.kvtml"), decodeWordListText(latin)).title, "Wörter");
}

TEST_F(ForeignWordListColumns, ARowNamingTheColumnsPlacesTheWordsAndTheMeanings)
{
    const struct {
        const char *name;
        QByteArray text;
        Pairs words;
        int skipped, firstSkippedLine;
    } cases[] = {
        // a row too short to reach the words' column has no word
        {"meaning-first.csv",
         "Meaning,Word\nto give up,abandon\nonly a meaning\nto lower,abase\n",
         {{"abandon", "to give up"}, {"abase", "to lower"}},
         1,
         3},
        {"chinese-first.tsv", "Chinese\tEnglish\n书\tbook\n", {{"book", "书"}}, 0, 0},
        {"kwordquiz.csv", "Title:,Basics\nGerman,English\nHaus,house\n", {{"house", "Haus"}}, 0, 0},
        {"example-between.csv", "Word,Example,Meaning\nbook,a good book,书\n", {{"book", "书"}}, 0, 0},
        {"empty-word.csv", "Word,Meaning\n,to give up\nbook,a written work\n", {{"book", "a written work"}}, 1, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The raw bytes are taken directly as UTF-8 text with no decoding step; the file is saved
        // only so the path carries its real extension.
        const TForeignListRead got = ReadForeignList(save(c.name, c.text), QString::fromUtf8(c.text));
        EXPECT_TRUE(got.ok()) << got.error.toStdString();
        EXPECT_EQ(got.entries, entriesOf(c.words));
        EXPECT_EQ(got.skippedLines, c.skipped);
        EXPECT_EQ(got.firstSkippedLine, c.firstSkippedLine);
    }
}

// Each refusal names the file and the line, and gives no words, so the set
// open when the learner chose the file stays.
TEST_F(ForeignWordListFileRefused, ABrokenListNamesItsFileAndLine)
{
    // Ten MiB of a single byte is far past any row limit; the tsv case expects the exact count
    // 10485760 in its message.
    const QByteArray huge(10 * 1024 * 1024, 'x');
    // The cases cover XML that is not XML or stops mid-element, a column row followed by no word,
    // over-long rows in three formats, a second line in another code page than the first, an
    // unknown declared encoding, and bytes invalid for the declared one. Each case's message
    // fragment only has to appear somewhere in the error.
    const struct {
        const char *name;
        QByteArray bytes;
        const char *says; // besides the file's name
    } cases[] = {
        {"notes.kvtml", "These are my words:\ncat, dog\n", "its XML goes wrong on line 1"},
        {"cut.kvtml",
         "<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\">\n<entries>\n<entry><translation id=\"0\"><text>cat",
         "its XML goes wrong on line 4"},
        {"meanings.csv", "Meaning,Word\nto give up\nto lower\n", "line 2 has no word"},
        {"no-word.tsv", "Word\tMeaning\n\tto give up\n", "line 2 has no word"},
        {"huge.tsv", "Word\tMeaning\nabandon\t" + huge + "\n", "line 2 is far too long (10485760 characters)"},
        {"huge.kvtml",
         "<kvtml version=\"2.0\">\n<entries>\n<entry><translation id=\"0\"><text>" + huge +
             "</text></translation></entry></entries></kvtml>",
         "line 3 is far too long"},
        {"huge.txt", "#separator:tab\n#html:true\nabandon\t<b>" + huge + "</b>\n", "line 3 is far too long"},
        {"russian.csv", "cat,a pet\n" + encoded("windows-1251", "book,книга\n"), "line 2"},
        {"unknown.kvtml", "<?xml version=\"1.0\" encoding=\"x-no-such-code\"?>\n<kvtml/>", "\"x-no-such-code\""},
        {"bad-bytes.kvtml",
         "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<kvtml>\n<e><o>cat\x81\x20</o></e>\n</kvtml>",
         "line 3 is not"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = save(c.name, c.bytes);
        const TWordListRead got = ReadWordListFile(path);
        EXPECT_FALSE(got.ok());
        EXPECT_TRUE(got.entries.isEmpty());
        // The message is expected to show the path with native separators, such as backslashes on
        // Windows, the form the learner sees.
        EXPECT_TRUE(got.error.contains(QDir::toNativeSeparators(path))) << got.error.toStdString();
        EXPECT_TRUE(got.error.contains(QString::fromUtf8(c.says))) << got.error.toStdString();
    }
}

} // namespace
