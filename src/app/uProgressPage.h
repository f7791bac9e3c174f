#pragma once
// The Progress tab: the learning levels of each word list, the showings and
// marks of the last 90 days, a calendar of the days studied in the last
// year, the reviews due in the next 30 days and the share of right answers
// in each practice mode, week by week. The page is made with the
// window, builds its controls the first time it is used and reads the
// database again each time it is refreshed.

#include "language/uTexts.h"
#include "study/uProgress.h"

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QObject>
#include <QWidget>

#include <functional>

class QChartView;
class QLabel;
class QPalette;

namespace lex {

class TWord_DM;

struct TProgressContext {
    TWord_DM *dm = nullptr;
    // The learner's day; empty: the system's.
    std::function<QDate()> today;
    // The controls were just built: they take the interface language.
    std::function<void(const QList<QWidget *> &)> built;
    // The names the learner gave their four lists.
    std::function<QStringList()> userListNames;
    // The composed texts in the interface language; English when null.
    const TTexts *texts = nullptr;
};

// The days of a year as a grid of small squares, a column a week, coloured
// by the showings of the day.
class TStudyCalendar : public QWidget {
    Q_OBJECT
public:
    explicit TStudyCalendar(QWidget *parent = nullptr);

    // The days from first to last; days not in studied had no showings.
    void setDays(const QDate &first, const QDate &last, const QList<TDayCount> &studied);
    QDate firstDay() const { return m_first; }
    QDate lastDay() const { return m_last; }
    int showingsOn(const QDate &day) const;
    // The colour the day is drawn in.
    QColor colourOf(const QDate &day) const;
    // The day drawn at the point, or a null date.
    QDate dayAt(const QPoint &point) const;

    // The texts the calendar writes; English when null.
    void setTexts(const TTexts *texts) { m_texts = texts; }
    // What the calendar tells of a day when the mouse rests on it.
    QString tipOf(const QDate &day) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRect cellOf(const QDate &day) const;
    int weeks() const;
    const TTexts &texts() const;

    QDate m_first, m_last;
    QHash<QDate, int> m_showings;
    int m_most = 0;
    int m_total = 0;
    const TTexts *m_texts = nullptr;
};

// The colour of a calendar day with n showings where the busiest day had
// most, on the calendar's palette: four shades from the empty squares'
// colour to the Mastered green (on a dark palette, a green that stands out
// from the window).
QColor CalendarShade(int n, int most, const QPalette &palette);

// The charts' colours on a dark palette (on a light one they keep the
// colours QtCharts gives them): the background, the titles' and labels'
// text, the axes' lines and the grid.
struct TChartColours {
    QColor background, text, line, grid;
};
TChartColours DarkChartColours(const QPalette &palette);

// A bar's or a line's colour as a chart on the palette draws it: on a dark
// palette made to stand out from the chart's background.
QColor SeriesColour(const QColor &colour, const QPalette &palette);

// A share of a list as the page writes it: 0.4, 35, 99.6 (no sign).
QString percentText(int n, int total, const QLocale &locale);

// A practice mode's name as the interface language writes it (the text of
// key "Mode" and the name, e.g. "ModeFillGap"); a mode no text names is
// written by its name.
QString ModeCaption(const QString &mode, const TTexts &texts);

class TProgressPage : public QObject {
    Q_OBJECT
public:
    TProgressPage(TProgressContext context, QWidget *tab);

    void ensureBuilt();
    bool isBuilt() const { return m_built; }
    // Reads the progress again and shows it in every view (builds the page
    // first when need be).
    void refresh();
    // What the page shows now.
    const TProgress &shown() const { return m_shown; }

    static QColor masteredColour() { return QColor(0, 128, 0); }
    static QColor grayColour() { return QColor(100, 100, 100); }
    static QColor newColour() { return QColor(238, 78, 0); }

protected:
    // A change of the palette (the desktop turning dark or light) shows the
    // page again in the new colours.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    // Every view from what the page shows, in the palette's colours.
    void showProgress();
    // The charts' backgrounds, titles, legends and axes in the palette's colours.
    void showLook();
    void showLevels();
    void showLevelFigures();
    const TTexts &texts() const;
    QString text(const char *key) const { return texts()(key); }
    void showDays();
    void showDue();
    void showAccuracy();

    TProgressContext m_context;
    QWidget *Progress_TS;
    bool m_built = false;
    TProgress m_shown;
    QLabel *Progress_Lab = nullptr;
    QLabel *Levels_Lab = nullptr; // the figures of each list
    QChartView *Levels_Chart = nullptr;
    QChartView *Days_Chart = nullptr;
    TStudyCalendar *Calendar_View = nullptr;
    QChartView *Due_Chart = nullptr;
    QChartView *Accuracy_Chart = nullptr;
    QLabel *Accuracy_Empty = nullptr; // over the chart when no mode has answers
    // A chart's own colours in QtCharts' light theme, for a light palette.
    struct TLightLook {
        QBrush background, plotArea, title, legendLabels;
    } m_light;
};

} // namespace lex
