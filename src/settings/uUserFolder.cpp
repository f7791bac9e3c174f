/*
 * Builds the learner's folder from an installed one. prepareUserFolder first makes the folder,
 * then copies each learner entry the folder lacks: files go through copyWhole, and folders through
 * copyMissing, which recurses and copies only absent files. It then symlinks every other installed
 * entry into the folder. Entries already present are never overwritten, so a repeated call only
 * fills what is missing or re-points links whose target changed. The first failure stops the work
 * and returns a TUserFolder with an empty folder and an error naming the step.
 */
#include "settings/uUserFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace lex {

const QStringList &learnerEntries()
{
    // Built once on first call; prepareUserFolder uses it both to choose what to copy and to skip
    // these names when linking.
    static const QStringList entries = {
        QStringLiteral("Lexomancer.dll"), QStringLiteral("Lexomancer.Ini"), QStringLiteral("WordUnit.Ini"),
        QStringLiteral("WordList"),       QStringLiteral("WordAudio"),      QStringLiteral("WordImage"),
    };
    return entries;
}

QString defaultUserFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // An empty or relative XDG_DATA_HOME is ignored; for example XDG_DATA_HOME=data gives
    // ~/.local/share/Lexomancer.
    const QString base = !xdg.isEmpty() && QDir::isAbsolutePath(xdg)
                             ? xdg
                             : QDir::home().filePath(QStringLiteral(".local/share"));
    return QDir::cleanPath(QDir(base).filePath(QStringLiteral("Lexomancer")));
}

bool folderIsWritable(const QString &folder)
{
    // The XXXXXX becomes a unique suffix, and the probe is removed when it goes out of scope; a
    // folder that does not exist also gives false.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".lexomancer-XXXXXX")));
    return probe.open();
}

namespace {

// Copies a file through a temporary one beside the target.
bool copyWhole(const QString &from, const QString &to)
{
    const QString part = to + QStringLiteral(".part");
    // A .part left by an earlier stopped copy is removed first, because QFile::copy will not
    // overwrite an existing file.
    QFile::remove(part);
    if (!QFile::copy(from, part))
        return false;
    // Adds owner read and write, so that a copy of a read-only installed file can be changed by
    // the learner.
    QFile::setPermissions(part, QFile::permissions(part) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    if (!QFile::rename(part, to)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

// Copies a folder's files (and folders) the target lacks.
bool copyMissing(const QDir &from, const QDir &to)
{
    if (!to.exists() && !QDir().mkpath(to.path()))
        return false;
    // Hidden entries are included here; an existing file is skipped, and an existing folder is
    // descended into to fill what it lacks.
    for (const QFileInfo &entry : from.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to.filePath(entry.fileName());
        if (entry.isDir()) {
            if (!copyMissing(QDir(entry.filePath()), QDir(target)))
                return false;
        } else if (!QFileInfo::exists(target) && !copyWhole(entry.filePath(), target)) {
            return false;
        }
    }
    return true;
}

} // namespace

TUserFolder prepareUserFolder(const QString &installed, const QString &userFolder)
{
    TUserFolder out;
    const QDir from(installed);
    const QDir to(userFolder);
    // Every failure returns through this, so folder stays empty while copied lists what was copied
    // before the failure.
    const auto fail = [&](const QString &what) {
        out.error = QStringLiteral("Lexomancer could not prepare your folder \"%1\": %2.")
                        .arg(QDir::toNativeSeparators(userFolder), what);
        return out;
    };
    if (!QDir().mkpath(userFolder))
        return fail(QStringLiteral("it cannot be made"));
    for (const QString &name : learnerEntries()) {
        const QFileInfo source(from.filePath(name));
        const QString target = to.filePath(name);
        if (QFileInfo::exists(target))
            continue; // the learner's own, kept as it is
        if (source.isDir()) {
            if (!copyMissing(QDir(source.filePath()), QDir(target)))
                return fail(QStringLiteral("the folder %1 cannot be copied").arg(name));
        } else if (source.isFile()) {
            if (!copyWhole(source.filePath(), target))
                return fail(QStringLiteral("the file %1 cannot be copied").arg(name));
        } else if (name.startsWith(QLatin1String("Word")) && !name.contains(QLatin1Char('.'))) {
            if (!to.mkpath(name)) // a folder the learner fills
                return fail(QStringLiteral("the folder %1 cannot be made").arg(name));
            continue;
        } else {
            continue;
        }
        out.copied << name;
    }
    // The rest is the installed program's: linked, so that an upgrade shows through.
    for (const QFileInfo &entry : from.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (learnerEntries().contains(entry.fileName()))
            continue;
        const QString link = to.filePath(entry.fileName());
        const QFileInfo existing(link);
        if (existing.isSymLink()) {
            if (existing.symLinkTarget() == entry.absoluteFilePath())
                continue;
            QFile::remove(link); // from an install that moved
        } else if (existing.exists()) {
            continue; // something the learner put there
        }
        if (!QFile::link(entry.absoluteFilePath(), link))
            return fail(QStringLiteral("%1 cannot be linked").arg(entry.fileName()));
    }
    // Set only once every copy and link has succeeded.
    out.folder = QDir::cleanPath(to.absolutePath());
    return out;
}

} // namespace lex
