#include "app/uFontLook.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace lex {

QColor colourOf(quint32 c)
{
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

quint32 colourValue(const QColor &c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

QFont withFixedPitchFallback(QFont font)
{
    font.setFamilies({font.family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    font.setStyleHint(QFont::Monospace);
    return font;
}

QFont fontOf(const FontParam &f)
{
    QFont font(f.face);
    if (f.size > 0)
        font.setPointSize(f.size);
    // The Windows faces the settings name fall back to their kind of font
    // where they are missing: examples keep a fixed pitch.
    if (f.face == QLatin1String("Courier New") || f.face == QLatin1String("Courier"))
        font = withFixedPitchFallback(font);
    else if (f.face == QLatin1String("Times New Roman"))
        font.setStyleHint(QFont::Serif);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeout);
    return font;
}

FontParam fontParamOf(const QFont &font, const QColor &colour, quint8 charset)
{
    FontParam f;
    f.charset = charset; // kept for the file; fonts here need no character set
    f.face = font.family();
    // A font sized in pixels has no point size of its own: the size it is
    // drawn at is kept, never -1.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    f.size = points > 0 ? std::max(1, int(std::lround(points))) : 0;
    f.colour = colourValue(colour);
    f.bold = font.bold();
    f.italic = font.italic();
    f.underline = font.underline();
    f.strikeout = font.strikeOut();
    return f;
}

} // namespace lex
