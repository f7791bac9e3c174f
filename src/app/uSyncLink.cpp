/*
 * Ties the data module to a sync book and a sync folder. setFolder joins the book, makes it the
 * study log's sink and hooks the module's batch writes to a two-second timer that writes the
 * device file; stop undoes all of this. A watcher on the folder and on the other devices' .lexsync
 * files starts a half-second timer, so a burst of changes gives one round. round writes what
 * waits, merges through RunRound and reports through the hooks; finish drops busy and refresh
 * first, so the last round runs at once.
 */
#include "app/uSyncLink.h"

#include "data/uSqlite.h"
#include "data/uWordDM.h"
#include "settings/uUserFolder.h"
#include "sync/uSyncBook.h"
#include "sync/uSyncFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace lex {

TSyncLink::TSyncLink(TWord_DM &dm, Hooks hooks, QObject *parent)
    : QObject(parent), m_dm(dm), m_hooks(std::move(hooks))
{
    // A single-shot timer restarts on each start, so changes less than 500 ms apart end in one
    // round.
    m_soon.setSingleShot(true);
    m_soon.setInterval(500);
    connect(&m_soon, &QTimer::timeout, this, &TSyncLink::round);
    m_write.setSingleShot(true);
    m_write.setInterval(2000);
    connect(&m_write, &QTimer::timeout, this, &TSyncLink::writeDeviceFile);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &TSyncLink::roundSoon);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &TSyncLink::roundSoon);
}

TSyncLink::~TSyncLink() { stop(); }

bool TSyncLink::setFolder(const QString &folder, QString *error)
{
    const QString wanted =
        folder.trimmed().isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(folder.trimmed()));
    // Nothing to do when the folder is unchanged and sync is on with it, or when it is empty and
    // sync is already off.
    if (wanted == m_folder && (m_book || wanted.isEmpty()))
        return true;
    // A folder that cannot be used changes nothing: sync goes on as it was.
    if (!wanted.isEmpty() && (!QFileInfo(wanted).isDir() || !folderIsWritable(wanted))) {
        if (error)
            *error = m_hooks.text("SyncFolderBad").arg(QDir::toNativeSeparators(wanted));
        return false;
    }
    // The old book, hooks, watches and folder go before the join, so a failed join below leaves
    // sync off.
    stop();
    if (wanted.isEmpty())
        return true;
    try {
        m_dm.connectDatabase();
        m_dm.UpdateWordBatch(); // what waits belongs to the time before joining
        m_book = std::make_unique<sync::TSyncBook>(m_dm.connection().db());
        m_book->join(QSysInfo::machineHostName(), QDateTime::currentDateTime());
    } catch (const DbError &e) {
        m_book.reset();
        if (error)
            *error = e.message();
        return false;
    }
    m_folder = wanted;
    m_dm.studyLog().setSink(m_book.get());
    // Each batch write restarts the timer, so the device file is written two seconds after the
    // last of a series of writes.
    m_dm.onBatchWritten = [this] { m_write.start(); };
    watch();
    round();
    return true;
}

void TSyncLink::stop()
{
    if (m_book) {
        m_dm.studyLog().setSink(nullptr);
        m_dm.onBatchWritten = nullptr;
        m_book.reset();
    }
    m_soon.stop();
    m_write.stop();
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    m_folder.clear();
}

void TSyncLink::watch()
{
    m_watcher.addPath(m_folder);
    const QStringList files = QDir(m_folder).entryList({QStringLiteral("*.lexsync")}, QDir::Files);
    const QString own = sync::SyncFileName(m_book->device());
    // The device's own file is not watched, so writing it starts no round; files already watched
    // are not added again.
    for (const QString &f : files)
        if (f != own && !m_watcher.files().contains(QDir(m_folder).filePath(f)))
            m_watcher.addPath(QDir(m_folder).filePath(f));
}

void TSyncLink::roundSoon()
{
    if (m_book)
        m_soon.start();
}

void TSyncLink::writeDeviceFile()
{
    if (!m_book)
        return;
    QString error;
    if (!m_book->writeDeviceFile(m_folder, &error) && m_hooks.tell)
        m_hooks.tell(error);
}

void TSyncLink::round()
{
    if (!m_book)
        return;
    if (m_hooks.busy && m_hooks.busy()) {
        m_soon.start(); // once the dialog is closed
        return;
    }
    m_soon.stop();
    try {
        m_dm.UpdateWordBatch();
        m_last = sync::RunRound(m_dm.connection().db(), *m_book, m_folder); // writes the device file too
        m_write.stop();
    } catch (const DbError &e) {
        if (m_hooks.tell)
            m_hooks.tell(e.message()); // nothing of the round was kept; the next one tries again
        return;
    }
    // The round may have brought new device files into the folder; they are watched from now on.
    watch();
    QStringList notes;
    if (m_last.words > 0 && m_hooks.refresh)
        m_hooks.refresh();
    for (const auto &[device, n] : std::as_const(m_last.updated))
        notes << (n == 1 ? m_hooks.text("SyncUpdatedOne").arg(device) : m_hooks.text("SyncUpdated").arg(n).arg(device));
    for (const QString &skipped : std::as_const(m_last.skipped))
        if (!m_told.contains(skipped)) {
            m_told << skipped;
            notes << m_hooks.text("SyncSkipped").arg(skipped);
        }
    if (m_last.newerFormat)
        notes << m_hooks.text("SyncNewer");
    if (!m_last.error.isEmpty())
        notes << m_last.error;
    if (!notes.isEmpty() && m_hooks.tell)
        m_hooks.tell(notes.join(QStringLiteral("; ")));
}

void TSyncLink::finish()
{
    if (!m_book)
        return;
    // Without busy the round cannot be put off by a dialog, and without refresh it redraws
    // nothing.
    m_hooks.busy = nullptr;
    m_hooks.refresh = nullptr;
    round();
}

} // namespace lex
