#pragma once
// A standard icon of the style that is looked up only when it is first
// drawn. The style finds its icons in the desktop theme and reads them from
// image files, which for a window full of buttons on pages not yet shown is
// a good part of the start-up time.

#include <QIcon>
#include <QStyle>

namespace lex {

QIcon LazyStandardIcon(QStyle::StandardPixmap which);
// The theme's icon of that name, or the style's standard icon, when drawn.
QIcon LazyThemeIcon(const QString &themeName, QStyle::StandardPixmap fallback);

} // namespace lex
