// The settings file: the system language and the locale rule for fonts,
// reading and writing the record, the keys written at once, and the
// shipped file.

#include "settings/uHandleIni.h"

#include "FullDisk.h"
#include "settings/uIniFile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace lex;

namespace {

// Packs red into the low byte, green into the next and blue into the third, the order the colour
// texts list them; for example rgb(255, 255, 0) = 255 + 65280 = 65535, and rgb(0, 0, 255) = 65536
// * 255 = 16711680.
constexpr quint32 rgb(quint32 r, quint32 g, quint32 b) { return r + 256 * g + 65536 * b; }

// Opening with WriteOnly truncates any older content. The QFile closes when it goes out of scope,
// so the bytes are on disk before the caller reads them. A failed ASSERT_TRUE returns only from
// this helper, not from the calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as an empty array, so a missing file compares equal to ""
// instead of failing the test.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the text under the settings file name in a fresh temporary folder and reads it with the
// given locale. The default locale en_US is not a Chinese system, so the font locale rule takes
// its non-Chinese branch. The folder is deleted on return, so only the returned TSettings outlives
// the file.
TSettings readText(const QByteArray &text, const QLocale &locale = QLocale("en_US"))
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexomancer.Ini");
    writeFile(path, text);
    TSettings s;
    EXPECT_TRUE(ReadSettings(path, s, locale));
    return s;
}

// ---- System language and the locale rule ----

struct LocaleCase {
    // Locale name passed to QLocale; the two flags are the expected IsChineseSystem and
    // IsSimplifiedChineseSystem results.
    const char *locale;
    bool chinese;
    bool simplified;
};

class SystemLanguage : public testing::TestWithParam<LocaleCase> {};

// Both checks run on the same QLocale, so each row pins the pair of answers for one system.
TEST_P(SystemLanguage, RecognisesTheFourChineseSystems)
{
    const QLocale locale(GetParam().locale);
    EXPECT_EQ(IsChineseSystem(locale), GetParam().chinese);
    EXPECT_EQ(IsSimplifiedChineseSystem(locale), GetParam().simplified);
}

// zh_TW, zh_CN, zh_HK and zh_SG count as Chinese, and only zh_CN counts as simplified. zh_MO is
// expected false even though its language is Chinese, so the check is not the language alone.
INSTANTIATE_TEST_SUITE_P(Cases, SystemLanguage,
                         testing::Values(LocaleCase{"zh_TW", true, false}, LocaleCase{"zh_CN", true, true},
                                         LocaleCase{"zh_HK", true, false}, LocaleCase{"zh_SG", true, false},
                                         LocaleCase{"zh_MO", false, false}, LocaleCase{"en_US", false, false},
                                         LocaleCase{"ja_JP", false, false}));

struct LocaleRuleCase {
    const char *locale;
    // Raw font text stored under both font keys; expected is the text FormatFontParam gives back
    // after reading.
    const char *fontText;
    const char *expected;
};

class FontLocaleRule : public testing::TestWithParam<LocaleRuleCase> {};

// The same text goes under two different font keys, so a row passes only if the rule is applied to
// each font key read, not to one of them.
TEST_P(FontLocaleRule, AppliesToEveryFontReadWithCharsetOne)
{
    const TSettings s = readText("[FontAndColor]\nWordFont=" + QByteArray(GetParam().fontText)
                                     + "\nTipsFont=" + GetParam().fontText + "\n",
                                 QLocale(GetParam().locale));
    EXPECT_EQ(FormatFontParam(s.WordFont), QString::fromUtf8(GetParam().expected));
    EXPECT_EQ(FormatFontParam(s.TipsFont), QString::fromUtf8(GetParam().expected));
}

// Charset 1 under en_GB becomes charset 0 with face Times New Roman, and under zh_CN or zh_TW it
// becomes 134 with face 幼圆; size, colour and style are kept. Charset 0 is left alone. 257 acts
// like 1 because the charset keeps only eight bits (257 - 256 = 1), as 300 parses to 44 in the
// font parser cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontLocaleRule,
    testing::Values(
        LocaleRuleCase{"en_GB", "(1,Whatever,20,1,2,3,B)", "(0,Times New Roman,20,1,2,3,B)"},
        LocaleRuleCase{"zh_CN", "(1,Whatever,20,1,2,3,B)", "(134,幼圆,20,1,2,3,B)"},
        LocaleRuleCase{"zh_TW", "(1,Whatever,20,1,2,3,-)", "(134,幼圆,20,1,2,3,-)"},
        LocaleRuleCase{"zh_CN", "(0,Arial,20,1,2,3,-)", "(0,Arial,20,1,2,3,-)"},
        LocaleRuleCase{"zh_CN", "(257,Arial,20,1,2,3,-)", "(134,幼圆,20,1,2,3,-)"}));

// ---- Reading ----

TEST(ReadSettings, AMissingFileGivesTheDefaults)
{
    // The settings start with non-default values, so the test shows that reading a missing file
    // succeeds and resets every field to the defaults rather than keeping what the caller held.
    QTemporaryDir dir;
    TSettings s;
    s.RunTimes = 9;
    s.SearchSites = {"a http://a/?q="};
    EXPECT_TRUE(ReadSettings(dir.filePath("Lexomancer.Ini"), s, QLocale("en_US")));
    EXPECT_EQ(s, TSettings());
    EXPECT_EQ(FormatFontParam(s.WordFont), "(0,System,18,0,0,255,-)");
    EXPECT_EQ(s.WordBackgroundColor, rgb(0, 0, 255));
    // The defaults give hasPaneLook false, while files that store font keys (the unreadable-font
    // case and the shipped file) give true.
    EXPECT_FALSE(s.hasPaneLook());
}

const QByteArray FiveSites = "[SearchWordOnWeb]\nA=a http://a/?q=\nb= b http://b/?q= \nC=c\nD=d\nE=e\n";

struct SiteIndexCase {
    const char *index;
    int expected;
};

class CurrentSiteIndex : public testing::TestWithParam<SiteIndexCase> {};

// With five sites, the valid indexes are 0 to 4. Any index outside that range, or text that is not
// a number, selects site 0.
TEST_P(CurrentSiteIndex, OutOfRangeSelectsTheFirstSite)
{
    const TSettings s = readText("[Run]\nCurrentRequestURLIndex=" + QByteArray(GetParam().index) + "\n" + FiveSites);
    EXPECT_EQ(s.CurrentRequestURLIndex, GetParam().expected);
    EXPECT_EQ(s.SearchSites, QStringList({"a http://a/?q=", "b http://b/?q=", "c", "d", "e"}));
}

// 4 is kept. 5 equals the site count and so is already out of range. -2 and the non-number x also
// give 0.
INSTANTIATE_TEST_SUITE_P(Cases, CurrentSiteIndex,
                         testing::Values(SiteIndexCase{"4", 4}, SiteIndexCase{"7", 0}, SiteIndexCase{"5", 0},
                                         SiteIndexCase{"-2", 0}, SiteIndexCase{"x", 0}));

TEST(ReadSettings, WithoutSitesTheIndexIsZero)
{
    // With no sites even index 1 is out of range, so an empty list always yields 0.
    EXPECT_EQ(readText("[Run]\nCurrentRequestURLIndex=1\n").CurrentRequestURLIndex, 0);
}

TEST(ReadSettings, ReadsTheRunValuesAsTheyAreStored)
{
    // Section and key names match without case ([run], SELECTTYPE). Width is given in hex to show
    // that the 0x form is read.
    const TSettings s = readText("[run]\nSELECTTYPE=258\nSpeedSecondsPerWord=15\nRunTimes=0\n"
                                 "ListSet=11,12\nForWhat=GRE Edition\nShowRootDot=0\nWordListInGRE=7\n"
                                 "UseLocalDefinition=yes\n[UserWordList]\nUserListName_3=Verbs\n"
                                 "[FormParam]\nWidth=0x400\nHeight=600\n");
    // 258 reads as 2, and 257 reads as 1 in the range cases; both fit only the low eight bits
    // counting before the range check.
    EXPECT_EQ(s.SelectType, 2);
    EXPECT_EQ(s.SpeedSecondsPerWord, 15);
    EXPECT_EQ(s.RunTimes, 0);
    // A stored list set is wrapped in commas on reading: "11,12" becomes ",11,12,".
    EXPECT_EQ(s.ListSet, ",11,12,");
    EXPECT_EQ(s.ForWhat, "GRE Edition");
    EXPECT_FALSE(s.ShowRootDot);
    // Any non-zero whole number is true, so 7 reads as true. "yes" is not a number, so
    // UseLocalDefinition keeps its default, false.
    EXPECT_TRUE(s.WordListInGRE);
    EXPECT_FALSE(s.UseLocalDefinition);
    // Only slot 3 is stored; the other three of the four list names keep their default names.
    EXPECT_EQ(s.UserListNames, QStringList({"My List 1", "My List 2", "Verbs", "My List 4"}));
    EXPECT_EQ(s.Width, 1024);
    EXPECT_EQ(s.Height, 600);
}

TEST(ReadSettings, AFontOrColourThatIsNotReadableTakesItsDefault)
{
    // The underscore in My_Font is a field delimiter, so the fields shift and the size field
    // becomes "Font". That is not a number, so the whole font falls back to the default. The
    // examples font lacks its closing parenthesis and is still read.
    const TSettings s = readText("[FontAndColor]\nWordFont=(0,My_Font,10,0,0,0,-)\nTipsColor=(a,b,c)\n"
                                 "DefinitionColor=(1,2,3)\nExamplesFont=(0,Arial,12,0,0,0,BI\n");
    EXPECT_EQ(s.WordFont, TSettings::defaultFont());
    EXPECT_EQ(s.TipsColor, TSettings::DefaultColour);
    EXPECT_EQ(s.DefinitionColor, rgb(1, 2, 3));
    EXPECT_EQ(FormatFontParam(s.ExamplesFont), "(0,Arial,12,0,0,0,BI)");
    EXPECT_TRUE(s.hasPaneLook());
}

// The text is encoded in GB18030 with CR LF endings; it is not valid UTF-8, so the reader must
// fall back to the Chinese code page for both the list name and the font face.
TEST(ReadSettings, ReadsAFileInTheChineseCodePage)
{
    QStringEncoder gb("GB18030");
    const TSettings s = readText(gb(QStringLiteral("[UserWordList]\r\nUserListName_1=动词\r\n"
                                                   "[FontAndColor]\r\nWordFont=(134,幼圆,30,0,0,0,B)\r\n")));
    EXPECT_EQ(s.UserListNames.at(0), QStringLiteral("动词"));
    EXPECT_EQ(FormatFontParam(s.WordFont), QStringLiteral("(134,幼圆,30,0,0,0,B)"));
}

// ---- Writing ----

const QStringList RunOrder = {
    "RunTimes", "UseLocalDefinition", "LastWordSetCondition", "LastWord", "UseInternetGoogleImages",
    "AutoScrollGooglePage", "LocalGoogleImagesDirectory", "WordAudioDirectory", "WordImageDirectory",
    "UppercaseWord", "ShowRootDot", "ShowPhoneticSymbol", "AmericanPhonetic", "ShowWordMeanings", "ShowRootMeanings",
    "ShowWordLevelFrame", "ShowTestItemInProperty", "SpeedSecondsPerWord", "SoundTimesPerWord",
    "DefinitionShowDealyIndex", "ShowTipAtStartUp", "ContinueWhereLeftOff", "CurrentRequestURLIndex", "CurrentLanguage",
    "SelectType", "WordListIndex", "WordListFileName", "WordListInGRE"};
// RunOrder, FormOrder and FontOrder give the exact key order WriteSettings produces in its three
// sections; ListSet and ForWhat are not among the Run keys it writes.
const QStringList FormOrder = {"Width", "Height", "EnglishMeaningsMemoHeight", "ExampleItemsMemoTop"};
const QStringList FontOrder = {
    "WordBackgroundColor", "WordRootTextColor", "PhoneticBracketFont", "PhoneticSymbolFont", "WordFont",
    "WordMeaningsFont", "RootMeaningsFont", "DefinitionFont", "ExamplesFont", "TestItemsFont",
    "SynonymsFont", "TipsFont", "DefinitionColor", "ExamplesColor", "TestItemsColor", "SynonymsColor",
    "TipsColor"};

// A fresh write creates only Run, FormParam and FontAndColor. The list names and search sites are
// written by SaveUserListName and AddSearchURLToIni instead. The file uses LF endings and writes
// booleans as 0 or 1.
TEST(WriteSettings, ANewFileHoldsTheExitKeysInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexomancer.Ini");
    ASSERT_TRUE(WriteSettings(path, TSettings()));
    TIniFile ini;
    ASSERT_TRUE(ini.load(path));
    EXPECT_EQ(ini.sectionKeys("Run"), RunOrder);
    EXPECT_EQ(ini.sectionKeys("FormParam"), FormOrder);
    EXPECT_EQ(ini.sectionKeys("FontAndColor"), FontOrder);
    EXPECT_FALSE(ini.hasSection("UserWordList"));
    EXPECT_FALSE(ini.hasSection("SearchWordOnWeb"));
    EXPECT_TRUE(readFile(path).startsWith("[Run]\nRunTimes=0\nUseLocalDefinition=0\n"));
}

TEST(WriteSettings, EveryKeyComesBackAsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexomancer.Ini");
    // ListSet, ForWhat, a list name and five sites are stored first; WriteSettings does not write
    // these keys, so reading them back shows they survived the rewrite.
    writeFile(path, "[Run]\nListSet=3\nForWhat=Other\n[UserWordList]\nUserListName_2=Mine\n" + FiveSites);
    TSettings s;
    ASSERT_TRUE(ReadSettings(path, s, QLocale("en_US")));
    // The condition holds several '=' signs; it comes back whole because a line is split only at
    // its first '='.
    s.RunTimes = 12; s.UseLocalDefinition = true; s.LastWordSetCondition = "Level = 3 and x=y";
    s.LastWord = "zeal"; s.UppercaseWord = true; s.ShowRootDot = false; s.ShowPhoneticSymbol = true;
    s.ShowWordMeanings = false; s.ShowRootMeanings = false; s.ShowWordLevelFrame = false;
    s.ShowTestItemInProperty = true; s.SpeedSecondsPerWord = 15; s.SoundTimesPerWord = 4;
    s.DefinitionShowDealyIndex = -1; s.ShowTipAtStartUp = false; s.CurrentRequestURLIndex = 3;
    s.UseInternetGoogleImages = false; s.AutoScrollGooglePage = false;
    s.LocalGoogleImagesDirectory = "C:\\Images\\"; s.WordAudioDirectory = "/opt/lex/WordAudio/";
    s.CurrentLanguage = "Chinese"; s.SelectType = 1; s.WordListIndex = 2; s.WordListFileName = "GRE.txt";
    s.WordListInGRE = false; s.WordImageDirectory = "/opt/lex/WordImage/";
    s.Width = 1000; s.Height = 700; s.EnglishMeaningsMemoHeight = 120; s.ExampleItemsMemoTop = 300;
    s.WordBackgroundColor = rgb(0, 0, 0); s.WordRootTextColor = rgb(255, 255, 0);
    // The fonts cover several charsets, a face with blanks, and every style letter, so each part
    // of the font text is exercised on the round trip.
    s.PhoneticBracketFont = ParseFontParam("(255,Roman,9,0,128,128,B)");
    s.PhoneticSymbolFont = ParseFontParam("(2,Lexomancer Phonetic,11,0,128,128,-)");
    s.WordFont = ParseFontParam("(0,Times New Roman,48,255,255,255,U)");
    s.WordMeaningsFont = ParseFontParam("(0,Verdana,11,255,255,255,I)");
    s.RootMeaningsFont = ParseFontParam("(0,Times New Roman,11,0,128,0,S)");
    s.DefinitionFont = ParseFontParam(QStringLiteral("(134,幼圆,10,1,0,0,-)"));
    s.ExamplesFont = ParseFontParam("(0,A,11,2,0,0,-)");
    s.TestItemsFont = ParseFontParam("(0,B,12,3,0,0,-)");
    s.SynonymsFont = ParseFontParam("(0,C,13,4,0,0,-)");
    s.TipsFont = ParseFontParam("(0,D,14,5,0,0,BUIS)");
    s.DefinitionColor = 6; s.ExamplesColor = 7; s.TestItemsColor = 8; s.SynonymsColor = 9; s.TipsColor = 10;
    ASSERT_TRUE(WriteSettings(path, s));
    TSettings again;
    ASSERT_TRUE(ReadSettings(path, again, QLocale("en_US")));
    EXPECT_EQ(again, s);
    EXPECT_EQ(again.ListSet, ",3,");
    EXPECT_EQ(again.UserListNames.at(1), "Mine");
}

// The stored file has a comment, an unknown Run key, a whole unknown section, CR LF endings and a
// key with leading blanks.
TEST(WriteSettings, KeepsUnknownKeysAndSectionsInPlace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexomancer.Ini");
    writeFile(path, "; notes\r\n[Run]\r\nRunTimes=4\r\nMystery=keep me\r\nListSet=1,2\r\n\r\n"
                    "[Extra]\r\nFoo=bar\r\n\r\n[SearchWordOnWeb]\r\n  RequestURL_1= a http://a/?q=\r\n");
    TSettings s;
    s.RunTimes = 5;
    // Only RunTimes is replaced in place. Every other Run key is appended after the last existing
    // Run key, before the blank line, and FormParam, being new, goes at the end.
    ASSERT_TRUE(WriteSettings(path, s));
    const QString text = QString::fromUtf8(readFile(path));
    // The output uses LF only; the existing lines keep their text and order.
    EXPECT_TRUE(text.startsWith("; notes\n[Run]\nRunTimes=5\nMystery=keep me\nListSet=1,2\nUseLocalDefinition=0\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("WordListInGRE=1\n\n[Extra]\nFoo=bar\n\n[SearchWordOnWeb]\n"
                              "  RequestURL_1= a http://a/?q=\n\n[FormParam]\nWidth=0\n"))
        << text.toStdString();
}

// A plain file sits where a folder is needed, so the settings file cannot be created below it. The
// error must name the path in native separators, and the plain file must stay untouched.
TEST(WriteSettings, AFileThatCannotBeWrittenIsReportedByName)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath("Lexomancer");
    writeFile(blocker, "a plain file");
    const QString path = blocker + "/Lexomancer.Ini";
    QString error;
    EXPECT_FALSE(WriteSettings(path, TSettings(), &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    EXPECT_EQ(readFile(blocker), "a plain file");
}

// ---- Keys written at once ----

const QByteArray Before = "[Run]\nRunTimes=3\n\n[UserWordList]\nUserListName_1=Nouns\nuserlistname_2=Old\n\n"
                          "[SearchWordOnWeb]\nRequestURL_1=a http://a/?q=\n";

// Before holds the second list name under a lowercase key and has a section after UserWordList, so
// the writes must match without case and insert inside the section.
TEST(SaveUserListName, ReplacesOnlyThatName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexomancer.Ini");
    writeFile(path, Before);
    // Slot 2 is rewritten on its own line with the canonical key spelling. Slot 4 is new and goes
    // after the last key of the section, ahead of the blank line.
    ASSERT_TRUE(SaveUserListName(path, 2, "Verbs"));
    ASSERT_TRUE(SaveUserListName(path, 4, "Idioms"));
    EXPECT_EQ(readFile(path), "[Run]\nRunTimes=3\n\n[UserWordList]\nUserListName_1=Nouns\nUserListName_2=Verbs\n"
                              "UserListName_4=Idioms\n\n[SearchWordOnWeb]\nRequestURL_1=a http://a/?q=\n");
    QString error;
    // Slot 5 lies past the four list names, so the call is refused and reports an error.
    EXPECT_FALSE(SaveUserListName(path, 5, "No", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(AddSearchURLToIni, AppendsTheSiteWithTwoLeadingBlanks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexomancer.Ini");
    writeFile(path, Before);
    // The entry is written with two blanks before the key and one after '='. Reading trims both,
    // so the sites list shows it bare.
    ASSERT_TRUE(AddSearchURLToIni(path, "mysite http://b/?&lang=en&term=", 2));
    EXPECT_EQ(readFile(path), Before + "  RequestURL_2= mysite http://b/?&lang=en&term=\n");
    TSettings s;
    ASSERT_TRUE(ReadSettings(path, s));
    EXPECT_EQ(s.SearchSites, QStringList({"a http://a/?q=", "mysite http://b/?&lang=en&term="}));
    // The lowercase userlistname_2 key is still found, so appending a site left the other sections
    // alone.
    EXPECT_EQ(s.UserListNames.at(1), "Old");
    // An entry of blanks only is refused.
    EXPECT_FALSE(AddSearchURLToIni(path, "  ", 3));
}

TEST(AddSearchURLToIni, StartsTheSectionInAFileWithoutOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexomancer.Ini");
    // With no file at all, the write creates one holding just the search section.
    ASSERT_TRUE(AddSearchURLToIni(path, "x http://x/?q=", 1));
    EXPECT_EQ(readFile(path), "[SearchWordOnWeb]\n  RequestURL_1= x http://x/?q=\n");
}

// ---- Values with line breaks ----

TEST(WriteSettings, TextsWithLineBreaksStayOnTheirLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexomancer.Ini");
    writeFile(path, "[Run]\nRunTimes=41\n\n[UserWordList]\nUserListName_1=Nouns\n");
    TSettings s;
    ASSERT_TRUE(ReadSettings(path, s, QLocale("en_US")));
    // Each value carries line breaks, a lone CR, a NUL or a control character. Each of these must
    // be written as a blank, so that injected text such as "[Run]\nRunTimes=0" cannot start a new
    // section or key.
    s.LastWord = "zeal\n[Run]\nRunTimes=0\n";
    s.LastWordSetCondition = " 1 = 1 \r\n and IsInCET_4=True";
    s.CurrentLanguage = QString("Eng") + QChar(0) + "lish";
    s.WordListFileName = "GRE\r.wdl";
    s.WordAudioDirectory = "/a\x01/";
    s.WordFont.face = "Times\nNew Roman";
    ASSERT_TRUE(WriteSettings(path, s));
    TIniFile ini;
    ASSERT_TRUE(ini.load(path));
    // RunTimes stays a single key, and UserWordList still holds only its one name, so nothing was
    // injected.
    EXPECT_EQ(ini.sectionKeys("Run").count("RunTimes"), 1);
    EXPECT_EQ(ini.sectionKeys("UserWordList"), QStringList({"UserListName_1"}));
    TSettings again;
    ASSERT_TRUE(ReadSettings(path, again, QLocale("en_US")));
    EXPECT_EQ(again.RunTimes, 41);
    // Line breaks became blanks, and the trailing break was trimmed on reading.
    EXPECT_EQ(again.LastWord, "zeal [Run] RunTimes=0");
    // In " 1 = 1 \r\n and" the blank after "1", one blank for the CR LF pair and the blank before
    // "and" give three blanks. The leading blank is trimmed.
    EXPECT_EQ(again.LastWordSetCondition, "1 = 1   and IsInCET_4=True");
    EXPECT_EQ(again.CurrentLanguage, "Eng lish");
    EXPECT_EQ(again.WordListFileName, "GRE .wdl");
    EXPECT_EQ(again.WordAudioDirectory, "/a /");
    EXPECT_EQ(again.WordFont.face, "Times New Roman");
    EXPECT_EQ(again.UserListNames.at(0), "Nouns");
}

struct AtOnceCase {
    // Label shown on failure; write performs one immediate write to the file at path; section and
    // key locate the value; stored is the raw text readString must return.
    const char *what;
    std::function<bool(const QString &path)> write;
    const char *section;
    const char *key;
    const char *stored;
};

// Lets gtest print the case by its label instead of dumping the struct's bytes, which include a
// std::function.
void PrintTo(const AtOnceCase &c, std::ostream *os)
{
    *os << c.what;
}

class WrittenAtOnce : public testing::TestWithParam<AtOnceCase> {};

// After each write, Run must still hold only RunTimes, with value 3, and the first list name must
// be unchanged. This proves the value stayed on one line.
TEST_P(WrittenAtOnce, AValueWithLineBreaksStaysOneKey)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexomancer.Ini");
    writeFile(path, Before);
    ASSERT_TRUE(GetParam().write(path));
    TIniFile ini;
    ASSERT_TRUE(ini.load(path));
    EXPECT_EQ(ini.sectionKeys("Run"), QStringList({"RunTimes"})) << GetParam().what;
    EXPECT_EQ(ini.readString(GetParam().section, GetParam().key), GetParam().stored) << GetParam().what;
    TSettings s;
    ASSERT_TRUE(ReadSettings(path, s, QLocale("en_US")));
    EXPECT_EQ(s.RunTimes, 3) << GetParam().what;
    EXPECT_EQ(s.UserListNames.at(0), "Nouns") << GetParam().what;
}

// A pasted CR LF name, a NUL inside a name, and a site entry with LF breaks each end up as one
// key, with every break turned into a blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrittenAtOnce,
    testing::Values(
        AtOnceCase{"pasted list name",
                   [](const QString &p) { return SaveUserListName(p, 2, "My\r\nVerbs\r\n[Run]\r\nRunTimes=0"); },
                   "UserWordList", "UserListName_2", "My Verbs [Run] RunTimes=0"},
        AtOnceCase{"list name with NUL",
                   [](const QString &p) { return SaveUserListName(p, 3, QString("a") + QChar(0) + "b"); },
                   "UserWordList", "UserListName_3", "a b"},
        AtOnceCase{"site entry",
                   [](const QString &p) { return AddSearchURLToIni(p, "x\nhttp://x/?q=\n[Run]\nRunTimes=0", 2); },
                   "SearchWordOnWeb", "RequestURL_2", "x http://x/?q= [Run] RunTimes=0"}));

// Two control characters and nothing else make an entry with no usable text. The call is refused
// with an error, and the file is left byte for byte as it was.
TEST(AddSearchURLToIni, AnEntryOfControlCharactersIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexomancer.Ini");
    writeFile(path, Before);
    QString error;
    EXPECT_FALSE(AddSearchURLToIni(path, "\x01\x02", 2, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(path), Before);
}

TEST(WriteSettings, OneStrayByteDoesNotGarbleTheChineseSettings)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexomancer.Ini");
    // The file is UTF-8 except for one Latin-1 byte in LastWord. Since lines are decoded one by
    // one, that byte must not stop the Chinese lines from being read as UTF-8.
    writeFile(path, "[Run]\r\nLastWord=caf\xe9\r\n[UserWordList]\r\nUserListName_1="
                        + QStringLiteral("我的词表").toUtf8() + "\r\n[FontAndColor]\r\nWordFont="
                        + QStringLiteral("(134,幼圆,30,0,0,0,B)").toUtf8() + "\r\n");
    TSettings s;
    ASSERT_TRUE(ReadSettings(path, s, QLocale("zh_CN")));
    EXPECT_EQ(s.UserListNames.at(0), QStringLiteral("我的词表"));
    EXPECT_EQ(s.WordFont.face, QStringLiteral("幼圆"));
    // After the rewrite the whole file is UTF-8, so the list name appears as UTF-8 bytes with an
    // LF ending.
    ASSERT_TRUE(WriteSettings(path, s));
    TSettings again;
    ASSERT_TRUE(ReadSettings(path, again, QLocale("zh_CN")));
    EXPECT_EQ(again.UserListNames.at(0), QStringLiteral("我的词表"));
    EXPECT_EQ(again.WordFont.face, QStringLiteral("幼圆"));
    EXPECT_TRUE(readFile(path).contains(QStringLiteral("UserListName_1=我的词表\n").toUtf8()));
}

// ---- Numbers kept to their ranges ----

struct RangeCase {
    const char *line;                  // section and key=value
    // Picks the field to check out of the settings read.
    std::function<int(const TSettings &)> field;
    int expected;
};

void PrintTo(const RangeCase &c, std::ostream *os)
{
    *os << c.line;
}

class NumberRange : public testing::TestWithParam<RangeCase> {};

TEST_P(NumberRange, KeepsTheValueToItsRange)
{
    // The line is split at '|' into section and "key=value". FiveSites is added so that
    // CurrentRequestURLIndex has five sites to be checked against.
    const QByteArray line = GetParam().line;
    const qsizetype bar = line.indexOf('|');
    const TSettings s = readText("[" + line.left(bar) + "]\n" + line.mid(bar + 1) + "\n" + FiveSites);
    EXPECT_EQ(GetParam().field(s), GetParam().expected) << line.constData();
}

// Shared by the two WordFont rows.
int fontSize(const TSettings &s) { return s.WordFont.size; }

// Expected ranges: SpeedSecondsPerWord 1 to 40; SoundTimesPerWord 0 to 10; RunTimes 0 to
// 2147483646. DefinitionShowDealyIndex and WordListIndex give -1 when out of range, with 8 and 28
// kept. SelectType gives 0 when out of range. Width and the other form values run 0 to 16384, and
// font size 0 to 400. 0x7fffffff parses to 2147483647 before being clamped, for example to 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberRange,
    testing::Values(
        RangeCase{"Run|SpeedSecondsPerWord=3000000", [](const TSettings &s) { return s.SpeedSecondsPerWord; }, 40},
        RangeCase{"Run|SpeedSecondsPerWord=0x7fffffff", [](const TSettings &s) { return s.SpeedSecondsPerWord; }, 40},
        RangeCase{"Run|SpeedSecondsPerWord=0", [](const TSettings &s) { return s.SpeedSecondsPerWord; }, 1},
        RangeCase{"Run|SpeedSecondsPerWord=-5", [](const TSettings &s) { return s.SpeedSecondsPerWord; }, 1},
        RangeCase{"Run|SpeedSecondsPerWord=12", [](const TSettings &s) { return s.SpeedSecondsPerWord; }, 12},
        RangeCase{"Run|SoundTimesPerWord=1000", [](const TSettings &s) { return s.SoundTimesPerWord; }, 10},
        RangeCase{"Run|SoundTimesPerWord=-1", [](const TSettings &s) { return s.SoundTimesPerWord; }, 0},
        RangeCase{"Run|SoundTimesPerWord=0", [](const TSettings &s) { return s.SoundTimesPerWord; }, 0},
        RangeCase{"Run|RunTimes=2147483647", [](const TSettings &s) { return s.RunTimes; }, 2147483646},
        RangeCase{"Run|RunTimes=-3", [](const TSettings &s) { return s.RunTimes; }, 0},
        RangeCase{"Run|DefinitionShowDealyIndex=100", [](const TSettings &s) { return s.DefinitionShowDealyIndex; }, -1},
        RangeCase{"Run|DefinitionShowDealyIndex=-7", [](const TSettings &s) { return s.DefinitionShowDealyIndex; }, -1},
        RangeCase{"Run|DefinitionShowDealyIndex=8", [](const TSettings &s) { return s.DefinitionShowDealyIndex; }, 8},
        RangeCase{"Run|SelectType=5", [](const TSettings &s) { return s.SelectType; }, 0},
        RangeCase{"Run|SelectType=-1", [](const TSettings &s) { return s.SelectType; }, 0},
        RangeCase{"Run|SelectType=257", [](const TSettings &s) { return s.SelectType; }, 1},
        RangeCase{"Run|WordListIndex=100000", [](const TSettings &s) { return s.WordListIndex; }, -1},
        RangeCase{"Run|WordListIndex=-9", [](const TSettings &s) { return s.WordListIndex; }, -1},
        RangeCase{"Run|WordListIndex=28", [](const TSettings &s) { return s.WordListIndex; }, 28},
        RangeCase{"Run|CurrentRequestURLIndex=0x7fffffff", [](const TSettings &s) { return s.CurrentRequestURLIndex; }, 0},
        RangeCase{"FormParam|Width=1000000", [](const TSettings &s) { return s.Width; }, 16384},
        RangeCase{"FormParam|Width=-10", [](const TSettings &s) { return s.Width; }, 0},
        RangeCase{"FormParam|Height=0xffffff", [](const TSettings &s) { return s.Height; }, 16384},
        RangeCase{"FormParam|EnglishMeaningsMemoHeight=2147483647",
                  [](const TSettings &s) { return s.EnglishMeaningsMemoHeight; }, 16384},
        RangeCase{"FormParam|ExampleItemsMemoTop=-1", [](const TSettings &s) { return s.ExampleItemsMemoTop; }, 0},
        RangeCase{"FontAndColor|WordFont=(0,Arial,100000,0,0,0,-)", fontSize, 400},
        RangeCase{"FontAndColor|WordFont=(0,Arial,-12,0,0,0,-)", fontSize, 0},
        RangeCase{"FontAndColor|TipsFont=(0,Arial,0x7fffffff,0,0,0,-)",
                  [](const TSettings &s) { return s.TipsFont.size; }, 400},
        RangeCase{"FontAndColor|PhoneticSymbolFont=(2,Lexomancer Phonetic,11,0,0,0,-)",
                  [](const TSettings &s) { return s.PhoneticSymbolFont.size; }, 11}));

// The stored values are 2147483647, one less, and 0xffffffff, which reads as -1. After reading at
// start, and again after a write and a second read at start, the run count must stay positive.
TEST(ReadSettingsAtStart, TheRunCountNeverWrapsToNegative)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexomancer.Ini");
    for (const QByteArray &stored : {QByteArray("2147483647"), QByteArray("2147483646"), QByteArray("0xffffffff")}) {
        writeFile(path, "[Run]\nRunTimes=" + stored + "\n");
        TSettings s;
        ASSERT_TRUE(ReadSettingsAtStart(path, s, QLocale("en_US")));
        EXPECT_GT(s.RunTimes, 0) << stored.constData();
        ASSERT_TRUE(WriteSettings(path, s));
        ASSERT_TRUE(ReadSettingsAtStart(path, s, QLocale("en_US")));
        EXPECT_GT(s.RunTimes, 0) << stored.constData();
    }
}

// ---- The shipped file ----

TEST(ShippedSettings, HoldsEveryKeyAndFiveSites)
{
    // LEX_DIST_DIR names the folder of the file that ships with the program.
    const QString path = QStringLiteral(LEX_DIST_DIR "/Lexomancer.Ini");
    TIniFile ini;
    ASSERT_TRUE(ini.load(path));
    // The shipped Run section adds ListSet and ForWhat after the keys WriteSettings writes; the
    // other sections match the written order exactly.
    EXPECT_EQ(ini.sectionKeys("Run"), RunOrder + QStringList({"ListSet", "ForWhat"}));
    EXPECT_EQ(ini.sectionKeys("FormParam"), FormOrder);
    EXPECT_EQ(ini.sectionKeys("FontAndColor"), FontOrder);
    EXPECT_EQ(ini.sectionKeys("UserWordList").size(), 4);

    TSettings s;
    ASSERT_TRUE(ReadSettings(path, s, QLocale("en_US")));
    EXPECT_EQ(s.RunTimes, 0);
    EXPECT_FALSE(s.UseLocalDefinition);
    EXPECT_TRUE(s.ShowPhoneticSymbol);
    EXPECT_FALSE(s.WordListInGRE);
    EXPECT_EQ(s.CurrentLanguage, "English");
    EXPECT_EQ(s.ListSet, "");
    // Four list name keys are present, but their values equal the defaults.
    EXPECT_EQ(s.UserListNames, TSettings().UserListNames);
    EXPECT_EQ(s.WordBackgroundColor, rgb(0, 0, 0));
    EXPECT_EQ(s.WordRootTextColor, rgb(255, 255, 0));
    EXPECT_EQ(FormatFontParam(s.WordFont), "(0,Times New Roman,48,255,255,255,-)");
    EXPECT_EQ(FormatFontParam(s.PhoneticBracketFont), "(255,Roman,9,0,128,128,B)");
    EXPECT_TRUE(s.hasPaneLook());
    ASSERT_EQ(s.SearchSites.size(), 5);
    // Each site must be exactly a name and an https address, separated by one blank, with the
    // address ending in '='.
    for (const QString &site : s.SearchSites) {
        const QStringList parts = site.split(' ');
        ASSERT_EQ(parts.size(), 2) << site.toStdString();
        EXPECT_TRUE(parts[1].startsWith("https://")) << site.toStdString();
        EXPECT_TRUE(parts[1].endsWith('=')) << site.toStdString();
    }
}

TEST(WriteSettings, AFullDiskKeepsTheSettingsFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexomancer.Ini");
    // The shipped file is copied and then made writable by its owner, so that any refusal of the
    // write comes from the disk object below rather than from file permissions.
    ASSERT_TRUE(QFile::copy(QStringLiteral(LEX_DIST_DIR "/Lexomancer.Ini"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    TSettings s;
    ASSERT_TRUE(ReadSettings(path, s, QLocale("en_US")));
    s.RunTimes = 41;
    QString error;
    {
        // The write is made while the disk object is alive; it is destroyed at the closing brace,
        // before the file is checked.
        lex::test::FullDisk disk;
        EXPECT_FALSE(WriteSettings(path, s, &error));
    }
    // The error must name the file, and the bytes on disk must match those read before the write.
    EXPECT_TRUE(error.contains("Lexomancer.Ini")) << error.toStdString();
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

} // namespace

namespace {

TEST(SetPositions, AreKeptUnderAKeyOfEachSetAndComeBackAsWritten)
{
    const struct {
        int type;
        const char *condition, *file;
    } sets[] = {{0, "IsInCET_4", ""}, {0, "IsInCET_4 and LearnLevel='A'", ""}, {1, "", "Mine.txt"}, {2, "IsInCET_4", ""}};
    QSet<QString> keys;
    for (const auto &set : sets) {
        const QString key = SetPositionKey(set.type, set.condition, set.file);
        // Keys must hold only letters and digits so that they can stand as INI key names.
        EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9]+$").match(key).hasMatch()) << key.toStdString();
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 4) << "each set has its own key";
    // The condition is trimmed (" " matches "") and the file name is matched without case, so both
    // calls name the same set.
    EXPECT_EQ(SetPositionKey(1, "", "Mine.txt"), SetPositionKey(1, " ", "MINE.TXT"));

    QTemporaryDir dir;
    const QString path = dir.filePath("Lexomancer.Ini");
    TSettings s;
    s.ContinueWhereLeftOff = true;
    s.SetPositions.insert(SetPositionKey(0, "IsInCET_4", ""), "abandon");
    s.SetPositions.insert(SetPositionKey(1, "", "Mine.txt"), "zeal");
    // Positions stored under these keys must come back as the same map, along with the flag that
    // turns them on.
    ASSERT_TRUE(WriteSettings(path, s));
    TSettings back;
    ASSERT_TRUE(ReadSettings(path, back, QLocale("en_US")));
    EXPECT_TRUE(back.ContinueWhereLeftOff);
    EXPECT_EQ(back.SetPositions, s.SetPositions);
}

} // namespace
