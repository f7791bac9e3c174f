#pragma once
// Where the program keeps its files: the executable's folder, or the
// folder given with --home DIR.

#include <QString>
#include <QStringList>

namespace lex {

struct ProgramLocation {
    QString folder;      // absolute, with '/' separators
    QString programFile; // folder + the executable's file name
};

// arguments: the command line as QCoreApplication gives it; executable:
// the running program's full file name. A --home naming no folder is an
// error message in *error.
ProgramLocation programLocation(const QStringList &arguments, const QString &executable,
                                QString *error = nullptr);

} // namespace lex
