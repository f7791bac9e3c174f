// The Progress tab: built once on first use, and each view holding what
// the progress data says, read anew on every refresh.

#include "TestDb.h"
#include "app/uProgressPage.h"
#include "data/uSqlite.h"
#include "data/uStudyLog.h"
#include "data/uWordDM.h"
#include "settings/uContrast.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QCoreApplication>
#include <QHorizontalPercentBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QRegularExpression>
#include <QAbstractAxis>
#include <QScrollArea>
#include <QScrollBar>
#include <QValueAxis>

#include <gtest/gtest.h>

using namespace lex;
using lex::test::TestDb;

namespace {

// The page's clock always returns this day, so the 90-day window, the 30-day due window and the
// accuracy weeks are all counted from 2026-03-01, whatever the real date is.
const QDate kToday(2026, 3, 1);

// Each test gets its own database holding the standard words, five showings of 'book' and three
// reviews, and a page that builds its views into tab.
class ProgressPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.addStandardWords();
        // The log tables have to exist before show() and review() insert into ShowLog and Review
        // below.
        TStudyLog::ensureTables(db.db(), false);
        // Three showings fall on today (these two and the marked one next), one on 2026-02-20,
        // nine days back, and one on 2025-06-15, which is outside the days chart's 90 days but
        // inside the calendar's year.
        for (const char *time : {"2026-03-01 09:00:00", "2026-03-01 09:01:00", "2026-02-20 10:00:00",
                                 "2025-06-15 10:00:00"})
            show(time, false);
        show("2026-03-01 09:02:00", true);
        // Due dates for the due chart: abandon is a month overdue and abase is due today, so both
        // land on day 0; bamboo is due nine days ahead.
        review("abandon", "2026-02-01");
        review("abase", "2026-03-01");
        review("bamboo", "2026-03-10");
        // ShowsAtTheTabSizeWithoutTrouble checks that the grabbed image has exactly this size.
        tab.resize(700, 350);
    }
    // Inserts a showing of 'book' with no Rating or Mode, so it counts as that day's showing but
    // never as a practice answer; with only these rows the accuracy chart stays empty.
    void show(const char *time, bool marked)
    {
        Statement st = db.db().prepare(
            QStringLiteral("insert into ShowLog (Word, Time, LevelAfter, Marked) values ('book', ?1, 'B', ?2)"));
        st.bind(1, QString::fromLatin1(time)).bind(2, marked ? 1 : 0);
        st.run();
    }
    // An answer in the practice mode, right or wrong.
    void answer(const char *time, const char *mode, bool right)
    {
        // Rating 3 is written for right and 1 for wrong; each answer is also a marked showing of
        // 'book', so it adds to that day's showings.
        Statement st = db.db().prepare(QStringLiteral(
            "insert into ShowLog (Word, Time, LevelAfter, Marked, Rating, Mode) values ('book', ?1, 'B', 1, ?2, ?3)"));
        st.bind(1, QString::fromLatin1(time)).bind(2, right ? 3 : 1).bind(3, QString::fromLatin1(mode));
        st.run();
    }
    void review(const char *word, const char *due)
    {
        // Only the word and its due date vary; the other scheduling values are fixed because the
        // due chart tests look only at the due date.
        Statement st = db.db().prepare(QStringLiteral(
            "insert into Review (Word, Due, Stability, Difficulty, Repetitions, Lapses, LastReview) "
            "values (?1, ?2, 3, 5, 1, 0, '2026-01-01')"));
        st.bind(1, QString::fromLatin1(word)).bind(2, QString::fromLatin1(due));
        st.run();
    }
    QChart *chart(const char *name)
    {
        // Views are found by object name, and the lookup gives null until the page is built; most
        // tests dereference the result, so they refresh or build first.
        auto *view = tab.findChild<QChartView *>(QLatin1String(name));
        return view ? view->chart() : nullptr;
    }
    static QList<qreal> values(const QBarSet *set)
    {
        // Copies a bar set's values into a list so that a whole set can be compared in one
        // EXPECT_EQ.
        QList<qreal> v;
        for (int i = 0; i < set->count(); ++i)
            v << set->at(i);
        return v;
    }

    // db must come before dm, which opens db.programFile(), and tab must come before page, which
    // is given &tab; members are constructed in declaration order, so reordering them breaks the
    // fixture.
    TestDb db;
    TWord_DM dm{db.programFile()};
    QWidget tab;
    int builtCalls = 0;
    // The context holds the word data, a clock fixed at kToday, and a callback that counts builds
    // and checks that it is handed exactly the tab; its last member is left empty.
    TProgressPage page{{&dm, [] { return kToday; }, [this](const QList<QWidget *> &w) {
                            ++builtCalls;
                            EXPECT_EQ(w, QList<QWidget *>{&tab});
                        },
                        {}},
                       &tab};
};

// Nothing exists before the first ensureBuilt; a second call neither rebuilds the views nor calls
// the callback again.
TEST_F(ProgressPageTest, BuildsItsViewsOnceOnFirstUse)
{
    EXPECT_FALSE(page.isBuilt());
    EXPECT_EQ(tab.findChild<QChartView *>(), nullptr);
    page.ensureBuilt();
    page.ensureBuilt();
    EXPECT_TRUE(page.isBuilt());
    EXPECT_EQ(builtCalls, 1);
    // All four charts, the calendar and a scroll area appear on the first build.
    for (const char *name : {"Levels_Chart", "Days_Chart", "Due_Chart", "Accuracy_Chart"})
        EXPECT_NE(chart(name), nullptr) << name;
    EXPECT_NE(tab.findChild<TStudyCalendar *>("Calendar_View"), nullptr);
    EXPECT_NE(tab.findChild<QScrollArea *>(), nullptr);
}

TEST_F(ProgressPageTest, TheLevelsChartHoldsEachListWithWords)
{
    // refresh() alone is enough, because it builds the page when needed before filling the views.
    page.refresh();
    EXPECT_TRUE(page.isBuilt()) << "a refresh builds the page first";
    // shown() gives the data last read, and its today comes from the injected clock.
    const TProgress &p = page.shown();
    EXPECT_EQ(p.today, kToday);
    QList<TListLevels> lists; // from the bottom up: all words first
    // Prepending reverses p.lists and leaves out lists with no words, giving the order the percent
    // bars use, bottom bar first.
    for (const TListLevels &l : p.lists)
        if (l.total() > 0)
            lists.prepend(l);
    ASSERT_EQ(lists.size(), 5) << "CET-4, CET-6, TOEFL, My Word List 2 and All Words";

    // The chart has one horizontal percent series with a bar set per level (mastered, gray, new),
    // each in a fixed colour; each set's values run over the lists in bar order.
    ASSERT_EQ(chart("Levels_Chart")->series().size(), 1);
    auto *series = qobject_cast<QHorizontalPercentBarSeries *>(chart("Levels_Chart")->series().first());
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(series->count(), 3);
    const QList<QBarSet *> sets = series->barSets();
    EXPECT_EQ(sets[0]->label(), "Mastered");
    EXPECT_EQ(sets[1]->label(), "Gray");
    EXPECT_EQ(sets[2]->label(), "New");
    EXPECT_EQ(sets[0]->color(), QColor(0, 128, 0));
    EXPECT_EQ(sets[1]->color(), QColor(100, 100, 100));
    EXPECT_EQ(sets[2]->color(), QColor(238, 78, 0));
    QList<qreal> mastered, gray, fresh;
    for (const TListLevels &l : lists) {
        mastered << l.mastered;
        gray << l.gray;
        fresh << l.fresh;
    }
    EXPECT_EQ(values(sets[0]), mastered);
    EXPECT_EQ(values(sets[1]), gray);
    EXPECT_EQ(values(sets[2]), fresh);
    // All Words comes first, so its three levels add up to every word in the database.
    EXPECT_EQ(mastered.first() + gray.first() + fresh.first(), db.count());

    const auto axes = chart("Levels_Chart")->axes(Qt::Vertical);
    ASSERT_EQ(axes.size(), 1);
    const QStringList categories = qobject_cast<QBarCategoryAxis *>(axes.first())->categories();
    ASSERT_EQ(categories.size(), lists.size());
    // Each category reads as the list's name with its word count: 11 words in all, 8 in CET-4.
    EXPECT_EQ(categories.first(), "All Words (11)");
    EXPECT_EQ(categories.last(), "CET-4 (8)") << "at the top";
}

TEST_F(ProgressPageTest, TheDaysChartHoldsTheShowingsAndMarksOfEachDay)
{
    page.refresh();
    const QList<QAbstractSeries *> series = chart("Days_Chart")->series();
    ASSERT_EQ(series.size(), 2);
    auto *shown = qobject_cast<QLineSeries *>(series[0]);
    auto *marked = qobject_cast<QLineSeries *>(series[1]);
    ASSERT_TRUE(shown && marked);
    EXPECT_EQ(shown->name(), "Shown");
    EXPECT_EQ(marked->name(), "Marked");
    const TProgress &p = page.shown();
    // There is one point per day for the 90 days ending today; x is that day's local midnight in
    // milliseconds since the epoch.
    ASSERT_EQ(shown->count(), 90);
    ASSERT_EQ(marked->count(), 90);
    for (int i = 0; i < 90; ++i) {
        EXPECT_EQ(shown->at(i).x(), qreal(p.days[i].day.startOfDay().toMSecsSinceEpoch()));
        EXPECT_EQ(shown->at(i).y(), p.days[i].shown);
        EXPECT_EQ(marked->at(i).y(), p.days[i].marked);
    }
    // Index 89 is today: three showings at 09:00, 09:01 and 09:02, of which only the last is
    // marked. Index 80 is 2026-02-20, and index 88, 2026-02-28, has no showings.
    EXPECT_EQ(shown->at(89).y(), 3);
    EXPECT_EQ(marked->at(89).y(), 1);
    EXPECT_EQ(shown->at(89 - 9).y(), 1) << "2026-02-20";
    EXPECT_EQ(shown->at(88).y(), 0);
}

TEST_F(ProgressPageTest, TheCalendarColoursTheDaysStudiedByTheirShowings)
{
    page.refresh();
    auto *calendar = tab.findChild<TStudyCalendar *>("Calendar_View");
    // The calendar covers the year up to today, starting on 2025-03-02, so the 2025-06-15 showing
    // that the days chart leaves out appears here.
    EXPECT_EQ(calendar->firstDay(), QDate(2025, 3, 2));
    EXPECT_EQ(calendar->lastDay(), kToday);
    EXPECT_EQ(calendar->showingsOn(kToday), 3);
    EXPECT_EQ(calendar->showingsOn(QDate(2025, 6, 15)), 1);
    EXPECT_EQ(calendar->showingsOn(QDate(2025, 6, 16)), 0);
    // Today, with three showings, is the busiest day and takes the full green; a day with fewer
    // showings gets a different colour, and a day with none differs again. A point outside the
    // widget maps to no date.
    EXPECT_EQ(calendar->colourOf(kToday), QColor(0, 128, 0)) << "the busiest day";
    EXPECT_NE(calendar->colourOf(QDate(2025, 6, 15)), calendar->colourOf(kToday));
    EXPECT_NE(calendar->colourOf(QDate(2025, 6, 15)), calendar->colourOf(QDate(2025, 6, 16)));
    EXPECT_EQ(calendar->dayAt(QPoint(-5, -5)), QDate());
}

TEST_F(ProgressPageTest, TheDueChartHoldsTheReviewsOfEachDay)
{
    page.refresh();
    ASSERT_EQ(chart("Due_Chart")->series().size(), 1);
    auto *series = qobject_cast<QBarSeries *>(chart("Due_Chart")->series().first());
    ASSERT_TRUE(series && series->count() == 1);
    // There are thirty day buckets starting today; the overdue review is counted on day 0 together
    // with the one due today, and 2026-03-10 is day 9.
    QList<qreal> expected(30, 0);
    expected[0] = 2; // abandon, overdue, and abase
    expected[9] = 1; // bamboo
    EXPECT_EQ(values(series->barSets().first()), expected);
}

TEST_F(ProgressPageTest, EachRefreshReadsTheDatabaseAgain)
{
    page.refresh();
    // Both rows are added after the first refresh, so the second refresh must read the database
    // again: today then has 4 showings and 2 marks, and the review due 2026-03-05 falls in bucket
    // 4.
    show("2026-03-01 20:00:00", true);
    review("book", "2026-03-05");
    page.refresh();
    EXPECT_EQ(page.shown().days.last().shown, 4);
    EXPECT_EQ(page.shown().days.last().marked, 2);
    auto *shown = qobject_cast<QLineSeries *>(chart("Days_Chart")->series().first());
    EXPECT_EQ(shown->at(89).y(), 4);
    auto *due = qobject_cast<QBarSeries *>(chart("Due_Chart")->series().first());
    EXPECT_EQ(due->barSets().first()->at(4), 1);
    // A single series after two refreshes shows that the earlier series was removed, not kept
    // beside the new one.
    EXPECT_EQ(chart("Levels_Chart")->series().size(), 1) << "the old series are gone";
}

// The middle of the accuracy chart's week, as its time axis counts.
qreal weekMiddle(const TProgress &p, int week)
{
    // Averages the millisecond times of the week's start and the next week's start. Week 12, from
    // 2026-02-23, is placed at 12:00 on 2026-02-26 when no clock change falls in that week.
    return 0.5 * qreal(p.weekStart(week).startOfDay().toMSecsSinceEpoch() +
                       p.weekStart(week + 1).startOfDay().toMSecsSinceEpoch());
}

TEST_F(ProgressPageTest, TheAccuracyChartHasALineAModeWithTheShareRightOfEachWeek)
{
    // Weeks: 12 is 2026-02-23 to 03-01, 11 the one before, 0 from 2025-12-01.
    answer("2026-03-01 10:00:00", "ChooseMeaning", true);
    answer("2026-03-01 10:01:00", "ChooseMeaning", false);
    answer("2026-02-20 10:00:00", "ChooseMeaning", true);
    answer("2025-12-01 10:00:00", "Dictation", true); // a mode the texts do not name
    answer("2026-02-24 10:00:00", "Spelling", true);
    answer("2026-02-24 10:01:00", "Spelling", true);
    answer("2026-02-24 10:02:00", "Spelling", false);
    answer("2026-02-24 10:03:00", "Spelling", true);
    answer("2025-06-01 10:00:00", "Spelling", false); // before the weeks
    page.refresh();
    page.refresh(); // the lines made anew, not added again
    const TProgress &p = page.shown();

    // Spelling has four counted answers, all in week 12 and three right, so 75% of 4; its
    // 2025-06-01 answer is before week 0 and left out. Choose Meaning has one right answer in week
    // 11 (100) and a right and a wrong in week 12 (50); 2 of 3 reads 66, so the share is cut, not
    // rounded up. Dictation has no caption of its own, keeps its stored name and comes after the
    // named modes.
    const struct {
        const char *legend;
        QList<QPointF> points; // week, share right
    } cases[] = {
        {"Spelling: 75% of 4", {{12, 75}}},
        {"Choose Meaning: 66% of 3", {{11, 100}, {12, 50}}},
        {"Dictation: 100% of 1", {{0, 100}}},
    };
    const QList<QAbstractSeries *> series = chart("Accuracy_Chart")->series();
    ASSERT_EQ(series.size(), std::size(cases)) << "the modes in the tabs' order, the unknown after them";
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto *line = qobject_cast<QLineSeries *>(series[qsizetype(i)]);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->name(), cases[i].legend);
        QList<QPointF> expected;
        for (const QPointF &at : cases[i].points)
            expected << QPointF(weekMiddle(p, int(at.x())), at.y());
        EXPECT_EQ(line->points(), expected) << cases[i].legend;
        // Each line is attached to both axes, the share axis and the week axis.
        ASSERT_EQ(line->attachedAxes().size(), 2);
    }
    // The share axis spans 0 to 100; the week axis runs from the start of week 0 to today's
    // midnight.
    const auto share = qobject_cast<QValueAxis *>(chart("Accuracy_Chart")->axes(Qt::Vertical).value(0));
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->min(), 0);
    EXPECT_EQ(share->max(), 100);
    const auto weeks = qobject_cast<QDateTimeAxis *>(chart("Accuracy_Chart")->axes(Qt::Horizontal).value(0));
    ASSERT_NE(weeks, nullptr);
    EXPECT_EQ(weeks->min(), QDate(2025, 12, 1).startOfDay());
    EXPECT_EQ(weeks->max(), kToday.startOfDay()) << "as the days chart above it";
    // Once there are answers, the empty-chart label is hidden.
    EXPECT_TRUE(tab.findChild<QLabel *>("Accuracy_Empty")->isHidden());
    EXPECT_EQ(tab.findChild<QChartView *>("Accuracy_Chart")->accessibleName(),
              "Right answers in each practice mode, week by week");
}

TEST_F(ProgressPageTest, WithoutAnswersTheAccuracyChartSaysWhereTheyComeFrom)
{
    page.refresh(); // showings and a level mark, no answer
    auto *empty = tab.findChild<QLabel *>("Accuracy_Empty");
    ASSERT_NE(empty, nullptr);
    // With no answers the chart has neither series nor axes, and the label, taken from the
    // AccuracyEmpty text, is shown in their place.
    EXPECT_TRUE(chart("Accuracy_Chart")->series().isEmpty());
    EXPECT_TRUE(chart("Accuracy_Chart")->axes().isEmpty());
    EXPECT_FALSE(empty->isHidden());
    EXPECT_EQ(empty->text(), TTexts()("AccuracyEmpty"));
    EXPECT_TRUE(empty->text().contains("practice tabs"));

    // One answer on 2026-02-27 is enough to hide the label again and draw one line, captioned in
    // English.
    answer("2026-02-27 10:00:00", "FillGap", true);
    page.refresh();
    EXPECT_TRUE(empty->isHidden());
    ASSERT_EQ(chart("Accuracy_Chart")->series().size(), 1);
    EXPECT_EQ(chart("Accuracy_Chart")->series().first()->name(), "Fill the Gap: 100% of 1");
}

TEST_F(ProgressPageTest, OnADarkPaletteTheAccuracyChartAndItsEmptyTextStayReadable)
{
    // The dark colours are applied only after refresh, so the chart and the label must follow a
    // palette change that reaches a page already built.
    QPalette dark = tab.palette();
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xdc, 0xdc, 0xdc);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Text, text);
    page.refresh();
    tab.setPalette(dark);
    // The expected colours come from DarkChartColours for the same palette.
    const TChartColours c = DarkChartColours(dark);
    QChart *accuracy = chart("Accuracy_Chart");
    EXPECT_EQ(accuracy->backgroundBrush().color(), c.background);
    EXPECT_EQ(accuracy->titleBrush().color(), c.text);
    const QColor empty = tab.findChild<QLabel *>("Accuracy_Empty")->palette().color(QPalette::WindowText);
    // The empty text must reach a contrast ratio of at least 4.5 against the chart background;
    // below, each mode line must reach at least 3.0.
    EXPECT_GE(ContrastRatio(empty, c.background), 4.5) << empty.name().toStdString();

    answer("2026-02-27 10:00:00", "Spelling", true);
    answer("2026-02-27 10:00:00", "ChooseMeaning", false);
    page.refresh();
    ASSERT_EQ(accuracy->series().size(), 2);
    for (QAbstractSeries *s : accuracy->series())
        EXPECT_GE(ContrastRatio(qobject_cast<QLineSeries *>(s)->color(), c.background), 3.0) << s->name().toStdString();
    ASSERT_EQ(accuracy->axes().size(), 2);
    for (QAbstractAxis *axis : accuracy->axes())
        EXPECT_EQ(axis->labelsBrush().color(), c.text);
}

// Known modes are captioned from the chosen TTexts; Dictation, which has no caption, comes back as
// its own name in both languages, and an empty mode comes back as an empty string.
TEST(ProgressModeCaption, NamesEachModeInTheLanguageAndAnUnknownOneByItsName)
{
    const TTexts english;
    const TTexts chinese = TTexts::fromFile(QStringLiteral(LEX_DIST_DIR "/Languages/Chinese/Texts.lng"));
    const struct {
        const char *mode, *english, *chinese;
    } cases[] = {
        {"Spelling", "Spelling", "拼写"},
        {"ChooseMeaning", "Choose Meaning", "选择词义"},
        {"ListenChoose", "Listen and Choose", "听音选词"},
        {"FillGap", "Fill the Gap", "例句填空"},
        {"Dictation", "Dictation", "Dictation"},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ModeCaption(QString::fromUtf8(c.mode), english), QString::fromUtf8(c.english)) << c.mode;
        EXPECT_EQ(ModeCaption(QString::fromUtf8(c.mode), chinese), QString::fromUtf8(c.chinese)) << c.mode;
    }
}

TEST_F(ProgressPageTest, ShowsAtTheTabSizeWithoutTrouble)
{
    page.refresh();
    // processEvents lets the shown widgets lay themselves out before the grab.
    tab.show();
    QCoreApplication::processEvents();
    const QImage image = tab.grab().toImage();
    EXPECT_EQ(image.size(), QSize(700, 350));
    auto *scroll = tab.findChild<QScrollArea *>();
    // The content fits the 700 pixels across but is taller than 350, so only the vertical scroll
    // bar appears.
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << "no scrolling sideways";
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_TRUE(chart("Levels_Chart")->isVisible());
}

} // namespace

// The cases show one decimal for small shares (19 of 4543 is 0.418, which reads 0.4) and a nonzero
// share that never reads 0 (1 of 4543 is 0.022, which reads 0.1). Shares in between are whole
// (1600 of 4543 is 35.2, which reads 35), shares near the top keep one decimal (4540 of 4543 is
// 99.93, which reads 99.9), and a total of 0 gives 0.
TEST(PercentText, ReadsAtEveryShareALearnerMeets)
{
    const QLocale c = QLocale::c();
    const struct {
        int n, total;
        const char *text;
    } cases[] = {{19, 4543, "0.4"}, {1, 4543, "0.1"}, {0, 4543, "0"},  {4089, 4543, "90"}, {1600, 4543, "35"},
                 {4540, 4543, "99.9"}, {4525, 4543, "99.6"}, {4543, 4543, "100"}, {3, 0, "0"}};
    for (const auto &k : cases)
        EXPECT_EQ(percentText(k.n, k.total, c), k.text) << k.n << " of " << k.total;
}

TEST_F(ProgressPageTest, EachListIsWrittenOutInFiguresWithItsTipAndTheAxesSayWhatTheyCount)
{
    page.refresh();
    const TListLevels *cet4 = nullptr;
    for (const TListLevels &l : page.shown().lists)
        if (l.name.startsWith("CET-4"))
            cet4 = &l;
    ASSERT_NE(cet4, nullptr);
    auto *figures = tab.findChild<QLabel *>("Levels_Lab");
    ASSERT_NE(figures, nullptr);
    // The figures label holds one line per list in this form, with the percent written in the
    // en_US locale; CET-4 has 8 words, and the tooltip repeats that count.
    const QString line = QStringLiteral("<b>CET-4</b>: %1 of 8 mastered (%2%), %3 gray, %4 new")
                             .arg(cet4->mastered)
                             .arg(percentText(cet4->mastered, 8, QLocale("en_US")))
                             .arg(cet4->gray)
                             .arg(cet4->fresh);
    EXPECT_TRUE(figures->text().contains(line)) << figures->text().toStdString();
    EXPECT_TRUE(figures->toolTip().contains("In all: 8 words")) << figures->toolTip().toStdString();
    // The levels chart's horizontal axis only needs some title; the other axes have fixed English
    // titles.
    EXPECT_FALSE(chart("Levels_Chart")->axes(Qt::Horizontal).first()->titleText().isEmpty());
    EXPECT_EQ(chart("Days_Chart")->axes(Qt::Vertical).first()->titleText(), "Words");
    EXPECT_EQ(chart("Due_Chart")->axes(Qt::Vertical).first()->titleText(), "Words");
    EXPECT_EQ(chart("Due_Chart")->axes(Qt::Horizontal).first()->titleText(), "Days from today");
}

TEST_F(ProgressPageTest, SpeaksTheLanguageOfItsTexts)
{
    const TTexts chinese = TTexts::fromFile(QStringLiteral(LEX_DIST_DIR "/Languages/Chinese/Texts.lng"));
    QWidget chineseTab;
    // A second page on its own tab, with texts pointed at the Chinese file; it reads the same
    // database, so only the language differs.
    TProgressContext context{&dm, [] { return kToday; }, {}, {}};
    context.texts = &chinese;
    TProgressPage chinesePage(context, &chineseTab);
    chinesePage.refresh();
    // Matches any character in the CJK Unified Ideographs block, U+4E00 to U+9FFF.
    const QRegularExpression han("[\\x{4e00}-\\x{9fff}]");
    EXPECT_TRUE(chineseTab.findChild<QLabel *>("Levels_Lab")->text().contains(QString::fromUtf8("已掌握")));
    for (const char *name : {"Levels_Chart", "Days_Chart", "Due_Chart", "Accuracy_Chart"})
        EXPECT_TRUE(chineseTab.findChild<QChartView *>(name)->chart()->title().contains(han)) << name;
    EXPECT_TRUE(chineseTab.findChild<QLabel *>("Accuracy_Empty")->text().contains(han));
    const auto *calendar = chineseTab.findChild<TStudyCalendar *>("Calendar_View");
    // The calendar's tooltip for a studied day is written in the page's language too.
    EXPECT_TRUE(calendar->tipOf(QDate(2026, 3, 1)).contains(QString::fromUtf8("看过"))) << calendar->tipOf(QDate(2026, 3, 1)).toStdString();
}
