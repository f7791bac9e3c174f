/*
 * Decides, without writing, whether a file is a usable word database, and returns one message for
 * the learner when it is not. findProblem runs the steps cheapest first: file checks, a header
 * read, a read-only SQLite open, then schemaProblem against neededTables and integrityProblem.
 * Each step returns an empty string when it passes, so the first non-empty message wins. When the
 * file is refused, removeWhatTheCheckMade deletes the -wal or -shm files that the read-only open
 * created.
 */
#include "data/uDatabaseCheck.h"

#include "data/uSchema.h"
#include "data/uSqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QSet>

namespace lex {

namespace {

using TableFields = QPair<QString, QStringList>;

// The tables the programs read and the fields of each that they name.
const QList<TableFields> &neededTables()
{
    // Built once on the first call; Words takes its field list from wordsFields in uSchema.
    static const QList<TableFields> tables = {
        {QStringLiteral("Words"), wordsFields()},
        {QStringLiteral("FactorGroup"),
         {QStringLiteral("GroupID"), QStringLiteral("FactorString"), QStringLiteral("Class"),
          QStringLiteral("EnglishMeanings"), QStringLiteral("NativeMeanings")}},
        {QStringLiteral("WordFactor"), {QStringLiteral("GroupID"), QStringLiteral("Factor")}}};
    return tables;
}

// SQLite's file header is 100 bytes, so a shorter file cannot be a database.
constexpr qint64 kHeaderSize = 100;

QString notWordDatabase(const QString &shown, const QString &why)
{
    return QStringLiteral("\"%1\" is not a Lexomancer word database: %2.").arg(shown, why);
}

QString damaged(const QString &shown, QString what)
{
    // Keeps the message on one line, since SQLite messages can span several.
    what.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("The word database \"%1\" is damaged and cannot be used (%2).")
        .arg(shown, what.trimmed());
}

// Bytes 18 and 19 of the header are 2 in a database kept with a
// write-ahead log.
bool keepsWriteAheadLog(const QByteArray &header)
{
    // A header shorter than 20 bytes counts as no log rather than being indexed past its end.
    return header.size() >= 20 && (header.at(18) == 2 || header.at(19) == 2);
}

QString schemaProblem(SqliteDb &db, const QString &shown)
{
    // Tables are checked in neededTables order, and the first table with a problem ends the check.
    for (const TableFields &table : neededTables()) {
        if (!db.hasTable(table.first))
            return notWordDatabase(shown, QStringLiteral("it has no table %1").arg(table.first));
        QSet<QString> present;
        Statement st = db.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
        st.bind(1, table.first);
        // Names are lowered on both sides, so a field named wordid matches WordID.
        while (st.step())
            present.insert(st.columnText(0).toLower());
        QStringList missing;
        for (const QString &field : table.second)
            if (!present.contains(field.toLower()))
                missing << field;
        if (!missing.isEmpty())
            return notWordDatabase(shown, QStringLiteral("its table %1 lacks the field%2 %3")
                                              .arg(table.first,
                                                   missing.size() > 1 ? QStringLiteral("s") : QString(),
                                                   missing.join(QStringLiteral(", "))));
    }
    return QString();
}

QString integrityProblem(SqliteDb &db, const QString &shown)
{
    try {
        Statement st = db.prepare(QStringLiteral("PRAGMA quick_check"));
        while (st.step()) {
            const QString line = st.columnText(0);
            // quick_check yields the single row "ok" for a sound file; otherwise the first other
            // row is reported, keeping only its last line.
            if (line != QLatin1String("ok"))
                return damaged(shown, line.section(QLatin1Char('\n'), -1));
        }
    } catch (const DbError &e) {
        // A read error during the check itself also counts as damage, since the file is already
        // open.
        return damaged(shown, e.message());
    }
    return QString();
}

// Why a file with SQLite's header could not be opened read-only.
QString openProblem(const QString &path, const QByteArray &header, const DbError &error)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo folder(QFileInfo(path).absolutePath());
    // Only a database kept with a write-ahead log, in a read-only folder, gets the longer
    // explanation; any other failure passes SQLite's own message through.
    if (keepsWriteAheadLog(header) && !folder.isWritable())
        return QStringLiteral(
                   "The word database \"%1\" cannot be read because its folder \"%2\" is read-only. "
                   "The database keeps its latest changes in files beside it, and they can only be "
                   "read where such files may be written: copy the whole folder to a place where "
                   "you may write, and choose the copy.")
            .arg(shown, QDir::toNativeSeparators(folder.absoluteFilePath()));
    return QStringLiteral("The word database \"%1\" cannot be opened: %2.").arg(shown, error.message());
}

// Opening a database kept with a write-ahead log read-only makes an empty
// "-wal" and a "-shm" file beside it when they are missing. For a file that
// is refused, those the check made are taken away again; a log that holds
// anything (another program started writing) is left alone.
void removeWhatTheCheckMade(const QString &path, bool hadLog, bool hadIndex)
{
    const QString log = path + QStringLiteral("-wal");
    const QString index = path + QStringLiteral("-shm");
    // If a -wal existed before the check, or now holds data, neither file is touched.
    if (hadLog || (QFileInfo::exists(log) && QFileInfo(log).size() != 0))
        return;
    QFile::remove(log);
    // A -shm that existed before stays, even when the empty -wal is removed.
    if (!hadIndex)
        QFile::remove(index);
}

QString findProblem(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("No word database file has been named.");
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("The word database \"%1\" was not found.").arg(shown);
    if (!info.isFile())
        return notWordDatabase(shown, QStringLiteral("it is a folder, not a file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The word database \"%1\" cannot be read: %2.")
            .arg(shown, file.errorString());
    // Reads at most 100 bytes; the file is closed before SQLite opens it.
    const QByteArray header = file.read(kHeaderSize);
    file.close();
    if (header.isEmpty())
        return notWordDatabase(shown, QStringLiteral("the file is empty"));
    // The 16-byte magic includes its trailing zero, so the literal is given its length to keep
    // that byte.
    if (header.size() < kHeaderSize || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return notWordDatabase(shown, QStringLiteral("it is no database file"));

    // Recorded before opening, so cleanup can tell files the check made from files already there.
    const bool hadLog = QFileInfo::exists(path + QStringLiteral("-wal"));
    const bool hadIndex = QFileInfo::exists(path + QStringLiteral("-shm"));
    QString problem;
    {
        // The inner scope closes the database before any -wal or -shm file is removed.
        SqliteDb db;
        try {
            db.open(path, SqliteDb::Mode::ReadOnly);
            problem = schemaProblem(db, shown);
            if (problem.isEmpty())
                problem = integrityProblem(db, shown);
        } catch (const DbError &e) {
            // Once open, a file that fails to be read is damaged.
            problem = db.isOpen() ? damaged(shown, e.message()) : openProblem(path, header, e);
        }
    }
    // Cleanup runs only on refusal; an accepted file keeps whatever -wal or -shm the open left.
    if (!problem.isEmpty())
        removeWhatTheCheckMade(path, hadLog, hadIndex);
    return problem;
}

} // namespace

bool CheckWordDatabase(const QString &path, QString *problem)
{
    const QString found = findProblem(path);
    if (problem)
        *problem = found;
    return found.isEmpty();
}

} // namespace lex
