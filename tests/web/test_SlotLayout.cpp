// Where the picture slots go and how large pictures are shown.

#include "web/uSlotLayout.h"

#include <gtest/gtest.h>

using namespace lex;

TEST(SlotLayout, BoxesAreCentredAsAGroup)
{
    // The expected lefts fit a group of four 150-pixel boxes set 170 apart, spanning 660 pixels
    // and centred with the half rounded down: (743-660)/2 = 41 for slot 1 and 41+3*170 = 551 for
    // slot 4. A panel narrower than 660 gives negative lefts, such as (600-660)/2 = -30, with no
    // clamping.
    const struct {
        int width, slot, left;
    } cases[] = {
        {743, 1, 41}, {743, 2, 211}, {743, 3, 381}, {743, 4, 551},
        {600, 1, -30}, {600, 4, 480}, {661, 1, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SlotBoxLeft(c.slot, c.width), c.left) << c.width << " slot " << c.slot;
}

TEST(SlotLayout, PictureSizes)
{
    // Pictures are scaled down to fit 150x150 with their shape kept and are never enlarged:
    // 400x300 becomes 150x112.5, which rounds to 112. An empty size shows as the full 150x150 box.
    const struct {
        QSize picture, shown;
    } cases[] = {
        {{400, 300}, {150, 112}}, // 112.5 rounds to even
        {{400, 100}, {150, 38}},  // 37.5 rounds to even
        {{100, 200}, {75, 150}},
        {{120, 80}, {120, 80}},
        {{150, 150}, {150, 150}},
        {{151, 151}, {150, 150}},
        {{301, 200}, {150, 100}},
        {{31, 31}, {31, 31}},
        {{}, {150, 150}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShownPictureSize(c.picture), c.shown) << c.picture.width() << "x" << c.picture.height();
}

TEST(SlotLayout, PictureIsCentredInItsBoxWithAFrameAround)
{
    // The picture is centred in its box, whose top is at 11. For example, 120x80 in slot 2 gets
    // left 211+(150-120)/2 = 226 and top 11+(150-80)/2 = 46. A 75-wide picture in slot 3 gets
    // 381+37 = 418, with the odd half pixel dropped. The frame is the picture's rectangle grown by
    // one pixel on every side.
    const struct {
        int slot, width;
        QSize picture;
        QRect control, frame;
    } cases[] = {
        {1, 743, {400, 300}, {41, 30, 150, 112}, {40, 29, 152, 114}},
        {2, 743, {120, 80}, {226, 46, 120, 80}, {225, 45, 122, 82}},
        {3, 743, {100, 200}, {418, 11, 75, 150}, {417, 10, 77, 152}},
        {1, 743, {}, {41, 11, 150, 150}, {40, 10, 152, 152}},
        {1, 600, {}, {-30, 11, 150, 150}, {-31, 10, 152, 152}},
    };
    for (const auto &c : cases) {
        const TSlotGeometry g = LayoutSlot(c.slot, c.width, c.picture);
        EXPECT_EQ(g.picture, c.control) << "slot " << c.slot;
        EXPECT_EQ(g.frame, c.frame) << "slot " << c.slot;
    }
}

TEST(SlotLayout, OnlyPicturesLargerThan30BothWaysAreChosen)
{
    // A picture counts only if both sides exceed 30, so 30 on either side is refused. An empty 0x0
    // picture is refused too.
    const struct {
        int width, height;
        bool chosen;
    } cases[] = {
        {31, 31, true}, {30, 200, false}, {200, 30, false}, {0, 0, false}, {400, 300, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsChoosablePicture(c.width, c.height), c.chosen) << c.width << "x" << c.height;
}
