#include "sync/uSyncRound.h"

#include "data/uSqlite.h"
#include "data/uStudyLog.h"
#include "data/uWordDM.h"
#include "study/uFsrs.h"
#include "sync/uSyncBook.h"
#include "sync/uSyncState.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace lex::sync {

namespace {

void ensureTables(SqliteDb &db)
{
    db.exec(QStringLiteral(
        "create table if not exists SyncIn (Device text not null, Seq integer not null, Kind text not null, "
        "Time text not null, Word text collate nocase, Field text, Value text, Ref integer not null default 0, "
        "primary key (Device, Seq));"
        "create index if not exists SyncInWord on SyncIn(Word);"
        "create table if not exists SyncFile (Device text primary key, Name text, Stamp text)"));
    // The log names where another device's showing came from.
    bool hasDevice = false;
    Statement columns = db.prepare(QStringLiteral("pragma table_info(ShowLog)"));
    while (columns.step())
        hasDevice = hasDevice || columns.columnText(1) == QLatin1String("Device");
    if (!hasDevice)
        db.exec(QStringLiteral("alter table ShowLog add column Device text;"
                               "alter table ShowLog add column DeviceSeq integer;"
                               "create unique index if not exists ShowLogDevice on ShowLog(Device, DeviceSeq)"));
}

// When a file last changed, as far as a round needs to know.
QString stampOf(const QFileInfo &file)
{
    return QStringLiteral("%1:%2").arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
}

qint64 lastSeq(SqliteDb &db, const QString &device)
{
    Statement &get = db.cached(QStringLiteral("select coalesce(max(Seq), 0) from SyncIn where Device = ?1"));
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

// Every device's entries of the words, this one's included, and every
// mark taken back (those name no word).
TSyncState stateOf(SqliteDb &db, TSyncBook &book, const QSet<QString> &words)
{
    TSyncState state;
    const QString own = book.device();
    Statement in = db.prepare(QStringLiteral(
        "select Device, Seq, Kind, Time, Word, Field, Value, Ref from SyncIn where Kind = 'X' or lower(Word) in "
        "(select value from json_each(?1))"));
    Statement out = db.prepare(QStringLiteral(
        "select Seq, Kind, Time, Word, Field, Value, Ref from SyncOut where Kind = 'X' or lower(Word) in "
        "(select value from json_each(?1))"));
    QString list = QStringLiteral("[");
    for (const QString &w : words) {
        QString quoted = w;
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        list += (list.size() > 1 ? QStringLiteral(",\"") : QStringLiteral("\"")) + quoted + QLatin1Char('"');
    }
    list += QLatin1Char(']');
    in.bind(1, list);
    while (in.step())
        state.take(in.columnText(0), entryOf(in, 1));
    out.bind(1, list);
    while (out.step())
        state.take(own, entryOf(out, 0));
    return state;
}

// What the learner sees of a word, to tell whether a round changed it.
QString snapshot(SqliteDb &db, const QString &word)
{
    Statement &get = db.cached(QStringLiteral(
        "select coalesce(LearnLevel, '') || '|' || coalesce(ShowCount, 0) || '|' || IsInUserList1 || IsInUserList2 || "
        "IsInUserList3 || IsInUserList4 || '|' || coalesce(EnglishMeanings, '') || '|' || coalesce(NativeMeanings, '') "
        "|| '|' || coalesce(MemoryHelp, '') || '|' || coalesce(ExampleItems, '') || '|' || "
        "coalesce(PhoneticSymbol, '') || '|' || coalesce(Prefix, '') || coalesce(Prefix_, '') || coalesce(Root, '') || "
        "coalesce(Root_, '') || coalesce(Suffix_, '') || coalesce(Suffix, '') from Words where Word = ?1"));
    get.bind(1, word);
    const QString text = get.step() ? get.columnText(0) : QString();
    get.reset();
    return text;
}

// ShowLog keeps local times; the offset is found once a day.
class TLocalTimes {
public:
    QString text(const QDateTime &utc)
    {
        const qint64 ms = utc.toMSecsSinceEpoch();
        const qint64 day = ms / 86400000;
        auto it = m_offsets.find(day);
        if (it == m_offsets.end())
            it = m_offsets.insert(day, utc.toLocalTime().offsetFromUtc());
        return QDateTime::fromMSecsSinceEpoch(ms + qint64(*it) * 1000, Qt::UTC)
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

private:
    QHash<qint64, int> m_offsets;
};

// Writes what the devices' entries say of the word.
void applyWord(SqliteDb &db, const TSyncState &state, const QString &word, const QString &own)
{
    Statement &add = db.cached(QStringLiteral(
        "insert or ignore into Words (Word, Length, ReverseWord, LearnLevel, ShowCount) values (?1, ?2, ?3, 'C', 0)"));
    QString reversed = word;
    std::reverse(reversed.begin(), reversed.end());
    add.bind(1, word);
    add.bind(2, int(word.size()));
    add.bind(3, reversed);
    add.run();
    add.reset();
    Statement &count = db.cached(QStringLiteral("update Words set ShowCount = ?1 where Word = ?2"));
    count.bind(1, state.showCount(word));
    count.bind(2, word);
    count.run();
    count.reset();
    for (const QString &field : LearnersFields()) {
        const auto value = state.field(word, field);
        if (!value)
            continue;
        // The field is one of the fixed names, never outside text.
        Statement set = db.prepare(QStringLiteral("update Words set %1 = ?1 where Word = ?2").arg(field));
        const bool flag = field.startsWith(QLatin1String("IsIn")) || field == QLatin1String("IsChanged");
        if (flag)
            set.bind(1, value->toInt() != 0 ? 1 : 0);
        else
            set.bind(1, *value);
        set.bind(2, word);
        set.run();
    }
    for (const TMark &m : state.marks(word)) {
        if (m.origin.first == own || m.showing == 0)
            continue;
        Statement &marked = db.cached(QStringLiteral(
            "update ShowLog set LevelAfter = ?1, Marked = 1 where Device = ?2 and DeviceSeq = ?3"));
        marked.bind(1, m.level);
        marked.bind(2, m.origin.first);
        marked.bind(3, m.showing);
        marked.run();
        marked.reset();
    }
    // The schedule, made anew from every mark in time order.
    const TFsrs fsrs;
    TReviewState review;
    for (const TMark &m : state.marks(word))
        review = fsrs.review(review, TRating(std::clamp(m.rating, 1, 4)), m.time.toLocalTime().date());
    WriteReview(db, word, review.repetitions == 0 ? std::nullopt : std::optional<TReviewState>(review));
}

} // namespace

TRoundResult RunRound(SqliteDb &db, TSyncBook &book, const QString &folder)
{
    TRoundResult result;
    if (!book.writeDeviceFile(folder, &result.error) && result.error.isEmpty())
        result.error = QStringLiteral("this device's file could not be written");
    ensureTables(db);
    const QString own = book.device();
    struct Fresh {
        QString device, name, stamp;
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
        const TReadResult read = ReadDeviceFile(file.filePath());
        if (!read.ok) {
            result.skipped << read.problem;
            result.newerFormat = result.newerFormat || read.newerFormat;
            continue;
        }
        Fresh f{device, read.log.header.name, stampOf(file), {}};
        const qint64 last = lastSeq(db, device);
        for (const TEntry &e : read.log.entries)
            if (e.seq > last)
                f.entries.append(e);
        fresh.append(f);
    }
    // The words the new entries touch; a mark taken back names its mark.
    QSet<QString> words;
    QHash<QString, QSet<QString>> byDevice; // device name -> words
    for (const Fresh &f : std::as_const(fresh)) {
        QHash<qint64, QString> markWords;
        for (const TEntry &e : f.entries) {
            QString word = e.word;
            if (e.kind == Kind::Mark)
                markWords.insert(e.seq, e.word);
            if (e.kind == Kind::Unmark) {
                word = markWords.value(e.ref);
                if (word.isEmpty()) {
                    Statement &mark = db.cached(
                        QStringLiteral("select Word from SyncIn where Device = ?1 and Seq = ?2 and Kind = 'M'"));
                    mark.bind(1, f.device);
                    mark.bind(2, e.ref);
                    if (mark.step())
                        word = mark.columnText(0);
                    mark.reset();
                }
            }
            if (!word.isEmpty()) {
                words.insert(word.toLower());
                byDevice[f.name.isEmpty() ? f.device : f.name].insert(word.toLower());
            }
        }
    }
    Transaction tx(db);
    // What was known of those words, then what is new.
    TSyncState state = words.isEmpty() ? TSyncState() : stateOf(db, book, words);
    Statement keep = db.prepare(QStringLiteral(
        "insert or ignore into SyncIn (Device, Seq, Kind, Time, Word, Field, Value, Ref) "
        "values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"));
    Statement logged = db.prepare(QStringLiteral("select 1 from ShowLog where Word = ?1 and Time = ?2"));
    Statement log = db.prepare(QStringLiteral(
        "insert or ignore into ShowLog (Word, Time, Device, DeviceSeq) values (?1, ?2, ?3, ?4)"));
    TLocalTimes times;
    for (const Fresh &f : std::as_const(fresh)) {
        for (const TEntry &e : f.entries) {
            state.take(f.device, e);
            const QString kind(QLatin1Char(char(e.kind)));
            keep.bind(1, f.device);
            keep.bind(2, e.seq);
            keep.bind(3, kind);
            keep.bind(4, TimeText(e.time));
            keep.bind(5, e.word);
            keep.bind(6, e.field);
            keep.bind(7, e.value);
            keep.bind(8, e.ref);
            keep.run();
            keep.reset();
            if (e.kind != Kind::Showing && e.kind != Kind::History)
                continue;
            // Another computer's showing goes into the log once; one from
            // before joining only when this log does not hold it already.
            const QString time = times.text(e.time);
            if (e.kind == Kind::History) {
                logged.bind(1, e.word);
                logged.bind(2, time);
                const bool there = logged.step();
                logged.reset();
                if (there)
                    continue;
            }
            log.bind(1, e.word);
            log.bind(2, time);
            log.bind(3, f.device);
            log.bind(4, e.seq);
            log.run();
            log.reset();
        }
        Statement &stamp = db.cached(QStringLiteral(
            "insert into SyncFile (Device, Name, Stamp) values (?1, ?2, ?3) on conflict(Device) do update set "
            "Name = excluded.Name, Stamp = excluded.Stamp"));
        stamp.bind(1, f.device);
        stamp.bind(2, f.name);
        stamp.bind(3, f.stamp);
        stamp.run();
        stamp.reset();
    }
    QSet<QString> changed;
    if (!words.isEmpty()) {
        for (const QString &word : state.words()) {
            if (!words.contains(word))
                continue;
            const QString before = snapshot(db, word);
            applyWord(db, state, word, own);
            if (snapshot(db, word) != before)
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
