#pragma once
// Colours that stay readable: text against its background keeps a contrast
// ratio of at least 4.5:1 (the WCAG measure), whatever the desktop palette
// or the learner's choice of background. On a dark desktop the colours the
// learner chose on a light one are shown as their dark counterparts.

#include <QColor>

class QPalette;

namespace lex {

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor &a, const QColor &b);

// The text colour as given when it reads well enough on the background;
// else the same hue made lighter (on a dark background) or darker (on a
// light one) until it does.
QColor ReadableOn(const QColor &text, const QColor &background, double ratio = 4.5);

// The colour stands out more under white than under black: a background
// for light text.
bool IsDark(const QColor &colour);

// A dark desktop: the palette's window and base colours are both dark.
bool IsDarkPalette(const QPalette &palette);

// The colour the part t (0 to 1) of the way from a to b.
QColor Mix(const QColor &a, const QColor &b, double t);

// A background chosen for a light desktop as a dark one shows it: a dark
// colour as it is; a light one made dark with its hue and tint, the lighter
// colours giving the darker shades, so that backgrounds told apart on a
// light desktop are told apart on a dark one.
QColor DarkShadeOf(const QColor &colour);

// Text chosen for a light background as a dark one shows it: a dark colour
// made as light as it was dark, hue kept (black becomes white); a light one
// as it is. Make it readable on its background with ReadableOn.
QColor LightShadeOf(const QColor &colour);

} // namespace lex
