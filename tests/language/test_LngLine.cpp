// The language file's line format: splitting a line into component,
// property and value, and reading comma text.

#include "language/uLanguage.h"

#include <gtest/gtest.h>

using namespace lex;

namespace {

// Holds the three parts SplitLngLine should give for one line.
struct SplitCase {
    const char *line;
    const char *component;
    const char *property;
    const char *value;
};

class SplitLngLineTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLngLineTest, SplitsAtTheFirstEqualsAndTheFirstDot)
{
    const SplitCase &c = GetParam();
    const TLngLine l = SplitLngLine(QString::fromUtf8(c.line));
    EXPECT_EQ(l.component, QString::fromUtf8(c.component));
    EXPECT_EQ(l.property, QString::fromUtf8(c.property));
    EXPECT_EQ(l.value, QString::fromUtf8(c.value));
}

// The split is at the first '=', so a=b stays whole, and at the first '.', so Page.Caption stays
// whole. Each part is trimmed. A line with no '=' gives an empty value, one with no '.' gives an
// empty component, and an empty line gives three empty parts.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitLngLineTest,
    testing::Values(SplitCase{"Form.Caption=Lexomancer", "Form", "Caption", "Lexomancer"},
                    SplitCase{"Run_Btn.Hint=Run   (F5)", "Run_Btn", "Hint", "Run   (F5)"},
                    SplitCase{"  Speed_Lab.Width =  60  ", "Speed_Lab", "Width", "60"},
                    SplitCase{"Run_GrpBox.Caption= 运行 ", "Run_GrpBox", "Caption", "运行"},
                    SplitCase{"JumpTo_Edt.Text=a=b", "JumpTo_Edt", "Text", "a=b"},
                    SplitCase{"Speed_Lab.Width", "Speed_Lab", "Width", ""},
                    SplitCase{"Caption=Lexomancer", "", "Caption", "Lexomancer"},
                    SplitCase{"Word_PC.Page.Caption=x", "Word_PC", "Page.Caption", "x"},
                    SplitCase{"Run_Btn.=x", "Run_Btn", "", "x"},
                    SplitCase{"", "", "", ""}));

TEST(SplitLngLine, ReadsAtMost2047CharactersOfTheValue)
{
    const TLngLine l = SplitLngLine(QStringLiteral("Form.Caption=") + QString(3000, QLatin1Char('x')));
    // Of the 3000 x's, only 2047 are kept.
    EXPECT_EQ(l.value.size(), 2047);
}

struct CommaCase {
    const char *text;
    QStringList items;
};

class CommaTextTest : public testing::TestWithParam<CommaCase> {};

TEST_P(CommaTextTest, GivesTheItems)
{
    EXPECT_EQ(ParseCommaText(QString::fromUtf8(GetParam().text)), GetParam().items);
}

// An empty text gives no items. Outside quotes, spaces and tabs split items just as commas do. Two
// commas with nothing between give an empty item, and so does a trailing comma. A closing quote
// ends an item even with text right after it, so "ab"cd gives ab and cd. A doubled quote inside
// quotes is one quote, and a quote that is never closed runs to the end of the text.
INSTANTIATE_TEST_SUITE_P(
    Texts, CommaTextTest,
    testing::Values(CommaCase{"", {}},
                    CommaCase{"Mastered,Gray,New", {"Mastered", "Gray", "New"}},
                    CommaCase{"Mastered,Gray or New", {"Mastered", "Gray", "or", "New"}},
                    CommaCase{"Mastered,\"Gray or New\"", {"Mastered", "Gray or New"}},
                    CommaCase{"  a ,  b  ", {"a", "b"}},
                    CommaCase{"a,,b", {"a", "", "b"}},
                    CommaCase{"a,", {"a", ""}},
                    CommaCase{"\"a, b\",c", {"a, b", "c"}},
                    CommaCase{"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
                    CommaCase{"\"ab\"cd", {"ab", "cd"}},
                    CommaCase{"\"open, to the end", {"open, to the end"}},
                    CommaCase{"a\tb", {"a", "b"}},
                    CommaCase{"已掌握,模糊,\"模糊 或 生词\"", {"已掌握", "模糊", "模糊 或 生词"}}));

} // namespace
