#pragma once
// "Lexmigrate --sync FOLDER": one merge round for an installation, without
// a window, through the sync folder its settings name.

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace lex::sync {

// True when the arguments ask for a sync round.
bool IsSyncCommand(const QStringList &arguments);
// Runs it; the exit code: 0 done, 1 failed, 2 unusable arguments or sync off.
int RunSyncCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace lex::sync
