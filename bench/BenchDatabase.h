#pragma once
// The benchmarks work on copies of the shipped word database, never on it.
// Also the floors they measure against: raw sqlite3 and plain file writes.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <unistd.h>

namespace lex::bench {

// The shipped database: LEX_WORD_DATABASE when set, else the one this build made.
inline QString shippedDatabase()
{
    const char *env = std::getenv("LEX_WORD_DATABASE");
    return env ? QString::fromLocal8Bit(env) : QStringLiteral(LEX_BENCH_DATABASE);
}

// Copies a database to the given file, in place of the file and its -wal
// and -shm files left by an earlier copy; says why on stderr when it cannot.
inline bool copyDatabase(const QString &from, const QString &to)
{
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(to + QLatin1String(suffix));
    if (QFile::copy(from, to))
        return true;
    std::fprintf(stderr, "The word database %s cannot be copied to %s.\n", qPrintable(from), qPrintable(to));
    return false;
}

inline bool copyShippedDatabase(const QString &to) { return copyDatabase(shippedDatabase(), to); }

// A database opened on raw sqlite3, for the floors; close it with sqlite3_close.
inline sqlite3 *openRaw(const QString &path, int flags = SQLITE_OPEN_READWRITE)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    return db;
}

// Writes the bytes to a file and syncs them to the disk, as a save that
// must survive a crash does at the least: the floor of the saves measured.
inline bool writeSynced(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) &&
           file.write(bytes) == bytes.size() && ::fsync(file.handle()) == 0;
}

// Steps through a query on raw sqlite3, reading every column: the floor
// the dataset layer is measured against. Returns the rows read.
inline int stepEveryColumn(sqlite3 *db, const QByteArray &sql, size_t &bytes)
{
    int rows = 0;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    const int cols = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < cols; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_INTEGER) {
                bytes += size_t(sqlite3_column_int64(st, c) & 1);
            } else {
                sqlite3_column_text(st, c);
                bytes += size_t(sqlite3_column_bytes(st, c));
            }
        }
    }
    sqlite3_finalize(st);
    return rows;
}

} // namespace lex::bench
