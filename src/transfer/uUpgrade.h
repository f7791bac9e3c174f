#pragma once
// Carrying a learner's progress into a newer word database: Lexmigrate's
// own export and import (levels, counts, edited definitions, tips, the
// review schedule, the log of showings and the learner's own lists) from the
// learner's database into a copy of the new one, which then takes its place;
// the learner's old file is kept beside it under a dated name.
//
// The carry survives being stopped at any point. All work is done in a
// work folder ".upgrade-XXXXXX" beside the database, and a journal
// (uUpgradeJournal.h) says how far it went. The new database is complete
// and on the disk before the old one gets its dated name as a second name
// (a hard link, or a synced copy where the file system has none), and one
// rename then puts the new one in place: at every instant Lexomancer.dll
// is the whole old database or the whole new one. A start after a carry
// that was stopped finishes or undoes it (recoverInterruptedCarry).
// Nothing is changed when any step fails.
//
// Only the program that holds the learner's folder (data/uFolderLock.h)
// may carry or recover: another one open on it would go on writing to the
// old file.

#include <QDate>
#include <QString>

#include <functional>

namespace lex::transfer {

struct TUpgrade {
    bool ok = false;
    int words = 0;    // words whose learning data were carried
    int reviews = 0;  // review schedules carried
    int showings = 0; // showings carried into the log
    int listed = 0;   // words put into the learner's own lists
    QString backup;   // the learner's old database, kept
    QString error;
};

// The points a carry passes, each one on the disk when it is reached.
enum class TCarryStep {
    Begun,    // the work folder is made and named in the journal
    Filled,   // the new database in the work folder holds the progress
    BackedUp, // the old database has its dated name as well
    Swapped,  // the new database is Lexomancer.dll
    Cleared,  // the work folder is gone; the journal is removed next
};

// Called as each step is reached; false stops the carry there as a kill
// would, leaving everything as it is (for tests of the recovery).
using TCarryStepHook = std::function<bool(TCarryStep)>;

// folder: the learner's folder with its Lexomancer.dll; newDatabase: the
// newer word database to carry the progress into.
TUpgrade carryProgress(const QString &folder, const QString &newDatabase, const QDate &today,
                       const TCarryStepHook &reached = {});

struct TRecovery {
    enum class Outcome {
        None,     // no carry was stopped in the folder
        Finished, // the new database had been put in place: the rest is done
        Undone,   // it had not: the old database stays, the work is removed
    };
    Outcome outcome = Outcome::None;
    QString backup;  // Finished: the old database, kept
    QString message; // what the learner is told
};

// Finishes or undoes a carry that was stopped in the folder, and removes
// its work folder; to be run before the database is opened.
TRecovery recoverInterruptedCarry(const QString &folder);

} // namespace lex::transfer
