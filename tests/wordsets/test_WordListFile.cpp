// Word list lines and files.

#include "wordsets/uWordListFile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace lex;

namespace {

// Checks how one word-list line splits into a word and a meaning, how a whole list file is decoded
// and read, and how a file is refused. ParseWordListLine handles a single line; ReadWordListFile
// decodes the file's bytes (UTF-8, UTF-16 with a byte order mark, or GB18030), drops notes and
// rejected lines, and returns entries as word, tab, meaning together with a count of skipped lines
// or an error that names the file. readWordListEntries gives the same entries, an empty list for a
// refused file, and throws for a missing one. MakeFileEntry, FileEntryWord and FileEntryMeaning
// build stored entries and take them apart again.
TEST(WordListLine, SplitsWordAndMeaning)
{
    struct Case {
        QString line;
        bool accepted;
        QString word, meaning;
    };
    // 63 characters is the longest word accepted before the bar; 64 and 65 are refused.
    const QString w65(65, QLatin1Char('w'));
    const QString w63(63, QLatin1Char('w'));
    // Without a bar the first blank splits the line and a dash before the meaning is dropped,
    // while a colon stays on the word; a one-letter line is refused, an empty word with a meaning
    // is accepted, and the meaning is trimmed of blanks and a leading #, then cut to 255
    // characters.
    const Case cases[] = {
        {"abandon|to leave", true, "abandon", "to leave"},
        {"abandon to leave", true, "abandon", "to leave"},
        {"abandon - to leave", true, "abandon", "to leave"},
        {"abandon: to leave", true, "abandon:", "to leave"},
        {"give up|to stop", true, "give up", "to stop"},
        {"abandon", true, "abandon", ""},
        {"x", false, "", ""},
        {"", false, "", ""},
        {w65 + "|too long", false, "", ""},
        {w63 + "|just fits", true, w63, "just fits"},
        // the bar must stand within the first 64 characters
        {w63 + "w|one more", false, "", ""},
        {"abase|  # lower  ", true, "abase", "lower"},
        {"book|n. 书；书籍", true, "book", "n. 书；书籍"},
        {"|no word", true, "", "no word"},
        {"a b|c", true, "a b", "c"},
        {"word|" + QString(300, QLatin1Char('m')), true, "word", QString(255, QLatin1Char('m'))},
        // a tab separates like the bar: lists exported by other programs
        {"abandon\tto leave", true, "abandon", "to leave"},
        {"give up\tto stop", true, "give up", "to stop"},
        {"abandon\t\t- to leave\tv.", true, "abandon", "to leave v."},
        {"a\tb|c", true, "a", "b|c"},
        // a word with a control character is refused; in a meaning it becomes a blank
        {QString("ab") + QChar(0) + "cd|x", false, "", ""},
        {"ab\x01" "cd to leave", false, "", ""},
        {"ab\x1b" "cd", false, "", ""},
        {QString("abandon|to") + QChar(0) + "leave\x7f", true, "abandon", "to leave"},
    };
    // In the tab cases a tab splits before any bar, so a\tb|c gives the meaning b|c, and later
    // tabs in the meaning become single blanks after the leading dash is dropped, so abandon\t\t-
    // to leave\tv. gives to leave v.
    for (const Case &c : cases) {
        QString word, meaning;
        // For a refused line the empty word and meaning in its case are not compared.
        EXPECT_EQ(ParseWordListLine(c.line, word, meaning), c.accepted) << c.line.toStdString();
        if (c.accepted) {
            EXPECT_EQ(word, c.word) << c.line.toStdString();
            EXPECT_EQ(meaning, c.meaning) << c.line.toStdString();
        }
    }
}

// The lines end in CRLF; the ; note and the one-letter x are dropped, the padded abandon is
// trimmed and kept although it repeats an earlier word, an entry without a meaning ends in its
// tab, and = inside a word or meaning is kept.
TEST(WordListFile, ReadsEntriesInOrderSkippingCommentsAndRejects)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("list.wdl");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("; my list\r\nabandon|to leave\r\nabase - to lower\r\nx\r\n  abandon  \r\ngive up|to stop\r\n"
            "e=mc2|energy = mass\r\n");
    f.close();
    EXPECT_EQ(readWordListEntries(path), (QStringList{"abandon\tto leave", "abase\tto lower", "abandon\t",
                                                      "give up\tto stop", "e=mc2\tenergy = mass"}));
    EXPECT_THROW(readWordListEntries(QDir(dir.path()).filePath("missing.wdl")), std::runtime_error);
}

// A list saved by another trainer, put into WordList/, is read in its own
// format: a CSV export's title, author and column lines give no words.
TEST(WordListFile, AListOfAnotherTrainerIsReadInItsFormat)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("from kwordquiz.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The title and author lines and the English,Chinese column line give no entries, and the
    // quoted field keeps its comma inside the meaning.
    f.write("Title:,Week 1\r\nAuthor:,Ms Li\r\n\r\nEnglish,Chinese\r\nabandon,\"to give up, to leave\"\r\nabase,to lower\r\n");
    f.close();
    const TWordListRead read = ReadWordListFile(path);
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.entries, (QStringList{"abandon\tto give up, to leave", "abase\tto lower"}));
}

// The word and the meaning come apart again whatever they hold.
TEST(WordListFile, AnEntryKeepsItsWordAndMeaningApart)
{
    // Entries made by MakeFileEntry may hold = in word or meaning; hand-made entries join word and
    // meaning with = alone or with blanks around it, and a bare word gives an empty meaning.
    const struct {
        QString entry, word, meaning;
    } cases[] = {
        {MakeFileEntry("e=mc2", "energy = mass"), "e=mc2", "energy = mass"},
        {MakeFileEntry("give up", "to stop"), "give up", "to stop"},
        {MakeFileEntry("zoo", ""), "zoo", ""},
        {"apple=苹果", "apple", "苹果"}, // made by hand, as before
        {"cat = n. a small pet", "cat", "n. a small pet"},
        {"book", "book", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FileEntryWord(c.entry), c.word) << c.entry.toStdString();
        EXPECT_EQ(FileEntryMeaning(c.entry), c.meaning) << c.entry.toStdString();
    }
}

// The same text as GB18030 bytes and as UTF-8 bytes must decode to one string, so bytes that are
// not valid UTF-8 are read as GB18030.
TEST(WordListFile, TextThatIsNotUtf8IsReadAsGb18030)
{
    const QString text = QStringLiteral("book|书\nzoo|动物园\n");
    QStringEncoder gb("GB18030");
    ASSERT_TRUE(gb.isValid());
    const QByteArray legacy = gb.encode(text);
    EXPECT_EQ(decodeWordListText(legacy), text);
    EXPECT_EQ(decodeWordListText(text.toUtf8()), text);
}

// The file is closed when f goes out of scope at return, before the caller reads the path.
QString writeList(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = QDir(dir.path()).filePath("list.wdl");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// The byte order mark is written unless bom is false, which lets the refusal cases build an
// unmarked UTF-16 file.
QByteArray utf16(const QString &text, QStringEncoder::Encoding encoding, bool bom = true)
{
    QStringEncoder encoder(encoding, bom ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    return encoder(text);
}

QByteArray gb18030(const QString &text)
{
    QStringEncoder encoder("GB18030");
    return encoder(text);
}

// One readable file: its bytes, the entries it must give and how many lines ReadWordListFile must
// report as skipped.
struct GoodFileCase {
    const char *what;
    QByteArray bytes;
    QStringList entries;
    int skipped;
};

// gtest prints a case by its what text instead of its bytes, which for the 10 MB case would flood
// the output.
void PrintTo(const GoodFileCase &c, std::ostream *os)
{
    *os << c.what;
}

class WordListFileReads : public testing::TestWithParam<GoodFileCase> {};

// Both readers must agree on every readable file.
TEST_P(WordListFileReads, TheEntriesOfTheFile)
{
    QTemporaryDir dir;
    const QString path = writeList(dir, GetParam().bytes);
    const TWordListRead read = ReadWordListFile(path);
    EXPECT_TRUE(read.ok()) << GetParam().what << ": " << read.error.toStdString();
    EXPECT_EQ(read.entries, GetParam().entries) << GetParam().what;
    EXPECT_EQ(read.skippedLines, GetParam().skipped) << GetParam().what;
    EXPECT_EQ(readWordListEntries(path), GetParam().entries) << GetParam().what;
}

// The ; note line is not counted as skipped, so every case built from this text expects zero
// skipped lines.
const QString ChineseList = QStringLiteral("; 我的词表\r\nbook|书\r\nzoo\t动物园\r\n");
const QStringList ChineseEntries = {QStringLiteral("book\t书"), QStringLiteral("zoo\t动物园")};

// With control characters, the two lines whose words hold one are skipped while the closing \x1a
// line is neither an entry nor skipped; a 10 MB line among good lines is skipped as one line,
// unlike a file of only that line, refused below; and lines in GB18030 and UTF-8 within one file
// must both give their Chinese entries.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordListFileReads,
    testing::Values(
        GoodFileCase{"UTF-16 LE", utf16(ChineseList, QStringEncoder::Utf16LE), ChineseEntries, 0},
        GoodFileCase{"UTF-16 BE", utf16(ChineseList, QStringEncoder::Utf16BE), ChineseEntries, 0},
        GoodFileCase{"UTF-8 with BOM", "\xef\xbb\xbf" + ChineseList.toUtf8(), ChineseEntries, 0},
        GoodFileCase{"tab separated", "abandon\tto leave\ngive up\tto stop\tv.\n",
                     {"abandon\tto leave", "give up\tto stop v."}, 0},
        GoodFileCase{"old Mac line ends", "abandon|to leave\rabase|to lower\r", {"abandon\tto leave", "abase\tto lower"}, 0},
        GoodFileCase{"control characters in words",
                     QByteArray("abandon|to leave\nab\x01" "ase|to lower\nze\x1b" "al\nzoo\n\x1a"),
                     {"abandon\tto leave", "zoo\t"}, 2},
        GoodFileCase{"one overlong line among words",
                     "abandon|to leave\n" + QByteArray(10 * 1024 * 1024, 'x') + "\nzoo\n",
                     {"abandon\tto leave", "zoo\t"}, 1},
        GoodFileCase{"Chinese code page and UTF-8 lines",
                     "book|" + gb18030(QStringLiteral("书")) + "\nzoo|"
                         + QStringLiteral("动物园").toUtf8() + "\n",
                     ChineseEntries, 0}));

// A file that must be refused and a piece of text its error must contain.
struct BadFileCase {
    const char *what;
    QByteArray bytes;
    const char *says;   // in the message, besides the file name
};

void PrintTo(const BadFileCase &c, std::ostream *os)
{
    *os << c.what;
}

class WordListFileRefuses : public testing::TestWithParam<BadFileCase> {};

// A refused file gives no entries and an error holding the path in native separators, and
// readWordListEntries returns an empty list for it instead of throwing.
TEST_P(WordListFileRefuses, WithAMessageForTheLearner)
{
    QTemporaryDir dir;
    const QString path = writeList(dir, GetParam().bytes);
    const TWordListRead read = ReadWordListFile(path);
    EXPECT_FALSE(read.ok()) << GetParam().what;
    EXPECT_TRUE(read.entries.isEmpty()) << GetParam().what;
    EXPECT_TRUE(read.error.contains(QDir::toNativeSeparators(path))) << read.error.toStdString();
    EXPECT_TRUE(read.error.contains(QString::fromUtf8(GetParam().says))) << read.error.toStdString();
    EXPECT_TRUE(readWordListEntries(path).isEmpty()) << GetParam().what;
}

// NUL bytes, UTF-16 without a byte order mark, a picture header and runs of control characters are
// called binary; blank lines count as empty; notes alone or rejected lines alone have no words; a
// single 10 MB line is named by its line number.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordListFileRefuses,
    testing::Values(
        BadFileCase{"empty file", "", "is empty"},
        BadFileCase{"blank lines", "  \r\n\t\r\n\r\n", "is empty"},
        BadFileCase{"NUL bytes", "abandon|to leave\n" + QByteArray(3, '\0') + "zoo\n", "binary"},
        BadFileCase{"UTF-16 without a byte order mark", utf16("abandon|to leave\nzoo\n", QStringEncoder::Utf16LE, false),
                    "binary"},
        BadFileCase{"a picture", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "binary"},
        BadFileCase{"control characters", QByteArray("ab\x01\x02\x03\x04\x05\x06\x07\x08\x0e\x0f"), "binary"},
        BadFileCase{"only notes", "; my list\n;more\n", "has no words"},
        BadFileCase{"only rejected lines", "x\ny\n" + QByteArray(70, 'w') + "\n", "has no words"},
        BadFileCase{"one 10 MB line", QByteArray(10 * 1024 * 1024, 'w'), "line 1 is far too long"}));

// ReadWordListFile reports an unopenable file by its path rather than throwing as
// readWordListEntries does.
TEST(WordListFile, AFileThatCannotBeOpenedIsNamed)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("missing.wdl");
    const TWordListRead read = ReadWordListFile(path);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.error.contains(QDir::toNativeSeparators(path))) << read.error.toStdString();
}

} // namespace
