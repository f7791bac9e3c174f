#pragma once
// Carrying a learner's progress into a newer word database: Lexmigrate's
// own export and import (levels, counts, edited definitions, tips, the
// review schedule, the log of showings and the learner's own lists) from the learner's database
// into a copy of the new one, which then takes its place; the learner's
// old file is kept beside it under a dated name. Nothing is changed when
// any step fails.

#include <QDate>
#include <QString>

namespace lex::transfer {

struct TUpgrade {
    bool ok = false;
    int words = 0;    // words whose level and count were carried
    int reviews = 0;  // review schedules carried
    int showings = 0; // showings carried into the log
    int listed = 0;   // words put into the learner's own lists
    QString backup;   // the learner's old database, kept
    QString error;
};

// folder: the learner's folder with its Lexomancer.dll; newDatabase: the
// newer word database to carry the progress into.
TUpgrade carryProgress(const QString &folder, const QString &newDatabase, const QDate &today);

} // namespace lex::transfer
