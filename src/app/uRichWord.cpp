/*
 * Turns a word and its six morpheme slots into the bold, coloured markup that the word view draws,
 * and holds the text rules of the definition labels. SplitWordIntoPieces cuts the word first.
 * BuildWordMarkup then measures it through MeasureWord, WordCase and DotSize, writes the fitted
 * size back into the caller's TRichWordFormat, and emits one pieceMarkup run per piece, coloured
 * by SlotColour and written out by ColourText. ColourText and TextColour search the same colour
 * table, so a name that one writes the other reads back. WrapToLines tries BreakDefinitionLine's
 * two-line split before it wraps freely, and IsLocalMeaning tests a meaning's last character
 * against the double-byte script ranges.
 */
#include "app/uRichWord.h"

#include <QFont>
#include <QFontMetrics>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace lex {

namespace {

// Pairs a markup colour name with its RGB value. No two entries share a value, so the match by
// value in ColourText and the match by name in TextColour give back each other's results.
struct TNamedColour {
    const char *name;
    QRgb rgb;
};

// The standard colour names of the markup and their values.
constexpr TNamedColour kNamedColours[] = {
    {"black", qRgb(0, 0, 0)},           {"maroon", qRgb(128, 0, 0)},
    {"green", qRgb(0, 128, 0)},         {"olive", qRgb(128, 128, 0)},
    {"navy", qRgb(0, 0, 128)},          {"purple", qRgb(128, 0, 128)},
    {"teal", qRgb(0, 128, 128)},        {"gray", qRgb(128, 128, 128)},
    {"silver", qRgb(192, 192, 192)},    {"red", qRgb(255, 0, 0)},
    {"lime", qRgb(0, 255, 0)},          {"yellow", qRgb(255, 255, 0)},
    {"blue", qRgb(0, 0, 255)},          {"fuchsia", qRgb(255, 0, 255)},
    {"aqua", qRgb(0, 255, 255)},        {"white", qRgb(255, 255, 255)},
    {"moneygreen", qRgb(192, 220, 192)}, {"skyblue", qRgb(166, 202, 240)},
    {"cream", qRgb(255, 251, 240)},     {"medgray", qRgb(160, 160, 164)},
};

// Rounds to the nearest integer, a half to the even one.
int roundHalfEven(double x)
{
    // Splits x into its floor and the fraction above it, so only an exact .5 needs the even test
    // below.
    const double down = std::floor(x);
    const double rest = x - down;
    if (rest > 0.5)
        return int(down) + 1;
    if (rest < 0.5)
        return int(down);
    // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is
    // -3, fmod gives -1, so the result is -2.
    return std::fmod(down, 2.0) == 0.0 ? int(down) : int(down) + 1;
}

// Every measurement uses this bold face. The point size is raised to at least 1, so a size that
// fitting has driven to 0 or below is measured at 1 point.
QFont wordFont(const QString &face, int points)
{
    QFont font(face);
    font.setPointSize(std::max(points, 1));
    font.setBold(true);
    return font;
}

// The '&' is replaced first; otherwise the '&' of the "&lt;" and "&gt;" written afterwards would
// be escaped a second time.
QString escapeText(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"));
}

// A face name goes inside a double-quoted attribute, so only '&' (replaced first) and '"' need
// escaping here.
QString escapeAttribute(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('"'), QLatin1String("&quot;"));
}

// One bold run per piece. The size is written as the plain number given, and the colour through
// ColourText, so standard colours appear by name.
QString pieceMarkup(const QString &text, const QString &face, int size, const QColor &colour)
{
    return QStringLiteral("<b><font face=\"%1\" size=\"%2\" color=\"%3\">%4</font></b>")
        .arg(escapeAttribute(face), QString::number(size), ColourText(colour), escapeText(text));
}

bool isDoubleByteScript(char32_t c)
{
    struct Range {
        char32_t first, last;
    };
    static constexpr Range kRanges[] = {
        {0x1100, 0x11FF},   // Hangul jamo
        {0x2E80, 0x2FDF},   // CJK radicals, Kangxi radicals
        {0x3000, 0x303F},   // CJK symbols and punctuation
        {0x3040, 0x30FF},   // hiragana, katakana
        {0x3100, 0x312F},   // bopomofo
        {0x3130, 0x318F},   // Hangul compatibility jamo
        {0x31A0, 0x31FF},   // bopomofo extended, CJK strokes, katakana extension
        {0x3200, 0x33FF},   // enclosed CJK letters, CJK compatibility
        {0x3400, 0x4DBF},   // CJK ideographs extension A
        {0x4E00, 0x9FFF},   // CJK ideographs
        {0xAC00, 0xD7AF},   // Hangul syllables
        {0xF900, 0xFAFF},   // CJK compatibility ideographs
        {0xFE30, 0xFE4F},   // CJK compatibility forms
        {0xFF01, 0xFF60},   // fullwidth forms
        {0xFFE0, 0xFFE6},   // fullwidth signs
        {0x20000, 0x3FFFF}, // CJK ideographs of the supplementary planes
    };
    // A code point counts when it lies inside any inclusive range of the table; the order of the
    // ranges does not matter to this test.
    return std::any_of(std::begin(kRanges), std::end(kRanges),
                       [c](const Range &r) { return c >= r.first && c <= r.last; });
}

} // namespace

TMorphemeSlots TRichWord::morphemes() const
{
    // Copies each factor's morpheme in slot order, so slot i of the result is factors[i].morpheme.
    TMorphemeSlots result;
    for (int i = 0; i < kMorphemeSlots; ++i)
        result[i] = factors[i].morpheme;
    return result;
}

QString ColourText(const QColor &colour)
{
    // The alpha is masked off before comparing, so a half-transparent pure red still comes out as
    // "red".
    const QRgb rgb = colour.rgb() & RGB_MASK;
    for (const TNamedColour &named : kNamedColours)
        if ((named.rgb & RGB_MASK) == rgb)
            return QLatin1String(named.name);
    // A colour with no name falls back to lower-case hex: QColor(18, 52, 86) gives "#123456".
    return colour.name(QColor::HexRgb).toLower();
}

std::optional<QColor> TextColour(const QString &text)
{
    const QString t = text.trimmed();
    for (const TNamedColour &named : kNamedColours)
        if (t.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return QColor(named.rgb);
    // Only the seven-character "#rrggbb" form is parsed. QColor built from a QRgb is opaque,
    // whatever the top byte holds.
    if (t.size() == 7 && t.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint value = t.mid(1).toUInt(&ok, 16);
        if (ok)
            return QColor(QRgb(value));
    }
    return std::nullopt;
}

QStringList SplitWordIntoPieces(const QString &word, const TMorphemeSlots &morphemes)
{
    QStringList pieces;
    QString rest = word;
    // Worked case: "unhappiness" with slots {"un", "", "happi", "", "", "ness"} cuts to "un", then
    // "happi" in "happiness", then "ness" in "ness", giving three pieces and an empty rest.
    for (const QString &morpheme : morphemes) {
        if (morpheme.isEmpty())
            continue;
        // The search runs only in what follows the last cut, so a morpheme that occurs only before
        // an earlier cut is skipped. Text found before a morpheme becomes a piece of its own.
        const qsizetype at = rest.indexOf(morpheme, 0, Qt::CaseSensitive);
        if (at < 0)
            continue;
        if (at > 0)
            pieces << rest.left(at);
        pieces << morpheme;
        rest = rest.mid(at + morpheme.size());
    }
    if (!rest.isEmpty())
        pieces << rest;
    return pieces;
}

QColor SlotColour(const QString &piece, const TRichWordFormat &format,
                  const TMorphemeSlots &morphemes)
{
    // Exact matches are tried across all slots before any shortened match. An exact match in a
    // later slot therefore beats a shortened match in an earlier one.
    for (int i = 0; i < kMorphemeSlots; ++i)
        if (!morphemes[i].isEmpty() && morphemes[i] == piece)
            return format.colours[i];
    // Second pass: the morpheme less its last character. A slot holding "dicte" thus colours a
    // piece "dict".
    for (int i = 0; i < kMorphemeSlots; ++i)
        if (!morphemes[i].isEmpty() && morphemes[i].chopped(1) == piece)
            return format.colours[i];
    return format.colours[0];
}

QString WordCase(const QString &text, const TRichWordFormat &format)
{
    if (!format.uppercase)
        return text;
    QString result = text;
    // Only ASCII a to z are raised, so accented or non-Latin letters keep their case.
    for (QChar &c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return result;
}

int DotSize(int workingSize)
{
    // A fifth of the word size, rounded half to even: 48 gives 9.6, so 10; 12 gives 2.4, so 2; 0
    // gives 0, which wordFont measures at 1 point.
    return roundHalfEven(workingSize * 0.2);
}

int MeasureWord(const QString &word, int pieceCount, const TRichWordFormat &format,
                int workingSize)
{
    // The joined word is measured in one call, so the spacing between letters across piece
    // boundaries is counted as drawn. Each gap then adds the advance of one dot at the dot size.
    int width = QFontMetrics(wordFont(format.face, workingSize))
                    .horizontalAdvance(WordCase(word, format));
    if (format.rootDot && pieceCount > 1)
        width += (pieceCount - 1) * QFontMetrics(wordFont(format.face, DotSize(workingSize)))
                                        .horizontalAdvance(QLatin1Char('.'));
    return width;
}

QString BuildWordMarkup(const QStringList &pieces, const TMorphemeSlots &morphemes,
                        TRichWordFormat &format, int availableWidth)
{
    // Starts again from the base size on every call, so a shrink made for an earlier, wider word
    // does not carry over.
    format.workingSize = format.baseSize;
    const int width = MeasureWord(pieces.join(QString()), int(pieces.size()), format,
                                  format.workingSize);
    // Worked case: base 48, measured width 600, available 400 gives 400 × 48 / 600 = 32, less 3,
    // so 29 points. A width of 0, as for no pieces, leaves the base size.
    if (width > 0 && availableWidth < width)
        format.workingSize =
            roundHalfEven(double(availableWidth) * format.baseSize / width) - 3;

    // Dots need at least two pieces. The dot is built once at the fitted size and is always
    // yellow, whatever the format's colours.
    const bool dots = format.rootDot && pieces.size() >= 2;
    const QString dot =
        pieceMarkup(QStringLiteral("."), format.face, DotSize(format.workingSize), Qt::yellow);
    QString markup;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // The case is changed only for display. The colour is looked up with the piece as cut, so
        // SlotColour compares against the morphemes as they are stored.
        markup += pieceMarkup(WordCase(pieces[i], format), format.face, format.workingSize,
                              SlotColour(pieces[i], format, morphemes));
        if (dots && i + 1 < pieces.size())
            markup += dot;
    }
    return markup;
}

QString BreakDefinitionLine(const QString &text)
{
    // The length as a double-byte code page counts it: 1 per ASCII character, 2 for any other. "ab
    // cd ef" gives 8, so half is 4.
    qsizetype bytes = 0;
    for (const QChar c : text)
        bytes += c.unicode() < 0x80 ? 1 : 2;
    const qsizetype half = bytes / 2;

    // The last blank whose place in the double-byte text, counted from 1,
    // is at most half.
    qsizetype blank = -1;
    qsizetype place = 0;
    // For "ab cd ef" the blank at index 2 has place 3 (at most 4), and 'd' at place 5 stops the
    // loop, giving "ab\ncd ef". A blank exactly at half still qualifies.
    for (qsizetype i = 0; i < text.size(); ++i) {
        place += text[i].unicode() < 0x80 ? 1 : 2;
        if (place > half)
            break;
        if (text[i] == QLatin1Char(' '))
            blank = i;
    }
    if (blank < 0)
        return text;
    QString result = text;
    result[blank] = QLatin1Char('\n');
    return result;
}

QStringList WrapToLines(const QString &text, const QFont &font, int width, int maxLines)
{
    // Empty text or no allowed lines gives no lines at all.
    if (text.isEmpty() || maxLines < 1)
        return {};
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) <= width)
        return {text};
    // Two even lines read best, when both halves fit.
    const QString halves = BreakDefinitionLine(text);
    const QStringList two = halves.split(QLatin1Char('\n'));
    // The two halves are taken only when two lines are allowed and each half fits the width on its
    // own.
    if (maxLines >= 2 && two.size() == 2 && metrics.horizontalAdvance(two[0]) <= width &&
        metrics.horizontalAdvance(two[1]) <= width)
        return two;

    QTextLayout layout(text, font);
    QTextOption option;
    // Text without blanks, or a word wider than the line, is broken at any character instead of
    // overflowing.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // When one line is left, the whole remainder goes onto it with its whitespace collapsed
        // and elided. With maxLines 1 the very first line is the elided whole text.
        if (lines.size() == maxLines - 1) {
            // The last line that fits takes the rest, cut with an ellipsis.
            lines << metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    // The layout must be ended even when the loop was left early.
    layout.endLayout();
    return lines;
}

bool IsLocalMeaning(const QString &meaning)
{
    if (meaning.isEmpty())
        return false;
    // Two UTF-16 units hold the last character even beyond U+FFFF, as the 0x20000 range needs.
    // Only the last decoded code point is tested.
    const QList<uint> codePoints = meaning.right(2).toUcs4();
    return !codePoints.isEmpty() && isDoubleByteScript(char32_t(codePoints.last()));
}

} // namespace lex
