#pragma once
// What the Progress tab shows: the learning levels of each word list, the
// showings and marks of the last 90 days, the days studied in the last
// year, the reviews due in the next 30 days and the share of right answers
// in each practice mode, week by week. Read with four queries.

#include <QDate>
#include <QList>
#include <QString>

namespace lex {

class SqliteDb;

// The words of one list by learning level.
struct TListLevels {
    int number = -1; // database list row; -1 for all words
    QString name;
    int mastered = 0; // LearnLevel 'A'
    int gray = 0;     // 'B'
    int fresh = 0;    // 'C', empty or none: new words
    int total() const { return mastered + gray + fresh; }
};

struct TDayCount {
    QDate day;
    int shown = 0;  // showings (rows of ShowLog)
    int marked = 0; // showings in which the level was marked
};

// Answers in a practice mode, and the right ones among them.
struct TAnswerCount {
    int answered = 0;
    int right = 0;
};

// The answers of one practice mode: a showing marked in the mode (its
// ShowLog row has the mode's name) is an answer, right when it was rated
// above Again.
struct TModeAccuracy {
    QString mode; // the mode's name as the log keeps it ("Spelling")
    // The weeks of the accuracy chart, oldest first (the last ends today);
    // weeks without answers in the mode have zeros.
    QList<TAnswerCount> weeks;
    TAnswerCount total; // the mode's answers in all the weeks
};

struct TProgress {
    static constexpr int kDays = 90;      // the days of the daily chart
    static constexpr int kYearDays = 365; // the days of the calendar
    static constexpr int kDueDays = 30;   // the days of the due chart
    static constexpr int kWeeks = 13;     // the weeks of the accuracy chart (91 days)

    QDate today;
    // The named lists (database rows 0 to 18) in their order, then all words.
    QList<TListLevels> lists;
    // Every day of the last 90, oldest first, today last; days without
    // showings have zeros.
    QList<TDayCount> days;
    // The days with showings among the last 365 (today and the 364 before
    // it, a rolling year rather than the calendar year), oldest first.
    QList<TDayCount> studied;
    // Reviews due on today + i for i of 0 to 29; the words overdue count on
    // today.
    QList<int> due;
    // The practice modes with answers in the 13 weeks, by name; none in a
    // log from before the modes kept their answers.
    QList<TModeAccuracy> accuracy;

    QDate yearStart() const { return today.addDays(1 - kYearDays); }
    QDate daysStart() const { return today.addDays(1 - kDays); }
    // The first day of the accuracy chart's week i (0 the oldest); the week
    // is that day and the six after it.
    QDate weekStart(int i = 0) const { return today.addDays(1 - 7 * (kWeeks - i)); }
};

// The name "All Words" the last of the lists carries.
QString allWordsName();

// Reads everything from the open word database; a failure is a DbError.
// The study tables must exist (the connection makes them when it opens).
TProgress loadProgress(SqliteDb &db, const QDate &today);

} // namespace lex
