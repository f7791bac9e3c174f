#pragma once
// Fonts and colours as the settings file keeps them, and as Qt draws them.

#include "settings/uSettings.h"

#include <QColor>
#include <QFont>

namespace lex {

// A colour kept as 0x00BBGGRR.
QColor colourOf(quint32 c);
quint32 colourValue(const QColor &c);
QFont fontOf(const FontParam &f);
// The font, or where its face is missing the desktop's fixed-pitch one.
QFont withFixedPitchFallback(QFont font);
FontParam fontParamOf(const QFont &font, const QColor &colour, quint8 charset);

} // namespace lex
