#pragma once
// Lexmigrate's command line, for scripted migrations:
//
//   Lexmigrate --export OLD_FOLDER --to FOLDER
//   Lexmigrate --import FILE --into NEW_FOLDER [--fields level,count,english,local,tips]
//   Lexmigrate --help
//   Lexmigrate --version
//
// Options also take the form --name=value. --fields defaults to the
// window's defaults (level,count); "none" writes no field, so only words
// missing from the new database are added.

#include "transfer/uTransferDM.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace lex::transfer {

enum class TCommand { Help, Version, Export, Import };

struct TCommandLine {
    TCommand command = TCommand::Help;
    QString source;          // the old folder, or the user data file
    QString target;          // the output folder, or the new folder
    TImportOptions options;
    QString error;           // set when the arguments are not usable
};

// Exit codes of runCommandLine.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;   // a missing database, a bad file, a database error
inline constexpr int kExitBadUsage = 2; // arguments that make no command

// arguments: without the program name.
TCommandLine parseCommandLine(const QStringList &arguments);

// Parses and runs one command, printing what it did on out and any
// problem on err; returns the exit code.
int runCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err);

QString commandLineUsage();

} // namespace lex::transfer
