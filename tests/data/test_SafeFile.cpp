// Whole files or nothing: a full disk, a failed sync or a failed rename
// leaves the old file as it was and says so.

#include "FullDisk.h"
#include "data/uSafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

using namespace lex;
using lex::test::FullDisk;

namespace {

// A missing file reads as the marker text, which matches none of the expected contents.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(WriteWholeFile, AFullDiskKeepsTheOldFileAndNamesTheFileSizeLimit)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Lexomancer.Ini");
    ASSERT_TRUE(WriteWholeFile(path, "[Run]\nRunTimes=40\n"));
    {
        // While full is in scope writes run out of room; leaving the block gives room back.
        FullDisk full;
        QString error;
        EXPECT_FALSE(WriteWholeFile(path, QByteArray(4096, 'x'), &error));
        EXPECT_TRUE(error.contains("Lexomancer.Ini")) << error.toStdString();
        EXPECT_TRUE(error.contains("would exceed the file-size limit set for this session")) << error.toStdString();
    }
    EXPECT_EQ(contents(path), "[Run]\nRunTimes=40\n");
    // Only the real file is left, so the writer removed its temporary file after failing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Lexomancer.Ini"}) << "no temporary file left";

    ASSERT_TRUE(WriteWholeFile(path, "new")); // with room again
    EXPECT_EQ(contents(path), "new");
}

TEST(WriteWholeFile, AFolderThatCannotBeWrittenIsReported)
{
    QString error;
    // A folder under /proc that cannot be made; the message must still name the file.
    EXPECT_FALSE(WriteWholeFile("/proc/no/such/folder/file.txt", "x", &error));
    EXPECT_TRUE(error.contains("file.txt"));
}

// A system call of the writer that fails, and what is on the disk then.
struct FailedCall {
    const char *label;
    int failingSync;   // which call of sync fails (1: the file's, 2: the folder's), 0: none
    bool failingRename;
    const char *says;
    QByteArray left; // the file's bytes afterwards
};

class WriterCall : public ::testing::TestWithParam<FailedCall> {};

TEST_P(WriterCall, ThatFailsIsReported)
{
    const FailedCall &c = GetParam();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Lexomancer.udf");
    ASSERT_TRUE(WriteWholeFile(path, "old"));
    // Counts calls of sync from 1, so a failingSync of 0 never matches and no sync fails.
    int syncs = 0;
    TFileOps ops;
    // The real sync is kept so every call that is not meant to fail still reaches the disk.
    const auto realSync = ops.sync;
    ops.sync = [&](int fd) {
        if (++syncs == c.failingSync) {
            errno = EIO;
            return -1;
        }
        return realSync(fd);
    };
    if (c.failingRename)
        ops.rename = [](const char *, const char *) {
            errno = EXDEV;
            return -1;
        };

    QString error;
    EXPECT_FALSE(WriteWholeFile(path, "new", &error, ops));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    EXPECT_TRUE(error.contains(c.says)) << error.toStdString();
    EXPECT_EQ(contents(path), c.left);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Lexomancer.udf"}) << "no temporary file left";
}

// A failed sync of the file or a failed rename leaves the old bytes; a failed sync of the folder
// comes after the rename, so the new bytes are in place yet the write is still reported as failed.
INSTANTIATE_TEST_SUITE_P(
    Calls, WriterCall,
    ::testing::Values(FailedCall{"syncOfTheFile", 1, false, strerror(EIO), "old"},
                      FailedCall{"rename", 0, true, strerror(EXDEV), "old"},
                      // The new file is in place, but its name may not survive a power cut.
                      FailedCall{"syncOfTheFolder", 2, false, "its folder could not be synced", "new"}),
    [](const auto &param) { return std::string(param.param.label); });

// Writing through a symbolic link must replace the target's bytes, keep the link a link and keep
// the target's permissions.
TEST(WriteWholeFile, KeepsTheOldFilesPermissionsAndWritesThroughALink)
{
    QTemporaryDir dir;
    const QString real = QDir(dir.path()).filePath("real.Ini");
    const QString link = QDir(dir.path()).filePath("Lexomancer.Ini");
    ASSERT_TRUE(WriteWholeFile(real, "old"));
    ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QFile::link(real, link));

    ASSERT_TRUE(WriteWholeFile(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(real), "new");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    // Masking with 0777 keeps only the permission bits; ReadOwner plus WriteOwner is 0600.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

} // namespace
