/*
 * Runs one sync round from the command line for a single installation folder, without a window. It
 * checks the folder's settings and database files and reads the sync folder from the [Sync]
 * section. It then opens the database, joins sync on first use under the host name, and prints the
 * round's skipped items, error and note. The exit code is 2 for bad arguments or configuration, 1
 * for a missing sync folder or a failed round, and 0 otherwise.
 */
#include "sync/uSyncCommand.h"

#include "data/uSqlite.h"
#include "settings/uIniFile.h"
#include "sync/uSyncBook.h"
#include "sync/uSyncRound.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace lex::sync {

bool IsSyncCommand(const QStringList &arguments)
{
    // Only the first argument is checked, and it must match exactly.
    return !arguments.isEmpty() && arguments[0] == QLatin1String("--sync");
}

int RunSyncCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // Exactly one non-empty folder argument is accepted.
    if (arguments.size() != 2 || arguments[1].isEmpty()) {
        err << "Lexmigrate --sync takes the folder of one installation.\n";
        return 2;
    }
    const QDir installation(arguments[1]);
    const QString settings = installation.filePath(QStringLiteral("Lexomancer.Ini"));
    const QString database = installation.filePath(QStringLiteral("Lexomancer.dll"));
    TIniFile ini;
    if (!QFileInfo(database).isFile() || !ini.load(settings)) {
        err << "No Lexomancer installation in \"" << QDir::toNativeSeparators(installation.path())
            << "\": it needs Lexomancer.dll and Lexomancer.Ini.\n";
        return 2;
    }
    const QString folder = ini.readString(QStringLiteral("Sync"), QStringLiteral("SyncFolder"), QString()).trimmed();
    if (folder.isEmpty()) {
        err << "Sync is off for \"" << QDir::toNativeSeparators(installation.path())
            << "\": its Lexomancer.Ini names no SyncFolder in [Sync].\n";
        return 2;
    }
    // A missing sync folder returns 1 rather than 2, unlike the configuration checks above.
    if (!QFileInfo(folder).isDir()) {
        err << "The sync folder \"" << QDir::toNativeSeparators(folder) << "\" does not exist.\n";
        return 1;
    }
    try {
        SqliteDb db;
        db.open(database, SqliteDb::Mode::ReadWrite);
        TSyncBook book(db);
        // On first use the device is named after the host, stamped with local time.
        if (!book.joined())
            book.join(QSysInfo::machineHostName(), QDateTime::currentDateTime());
        const TRoundResult r = RunRound(db, book, folder);
        for (const QString &skipped : r.skipped)
            err << "Left out: " << skipped << "\n";
        if (!r.error.isEmpty())
            err << r.error << "\n";
        const QString note = RoundNote(r);
        out << (note.isEmpty() ? QStringLiteral("Nothing new from the other computers.") : note) << "\n";
        return r.error.isEmpty() ? 0 : 1;
    } catch (const DbError &e) {
        err << e.message() << "\nNothing of the round was kept.\n";
        return 1;
    }
}

} // namespace lex::sync
