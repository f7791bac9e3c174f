#include "study/uProgress.h"

#include "data/uSqlite.h"
#include "data/uStudyLog.h"
#include "wordsets/uWordListTables.h"

#include <QMap>
#include <QStringList>

namespace lex {

namespace {

// The named lists: the rows before the frequency bands.
constexpr int kNamedLists = kFirstFrequencyRow;

// One pass over Words: a row for each level (0 Mastered, 1 Gray, 2 New),
// with the count of all its words and then of each named list's.
QString levelQuery()
{
    QStringList columns{QStringLiteral("case when LearnLevel = 'A' then 0 when LearnLevel = 'B' then 1 "
                                       "else 2 end as Level"),
                        QStringLiteral("count(*)")};
    for (int row = 0; row < kNamedLists; ++row)
        columns << QStringLiteral("count(case when 1=1%1 then 1 end)").arg(databaseListClause(row));
    return QStringLiteral("select ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" from Words group by Level");
}

void addLevel(TListLevels &list, int level, int count)
{
    (level == 0 ? list.mastered : level == 1 ? list.gray : list.fresh) += count;
}

void loadLevels(SqliteDb &db, TProgress &p)
{
    for (int row = 0; row < kNamedLists; ++row)
        p.lists.append({row, databaseLists()[size_t(row)].entry});
    p.lists.append({-1, allWordsName()});
    Statement &st = db.cached(levelQuery());
    while (st.step()) {
        const int level = int(st.columnInt64(0));
        addLevel(p.lists.last(), level, int(st.columnInt64(1)));
        for (int row = 0; row < kNamedLists; ++row)
            addLevel(p.lists[row], level, int(st.columnInt64(2 + row)));
    }
    st.reset();
}

QString startOf(const QDate &day) { return dayText(day) + QStringLiteral(" 00:00:00"); }

// The showings and marks of each day of the last year, by day; the range
// on Time keeps to the index ShowLogTime.
void loadDays(SqliteDb &db, TProgress &p)
{
    const QDate first = p.yearStart();
    QList<TDayCount> year(TProgress::kYearDays);
    Statement &st = db.cached(QStringLiteral(
        "select substr(Time, 1, 10) as Day, count(*), count(case when Marked = 1 then 1 end) from ShowLog "
        "where Time >= ?1 and Time < ?2 group by Day"));
    st.bind(1, startOf(first));
    st.bind(2, startOf(p.today.addDays(1)));
    while (st.step()) {
        const QDate day = QDate::fromString(st.columnText(0), Qt::ISODate);
        const qint64 at = first.daysTo(day);
        if (day.isValid() && at >= 0 && at < year.size()) {
            year[at].shown = int(st.columnInt64(1));
            year[at].marked = int(st.columnInt64(2));
        }
    }
    st.reset();
    for (qsizetype i = 0; i < year.size(); ++i) {
        TDayCount &d = year[i];
        d.day = first.addDays(i);
        if (d.shown > 0)
            p.studied.append(d);
    }
    p.days = year.mid(year.size() - TProgress::kDays);
}

// Reviews due before the end of the 30 days, by day; the overdue words
// come first in the index ReviewDue and are counted on today.
void loadDue(SqliteDb &db, TProgress &p)
{
    p.due = QList<int>(TProgress::kDueDays, 0);
    const QString today = dayText(p.today);
    Statement &st = db.cached(QStringLiteral("select Due, count(*) from Review where Due < ?1 group by Due"));
    st.bind(1, dayText(p.today.addDays(TProgress::kDueDays)));
    while (st.step()) {
        const QString due = st.columnText(0);
        const QDate day = QDate::fromString(due, Qt::ISODate);
        const qint64 at = due < today ? 0 : day.isValid() ? p.today.daysTo(day) : -1;
        if (at >= 0 && at < TProgress::kDueDays)
            p.due[at] += int(st.columnInt64(1));
    }
    st.reset();
}

// The answers in each practice mode of the 13 weeks, by day: the range on
// Time keeps to the index ShowLogTime (no index holds the modes, so totals
// over the whole log would read every row of it). A log from before the
// modes kept their answers (a file opened read-only is not brought up to
// date) has none.
void loadAccuracy(SqliteDb &db, TProgress &p)
{
    const QString log = QStringLiteral("ShowLog");
    if (!db.hasColumn(log, QStringLiteral("Mode")) || !db.hasColumn(log, QStringLiteral("Rating")))
        return;
    const QDate first = p.weekStart();
    QMap<QString, TModeAccuracy> modes;
    Statement &st = db.cached(QStringLiteral(
        "select substr(Time, 1, 10) as Day, Mode, count(*), count(case when Rating > 1 then 1 end) from ShowLog "
        "where Time >= ?1 and Time < ?2 and Marked = 1 and Mode is not null group by Day, Mode"));
    st.bind(1, startOf(first));
    st.bind(2, startOf(p.today.addDays(1)));
    while (st.step()) {
        const QDate day = QDate::fromString(st.columnText(0), Qt::ISODate);
        const qint64 at = day.isValid() ? first.daysTo(day) : -1;
        const QString mode = st.columnText(1);
        if (at < 0 || at >= 7 * TProgress::kWeeks || mode.isEmpty())
            continue; // a time that is no date, or a mode without a name
        TModeAccuracy &m = modes[mode];
        if (m.weeks.isEmpty()) {
            m.mode = mode;
            m.weeks.resize(TProgress::kWeeks);
        }
        const int answered = int(st.columnInt64(2)), right = int(st.columnInt64(3));
        for (TAnswerCount *count : {&m.weeks[at / 7], &m.total}) {
            count->answered += answered;
            count->right += right;
        }
    }
    st.reset();
    p.accuracy = modes.values();
}

} // namespace

QString allWordsName() { return QStringLiteral("All Words"); }

TProgress loadProgress(SqliteDb &db, const QDate &today)
{
    TProgress p;
    p.today = today;
    loadLevels(db, p);
    loadDays(db, p);
    loadDue(db, p);
    loadAccuracy(db, p);
    return p;
}

} // namespace lex
