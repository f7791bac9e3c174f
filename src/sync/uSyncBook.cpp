/*
 * Keeps this installation's outgoing sync record inside the learner's SQLite database: settings in
 * SyncSetting, and entries in SyncOut numbered by Seq, which code here only ever inserts. join
 * gives the installation its device id and copies in what the learner had already done. After that
 * the change-sink calls (showing, mark, unmark, fieldSet) add entries only while joined, through
 * the database handle they are given, so each entry is written with the caller's change. Marks are
 * tied to their ShowLog row through LocalRow, and a mark is replaced by writing new entries, never
 * by editing old ones. writeDeviceFile appends to the device's file every entry after the last Seq
 * that file holds.
 */
#include "sync/uSyncBook.h"

#include "data/uSqlite.h"
#include "data/uWordDM.h"
#include "sync/uSyncFile.h"

#include <QDir>
#include <QFile>
#include <QUuid>

namespace lex::sync {

namespace {

// ShowLog keeps local times.
QDateTime localTime(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

TSyncBook::TSyncBook(SqliteDb &db) : m_db(db)
{
    // The index on LocalRow serves showingSeq and standingMarks, which look up entries by their
    // ShowLog row.
    m_db.exec(QStringLiteral(
        "create table if not exists SyncSetting (Key text primary key, Value text);"
        "create table if not exists SyncOut (Seq integer primary key, Kind text not null, Time text not null, "
        "Word text collate nocase, Field text, Value text, Ref integer not null default 0, "
        "LocalRow integer not null default 0);"
        "create index if not exists SyncOutRow on SyncOut(LocalRow)"));
    // join and recordLog read ShowLog, so the study log's tables are asked for here too.
    TStudyLog::ensureTables(m_db, false);
    // With no Device setting this is an empty string, so joined() stays false until join writes
    // one.
    m_device = setting(QStringLiteral("Device"));
}

QString TSyncBook::setting(const QString &key)
{
    Statement &get = m_db.cached(QStringLiteral("select Value from SyncSetting where Key = ?1"));
    get.bind(1, key);
    // A missing key gives an empty string; reset() is needed because the cached statement is
    // reused by the next call.
    const QString value = get.step() ? get.columnText(0) : QString();
    get.reset();
    return value;
}

void TSyncBook::setSetting(const QString &key, const QString &value)
{
    // The upsert overwrites an existing key's value instead of failing on the primary key.
    Statement &put = m_db.cached(QStringLiteral(
        "insert into SyncSetting (Key, Value) values (?1, ?2) on conflict(Key) do update set Value = excluded.Value"));
    put.bind(1, key);
    put.bind(2, value);
    put.run();
    put.reset();
}

bool TSyncBook::joined() { return !m_device.isEmpty(); }
QString TSyncBook::device() { return m_device; }
QString TSyncBook::name() { return setting(QStringLiteral("Name")); }

qint64 TSyncBook::add(SqliteDb &db, const TEntry &e, qint64 row)
{
    Statement &put = db.cached(QStringLiteral(
        "insert into SyncOut (Kind, Time, Word, Field, Value, Ref, LocalRow) values (?1, ?2, ?3, ?4, ?5, ?6, ?7)"));
    // The kind is stored as a single Latin-1 character, which entries() turns back into a Kind
    // from the column's first character.
    put.bind(1, QString(QLatin1Char(char(e.kind))));
    put.bind(2, TimeText(e.time));
    put.bind(3, e.word);
    put.bind(4, e.field);
    put.bind(5, e.value);
    put.bind(6, e.ref);
    // LocalRow is the ShowLog row the entry belongs to, or 0 for entries tied to no row.
    put.bind(7, row);
    put.run();
    put.reset();
    // Seq is an integer primary key and so the rowid, so the new entry's Seq is returned.
    return db.lastInsertRowId();
}

void TSyncBook::join(const QString &deviceName, const QDateTime &now)
{
    Transaction tx(m_db);
    setSetting(QStringLiteral("Name"), deviceName);
    // m_device is still the value from before this call, so a second join only renames the device.
    if (joined()) {
        tx.commit();
        return;
    }
    const QString device = QUuid::createUuid().toString(QUuid::WithoutBraces);
    setSetting(QStringLiteral("Device"), device);
    // The counts no log holds, the log and its marks.
    Statement counts = m_db.prepare(QStringLiteral(
        "select w.Word, coalesce(w.ShowCount, 0) - (select count(*) from ShowLog l where l.Word = w.Word) "
        "from Words w where coalesce(w.ShowCount, 0) > 0"));
    // Only positive differences are written. For example, a ShowCount of 7 with 4 ShowLog rows
    // gives a baseline of 3 (carried in Ref), while a ShowCount of 2 with 5 rows gives -3 and is
    // skipped.
    while (counts.step())
        if (counts.columnInt64(1) > 0)
            add(m_db, {Kind::Baseline, 0, now, counts.columnText(0), {}, {}, counts.columnInt64(1)});
    // Starting after Id 0 records the whole log.
    recordLog(0);
    // What the learner set: levels other than new, lists, edits.
    const QStringList fields = {QStringLiteral("LearnLevel"),      QStringLiteral("IsInUserList1"),
                                QStringLiteral("IsInUserList2"),   QStringLiteral("IsInUserList3"),
                                QStringLiteral("IsInUserList4")};
    Statement set = m_db.prepare(QStringLiteral(
        "select Word, LearnLevel, IsInUserList1, IsInUserList2, IsInUserList3, IsInUserList4 from Words "
        "where coalesce(LearnLevel, 'C') <> 'C' or IsInUserList1 or IsInUserList2 or IsInUserList3 or IsInUserList4"));
    while (set.step()) {
        if (set.columnText(1) != QLatin1String("C"))
            add(m_db, {Kind::Field, 0, now, set.columnText(0), fields[0], set.columnText(1), 0});
        // Columns 2 to 5 hold the four list flags and line up with fields[1] to fields[4].
        for (int list = 1; list <= 4; ++list)
            if (set.columnInt64(1 + list) != 0)
                add(m_db, {Kind::Field, 0, now, set.columnText(0), fields[list], QStringLiteral("1"), 0});
    }
    Statement edited = m_db.prepare(QStringLiteral(
        "select Word, EnglishMeanings, NativeMeanings, MemoryHelp, ExampleItems from Words where IsChanged"));
    const QStringList texts = {QStringLiteral("EnglishMeanings"), QStringLiteral("NativeMeanings"),
                               QStringLiteral("MemoryHelp"), QStringLiteral("ExampleItems")};
    // An edited word gets all four text fields, including empty ones.
    while (edited.step())
        for (int i = 0; i < texts.size(); ++i)
            add(m_db, {Kind::Field, 0, now, edited.columnText(0), texts[i], edited.columnText(1 + i), 0});
    tx.commit();
    // This is set only after the commit, so joined() turns true only once the whole record has
    // been written.
    m_device = device; // joined once the record is written
}

QStringList TSyncBook::recordLog(qint64 after)
{
    QStringList words;
    // Only this computer's rows: another's came with its own entries.
    const bool others = m_db.hasColumn(QStringLiteral("ShowLog"), QStringLiteral("Device"));
    Statement log = m_db.prepare(QStringLiteral("select Id, Word, Time, LevelAfter, Marked from ShowLog where Id > ?1 %1 "
                                                "order by Id")
                                     .arg(others ? QStringLiteral("and Device is null") : QString()));
    log.bind(1, after);
    while (log.step()) {
        const QDateTime time = localTime(log.columnText(2));
        // A row whose time does not parse is skipped entirely: it gets no entry and its word is
        // not returned.
        if (!time.isValid())
            continue;
        // Both entries carry the ShowLog Id as LocalRow, so later marks and unmarks of that row
        // can find them.
        add(m_db, {Kind::History, 0, time, log.columnText(1), {}, {}, 0}, log.columnInt64(0));
        if (log.columnInt64(4) != 0)
            add(m_db, {Kind::Mark, 0, time, log.columnText(1), log.columnText(3), QStringLiteral("3"), 0},
                log.columnInt64(0));
        words << log.columnText(1);
    }
    return words;
}

QSet<QString> TSyncBook::recordBulkWrites(const QDateTime &now)
{
    QSet<QString> words;
    // Returns nothing unless joined and a snapshot table exists.
    if (!joined() || !m_db.hasTable(QStringLiteral("SyncBulkBefore")))
        return words;
    Transaction tx(m_db);
    // The fields noted before, which are the learner's fields and the count.
    QStringList fields;
    Statement columns = m_db.prepare(QStringLiteral("select name from pragma_table_info('SyncBulkBefore')"));
    while (columns.step())
        if (IsToldField(columns.columnText(0)))
            fields << columns.columnText(0);
    QStringList picks, differs;
    for (const QString &f : std::as_const(fields)) {
        // Each field gives two columns: its value, and whether it differs from the snapshot. "is
        // not" compares nulls as values, and binary collation makes a change of case count. With
        // fields LearnLevel and ShowCount, field i sits at 2+2i, that is columns 2 and 4, each
        // followed by its flag.
        picks << QStringLiteral("w.%1, w.%1 is not b.%1 collate binary").arg(f);
        differs << QStringLiteral("w.%1 is not b.%1 collate binary").arg(f);
    }
    // The left join marks words missing from the snapshot as added.
    Statement changed = m_db.prepare(QStringLiteral(
        "select w.Word, b.Word is null, %1 from Words w left join SyncBulkBefore b on b.Word = w.Word "
        "where b.Word is null or %2")
                                         .arg(picks.join(QLatin1Char(',')), differs.join(QStringLiteral(" or "))));
    while (changed.step()) {
        const QString word = changed.columnText(0);
        words.insert(word.toLower());
        const bool added = changed.columnInt64(1) != 0;
        for (int i = 0; i < fields.size(); ++i) {
            const int at = 2 + 2 * i;
            // An added word records every non-null field, while an existing word records only the
            // fields whose flag is set.
            if (added ? changed.columnValue(at).isNull() : changed.columnInt64(at + 1) == 0)
                continue;
            const QString value = fields[i] == QLatin1String("ShowCount")
                                      ? QString::number(changed.columnInt64(at))
                                      : ToldText(fields[i], changed.columnValue(at));
            add(m_db, {Kind::Field, 0, now, word, fields[i], value, 0});
        }
    }
    // A missing BulkLogEnd reads as 0, so recordLog then starts from the first log row.
    for (const QString &word : recordLog(setting(QStringLiteral("BulkLogEnd")).toLongLong()))
        words.insert(word.toLower());
    // The snapshot and its log mark are dropped in the same transaction, so a second call finds
    // nothing to record.
    m_db.exec(QStringLiteral("drop table SyncBulkBefore; delete from SyncSetting where Key = 'BulkLogEnd'"));
    tx.commit();
    return words;
}

void TSyncBook::showing(SqliteDb &db, qint64 row, const QString &word, const QDateTime &time)
{
    if (joined())
        add(db, {Kind::Showing, 0, time, word, {}, {}, 0}, row);
}

namespace {

// The seq of this device's showing in that ShowLog row (0: none).
qint64 showingSeq(SqliteDb &db, qint64 row)
{
    // Ordering by Seq descending picks the latest of the row's matching entries; the result is 0
    // when there is none.
    Statement &get = db.cached(QStringLiteral(
        "select Seq from SyncOut where LocalRow = ?1 and Kind in ('S', 'H') order by Seq desc limit 1"));
    get.bind(1, row);
    const qint64 seq = get.step() ? get.columnInt64(0) : 0;
    get.reset();
    return seq;
}

// This device's marks of the showing still standing, latest first: seq,
// level and rating.
struct Standing {
    qint64 seq;
    QString level, rating;
};
QList<Standing> standingMarks(SqliteDb &db, qint64 row)
{
    // A mark stops standing once an entry of the query's other kind names its Seq in Ref, which is
    // how Unmark entries are written.
    Statement &get = db.cached(QStringLiteral(
        "select m.Seq, m.Field, m.Value from SyncOut m where m.LocalRow = ?1 and m.Kind = 'M' and not exists "
        "(select 1 from SyncOut x where x.Kind = 'X' and x.Ref = m.Seq) order by m.Seq desc"));
    get.bind(1, row);
    QList<Standing> out;
    while (get.step())
        out.append({get.columnInt64(0), get.columnText(1), get.columnText(2)});
    get.reset();
    return out;
}

} // namespace

void TSyncBook::mark(SqliteDb &db, qint64 row, const QString &word, const QString &level, int rating,
                     const QDateTime &time)
{
    if (!joined())
        return;
    // A second mark of the same showing takes the place of the first.
    const QList<Standing> standing = standingMarks(db, row);
    // For example, with mark 10 standing, a new mark first writes an Unmark whose Ref is 10, and
    // then its own Mark.
    if (!standing.isEmpty())
        add(db, {Kind::Unmark, 0, time, {}, {}, {}, standing.first().seq}, row);
    const qint64 showing = showingSeq(db, row);
    // The mark keeps the level in Field, the rating in Value, and the showing's Seq in Ref, which
    // is 0 when the showing was never recorded.
    add(db, {Kind::Mark, 0, time, word, level, QString::number(rating), showing}, row);
}

void TSyncBook::unmark(SqliteDb &db, qint64 row, const QString &word, const QString &level, bool stillMarked,
                       const QDateTime &time)
{
    if (!joined())
        return;
    const QList<Standing> standing = standingMarks(db, row);
    if (standing.isEmpty())
        return;
    add(db, {Kind::Unmark, 0, time, {}, {}, {}, standing.first().seq}, row);
    // The mark it had replaced stands again: given again, as it was.
    if (stillMarked) {
        // This query does not exclude cancelled marks, so it finds the mark written just before
        // the one taken back. Its rating is copied, or "3" when there is none, while the level
        // comes from the caller.
        Statement &get = db.cached(QStringLiteral(
            "select m.Field, m.Value from SyncOut m where m.LocalRow = ?1 and m.Kind = 'M' and m.Seq < ?2 "
            "order by m.Seq desc limit 1"));
        get.bind(1, row);
        get.bind(2, standing.first().seq);
        const bool found = get.step();
        const QString rating = found ? get.columnText(1) : QStringLiteral("3");
        get.reset();
        add(db, {Kind::Mark, 0, time, word, level, rating, showingSeq(db, row)}, row);
    }
}

void TSyncBook::fieldSet(SqliteDb &db, const QString &word, const QString &field, const QString &value,
                         const QDateTime &time)
{
    // Fields that IsToldField rejects are never recorded.
    if (joined() && IsToldField(field))
        add(db, {Kind::Field, 0, time, word, field, value, 0});
}

QList<TEntry> TSyncBook::entries(qint64 after)
{
    QList<TEntry> out;
    Statement &get = m_db.cached(QStringLiteral(
        "select Seq, Kind, Time, Word, Field, Value, Ref from SyncOut where Seq > ?1 order by Seq"));
    get.bind(1, after);
    while (get.step()) {
        TEntry e;
        e.seq = get.columnInt64(0);
        // Each row is read back through the same single-character kind that add stored.
        e.kind = Kind(get.columnText(1).at(0).toLatin1());
        e.time = ParseTimeText(get.columnText(2));
        e.word = get.columnText(3);
        e.field = get.columnText(4);
        e.value = get.columnText(5);
        e.ref = get.columnInt64(6);
        out.append(e);
    }
    get.reset();
    return out;
}

bool TSyncBook::writeDeviceFile(const QString &folder, QString *error)
{
    if (!joined()) {
        if (error)
            *error = QStringLiteral("this installation has not joined sync");
        return false;
    }
    const THeader header{kFormatVersion, device(), name()};
    const QString path = QDir(folder).filePath(SyncFileName(header.device));
    qint64 last = 0;
    if (QFile::exists(path)) {
        const TReadResult old = ReadDeviceFile(path);
        // An existing file that cannot be read stops the write with its problem, and nothing is
        // appended.
        if (!old.ok) {
            if (error)
                *error = old.problem;
            return false;
        }
        // An empty existing file gives 0, so every entry is appended.
        last = old.log.entries.isEmpty() ? 0 : old.log.entries.last().seq;
    }
    const QList<TEntry> fresh = entries(last);
    // A device that did nothing yet still has its file: the others see it joined.
    return (fresh.isEmpty() && QFile::exists(path)) || AppendToDeviceFile(folder, header, fresh, error);
}

} // namespace lex::sync
