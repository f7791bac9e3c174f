/*
 * Converts between stored font and colour settings and Qt's QFont and QColor, and keeps a plain
 * text pane's chosen colours readable. A colour is packed into 32 bits with red in the low byte,
 * and FontParam records pass through fontOf and fontParamOf. TPaneColours is a child of its pane
 * that holds the chosen background and text. It shows them adjusted when the desktop palette is
 * dark, and reapplies them whenever the pane's or the application's palette changes.
 */
#include "app/uFontLook.h"

#include "settings/uContrast.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPlainTextEdit>

#include <algorithm>
#include <cmath>

namespace lex {

QColor colourOf(quint32 c)
{
    // Red is the low byte, green the next and blue the third, and the top byte is ignored. For
    // example, 0x0000ff gives red 255 and 0xff0000 gives blue 255.
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

quint32 colourValue(const QColor &c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

QFont withFixedPitchFallback(QFont font)
{
    // The system fixed font comes second among the families, so it is used only where the named
    // face is missing.
    font.setFamilies({font.family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    font.setStyleHint(QFont::Monospace);
    return font;
}

QFont fontOf(const FontParam &f)
{
    QFont font(f.face);
    // A size of zero or less keeps the font's default point size.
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
    // The size is rounded and kept at least 1, so 10.6 becomes 11 and 0.3 becomes 1. 0 is stored
    // only when no point size is known.
    f.size = points > 0 ? std::max(1, int(std::lround(points))) : 0;
    f.colour = colourValue(colour);
    f.bold = font.bold();
    f.italic = font.italic();
    f.underline = font.underline();
    f.strikeout = font.strikeOut();
    return f;
}

TPaneColours::TPaneColours(QPlainTextEdit *pane, const QColor &background)
    : QObject(pane), m_pane(pane), m_background(background)
{
    pane->installEventFilter(this);
    show();
}

// Finds the pane's TPaneColours among its children, or returns null when none was made.
TPaneColours *TPaneColours::of(const QPlainTextEdit *pane)
{
    for (QObject *child : pane->children())
        if (auto *colours = dynamic_cast<TPaneColours *>(child))
            return colours;
    return nullptr;
}

void TPaneColours::choose(const QColor &background, const QColor &text)
{
    m_background = background;
    m_text = text;
    show();
}

QColor TPaneColours::text() const
{
    // When no text colour was chosen, the palette's text colour is adjusted to be readable on the
    // background.
    return m_text.isValid() ? m_text : ReadableOn(QApplication::palette(m_pane).color(QPalette::Text), m_background);
}

bool TPaneColours::eventFilter(QObject *, QEvent *event)
{
    // m_showing is set while show applies its own palette, so the PaletteChange that causes is
    // ignored instead of looping.
    if (m_showing)
        return false;
    if (event->type() == QEvent::PaletteChange) {
        const QPalette &p = m_pane->palette();
        // Only a colour that differs from what show last applied counts as a new choice, made by
        // another setPalette, and that colour is adopted.
        if (p.color(QPalette::Base) != m_shownBackground)
            m_background = p.color(QPalette::Base);
        if (p.color(QPalette::Text) != m_shownText)
            m_text = p.color(QPalette::Text);
        show(); // also when the desktop's colours reached the pane
    } else if (event->type() == QEvent::ApplicationPaletteChange) {
        show();
    }
    return false;
}

void TPaneColours::show()
{
    const QPalette desktop = QApplication::palette(m_pane);
    const QColor text = m_text.isValid() ? m_text : desktop.color(QPalette::Text);
    // On a dark desktop the background is darkened and the text lightened, while the choice itself
    // is kept, so a later light palette shows it unchanged.
    if (IsDarkPalette(desktop)) {
        m_shownBackground = DarkShadeOf(m_background);
        m_shownText = ReadableOn(LightShadeOf(text), m_shownBackground);
    } else {
        m_shownBackground = m_background;
        // A chosen text colour is used as is on a light desktop, and only the default text is
        // adjusted.
        m_shownText = m_text.isValid() ? m_text : ReadableOn(text, m_background);
    }
    QPalette p = m_pane->palette();
    p.setColor(QPalette::Base, m_shownBackground);
    p.setColor(QPalette::Text, m_shownText);
    m_showing = true;
    m_pane->setPalette(p);
    m_showing = false;
}

} // namespace lex
