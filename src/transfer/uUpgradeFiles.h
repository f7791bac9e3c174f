#pragma once
// The file work of a carry into a newer word database (uUpgrade.h) and of
// its recovery.

#include <QString>

namespace lex::transfer {

inline const QString kDatabaseName = QStringLiteral("Lexomancer.dll");

// Folds a database's write-ahead log into the file itself and empties the
// log, so that the file alone holds everything; a database without a log,
// or with an empty one, is left alone. Returns what went wrong, or an
// empty text.
QString foldLog(const QString &database);

// Gives the file "from" the second name "to" (a hard link); where the file
// system has none, "to" becomes a synced copy made through "part". Returns
// what went wrong, or an empty text.
QString linkOrCopy(const QString &from, const QString &to, const QString &part);

// rename(2): "to" is replaced in one step; false with errno set.
bool renameOver(const QString &from, const QString &to);

// Whether two names are one file, or two files with the same bytes.
bool sameFile(const QString &a, const QString &b);

} // namespace lex::transfer
