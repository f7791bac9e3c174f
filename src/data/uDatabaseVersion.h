#pragma once
// The version of the word data a database holds (PRAGMA user_version, set
// by the database builder). A newer one arriving with an upgrade is offered
// to the learner, who keeps their progress (see transfer/uUpgrade.h).

#include "data/uSchema.h" // kWordDatabaseVersion: raised whenever the shipped word data changes

#include <QString>

namespace lex {

// The version of the database file, read without writing to it; 0 for a
// file without one (built before versions were kept) or one that cannot be read.
int databaseVersion(const QString &path);

} // namespace lex
