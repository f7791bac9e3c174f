#pragma once
// The Progress tab: the learning levels of each word list, the showings and
// marks of the last 90 days, a calendar of the days studied in the last
// year and the reviews due in the next 30 days. The page is made with the
// window, builds its controls the first time it is used and reads the
// database again each time it is refreshed.

#include "study/uProgress.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QWidget>

#include <functional>

class QChartView;
class QLabel;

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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRect cellOf(const QDate &day) const;
    int weeks() const;

    QDate m_first, m_last;
    QHash<QDate, int> m_showings;
    int m_most = 0;
    int m_total = 0;
};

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

private:
    void build();
    void showLevels();
    void showDays();
    void showDue();

    TProgressContext m_context;
    QWidget *Progress_TS;
    bool m_built = false;
    TProgress m_shown;
    QLabel *Progress_Lab = nullptr;
    QChartView *Levels_Chart = nullptr;
    QChartView *Days_Chart = nullptr;
    TStudyCalendar *Calendar_View = nullptr;
    QChartView *Due_Chart = nullptr;
};

} // namespace lex
