/*
 * Places the slot boxes of the images panel and sizes each picture from the constants in the
 * header; LayoutSlot joins SlotBoxLeft and ShownPictureSize into one slot's control and frame
 * rectangles.
 */
#include "web/uSlotLayout.h"

#include <cmath>

namespace lex {

int SlotBoxLeft(int slot, int layoutWidth)
{
    // Integer division truncates toward zero, also for a narrow panel.
    const int base = (layoutWidth - SlotCount * SlotBoxSide - (SlotCount - 1) * SlotGap) / 2;
    // At width 743 the base is (743 - 600 - 60) / 2 = 41, so slot 2 starts at 211; at width 600
    // the base is -30.
    return (slot - 1) * SlotPitch + base;
}

QSize ShownPictureSize(QSize picture)
{
    if (picture.isEmpty())
        return {SlotBoxSide, SlotBoxSide};
    if (picture.width() <= SlotBoxSide && picture.height() <= SlotBoxSide)
        return picture;
    // The ratios are single precision; nearbyint rounds halves to even.
    const float r = float(SlotBoxSide) / float(picture.width());
    // A 300×150 picture gives r = 0.5 and height 75, so 150×75; a 100×400 one gives 600, not under
    // 150, so r2 = 0.375 and width 37.5 rounds to 38.
    const double shownHeight = double(picture.height()) * double(r);
    if (SlotBoxSide > shownHeight)
        return {SlotBoxSide, int(std::nearbyint(shownHeight))};
    const float r2 = float(SlotBoxSide) / float(picture.height());
    return {int(std::nearbyint(double(picture.width()) * double(r2))), SlotBoxSide};
}

TSlotGeometry LayoutSlot(int slot, int layoutWidth, QSize picture)
{
    const int x = SlotBoxLeft(slot, layoutWidth);
    const QSize shown = ShownPictureSize(picture);
    const QRect control(x + (SlotBoxSide - shown.width()) / 2, SlotTop + (SlotBoxSide - shown.height()) / 2,
                        shown.width(), shown.height());
    // The frame grows the control by one pixel on each side.
    return {control, control.adjusted(-1, -1, 1, 1)};
}

bool IsChoosablePicture(int width, int height)
{
    // Both sides must exceed MinChosenSide: a 30×200 picture is refused.
    return width > MinChosenSide && height > MinChosenSide;
}

} // namespace lex
