// The position label's text.

#include "app/uPositionText.h"

#include <gtest/gtest.h>

using namespace lex;

// Checks positionText, which joins "n of m=percent", a carriage return and the counter. The
// percent is cut to four characters, not rounded: 2 of 3 gives 66.6 and 1 of 3 gives 33.3, while
// 50 and 100 show whole. A negative total gives "0 of 0 " with no percent, and n is shown as 0. A
// loaded texts file replaces the layout and the counter word with its own language.
TEST(PositionText, PercentIsSinglePrecisionCutToFourCharacters)
{
    struct Case {
        int n, m, counter;
        const char *text;
    };
    for (const Case &c : {Case{5, 10, 7, "5 of 10=50%\rCounter: 7"}, Case{1, 3, 1, "1 of 3=33.3%\rCounter: 1"},
                          Case{1, 10, 2, "1 of 10=10.0%\rCounter: 2"}, Case{10, 10, 9, "10 of 10=100%\rCounter: 9"},
                          Case{1, 2, 0, "1 of 2=50%\rCounter: 0"}, Case{2, 3, 0, "2 of 3=66.6%\rCounter: 0"},
                          Case{0, 0, 4, "0 of 0 \rCounter: 4"}, Case{3, -1, 0, "0 of 0 \rCounter: 0"}})
        EXPECT_EQ(positionText(c.n, c.m, c.counter), c.text) << c.n << " of " << c.m;
}

TEST(PositionText, SpeaksTheLanguageOfTheTexts)
{
    const TTexts chinese = TTexts::fromFile(QStringLiteral(LEX_DIST_DIR "/Languages/Chinese/Texts.lng"));
    EXPECT_EQ(positionText(5, 10, 7, chinese), QString::fromUtf8("5 / 10 = 50%\r计数：7"));
    EXPECT_EQ(positionText(0, 0, 4, chinese), QString::fromUtf8("0 / 0 \r计数：4"));
}
