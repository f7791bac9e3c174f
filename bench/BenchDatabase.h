#pragma once
// The benchmarks work on copies of the shipped word database, never on it.

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace lex::bench {

// The shipped database: LEX_WORD_DATABASE when set, else the one this build made.
inline QString shippedDatabase()
{
    const char *env = std::getenv("LEX_WORD_DATABASE");
    return env ? QString::fromLocal8Bit(env) : QStringLiteral(LEX_BENCH_DATABASE);
}

// Copies the shipped database to the given file; says why on stderr when it cannot.
inline bool copyShippedDatabase(const QString &to)
{
    if (QFile::copy(shippedDatabase(), to))
        return true;
    std::fprintf(stderr, "The word database %s cannot be read.\n", qPrintable(shippedDatabase()));
    return false;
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
