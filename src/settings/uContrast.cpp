#include "settings/uContrast.h"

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
        const double t = step / 20.0;
        const QColor mixed(int(std::lround(text.red() + (goal.red() - text.red()) * t)),
                           int(std::lround(text.green() + (goal.green() - text.green()) * t)),
                           int(std::lround(text.blue() + (goal.blue() - text.blue()) * t)));
        if (ContrastRatio(mixed, background) >= ratio)
            return mixed;
    }
    return goal;
}

} // namespace lex
