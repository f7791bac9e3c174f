#pragma once
// Where the program keeps its files: the executable's folder, or the
// folder given with --home DIR.

#include <QString>
#include <QStringList>

namespace lex {

struct ProgramLocation {
    QString folder;      // absolute, with '/' separators
    QString programFile; // folder + the executable's file name
    bool homeGiven = false; // named with --home
};

// arguments: the command line as QCoreApplication gives it; executable:
// the running program's full file name. A --home naming no folder is an
// error message in *error.
ProgramLocation programLocation(const QStringList &arguments, const QString &executable,
                                QString *error = nullptr);

// Where the learner's files live: the program's folder when --home named
// it or it may be written (a portable folder); else userFolder, prepared
// from the program's folder (see uUserFolder.h). On failure the location
// is the program's and *error says why.
ProgramLocation learnerLocation(const ProgramLocation &program, bool writable, const QString &userFolder,
                                QString *error = nullptr);

} // namespace lex
