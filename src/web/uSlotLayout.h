#pragma once
// Where the four picture slots of the images panel go, and the size a
// picture is shown at. No widgets here.

#include <QRect>
#include <QSize>

namespace lex {

inline constexpr int SlotCount = 4;
inline constexpr int SlotBoxSide = 150;     // each slot's box is square
inline constexpr int SlotGap = 20;
inline constexpr int SlotPitch = SlotBoxSide + SlotGap;
inline constexpr int SlotTop = 11;          // top of the boxes inside the panel
inline constexpr int ImagesPanelHeight = 172;
inline constexpr int DefaultLayoutWidth = 743; // until the panel is first resized
inline constexpr int MinChosenSide = 30;    // a picture must be larger both ways

// Left edge of the box of slot 1 to 4 in a panel of the given width; the
// four boxes are centred as a group and may start left of the panel.
int SlotBoxLeft(int slot, int layoutWidth);

// The size a picture is shown at: its own when it fits the box, else
// fitted into the box keeping its proportions (halves round to even). An
// empty size (no picture) fills the box.
QSize ShownPictureSize(QSize picture);

struct TSlotGeometry {
    QRect picture; // the picture control, centred in its box
    QRect frame;   // one pixel around the control
    bool operator==(const TSlotGeometry &) const = default;
};
TSlotGeometry LayoutSlot(int slot, int layoutWidth, QSize picture);

// Whether a clicked picture of this size may be chosen for a slot.
bool IsChoosablePicture(int width, int height);

} // namespace lex
