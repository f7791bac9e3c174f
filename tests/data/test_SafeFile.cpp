// Whole files or nothing: a full disk leaves the old file as it was and
// says so.

#include "FullDisk.h"
#include "data/uSafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lex;
using lex::test::FullDisk;

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(WriteWholeFile, AFullDiskKeepsTheOldFileAndSaysSo)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Lexomancer.Ini");
    ASSERT_TRUE(WriteWholeFile(path, "[Run]\nRunTimes=40\n"));
    {
        FullDisk full;
        QString error;
        EXPECT_FALSE(WriteWholeFile(path, QByteArray(4096, 'x'), &error));
        EXPECT_TRUE(error.contains("Lexomancer.Ini")) << error.toStdString();
    }
    EXPECT_EQ(contents(path), "[Run]\nRunTimes=40\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Lexomancer.Ini"}) << "no temporary file left";

    ASSERT_TRUE(WriteWholeFile(path, "new")); // with room again
    EXPECT_EQ(contents(path), "new");
}

TEST(WriteWholeFile, AFolderThatCannotBeWrittenIsReported)
{
    QString error;
    EXPECT_FALSE(WriteWholeFile("/proc/no/such/folder/file.txt", "x", &error));
    EXPECT_TRUE(error.contains("file.txt"));
}

} // namespace
