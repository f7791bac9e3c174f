#pragma once
// Lexomancer's command line:
//
//   Lexomancer [--home DIR]
//   Lexomancer --help | -h
//   Lexomancer --version
//
// --help and --version are answered before anything else is made: no
// display is needed and no file is read or written.

#include <QString>
#include <QStringList>

namespace lex {

enum class TStartRequest { Run, Help, Version };

// arguments: without the program's name. The first of --help, -h and
// --version decides; anything else runs the program (--home is read by
// programLocation).
TStartRequest startRequest(const QStringList &arguments);

// What --help prints.
QString commandLineHelp();

// What --version prints: "Lexomancer 0.1.0".
QString versionLine();

} // namespace lex
