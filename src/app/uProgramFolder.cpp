#include "app/uProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace lex {

ProgramLocation programLocation(const QStringList &arguments, const QString &executable,
                                QString *error)
{
    const QFileInfo exe(executable);
    ProgramLocation loc;
    loc.folder = exe.absolutePath();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString home;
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
        loc.folder = dir.absoluteFilePath();
    }
    loc.folder = QDir::cleanPath(loc.folder);
    loc.programFile = QDir(loc.folder).filePath(exe.fileName());
    return loc;
}

} // namespace lex
