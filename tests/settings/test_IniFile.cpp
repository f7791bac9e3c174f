// The text of the settings file: the INI conventions (matching, numbers,
// keeping lines in place, encodings, safe saving) and the font and colour
// texts.

#include "settings/uHandleIni.h"
#include "settings/uIniFile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lex {
// Declared in namespace lex so that gtest finds it by argument-dependent lookup, which prints a
// failing FontParam as its stored text.
void PrintTo(const FontParam &f, std::ostream *os)
{
    *os << FormatFontParam(f).toStdString();
}
} // namespace lex

using namespace lex;

namespace {

// Same packing as the settings tests: red in the low byte, then green, then blue.
constexpr quint32 rgb(quint32 r, quint32 g, quint32 b) { return r + 256 * g + 65536 * b; }

// Loads text straight from a string, so the INI rules can be tested without a file or encoding
// detection.
TIniFile iniOf(const QString &text)
{
    TIniFile ini;
    ini.loadText(text);
    return ini;
}

// A missing or unreadable file reads as an empty array.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncates any older content; the QFile flushes and closes at scope end, before the caller reads.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct StringCase {
    const char *text;
    const char *section;
    const char *key;
    const char *expected;
};

class IniReadString : public testing::TestWithParam<StringCase> {};

// Each lookup passes "default", so a row expecting "default" proves that the key was not found.
TEST_P(IniReadString, FindsTheValue)
{
    const StringCase &c = GetParam();
    EXPECT_EQ(iniOf(QString::fromUtf8(c.text)).readString(c.section, c.key, "default"),
              QString::fromUtf8(c.expected));
}

// Matching ignores case in section and key. Blanks around names and values are trimmed, and a line
// is split at its first '='. An empty value returns "", not the default. Lines starting with ';'
// and keys before any section are skipped, and the same key is looked up in its own section only.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadString,
    testing::Values(
        StringCase{"[Run]\nLastWord=apple\n", "Run", "LastWord", "apple"},
        StringCase{"[run]\nlastword=apple\n", "RUN", "LastWord", "apple"},
        StringCase{"[ Run ]\n  LastWord  =  apple pie  \n", "Run", "LastWord", "apple pie"},
        StringCase{"[Run]\r\nLastWord=apple\r\nOther=1\r\n", "Run", "LastWord", "apple"},
        StringCase{"[Run]\nLastWordSetCondition=a=b and c=d\n", "Run", "LastWordSetCondition",
                   "a=b and c=d"},
        StringCase{"[Run]\nLastWord=\n", "Run", "LastWord", ""},
        StringCase{"[Run]\nLastWord=apple\n", "Other", "LastWord", "default"},
        StringCase{"[Run]\nLastWord=apple\n", "Run", "Missing", "default"},
        StringCase{"[Run]\n;LastWord=apple\n", "Run", "LastWord", "default"},
        StringCase{"[A]\nKey=first\n[B]\nKey=second\n", "B", "Key", "second"},
        StringCase{"Key=outside\n[A]\nKey=inside\n", "A", "Key", "inside"},
        StringCase{"[SearchWordOnWeb]\n  RequestURL_3= x http://a/?q=\n", "SearchWordOnWeb",
                   "RequestURL_3", "x http://a/?q="},
        StringCase{"[Run]\nLastWord=雪\n", "Run", "LastWord", "雪"}));

// A 3000-character value comes back cut to its first 2047 characters.
TEST(IniFile, ReadsAtMost2047CharactersOfAValue)
{
    const QString value(3000, QLatin1Char('x'));
    const TIniFile ini = iniOf("[Run]\nLastWord=" + value + "\n");
    EXPECT_EQ(ini.readString("Run", "LastWord").size(), TIniFile::MaxValueLength);
    EXPECT_EQ(TIniFile::MaxValueLength, 2047);
}

struct NumberCase {
    const char *value;
    // Expected result from readInteger when the default passed is 77.
    int expected;   // with the default 77
};

class IniReadInteger : public testing::TestWithParam<NumberCase> {};

TEST_P(IniReadInteger, FollowsTheWholeNumberRule)
{
    const TIniFile ini = iniOf(QStringLiteral("[Run]\nN=%1\n").arg(GetParam().value));
    EXPECT_EQ(ini.readInteger("Run", "N", 77), GetParam().expected);
}

// Decimal with a sign, surrounding blanks, and 0x or 0X hex are accepted. Hex wraps to 32 bits, so
// 0xffffffff gives -1. "0x" alone, a bad hex digit, trailing letters, a decimal point, empty text,
// and decimal text too large for 32 bits all give the default.
INSTANTIATE_TEST_SUITE_P(Cases, IniReadInteger,
                         testing::Values(NumberCase{"12", 12}, NumberCase{"-2", -2},
                                         NumberCase{"  15  ", 15}, NumberCase{"0x1F", 31},
                                         NumberCase{"0X10", 16}, NumberCase{"0xffffffff", -1},
                                         NumberCase{"0x", 77}, NumberCase{"0xZ", 77},
                                         NumberCase{"12abc", 77}, NumberCase{"1.5", 77},
                                         NumberCase{"abc", 77}, NumberCase{"", 77},
                                         NumberCase{"99999999999", 77}));

TEST(IniFile, MissingIntegerKeyGivesTheDefault)
{
    // A missing key and an empty file both return whatever default the caller passes.
    EXPECT_EQ(iniOf("[Run]\n").readInteger("Run", "N", 5), 5);
    EXPECT_EQ(iniOf("").readInteger("Run", "N", -3), -3);
}

struct BoolCase {
    const char *value;
    bool defaultValue;
    bool expected;
};

class IniReadBool : public testing::TestWithParam<BoolCase> {};

// Text that is not a whole number, including "true", "yes" and an empty value, gives the caller's
// default.
TEST_P(IniReadBool, AnyNonZeroWholeNumberIsTrue)
{
    const BoolCase &c = GetParam();
    const TIniFile ini = iniOf(QStringLiteral("[Run]\nB=%1\n").arg(c.value));
    EXPECT_EQ(ini.readBool("Run", "B", c.defaultValue), c.expected);
}

// Any whole number other than zero is true, whether written as 2, -1 or otherwise, and 0x0 is
// false.
INSTANTIATE_TEST_SUITE_P(Cases, IniReadBool,
                         testing::Values(BoolCase{"1", false, true}, BoolCase{"0", true, false},
                                         BoolCase{"2", false, true}, BoolCase{"-1", false, true},
                                         BoolCase{"0x0", true, false}, BoolCase{"true", false, false},
                                         BoolCase{"true", true, true}, BoolCase{"", true, true},
                                         BoolCase{"yes", false, false}));

TEST(IniFile, WritesNumbersAndBooleansAsDecimalText)
{
    TIniFile ini;
    ini.writeInteger("Run", "N", -42);
    ini.writeBool("Run", "On", true);
    ini.writeBool("Run", "Off", false);
    // Writing into an empty file creates the section with no blank line before it. Numbers are
    // written in decimal, booleans as 1 or 0, and lines end in LF.
    EXPECT_EQ(ini.text(), "[Run]\nN=-42\nOn=1\nOff=0\n");
}

struct WriteCase {
    const char *before;
    const char *section;
    const char *key;
    const char *value;
    const char *after;
};

class IniWrite : public testing::TestWithParam<WriteCase> {};

// Text is loaded, one key is written, and the whole text is compared, so any change to another
// line fails.
TEST_P(IniWrite, ChangesOnlyItsLine)
{
    const WriteCase &c = GetParam();
    TIniFile ini = iniOf(QString::fromUtf8(c.before));
    ini.writeString(c.section, c.key, c.value);
    EXPECT_EQ(ini.text(), QString::fromUtf8(c.after));
}

// An appended key goes after the section's last key line, ahead of any blank lines, with or
// without a blank line before the next section. A new section is put at the end after one blank
// line, or with none when the file is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWrite,
    testing::Values(
        // replaced in place, matched without case
        WriteCase{"[Run]\nA=1\nlastword=old\nB=2\n", "RUN", "LastWord", "new",
                  "[Run]\nA=1\nLastWord=new\nB=2\n"},
        // appended at the end of its section, before the blank line
        WriteCase{"[Run]\nA=1\n\n[Other]\nX=y\n", "Run", "B", "2",
                  "[Run]\nA=1\nB=2\n\n[Other]\nX=y\n"},
        WriteCase{"[Run]\nA=1\n[Other]\nX=y\n", "Run", "B", "2",
                  "[Run]\nA=1\nB=2\n[Other]\nX=y\n"},
        // a new section at the end of the file
        WriteCase{"; note\n[Run]\nA=1\n", "FormParam", "Width", "800",
                  "; note\n[Run]\nA=1\n\n[FormParam]\nWidth=800\n"},
        WriteCase{"", "Run", "A", "1", "[Run]\nA=1\n"},
        // a key written with leading blanks keeps them
        WriteCase{"[SearchWordOnWeb]\nRequestURL_1=a http://a/?q=\n", "SearchWordOnWeb",
                  "  RequestURL_2", " b http://b/?q=",
                  "[SearchWordOnWeb]\nRequestURL_1=a http://a/?q=\n  RequestURL_2= b http://b/?q=\n"},
        // comments, blank lines and unknown lines stay
        WriteCase{"; top\n\n[Run]\n; about A\nA=1\nnot a key\n", "Run", "A", "2",
                  "; top\n\n[Run]\n; about A\nA=2\nnot a key\n"},
        // CR LF comes back as LF
        WriteCase{"[Run]\r\nA=1\r\n", "Run", "A", "3", "[Run]\nA=3\n"}));

TEST(IniFile, ListsAnySectionsKeysAndValuesInFileOrder)
{
    // The section is named in lower case here, and "; off=1" is a comment, so neither it nor its
    // key may be listed.
    const TIniFile ini = iniOf("[SearchWordOnWeb]\nzeta= z http://z/?q= \n; off=1\n"
                               "  RequestURL_2=b http://b/?q=\nAlpha=a\n[Run]\nX=1\n");
    // Keys come back in file order with their leading blanks trimmed, whatever their names; a
    // missing section gives an empty list.
    EXPECT_EQ(ini.sectionKeys("searchwordonweb"), QStringList({"zeta", "RequestURL_2", "Alpha"}));
    EXPECT_EQ(ini.sectionValues("SearchWordOnWeb"),
              QStringList({"z http://z/?q=", "b http://b/?q=", "a"}));
    EXPECT_TRUE(ini.sectionKeys("Missing").isEmpty());
}

TEST(IniFile, AMissingFileLoadsAsEmpty)
{
    QTemporaryDir dir;
    TIniFile ini;
    // The object already holds text before load is called.
    ini.loadText("[Run]\nA=1\n");
    QString error;
    // A missing file counts as success, gives no error, and replaces the earlier content with
    // empty text.
    EXPECT_TRUE(ini.load(dir.filePath("none.ini"), &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(ini.text(), "");
}

TEST(IniFile, SavesAndLoadsAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexomancer.Ini");
    TIniFile ini = iniOf("; kept\n[Run]\nLastWord=雪花\n");
    ASSERT_TRUE(ini.save(path));
    // The file is saved as UTF-8 with no byte order mark and with LF endings.
    EXPECT_EQ(readBytes(path), QByteArray("; kept\n[Run]\nLastWord=\xe9\x9b\xaa\xe8\x8a\xb1\n"));
    TIniFile again;
    ASSERT_TRUE(again.load(path));
    EXPECT_EQ(again.text(), ini.text());
}

// The encoder's validity is checked first, because GB18030 support depends on the Qt build.
TEST(IniFile, ReadsAFileThatIsNotUtf8AsGb18030)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexomancer.Ini");
    QStringEncoder gb("GB18030");
    ASSERT_TRUE(gb.isValid());
    writeBytes(path, gb(QStringLiteral("[FontAndColor]\r\nWordFont=(134,幼圆,12,0,0,0,-)\r\n")));
    TIniFile ini;
    // The bytes are not valid UTF-8, so load reads them as GB18030.
    ASSERT_TRUE(ini.load(path));
    EXPECT_EQ(ini.readString("FontAndColor", "WordFont"), QStringLiteral("(134,幼圆,12,0,0,0,-)"));
}

TEST(IniFile, SkipsAUtf8ByteOrderMark)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexomancer.Ini");
    // Without skipping the three mark bytes, the first line would not read as a section header.
    writeBytes(path, QByteArray("\xef\xbb\xbf[Run]\nA=1\n"));
    TIniFile ini;
    ASSERT_TRUE(ini.load(path));
    EXPECT_EQ(ini.readInteger("Run", "A", 0), 1);
}

TEST(IniFile, AFileThatCannotBeWrittenReportsItAndStaysAsItWas)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath("plain-file");
    writeBytes(blocker, "not a folder");
    const QString path = blocker + "/Lexomancer.Ini";
    TIniFile ini = iniOf("[Run]\nA=1\n");
    QString error;
    EXPECT_FALSE(ini.save(path, &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    // The message must be longer than the path plus ten characters, so it carries a reason as well
    // as the name.
    EXPECT_GT(error.size(), QDir::toNativeSeparators(path).size() + 10) << "no reason given";
    EXPECT_EQ(readBytes(blocker), QByteArray("not a folder"));
}

TEST(IniFile, AFolderInPlaceOfTheFileCannotBeLoaded)
{
    QTemporaryDir dir;
    TIniFile ini;
    QString error;
    // Unlike a missing file, a folder at the path is a failure, and the error names the folder.
    EXPECT_FALSE(ini.load(dir.path(), &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(dir.path())));
}

struct OneLineCase {
    QString value;
    // Text that readString must return for the key after the value is written.
    QString stored;   // what reading the key gives back
};

void PrintTo(const OneLineCase &c, std::ostream *os)
{
    *os << c.stored.toStdString();
}

class IniWriteOneLine : public testing::TestWithParam<OneLineCase> {};

TEST_P(IniWriteOneLine, AValueNeverBreaksItsLine)
{
    TIniFile ini = iniOf("[UserWordList]\nUserListName_1=Nouns\n\n[Run]\nRunTimes=7\n");
    ini.writeString("UserWordList", "UserListName_2", GetParam().value);
    // The loaded text has five LF characters, and one new key line makes six; a break inside the
    // value would add more.
    EXPECT_EQ(ini.text().count('\n'), 6) << ini.text().toStdString();
    const TIniFile again = iniOf(ini.text());
    EXPECT_EQ(again.sectionKeys("UserWordList"), QStringList({"UserListName_1", "UserListName_2"}));
    EXPECT_EQ(again.readString("UserWordList", "UserListName_2"), GetParam().stored);
    EXPECT_EQ(again.readInteger("Run", "RunTimes", -1), 7);
}

// A CR LF pair becomes one blank. A lone CR, LF, NUL, tab, ESC, DEL, U+0085, U+2028 and U+2029
// each become one blank, and leading and trailing blanks are trimmed on reading. Chinese text is
// kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWriteOneLine,
    testing::Values(OneLineCase{"My\r\nList", "My List"},
                    OneLineCase{"My\nList\n[Run]\nRunTimes=0", "My List [Run] RunTimes=0"},
                    OneLineCase{"\r\n[Run]\r\nRunTimes=0\r\n", "[Run] RunTimes=0"},
                    OneLineCase{QString("a") + QChar(0) + "b", "a b"},
                    OneLineCase{"a\rb\tc\x1b" "d\x7f" "e", "a b c d e"},
                    OneLineCase{QString("a") + QChar(0x85) + "b" + QChar(0x2028) + "c" + QChar(0x2029) + "d",
                                "a b c d"},
                    OneLineCase{QStringLiteral("我的\n词表"), QStringLiteral("我的 词表")}));

TEST(IniFile, EachLineIsDecodedOnItsOwn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexomancer.Ini");
    QStringEncoder gb("GB18030");
    ASSERT_TRUE(gb.isValid());
    // A UTF-8 file with one Latin-1 byte, and one line in the Chinese code page.
    writeBytes(path, "[UserWordList]\r\nUserListName_1=" + QStringLiteral("我的词表").toUtf8()
                         + "\r\nUserListName_2=caf\xe9\r\nUserListName_3="
                         + QByteArray(gb(QStringLiteral("动词"))) + "\r\nUserListName_4="
                         + QStringLiteral("雪花").toUtf8() + "\r\n");
    TIniFile ini;
    ASSERT_TRUE(ini.load(path));
    EXPECT_EQ(ini.readString("UserWordList", "UserListName_1"), QStringLiteral("我的词表"));
    EXPECT_EQ(ini.readString("UserWordList", "UserListName_3"), QStringLiteral("动词"));
    EXPECT_EQ(ini.readString("UserWordList", "UserListName_4"), QStringLiteral("雪花"));
    // Only "caf" is checked, since what the stray byte decodes to is not fixed; the lines around
    // it must still decode correctly.
    EXPECT_TRUE(ini.readString("UserWordList", "UserListName_2").startsWith("caf"));
}

TEST(IniFile, ReadsAUtf16FileWithAByteOrderMark)
{
    const QString text = QStringLiteral("[UserWordList]\r\nUserListName_1=我的词表\r\n[Run]\r\nRunTimes=3\r\n");
    // Each pass uses its own temporary folder, and the encoder writes a byte order mark, so load
    // can tell little from big endian.
    for (const auto encoding : {QStringEncoder::Utf16LE, QStringEncoder::Utf16BE}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("Lexomancer.Ini");
        QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
        writeBytes(path, encoder(text));
        TIniFile ini;
        ASSERT_TRUE(ini.load(path));
        EXPECT_EQ(ini.readString("UserWordList", "UserListName_1"), QStringLiteral("我的词表")) << int(encoding);
        EXPECT_EQ(ini.readInteger("Run", "RunTimes", 0), 3) << int(encoding);
    }
}

// ---- Font and colour texts ----

struct FieldCase {
    const char *text;
    // 1-based field number; zero or a number past the last field gives "".
    int n;
    const char *expected;
};

class FontParamFieldTest : public testing::TestWithParam<FieldCase> {};

// The rows show that ',', ';', '*', '_', '(' and ')' all act as delimiters, and that blanks around
// a field are trimmed while inner blanks stay.
TEST_P(FontParamFieldTest, SplitsAtAnyDelimiter)
{
    EXPECT_EQ(FontParamField(GetParam().text, GetParam().n), QString(GetParam().expected));
}

// The opening and closing parentheses are both optional. Text with no delimiter, even after '(',
// gives "" for field 1, and the underscore in My_Font splits it, so field 3 is "Font".
INSTANTIATE_TEST_SUITE_P(
    Cases, FontParamFieldTest,
    testing::Values(FieldCase{"(0,Arial,12,0,0,0,B)", 1, "0"}, FieldCase{"(0,Arial,12,0,0,0,B)", 2, "Arial"},
                    FieldCase{"(0,Arial,12,0,0,0,B)", 7, "B"}, FieldCase{"(0,Arial,12,0,0,0,B)", 8, ""},
                    FieldCase{"0,Arial,12)", 2, "Arial"}, FieldCase{"  ( 0 , Times New Roman ,9", 2, "Times New Roman"},
                    FieldCase{"(0,Arial,12", 3, "12"}, FieldCase{"1;2*3_4(5)6", 6, "6"},
                    FieldCase{"(0,My_Font,10)", 3, "Font"}, FieldCase{"plain", 1, ""},
                    FieldCase{"(plain", 1, ""}, FieldCase{"", 1, ""}, FieldCase{"(0,1)", 0, ""}));

struct FontCase {
    const char *text;
    FontParam expected;
    bool ok;
};

// Builds the expected FontParam: the charset is cut to eight bits, and any of the letters B, I, U,
// S in style turns on the matching style flag.
FontParam font(int charset, const char *face, int size, quint32 colour, const char *style = "")
{
    const QString s = QString::fromLatin1(style);
    return FontParam{quint8(charset), QString::fromUtf8(face), size, colour, s.contains('B'),
                     s.contains('I'), s.contains('U'), s.contains('S')};
}

class ParseFontParamTest : public testing::TestWithParam<FontCase> {};

TEST_P(ParseFontParamTest, ReadsEveryField)
{
    // ok starts as the opposite of the expected result, so the test fails unless ParseFontParam
    // sets it.
    bool ok = !GetParam().ok;
    EXPECT_EQ(ParseFontParam(GetParam().text, &ok), GetParam().expected);
    EXPECT_EQ(ok, GetParam().ok);
}

// Lowercase style letters set nothing, and letter order does not matter. With My_Font the fields
// shift, so the size "Font" fails to parse: size 0, colour from 10,0,0, and ok false. Charset 300
// gives 44. The colour parts 256, 257 and -1 give 0, 1 and 255 by keeping the low eight bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseFontParamTest,
    testing::Values(
        FontCase{"0,Times New Roman,11,0,128,0,-)", font(0, "Times New Roman", 11, rgb(0, 128, 0)), true},
        FontCase{"(0,Arial,12,0,0,0,BI", font(0, "Arial", 12, 0, "BI"), true},
        FontCase{"(0,My_Font,10,0,0,0,-)", font(0, "My", 0, rgb(10, 0, 0)), false},
        FontCase{"(0,Arial,12,0,0,0,bi)", font(0, "Arial", 12, 0), true},
        FontCase{"(0,Arial,12,0,0,0,SUB)", font(0, "Arial", 12, 0, "SUB"), true},
        FontCase{"(255,Roman,9,0,128,128,B)", font(255, "Roman", 9, rgb(0, 128, 128), "B"), true},
        FontCase{"2,Lexomancer Phonetic,11,0,128,128,-)",
                 font(2, "Lexomancer Phonetic", 11, rgb(0, 128, 128)), true},
        FontCase{"(300,Arial,12,256,257,-1,)", font(44, "Arial", 12, rgb(0, 1, 255)), true},
        FontCase{"(0,System,18,0,0,255,-)", TSettings::defaultFont(), true},
        FontCase{"", font(0, "", 0, 0), false}));

struct FormatFontCase {
    FontParam font;
    const char *expected;
};

class FormatFontParamTest : public testing::TestWithParam<FormatFontCase> {};

// The second check also requires that parsing the written text gives back the same font.
TEST_P(FormatFontParamTest, WritesTheParenthesisedForm)
{
    EXPECT_EQ(FormatFontParam(GetParam().font), QString(GetParam().expected));
    EXPECT_EQ(ParseFontParam(FormatFontParam(GetParam().font)), GetParam().font);
}

// Style letters are always written in the order B, U, I, S whatever order they were given in, and
// "-" stands for no style.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFontParamTest,
    testing::Values(FormatFontCase{font(0, "Times New Roman", 48, rgb(255, 255, 255)),
                                   "(0,Times New Roman,48,255,255,255,-)"},
                    FormatFontCase{font(134, "幼圆", 12, rgb(1, 2, 3), "ISBU"), "(134,幼圆,12,1,2,3,BUIS)"},
                    FormatFontCase{font(0, "Arial", 9, 0, "I"), "(0,Arial,9,0,0,0,I)"},
                    FormatFontCase{font(255, "Roman", 9, rgb(0, 128, 128), "BS"), "(255,Roman,9,0,128,128,BS)"}));

struct ColourCase {
    const char *text;
    quint32 expected;
    bool ok;
};

class ParseColorTextTest : public testing::TestWithParam<ColourCase> {};

TEST_P(ParseColorTextTest, KeepsTheLowEightBitsOfEachPart)
{
    // ok starts inverted, so the test sees it set either way.
    bool ok = !GetParam().ok;
    EXPECT_EQ(ParseColorText(GetParam().text, &ok), GetParam().expected);
    EXPECT_EQ(ok, GetParam().ok);
}

// Each part keeps its low eight bits (300 gives 44), the parentheses are optional, and ';' also
// separates parts. A non-number or empty text gives 0 with ok false.
INSTANTIATE_TEST_SUITE_P(Cases, ParseColorTextTest,
                         testing::Values(ColourCase{"(300,0,0)", rgb(44, 0, 0), true},
                                         ColourCase{"(0,0,255)", TSettings::DefaultColour, true},
                                         ColourCase{"255,255,0", rgb(255, 255, 0), true},
                                         ColourCase{"(1;2;3", rgb(1, 2, 3), true},
                                         ColourCase{"(red,0,0)", 0, false},
                                         ColourCase{"", 0, false}));

TEST(FormatColorText, WritesRedGreenBlueAndDropsTheHighByte)
{
    EXPECT_EQ(FormatColorText(rgb(255, 255, 0)), "(255,255,0)");
    EXPECT_EQ(FormatColorText(TSettings::DefaultColour), "(0,0,255)");
    // The high bit set above the blue byte is ignored, so only red, green and blue are written.
    EXPECT_EQ(FormatColorText(0x80000000u | rgb(1, 2, 3)), "(1,2,3)");
}

} // namespace
