#pragma once
// Writing a whole file so that it is either all there or the old file
// stays as it was. The bytes go into a new file beside the old one; every
// write, the sync of the new file to the disk (a file system may only find
// out then that the disk is full) and the rename that puts it in the old
// one's place are checked, and the folder is synced last so that the new
// name survives a power cut as well.

#include <QByteArray>
#include <QString>

#include <functional>

namespace lex {

// The system calls whose failure the writer must notice; a test puts
// failing ones in their place.
struct TFileOps {
    // fsync(2): a file's bytes, or a folder's names, onto the disk.
    std::function<int(int fd)> sync;
    // rename(2): the new file takes the old one's name in one step.
    std::function<int(const char *from, const char *to)> rename;

    TFileOps();
};

// False, with the file's name and the system's reason in *error, when the
// file could not be written. Up to the rename nothing of the attempt is
// left behind and the old file is as it was; a folder that cannot be synced
// after it is reported too, with the new file in place.
bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                    const TFileOps &ops = TFileOps());

// The system's reason for an errno value, in words. A write past the
// file-size limit (EFBIG) is named as that limit, which the system's own
// words ("File too large") leave unclear.
QString FileErrorText(int errnum);

// Syncs a file's bytes, or a folder's names, to the disk; false with the
// name and the reason in *error when that fails.
bool SyncFile(const QString &path, QString *error = nullptr);
bool SyncFolder(const QString &folder, QString *error = nullptr);

} // namespace lex
