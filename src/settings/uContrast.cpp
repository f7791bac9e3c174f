#include "settings/uContrast.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace lex {

namespace {

double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The colour at another lightness (HSL), its hue kept and as far from grey
// as that lightness allows.
QColor withLightness(const QColor &c, double lightness)
{
    const double chroma = (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()})) / 255.0;
    const double room = 1.0 - std::abs(2.0 * lightness - 1.0); // the most chroma at that lightness
    const double saturation = room > 0 ? std::min(chroma, room) / room : 0.0;
    const float hue = c.hslHueF();
    return QColor::fromHslF(hue < 0 ? 0.0f : hue, float(saturation), float(lightness)).toRgb();
}

} // namespace

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor &text, const QColor &background, double ratio)
{
    if (!text.isValid() || !background.isValid() || ContrastRatio(text, background) >= ratio)
        return text;
    const bool darkBackground = luminance(background) < 0.18;
    const QColor goal = darkBackground ? QColor(Qt::white) : QColor(Qt::black);
    // Mix toward white or black in small steps; the end always passes.
    for (int step = 1; step <= 20; ++step) {
        const QColor mixed = Mix(text, goal, step / 20.0);
        if (ContrastRatio(mixed, background) >= ratio)
            return mixed;
    }
    return goal;
}

bool IsDark(const QColor &colour) { return ContrastRatio(colour, Qt::white) > ContrastRatio(colour, Qt::black); }

bool IsDarkPalette(const QPalette &palette)
{
    return IsDark(palette.color(QPalette::Window)) && IsDark(palette.color(QPalette::Base));
}

QColor Mix(const QColor &a, const QColor &b, double t)
{
    auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

QColor DarkShadeOf(const QColor &colour)
{
    if (!colour.isValid() || IsDark(colour))
        return colour;
    // White becomes a near black (8% lightness); the least light colours
    // that are not dark stay below 20%.
    return withLightness(colour, 0.08 + 0.12 * (1.0 - colour.lightnessF()));
}

QColor LightShadeOf(const QColor &colour)
{
    if (!colour.isValid() || !IsDark(colour))
        return colour;
    return withLightness(colour, 1.0 - colour.lightnessF());
}

} // namespace lex
