#pragma once
// What Lexomancer could not write when it was closed (a full disk, a
// database another program held) is kept beside the word database in a
// small file, and written into the database at the next start. A session
// the learner closed anyway is so not lost.

#include <QString>

namespace lex {

class TWord_DM;

// "Lexomancer-unsaved.json" beside the database.
QString recoveryPathFor(const QString &databasePath);

// Puts what waits in dm into the recovery file, after what an earlier run
// left there; dm then no longer holds it. False, with the reason, when the
// file cannot be written either: dm keeps what waits.
bool WriteRecoveryFile(TWord_DM &dm, QString *error);

struct TUnsavedRecovery {
    bool found = false;   // a recovery file was there
    bool applied = false; // and is now in the database (and the file gone)
    int showings = 0;
    int marks = 0;
    int rows = 0; // words whose level or text changed
    QString error;
};

// Writes a recovery file left by an earlier run into the database, all of
// it in one transaction, and removes the file; on failure the database and
// the file stay as they were.
TUnsavedRecovery ApplyRecoveryFile(TWord_DM &dm);

// What the learner is told of it (empty when there was no file).
QString recoveryMessage(const TUnsavedRecovery &recovery, const QString &databasePath);

} // namespace lex
