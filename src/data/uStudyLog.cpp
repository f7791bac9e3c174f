/*
 * Holds the learner's showings, marks, unmarks and review schedules in memory until a caller
 * writes them inside its own transaction. noteShowing, noteMark and noteUnmark queue events and
 * schedules. write replays the queue in order: it inserts a ShowLog row for each showing, updates
 * that row for each mark or unmark, tells the sink, then writes the schedules. committed moves the
 * new rows into m_rows and empties the queue. waitingEvents and restore carry the queue through a
 * recovery file, and reviewState prefers a waiting schedule to the stored one.
 */
#include "data/uStudyLog.h"

#include "data/uSqlite.h"

#include <algorithm>

namespace lex {

namespace {

// %1 becomes "temp" for a read-only file and stays empty otherwise, so one text makes either kind
// of table; Review rows are keyed by word ignoring case.
const char *const kTables[] = {
    "create %1 table if not exists Review (Word text primary key collate nocase, Due text not null, "
    "Stability real not null, Difficulty real not null, Repetitions integer not null, "
    "Lapses integer not null, LastReview text not null)",
    "create %1 table if not exists ShowLog (Id integer primary key, Word text not null collate nocase, "
    "Time text not null, LevelAfter text, Marked integer not null default 0, Rating integer, Mode text)",
};

} // namespace

// Text in yyyy-MM-dd form sorts like the day itself, which is what lets the SQL compare Due with
// <= as a date.
QString dayText(const QDate &day) { return day.toString(Qt::ISODate); }

void TStudyLog::ensureTables(SqliteDb &db, bool readOnly)
{
    // Both tables exist, so only the upgrade is considered; the two columns are added together, so
    // only Mode is checked, and a read-only file is left as it is.
    if (db.hasTable(QStringLiteral("Review")) && db.hasTable(QStringLiteral("ShowLog"))) {
        // A log from before marks kept their rating and the practice mode.
        if (!readOnly && !db.hasColumn(QStringLiteral("ShowLog"), QStringLiteral("Mode")))
            db.exec(QStringLiteral("alter table ShowLog add column Rating integer;"
                                   "alter table ShowLog add column Mode text"));
        return;
    }
    // Temporary tables last only for this connection, so a read-only session queries empty tables;
    // indexes are made only for kept tables.
    const QString kind = readOnly ? QStringLiteral("temp") : QString();
    for (const char *table : kTables)
        db.exec(QString::fromLatin1(table).arg(kind));
    if (!readOnly)
        db.exec(QStringLiteral("create index if not exists ReviewDue on Review(Due);"
                               "create index if not exists ShowLogTime on ShowLog(Time);"
                               "create index if not exists ShowLogWord on ShowLog(Word)"));
}

TStudyLog::ShowingId TStudyLog::noteShowing(const QString &word, const QString &level)
{
    // Ids rise from 1 for each log; a showing event carries its own id, is unmarked and has the
    // default rating.
    m_events.push_back({Kind::Showing, ++m_lastId, word, level, now(), false, {}});
    return m_lastId;
}

void TStudyLog::noteMark(ShowingId showing, const QString &word, const QString &level, const TReviewState &state,
                         const Rated &rated)
{
    // A later schedule for the same word replaces any that is still waiting.
    m_events.push_back({Kind::Mark, showing, word, level, now(), true, rated});
    m_reviews.insert(word, state);
}

void TStudyLog::noteUnmark(ShowingId showing, const QString &word, const QString &level,
                           const std::optional<TReviewState> &restore, bool stillMarked, const Rated &before)
{
    // A mark still waiting is simply dropped; a written one is taken back.
    const auto last = std::find_if(m_events.rbegin(), m_events.rend(),
                                   [showing](const Event &e) { return e.showing == showing && e.kind != Kind::Showing; });
    // The search runs from the newest event and skips the showing itself, so it finds this
    // showing's latest mark or unmark; std::next(last).base() is the forward iterator to that same
    // event. Only a waiting Mark is erased, which leaves the row as if it had never been marked;
    // otherwise an Unmark is queued to rewrite the row.
    if (last != m_events.rend() && last->kind == Kind::Mark)
        m_events.erase(std::next(last).base());
    else
        m_events.push_back({Kind::Unmark, showing, word, level, now(), stillMarked, before});
    // A nullopt makes write delete the word's Review row.
    m_reviews.insert(word, restore);
}

namespace {

// Local time to the second, with no zone.
QString timeText(const QDateTime &time) { return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

} // namespace

void TStudyLog::write(SqliteDb &db)
{
    // Rows from an earlier, uncommitted attempt at the same batch are forgotten, because every
    // event is replayed from the start.
    m_written.clear();
    for (const Event &e : m_events) {
        if (e.kind == Kind::Showing) {
            Statement &add = db.cached(
                QStringLiteral("insert into ShowLog (Word, Time, LevelAfter) values (?1, ?2, ?3)"));
            add.bind(1, e.word);
            add.bind(2, timeText(e.time));
            add.bind(3, e.level);
            add.run();
            add.reset();
            // Recorded so that marks later in the same batch find this row before it is committed.
            m_written.insert(e.showing, db.lastInsertRowId());
            if (m_sink)
                m_sink->showing(db, db.lastInsertRowId(), e.word, e.time);
            continue;
        }
        // A mark belongs to its own showing's row, and to no other.
        const qint64 row = m_written.value(e.showing, m_rows.value(e.showing));
        // Such events are dropped, and the sink hears nothing of them.
        if (row <= 0)
            continue; // a showing that was never logged
        Statement &mark = db.cached(
            QStringLiteral("update ShowLog set LevelAfter = ?1, Marked = ?2, Rating = ?4, Mode = ?5 where Id = ?3"));
        mark.bind(1, e.level);
        mark.bind(2, e.marked ? 1 : 0);
        mark.bind(3, row);
        // An unmark that leaves an earlier mark standing carries that mark's rating; an empty mode
        // is stored as NULL because it stands for a level mark.
        if (e.marked) {
            mark.bind(4, e.rated.rating);
            if (e.rated.mode.isEmpty())
                mark.bindNull(5);
            else
                mark.bind(5, e.rated.mode);
        } else {
            mark.bindNull(4);
            mark.bindNull(5);
        }
        mark.run();
        mark.reset();
        // The sink is told after each row update, in queue order, inside the caller's transaction.
        if (m_sink && e.kind == Kind::Mark)
            m_sink->mark(db, row, e.word, e.level, e.rated.rating, e.time);
        else if (m_sink)
            m_sink->unmark(db, row, e.word, e.level, e.marked, e.time);
    }
    // Schedules come after all events, one per word, holding the last one noted.
    for (auto it = m_reviews.cbegin(); it != m_reviews.cend(); ++it)
        WriteReview(db, it.key(), it.value());
}

void WriteReview(SqliteDb &db, const QString &word, const std::optional<TReviewState> &state)
{
    // No schedule means the word's Review row is deleted; otherwise the statement upserts on the
    // word key.
    if (!state) {
        Statement &drop = db.cached(QStringLiteral("delete from Review where Word = ?1"));
        drop.bind(1, word);
        drop.run();
        drop.reset();
        return;
    }
    const TReviewState &s = *state;
    Statement &put = db.cached(QStringLiteral(
        "insert into Review (Word, Due, Stability, Difficulty, Repetitions, Lapses, LastReview) "
        "values (?1, ?2, ?3, ?4, ?5, ?6, ?7) on conflict(Word) do update set Due = excluded.Due, "
        "Stability = excluded.Stability, Difficulty = excluded.Difficulty, "
        "Repetitions = excluded.Repetitions, Lapses = excluded.Lapses, LastReview = excluded.LastReview"));
    put.bind(1, word);
    put.bind(2, dayText(s.due));
    put.bind(3, s.stability);
    put.bind(4, s.difficulty);
    put.bind(5, s.repetitions);
    put.bind(6, s.lapses);
    put.bind(7, dayText(s.lastReview));
    put.run();
    put.reset();
}

// To be called only after the caller's transaction committed. Calling it without a write discards
// the queue, which is how waiting writes are dropped.
void TStudyLog::committed()
{
    for (auto it = m_written.cbegin(); it != m_written.cend(); ++it)
        m_rows.insert(it.key(), it.value());
    m_written.clear();
    m_events.clear();
    m_reviews.clear();
}

std::vector<TStudyLog::Waiting> TStudyLog::waitingEvents() const
{
    std::vector<Waiting> out;
    for (const Event &e : m_events) {
        const QString kind = e.kind == Kind::Showing ? QStringLiteral("showing")
                             : e.kind == Kind::Mark  ? QStringLiteral("mark")
                                                     : QStringLiteral("unmark");
        // row is 0 for showings and for marks whose showing has no committed row yet. The kind
        // texts are the ones restore parses.
        out.push_back({kind, e.word, e.level, e.time, e.showing, e.kind == Kind::Showing ? 0 : m_rows.value(e.showing),
                       e.marked, e.rated});
    }
    return out;
}

void TStudyLog::restore(const std::vector<Waiting> &events,
                        const QHash<QString, std::optional<TReviewState>> &reviews)
{
    // Showings keep their numbers apart from this log's own.
    const ShowingId base = m_lastId;
    for (const Waiting &w : events) {
        // Any text other than "showing" or "mark" is read as an unmark.
        const Kind kind = w.kind == QLatin1String("showing") ? Kind::Showing
                          : w.kind == QLatin1String("mark")  ? Kind::Mark
                                                             : Kind::Unmark;
        const ShowingId showing = base + w.showing;
        // Known rows let recovered marks land on showings written earlier; recovered showings are
        // inserted again.
        if (kind != Kind::Showing && w.row > 0)
            m_rows.insert(showing, w.row);
        m_events.push_back({kind, showing, w.word, w.level, w.time, w.marked, w.rated});
        m_lastId = std::max(m_lastId, showing);
    }
    // A recovered schedule replaces a waiting one for the same word.
    for (auto it = reviews.cbegin(); it != reviews.cend(); ++it)
        m_reviews.insert(it.key(), it.value());
}

TReviewState TStudyLog::reviewState(SqliteDb &db, const QString &word) const
{
    const auto waiting = m_reviews.constFind(word);
    if (waiting != m_reviews.cend())
        return waiting.value().value_or(TReviewState());
    TReviewState s;
    Statement &get = db.cached(QStringLiteral(
        "select Due, Stability, Difficulty, Repetitions, Lapses, LastReview from Review where Word = ?1"));
    get.bind(1, word);
    // With no row, the default-constructed schedule is returned.
    if (get.step()) {
        s.due = QDate::fromString(get.columnText(0), Qt::ISODate);
        s.stability = get.columnDouble(1);
        s.difficulty = get.columnDouble(2);
        s.repetitions = int(get.columnInt64(3));
        s.lapses = int(get.columnInt64(4));
        s.lastReview = QDate::fromString(get.columnText(5), Qt::ISODate);
    }
    get.reset();
    return s;
}

int TStudyLog::dueCount(SqliteDb &db, const QDate &day)
{
    Statement &count = db.cached(QStringLiteral("select count(*) from Review where Due <= ?1"));
    count.bind(1, dayText(day));
    // Falls back to 0 if no row is stepped.
    const int n = count.step() ? int(count.columnInt64(0)) : 0;
    count.reset();
    return n;
}

QString TStudyLog::dueClause()
{
    // Compares against SQLite's local date, not the log's clock. The clause begins with " and "
    // and needs a Word column in the enclosing query.
    return QStringLiteral(" and Word in (select Word from Review where Due <= date('now','localtime'))");
}

} // namespace lex
