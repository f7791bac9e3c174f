#pragma once
// What the learner did, beside the word table: every showing with its time
// and the level the word had after it (table ShowLog), and each word's
// review schedule (table Review). The tables are made in the learner's
// database when first needed; Words is never changed for them. What is
// noted waits and is written with the showing's batch, in its transaction.

#include "data/uReviewState.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace lex {

class SqliteDb;

class TStudyLog {
public:
    using Clock = std::function<QDateTime()>;
    explicit TStudyLog(Clock clock = &QDateTime::currentDateTime) : m_clock(std::move(clock)) {}

    void setClock(Clock clock) { m_clock = std::move(clock); }
    QDateTime now() const { return m_clock(); }

    // Makes the two tables when the file lacks them; in a file that cannot
    // be written, temporary ones of the same shape, so that the queries
    // still run (and nothing is kept).
    static void ensureTables(SqliteDb &db, bool readOnly);

    // A showing of the word, which has the level now.
    void noteShowing(const QString &word, const QString &level);
    // A level mark during the word's showing: the showing's row takes the
    // level, and the word's schedule becomes state (a second mark in the
    // same showing replaces the first).
    void noteMark(const QString &word, const QString &level, const TReviewState &state);
    // The last mark of the word taken back: its showing's row has the level
    // again, and the schedule becomes `restore` (none: the word has no
    // schedule, as before its first review).
    void noteUnmark(const QString &word, const QString &level, const std::optional<TReviewState> &restore);
    bool hasWaiting() const { return !m_events.empty() || !m_reviews.isEmpty(); }
    // Writes what waits, inside the caller's transaction; it keeps waiting
    // until the caller says the transaction was committed.
    void write(SqliteDb &db) const;
    void committed();

    // The word's schedule: what waits to be written, else what the file has.
    TReviewState reviewState(SqliteDb &db, const QString &word) const;
    // Words due on the day or before.
    static int dueCount(SqliteDb &db, const QDate &day);
    // The clause that keeps the words due today in a word-set condition.
    static QString dueClause();

private:
    enum class Kind { Showing, Mark, Unmark };
    struct Event {
        Kind kind;
        QString word;
        QString level;
        QDateTime time;
    };
    Clock m_clock;
    std::vector<Event> m_events;
    QHash<QString, std::optional<TReviewState>> m_reviews; // word -> schedule to write (none: to delete)
};

// ISO day text as the tables keep days ("2026-12-13").
QString dayText(const QDate &day);

} // namespace lex
