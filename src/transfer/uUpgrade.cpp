#include "transfer/uUpgrade.h"

#include "data/uDatabaseVersion.h"
#include "data/uSafeFile.h"
#include "data/uSqlite.h"
#include "data/uStudyLog.h"
#include "transfer/uTransferDM.h"
#include "transfer/uUpgradeFiles.h"
#include "transfer/uUpgradeJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

namespace lex::transfer {

namespace {

// Keeps what Lexmigrate's work would show in its window: the first problem.
class QuietUi : public TTransferUi {
public:
    void ShowInfo(const QString &) override {}
    void ShowWarning(const QString &text) override { note(text); }
    void ShowError(const QString &text) override { note(text); }
    void SetBusy(bool) override {}
    void ImportProgress(int, const QString &) override {}
    QString problem;

private:
    void note(const QString &text)
    {
        if (problem.isEmpty())
            problem = text;
    }
};

// The first free dated name for the old database.
QString backupNameIn(const QDir &learner, const QDate &today)
{
    const QString day = today.toString(Qt::ISODate);
    QString name = QStringLiteral("Lexomancer-%1.dll").arg(day);
    for (int n = 2; QFileInfo::exists(learner.filePath(name)); ++n)
        name = QStringLiteral("Lexomancer-%1-%2.dll").arg(day).arg(n);
    return name;
}

// A learner who syncs stays the same computer to the others: the new
// database takes the old one's sync tables as they are (its device id, what
// it recorded, what it took in and from which files) and the log as it was,
// with its rows' ids, which the record names, and the other computers'
// names on their showings. An empty text, or what went wrong.
QString carrySyncRecord(const QString &from, const QString &to)
{
    static const QStringList tables = {QStringLiteral("SyncSetting"), QStringLiteral("SyncOut"),
                                       QStringLiteral("SyncIn"), QStringLiteral("SyncFile")};
    try {
        SqliteDb db;
        db.open(to, SqliteDb::Mode::ReadWrite);
        Statement attach = db.prepare(QStringLiteral("attach database ?1 as old"));
        attach.bind(1, from);
        attach.run();
        Transaction tx(db);
        Statement objects = db.prepare(QStringLiteral(
            "select type, name, sql from old.sqlite_master where tbl_name in (select value from json_each(?1)) "
            "and sql is not null order by type = 'index', rowid"));
        objects.bind(1, QStringLiteral("[\"%1\"]").arg(tables.join(QStringLiteral("\",\""))));
        bool syncs = false;
        while (objects.step()) {
            // The table names are the fixed ones above; each is made as the old file has it.
            db.exec(objects.columnText(2));
            if (objects.columnText(0) == QLatin1String("table")) {
                db.exec(QStringLiteral("insert into main.%1 select * from old.%1").arg(objects.columnText(1)));
                syncs = true;
            }
        }
        if (syncs) {
            TStudyLog::ensureTables(db, false);
            QStringList columns = {QStringLiteral("Id"), QStringLiteral("Word"), QStringLiteral("Time"),
                                   QStringLiteral("LevelAfter"), QStringLiteral("Marked")};
            Statement device = db.prepare(
                QStringLiteral("select count(*) from pragma_table_info('ShowLog', 'old') where name = 'Device'"));
            if (device.step() && device.columnInt64(0) > 0) {
                columns << QStringLiteral("Device") << QStringLiteral("DeviceSeq");
                if (!db.hasColumn(QStringLiteral("ShowLog"), QStringLiteral("Device")))
                    db.exec(QStringLiteral("alter table main.ShowLog add column Device text;"
                                           "alter table main.ShowLog add column DeviceSeq integer"));
            }
            const QString list = columns.join(QLatin1Char(','));
            db.exec(QStringLiteral("delete from main.ShowLog;"
                                   "insert into main.ShowLog (%1) select %1 from old.ShowLog")
                        .arg(list));
        }
        tx.commit();
        db.exec(QStringLiteral("detach database old"));
        return {};
    } catch (const DbError &e) {
        return QStringLiteral("The sync record could not be carried: %1").arg(e.message());
    }
}

// The carry's work, step by step; each step returns an empty text or what
// went wrong.
class Carry {
public:
    Carry(const QString &folder, const QString &newDatabase, const QDate &today)
        : m_learner(folder), m_newDatabase(newDatabase), m_today(today),
          m_current(m_learner.filePath(kDatabaseName))
    {
    }

    QString begin()
    {
        QTemporaryDir work(m_learner.filePath(QString::fromLatin1(kWorkFolderPrefix) + QStringLiteral("XXXXXX")));
        if (!work.isValid())
            return QStringLiteral("No room to work in \"%1\".").arg(QDir::toNativeSeparators(m_learner.path()));
        work.setAutoRemove(false); // a stopped carry's is removed at the next start
        m_work = work.path();
        m_fresh = QDir(m_work).filePath(QStringLiteral("new/") + kDatabaseName);
        m_journal.work = QFileInfo(m_work).fileName();
        return record(TCarryJournal::Step::Begun);
    }

    // Lexmigrate's own export, through its file, and its import of every
    // field, into a copy of the new database that is then whole on the disk.
    QString fill(TUpgrade &result)
    {
        QDir(m_work).mkpath(QStringLiteral("new"));
        if (!QFile::copy(m_newDatabase, m_fresh))
            return QStringLiteral("The new word database \"%1\" could not be copied.")
                .arg(QDir::toNativeSeparators(m_newDatabase));
        QFile::setPermissions(m_fresh, QFile::permissions(m_fresh) | QFileDevice::WriteOwner);
        QString problem = foldLog(m_current); // the export and the backup see one whole file
        if (!problem.isEmpty())
            return problem;
        QuietUi ui;
        TDM dm(ui);
        const QString file = dm.OpenOldDatabase(m_learner.path()) ? dm.ExportUserData(m_work) : QString();
        const std::optional<TImportResult> carried =
            !file.isEmpty() && dm.LoadUserData(file)
                ? dm.ImportUserData(QFileInfo(m_fresh).path(), TImportOptions{true, true, true, true, true})
                : std::nullopt;
        if (!carried)
            return ui.problem;
        result.words = carried->records;
        result.reviews = carried->reviews;
        result.showings = carried->showings;
        result.listed = carried->listed;
        problem = carrySyncRecord(m_current, m_fresh);
        if (problem.isEmpty())
            problem = foldLog(m_fresh);
        if (!problem.isEmpty() || !SyncFile(m_fresh, &problem) || !SyncFolder(QFileInfo(m_fresh).path(), &problem))
            return problem;
        m_journal.backup = backupNameIn(m_learner, m_today);
        m_journal.version = databaseVersion(m_newDatabase);
        return record(TCarryJournal::Step::Filled);
    }

    // The old database takes its dated name as a second one.
    QString keepOld()
    {
        const QString backup = backupPath();
        QString problem = linkOrCopy(m_current, backup, QDir(m_work).filePath(QStringLiteral("old.dll")));
        m_backupMade = QFileInfo::exists(backup);
        if (problem.isEmpty() && SyncFile(backup, &problem) && SyncFolder(m_learner.path(), &problem))
            return record(TCarryJournal::Step::BackedUp);
        return problem;
    }

    // One rename puts the new database in place.
    QString swap()
    {
        if (!renameOver(m_fresh, m_current)) {
            const int errnum = errno;
            return QStringLiteral("The new word database could not be put in place: %1").arg(FileErrorText(errnum));
        }
        SyncFolder(m_learner.path()); // done now either way; the next start finishes the rest
        return QString();
    }

    void clear() { QDir(m_work).removeRecursively(); }

    void finish() { removeJournal(m_learner.path()); }

    // Takes back what was done before the swap: the old database stays.
    void undo()
    {
        if (m_backupMade)
            QFile::remove(backupPath());
        if (!m_work.isEmpty())
            QDir(m_work).removeRecursively();
        removeJournal(m_learner.path());
    }

    QString backupPath() const { return m_learner.filePath(m_journal.backup); }

private:
    QString record(TCarryJournal::Step step)
    {
        m_journal.step = step;
        QString error;
        return writeJournal(m_learner.path(), m_journal, &error) ? QString() : error;
    }

    QDir m_learner;
    QString m_newDatabase;
    QDate m_today;
    QString m_current; // the learner's Lexomancer.dll
    QString m_work;    // the work folder
    QString m_fresh;   // the new database in it
    TCarryJournal m_journal;
    bool m_backupMade = false;
};

} // namespace

TUpgrade carryProgress(const QString &folder, const QString &newDatabase, const QDate &today,
                       const TCarryStepHook &reached)
{
    TUpgrade result;
    Carry carry(folder, newDatabase, today);
    // A false from the hook stops the carry as a kill would: nothing more
    // is done, nothing is taken back.
    const auto stoppedAt = [&](TCarryStep step) {
        if (!reached || reached(step))
            return false;
        result.error = QStringLiteral("The carry was stopped.");
        return true;
    };
    const auto failed = [&](const QString &problem) {
        carry.undo();
        result.error = problem;
        return result;
    };
    QString problem = carry.begin();
    if (!problem.isEmpty())
        return failed(problem);
    if (stoppedAt(TCarryStep::Begun))
        return result;
    if (!(problem = carry.fill(result)).isEmpty())
        return failed(problem);
    if (stoppedAt(TCarryStep::Filled))
        return result;
    if (!(problem = carry.keepOld()).isEmpty())
        return failed(problem);
    if (stoppedAt(TCarryStep::BackedUp))
        return result;
    if (!(problem = carry.swap()).isEmpty())
        return failed(problem);
    if (stoppedAt(TCarryStep::Swapped))
        return result;
    carry.clear();
    if (stoppedAt(TCarryStep::Cleared))
        return result;
    carry.finish();
    result.ok = true;
    result.backup = carry.backupPath();
    return result;
}

} // namespace lex::transfer
