/*
 * Builds the progress tab on first use: a line of figures per word list and four charts inside a
 * scroll area. The charts show the levels of each list, the words due per day, the words shown and
 * marked per day, and the weekly share of right answers per mode; a year calendar of study days
 * sits below them. refresh reads a TProgress from the database into m_shown, and showProgress
 * redraws everything from it. Each chart is cleared and gets new series and axes every time, and
 * showLook colours them afterwards. In a dark palette the colours come from DarkChartColours; in a
 * light one, brushes saved from a fresh chart's theme are put back. The hover tips capture copies
 * of the figures they describe.
 */
#include "app/uProgressPage.h"

#include "wordsets/uWordListTables.h"

#include "data/uSqlite.h"
#include "data/uWordDM.h"
#include "settings/uContrast.h"
#include "widgets/uNamed.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QDateTimeAxis>
#include <QEvent>
#include <QGridLayout>
#include <QHelpEvent>
#include <QHorizontalPercentBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QLegend>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace lex {

namespace {

// The calendar's squares: the side of one and the step to the next.
constexpr int kCell = 9;
// Squares of 9 pixels with a step of 11 leave a gap of 2 pixels between them.
constexpr int kStep = 11;
constexpr int kDayLabels = 30; // the width of the weekday names at the left

const QColor kNoStudy(224, 224, 224);
const QColor kShownColour(70, 130, 180);

// The practice modes in the order of their tabs, each with its line's
// colour; a mode not among them comes after them, in gray.
struct TModeLook {
    const char *mode;
    QColor colour;
};
// This order is the rank used to sort the accuracy lines; Spelling shares the colour of the line
// of words shown.
const TModeLook kModeLooks[] = {
    {"Spelling", kShownColour},
    {"ChooseMeaning", QColor(0, 128, 0)},
    {"ListenChoose", QColor(238, 78, 0)},
    {"FillGap", QColor(128, 0, 128)},
};
const QColor kOtherModeColour(100, 100, 100);

// A mode's place among the modes (the unknown ones last) and its colour.
int modeRank(const QString &mode)
{
    for (int i = 0; i < int(std::size(kModeLooks)); ++i)
        if (mode == QLatin1String(kModeLooks[i].mode))
            return i;
    // Every unknown mode gets the same rank, one past the last known, so a stable sort keeps the
    // unknown modes in their given order after the known ones.
    return int(std::size(kModeLooks));
}

QColor modeColour(const QString &mode)
{
    const int rank = modeRank(mode);
    return rank < int(std::size(kModeLooks)) ? kModeLooks[rank].colour : kOtherModeColour;
}

QChartView *chartView(QWidget *parent, const char *name, const QString &title)
{
    // The view takes ownership of the chart.
    auto *chart = new QChart;
    chart->setTitle(title);
    // Animation is off because the charts are rebuilt on every refresh and every palette change.
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto *view = named(new QChartView(chart, parent), name);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

// Takes the series and the axes out of the chart, to be made anew.
void clearChart(QChart *chart)
{
    // removeAllSeries deletes the series, but a removed axis is not deleted by the chart, hence
    // the delete below.
    chart->removeAllSeries();
    // axes() returns a list by value, so removing axes does not disturb the loop.
    for (QAbstractAxis *axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

QValueAxis *countAxis(int most)
{
    auto *axis = new QValueAxis;
    // The range is at least 0 to 4, so a chart with few or no words still has a scale; nice
    // numbers may widen it further.
    axis->setRange(0, std::max(most, 4));
    axis->applyNiceNumbers();
    axis->setLabelFormat(QStringLiteral("%d"));
    return axis;
}

} // namespace

QString ModeCaption(const QString &mode, const TTexts &texts)
{
    // "FillGap" looks up "ModeFillGap": a text the language gives, else the English text when the
    // key is known, else the bare mode name.
    const QString key = QStringLiteral("Mode") + mode;
    if (const QString given = texts.given().value(key); !given.isEmpty())
        return given;
    return TTexts::known(key) ? TTexts::english(key) : mode;
}

QColor CalendarShade(int n, int most, const QPalette &palette)
{
    const bool dark = IsDarkPalette(palette);
    const QColor window = palette.color(QPalette::Window);
    // In a dark palette the empty squares are a mix of the window and text colours rather than the
    // fixed light gray.
    const QColor none = dark ? Mix(window, palette.color(QPalette::WindowText), 0.15) : kNoStudy;
    if (n <= 0 || most <= 0)
        return none;
    // The count is rounded up to quarters of the busiest day. 3 of 10 gives (12 + 9) / 10 = 2, so
    // half; 1 of 100 still gives the first quarter; the busiest day gives 4.
    const int step = std::clamp((4 * n + most - 1) / most, 1, 4);
    const double f = 0.25 * step;
    if (dark) // from the empty squares' colour up
        return Mix(none, ReadableOn(TProgressPage::masteredColour(), window, 3.0), f);
    const QColor full = TProgressPage::masteredColour(); // from white down
    // Each channel moves from 255 toward the mastered colour: a channel of 0 at half becomes
    // int(127.5) = 127.
    auto mix = [f](int c) { return int(255 + (c - 255) * f); };
    return QColor(mix(full.red()), mix(full.green()), mix(full.blue()));
}

TChartColours DarkChartColours(const QPalette &palette)
{
    TChartColours c;
    c.background = palette.color(QPalette::Base);
    c.text = ReadableOn(palette.color(QPalette::Text), c.background);
    // Lines and bars stand out at 3:1, the grid a little.
    c.line = ReadableOn(Mix(c.background, c.text, 0.4), c.background, 3.0);
    c.grid = Mix(c.background, c.text, 0.2);
    return c;
}

QColor SeriesColour(const QColor &colour, const QPalette &palette)
{
    // In a light palette the colour is used as it is.
    return IsDarkPalette(palette) ? ReadableOn(colour, DarkChartColours(palette).background, 3.0) : colour;
}

// A share as a learner reads it: with a tenth below 10% and above 99% (0.4%,
// 99.6%), whole from 10% to 99% (35%); never 0% for a few nor 100% for
// nearly all.
QString percentText(int n, int total, const QLocale &locale)
{
    // Nothing of anything, or anything of nothing, is "0"; all of it is "100".
    if (total <= 0 || n <= 0)
        return locale.toString(0);
    if (n >= total)
        return locale.toString(100);
    const double p = 100.0 * n / total;
    // 1 of 2000 (0.05%) is raised to 0.1, 1999 of 2000 (99.95%) is lowered to 99.9, and 99 of 100
    // is "99.0". From 10% to below 99% the share is cut, not rounded, so 35.9% shows as 35.
    if (p < 10.0 || p >= 99.0)
        return locale.toString(std::clamp(p, 0.1, 99.9), 'f', 1);
    return locale.toString(int(p));
}

namespace {

// "CET-4 Word List" -> "CET-4": the bars' labels are short; the list of
// every word is named in the interface language.
QString shortName(const QString &name, const TTexts &texts)
{
    if (name == allWordsName())
        return texts("AllWords");
    const QString suffix = QStringLiteral(" Word List");
    return name.endsWith(suffix) ? name.left(name.size() - suffix.size()) : name;
}

} // namespace

TStudyCalendar::TStudyCalendar(QWidget *parent) : QWidget(parent)
{
    // A fixed size policy keeps the hinted size, so the scroll area scrolls instead of squeezing
    // the calendar.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TStudyCalendar::setDays(const QDate &first, const QDate &last, const QList<TDayCount> &studied)
{
    m_first = first;
    m_last = last;
    m_showings.clear();
    // The busiest day sets the shades, and the sum goes into the summary line.
    m_most = m_total = 0;
    for (const TDayCount &d : studied) {
        m_showings.insert(d.day, d.shown);
        m_most = std::max(m_most, d.shown);
        m_total += d.shown;
    }
    // The number of weeks, and with it the size hint, may have changed.
    updateGeometry();
    update();
}

// A day without an entry counts 0.
int TStudyCalendar::showingsOn(const QDate &day) const { return m_showings.value(day); }

QColor TStudyCalendar::colourOf(const QDate &day) const { return CalendarShade(showingsOn(day), m_most, palette()); }

int TStudyCalendar::weeks() const
{
    if (!m_first.isValid() || m_last < m_first)
        return 0;
    // Columns begin on the Monday of the first day's week. A Wednesday first day and a last day 10
    // days later give (2 + 10) / 7 + 1 = 2 weeks.
    return int((m_first.dayOfWeek() - 1 + m_first.daysTo(m_last)) / 7 + 1);
}

// Two lines of text above the squares (the sums, the months), one below
// (the shades).
QSize TStudyCalendar::sizeHint() const
{
    const int line = fontMetrics().height();
    // The width is at least 53 columns, a full year, whatever the range.
    return QSize(kDayLabels + std::max(weeks(), 53) * kStep + 4, 3 * line + 8 + 7 * kStep);
}

QRect TStudyCalendar::cellOf(const QDate &day) const
{
    const int line = fontMetrics().height();
    // The column follows the same rule as weeks(); rows run from Monday at the top to Sunday,
    // below the summary and month lines.
    const int column = int((m_first.dayOfWeek() - 1 + m_first.daysTo(day)) / 7);
    return QRect(kDayLabels + column * kStep, 2 * line + 4 + (day.dayOfWeek() - 1) * kStep, kCell, kCell);
}

QDate TStudyCalendar::dayAt(const QPoint &point) const
{
    // Each day's square is tried in turn; an invalid date means the point is on none of them.
    for (QDate d = m_first; d.isValid() && d <= m_last; d = d.addDays(1))
        if (cellOf(d).contains(point))
            return d;
    return QDate();
}

void TStudyCalendar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int line = fontMetrics().height();
    p.setPen(palette().color(QPalette::WindowText));
    const QLocale c = texts().locale();
    p.drawText(QRect(0, 0, width(), line), Qt::AlignLeft,
               texts()("CalendarSummary").arg(c.toString(m_showings.size()), c.toString(m_total)));
    // Only Monday, Wednesday and Friday are named, each beside its own row.
    for (int day : {1, 3, 5})
        p.drawText(QRect(0, 2 * line + 2 + (day - 1) * kStep, kDayLabels, kCell + 4), Qt::AlignLeft | Qt::AlignVCenter,
                   c.dayName(day, QLocale::ShortFormat));
    int labelled = 0; // where the last month's name ends
    for (QDate d = m_first; d.isValid() && d <= m_last; d = d.addDays(1)) {
        const QRect cell = cellOf(d);
        const QString month = c.monthName(d.month(), QLocale::ShortFormat);
        const int right = cell.left() + fontMetrics().horizontalAdvance(month);
        // A month is named at its first day, or at the range's first day, only when it starts
        // right of the previous name and fits in the widget; 4 pixels keep the names apart.
        if ((d.day() == 1 || d == m_first) && cell.left() > labelled && right <= width()) {
            p.drawText(QPoint(cell.left(), 2 * line), month);
            labelled = right + 4;
        }
        p.fillRect(cell, colourOf(d));
    }
    // The shades, from none to the most.
    int x = kDayLabels;
    const int y = 2 * line + 8 + 7 * kStep;
    const QString less = texts()("Less");
    p.drawText(QRect(x, y, fontMetrics().horizontalAdvance(less) + 2, line), Qt::AlignLeft | Qt::AlignVCenter, less);
    x += fontMetrics().horizontalAdvance(less + QLatin1Char(' ')) + 2;
    // Steps 0 to 4 against a busiest count of 4 give the empty shade and then each quarter.
    for (int step = 0; step <= 4; ++step, x += kStep)
        p.fillRect(QRect(x, y + (line - kCell) / 2, kCell, kCell), CalendarShade(step, 4, palette()));
    p.drawText(QRect(x + 2, y, width() - x - 2, line), Qt::AlignLeft | Qt::AlignVCenter, texts()("More"));
}

bool TStudyCalendar::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QDate day = dayAt(help->pos());
    if (day.isValid())
        QToolTip::showText(help->globalPos(), tipOf(day), this);
    else
        QToolTip::hideText();
    // The tooltip event is always consumed; away from the squares the tip is hidden.
    return true;
}

QString TStudyCalendar::tipOf(const QDate &day) const
{
    const QLocale c = texts().locale();
    return texts()("CalendarTip").arg(c.toString(day, QLocale::LongFormat), c.toString(showingsOn(day)));
}

// English is used when no texts are set.
const TTexts &TStudyCalendar::texts() const { return TextsOrEnglish(m_texts); }

// The page is owned by the tab and watches it for palette changes.
TProgressPage::TProgressPage(TProgressContext context, QWidget *tab)
    : QObject(tab), m_context(std::move(context)), Progress_TS(tab)
{
    tab->installEventFilter(this);
}

bool TProgressPage::eventFilter(QObject *watched, QEvent *event)
{
    // Nothing is redrawn before build. An invalid today means refresh has not yet run, so the
    // charts only get their colours again.
    if (watched == Progress_TS && event->type() == QEvent::PaletteChange && m_built) {
        if (m_shown.today.isValid())
            showProgress();
        else
            showLook(); // nothing read yet
    }
    // The event is passed on, never consumed.
    return QObject::eventFilter(watched, event);
}

void TProgressPage::ensureBuilt()
{
    if (m_built)
        return;
    // The page is marked built before build() runs, so a call back into ensureBuilt does not build
    // twice; the built callback gets the tab.
    m_built = true;
    build();
    if (m_context.built)
        m_context.built({Progress_TS});
}

void TProgressPage::build()
{
    auto *page = new QVBoxLayout(Progress_TS);
    page->setContentsMargins(0, 0, 0, 0);
    auto *scroll = named(new QScrollArea(Progress_TS), "Progress_Scroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(scroll);
    auto *grid = new QGridLayout(body);
    Progress_Lab = named(new QLabel(body), "Progress_Lab");
    Progress_Lab->hide();
    Levels_Lab = named(new QLabel(body), "Levels_Lab");
    Levels_Lab->setTextFormat(Qt::RichText);
    Levels_Lab->setWordWrap(true);
    Levels_Chart = chartView(body, "Levels_Chart", QString());
    const QChart *theme = Levels_Chart->chart();
    // The light brushes are taken from a new chart's theme before any dark colour is set, so
    // showLook can put them back later.
    m_light = {theme->backgroundBrush(), theme->plotAreaBackgroundBrush(), theme->titleBrush(),
               theme->legend()->labelBrush()};
    Levels_Chart->setMinimumSize(300, 380);
    Due_Chart = chartView(body, "Due_Chart", QString());
    Due_Chart->setMinimumSize(240, 380);
    Due_Chart->chart()->legend()->hide();
    Days_Chart = chartView(body, "Days_Chart", QString());
    Days_Chart->setMinimumSize(400, 260);
    Accuracy_Chart = chartView(body, "Accuracy_Chart", QString());
    Accuracy_Chart->setMinimumSize(400, 260);
    // What the chart says while no mode has answers, in the middle of it.
    Accuracy_Empty = named(new QLabel(Accuracy_Chart->viewport()), "Accuracy_Empty");
    Accuracy_Empty->setWordWrap(true);
    Accuracy_Empty->setAlignment(Qt::AlignCenter);
    Accuracy_Empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *over = new QVBoxLayout(Accuracy_Chart->viewport());
    over->setContentsMargins(24, 24, 24, 24);
    over->addWidget(Accuracy_Empty);
    Accuracy_Empty->hide();
    Calendar_View = named(new TStudyCalendar(body), "Calendar_View");
    Calendar_View->setTexts(m_context.texts);
    // Row 2 holds the levels and due charts side by side, widths in the ratio 3 to 2; every other
    // row spans both columns.
    grid->addWidget(Progress_Lab, 0, 0, 1, 2);
    grid->addWidget(Levels_Lab, 1, 0, 1, 2);
    grid->addWidget(Levels_Chart, 2, 0);
    grid->addWidget(Due_Chart, 2, 1);
    grid->addWidget(Days_Chart, 3, 0, 1, 2);
    grid->addWidget(Accuracy_Chart, 4, 0, 1, 2);
    grid->addWidget(Calendar_View, 5, 0, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    scroll->setWidget(body);
    page->addWidget(scroll);
}

void TProgressPage::refresh()
{
    ensureBuilt();
    // Today's date can be supplied by the context; otherwise the system date is used.
    const QDate today = m_context.today ? m_context.today() : QDate::currentDate();
    try {
        m_shown = loadProgress(m_context.dm->connection().open(), today);
        // The learner's four lists under the names the learner gave them.
        const QStringList names = m_context.userListNames ? m_context.userListNames() : QStringList();
        // The rows from kFirstUserListRow to kFirstUserListRow + 3 take the learner's names in
        // order, so the third such row takes names[2]; a blank or missing name keeps the stored
        // one.
        for (TListLevels &l : m_shown.lists)
            if (l.number >= kFirstUserListRow && l.number < kFirstUserListRow + 4 &&
                !names.value(l.number - kFirstUserListRow).trimmed().isEmpty())
                l.name = names.value(l.number - kFirstUserListRow).trimmed();
        Progress_Lab->hide();
    } catch (const DbError &e) {
        // On a database error the page shows empty charts dated today, with the message above
        // them.
        m_shown = TProgress();
        m_shown.today = today;
        Progress_Lab->setText(text("ProgressUnreadable").arg(e.message()));
        Progress_Lab->show();
    }
    // The charts are drawn in both cases.
    showProgress();
}

void TProgressPage::showProgress()
{
    Levels_Chart->chart()->setTitle(text("LevelsTitle"));
    Due_Chart->chart()->setTitle(text("DueTitle"));
    Days_Chart->chart()->setTitle(text("DaysTitle"));
    Accuracy_Chart->chart()->setTitle(text("AccuracyTitle"));
    // The accessible names follow the titles set just before.
    for (QChartView *view : {Levels_Chart, Due_Chart, Days_Chart, Accuracy_Chart})
        view->setAccessibleName(view->chart()->title());
    showLevels();
    showDays();
    // The calendar runs from the year's start to today.
    Calendar_View->setDays(m_shown.yearStart(), m_shown.today, m_shown.studied);
    showDue();
    showAccuracy();
    // The colours come last because every chart's axes have just been made anew.
    showLook(); // the axes were made anew
}

void TProgressPage::showLook()
{
    const QPalette &palette = Progress_TS->palette();
    const bool dark = IsDarkPalette(palette);
    const TChartColours c = DarkChartColours(palette);
    for (QChartView *view : {Levels_Chart, Days_Chart, Due_Chart, Accuracy_Chart}) {
        QChart *chart = view->chart();
        chart->setBackgroundBrush(dark ? QBrush(c.background) : m_light.background);
        chart->setPlotAreaBackgroundBrush(dark ? QBrush(c.background) : m_light.plotArea);
        chart->setTitleBrush(dark ? QBrush(c.text) : m_light.title);
        chart->legend()->setLabelBrush(dark ? QBrush(c.text) : m_light.legendLabels);
        // In a light palette new axes already carry the theme's colours; in a dark one every axis
        // is recoloured.
        if (!dark)
            continue; // new axes take the theme's colours
        for (QAbstractAxis *axis : chart->axes()) {
            axis->setLabelsBrush(c.text);
            axis->setTitleBrush(c.text);
            axis->setLinePenColor(c.line);
            axis->setGridLineColor(c.grid);
            axis->setMinorGridLineColor(c.grid);
        }
    }
}

// A bar a list with words, its share of each level; the lists from the
// top down in their order (the chart draws its first bar at the bottom).
void TProgressPage::showLevels()
{
    QChart *chart = Levels_Chart->chart();
    clearChart(chart);
    QList<TListLevels> lists;
    for (const TListLevels &l : m_shown.lists)
        if (l.total() > 0)
            lists.prepend(l);
    // The figures label goes through m_shown's lists in their own order, skipping the empty ones.
    showLevelFigures();
    auto *series = new QHorizontalPercentBarSeries;
    const QStringList levels = {text("Mastered"), text("Gray"), text("New")};
    const QPalette &palette = Progress_TS->palette();
    const QColor colours[] = {SeriesColour(masteredColour(), palette), SeriesColour(grayColour(), palette),
                              SeriesColour(newColour(), palette)};
    QStringList categories;
    for (int level = 0; level < 3; ++level) {
        auto *set = new QBarSet(levels[level]);
        set->setColor(colours[level]);
        set->setBorderColor(colours[level]);
        // Each set holds one value per list, in the order of the bars.
        for (const TListLevels &l : lists)
            set->append(level == 0 ? l.mastered : level == 1 ? l.gray : l.fresh);
        series->append(set);
    }
    const QLocale locale = texts().locale();
    for (const TListLevels &l : lists)
        categories << QStringLiteral("%1 (%2)").arg(shortName(l.name, texts()), locale.toString(l.total()));
    QStringList shortNames;
    for (const TListLevels &l : lists)
        shortNames << shortName(l.name, texts());
    const QString barTip = text("BarTip");
    // The tip captures copies of the lists and names, so it matches these bars until they are made
    // again; index is the bar and n is the hovered set's value in it.
    connect(series, &QAbstractBarSeries::hovered, series,
            [lists, shortNames, barTip, locale](bool on, int index, QBarSet *set) {
        if (!on || index < 0 || index >= lists.size()) {
            QToolTip::hideText();
            return;
        }
        const int n = int(set->at(index)), total = lists[index].total();
        QToolTip::showText(QCursor::pos(), barTip.arg(shortNames.value(index), set->label(), locale.toString(n),
                                                      locale.toString(total), percentText(n, total, locale)));
    });
    chart->addSeries(series);
    auto *names = new QBarCategoryAxis;
    // Each category label is the list's short name followed by its total in brackets.
    names->append(categories);
    chart->addAxis(names, Qt::AlignLeft);
    series->attachAxis(names);
    auto *share = new QValueAxis;
    share->setRange(0, 100);
    share->setLabelFormat(QStringLiteral("%d%"));
    share->setTitleText(text("ShareAxis"));
    chart->addAxis(share, Qt::AlignBottom);
    series->attachAxis(share);
}

// Above the bars, the figures a bar cannot show: a line a list.
void TProgressPage::showLevelFigures()
{
    const QLocale locale = texts().locale();
    QStringList lines;
    QStringList tips;
    for (const TListLevels &l : m_shown.lists) {
        const int total = l.total();
        if (total <= 0)
            continue;
        // The template is escaped before the bold name is put in, so the only markup in the line
        // is the inserted name's.
        lines << text("ListLine")
                     .toHtmlEscaped()
                     .arg(QStringLiteral("<b>%1</b>").arg(shortName(l.name, texts()).toHtmlEscaped()), locale.toString(l.mastered),
                          locale.toString(total), percentText(l.mastered, total, locale), locale.toString(l.gray),
                          locale.toString(l.fresh));
        // The seven values fill the lowest-numbered placeholders, and the total then fills the
        // lowest one still left.
        tips << text("ListTip").arg(shortName(l.name, texts()), locale.toString(l.mastered), percentText(l.mastered, total, locale),
                                    locale.toString(l.gray), percentText(l.gray, total, locale),
                                    locale.toString(l.fresh), percentText(l.fresh, total, locale))
                    .arg(locale.toString(total));
    }
    Levels_Lab->setText(lines.join(QStringLiteral("<br>")));
    Levels_Lab->setToolTip(tips.join(QStringLiteral("\n\n")));
    // The label is hidden when no list has words.
    Levels_Lab->setVisible(!lines.isEmpty());
}

const TTexts &TProgressPage::texts() const { return TextsOrEnglish(m_context.texts); }

// A line of the words shown and one of the words marked, a point a day.
void TProgressPage::showDays()
{
    QChart *chart = Days_Chart->chart();
    clearChart(chart);
    auto *shown = new QLineSeries;
    shown->setName(text("Shown"));
    shown->setColor(SeriesColour(kShownColour, Progress_TS->palette()));
    auto *marked = new QLineSeries;
    marked->setName(text("Marked"));
    marked->setColor(SeriesColour(masteredColour(), Progress_TS->palette()));
    int most = 0;
    for (const TDayCount &d : m_shown.days) {
        // Each point lies at its day's local midnight in milliseconds, the unit the date-time axis
        // counts in.
        const qreal x = qreal(d.day.startOfDay().toMSecsSinceEpoch());
        shown->append(x, d.shown);
        marked->append(x, d.marked);
        most = std::max(most, d.shown);
    }
    chart->addSeries(shown);
    chart->addSeries(marked);
    const QLocale locale = texts().locale();
    const QList<TDayCount> counted = m_shown.days;
    const QString dayTip = text("DayTip");
    for (QLineSeries *s : {shown, marked}) {
        s->setPointsVisible(false);
        connect(s, &QLineSeries::hovered, s, [counted, dayTip, locale](const QPointF &at, bool on) {
            // Adding half a day turns the hovered x into the date of the nearest midnight, so a
            // mouse a little before a point still finds that point's day.
            const QDate day = QDateTime::fromMSecsSinceEpoch(qint64(at.x() + 12 * 3600 * 1000)).date();
            const auto it = std::find_if(counted.begin(), counted.end(), [&](const TDayCount &d) { return d.day == day; });
            // A day missing from the counts gets no tip.
            if (!on || it == counted.end()) {
                QToolTip::hideText();
                return;
            }
            QToolTip::showText(QCursor::pos(), dayTip.arg(locale.toString(day, QLocale::ShortFormat),
                                                          locale.toString(it->shown), locale.toString(it->marked)));
        });
    }
    auto *days = new QDateTimeAxis;
    // The Chinese locale gets its own month-and-day pattern; every other locale gets a short month
    // name and day.
    days->setFormat(locale.language() == QLocale::Chinese ? QStringLiteral("M月d日") : QStringLiteral("MMM d"));
    days->setTitleText(text("DateAxis"));
    days->setTickCount(7);
    days->setRange(m_shown.daysStart().startOfDay(), m_shown.today.startOfDay());
    chart->addAxis(days, Qt::AlignBottom);
    QValueAxis *counts = countAxis(most);
    counts->setTitleText(text("WordsAxis"));
    chart->addAxis(counts, Qt::AlignLeft);
    for (QLineSeries *s : {shown, marked}) {
        s->attachAxis(days);
        s->attachAxis(counts);
    }
}

// A bar a day from today on; the axis counts the days from today.
void TProgressPage::showDue()
{
    QChart *chart = Due_Chart->chart();
    clearChart(chart);
    auto *set = new QBarSet(text("Due"));
    const QColor colour = SeriesColour(kShownColour, Progress_TS->palette());
    set->setColor(colour);
    set->setBorderColor(colour);
    int most = 0;
    // Entry i counts the words due i days from today.
    for (const int n : m_shown.due) {
        set->append(n);
        most = std::max(most, n);
    }
    auto *series = new QBarSeries;
    series->setBarWidth(0.8);
    series->append(set);
    const QDate today = m_shown.today;
    const QString dueTip = text("DueTip");
    const QLocale locale = texts().locale();
    // The bar index is also the number of days from today.
    connect(series, &QAbstractBarSeries::hovered, series, [today, dueTip, locale](bool on, int index, QBarSet *bars) {
        if (on)
            QToolTip::showText(QCursor::pos(), dueTip.arg(locale.toString(today.addDays(index), QLocale::ShortFormat),
                                                          locale.toString(int(bars->at(index)))));
        else
            QToolTip::hideText();
    });
    chart->addSeries(series);
    auto *days = new QValueAxis;
    // The bars are centred on 0 to kDueDays − 1 with half a unit spare at each end, and ticks fall
    // every 7 days from 0.
    days->setRange(-0.5, TProgress::kDueDays - 0.5);
    days->setTickType(QValueAxis::TicksDynamic);
    days->setTickAnchor(0);
    days->setTickInterval(7);
    days->setLabelFormat(QStringLiteral("%d"));
    days->setTitleText(text("DaysFromToday"));
    chart->addAxis(days, Qt::AlignBottom);
    series->attachAxis(days);
    QValueAxis *counts = countAxis(most);
    counts->setTitleText(text("WordsAxis"));
    chart->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(counts);
}

// A line a practice mode with answers in the weeks: the share of right
// answers of each week that had any, a point in the middle of the week; the
// legend gives the mode's share over all the weeks. Without answers the
// chart says where they come from.
void TProgressPage::showAccuracy()
{
    QChart *chart = Accuracy_Chart->chart();
    clearChart(chart);
    Accuracy_Empty->setText(text("AccuracyEmpty"));
    // Without answers the message shows, the legend hides, and the chart stays empty, with no
    // axes.
    Accuracy_Empty->setVisible(m_shown.accuracy.isEmpty());
    chart->legend()->setVisible(!m_shown.accuracy.isEmpty());
    if (m_shown.accuracy.isEmpty())
        return;
    QList<TModeAccuracy> modes = m_shown.accuracy;
    // A stable sort keeps modes of equal rank, the unknown ones, in their given order.
    std::stable_sort(modes.begin(), modes.end(), [](const TModeAccuracy &a, const TModeAccuracy &b) {
        return modeRank(a.mode) < modeRank(b.mode);
    });
    const QLocale locale = texts().locale();
    const QString weekTip = text("AccuracyTip");
    QList<qreal> middles; // of each week, as the axis counts time
    // Week i's middle lies halfway between its start and the next week's start, so weekStart is
    // asked for every index up to kWeeks.
    for (int i = 0; i < TProgress::kWeeks; ++i)
        middles << 0.5 * qreal(m_shown.weekStart(i).startOfDay().toMSecsSinceEpoch() +
                               m_shown.weekStart(i + 1).startOfDay().toMSecsSinceEpoch());
    QList<QLineSeries *> lines;
    for (const TModeAccuracy &m : modes) {
        auto *line = new QLineSeries;
        const QString caption = ModeCaption(m.mode, texts());
        line->setName(text("AccuracyLegend").arg(caption, percentText(m.total.right, m.total.answered, locale),
                                                 locale.toString(m.total.answered)));
        line->setColor(SeriesColour(modeColour(m.mode), Progress_TS->palette()));
        line->setPointsVisible(true);
        line->setMarkerSize(8); // a week alone still shows
        QList<int> shownWeeks; // the week of each point
        // Only weeks with answers get a point, so point indices and week indices drift apart;
        // shownWeeks maps each point back to its week.
        for (int i = 0; i < m.weeks.size() && i < TProgress::kWeeks; ++i)
            if (m.weeks[i].answered > 0) {
                // For example, 7 right of 10 answered is plotted at 70.
                line->append(middles[i], 100.0 * m.weeks[i].right / m.weeks[i].answered);
                shownWeeks << i;
            }
        // The tip tells of the point nearest the mouse.
        const QDate first = m_shown.weekStart();
        connect(line, &QLineSeries::hovered, line,
                [line, shownWeeks, weeks = m.weeks, caption, first, weekTip, locale](const QPointF &at, bool on) {
            int nearest = -1;
            // The point chosen is the one whose x is nearest the mouse.
            for (int k = 0; k < line->count(); ++k)
                if (nearest < 0 || std::abs(line->at(k).x() - at.x()) < std::abs(line->at(nearest).x() - at.x()))
                    nearest = k;
            if (!on || nearest < 0 || nearest >= shownWeeks.size()) {
                QToolTip::hideText();
                return;
            }
            const int week = shownWeeks[nearest];
            const TAnswerCount &w = weeks[week];
            // A week is taken as the 7 days from its start, counted on from the first week's
            // start.
            const QDate from = first.addDays(7 * week);
            QToolTip::showText(QCursor::pos(),
                               weekTip.arg(caption, locale.toString(from, QLocale::ShortFormat),
                                           locale.toString(from.addDays(6), QLocale::ShortFormat),
                                           locale.toString(w.right), locale.toString(w.answered),
                                           percentText(w.right, w.answered, locale)));
        });
        chart->addSeries(line);
        lines << line;
    }
    auto *days = new QDateTimeAxis;
    days->setFormat(locale.language() == QLocale::Chinese ? QStringLiteral("M月d日") : QStringLiteral("MMM d"));
    days->setTitleText(text("WeekAxis"));
    days->setTickCount(7);
    // The dates of the days chart above (the last week's middle is before today).
    days->setRange(m_shown.weekStart().startOfDay(), m_shown.today.startOfDay());
    chart->addAxis(days, Qt::AlignBottom);
    auto *share = new QValueAxis;
    share->setRange(0, 100);
    share->setTickCount(6);
    share->setLabelFormat(QStringLiteral("%d%"));
    share->setTitleText(text("RightAxis"));
    chart->addAxis(share, Qt::AlignLeft);
    for (QLineSeries *line : lines) {
        line->attachAxis(days);
        line->attachAxis(share);
    }
}

} // namespace lex
