// The word database files Lexmigrate is given: a file that is none, or a
// damaged one, is refused without a byte of it or beside it changed; the
// old database is read with what its write-ahead log holds.

#include "../data/BadDatabases.h"
#include "TransferFixture.h"

#include <unistd.h>

#include <tuple>

namespace lex::transfer::test {
namespace {

using lex::test::entriesBeside;
using lex::test::fileBytes;

struct BadDatabase {
    const char *label;
    void (*make)(const QString &path);
    const char *says;
};

// Each bad file, given as the old database (true) or the new one (false).
class RefusedDatabase : public TransferTest,
                        public ::testing::WithParamInterface<std::tuple<BadDatabase, bool>> {};

TEST_P(RefusedDatabase, IsNamedAndLeftExactlyAsItWas)
{
    const auto &[bad, asOld] = GetParam();
    QTemporaryDir folder;
    const QString file = databasePathIn(folder.path());
    bad.make(file);
    const QByteArray before = fileBytes(file);
    const QStringList beside = entriesBeside(file);
    addOldWords();
    addNewWords();

    if (asOld) {
        EXPECT_FALSE(dm.OpenOldDatabase(folder.path()));
        EXPECT_FALSE(dm.hasExportSet());
    } else {
        exportAndLoad();
        EXPECT_FALSE(dm.ImportUserData(folder.path(), TImportOptions{}).has_value());
        EXPECT_EQ(ui.infos.size(), 1); // the export's, no completion
    }
    ASSERT_EQ(ui.errors.size(), 1);
    EXPECT_TRUE(ui.errors[0].contains(QDir::toNativeSeparators(file))) << ui.errors[0].toStdString();
    EXPECT_TRUE(ui.errors[0].contains(bad.says)) << ui.errors[0].toStdString();
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(entriesBeside(file), beside) << "no -wal or -shm file left";
    EXPECT_EQ(ui.busyDepth, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedDatabase,
    ::testing::Combine(
        ::testing::Values(
            BadDatabase{"empty", [](const QString &p) { lex::test::writeFileBytes(p, ""); },
                        "the file is empty"},
            BadDatabase{"foreign", [](const QString &p) { lex::test::makeForeignDatabase(p, false); },
                        "has no table Words"},
            BadDatabase{"foreignWithLog",
                        [](const QString &p) { lex::test::makeForeignDatabase(p, true); },
                        "has no table Words"},
            BadDatabase{"damaged", lex::test::makeDamagedWordDatabase, "is damaged"}),
        ::testing::Bool()),
    [](const auto &param) {
        return std::string(std::get<0>(param.param).label) +
               (std::get<1>(param.param) ? "AsOld" : "AsNew");
    });

// What a killed Lexomancer leaves: the database file, and beside it the
// write-ahead log with every change since the last checkpoint.
class CrashedInstallation : public TransferTest {
protected:
    void SetUp() override
    {
        old.db().exec("PRAGMA wal_checkpoint(TRUNCATE)"); // the tables are in the file
        old.db().exec("PRAGMA wal_autocheckpoint=0");      // the words will not be
        addOldWords();
        crashedFile = databasePathIn(crashed.path());
        ASSERT_TRUE(QFile::copy(old.dbPath(), crashedFile));
        ASSERT_TRUE(QFile::copy(old.dbPath() + "-wal", crashedFile + "-wal"));
        ASSERT_TRUE(QFile::copy(old.dbPath(), databasePathIn(fileOnly.path())));
    }

    QTemporaryDir crashed, fileOnly;
    QString crashedFile;
};

TEST_F(CrashedInstallation, ExportsTheProgressStillInTheLog)
{
    const QByteArray before = fileBytes(crashedFile);
    ASSERT_TRUE(dm.OpenOldDatabase(crashed.path())) << ui.errors.join("\n").toStdString();
    EXPECT_EQ(column(dm.exportSet(), "Word"), (QVariantList{"abandon", "book", "ab"}));
    EXPECT_EQ(column(dm.exportSet(), "ShowCount"), (QVariantList{qint64(5), qint64(2), qint64(1)}));
    EXPECT_EQ(fileBytes(crashedFile), before) << "the old database was written to";

    // The file alone holds none of it.
    ASSERT_TRUE(dm.OpenOldDatabase(fileOnly.path())) << ui.errors.join("\n").toStdString();
    EXPECT_TRUE(dm.exportSet().rows.isEmpty());
}

TEST_F(CrashedInstallation, InAReadOnlyFolderIsRefusedSayingSo)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the super-user may write into any folder";
    QFile::setPermissions(crashed.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool opened = dm.OpenOldDatabase(crashed.path());
    QFile::setPermissions(crashed.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_FALSE(opened);
    ASSERT_EQ(ui.errors.size(), 1);
    EXPECT_TRUE(ui.errors[0].contains("is read-only")) << ui.errors[0].toStdString();
}

} // namespace
} // namespace lex::transfer::test
