#pragma once
// Colours that stay readable: text against its background keeps a contrast
// ratio of at least 4.5:1 (the WCAG measure), whatever the desktop palette
// or the learner's choice of background.

#include <QColor>

namespace lex {

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor &a, const QColor &b);

// The text colour as given when it reads well enough on the background;
// else the same hue made lighter (on a dark background) or darker (on a
// light one) until it does.
QColor ReadableOn(const QColor &text, const QColor &background, double ratio = 4.5);

} // namespace lex
