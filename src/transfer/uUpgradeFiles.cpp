/*
 * Readies and moves whole database files for a carry. The write-ahead log is folded into the main
 * file so that one file holds everything, a file gets a second name by hard link or else by a
 * synced copy renamed into place, and two names are compared by inode and then by bytes. Problems
 * come back as texts for the learner, empty on success, and nothing here keeps state between
 * calls.
 */
#include "transfer/uUpgradeFiles.h"

#include "data/uSafeFile.h"
#include "data/uSqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace lex::transfer {

namespace {

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

qint64 logSize(const QString &database) { return QFileInfo(database + QStringLiteral("-wal")).size(); }

} // namespace

QString foldLog(const QString &database)
{
    // A missing log has size 0 as well, so a database without one is never opened here.
    if (logSize(database) == 0)
        return QString();
    try {
        SqliteDb db;
        db.open(database, SqliteDb::Mode::ReadWrite);
        Statement checkpoint = db.prepare(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        // The checkpoint's first column is SQLite's busy flag: nonzero means a reader or writer
        // kept the log from being emptied.
        const bool busy = checkpoint.step() && checkpoint.columnInt64(0) != 0;
        // The statement is let go before close, so no prepared statement is still open on the
        // database when it is closed.
        checkpoint = Statement();
        db.close();
        // Even when not busy, a log that still has bytes after TRUNCATE is reported as being in
        // use by another program.
        if (!busy && logSize(database) == 0)
            return QString();
    } catch (const DbError &e) {
        return QStringLiteral("The word database \"%1\" could not be made whole: %2").arg(shown(database), e.message());
    }
    return QStringLiteral("The word database \"%1\" could not be made whole: another program is using it.")
        .arg(shown(database));
}

QString linkOrCopy(const QString &from, const QString &to, const QString &part)
{
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return QString();
    // An existing "to" is never replaced. Any other failure, such as a file system without hard
    // links, falls through to the copy.
    if (errno == EEXIST)
        return QStringLiteral("\"%1\" is there already.").arg(shown(to));
    QString problem;
    // QFile::copy does not overwrite, so a "part" left from an earlier try is removed first.
    QFile::remove(part);
    if (!QFile::copy(from, part))
        problem = QStringLiteral("\"%1\" could not be copied.").arg(shown(from));
    else if (SyncFile(part, &problem) && !renameOver(part, to))
        problem = QStringLiteral("\"%1\" could not be made: %2").arg(shown(to), FileErrorText(errno));
    QFile::remove(part);
    return problem;
}

bool renameOver(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool sameFile(const QString &a, const QString &b)
{
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    // Same device and inode: the two names are hard links of one file.
    if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino)
        return true;
    if (sa.st_size != sb.st_size)
        return false;
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    // Files of equal size are compared in 1 MiB chunks.
    constexpr qint64 kChunk = 1 << 20;
    while (!fa.atEnd()) {
        if (fa.read(kChunk) != fb.read(kChunk))
            return false;
    }
    // b must be used up where a ended, so a b that grew after the stat does not count as the same.
    return fb.atEnd();
}

} // namespace lex::transfer
