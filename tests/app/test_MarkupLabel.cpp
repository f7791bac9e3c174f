// The markup label: how it reads its markup into styled pieces, how wide
// they are, and a picture of a word for the eye.

#include "app/uMarkupLabel.h"
#include "app/uRichWord.h"

#include <QDir>
#include <QFontMetrics>
#include <QPixmap>

#include <gtest/gtest.h>

#include <vector>

using namespace lex;

namespace {

// One styled piece a test expects: its text, font family, point size, boldness and colour.
struct Expected {
    const char *text;
    const char *family;
    int points;
    bool bold;
    QColor colour;
};

// The label's own look, which holds outside all tags.
void giveOwnLook(TMarkupLabel &label)
{
    // Verdana at 9 points and kOwn are what the tables below expect for any text outside tags.
    label.setFont(QFont(QStringLiteral("Verdana"), 9));
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(10, 20, 30));
    label.setPalette(palette);
}

// A wrong number of runs stops the check and prints the markup; otherwise each run is compared
// field by field, with its index in each message.
void expectRuns(const TMarkupLabel &label, const std::vector<Expected> &expected)
{
    const QList<TMarkupRun> &runs = label.runs();
    ASSERT_EQ(runs.size(), qsizetype(expected.size())) << label.markup().toStdString();
    for (size_t i = 0; i < expected.size(); ++i) {
        const TMarkupRun &run = runs[qsizetype(i)];
        const Expected &e = expected[i];
        EXPECT_EQ(run.text, QString::fromUtf8(e.text)) << "run " << i;
        EXPECT_EQ(run.font.family(), QLatin1String(e.family)) << "run " << i;
        EXPECT_EQ(run.font.pointSize(), e.points) << "run " << i;
        EXPECT_EQ(run.font.bold(), e.bold) << "run " << i;
        EXPECT_EQ(run.colour, e.colour) << "run " << i;
    }
}

// Must keep the same value as the WindowText colour set in giveOwnLook, since untagged runs take
// that colour.
const QColor kOwn(10, 20, 30);

} // namespace

// name becomes the test's name through the lambda at the end of the instantiation, so it may hold
// only letters, digits and underscores.
struct ParseCase {
    const char *name;
    const char *markup;
    std::vector<Expected> runs;
};

class MarkupRuns : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MarkupRuns, FollowTheTags)
{
    TMarkupLabel label;
    giveOwnLook(label);
    label.setMarkup(QString::fromUtf8(GetParam().markup));
    expectRuns(label, GetParam().runs);
}

// Some cases traced: in ClosingAnOuterTagClosesTheInnerOnes, </b> also ends the font opened inside
// it, so "b" is back at Verdana 9. In Entities, only &amp;, &lt;, &gt; and &quot; are decoded,
// while &nbsp; and a lone & stay as text. A size of -3 is drawn at 1 point. "<c" without a closing
// angle stays part of the text.
INSTANTIATE_TEST_SUITE_P(
    Table, MarkupRuns,
    ::testing::Values(
        ParseCase{"WordPieces",
                  "<b><font face=\"Times New Roman\" size=\"48\" color=\"white\">in</font></b>"
                  "<b><font face=\"Times New Roman\" size=\"10\" color=\"yellow\">.</font></b>"
                  "<b><font face=\"Times New Roman\" size=\"48\" color=\"yellow\">spect</font></b>",
                  {{"in", "Times New Roman", 48, true, Qt::white},
                   {".", "Times New Roman", 10, true, QColor(255, 255, 0)},
                   {"spect", "Times New Roman", 48, true, QColor(255, 255, 0)}}},
        ParseCase{"ClosingTagsRestoreTheStyleBefore",
                  "<font face=\"Arial\" size=\"20\" color=\"red\">a<b>b<font size=\"30\" "
                  "color=\"#00ff00\">c</font>d</b>e</font>f",
                  {{"a", "Arial", 20, false, Qt::red},
                   {"b", "Arial", 20, true, Qt::red},
                   {"c", "Arial", 30, true, QColor(0, 255, 0)},
                   {"d", "Arial", 20, true, Qt::red},
                   {"e", "Arial", 20, false, Qt::red},
                   {"f", "Verdana", 9, false, kOwn}}},
        ParseCase{"ClosingAnOuterTagClosesTheInnerOnes",
                  "<b><font size=\"30\">a</b>b</font>c",
                  {{"a", "Verdana", 30, true, kOwn},
                   {"b", "Verdana", 9, false, kOwn},
                   {"c", "Verdana", 9, false, kOwn}}},
        ParseCase{"AttributesInAnyOrderAndQuoting",
                  "<FONT COLOR='Navy' Size='12' face='Georgia'>a</FONT>"
                  "<font size=14 face=\"Courier New\">b</font>",
                  {{"a", "Georgia", 12, false, QColor(0, 0, 128)},
                   {"b", "Courier New", 14, false, kOwn}}},
        ParseCase{"BothColourForms",
                  "<font color=\"YELLOW\">a</font><font color=\"#FF8040\">b</font>"
                  "<font color=\"medgray\">c</font><font color=\"#c0dcc0\">d</font>",
                  {{"a", "Verdana", 9, false, QColor(255, 255, 0)},
                   {"b", "Verdana", 9, false, QColor(255, 128, 64)},
                   {"c", "Verdana", 9, false, QColor(160, 160, 164)},
                   {"d", "Verdana", 9, false, QColor(192, 220, 192)}}},
        ParseCase{"UnreadableAttributesKeepTheStyle",
                  "<font color=\"red\" size=\"20\">a<font color=\"orange\" size=\"big\">b</font></font>",
                  {{"a", "Verdana", 20, false, Qt::red}, {"b", "Verdana", 20, false, Qt::red}}},
        ParseCase{"SizesBelowOnePointDrawnAtOne", "<font size=\"-3\">a</font>",
                  {{"a", "Verdana", 1, false, kOwn}}},
        ParseCase{"Entities", "<b>R&amp;D &lt;x&gt; &quot;q&quot; &nbsp; &</b>",
                  {{"R&D <x> \"q\" &nbsp; &", "Verdana", 9, true, kOwn}}},
        ParseCase{"EntitiesInAttributes", "<font face=\"A&amp;B &quot;Sans&quot;\">a</font>",
                  {{"a", "A&B \"Sans\"", 9, false, kOwn}}},
        ParseCase{"OtherTagsIgnored", "<i>a</i><br/><u>b</u></b>c<p align=\"x\">",
                  {{"a", "Verdana", 9, false, kOwn},
                   {"b", "Verdana", 9, false, kOwn},
                   {"c", "Verdana", 9, false, kOwn}}},
        ParseCase{"UnclosedAngleIsText", "<b>a</b>b<c",
                  {{"a", "Verdana", 9, true, kOwn}, {"b<c", "Verdana", 9, false, kOwn}}},
        ParseCase{"Empty", "", {}}),
    [](const auto &param) { return std::string(param.param.name); });

TEST(MarkupLabel, OwnFontChangesTheTextOutsideTags)
{
    TMarkupLabel label;
    // The markup is set before the own look, yet the runs must still follow the font and colour
    // given afterwards.
    label.setMarkup(QStringLiteral("a<b>b</b>"));
    giveOwnLook(label);
    expectRuns(label, {{"a", "Verdana", 9, false, kOwn}, {"b", "Verdana", 9, true, kOwn}});
}

TEST(MarkupLabel, ShowsTheTextTheWordMarkupEscaped)
{
    TRichWordFormat format;
    TMarkupLabel label;
    // The slots put "D" in the root's place, so only it is yellow; "R&" and "<>" are white and
    // show as text, not as an entity or a tag, and each boundary between pieces gets a 10-point
    // yellow dot.
    label.setMarkup(BuildWordMarkup({"R&", "D", "<>"}, {"", "", "D", "", "", ""}, format, 100000));
    expectRuns(label, {{"R&", "Times New Roman", 48, true, Qt::white},
                       {".", "Times New Roman", 10, true, QColor(255, 255, 0)},
                       {"D", "Times New Roman", 48, true, QColor(255, 255, 0)},
                       {".", "Times New Roman", 10, true, QColor(255, 255, 0)},
                       {"<>", "Times New Roman", 48, true, Qt::white}});
}

TEST(MarkupLabel, MarkupWidthIsTheSumOfThePiecesWidths)
{
    auto font = [](const char *family, int points, bool bold) {
        QFont f{QString::fromLatin1(family)};
        f.setPointSize(points);
        f.setBold(bold);
        return f;
    };
    TMarkupLabel label;
    // A label with no markup is zero wide.
    EXPECT_EQ(label.markupWidth(), 0);
    label.setMarkup(QStringLiteral("<b><font face=\"Times New Roman\" size=\"48\">in</font></b>"
                                   "<font face=\"Verdana\" size=\"10\">.</font>"
                                   "<b><font face=\"Times New Roman\" size=\"30\">spect</font></b>"));
    // The expected width adds up each run's advance in that run's own font, with no spacing
    // between runs.
    const int expected =
        QFontMetrics(font("Times New Roman", 48, true)).horizontalAdvance(QStringLiteral("in"))
        + QFontMetrics(font("Verdana", 10, false)).horizontalAdvance(QLatin1Char('.'))
        + QFontMetrics(font("Times New Roman", 30, true)).horizontalAdvance(QStringLiteral("spect"));
    EXPECT_EQ(label.markupWidth(), expected);
    // The margins change neither the markup's width nor, through the middle argument, the size
    // hint's width; the hint adds only the left and right margins, 7 + expected + 3.
    label.setMargins(7, 20, 3);
    EXPECT_EQ(label.markupWidth(), expected);
    EXPECT_EQ(label.sizeHint().width(), 7 + expected + 3);
}

TEST(MarkupLabel, KeepsItsMarginsAndBackground)
{
    TMarkupLabel label;
    label.setMargins(5, 20, 0);
    label.setLeftMargin(12);
    label.setRightMargin(2);
    label.setTopMargin(14);
    EXPECT_EQ(label.leftMargin(), 12);
    EXPECT_EQ(label.topMargin(), 14);
    EXPECT_EQ(label.rightMargin(), 2);
    // Black is the background before any is set.
    EXPECT_EQ(label.backgroundColour(), QColor(Qt::black));
    label.setBackgroundColour(QColor(0, 0, 128));
    label.setTransparent(true);
    EXPECT_EQ(label.backgroundColour(), QColor(0, 0, 128));
    EXPECT_TRUE(label.isTransparent());
}

// Pictures to look at, not compared: the word on the black strip, and the
// same word on a transparent label over a navy panel.
TEST(MarkupLabel, PaintsEachPieceInItsColourOpaqueOrOverThePanel)
{
    // Counts the pixels of the image for which like returns true.
    auto count = [](const QImage &image, auto like) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += like(image.pixelColor(x, y));
        return n;
    };
    // The bounds are loose so that yellow and white glyph pixels are counted, not only the exact
    // colours.
    auto yellowish = [](const QColor &c) { return c.red() > 200 && c.green() > 200 && c.blue() < 90; };
    auto whitish = [](const QColor &c) { return c.red() > 220 && c.green() > 220 && c.blue() > 220; };

    TRichWordFormat format;
    const TMorphemeSlots morphemes{"in", "", "spect", "", "ion", ""};
    const QString markup =
        BuildWordMarkup(SplitWordIntoPieces(QStringLiteral("inspection"), morphemes), morphemes, format, 432);

    TMarkupLabel label;
    label.resize(432, 120);
    label.setMarkup(markup);
    // Centres the word: with a markup 300 wide in the 432-wide label, the left margin is (432 -
    // 300) / 2 = 66.
    label.setMargins((label.width() - label.markupWidth()) / 2, 20, 0);
    const QImage opaque = label.grab().toImage();
    EXPECT_GT(count(opaque, yellowish), 40) << "the root";
    EXPECT_GT(count(opaque, whitish), 40) << "the prefix and suffix";

    QWidget panel;
    panel.resize(434, 163);
    panel.setAutoFillBackground(true);
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 128));
    panel.setPalette(palette);
    // The panel owns the label and deletes it with itself.
    auto *over = new TMarkupLabel(&panel);
    // The label starts one pixel in from the panel's left; the pixel (3, 3) lies inside it, so
    // navy there shows the label painted no background.
    over->setGeometry(1, 0, 432, 163);
    over->setTransparent(true);
    // Set before BuildWordMarkup, so the capitals are in the markup it returns.
    format.uppercase = true;
    over->setMarkup(BuildWordMarkup({"in", "spect", "ion"}, morphemes, format, 432));
    over->setMargins((over->width() - over->markupWidth()) / 2, 20, 0);
    const QImage seen = panel.grab().toImage();
    EXPECT_EQ(seen.pixelColor(3, 3).rgb(), QColor(0, 0, 128).rgb()) << "the panel shows through";
    EXPECT_GT(count(seen, yellowish), 40) << "the root, in capitals";
    EXPECT_GT(count(seen, whitish), 40);
}
