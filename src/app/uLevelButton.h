#pragma once
// The picture of the level button, whose colour shows the current word's
// learning level.

#include <QColor>
#include <QImage>
#include <QString>

namespace lex {

// Green for "A" (Mastered), grey for "B" (Gray), orange for "C" (New), by
// the first character; black for anything else, empty included.
QColor levelColour(const QString &level);

// The button's 16x16 picture: a grey body with a dark outline and two feet
// on a transparent background. The pixel (8, 8) lies in the body's fill,
// (2, 14) and (12, 14) are the soles of the feet.
QImage makeLevelButtonImage();

// Gives the picture the colour c: fills the area of one colour around
// (8, 8), its four-way neighbours and theirs, with c and colours the two
// soles. Returns false, leaving the picture alone, when (8, 8) already has
// the colour c.
bool recolourLevelImage(QImage &image, const QColor &c);

} // namespace lex
