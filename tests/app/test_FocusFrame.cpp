// The level frame: four bars placed around or inside a rectangle.

#include "app/FocusFrame.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

using namespace lex;

namespace lex {
// Tests for the geometry helpers and the TFocusFrame widget. An EdgeRect holds left, top, right
// and bottom, with right and bottom exclusive. frameBars turns an inner rectangle and a pen width
// into four bars, innerOf derives the inner rectangle from an outer one, and toQRect converts to
// QRect. The FrameOnPanel fixture places a frame on a 300x120 panel that already has one child,
// and its tests cover defaults, placement, the width rule, skipped re-placement, colour,
// visibility, stacking and ownership. These PrintTo overloads let gtest print EdgeRect and
// FrameBars values when a comparison fails.
void PrintTo(const EdgeRect &r, std::ostream *os)
{
    *os << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
}
// Prints the bars in the order FrameBars is initialised in the cases below: left, right, top,
// bottom.
void PrintTo(const FrameBars &b, std::ostream *os)
{
    *os << "left ";
    PrintTo(b.left, os);
    *os << " right ";
    PrintTo(b.right, os);
    *os << " top ";
    PrintTo(b.top, os);
    *os << " bottom ";
    PrintTo(b.bottom, os);
}
} // namespace lex

// Bars are width-1 pixels thick. The side bars run from top-(w-1) to bottom+(w-1), while the top
// and bottom bars reach just one pixel past the inner left and right. For example, inner
// {20,30,50,35} with width 3 gives a left bar of {18,28,20,37} and a top bar of {19,28,51,30}.
TEST(FocusFrameGeometry, BarsAroundAnInnerRectangle)
{
    struct Case {
        EdgeRect inner;
        int width;
        FrameBars bars;
    };
    for (const Case &c : {
             // The starting frame: thickness 2, one-pixel bars.
             Case{{10, 10, 40, 40}, 2, {{9, 9, 10, 41}, {40, 9, 41, 41}, {9, 9, 41, 10}, {9, 40, 41, 41}}},
             // Thickness 5 inside a 300 x 120 panel: 4-pixel bars along its edges.
             Case{{4, 4, 296, 116}, 5, {{0, 0, 4, 120}, {296, 0, 300, 120}, {3, 0, 297, 4}, {3, 116, 297, 120}}},
             // Thickness 1 leaves bars of no width.
             Case{{5, 6, 7, 9}, 1, {{5, 6, 5, 9}, {7, 6, 7, 9}, {4, 6, 8, 6}, {4, 9, 8, 9}}},
             Case{{20, 30, 50, 35}, 3, {{18, 28, 20, 37}, {50, 28, 52, 37}, {19, 28, 51, 30}, {19, 35, 51, 37}}},
         })
        EXPECT_EQ(frameBars(c.inner, c.width), c.bars) << "inner " << ::testing::PrintToString(c.inner)
                                                       << ", width " << c.width;
}

// Each side moves in by width-1. So 300x120 at width 5 gives 4..296 by 4..116, width 1 leaves the
// rectangle unchanged, and a left of -5 at width 4 becomes -2.
TEST(FocusFrameGeometry, InnerRectangleOfAnOuterOne)
{
    struct Case {
        EdgeRect outer;
        int width;
        EdgeRect inner;
    };
    for (const Case &c : {Case{{0, 0, 300, 120}, 5, {4, 4, 296, 116}}, Case{{0, 0, 300, 120}, 2, {1, 1, 299, 119}},
                          Case{{10, 20, 30, 40}, 1, {10, 20, 30, 40}}, Case{{-5, 3, 100, 50}, 4, {-2, 6, 97, 47}}})
        EXPECT_EQ(innerOf(c.outer, c.width), c.inner) << "outer " << ::testing::PrintToString(c.outer)
                                                      << ", width " << c.width;
}

// The exclusive right and bottom of {3,0,297,4} become QRect's inclusive 296 and 3, a 294x4
// rectangle.
TEST(FocusFrameGeometry, WidgetRectangleCoversTheSamePixels)
{
    const QRect r = toQRect({3, 0, 297, 4});
    EXPECT_EQ(r.left(), 3);
    EXPECT_EQ(r.top(), 0);
    EXPECT_EQ(r.right(), 296);
    EXPECT_EQ(r.bottom(), 3);
}

namespace {

struct FrameOnPanel : ::testing::Test {
    FrameOnPanel()
    {
        panel.resize(300, 120);
        // The panel already holds a control before the frame is made, as it would in the window.
        new QWidget(&panel); // a control that was there first
        frame = new TFocusFrame(&panel);
    }

    // Geometry of one bar in panel coordinates.
    QRect barGeometry(TFocusFrame::Bar which) const { return frame->bar(which)->geometry(); }

    QWidget panel;
    TFocusFrame *frame = nullptr;
};

} // namespace

// The default inner rectangle {10,10,40,40} at width 2 puts the left bar at {9,9,10,41}, which is
// QRect(9,9,1,32). PenColor and PenWidth are also readable as Qt properties.
TEST_F(FrameOnPanel, StartsBlackTwoPixelsThickVisibleAroundTenTenFortyForty)
{
    EXPECT_EQ(frame->penColor(), QColor(Qt::black));
    EXPECT_EQ(frame->penWidth(), 2);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->innerRect(), (EdgeRect{10, 10, 40, 40}));
    EXPECT_EQ(frame->property("PenColor").value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(frame->property("PenWidth").toInt(), 2);
    EXPECT_EQ(barGeometry(TFocusFrame::Left), QRect(9, 9, 1, 32));
    EXPECT_EQ(barGeometry(TFocusFrame::Top), QRect(9, 9, 32, 1));
}

// The bars are widgets parented to the panel itself, while the frame is only a QObject child of
// it. They let mouse events through to the controls below and fill their background with the
// palette colour.
TEST_F(FrameOnPanel, BarsAreChildrenOfThePanelThatLetTheMouseThrough)
{
    for (auto which : {TFocusFrame::Top, TFocusFrame::Bottom, TFocusFrame::Left, TFocusFrame::Right}) {
        QWidget *bar = frame->bar(which);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->parentWidget(), &panel);
        EXPECT_TRUE(bar->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_TRUE(bar->autoFillBackground());
    }
    EXPECT_EQ(frame->parent(), &panel);
}

// At width 5, placing the frame inside the whole panel leaves an inner rectangle of 4..296 by
// 4..116. The side bars cover the full height, and the top and bottom bars span 3..297.
TEST_F(FrameOnPanel, PlacedInsideThePanelWithThicknessFiveMakesAFourPixelBorder)
{
    frame->setPenWidth(5);
    frame->placeInside({0, 0, 300, 120});
    EXPECT_EQ(frame->innerRect(), (EdgeRect{4, 4, 296, 116}));
    EXPECT_EQ(barGeometry(TFocusFrame::Left), QRect(0, 0, 4, 120));
    EXPECT_EQ(barGeometry(TFocusFrame::Right), QRect(296, 0, 4, 120));
    EXPECT_EQ(barGeometry(TFocusFrame::Top), QRect(3, 0, 294, 4));
    EXPECT_EQ(barGeometry(TFocusFrame::Bottom), QRect(3, 116, 294, 4));
}

// At width 3 around {20,30,50,35}, the left bar {18,28,20,37} becomes QRect(18,28,2,9), and the
// top bar {19,28,51,30} becomes QRect(19,28,32,2).
TEST_F(FrameOnPanel, PlacedAroundAnInnerRectangle)
{
    frame->setPenWidth(3);
    frame->placeAround({20, 30, 50, 35});
    EXPECT_EQ(barGeometry(TFocusFrame::Left), QRect(18, 28, 2, 9));
    EXPECT_EQ(barGeometry(TFocusFrame::Right), QRect(50, 28, 2, 9));
    EXPECT_EQ(barGeometry(TFocusFrame::Top), QRect(19, 28, 32, 2));
    EXPECT_EQ(barGeometry(TFocusFrame::Bottom), QRect(19, 35, 32, 2));
}

// A width of zero or below is dropped whether it comes through the setter or the PenWidth
// property, so the earlier width 5 stays.
TEST_F(FrameOnPanel, ThicknessOfZeroOrLessIsIgnored)
{
    frame->setPenWidth(5);
    for (int width : {0, -1, -100}) {
        frame->setPenWidth(width);
        EXPECT_EQ(frame->penWidth(), 5) << width;
    }
    frame->setProperty("PenWidth", 0);
    EXPECT_EQ(frame->penWidth(), 5);
}

// Changing the width does not move the bars. The next placeAround around {10,10,40,40} lays
// 4-pixel bars, with the left one at {6,6,10,44}.
TEST_F(FrameOnPanel, NewThicknessShowsAtTheNextPlacement)
{
    const QRect before = barGeometry(TFocusFrame::Left);
    frame->setPenWidth(5);
    EXPECT_EQ(barGeometry(TFocusFrame::Left), before);
    frame->placeAround({10, 10, 40, 40});
    EXPECT_EQ(barGeometry(TFocusFrame::Left), QRect(6, 6, 4, 38));
}

// placeInside({0,0,300,120}) and placeAround({4,4,296,116}) give the same inner rectangle at width
// 5, so neither lays the bars again. A new 200x100 outer rectangle does, and its top bar becomes
// QRect(3,0,194,4).
TEST_F(FrameOnPanel, PlacingWhereItAlreadyIsDoesNothing)
{
    frame->setPenWidth(5);
    frame->placeInside({0, 0, 300, 120});
    // Moved aside by hand: a placement that changes nothing leaves it there.
    frame->bar(TFocusFrame::Top)->setGeometry(50, 50, 10, 10);
    frame->placeInside({0, 0, 300, 120});
    frame->placeAround({4, 4, 296, 116});
    EXPECT_EQ(barGeometry(TFocusFrame::Top), QRect(50, 50, 10, 10));
    // A different rectangle does lay the bars again.
    frame->placeInside({0, 0, 200, 100});
    EXPECT_EQ(barGeometry(TFocusFrame::Top), QRect(3, 0, 194, 4));
}

// The colour is set as each bar's Window palette role, which autofill then paints.
TEST_F(FrameOnPanel, ColourGoesToAllFourBarsAtOnce)
{
    for (const QColor colour : {QColor(0, 128, 0), QColor(100, 100, 100), QColor(255, 128, 64)}) {
        frame->setPenColor(colour);
        EXPECT_EQ(frame->penColor(), colour);
        for (auto which : {TFocusFrame::Top, TFocusFrame::Bottom, TFocusFrame::Left, TFocusFrame::Right})
            EXPECT_EQ(frame->bar(which)->palette().color(QPalette::Window), colour) << "bar " << which;
    }
}

TEST_F(FrameOnPanel, VisibilityShowsOrHidesAllFourBars)
{
    // The panel is shown so that isVisible reflects what is really on screen.
    panel.show();
    for (bool visible : {false, true, false}) {
        frame->setVisible(visible);
        EXPECT_EQ(frame->isVisible(), visible);
        for (auto which : {TFocusFrame::Top, TFocusFrame::Bottom, TFocusFrame::Left, TFocusFrame::Right})
            EXPECT_EQ(frame->bar(which)->isVisible(), visible) << "bar " << which;
    }
}

// A control added after the frame must still come before every bar in the panel's children list.
TEST_F(FrameOnPanel, BarsStayAboveThePanelsOtherControls)
{
    auto *later = new QWidget(&panel);
    const QObjectList children = panel.children();
    const auto place = [&children](QObject *o) { return children.indexOf(o); };
    // Widgets stack in the order of their parent's children: last on top.
    for (auto which : {TFocusFrame::Top, TFocusFrame::Bottom, TFocusFrame::Left, TFocusFrame::Right})
        EXPECT_GT(place(frame->bar(which)), place(later)) << "bar " << which;
}

// Deleting the owning panel destroys both the frame and its bars, as the QPointers turning null
// show.
TEST(FocusFrame, GoesWithItsOwner)
{
    auto *panel = new QWidget;
    QPointer<TFocusFrame> frame = new TFocusFrame(panel);
    QPointer<QWidget> bar = frame->bar(TFocusFrame::Left);
    delete panel;
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(bar.isNull());
}

// Deleting the frame alone removes its bars as well. The panel was built without any other child,
// so it is left with no widgets.
TEST(FocusFrame, TakesItsBarsAlongWhenDeleted)
{
    QWidget panel;
    auto *frame = new TFocusFrame(&panel);
    QPointer<QWidget> bar = frame->bar(TFocusFrame::Right);
    delete frame;
    EXPECT_TRUE(bar.isNull());
    EXPECT_TRUE(panel.findChildren<QWidget *>().isEmpty());
}
