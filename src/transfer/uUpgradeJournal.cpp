/*
 * Writes, reads and removes the carry's journal as a small JSON object holding the step, the work
 * folder's name, the dated backup name and the new database's version. Reading trusts nothing: the
 * work name must look like a work folder before the backup is read, and the backup must look like
 * a dated database before the step and version are read. Any part that fails these checks leaves
 * the journal at Begun with less named, so a damaged journal can lead recovery to remove work
 * folders but never to rename or delete a database.
 */
#include "transfer/uUpgradeJournal.h"

#include "data/uSafeFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace lex::transfer {

namespace {

const char *stepName(TCarryJournal::Step step)
{
    switch (step) {
    case TCarryJournal::Step::Filled:
        return "filled";
    case TCarryJournal::Step::BackedUp:
        return "backed-up";
    case TCarryJournal::Step::Begun:
        break;
    }
    // Begun and any value outside the enum are both written as "begun".
    return "begun";
}

// A plain name in the folder that starts as it must; anything else (a
// path, "..") is never taken from a journal.
bool isNameLike(const QString &name, const QString &prefix)
{
    return name.startsWith(prefix) && name.size() > prefix.size() && !name.contains(QLatin1Char('/')) &&
           name != QLatin1String("..");
}

} // namespace

QString journalPathIn(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral(".Lexomancer-upgrade"));
}

bool writeJournal(const QString &folder, const TCarryJournal &journal, QString *error)
{
    const QJsonObject json{{QStringLiteral("step"), QLatin1String(stepName(journal.step))},
                           {QStringLiteral("work"), journal.work},
                           {QStringLiteral("backup"), journal.backup},
                           {QStringLiteral("version"), journal.version}};
    // The JSON is produced whole in memory and handed to WriteWholeFile in a single call.
    return WriteWholeFile(journalPathIn(folder), QJsonDocument(json).toJson(), error);
}

std::optional<TCarryJournal> readJournal(const QString &folder)
{
    QFile file(journalPathIn(folder));
    if (!file.exists())
        return std::nullopt;
    TCarryJournal journal;
    if (!file.open(QIODevice::ReadOnly))
        return journal;
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    const QString work = json.value(QLatin1String("work")).toString();
    const QString backup = json.value(QLatin1String("backup")).toString();
    const QString step = json.value(QLatin1String("step")).toString();
    if (!isNameLike(work, QString::fromLatin1(kWorkFolderPrefix)))
        return journal;
    journal.work = work;
    // A Begun journal has no backup or version yet, so any that the file holds are ignored.
    if (step == QLatin1String(stepName(TCarryJournal::Step::Begun)))
        return journal;
    // The backup must be a plain name of the form Lexomancer-….dll in the learner's folder.
    if (!isNameLike(backup, QStringLiteral("Lexomancer-")) || !backup.endsWith(QLatin1String(".dll")))
        return journal;
    journal.backup = backup;
    // A missing or non-numeric version reads as 0.
    journal.version = json.value(QLatin1String("version")).toInt();
    if (step == QLatin1String(stepName(TCarryJournal::Step::Filled)))
        journal.step = TCarryJournal::Step::Filled;
    else if (step == QLatin1String(stepName(TCarryJournal::Step::BackedUp)))
        journal.step = TCarryJournal::Step::BackedUp;
    else
        journal.backup.clear(); // an unknown step: nothing but the work is removed
    return journal;
}

bool removeJournal(const QString &folder)
{
    // A journal that is already gone counts as removed, so a second call still returns true.
    const bool removed = QFile::remove(journalPathIn(folder)) || !QFile::exists(journalPathIn(folder));
    SyncFolder(folder);
    return removed;
}

} // namespace lex::transfer
