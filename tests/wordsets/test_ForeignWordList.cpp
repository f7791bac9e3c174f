// Word lists saved by other trainers: kvtml, CSV, tab-separated text and
// flashcard exports, read and written.

#include "ListEntries.h"
#include "wordsets/uForeignWordList.h"
#include "wordsets/uWordListFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace lex;

namespace {

using test::entriesOf;
using test::Pairs;

// Each test writes its lists into a fresh folder and reads them as the
// program does: the bytes decoded, the format found from name and text.
class ForeignWordListFiles : public ::testing::Test {
protected:
    // The file is written into the fixture's temporary folder, which is removed with the fixture;
    // the full path is returned.
    QString save(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The file is read back from disk and decoded with decodeWordListText, as the program does.
    // ReadForeignList also gets the path, so format detection sees the extension and error
    // messages name the file.
    TForeignListRead read(const QString &name, const QByteArray &bytes)
    {
        const QString path = save(name, bytes);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return ReadForeignList(path, decodeWordListText(file.readAll()));
    }

    // This is the same path form that errors are expected to contain, with native separators.
    QString nativePath(const QString &name) const { return QDir::toNativeSeparators(m_dir.filePath(name)); }

private:
    QTemporaryDir m_dir;
};

using ForeignWordListRead = ForeignWordListFiles;
using ForeignWordListBadInput = ForeignWordListFiles;
using ForeignWordListWrite = ForeignWordListFiles;

// title defaults to empty, so a case without a KWordQuiz title or deck line expects no title.
struct ReadCase {
    const char *name;
    QByteArray bytes;
    Pairs words;
    QString title = {};
};

TEST_F(ForeignWordListRead, ReadsCsvAndTabSeparatedRowsWithoutTheirHeaders)
{
    // These cases expect headers to be dropped: KWordQuiz "Title:" notes followed by a column row,
    // and column rows such as Word/Meaning, FRONT/Back and Vocabulary/Meaning, matched regardless
    // of case. The separator is taken from the first line, extra columns are ignored and fields
    // are trimmed. Quoted fields may hold separators, doubled quotes and line breaks. Line breaks
    // in a meaning become "; " with empty pieces dropped. A tab inside a quoted tsv field becomes
    // a space. Text after a closing quote stays in the field, so "a,b";c gives the word a,b;c with
    // no meaning.
    const ReadCase cases[] = {
        {"kwordquiz.csv",
         "Title:,Basics\r\nAuthor:,Ann\r\nLicense:,CC\r\nComment:,first lesson\r\n\r\nEnglish,German\r\n"
         "house,Haus\r\ntree,Baum\r\n",
         {{"house", "Haus"}, {"tree", "Baum"}},
         "Basics"},
        // found by its first line, though named .txt
        {"kwordquiz.txt",
         "Title:\tBasics\nAuthor:\tAnn\nEnglish\tGerman\nhouse\tHaus\n",
         {{"house", "Haus"}},
         "Basics"},
        {"noheader.csv",
         "apple,a fruit\nbook,something to read\n",
         {{"apple", "a fruit"}, {"book", "something to read"}}},
        {"header.csv", "Word,Meaning\nword,a unit of language\n", {{"word", "a unit of language"}}},
        {"front.csv", "FRONT,Back\nabandon,to leave\n", {{"abandon", "to leave"}}},
        {"vocabulary.tsv", "Vocabulary\tMeaning\nbook\t书\n", {{"book", "书"}}},
        {"plain.tsv", "apple\tApfel\nice cream\tEis\n\n", {{"apple", "Apfel"}, {"ice cream", "Eis"}}},
        {"semicolons.csv", "apple;Apfel\nbook;Buch\n", {{"apple", "Apfel"}, {"book", "Buch"}}},
        // commas after the first line do not make it a comma list
        {"semicolons2.csv", "apple;Apfel\nbook;Buch, Heft\n", {{"apple", "Apfel"}, {"book", "Buch, Heft"}}},
        {"columns.csv", "apple,Apfel,noun,3\nrun , laufen ,verb\n", {{"apple", "Apfel"}, {"run", "laufen"}}},
        {"quoted.csv",
         "\"give up\",\"to stop, to quit\"\r\n\"say \"\"hi\"\"\",\"a greeting\"\r\n"
         "abandon,\"to leave\r\n\r\nto desert\"\r\n\"a,b\";c\r\n",
         {{"give up", "to stop, to quit"},
          {"say \"hi\"", "a greeting"},
          {"abandon", "to leave; to desert"},
          {"a,b;c", ""}}},
        {"quoted.tsv", "\"two words\"\t\"a\tb \"\"c\"\"\"\n", {{"two words", "a b \"c\""}}},
    };
    // Every case also expects no skipped lines, so header rows and blank lines are never counted
    // as skipped.
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TForeignListRead got = read(QString::fromUtf8(c.name), c.bytes);
        EXPECT_TRUE(got.ok()) << got.error.toStdString();
        EXPECT_EQ(got.entries, entriesOf(c.words));
        EXPECT_EQ(got.title, c.title);
        EXPECT_EQ(got.skippedLines, 0);
    }
}

TEST_F(ForeignWordListRead, CountsLinesAcrossQuotedLineBreaks)
{
    const TForeignListRead got =
        read(QStringLiteral("lines.csv"), "a,\"one\r\ntwo\"\r\nb,\"x\ny\rz\"\r\n,no word\r\nc,d\r\n");
    // Each kind of break inside quotes, whether \r\n, \n or a lone \r, becomes "; ".
    EXPECT_EQ(got.entries, entriesOf({{"a", "one; two"}, {"b", "x; y; z"}, {"c", "d"}}));
    EXPECT_EQ(got.skippedLines, 1);
    EXPECT_EQ(got.firstSkippedLine, 6);
}

TEST_F(ForeignWordListRead, ReadsKvtml2)
{
    // Identifier 0 is taken as the word and 1 as the meaning, whatever order the translations come
    // in. Other ids, grades, comments and lessons are ignored. Entities are decoded and text is
    // trimmed. An entry with a word but no meaning is kept with an empty meaning.
    const QByteArray kvtml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE kvtml PUBLIC "kvtml2.dtd" "http://edu.kde.org/kvtml/kvtml2.dtd">
<kvtml version="2.0">
  <information><generator>kwordquiz</generator><title>Animals &amp; more</title></information>
  <identifiers>
    <identifier id="0"><name>English</name><locale>en</locale></identifier>
    <identifier id="1"><name>Chinese</name><locale>zh_CN</locale></identifier>
  </identifiers>
  <entries>
    <entry id="0">
      <translation id="0"><text>cat</text><comment>pet</comment><grade><currentgrade>2</currentgrade></grade></translation>
      <translation id="1"><text>猫</text></translation>
    </entry>
    <entry id="1">
      <translation id="1"><text>no word here</text></translation>
    </entry>
    <entry id="2">
      <translation id="1"><text>x &lt; y &amp; z</text></translation>
      <translation id="0"><text> less than </text></translation>
      <translation id="2"><text>third language</text></translation>
    </entry>
    <entry id="3"><translation id="0"><text>alone</text></translation></entry>
    <entry id="4"><translation id="0"><text> </text></translation><translation id="1"/></entry>
  </entries>
  <lessons><container><name>Lesson 1</name><entry id="0"/><entry id="2"/></container></lessons>
</kvtml>
)";
    const TForeignListRead got = read(QStringLiteral("animals.kvtml"), kvtml);
    EXPECT_TRUE(got.ok()) << got.error.toStdString();
    EXPECT_EQ(got.entries, entriesOf({{"cat", "猫"}, {"less than", "x < y & z"}, {"alone", ""}}));
    EXPECT_EQ(got.title, "Animals & more");
    EXPECT_EQ(got.skippedLines, 2);
    EXPECT_EQ(got.firstSkippedLine, 14);
}

TEST_F(ForeignWordListRead, ReadsKvtml1)
{
    // This is the older kvtml form: each <e> holds the word in <o>, the first <t> is the meaning
    // and any later <t> is dropped, and the title comes from an attribute. The .xml name leaves
    // the format to be found from the content.
    const QByteArray kvtml = R"(<?xml version="1.0"?>
<!DOCTYPE kvtml SYSTEM "kvoctrain.dtd">
<kvtml encoding="UTF-8" generator="kwordquiz 0.9" cols="2" lines="3" title="Old list">
 <lesson width="100"><desc no="1">Lesson</desc></lesson>
 <e m="1"><o width="250">house</o><t width="250">Haus</t><t>Gebäude</t></e>
 <e><o></o><t>lost</t></e>
 <e><o>tree</o></e>
</kvtml>
)";
    const TForeignListRead got = read(QStringLiteral("old.xml"), kvtml);
    EXPECT_TRUE(got.ok()) << got.error.toStdString();
    EXPECT_EQ(got.entries, entriesOf({{"house", "Haus"}, {"tree", ""}}));
    EXPECT_EQ(got.title, "Old list");
    EXPECT_EQ(got.skippedLines, 1);
    EXPECT_EQ(got.firstSkippedLine, 6);
}

TEST_F(ForeignWordListRead, ReadsFlashcardExportWithMarkup)
{
    const QByteArray text =
        "#separator:tab\n#html:true\n#deck:French\n#tags column:3\n"
        "bonjour\t<b>hello</b><br>good day\ttag1\n"
        "\"say \"\"oui\"\"\"\tyes &amp; no&nbsp;&lt;ok&gt; &#233;&#x4e66;&quot;&#39; &bogus; a < b\t\n"
        "<div>chat</div>\t<div>cat</div><div>pet</div>\n"
        "<br>\tno word\n"
        "\n\t\n";
    const TForeignListRead got = read(QStringLiteral("french.txt"), text);
    EXPECT_TRUE(got.ok()) << got.error.toStdString();
    EXPECT_EQ(got.entries, entriesOf({{"bonjour", "hello; good day"},
                                      {"say \"oui\"", "yes & no <ok> é书\"' &bogus; a < b"},
                                      {"chat", "cat; pet"}}));
    // The title comes from the #deck header.
    EXPECT_EQ(got.title, "French");
    EXPECT_EQ(got.skippedLines, 1);
    EXPECT_EQ(got.firstSkippedLine, 8);
}

TEST_F(ForeignWordListRead, FlashcardHeadersChooseSeparatorMarkupAndColumns)
{
    // The cases expect separator names to match regardless of case, or to be the character itself
    // such as "|", and a space separator to still honour quotes. Tags are stripped unless html is
    // false, and "false" matches in any case. Columns named by the notetype and deck headers are
    // consumed, so the word is taken from the third field.
    const struct {
        QByteArray text;
        QString word, meaning;
    } cases[] = {
        {"#separator:Comma\ncat,<i>Katze</i>", "cat", "Katze"},
        {"#separator:SEMICOLON\n#html:false\ncat;<i>Katze</i>", "cat", "<i>Katze</i>"},
        {"#separator:|\ncat|Katze", "cat", "Katze"},
        {"#separator:Pipe\ncat|Katze", "cat", "Katze"},
        {"#separator:space\ncat \"die Katze\"", "cat", "die Katze"},
        {"#separator:colon\r\n#html:FALSE\r\ncat:Katze & Co", "cat", "Katze & Co"},
        {"#html:true\ncat\tKatze", "cat", "Katze"},
        {"#separator:tab\n#notetype column:1\n#deck column:2\nBasic\tGerman\tcat\tKatze", "cat", "Katze"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const TForeignListRead got = read(QStringLiteral("cards.txt"), c.text);
        // Each case must give exactly one entry.
        EXPECT_EQ(got.entries, QStringList{MakeFileEntry(c.word, c.meaning)});
    }
}

TEST_F(ForeignWordListRead, CleansWordsAndMeanings)
{
    const QString w64(64, QLatin1Char('w'));
    const QString m300(300, QLatin1Char('m'));
    // the 255th character opens a surrogate pair: the pair is not split
    const QString pairAtEnd = QString(254, QLatin1Char('m')) + QString::fromUtf8("𝄞");
    const QByteArray csv = "  spaced  ,  meaning  \n" + w64.toUtf8() + ",fits\n" + w64.toUtf8() + "w,too long\n" +
                           "long," + m300.toUtf8() + "\n" + "clef," + pairAtEnd.toUtf8() + "\n" + "ctrl\x01word,x\n" +
                           "ok,a\x01\x02"
                           "b\tc\n" +
                           "lines,\"one \n\n  two\"\n";
    const TForeignListRead got = read(QStringLiteral("clean.csv"), csv);
    EXPECT_EQ(got.entries, entriesOf({{"spaced", "meaning"},
                                      {w64, "fits"},
                                      {"long", QString(255, QLatin1Char('m'))},
                                      {"clef", QString(254, QLatin1Char('m'))},
                                      {"ok", "a  b c"},
                                      {"lines", "one; two"}}));
    EXPECT_EQ(got.skippedLines, 2);
    EXPECT_EQ(got.firstSkippedLine, 3);
}

// A .kvtml name, matched regardless of case, decides alone. A .csv or .tsv name wins over the
// text's separator, except that a flashcard header beats .csv. Other names go by the first lines:
// leading whitespace or a byte-order mark before <?xml or <kvtml means kvtml; a #separator or
// #html line, in any case, means the flashcard format; "Title:" directly followed by a comma or
// semicolon means Csv, and by a tab means Tsv. Anything else, including "Title:" followed by a
// space, another # line or empty text, is Plain.
TEST(ForeignWordListDetect, FindsFormatFromNameThenFirstLines)
{
    const struct {
        const char *name;
        const char *text;
        TListFormat format;
    } cases[] = {
        {"list.kvtml", "", TListFormat::Kvtml},
        {"LIST.KVTML", "abandon|to leave", TListFormat::Kvtml},
        {"list.csv", "a\tb", TListFormat::Csv},
        {"list.Csv", "", TListFormat::Csv},
        {"list.tsv", "a,b", TListFormat::Tsv},
        {"list.xml", "<?xml version=\"1.0\"?><kvtml/>", TListFormat::Kvtml},
        {"list.txt", "\n  <kvtml version=\"2.0\">", TListFormat::Kvtml},
        {"list", "\xef\xbb\xbf<?xml version=\"1.0\"?>", TListFormat::Kvtml},
        {"list.txt", "#separator:tab\n#html:true\na\tb", TListFormat::FlashcardText},
        {"list.txt", "#HTML:false\na\tb", TListFormat::FlashcardText},
        {"export.csv", "#separator:Comma\na,b", TListFormat::FlashcardText},
        {"list.txt", "Title:,Basics\nAuthor:,Ann", TListFormat::Csv},
        {"list.txt", "title:;Basics", TListFormat::Csv},
        {"list.txt", "Title:\tBasics", TListFormat::Tsv},
        {"list.txt", "abandon\tto leave\nabase\tto lower", TListFormat::Plain},
        {"list.wdl", "abandon, abase, abate\nbook,书", TListFormat::Plain},
        {"list.txt", "# my words\nabandon|to leave", TListFormat::Plain},
        {"list.txt", "Title: my words\nabandon", TListFormat::Plain},
        {"list.txt", "", TListFormat::Plain},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.text);
        EXPECT_EQ(DetectListFormat(QString::fromUtf8(c.name), decodeWordListText(c.text)), c.format);
    }
}

TEST_F(ForeignWordListBadInput, KvtmlThatIsNotXmlNamesFileAndLine)
{
    const TForeignListRead got = read(QStringLiteral("broken.kvtml"),
                                      "<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\">\n<entries>\n"
                                      "<entry id=\"0\"><translation id=\"0\"><text>cat</text></translation></entry>\n"
                                      "</entrie>\n</kvtml>\n");
    EXPECT_FALSE(got.ok());
    EXPECT_TRUE(got.entries.isEmpty());
    EXPECT_TRUE(got.error.contains(nativePath(QStringLiteral("broken.kvtml")))) << got.error.toStdString();
    EXPECT_TRUE(got.error.contains(QLatin1String("line 5"))) << got.error.toStdString();
}

TEST_F(ForeignWordListBadInput, XmlThatIsNotKvtmlNamesFile)
{
    // Well-formed XML whose root is not kvtml is refused under both names, with a message that
    // mentions kvtml.
    for (const char *name : {"page.kvtml", "page.xml"}) {
        const TForeignListRead got =
            read(QString::fromUtf8(name), "<?xml version=\"1.0\"?>\n<words><e><o>cat</o><t>Katze</t></e></words>\n");
        EXPECT_TRUE(got.entries.isEmpty());
        EXPECT_TRUE(got.error.contains(nativePath(QString::fromUtf8(name)))) << got.error.toStdString();
        EXPECT_TRUE(got.error.contains(QLatin1String("kvtml"))) << got.error.toStdString();
    }
}

TEST_F(ForeignWordListBadInput, OverlongFieldRefusesOnlyItsRow)
{
    const QByteArray big(10 * 1024 * 1024, 'x');
    // edge is one character over the row limit and sits in a third column that is otherwise
    // ignored; it still refuses its row, so the limit applies to every field and not only to the
    // two that are kept.
    const QByteArray edge(kMaxWordListLineLength + 1, 'y');
    const ReadCase cases[] = {
        {"big.csv", "apple,Apfel\nhuge," + big + "\nbook,Buch\n", {{"apple", "Apfel"}, {"book", "Buch"}}},
        {"quoted.tsv", "apple\tApfel\n\"" + big + "\"\tx\nbook\tBuch\n", {{"apple", "Apfel"}, {"book", "Buch"}}},
        {"third.csv", "apple,Apfel\nhuge,x," + edge + "\nbook,Buch\n", {{"apple", "Apfel"}, {"book", "Buch"}}},
        {"big.kvtml",
         "<kvtml version=\"2.0\"><entries><entry><translation id=\"0\"><text>apple</text></translation></entry>\n"
         "<entry><translation id=\"0\"><text>huge</text></translation><translation id=\"1\"><text>" +
             big + "</text></translation></entry>\n</entries></kvtml>",
         {{"apple", ""}}},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TForeignListRead got = read(QString::fromUtf8(c.name), c.bytes);
        EXPECT_TRUE(got.ok()) << got.error.toStdString();
        EXPECT_EQ(got.entries, entriesOf(c.words));
        EXPECT_EQ(got.skippedLines, 1);
        EXPECT_EQ(got.firstSkippedLine, 2);
    }
}

TEST_F(ForeignWordListBadInput, RowsWithoutWordsAreCountedWithTheirLine)
{
    const Pairs both = {{"apple", "Apfel"}, {"book", "Buch"}};
    const struct {
        QByteArray text;
        Pairs words;
        int skipped, firstLine;
    } cases[] = {
        {"apple,Apfel\n\n,meaning only\n,,\nbook,Buch\n", both, 1, 3},
        // reading goes on below a quote that is never closed
        {"apple,Apfel\n\"open,quote\nbook,Buch\n", both, 1, 2},
        {"apple,Apfel\n   ,Birne\n\"\",Kirsche\n", {{"apple", "Apfel"}}, 2, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const TForeignListRead got = read(QStringLiteral("holes.csv"), c.text);
        EXPECT_TRUE(got.ok()) << got.error.toStdString();
        EXPECT_EQ(got.entries, entriesOf(c.words));
        EXPECT_EQ(got.skippedLines, c.skipped);
        EXPECT_EQ(got.firstSkippedLine, c.firstLine);
    }
}

TEST_F(ForeignWordListBadInput, ListWithoutWordsSaysWhyNamingFileAndLine)
{
    const struct {
        const char *name;
        QByteArray text;
        QString says; // besides the file's name
    } cases[] = {
        {"holes.csv", "Word,Meaning\n\n,first\n,second\n", "line 3 has no word"},
        {"long.tsv", "\t\n" + QByteArray(70, 'w') + "\tx\n", "the word on line 2 is longer than 64"},
        {"big.csv", "huge," + QByteArray(5000, 'x') + "\n", "line 1 is far too long (5000 characters)"},
        {"header.csv", "Title:,Nothing\nEnglish,German\n", "has no words."},
        {"empty.kvtml", "<kvtml version=\"2.0\"><entries/></kvtml>", "has no words."},
        {"blank.kvtml", "<kvtml><e><o> </o></e></kvtml>", "line 1 has no word"},
        {"cards.txt", "#separator:tab\n#html:true\n<br>\t<b>x</b>\n", "line 3 has no word"},
        {"plain.txt", "abandon|to leave\n", "plain word list"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TForeignListRead got = read(QString::fromUtf8(c.name), c.text);
        EXPECT_FALSE(got.ok());
        EXPECT_TRUE(got.entries.isEmpty());
        EXPECT_TRUE(got.error.contains(nativePath(QString::fromUtf8(c.name)))) << got.error.toStdString();
        EXPECT_TRUE(got.error.contains(c.says)) << got.error.toStdString();
    }
}

const QList<TListWord> &awkwardWords()
{
    // These words are chosen to trip up a writer: a header's own name, a KWordQuiz note,
    // separators, quotes, line breaks, markup and entities, non-Latin text, an empty meaning and a
    // flashcard header lookalike; each must come back as a word.
    static const QList<TListWord> words = {
        {"word", "the header's own name, as a word"},
        {"Title:", "looks like a KWordQuiz note"},
        {"give up", "to stop, to quit"},
        {"say \"hi\"", "a \"greeting\""},
        {"abandon", "to leave\nto desert\r\nto give up"},
        {"a < b", "less & more <b>bold</b> &amp;"},
        {"book", "书；书籍"},
        {"中文", "Chinese; 汉语"},
        {"bare", ""},
        {"#separator:tab", "a word like a header"},
    };
    return words;
}

QStringList expectedEntries()
{
    QStringList entries;
    for (const TListWord &w : awkwardWords())
        entries << MakeFileEntry(w.word, QString(w.meaning).replace(QRegularExpression("\r?\n"), "; "));
    return entries;
}

TEST_F(ForeignWordListWrite, CsvReadsBackToTheSameWords)
{
    const QByteArray csv = WriteCsvList(awkwardWords(), QStringLiteral("My set"));
    // The writer's Word,Meaning row comes first; a field is quoted only when it needs to be, and
    // its quotes are doubled.
    EXPECT_TRUE(csv.startsWith("Word,Meaning\r\n"));
    EXPECT_TRUE(csv.contains("\r\ngive up,\"to stop, to quit\"\r\n"));
    EXPECT_TRUE(csv.contains("\"say \"\"hi\"\"\",\"a \"\"greeting\"\"\"\r\n"));
    // There are 10 rows plus the header, plus the \r\n inside abandon's meaning, which makes 12;
    // the lone \n in that meaning is not counted by the search for "\r\n".
    EXPECT_EQ(csv.count("\r\n"), awkwardWords().size() + 2); // one line break is the meaning's own

    // Read back with the same reader, "word", "Title:" and "#separator:tab" must come out as
    // words, so the writer's header row is the only header that is dropped.
    const TForeignListRead got = read(QStringLiteral("set.csv"), csv);
    EXPECT_TRUE(got.ok()) << got.error.toStdString();
    EXPECT_EQ(got.entries, expectedEntries());
    EXPECT_EQ(got.skippedLines, 0);
}

TEST_F(ForeignWordListWrite, KvtmlReadsBackToTheSameWords)
{
    // The characters < > and & in the title must be escaped on writing and come back unchanged.
    const QByteArray kvtml = WriteKvtmlList(awkwardWords(), QStringLiteral("Set <1> & more"));
    EXPECT_TRUE(kvtml.contains("<kvtml version=\"2.0\">"));
    EXPECT_TRUE(kvtml.contains("<name>English</name>"));
    EXPECT_TRUE(kvtml.contains("<name>Chinese</name>"));
    EXPECT_TRUE(kvtml.contains("中文")); // UTF-8, not character references

    // The .xml name leaves the format to be found from the content, so both detection paths are
    // checked.
    for (const char *name : {"set.kvtml", "set.xml"}) {
        SCOPED_TRACE(name);
        const TForeignListRead got = read(QString::fromUtf8(name), kvtml);
        EXPECT_TRUE(got.ok()) << got.error.toStdString();
        EXPECT_EQ(got.entries, expectedEntries());
        EXPECT_EQ(got.title, "Set <1> & more");
        EXPECT_EQ(got.skippedLines, 0);
    }
}

TEST_F(ForeignWordListWrite, KvtmlNamesTheMeaningsLanguage)
{
    const QList<TListWord> english = {{"cat", "a small animal"}};
    // With no language given, both identifiers are English, which makes the count 2; the third
    // argument names the meaning's language and gives its locale.
    EXPECT_EQ(WriteKvtmlList(english, QString()).count("<name>English</name>"), 2);
    const QByteArray german = WriteKvtmlList(english, QString(), QStringLiteral("de"));
    EXPECT_TRUE(german.contains("<name>German</name>"));
    EXPECT_TRUE(german.contains("<locale>de</locale>"));
    // characters XML cannot hold do not spoil the file
    const QList<TListWord> control = {{"cat", QStringLiteral("a\x01") + QChar(0xFFFF) + "b"}};
    // The control character and U+FFFF each become a space, giving "a  b" with two spaces.
    EXPECT_EQ(read(QStringLiteral("control.kvtml"), WriteKvtmlList(control, QString())).entries,
              QStringList{MakeFileEntry("cat", "a  b")});
}

} // namespace
