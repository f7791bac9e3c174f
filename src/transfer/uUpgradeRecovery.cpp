// The start after a carry into a newer word database was stopped (a crash,
// a kill, a power cut): the journal and the files tell whether the new
// database had been put in place, and the carry is finished or undone.

#include "transfer/uUpgrade.h"

#include "data/uDatabaseVersion.h"
#include "data/uSafeFile.h"
#include "transfer/uUpgradeFiles.h"
#include "transfer/uUpgradeJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lex::transfer {

namespace {

const QString kStopped = QStringLiteral("Lexomancer was stopped last time while it carried your progress into "
                                        "the new word database.");

// The new database took the old one's place: it left the work folder by
// the one rename, after the old one had its dated name.
bool wasSwapped(const QDir &learner, const TCarryJournal &journal)
{
    if (journal.step != TCarryJournal::Step::BackedUp)
        return false;
    const QString fresh = learner.filePath(journal.work + QStringLiteral("/new/") + kDatabaseName);
    return !QFileInfo::exists(fresh) && QFileInfo::exists(learner.filePath(journal.backup)) &&
           databaseVersion(learner.filePath(kDatabaseName)) == journal.version;
}

// Before the swap the dated name is a second name of the database in
// place (or a copy of it): it goes. Were the database itself missing, the
// dated one would take its place again.
void dropBackup(const QDir &learner, const TCarryJournal &journal)
{
    if (journal.backup.isEmpty())
        return;
    const QString backup = learner.filePath(journal.backup);
    const QString current = learner.filePath(kDatabaseName);
    if (!QFileInfo::exists(backup))
        return;
    if (!QFileInfo::exists(current))
        renameOver(backup, current);
    else if (sameFile(backup, current))
        QFile::remove(backup);
}

} // namespace

TRecovery recoverInterruptedCarry(const QString &folder)
{
    TRecovery out;
    const QDir learner(folder);
    const std::optional<TCarryJournal> journal = readJournal(folder);
    const QStringList works =
        learner.entryList({QString::fromLatin1(kWorkFolderPrefix) + QLatin1Char('*')},
                          QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    if (!journal && works.isEmpty())
        return out;
    if (journal && wasSwapped(learner, *journal)) {
        out.outcome = TRecovery::Outcome::Finished;
        out.backup = learner.filePath(journal->backup);
        out.message = kStopped + QStringLiteral(" The carry has now been finished: your progress is in the new "
                                                "word database, and your old word database is kept as \"%1\".")
                                     .arg(QDir::toNativeSeparators(out.backup));
    } else {
        if (journal)
            dropBackup(learner, *journal);
        out.outcome = TRecovery::Outcome::Undone;
        out.message = kStopped + QStringLiteral(" It had not yet put the new database in place, so the carry "
                                                "has been undone: your word database is as it was, with all "
                                                "your progress.");
    }
    for (const QString &work : works)
        QDir(learner.filePath(work)).removeRecursively();
    SyncFolder(folder);
    if (journal)
        removeJournal(folder);
    return out;
}

} // namespace lex::transfer
