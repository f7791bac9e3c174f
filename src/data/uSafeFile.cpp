/*
 * Replaces a file's contents in one step. The bytes go to a new, randomly named file beside the
 * target, which takes the old permissions and is written, synced and closed before it is renamed
 * over the target; the folder is synced last. Each failure before the rename goes through one
 * cleanup, which closes and removes the new file and puts the errno into words.
 */
#include "data/uSafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lex {

namespace {

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

// Makes a new file beside target with a name no file has; -1 on failure,
// errno set. The process's umask applies as it would to any new file.
int createBeside(const QByteArray &target, QByteArray &name)
{
    // O_EXCL makes open fail with EEXIST when the name is taken, so only that error draws a new
    // name; success or any other error returns at once. After 100 taken names, errno is EEXIST.
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".part";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped. An
        // interrupted call is repeated, and a call that writes nothing sets EIO as its reason.
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

int syncByName(const QString &path, int flags, const std::function<int(int)> &sync)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int problem = 0;
    if (sync(fd) != 0)
        problem = errno;
    ::close(fd);
    return problem;
}

} // namespace

TFileOps::TFileOps() : sync(::fsync), rename(::rename) {}

QString FileErrorText(int errnum)
{
    if (errnum == EFBIG)
        return QStringLiteral("the file would exceed the file-size limit set for this session "
                              "(ulimit -f)");
    return QString::fromLocal8Bit(strerror(errnum));
}

bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *error, const TFileOps &ops)
{
    // A link is written through: the file it names gets the new bytes.
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    const QByteArray name = QFile::encodeName(target);
    QByteArray part;
    int fd = -1;
    // The lambda sees fd and part by reference, so it frees whatever exists when it runs; clearing
    // part keeps it from removing a name it must not touch.
    const auto fail = [&](int errnum) {
        if (error)
            *error = QStringLiteral("\"%1\" could not be written: %2").arg(shown(path), FileErrorText(errnum));
        if (fd >= 0)
            ::close(fd);
        if (!part.isEmpty())
            ::unlink(part.constData());
        return false;
    };
    fd = createBeside(name, part);
    if (fd < 0) {
        const int errnum = errno;
        // The last name tried was never created here and may belong to another file.
        part.clear();
        return fail(errnum);
    }
    // The new file keeps the old one's permissions.
    struct stat old {};
    // Skipped when the target does not exist yet, which leaves the mode the umask gave.
    if (::stat(name.constData(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0)
        return fail(errno);
    if (!writeAll(fd, bytes))
        return fail(errno);
    // Synced before the rename, so the target's name never points at bytes that are not yet on the
    // disk.
    if (ops.sync(fd) != 0)
        return fail(errno);
    const int closed = ::close(fd);
    // Cleared first so that fail does not close it a second time.
    fd = -1;
    if (closed != 0)
        return fail(errno);
    if (ops.rename(part.constData(), name.constData()) != 0)
        return fail(errno);
    part.clear(); // it has the file's name now
    // The new name lives in the target's folder, not the link's; a failure here leaves the new
    // file in place.
    const int folderProblem = syncByName(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY, ops.sync);
    if (folderProblem != 0) {
        if (error)
            *error = QStringLiteral("\"%1\" was written, but its folder could not be synced to the disk: %2")
                         .arg(shown(path), FileErrorText(folderProblem));
        return false;
    }
    return true;
}

bool SyncFile(const QString &path, QString *error)
{
    const int problem = syncByName(path, O_RDONLY, ::fsync);
    if (problem != 0 && error)
        *error = QStringLiteral("\"%1\" could not be synced to the disk: %2").arg(shown(path), FileErrorText(problem));
    return problem == 0;
}

bool SyncFolder(const QString &folder, QString *error)
{
    const int problem = syncByName(folder, O_RDONLY | O_DIRECTORY, ::fsync);
    if (problem != 0 && error)
        *error = QStringLiteral("The folder \"%1\" could not be synced to the disk: %2")
                     .arg(shown(folder), FileErrorText(problem));
    return problem == 0;
}

} // namespace lex
