#pragma once
// The word strip's button icons, drawn at whatever size is asked for in the
// colours of the palette. They need no image files or icon theme, so the
// window shows them at once, and they look the same on every desktop.

#include <QIcon>

namespace lex {

enum class TStripIcon { SelectWords, Sound, Run, Stop, Prior, Next, Level, Help };

QIcon DrawnIcon(TStripIcon which);

} // namespace lex
