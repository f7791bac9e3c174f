// On a dark desktop the detail panes and the Progress tab turn dark and
// stay readable; the learner's colours are kept, and a light desktop shows
// everything as it always has.

#include "Controls.h"
#include "MainFixture.h"

#include "app/uProgressPage.h"
#include "settings/uContrast.h"
#include "settings/uHandleIni.h"
#include "settings/uIniFile.h"
#include "widgets/uLookMenu.h"

#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QLegend>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QValueAxis>

#include <cmath>

using namespace lex;
using lex::test::MainTest;

namespace {

// A dark desktop as the brightness settings of a desktop make it.
QPalette darkPalette()
{
    // Starts from the current application palette so that the roles not set here keep the
    // desktop's values; only the background and text roles get the three greys.
    QPalette p = QApplication::palette();
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xdc, 0xdc, 0xdc);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase})
        p.setColor(role, window);
    p.setColor(QPalette::Base, base);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, text);
    return p;
}

// The five panes with the colours the installation's settings file gives them.
struct Pane {
    const char *name;
    QColor background;
};
// The light backgrounds expected on a light desktop; the tinted ones carry a hue that their dark
// shade must keep.
const Pane kPanes[] = {{"EnglishMeanings_Memo", QColor(255, 255, 255)},
                       {"ExampleItems_Memo", QColor(255, 252, 240)},
                       {"TestItems_Memo", QColor(255, 255, 255)},
                       {"SynonymWords_DBMemo", QColor(255, 252, 240)},
                       {"MemoryHelp_DBMemo", QColor(255, 248, 225)}};

// Hue difference in degrees going the shorter way round the wheel: hues of 350 and 10 degrees give
// 20, not 340.
double hueDistance(const QColor &a, const QColor &b)
{
    const double d = std::abs(a.hslHueF() - b.hslHueF()) * 360.0;
    return std::min(d, 360.0 - d);
}

class DarkPaletteTest : public MainTest {
protected:
    void fillDatabase() override
    {
        db.addStandardWords();
        // Gives abandon two example lines, so the examples pane has text with coloured forms; the
        // light test expects two red ranges from it.
        db.db().exec("UPDATE Words SET ExampleItems='She abandoned the car.\nabandon ship' WHERE Word='abandon'");
    }
    void SetUp() override
    {
        m_desktopPalette = QApplication::palette();
        // The dark checks need a light starting palette, and TearDown puts this one back so the
        // next test also starts light.
        ASSERT_FALSE(IsDarkPalette(m_desktopPalette)) << "the tests start on a light desktop";
        MainTest::SetUp();
        selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
        main().NextWord();
        main().PriorWord(); // abandon, with a day of study to show
    }
    void TearDown() override
    {
        // The program is destroyed first, and only then is the desktop palette restored for the
        // next test.
        MainTest::TearDown();
        QApplication::setPalette(m_desktopPalette);
    }
    // The windows take a new palette as the event loop hands it to them.
    static void turn(const QPalette &palette)
    {
        QApplication::setPalette(palette);
        QApplication::processEvents();
    }
    void turnDark() { turn(darkPalette()); }
    void turnLight() { turn(m_desktopPalette); }

    QPlainTextEdit *pane(const char *name) { return control<QPlainTextEdit>(main(), name); }
    static QColor background(const QWidget *w) { return w->palette().color(QPalette::Base); }
    static QColor text(const QWidget *w) { return w->palette().color(QPalette::Text); }
    // The colours of the word's forms in the pane.
    static QList<QColor> formColours(const QPlainTextEdit *pane)
    {
        QList<QColor> out;
        // Collects the foreground of every format range in every block, in document order, so the
        // list has one entry per coloured range, not per block.
        for (QTextBlock b = pane->document()->begin(); b.isValid(); b = b.next())
            for (const QTextLayout::FormatRange &r : b.layout()->formats())
                out << r.format.foreground().color();
        return out;
    }
    QChart *chart(const char *name) { return control<QChartView>(main(), name)->chart(); }
    QList<QChart *> charts() { return {chart("Levels_Chart"), chart("Days_Chart"), chart("Due_Chart")}; }
    static QList<QColor> seriesColours(const QChart *chart)
    {
        QList<QColor> out;
        // A bar series contributes one colour per bar set and a line series one colour; any other
        // kind of series is left out.
        for (QAbstractSeries *s : chart->series()) {
            if (auto *bars = qobject_cast<QAbstractBarSeries *>(s))
                for (QBarSet *set : bars->barSets())
                    out << set->color();
            if (auto *line = qobject_cast<QLineSeries *>(s))
                out << line->color();
        }
        return out;
    }
    TStudyCalendar *calendar() { return control<TStudyCalendar>(main(), "Calendar_View"); }

    // Every colour the panes and the Progress tab show, named.
    QStringList look()
    {
        QStringList out;
        // Each entry is a label plus the colour in #AARRGGBB form, so a difference in alpha alone
        // also counts when two looks are compared.
        auto add = [&out](const QString &what, const QColor &c) { out << what + '=' + c.name(QColor::HexArgb); };
        for (const Pane &p : kPanes) {
            add(p.name + QStringLiteral(" background"), background(pane(p.name)));
            add(p.name + QStringLiteral(" text"), text(pane(p.name)));
            for (const QColor &c : formColours(pane(p.name)))
                add(p.name + QStringLiteral(" form"), c);
        }
        for (QChart *c : charts()) {
            add("chart", c->backgroundBrush().color());
            add("plot area", c->plotAreaBackgroundBrush().color());
            add("title", c->titleBrush().color());
            add("legend", c->legend()->labelBrush().color());
            for (QAbstractAxis *a : c->axes()) {
                add("labels", a->labelsBrush().color());
                add("axis title", a->titleBrush().color());
                add("axis", a->linePen().color());
                add("grid", a->gridLinePen().color());
                add("minor grid", a->minorGridLinePen().color());
            }
            for (const QColor &s : seriesColours(c))
                add("series", s);
        }
        // Today is taken from the progress page itself, and the day before serves as the square
        // with no study.
        const QDate today = main().progressPage().shown().today;
        add("studied", calendar()->colourOf(today));
        add("not studied", calendar()->colourOf(today.addDays(-1)));
        return out;
    }

    QString ini() { return QDir(db.folder()).filePath("Lexomancer.Ini"); }

    QPalette m_desktopPalette;
};

TEST_F(DarkPaletteTest, ALightDesktopShowsEverythingAsItAlwaysHas)
{
    for (const Pane &p : kPanes) {
        EXPECT_EQ(background(pane(p.name)), p.background) << p.name;
        EXPECT_EQ(text(pane(p.name)), QColor(Qt::black)) << p.name;
    }
    // The example text's two coloured ranges are expected to be pure red on a light desktop.
    EXPECT_EQ(formColours(pane("ExampleItems_Memo")), (QList<QColor>{Qt::red, Qt::red}));

    main().progressPage().refresh();
    // A fresh chart and a new value axis supply the library's default brushes and pens to compare
    // against; the chart takes ownership of the axis.
    QChart theme; // QtCharts' light theme
    auto *axis = new QValueAxis;
    theme.addAxis(axis, Qt::AlignLeft);
    for (QChart *c : charts()) {
        EXPECT_EQ(c->backgroundBrush(), theme.backgroundBrush());
        EXPECT_EQ(c->plotAreaBackgroundBrush(), theme.plotAreaBackgroundBrush());
        EXPECT_EQ(c->titleBrush(), theme.titleBrush());
        EXPECT_EQ(c->legend()->labelBrush(), theme.legend()->labelBrush());
        for (QAbstractAxis *a : c->axes()) {
            EXPECT_EQ(a->labelsBrush(), axis->labelsBrush());
            EXPECT_EQ(a->linePen(), axis->linePen());
            EXPECT_EQ(a->gridLinePen(), axis->gridLinePen());
        }
    }
    // Series colours are compared in the order the chart lists its series and bar sets.
    EXPECT_EQ(seriesColours(chart("Levels_Chart")),
              (QList<QColor>{QColor(0, 128, 0), QColor(100, 100, 100), QColor(238, 78, 0)}));
    EXPECT_EQ(seriesColours(chart("Days_Chart")), (QList<QColor>{QColor(70, 130, 180), QColor(0, 128, 0)}));
    EXPECT_EQ(seriesColours(chart("Due_Chart")), QList<QColor>{QColor(70, 130, 180)});
    const QDate today = main().progressPage().shown().today;
    // The colour check below only means something if today has at least one showing.
    ASSERT_GT(calendar()->showingsOn(today), 0);
    EXPECT_EQ(calendar()->colourOf(today), QColor(0, 128, 0));
    EXPECT_EQ(calendar()->colourOf(today.addDays(-1)), QColor(224, 224, 224));
}

TEST_F(DarkPaletteTest, OnADarkDesktopThePanesTurnDarkAndStayReadable)
{
    turnDark();
    QList<QColor> shown;
    for (const Pane &p : kPanes) {
        const QColor bg = background(pane(p.name));
        // Each pane must count as dark, and its text must reach a contrast ratio of at least 4.5
        // against it.
        EXPECT_TRUE(IsDark(bg)) << p.name << " " << bg.name().toStdString();
        EXPECT_GE(ContrastRatio(text(pane(p.name)), bg), 4.5) << p.name;
        // Only tinted panes are checked for hue, since an unsaturated white has no hue to keep;
        // the dark shade must stay within 8 degrees of the light one.
        if (p.background.hslSaturation() > 0) {
            EXPECT_LT(hueDistance(bg, p.background), 8.0) << p.name << ": its colour shows through";
        }
        shown << bg;
    }
    // Indices follow kPanes: 0 is the definition, 1 the examples, and 4 the tips.
    EXPECT_NE(shown[0], shown[1]) << "the definition and the examples are told apart";
    EXPECT_NE(shown[1], shown[4]) << "the examples and the tips are told apart";

    const QPlainTextEdit *examples = pane("ExampleItems_Memo");
    const QList<QColor> forms = formColours(examples);
    ASSERT_EQ(forms.size(), 2);
    for (const QColor &c : forms) {
        EXPECT_GE(ContrastRatio(c, background(examples)), 4.5) << c.name().toStdString();
        // Each form must keep red's hue within one degree, read at 4.5 against the pane, and still
        // differ from the pane's ordinary text colour.
        EXPECT_LT(hueDistance(c, Qt::red), 1.0) << "the forms stay red";
        EXPECT_NE(c, text(examples));
    }
}

TEST_F(DarkPaletteTest, OnADarkDesktopTheChartsTurnDarkAndStayReadable)
{
    main().progressPage().refresh(); // drawn light, then the desktop turns dark
    auto check = [this] {
        for (QChart *c : charts()) {
            const std::string name = c->title().toStdString();
            const QColor bg = c->backgroundBrush().color();
            EXPECT_TRUE(IsDark(bg)) << name;
            // The plot area must match the chart background exactly, so no inner rectangle of a
            // different colour shows.
            EXPECT_EQ(c->plotAreaBackgroundBrush().color(), bg) << name;
            EXPECT_GE(ContrastRatio(c->titleBrush().color(), bg), 4.5) << name;
            EXPECT_GE(ContrastRatio(c->legend()->labelBrush().color(), bg), 4.5) << name;
            ASSERT_FALSE(c->axes().isEmpty()) << name;
            for (QAbstractAxis *a : c->axes()) {
                EXPECT_GE(ContrastRatio(a->labelsBrush().color(), bg), 4.5) << name;
                EXPECT_GE(ContrastRatio(a->titleBrush().color(), bg), 4.5) << name;
                // Axis lines need a ratio of 3.0; the grid only has to be visible, above 1.2, and
                // fainter than the axis line of the same axis.
                EXPECT_GE(ContrastRatio(a->linePen().color(), bg), 3.0) << name;
                EXPECT_GT(ContrastRatio(a->gridLinePen().color(), bg), 1.2) << name << ": the grid shows";
                EXPECT_LT(ContrastRatio(a->gridLinePen().color(), bg), ContrastRatio(a->linePen().color(), bg))
                    << name << ": below the axes";
            }
            const QList<QColor> series = seriesColours(c);
            for (const QColor &s : series)
                EXPECT_GE(ContrastRatio(s, bg), 3.0) << name << " " << s.name().toStdString();
            // Every pair of series colours within one chart must differ.
            for (int i = 0; i < series.size(); ++i)
                for (int j = i + 1; j < series.size(); ++j)
                    EXPECT_NE(series[i], series[j]) << name;
        }
        // The calendar's squares on the window: empty ones show, and each
        // shade stands further from the window than the one before.
        const QPalette &palette = calendar()->palette();
        const QColor window = palette.color(QPalette::Window);
        ASSERT_TRUE(IsDarkPalette(palette));
        const QDate today = main().progressPage().shown().today;
        // Yesterday, with no showings, must use CalendarShade(0, 1, palette), and today the top
        // shade CalendarShade(4, 4, palette).
        EXPECT_EQ(calendar()->colourOf(today.addDays(-1)), CalendarShade(0, 1, palette));
        EXPECT_EQ(calendar()->colourOf(today), CalendarShade(4, 4, palette));
        // The loop starts from 1.0, the ratio of a colour against itself, and each shade from 0 to
        // 4 showings must beat the previous ratio by more than 0.1; so even the empty shade needs
        // a ratio above 1.1.
        double before = 1.0;
        for (int n = 0; n <= 4; ++n) {
            const double ratio = ContrastRatio(CalendarShade(n, 4, palette), window);
            EXPECT_GT(ratio, before + 0.1) << n << " showings";
            before = ratio;
        }
        EXPECT_GE(before, 3.0) << "the busiest day";
    };
    turnDark();
    // Checked once after the desktop turns dark, and again after a refresh redraws the charts
    // while it is already dark.
    check();
    main().progressPage().refresh(); // read again, as a change of language does
    check();
}

TEST_F(DarkPaletteTest, SwitchingBackToALightDesktopRestoresTheLightLookExactly)
{
    main().progressPage().refresh();
    const QStringList light = look();
    turnDark();
    const QStringList dark = look();
    ASSERT_EQ(dark.size(), light.size());
    // Entries are compared by position, which relies on look() visiting panes, charts, axes and
    // series in the same order each time.
    for (int i = 0; i < light.size(); ++i)
        if (!light[i].startsWith("series=")) { // a bar may read on both
            EXPECT_NE(dark[i], light[i]) << light[i].toStdString() << " is not dark";
        }
    turnLight();
    // Back on the light palette, every entry, the series included, must equal the first reading
    // exactly.
    EXPECT_EQ(look(), light);
}

// The colour and font dialogs start from what the pane shows: a learner
// who changes nothing keeps the colours chosen before, and a new choice
// made on a dark desktop is kept as chosen, shown dark.
TEST_F(DarkPaletteTest, TheSettingsFileKeepsTheLearnersColours)
{
    turnDark();
    QPlainTextEdit *tips = pane("MemoryHelp_DBMemo");
    desktop.nextColour = background(tips); // OK on the colour as it is
    // The fake colour dialog returns nextColour; handing back the dark shade on show must leave
    // the stored light colour unchanged.
    ASSERT_TRUE(ChangeControlColour(tips, desktop));
    QPlainTextEdit *definition = pane("EnglishMeanings_Memo");
    desktop.nextFont = QFont("DejaVu Serif", 14);
    desktop.nextColour = text(definition); // a new font, the colour as it is
    ASSERT_TRUE(ChangeControlFont(definition, desktop));
    QPlainTextEdit *examples = pane("ExampleItems_Memo");
    desktop.nextColour = QColor(200, 220, 255);
    ASSERT_TRUE(ChangeControlColour(examples, desktop));
    // A colour chosen while dark is shown as its DarkShadeOf shade, and the tips pane still shows
    // the shade of its old light colour.
    EXPECT_EQ(background(examples), DarkShadeOf(QColor(200, 220, 255)));
    EXPECT_EQ(background(tips), DarkShadeOf(QColor(255, 248, 225)));
    EXPECT_GE(ContrastRatio(text(definition), background(definition)), 4.5);

    program.reset(); // the settings are written at exit
    TIniFile file;
    // Reads the settings back from disk to check that the stored colours are the light ones the
    // learner chose, not the dark shades shown.
    ASSERT_TRUE(file.load(ini()));
    struct Kept {
        const char *colourKey, *fontKey, *colour;
    };
    for (const Kept &k : {Kept{"DefinitionColor", "DefinitionFont", "(255,255,255)"},
                          Kept{"ExamplesColor", "ExamplesFont", "(200,220,255)"},
                          Kept{"TestItemsColor", "TestItemsFont", "(255,255,255)"},
                          Kept{"SynonymsColor", "SynonymsFont", "(255,252,240)"},
                          Kept{"TipsColor", "TipsFont", "(255,248,225)"}}) {
        EXPECT_EQ(file.readString("FontAndColor", k.colourKey, ""), k.colour) << k.colourKey;
        // Each font's stored colour must be 0, black, not the light text shown on the dark panes.
        EXPECT_EQ(ParseFontParam(file.readString("FontAndColor", k.fontKey, "")).colour, 0u) << k.fontKey << ": black";
    }
    EXPECT_EQ(ParseFontParam(file.readString("FontAndColor", "DefinitionFont", "")).face, "DejaVu Serif");

    start(); // still dark: the panes start dark
    EXPECT_EQ(background(pane("ExampleItems_Memo")), DarkShadeOf(QColor(200, 220, 255)));
    // After a restart the stored white comes back as DarkShadeOf(white), and turning light again
    // shows the stored colours exactly.
    EXPECT_EQ(background(pane("EnglishMeanings_Memo")), DarkShadeOf(Qt::white));
    EXPECT_GE(ContrastRatio(text(pane("EnglishMeanings_Memo")), background(pane("EnglishMeanings_Memo"))), 4.5);
    turnLight();
    EXPECT_EQ(background(pane("ExampleItems_Memo")), QColor(200, 220, 255));
    EXPECT_EQ(text(pane("EnglishMeanings_Memo")), QColor(Qt::black));
}

} // namespace
