// Text colours stay readable on any background.

#include "settings/uContrast.h"

#include <QPalette>

#include <cmath>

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

QPalette palette(const QColor &window, const QColor &base)
{
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::Base, base);
    return p;
}

TEST(Contrast, ADarkDesktopHasADarkWindowAndADarkBase)
{
    struct Case {
        QColor window, base;
        bool dark;
    };
    const Case cases[] = {
        {QColor(239, 239, 239), Qt::white, false},          // the usual light desktop
        {QColor(43, 43, 43), QColor(30, 30, 30), true},     // a dark one
        {QColor(53, 53, 53), QColor(42, 42, 42), true},
        {QColor(43, 43, 43), Qt::white, false},             // dark frames round white text boxes
        {QColor(239, 239, 239), QColor(30, 30, 30), false},
        {QColor(150, 150, 150), QColor(150, 150, 150), false}, // mid grey reads better with black text
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsDarkPalette(palette(c.window, c.base)), c.dark)
            << c.window.name().toStdString() << " " << c.base.name().toStdString();
}

double hueDistance(const QColor &a, const QColor &b)
{
    const double d = std::abs(a.hslHueF() - b.hslHueF()) * 360.0;
    return std::min(d, 360.0 - d);
}

// The panes' backgrounds as a dark desktop shows them: dark, the hue kept,
// light text readable on them, and as many shades as colours.
TEST(Contrast, LightBackgroundsTurnIntoDarkShadesOfTheirHue)
{
    const QColor light[] = {
        Qt::white, QColor(255, 252, 240), QColor(255, 248, 225), QColor(255, 255, 225), // shipped and designed
        QColor(200, 220, 255), QColor(220, 255, 220), QColor(255, 220, 230),           // pastels
        QColor(255, 255, 0), QColor(0, 200, 0), QColor(255, 0, 0), QColor(0, 255, 255), QColor(160, 160, 160),
    };
    QList<QColor> shades;
    for (const QColor &c : light) {
        const std::string name = c.name().toStdString();
        ASSERT_FALSE(IsDark(c)) << name;
        const QColor shade = DarkShadeOf(c);
        EXPECT_TRUE(IsDark(shade)) << name << " -> " << shade.name().toStdString();
        EXPECT_GE(ContrastRatio(Qt::white, shade), 9.0) << name << ": white text reads on it at once";
        if (c.hslSaturation() > 0) {
            EXPECT_GT(shade.hslSaturation(), 0) << name << ": still a colour, not a grey";
            EXPECT_LT(hueDistance(c, shade), 8.0) << name << " -> " << shade.name().toStdString();
        }
        EXPECT_FALSE(shades.contains(shade)) << name << " -> " << shade.name().toStdString();
        shades << shade;
    }
    // The lighter of two greys gives the darker shade, as on a dark desktop.
    EXPECT_LT(DarkShadeOf(Qt::white).lightness(), DarkShadeOf(QColor(160, 160, 160)).lightness());
    // A learner who chose a dark background keeps it.
    for (const QColor &dark : {QColor(0, 0, 64), QColor(43, 43, 43), QColor(30, 60, 30), QColor(Qt::black)})
        EXPECT_EQ(DarkShadeOf(dark), dark) << dark.name().toStdString();
}

TEST(Contrast, DarkTextTurnsAsLightAsItWasDark)
{
    struct Case {
        QColor text, light;
    };
    const Case cases[] = {
        {Qt::black, Qt::white},
        {QColor(0, 0, 128), QColor(127, 127, 255)}, // navy: light blue
        {QColor(0, 100, 0), QColor(155, 255, 155)},
        {QColor(255, 255, 0), QColor(255, 255, 0)}, // light already: kept
        {QColor(220, 220, 220), QColor(220, 220, 220)},
    };
    for (const Case &c : cases) {
        const QColor light = LightShadeOf(c.text);
        EXPECT_EQ(light, c.light) << c.text.name().toStdString() << " -> " << light.name().toStdString();
        EXPECT_GE(ContrastRatio(light, DarkShadeOf(Qt::white)), 4.5) << c.text.name().toStdString();
    }
}

} // namespace
