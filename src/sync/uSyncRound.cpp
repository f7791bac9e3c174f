#include "sync/uSyncRound.h"

#include "data/uSchema.h"
#include "data/uSqlite.h"
#include "data/uStudyLog.h"
#include "data/uWordDM.h"
#include "data/uWordSql.h"
#include "study/uFsrs.h"
#include "sync/uSyncBook.h"
#include "sync/uSyncState.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <limits>

namespace lex::sync {

namespace {

void ensureTables(SqliteDb &db)
{
    Transaction tx(db);
    db.exec(QStringLiteral(
        "create table if not exists SyncIn (Device text not null, Seq integer not null, Kind text not null, "
        "Time text not null, Word text collate nocase, Field text, Value text, Ref integer not null default 0, "
        "primary key (Device, Seq)) without rowid;"
        "create index if not exists SyncInWord on SyncIn(Word);"
        "create table if not exists SyncFile (Device text primary key, Name text, Stamp text, "
        "LastSeq integer not null default 0)"));
    // The log names where another device's showing came from.
    if (!db.hasColumn(QStringLiteral("ShowLog"), QStringLiteral("Device")))
        db.exec(QStringLiteral("alter table ShowLog add column Device text;"
                               "alter table ShowLog add column DeviceSeq integer"));
    // Files read by a round before the last entry taken in was kept.
    if (!db.hasColumn(QStringLiteral("SyncFile"), QStringLiteral("LastSeq")))
        db.exec(QStringLiteral(
            "alter table SyncFile add column LastSeq integer not null default 0;"
            "update SyncFile set LastSeq = max(coalesce((select max(Seq) from SyncIn i where i.Device = "
            "SyncFile.Device), 0), coalesce((select max(DeviceSeq) from ShowLog l where l.Device = "
            "SyncFile.Device), 0))"));
    // Nothing looks a showing up by its device alone: an index would only
    // slow the taking in of a year of them.
    db.exec(QStringLiteral("drop index if exists ShowLogDevice"));
    tx.commit();
}

// A round's writes are not waited for on the disk: a power cut can take
// the last round back, never half of one, and the next round does it
// again (the files' stamps are written with it). Studying waits as before.
class TLighterSync {
public:
    explicit TLighterSync(SqliteDb &db) : m_db(db)
    {
        Statement get = db.prepare(QStringLiteral("pragma synchronous"));
        m_level = get.step() ? get.columnInt64(0) : 2;
        db.exec(QStringLiteral("pragma synchronous = normal"));
    }
    ~TLighterSync()
    {
        try {
            m_db.exec(QStringLiteral("pragma synchronous = %1").arg(m_level));
        } catch (const DbError &) {
            // the connection keeps the lighter setting until it closes
        }
    }
    TLighterSync(const TLighterSync &) = delete;
    TLighterSync &operator=(const TLighterSync &) = delete;

private:
    SqliteDb &m_db;
    qint64 m_level;
};

// When a file last changed, as far as a round needs to know.
QString stampOf(const QFileInfo &file)
{
    return QStringLiteral("%1:%2").arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
}

// The last entry of the device taken in by earlier rounds.
qint64 lastSeq(SqliteDb &db, const QString &device)
{
    Statement &get = db.cached(QStringLiteral("select LastSeq from SyncFile where Device = ?1"));
    get.bind(1, device);
    const qint64 seq = get.step() ? get.columnInt64(0) : 0;
    get.reset();
    return seq;
}

TEntry entryOf(Statement &st, int first)
{
    TEntry e;
    e.seq = st.columnInt64(first);
    e.kind = Kind(st.columnText(first + 1).at(0).toLatin1());
    e.time = ParseTimeText(st.columnText(first + 2));
    e.word = st.columnText(first + 3);
    e.field = st.columnText(first + 4);
    e.value = st.columnText(first + 5);
    e.ref = st.columnInt64(first + 6);
    return e;
}

// Takes what earlier rounds and this device kept of the words: every
// device's entries of them, this one's included, and every mark taken
// back (those name no word). Another device's showings are the log's
// rows that name it.
void takeKnown(SqliteDb &db, TSyncBook &book, const QSet<QString> &words, TSyncState &state)
{
    const QString own = book.device();
    QString list = QStringLiteral("[");
    for (const QString &w : words) {
        QString quoted = w;
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        list += (list.size() > 1 ? QStringLiteral(",\"") : QStringLiteral("\"")) + quoted + QLatin1Char('"');
    }
    list += QLatin1Char(']');
    Statement in = db.prepare(QStringLiteral(
        "select Device, Seq, Kind, Time, Word, Field, Value, Ref from SyncIn where Kind = 'X' or Word in "
        "(select value from json_each(?1))"));
    in.bind(1, list);
    while (in.step())
        state.take(in.columnText(0), entryOf(in, 1));
    Statement shown = db.prepare(QStringLiteral(
        "select l.Device, l.DeviceSeq, l.Time, l.Word from ShowLog l where l.Device is not null and l.Word in "
        "(select value from json_each(?1)) and not exists "
        "(select 1 from SyncIn i where i.Device = l.Device and i.Seq = l.DeviceSeq)"));
    shown.bind(1, list);
    while (shown.step()) {
        const QDateTime local = QDateTime::fromString(shown.columnText(2), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        state.take(shown.columnText(0), {Kind::Showing, shown.columnInt64(1), local.toUTC(), shown.columnText(3), {}, {}, 0});
    }
    Statement out = db.prepare(QStringLiteral(
        "select Seq, Kind, Time, Word, Field, Value, Ref from SyncOut where Kind = 'X' or Word in "
        "(select value from json_each(?1))"));
    out.bind(1, list);
    while (out.step())
        state.take(own, entryOf(out, 0));
}

// ShowLog keeps local times ("2026-12-14 09:07:04"). A year of another
// computer's study is a hundred thousand of them, so the offset from UTC
// is found once an hour and the date once a day.
class TLocalTimes {
public:
    QDate date(const QDateTime &utc) { return QDate(1970, 1, 1).addDays(floorDiv(seconds(utc), 86400)); }

    // The time as the log keeps it, in UTF-8.
    QByteArray text(const QDateTime &utc)
    {
        const qint64 local = seconds(utc);
        const qint64 day = floorDiv(local, 86400);
        if (day != m_day) {
            m_day = day;
            m_date = QDate(1970, 1, 1).addDays(day).toString(QStringLiteral("yyyy-MM-dd ")).toLatin1();
        }
        const int second = int(local - day * 86400);
        QByteArray out = m_date;
        out.resize(19);
        char *at = out.data() + 11;
        const int parts[] = {second / 3600, second / 60 % 60, second % 60};
        for (int i = 0; i < 3; ++i) {
            *at++ = char('0' + parts[i] / 10);
            *at++ = char('0' + parts[i] % 10);
            if (i < 2)
                *at++ = ':';
        }
        return out;
    }

private:
    static qint64 floorDiv(qint64 a, qint64 b) { return a / b - (a % b < 0 ? 1 : 0); }
    // Seconds since 1970 in local time.
    qint64 seconds(const QDateTime &utc)
    {
        const qint64 ms = utc.toMSecsSinceEpoch();
        const qint64 hour = floorDiv(ms, 3600000);
        auto offset = m_offsets.constFind(hour);
        if (offset == m_offsets.cend())
            offset = m_offsets.insert(hour, utc.toLocalTime().offsetFromUtc());
        return floorDiv(ms, 1000) + *offset;
    }
    QHash<qint64, int> m_offsets;
    qint64 m_day = std::numeric_limits<qint64>::min();
    QByteArray m_date;
};

// The level each showing after `last` was marked with, by the device's
// latest mark of it still standing. A device has one standing mark of a
// showing at most: a second takes the place of the first. A showing from
// before joining is found by its word and time, as its mark names it.
struct TNewMarks {
    QHash<qint64, QString> byShowing;
    QHash<QString, QString> byWordAndTime;
    static QString key(const TEntry &e) { return e.word.toLower() + QLatin1Char('\t') + TimeText(e.time); }
};
TNewMarks newlyMarked(const QList<TEntry> &entries, qint64 last)
{
    TNewMarks marks;
    QHash<qint64, qint64> showingOf;  // mark -> showing
    QHash<qint64, QString> historyOf; // mark -> word and time
    for (const TEntry &e : entries) {
        if (e.kind == Kind::Mark && e.ref > last) {
            marks.byShowing.insert(e.ref, e.field);
            showingOf.insert(e.seq, e.ref);
        } else if (e.kind == Kind::Mark && e.ref == 0) {
            marks.byWordAndTime.insert(TNewMarks::key(e), e.field);
            historyOf.insert(e.seq, TNewMarks::key(e));
        } else if (e.kind == Kind::Unmark && showingOf.contains(e.ref)) {
            marks.byShowing.remove(showingOf.value(e.ref));
        } else if (e.kind == Kind::Unmark && historyOf.contains(e.ref)) {
            marks.byWordAndTime.remove(historyOf.value(e.ref));
        }
    }
    return marks;
}

// A mark taken back of a showing logged by an earlier round: the showing
// is unmarked until a mark that still stands is written again.
// A mark of the device an earlier round took in: its showing's seq and its word.
struct TKeptMark {
    qint64 showing = 0;
    QString word;
};
TKeptMark keptMark(SqliteDb &db, const QString &device, qint64 mark)
{
    Statement &get =
        db.cached(QStringLiteral("select Ref, Word from SyncIn where Device = ?1 and Seq = ?2 and Kind = 'M'"));
    get.bind(1, device);
    get.bind(2, mark);
    TKeptMark kept;
    if (get.step())
        kept = {get.columnInt64(0), get.columnText(1)};
    get.reset();
    return kept;
}

void unmarkOlderShowing(SqliteDb &db, const QString &device, qint64 mark, qint64 last)
{
    const TKeptMark kept = keptMark(db, device, mark);
    if (kept.showing == 0 || kept.showing > last)
        return;
    Statement &clear = db.cached(QStringLiteral(
        "update ShowLog set LevelAfter = null, Marked = 0 where Word = ?3 and Device = ?1 and DeviceSeq = ?2"));
    clear.bind(1, device);
    clear.bind(2, kept.showing);
    clear.bind(3, kept.word);
    clear.run();
}

// Writes what the devices' entries say of the word. True when the learner
// sees it differently now: its count, level, lists or an edited field.
bool applyWord(SqliteDb &db, const TSyncState &state, const QString &word, const QString &own,
               const QHash<QString, qint64> &before, const std::optional<TReviewState> &schedule)
{
    Statement &add = db.cached(QStringLiteral(
        "insert or ignore into Words (Word, Length, ReverseWord, LearnLevel, ShowCount) values (?1, ?2, ?3, 'C', 0)"));
    // A word the database lacks comes as the other computer writes it; the
    // word is found by that form.
    const QString written = state.form(word);
    add.bind(1, written);
    add.bind(2, qint64(written.toUcs4().size()));
    add.bind(3, reversedWord(written));
    add.run();
    bool changed = db.changes() > 0;
    // Each value is written only where it differs, so that what changed
    // is what was written.
    Statement &count = db.cached(QStringLiteral(
        "update Words set ShowCount = ?1 where Word = ?2 and coalesce(ShowCount, 0) is not ?1"));
    count.bind(1, state.showCount(word));
    count.bind(2, written);
    count.run();
    changed = db.changes() > 0 || changed;
    const QList<TMark> marks = state.marks(word);
    for (const QString &field : state.fieldsOf(word)) {
        // Only the learner's own fields are taken: a name from a file
        // never reaches the statement.
        const auto value = IsLearnersField(field) ? state.field(word, field) : std::nullopt;
        if (!value)
            continue;
        // A missing value reads as none: it looks the same to the learner.
        const bool flag = wordsFlagFields().contains(field);
        Statement &set = db.cached(QStringLiteral("update Words set %1 = ?1 where Word = ?2 and coalesce(%1, %2) is not ?1 "
                                                  "collate binary")
                                       .arg(field, flag ? QStringLiteral("0") : QStringLiteral("''")));
        if (flag)
            set.bind(1, FlagText(*value) == QLatin1String("1") ? 1 : 0);
        else
            set.bind(1, *value);
        set.bind(2, written);
        set.run();
        changed = db.changes() > 0 || changed;
    }
    // The marks of showings logged by earlier rounds; new ones came in with theirs.
    for (const TMark &m : marks) {
        if (m.origin.first == own || m.showing == 0 || m.showing > before.value(m.origin.first, 0))
            continue;
        Statement &marked = db.cached(QStringLiteral(
            "update ShowLog set LevelAfter = ?1, Marked = 1 where Word = ?4 and Device = ?2 and DeviceSeq = ?3"));
        marked.bind(1, m.level);
        marked.bind(2, m.origin.first);
        marked.bind(3, m.showing);
        marked.bind(4, written);
        marked.run();
    }
    WriteReview(db, written, schedule);
    return changed;
}

// Each word's review schedule, made anew from every mark in time order.
using TSchedules = QHash<QString, std::optional<TReviewState>>;
TSchedules schedulesOf(const TSyncState &state, const QSet<QString> &words)
{
    const TFsrs fsrs;
    TLocalTimes times;
    TSchedules out;
    for (const QString &word : words) {
        TReviewState review;
        for (const TMark &m : state.marks(word))
            review = fsrs.review(review, TRating(std::clamp(m.rating, 1, 4)), times.date(m.time));
        out.insert(word, review.repetitions == 0 ? std::nullopt : std::optional<TReviewState>(review));
    }
    return out;
}

} // namespace

TRoundResult RunRound(SqliteDb &db, TSyncBook &book, const QString &folder)
{
    TRoundResult result;
    // An import since the last round is recorded, and its words are made
    // what every device's entries say, as another device's words are.
    const QSet<QString> imported = book.recordBulkWrites(QDateTime::currentDateTime());
    if (!book.writeDeviceFile(folder, &result.error) && result.error.isEmpty())
        result.error = QStringLiteral("this device's file could not be written");
    ensureTables(db);
    const QString own = book.device();
    struct Fresh {
        QString device, name, stamp;
        qint64 last = 0; // its last entry taken in before
        QList<TEntry> entries;
    };
    QList<Fresh> fresh;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.lexsync")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &file : files) {
        if (file.fileName() == SyncFileName(own))
            continue;
        const QString device = file.completeBaseName();
        Statement &seen = db.cached(QStringLiteral("select Stamp from SyncFile where Device = ?1"));
        seen.bind(1, device);
        const bool unchanged = seen.step() && seen.columnText(0) == stampOf(file);
        seen.reset();
        if (unchanged)
            continue; // nothing new since the last round
        TReadResult read = ReadDeviceFile(file.filePath());
        if (!read.ok) {
            result.skipped << read.problem;
            result.newerFormat = result.newerFormat || read.newerFormat;
            continue;
        }
        Fresh f{device, read.log.header.name, stampOf(file), lastSeq(db, device), std::move(read.log.entries)};
        // Entries are in seq order: those taken in before come first.
        const auto taken = std::find_if(f.entries.cbegin(), f.entries.cend(),
                                        [&](const TEntry &e) { return e.seq > f.last; });
        f.entries.erase(f.entries.cbegin(), taken);
        fresh.append(std::move(f));
    }
    const TLighterSync lighter(db);
    Transaction tx(db);
    // The new entries first, each once, and the words they touch; a mark
    // taken back names its mark. With new entries from one device only,
    // that device touched every word.
    TSyncState state;
    QSet<QString> words;
    QHash<QString, QSet<QString>> byDevice; // device name -> words
    for (const Fresh &f : std::as_const(fresh)) {
        QHash<qint64, QString> markWords;
        QSet<QString> &touched = byDevice[f.name.isEmpty() ? f.device : f.name];
        for (const TEntry &e : f.entries) {
            state.takeNew(f.device, e);
            if (e.kind == Kind::Mark)
                markWords.insert(e.seq, e.word);
            if (e.kind != Kind::Unmark) {
                if (fresh.size() > 1)
                    touched.insert(e.word);
                continue;
            }
            QString word = markWords.value(e.ref);
            if (word.isEmpty())
                word = keptMark(db, f.device, e.ref).word;
            if (!word.isEmpty()) {
                touched.insert(word);
                words.insert(word.toLower());
            }
        }
    }
    for (const QString &word : state.words())
        words.insert(word);
    for (QSet<QString> &touched : byDevice) {
        if (fresh.size() == 1) {
            touched = words;
            continue;
        }
        QSet<QString> lower;
        for (const QString &word : std::as_const(touched))
            lower.insert(word.toLower());
        touched = lower;
    }
    words.unite(imported);
    // Then what was known of those words.
    if (!words.isEmpty())
        takeKnown(db, book, words, state);
    Statement keep = db.prepare(QStringLiteral(
        "insert or ignore into SyncIn (Device, Seq, Kind, Time, Word, Field, Value, Ref) "
        "values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"));
    Statement logged = db.prepare(QStringLiteral("select 1 from ShowLog where Word = ?1 and Time = ?2"));
    Statement log = db.prepare(QStringLiteral(
        "insert into ShowLog (Word, Time, Device, DeviceSeq, LevelAfter, Marked) "
        "values (?1, ?2, ?3, ?4, ?5, ?6)"));
    TLocalTimes times;
    QHash<QString, qint64> before; // device -> its last entry taken in by earlier rounds
    for (const Fresh &f : std::as_const(fresh)) {
        before.insert(f.device, f.last);
        const TNewMarks marked = newlyMarked(f.entries, f.last);
        // The device is bound once for all its entries: a reset keeps bindings.
        keep.bind(1, f.device);
        log.bind(3, f.device);
        for (const TEntry &e : f.entries) {
            if (e.kind == Kind::Unmark)
                unmarkOlderShowing(db, f.device, e.ref, f.last);
            // Showings are kept in the log only: there are many.
            if (e.kind != Kind::Showing) {
                keep.bind(2, e.seq);
                keep.bind(3, QString(QLatin1Char(char(e.kind))));
                keep.bind(4, TimeText(e.time));
                keep.bind(5, e.word);
                keep.bind(6, e.field);
                keep.bind(7, e.value);
                keep.bind(8, e.ref);
                keep.run();
                keep.reset();
            }
            if (e.kind != Kind::Showing && e.kind != Kind::History)
                continue;
            // Another computer's showing goes into the log once, with the
            // mark it has; one from before joining only when this log does
            // not hold it already.
            const QByteArray time = times.text(e.time);
            if (e.kind == Kind::History) {
                logged.bind(1, e.word);
                logged.bindUtf8(2, time);
                const bool there = logged.step();
                logged.reset();
                if (there)
                    continue;
            }
            const QString level = e.kind == Kind::Showing ? marked.byShowing.value(e.seq)
                                                          : marked.byWordAndTime.value(TNewMarks::key(e));
            log.bind(1, e.word);
            log.bindUtf8(2, time);
            log.bind(4, e.seq);
            if (level.isEmpty())
                log.bindNull(5);
            else
                log.bind(5, level);
            log.bind(6, level.isEmpty() ? 0 : 1);
            log.run();
            log.reset();
        }
        Statement &stamp = db.cached(QStringLiteral(
            "insert into SyncFile (Device, Name, Stamp, LastSeq) values (?1, ?2, ?3, ?4) on conflict(Device) do "
            "update set Name = excluded.Name, Stamp = excluded.Stamp, LastSeq = max(LastSeq, excluded.LastSeq)"));
        stamp.bind(1, f.device);
        stamp.bind(2, f.name);
        stamp.bind(3, f.stamp);
        stamp.bind(4, f.entries.isEmpty() ? f.last : f.entries.last().seq);
        stamp.run();
        stamp.reset();
    }
    const TSchedules schedules = schedulesOf(state, words);
    QSet<QString> changed;
    if (!words.isEmpty()) {
        for (const QString &word : state.words()) {
            if (!words.contains(word))
                continue;
            if (applyWord(db, state, word, own, before, schedules.value(word)))
                changed.insert(word);
        }
    }
    tx.commit();
    // The learner hears of the words that look different now, by the
    // devices whose entries touched them.
    for (auto it = byDevice.cbegin(); it != byDevice.cend(); ++it) {
        const int n = int(std::count_if(it.value().cbegin(), it.value().cend(),
                                        [&](const QString &w) { return changed.contains(w); }));
        if (n > 0)
            result.updated.append({it.key(), n});
    }
    std::sort(result.updated.begin(), result.updated.end());
    result.words = int(changed.size());
    return result;
}

QString RoundNote(const TRoundResult &result)
{
    QStringList parts;
    for (const auto &[device, n] : result.updated)
        parts << QStringLiteral("%1 %2 updated from %3").arg(n).arg(n == 1 ? QStringLiteral("word") : QStringLiteral("words"), device);
    return parts.join(QStringLiteral("; "));
}

} // namespace lex::sync
