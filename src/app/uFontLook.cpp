#include "app/uFontLook.h"

#include <cmath>

namespace lex {

QColor colourOf(quint32 c) { return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff)); }

quint32 colourValue(const QColor &c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

QFont fontOf(const FontParam &f)
{
    QFont font(f.face);
    if (f.size > 0)
        font.setPointSize(f.size);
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
    f.size = font.pointSize() > 0 ? font.pointSize() : int(std::lround(font.pointSizeF()));
    f.colour = colourValue(colour);
    f.bold = font.bold();
    f.italic = font.italic();
    f.underline = font.underline();
    f.strikeout = font.strikeOut();
    return f;
}

} // namespace lex
