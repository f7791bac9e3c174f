#pragma once
// How the word view cuts the current word into its morphemes and writes it
// as markup for the markup label: colours per morpheme slot, dots between
// the pieces, and the size that makes the word fit. Also the small text
// rules of the definition and root-meaning labels under the word.
//
// The six morpheme slots are, in order: Prefix, Prefix_, Root, Root_,
// Suffix_, Suffix. Slots 2 and 3 are the roots.

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QFont;

namespace lex {

constexpr int kMorphemeSlots = 6;
using TMorphemeSlots = std::array<QString, kMorphemeSlots>;

// The look of the drawn word; one per main window.
struct TRichWordFormat {
    QString face = QStringLiteral("Times New Roman");
    // A Chinese face; kept with the format, read by nothing.
    QString secondFace = QStringLiteral("SimSun");
    // One colour per morpheme slot: the word colour, the root colour in 2 and 3.
    std::array<QColor, kMorphemeSlots> colours{
        QColor(Qt::white), QColor(Qt::white), QColor(Qt::yellow),
        QColor(Qt::yellow), QColor(Qt::white), QColor(Qt::white)};
    int baseSize = 48;    // points, from the word font
    int workingSize = 48; // points, after fitting the present word
    bool rootDot = true;
    bool uppercase = false;
};

// One morpheme slot of the drawn word, with what is shown under the word.
struct TWordFactor {
    QString morpheme;
    QString shortMeaning;
    QString hint; // the long text
};

// Everything drawn for one word.
struct TRichWord {
    QString word;
    QString localDefinition;
    QString englishDefinition;
    std::array<TWordFactor, kMorphemeSlots> factors;

    TMorphemeSlots morphemes() const;
};

// A colour as written in the markup: one of the standard names (black,
// maroon, ..., medgray), else "#rrggbb" in lower case. Alpha is ignored.
QString ColourText(const QColor &colour);

// The colour that ColourText writes as text: a standard name (any case) or
// "#rrggbb"; nothing for anything else.
std::optional<QColor> TextColour(const QString &text);

// The word cut into pieces at its morphemes, taken in slot order, each
// searched (exactly, case-sensitively) in the part of the word after the
// previous cut; a morpheme that is not found does not cut. At most 13
// pieces; a word without morphemes is one piece, an empty word none.
QStringList SplitWordIntoPieces(const QString &word, const TMorphemeSlots &morphemes);

// The colour of a piece: that of the first slot whose morpheme equals it,
// else of the first slot whose morpheme less its last character equals it
// (empty slots skipped), else that of slot 0.
QColor SlotColour(const QString &piece, const TRichWordFormat &format,
                  const TMorphemeSlots &morphemes);

// The text in capitals when the format asks for them; only a to z change.
QString WordCase(const QString &text, const TRichWordFormat &format);

// The size of the dots between the pieces for a word size: a fifth of it,
// rounded.
int DotSize(int workingSize);

// The width in pixels of the word drawn in pieceCount pieces at
// workingSize points: the whole word in the bold face (in capitals when the
// format asks for them), plus one dot for each gap between pieces when the
// format has root dots. A size below 1 point is measured as 1 point.
int MeasureWord(const QString &word, int pieceCount, const TRichWordFormat &format,
                int workingSize);

// The markup of the pieces, each as
//   <b><font face="F" size="S" color="C">text</font></b>
// with a yellow bold "." between pieces when the format has root dots.
// Sets format.workingSize: the base size, or, when the word is wider than
// availableWidth, availableWidth x base size / width, rounded half to even,
// less 3. In the text "&", "<" and ">" are written as &amp; &lt; &gt;; in
// the face "&" and '"' as &amp; &quot;.
QString BuildWordMarkup(const QStringList &pieces, const TMorphemeSlots &morphemes,
                        TRichWordFormat &format, int availableWidth);

// The definition broken once for two lines: the last blank at or before
// half of the text's length, counted as in a double-byte code page (one
// per ASCII character, two per any other), becomes "\n". Without such a
// blank the text is returned as it is.
QString BreakDefinitionLine(const QString &text);

// The text in lines of at most width pixels in this font: one line when it
// fits, two even halves when they fit, else wrapped at word boundaries (or
// anywhere in a long word or in text without blanks). At most maxLines; the
// last then ends in an ellipsis when the text goes on.
QStringList WrapToLines(const QString &text, const QFont &font, int width, int maxLines);

// True when the meaning ends in a character of a double-byte script:
// CJK ideographs and symbols, CJK punctuation, fullwidth forms, Hangul,
// kana, bopomofo. Such a meaning is a local (Chinese) definition.
bool IsLocalMeaning(const QString &meaning);

} // namespace lex
