// How the word view cuts a word and writes it as markup, and the text rules
// of the labels under the word.

#include "app/uRichWord.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace lex;

namespace {

// Turns a UTF-8 literal into a QString.
QString u8(const char *text) { return QString::fromUtf8(text); }

// Builds morpheme slots from one literal per slot.
TMorphemeSlots slotsOf(std::array<const char *, kMorphemeSlots> texts)
{
    TMorphemeSlots result;
    for (int i = 0; i < kMorphemeSlots; ++i)
        result[i] = u8(texts[i]);
    return result;
}

// Slots 0, 2 and 4 hold in, spect and ion; the other slots are empty.
const TMorphemeSlots kInspection = slotsOf({"in", "", "spect", "", "ion", ""});

// Expected markup for one piece: bold Times New Roman at the given size and colour name. The text
// is inserted as given, so escaped text must be passed already escaped.
QString piece(const char *text, int size, const char *colour)
{
    return QStringLiteral("<b><font face=\"Times New Roman\" size=\"%1\" color=\"%2\">%3</font></b>")
        .arg(size)
        .arg(QLatin1String(colour), u8(text));
}

// Width of bold Times New Roman text at a point size, used to work out the expected widths and
// sizes below.
int advance(const QString &text, int points)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(points);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(text);
}

} // namespace

TEST(RichWordFormat, StartsAsTheWordStripShowsItAtCreation)
{
    const TRichWordFormat format;
    EXPECT_EQ(format.face, QStringLiteral("Times New Roman"));
    EXPECT_EQ(format.baseSize, 48);
    EXPECT_TRUE(format.rootDot);
    EXPECT_FALSE(format.uppercase);
    // By default slots 2 and 3 are yellow and the others white.
    const QColor expected[] = {Qt::white, Qt::white, Qt::yellow, Qt::yellow, Qt::white, Qt::white};
    for (int i = 0; i < kMorphemeSlots; ++i)
        EXPECT_EQ(format.colours[i], expected[i]) << "slot " << i;
}

struct MarkupCase {
    const char *name;
    const char *word;
    TMorphemeSlots morphemes;
    bool rootDot;
    bool uppercase;
    QString expected;
};

class WordMarkup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(WordMarkup, IsWrittenPieceByPiece)
{
    const MarkupCase &c = GetParam();
    TRichWordFormat format;
    format.rootDot = c.rootDot;
    format.uppercase = c.uppercase;
    const QStringList pieces = SplitWordIntoPieces(u8(c.word), c.morphemes);
    // A width of 100000 is far wider than any word, so nothing shrinks and workingSize stays at
    // the base size of 48.
    EXPECT_EQ(BuildWordMarkup(pieces, c.morphemes, format, 100000), c.expected);
    EXPECT_EQ(format.workingSize, 48);
}

// Root dots are size-10 yellow dots between pieces, 10 being DotSize(48). Pieces matching no
// morpheme take slot 0's white. Uppercase applies only to ASCII letters, leaving é as it is; &, <
// and > are escaped; an empty word gives empty markup.
INSTANTIATE_TEST_SUITE_P(
    AmpleWidth, WordMarkup,
    ::testing::Values(
        MarkupCase{"RootDots", "inspection", kInspection, true, false,
                   QStringLiteral(
                       "<b><font face=\"Times New Roman\" size=\"48\" color=\"white\">in</font></b>"
                       "<b><font face=\"Times New Roman\" size=\"10\" color=\"yellow\">.</font></b>"
                       "<b><font face=\"Times New Roman\" size=\"48\" color=\"yellow\">spect</font></b>"
                       "<b><font face=\"Times New Roman\" size=\"10\" color=\"yellow\">.</font></b>"
                       "<b><font face=\"Times New Roman\" size=\"48\" color=\"white\">ion</font></b>")},
        MarkupCase{"NoRootDots", "inspection", kInspection, false, false,
                   piece("in", 48, "white") + piece("spect", 48, "yellow") + piece("ion", 48, "white")},
        MarkupCase{"Uppercase", "inspection", kInspection, true, true,
                   piece("IN", 48, "white") + piece(".", 10, "yellow") + piece("SPECT", 48, "yellow")
                       + piece(".", 10, "yellow") + piece("ION", 48, "white")},
        MarkupCase{"UppercaseOnlyLatinLetters", "caf\xc3\xa9", slotsOf({"", "", "caf", "", "", ""}),
                   false, true, piece("CAF", 48, "yellow") + piece("\xc3\xa9", 48, "white")},
        MarkupCase{"NoMorphemes", "word", TMorphemeSlots{}, true, false, piece("word", 48, "white")},
        MarkupCase{"MorphemeNotInWord", "word", slotsOf({"", "", "xyz", "", "", ""}), true, false,
                   piece("word", 48, "white")},
        MarkupCase{"MarkupCharactersEscaped", "R&D<>", slotsOf({"", "", "D", "", "", ""}), false,
                   false,
                   piece("R&amp;", 48, "white") + piece("D", 48, "yellow")
                       + piece("&lt;&gt;", 48, "white")},
        MarkupCase{"EmptyWord", "", kInspection, true, false, QString()}),
    [](const auto &param) { return std::string(param.param.name); });

TEST(WordMarkup, TakesTheFaceAndSlotColoursOfTheFormat)
{
    TRichWordFormat format;
    format.face = QStringLiteral("Verdana");
    format.baseSize = 20;
    format.colours[0] = QColor(255, 128, 64);
    format.colours[2] = QColor(Qt::blue);
    const TMorphemeSlots morphemes = slotsOf({"", "", "spect", "", "", ""});
    // Verdana at 20 gives dots of size 4. The unmatched piece 'in' takes slot 0's colour, written
    // in hex because it has no standard name, and 'spect' takes slot 2's blue, while the dot stays
    // yellow.
    EXPECT_EQ(BuildWordMarkup({"in", "spect"}, morphemes, format, 100000),
              QStringLiteral("<b><font face=\"Verdana\" size=\"20\" color=\"#ff8040\">in</font></b>"
                             "<b><font face=\"Verdana\" size=\"4\" color=\"yellow\">.</font></b>"
                             "<b><font face=\"Verdana\" size=\"20\" color=\"blue\">spect</font></b>"));
}

TEST(MeasureWord, IsTheBoldWordPlusOneDotPerGap)
{
    TRichWordFormat format;
    const int word = advance(QStringLiteral("inspection"), 48);
    const int dot = advance(QStringLiteral("."), 10);
    // Three pieces leave two gaps, so two dots at size 10 are added and one piece adds none.
    // Without root dots, or when uppercased, only the word's own width counts.
    EXPECT_EQ(MeasureWord(QStringLiteral("inspection"), 3, format, 48), word + 2 * dot);
    EXPECT_EQ(MeasureWord(QStringLiteral("inspection"), 1, format, 48), word);
    format.rootDot = false;
    EXPECT_EQ(MeasureWord(QStringLiteral("inspection"), 3, format, 48), word);
    format.uppercase = true;
    EXPECT_EQ(MeasureWord(QStringLiteral("inspection"), 3, format, 48),
              advance(QStringLiteral("INSPECTION"), 48));
}

// A word wider than its room is drawn at room x base size / width, rounded,
// less 3 points; one that just fits keeps the base size.
TEST(WordMarkup, ShrinksAWordWiderThanItsRoom)
{
    const QStringList pieces{"in", "spect", "ion"};
    const int measured = advance(QStringLiteral("inspection"), 48) + 2 * advance(QStringLiteral("."), 10);
    struct Room {
        int width;
        int size;
    };
    // Worked example: if the word measured 500, a room of 499 gives round(499 × 48 / 500) =
    // round(47.9) = 48, less 3 = 45, so being one pixel short already drops the size three points
    // below the base; a room of 250 gives 24 − 3 = 21.
    const std::vector<Room> rooms{
        {measured, 48},
        {measured - 1, int(std::lround((measured - 1) * 48.0 / measured)) - 3},
        {measured * 3 / 4, int(std::lround((measured * 3 / 4) * 48.0 / measured)) - 3},
        {measured / 2, int(std::lround((measured / 2) * 48.0 / measured)) - 3},
    };
    for (const Room &room : rooms) {
        TRichWordFormat format;
        const QString markup = BuildWordMarkup(pieces, kInspection, format, room.width);
        EXPECT_EQ(format.workingSize, room.size) << "room " << room.width;
        // The dots follow the shrunk size, a fifth of it rounded.
        const int dot = int(std::lround(room.size * 0.2));
        EXPECT_EQ(markup, piece("in", room.size, "white") + piece(".", dot, "yellow")
                              + piece("spect", room.size, "yellow") + piece(".", dot, "yellow")
                              + piece("ion", room.size, "white"))
            << "room " << room.width;
    }
}

TEST(DotSize, IsAFifthOfTheWordSizeRounded)
{
    // A fifth of the word size, rounded: 48 gives 9.6 and so 10, 42 gives 8.4 and so 8, 13 gives
    // 2.6 and so 3, 12 gives 2.4 and so 2, and 2 gives 0.4 and so 0.
    const std::vector<std::pair<int, int>> cases{{48, 10}, {45, 9}, {42, 8}, {21, 4}, {13, 3}, {12, 2}, {2, 0}};
    for (const auto &[word, dot] : cases)
        EXPECT_EQ(DotSize(word), dot) << word;
}

struct SplitCase {
    const char *name;
    const char *word;
    TMorphemeSlots morphemes;
    QStringList pieces;
};

class SplitWord : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitWord, CutsAtTheMorphemes)
{
    const SplitCase &c = GetParam();
    EXPECT_EQ(SplitWordIntoPieces(u8(c.word), c.morphemes), c.pieces);
}

// Text between morphemes stays as pieces of its own, and a morpheme that isn't found is skipped
// without a cut. The search is case-sensitive and starts after the last cut: in 'spectin', 'in' is
// found at the end, so 'spect' is missed and left as plain text. Only the first occurrence is cut,
// and six morphemes with text around each give at most thirteen pieces.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitWord,
    ::testing::Values(
        SplitCase{"PrefixRootSuffix", "inspection", kInspection, {"in", "spect", "ion"}},
        SplitCase{"TextAroundARoot", "unhappiness", slotsOf({"", "", "happ", "", "", ""}),
                  {"un", "happ", "iness"}},
        SplitCase{"NoMorphemes", "word", TMorphemeSlots{}, {"word"}},
        SplitCase{"MorphemeNotFoundDoesNotCut", "inspection", slotsOf({"in", "", "xyz", "", "ion", ""}),
                  {"in", "spect", "ion"}},
        SplitCase{"CaseSensitive", "Inspection", kInspection, {"In", "spect", "ion"}},
        SplitCase{"SearchedOnlyAfterThePreviousCut", "spectin", slotsOf({"in", "", "spect", "", "", ""}),
                  {"spect", "in"}},
        SplitCase{"FirstOccurrence", "reread", slotsOf({"re", "", "", "", "", ""}), {"re", "read"}},
        SplitCase{"WholeWord", "spect", slotsOf({"", "", "spect", "", "", ""}), {"spect"}},
        SplitCase{"ThirteenPieces", "aAbBcCdDeEfFg", slotsOf({"A", "B", "C", "D", "E", "F"}),
                  {"a", "A", "b", "B", "c", "C", "d", "D", "e", "E", "f", "F", "g"}},
        SplitCase{"EmptyWord", "", kInspection, {}}),
    [](const auto &param) { return std::string(param.param.name); });

TEST(SlotColour, PrefersExactMatchesThenMorphemesLessTheirLastCharacter)
{
    TRichWordFormat format;
    format.colours = {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue),
                      QColor(Qt::yellow), QColor(Qt::cyan), QColor(Qt::magenta)};
    const TMorphemeSlots morphemes = slotsOf({"in", "", "spect", "spec", "ion", ""});
    // Exact matches over all slots come first, so 'spec' takes slot 3 rather than slot 2 less its
    // last letter; next comes a morpheme less its last character, otherwise slot 0. Matching is
    // case-sensitive, and empty morphemes never match.
    const std::vector<std::pair<const char *, QColor>> cases{
        {"in", Qt::red},       // slot 0
        {"spect", Qt::blue},   // slot 2
        {"spec", Qt::yellow},  // slot 3 exactly, before slot 2 less its "t"
        {"spe", Qt::yellow},   // slot 3 less its "c"
        {"io", Qt::cyan},      // slot 4 less its "n"
        {"Spect", Qt::red},    // no match: slot 0
        {"xyz", Qt::red},      // no match: slot 0
        {"", Qt::red},         // the empty morphemes 1 and 5 are no match
    };
    for (const auto &[text, colour] : cases)
        EXPECT_EQ(SlotColour(u8(text), format, morphemes), colour) << text;
}

TEST(ColourText, WritesStandardNamesElseHex)
{
    // The sixteen basic names and four more are written as names, and any other colour as
    // lowercase #rrggbb, with alpha ignored. Reading back is compared with QColor(colour.rgb()),
    // an opaque copy, since the text carries no alpha.
    const std::vector<std::pair<QColor, const char *>> cases{
        {QColor(0, 0, 0), "black"},         {QColor(128, 0, 0), "maroon"},
        {QColor(0, 128, 0), "green"},       {QColor(128, 128, 0), "olive"},
        {QColor(0, 0, 128), "navy"},        {QColor(128, 0, 128), "purple"},
        {QColor(0, 128, 128), "teal"},      {QColor(128, 128, 128), "gray"},
        {QColor(192, 192, 192), "silver"},  {QColor(255, 0, 0), "red"},
        {QColor(0, 255, 0), "lime"},        {QColor(255, 255, 0), "yellow"},
        {QColor(0, 0, 255), "blue"},        {QColor(255, 0, 255), "fuchsia"},
        {QColor(0, 255, 255), "aqua"},      {QColor(255, 255, 255), "white"},
        {QColor(192, 220, 192), "moneygreen"}, {QColor(166, 202, 240), "skyblue"},
        {QColor(255, 251, 240), "cream"},   {QColor(160, 160, 164), "medgray"},
        {QColor(255, 255, 0, 100), "yellow"}, // alpha plays no part
        {QColor(255, 128, 64), "#ff8040"},  {QColor(1, 2, 3), "#010203"},
        {QColor(171, 205, 239), "#abcdef"}, {QColor(128, 128, 129), "#808081"},
    };
    for (const auto &[colour, text] : cases) {
        EXPECT_EQ(ColourText(colour), QLatin1String(text)) << text;
        EXPECT_EQ(TextColour(QLatin1String(text)), QColor(colour.rgb())) << text;
    }
}

TEST(TextColour, ReadsNamesInAnyCaseAndHexOnly)
{
    // Names are read in any case; hex needs a leading # and exactly six hex digits; anything else,
    // the empty string included, gives nullopt.
    const std::vector<std::pair<const char *, std::optional<QColor>>> cases{
        {"YELLOW", QColor(255, 255, 0)}, {"MoneyGreen", QColor(192, 220, 192)},
        {"#FF8040", QColor(255, 128, 64)}, {"orange", std::nullopt},
        {"#ff804", std::nullopt},         {"#ff80400", std::nullopt},
        {"ff8040", std::nullopt},         {"#gg8040", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[text, colour] : cases)
        EXPECT_EQ(TextColour(QLatin1String(text)), colour) << text;
}

TEST(BreakDefinitionLine, BreaksOnceAtTheLastBlankBeforeTheMiddle)
{
    // Characters outside ASCII count twice, as in a double-byte code page.
    const std::vector<std::pair<const char *, const char *>> cases{
        {"the quick brown fox", "the\nquick brown fox"},
        {"a b c d e f", "a b\nc d e f"},
        {" abc", "\nabc"},
        {"abcdefgh ij", "abcdefgh ij"},          // no blank in the first half
        {"definition", "definition"},
        {"", ""},
        {"abcdef \xe4\xb8\xad\xe6\x96\x87\xe4\xb8\xad\xe6\x96\x87",  // "abcdef 中文中文": 15 bytes
         "abcdef\n\xe4\xb8\xad\xe6\x96\x87\xe4\xb8\xad\xe6\x96\x87"},
        {"\xe4\xb8\xad\xe6\x96\x87\xe4\xb8\xad\xe6\x96\x87 ab",      // "中文中文 ab": blank at byte 9 of 11
         "\xe4\xb8\xad\xe6\x96\x87\xe4\xb8\xad\xe6\x96\x87 ab"},
        {"\xe4\xb8\xad \xe6\x96\x87 \xe4\xb8\xad \xe6\x96\x87",      // "中 文 中 文": 11 bytes
         "\xe4\xb8\xad\n\xe6\x96\x87 \xe4\xb8\xad \xe6\x96\x87"},
    };
    for (const auto &[text, broken] : cases)
        EXPECT_EQ(BreakDefinitionLine(u8(text)), u8(broken)) << text;
}

TEST(WrapToLines, FitsTheWidthInAsManyLinesAsThereIsRoomFor)
{
    const QFont font(QStringLiteral("DejaVu Sans"), 11);
    // Line widths are checked with the same font that WrapToLines is given.
    const QFontMetrics metrics(font);
    const QString longText = u8("n. the quality of being able to perform; a quality that permits or facilitates "
                                "achievement or accomplishment; possession of the qualities required to do something");
    struct Case {
        QString text;
        int width, maxLines;
        int lines; // expected count
    };
    const int wide = metrics.horizontalAdvance(longText) + 10;
    // A lines value of -1 leaves the count unchecked, so those cases test only the width and the
    // line limit.
    const Case cases[] = {
        {u8("n.&vt. 放弃"), 300, 3, 1},     // "&" is shown as it is
        {longText, wide, 3, 1},
        {longText, wide / 2 + 40, 3, 2},  // two even halves
        {longText, 200, 20, -1},          // as many as it takes
        {longText, 200, 2, 2},            // cut, with an ellipsis
        {u8("名词：能力；本领；才能；资格；能够做某事的品质；才干；技能；熟练；天赋的才能"), 120, 10, -1},
        {QString(), 200, 3, 0},
    };
    for (const Case &c : cases) {
        const QStringList lines = WrapToLines(c.text, font, c.width, c.maxLines);
        if (c.lines >= 0) {
            EXPECT_EQ(lines.size(), c.lines) << c.text.toStdString() << " in " << c.width;
        }
        EXPECT_LE(lines.size(), c.maxLines);
        for (const QString &line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), c.width) << line.toStdString();
        const QString joined = lines.join(QLatin1Char(' '));
        // Blanks are removed before comparing, since wrapping may turn a blank into a line break;
        // a text that fit is compared whole, and one that comes out different must end in an
        // ellipsis.
        if (lines.size() < c.maxLines || c.lines == 1) { // nothing left out: every word is there
            EXPECT_EQ(QString(joined).remove(QLatin1Char(' ')), QString(c.text).remove(QLatin1Char(' ')))
                << c.text.toStdString();
        } else if (QString(joined).remove(QLatin1Char(' ')) != QString(c.text).remove(QLatin1Char(' '))) {
            EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << "a cut text ends in an ellipsis";
        }
    }
    // With maxLines 1, a text that fits stays on one line, '&' included.
    EXPECT_EQ(WrapToLines(u8("n.&vt. 放弃"), font, 300, 1), QStringList{u8("n.&vt. 放弃")});
}

TEST(IsLocalMeaning, LooksAtTheScriptOfTheLastCharacter)
{
    // A meaning counts as local when its last character is Han (beyond the basic plane too), kana
    // or Hangul, and a trailing 。 or ！ keeps it local; endings in Latin, accented Latin or
    // Cyrillic do not count.
    const std::vector<std::pair<const char *, bool>> cases{
        {"", false},
        {"an apple", false},
        {"\xe8\x8b\xb9\xe6\x9e\x9c", true},                   // 苹果
        {"n. \xe8\x8b\xb9\xe6\x9e\x9c", true},                // n. 苹果
        {"\xe8\x8b\xb9\xe6\x9e\x9c apple", false},            // 苹果 apple
        {"\xe8\x8b\xb9\xe6\x9e\x9c\xe3\x80\x82", true},       // 苹果。
        {"\xe8\x8b\xb9\xe6\x9e\x9c\xef\xbc\x81", true},       // 苹果！
        {"\xe3\x82\x8a\xe3\x82\x93\xe3\x81\x94", true},       // りんご
        {"\xe3\x83\xaa\xe3\x83\xb3\xe3\x82\xb4", true},       // リンゴ
        {"\xec\x82\xac\xea\xb3\xbc", true},                   // 사과
        {"\xf0\xa0\x80\x80", true},                           // U+20000
        {"caf\xc3\xa9", false},                               // café
        {"\xd1\x8f\xd0\xb1\xd0\xbb\xd0\xbe\xd0\xba\xd0\xbe", false}, // яблоко
    };
    for (const auto &[meaning, local] : cases)
        EXPECT_EQ(IsLocalMeaning(u8(meaning)), local) << meaning;
}
