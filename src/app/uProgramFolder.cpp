/*
 * Finds the program's folder from the command line and the executable, then decides where the
 * learner's files go. A prepared user folder takes the place of a program folder that may not be
 * written.
 */
#include "app/uProgramFolder.h"

#include "settings/uUserFolder.h"

#include <QDir>
#include <QFileInfo>

namespace lex {

ProgramLocation programLocation(const QStringList &arguments, const QString &executable,
                                QString *error)
{
    const QFileInfo exe(executable);
    ProgramLocation loc;
    loc.folder = exe.absolutePath();
    // Index 0 is the program itself. Each valid --home replaces the folder, so the last one wins;
    // an invalid one leaves the folder as it was and writes the error, and a later error
    // overwrites an earlier one.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString home;
        // A "--home" at the very end, with no value after it, is passed over.
        if (arguments[i] == QLatin1String("--home") && i + 1 < arguments.size())
            home = arguments[++i];
        else if (arguments[i].startsWith(QLatin1String("--home=")))
            home = arguments[i].mid(7);
        else
            continue;
        const QFileInfo dir(home);
        if (!dir.isDir()) {
            if (error)
                *error = QStringLiteral("The folder \"%1\" given with --home does not exist.").arg(home);
            continue;
        }
        // For example, an executable /opt/lex/lex with --home=/data/me gives the folder /data/me
        // and the program file /data/me/lex.
        loc.folder = dir.absoluteFilePath();
        loc.homeGiven = true;
    }
    loc.folder = QDir::cleanPath(loc.folder);
    loc.programFile = QDir(loc.folder).filePath(exe.fileName());
    return loc;
}

ProgramLocation learnerLocation(const ProgramLocation &program, bool writable, const QString &userFolder,
                                QString *error)
{
    // A folder given with --home is used as it is, whether or not it may be written.
    if (program.homeGiven || writable)
        return program;
    const TUserFolder user = prepareUserFolder(program.folder, userFolder);
    // An empty folder from prepareUserFolder means preparing failed; its error is passed on and
    // the program's folder is kept.
    if (user.folder.isEmpty()) {
        if (error)
            *error = user.error;
        return program;
    }
    ProgramLocation loc = program;
    loc.folder = user.folder;
    loc.programFile = QDir(user.folder).filePath(QFileInfo(program.programFile).fileName());
    return loc;
}

} // namespace lex
