#pragma once
// Whether a file is a word database that Lexomancer and Lexmigrate can use,
// told before anything opens it for writing.
//
// The check only reads. The file is opened read-only, so a file that is
// refused keeps every byte, keeps its journal mode and gets no -wal or -shm
// file left beside it. Changes that a program ended by a crash left in the
// database's write-ahead log (its "-wal" file) are read as part of the
// database, as every later opening reads them.
//
// It looks at, in this order: that the file exists and can be read; that it
// starts with SQLite's header; that it holds the tables Words, FactorGroup
// and WordFactor with every field the programs use; and SQLite's
// "PRAGMA quick_check" of the whole file.

#include <QString>

namespace lex {

// True when the file at path is such a word database. Otherwise false, and
// *problem (when given) receives one message for the learner that names the
// file and says what is wrong with it, ready for a message box.
bool CheckWordDatabase(const QString &path, QString *problem = nullptr);

} // namespace lex
