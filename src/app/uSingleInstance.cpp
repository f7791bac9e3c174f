/*
 * Keeps one program per program folder. The constructor hashes the folder's path into a key that
 * names both the runtime lock file and the local server. claim takes the folder lock, then the
 * runtime lock, and only then listens. askOtherToShow is for a program whose claim failed: it
 * connects by the same key and sends one line.
 */
#include "app/uSingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace lex {

namespace {

const QByteArray kShow = "show\n";

} // namespace

TSingleInstance::TSingleInstance(const QString &folder, const QString &lockFolder) : m_folderLock(folder)
{
    // canonicalFilePath is empty for a folder that does not exist, so the cleaned absolute path is
    // used then and a key can still be made.
    const QString canonical = QFileInfo(folder).canonicalFilePath().isEmpty()
                                  ? QDir::cleanPath(QDir(folder).absolutePath())
                                  : QFileInfo(folder).canonicalFilePath();
    // Sixteen hex digits of the path's SHA-1 give a name of fixed length with no separators,
    // usable for both a server name and a file name.
    m_name = QStringLiteral("lexomancer-") +
             QString::fromLatin1(QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    QString where = lockFolder;
    if (where.isEmpty())
        where = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (where.isEmpty())
        where = QDir::tempPath();
    QDir().mkpath(where);
    m_lock = std::make_unique<QLockFile>(QDir(where).filePath(m_name + QStringLiteral(".lock")));
    m_lock->setStaleLockTime(0); // only a lock of a program still running counts
}

TSingleInstance::~TSingleInstance() = default;

bool TSingleInstance::claim()
{
    if (m_folderLock.take() == TFolderLock::State::Busy)
        return false;
    // If another program holds the runtime lock, the folder lock is handed back so a refused
    // program keeps nothing.
    if (!m_lock->tryLock(200)) {
        m_folderLock.release();
        return false;
    }
    m_server = new QLocalServer(this);
    QLocalServer::removeServer(m_name); // left by a program that crashed
    if (m_server->listen(m_name)) {
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *socket = m_server->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                    if (socket->readAll().contains(kShow.trimmed()) && onShowRequested)
                        onShowRequested();
                });
            }
        });
    }
    return true;
}

bool TSingleInstance::askOtherToShow()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(kShow);
    const bool sent = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return sent;
}

} // namespace lex
