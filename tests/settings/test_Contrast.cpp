// Text colours stay readable on any background.

#include "settings/uContrast.h"

#include <gtest/gtest.h>

using namespace lex;

namespace {

TEST(Contrast, RatiosOfKnownPairs)
{
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::white), 1.0, 0.01);
    EXPECT_LT(ContrastRatio(QColor(0, 128, 0), Qt::black), 4.5); // dark green on black: too dim
}

TEST(Contrast, DimColoursAreLightenedOrDarkenedUntilTheyRead)
{
    struct Case {
        QColor text, background;
        bool kept;
    };
    const Case cases[] = {
        {QColor(0, 128, 0), Qt::black, false},      // the root meanings' green on the word panel
        {QColor(0, 128, 128), Qt::black, false},    // the phonetics' teal
        {QColor(255, 255, 0), Qt::black, true},     // yellow reads well
        {QColor(0, 128, 0), Qt::white, true},       // the grid's Mastered green on a light palette
        {QColor(0, 128, 0), QColor(43, 43, 43), false}, // ... and on a dark one
        {QColor(100, 100, 100), QColor(43, 43, 43), false},
        {QColor(238, 78, 0), QColor(43, 43, 43), false},
        {QColor(0, 0, 255), QColor(30, 30, 30), false}, // a blue link on a dark window
        {QColor(255, 255, 240), QColor(255, 255, 255), false}, // light text on light
    };
    for (const Case &c : cases) {
        const QColor readable = ReadableOn(c.text, c.background);
        EXPECT_GE(ContrastRatio(readable, c.background), 4.5) << c.text.name().toStdString();
        EXPECT_EQ(readable == c.text, c.kept) << c.text.name().toStdString();
    }
    // The hue stays recognisable: green stays green.
    const QColor green = ReadableOn(QColor(0, 128, 0), Qt::black);
    EXPECT_GT(green.green(), green.red());
    EXPECT_GT(green.green(), green.blue());
}

} // namespace
