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

// Told of each thing the learner did, inside the transaction that writes
// it, in the order it was done (the showing's row in ShowLog names it): a
// sync book keeps them for the learner's other machines. Nothing is told
// of what is never written.
class TChangeSink {
public:
    virtual ~TChangeSink() = default;
    virtual void showing(SqliteDb &db, qint64 row, const QString &word, const QDateTime &time) = 0;
    // rating: 1 (again) to 4 (easy), as the review scheduler took it.
    virtual void mark(SqliteDb &db, qint64 row, const QString &word, const QString &level, int rating,
                      const QDateTime &time) = 0;
    // The showing's last mark taken back; stillMarked: the mark before it
    // in the same showing stands again, with the level.
    virtual void unmark(SqliteDb &db, qint64 row, const QString &word, const QString &level, bool stillMarked,
                        const QDateTime &time) = 0;
    // A field of the word set to the value (the word's row in Words).
    virtual void fieldSet(SqliteDb &db, const QString &word, const QString &field, const QString &value,
                          const QDateTime &time) = 0;
};

// How a showing was rated: the review's rating, 1 (again) to 4 (easy), and
// the practice mode whose answer rated it (empty: a level mark).
struct TShowingRated {
    int rating = 3;
    QString mode;
    bool operator==(const TShowingRated &) const = default;
};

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

    // A showing's number in this log, from 1; 0 is no showing. A mark
    // names the showing it belongs to, so that it lands on that showing's
    // row, whatever rows another program added for the word meanwhile.
    using ShowingId = qint64;

    // A showing of the word, which has the level now.
    ShowingId noteShowing(const QString &word, const QString &level);
    using Rated = TShowingRated;
    // A level mark or an answer during the showing: its row takes the
    // level, the rating and the mode, and the word's schedule becomes state
    // (a second mark in the same showing replaces the first).
    void noteMark(ShowingId showing, const QString &word, const QString &level, const TReviewState &state,
                  const Rated &rated = Rated());
    // The last mark of the showing taken back: its row has the level again,
    // and the schedule becomes `restore` (none: the word has no schedule, as
    // before its first review). stillMarked: an earlier mark of the same
    // showing stands again, rated as `before` says.
    void noteUnmark(ShowingId showing, const QString &word, const QString &level,
                    const std::optional<TReviewState> &restore, bool stillMarked = false,
                    const Rated &before = Rated());
    // Told of what is written from now on (null: no one).
    void setSink(TChangeSink *sink) { m_sink = sink; }
    TChangeSink *sink() const { return m_sink; }

    bool hasWaiting() const { return !m_events.empty() || !m_reviews.isEmpty(); }
    // Writes what waits, inside the caller's transaction; it keeps waiting
    // until the caller says the transaction was committed.
    void write(SqliteDb &db);
    void committed();

    // What waits, for a recovery file when it cannot be written now.
    struct Waiting {
        QString kind; // "showing", "mark" or "unmark"
        QString word;
        QString level;
        QDateTime time;
        ShowingId showing = 0; // the showing the event is or belongs to
        qint64 row = 0;        // of a mark or unmark: the showing's row, when written
        bool marked = false;   // of a mark or unmark: what it leaves the row
        Rated rated;           // of a mark, or of an unmark that leaves the row marked
    };
    std::vector<Waiting> waitingEvents() const;
    const QHash<QString, std::optional<TReviewState>> &waitingReviews() const { return m_reviews; }
    // Takes such waiting events and schedules back, to be written.
    void restore(const std::vector<Waiting> &events, const QHash<QString, std::optional<TReviewState>> &reviews);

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
        ShowingId showing;
        QString word;
        QString level;
        QDateTime time;
        bool marked = false; // what a mark or unmark leaves the row
        Rated rated;         // of a mark, or the one an unmark leaves standing
    };
    Clock m_clock;
    TChangeSink *m_sink = nullptr;
    ShowingId m_lastId = 0;
    std::vector<Event> m_events;
    QHash<QString, std::optional<TReviewState>> m_reviews; // word -> schedule to write (none: to delete)
    QHash<ShowingId, qint64> m_rows;    // showing -> its row, once committed
    QHash<ShowingId, qint64> m_written; // rows of the write not yet committed
};

// Writes the word's schedule into table Review; none: the word has none.
void WriteReview(SqliteDb &db, const QString &word, const std::optional<TReviewState> &state);

// ISO day text as the tables keep days ("2026-12-13").
QString dayText(const QDate &day);

} // namespace lex
