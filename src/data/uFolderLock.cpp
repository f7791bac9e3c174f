/*
 * Wraps a QLockFile named Lexomancer.lock in the folder, taken once without waiting.
 */
#include "data/uFolderLock.h"

#include <QDir>

namespace lex {

QString TFolderLock::fileIn(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Lexomancer.lock"));
}

TFolderLock::TFolderLock(const QString &folder) : m_lock(fileIn(folder))
{
    m_lock.setStaleLockTime(0); // only the lock of a program still running counts
}

TFolderLock::State TFolderLock::take()
{
    // Checking isLocked first keeps a repeated take() by the holder Held.
    if (m_lock.isLocked() || m_lock.tryLock(0))
        return State::Held;
    // LockFailedError means a live process holds it; any other error means no lock file can be
    // made.
    return m_lock.error() == QLockFile::LockFailedError ? State::Busy : State::Unavailable;
}

void TFolderLock::release()
{
    if (m_lock.isLocked())
        m_lock.unlock();
}

QString TFolderLock::holder() const
{
    qint64 pid = 0;
    QString host, program;
    return m_lock.getLockInfo(&pid, &host, &program) ? program : QString();
}

} // namespace lex
