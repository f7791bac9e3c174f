// Telling a word database from any other file without writing to it.

#include "BadDatabases.h"
#include "TestDb.h"
#include "data/uDatabaseCheck.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace lex;
using namespace lex::test;

namespace {

// Fixture giving each test its own temporary folder; QTemporaryDir removes the folder and
// everything in it when the fixture is destroyed after the test.
class DatabaseCheck : public ::testing::Test {
protected:
    // Builds the same full path on every call for a given name, so tests call path() again rather
    // than keeping the string.
    QString path(const QString &name = QStringLiteral("Lexomancer.dll")) const
    {
        return QDir(dir.path()).filePath(name);
    }
    QTemporaryDir dir;
};

TEST_F(DatabaseCheck, AcceptsAWordDatabaseAndSaysNothing)
{
    makeWordDatabase(path());
    // Preset to a non-empty text so the test proves that a successful check clears the message
    // rather than leaving it alone.
    QString problem = QStringLiteral("untouched");
    EXPECT_TRUE(CheckWordDatabase(path(), &problem));
    EXPECT_EQ(problem, QString());
    EXPECT_TRUE(CheckWordDatabase(path())); // the message is optional
}

TEST_F(DatabaseCheck, AcceptsADatabaseThatLexomancerHoldsOpen)
{
    // TestDb keeps its own connection open with changes still in the write-ahead log, so the check
    // must read a database another connection is using.
    TestDb open; // its connection stays open, with changes in the log
    open.addStandardWords();
    QString problem;
    EXPECT_TRUE(CheckWordDatabase(open.dbPath(), &problem)) << problem.toStdString();
}

// One refused file: label names the test instance, make builds the file at the given path (or
// nothing, for the missing case), and says is text the message must contain.
struct BadFile {
    const char *label;
    void (*make)(const QString &path);
    const char *says;
};

class RefusedFile : public DatabaseCheck, public ::testing::WithParamInterface<BadFile> {};

TEST_P(RefusedFile, IsNamedAndLeftExactlyAsItWas)
{
    GetParam().make(path());
    // File bytes and the folder listing are taken before the check so the two comparisons below
    // can prove that nothing was written or created.
    const QByteArray before = fileBytes(path());
    const QStringList beside = entriesBeside(path());

    QString problem;
    EXPECT_FALSE(CheckWordDatabase(path(), &problem));
    // The message must name the file with the platform's own separators, as a learner would see
    // it.
    EXPECT_TRUE(problem.contains(QDir::toNativeSeparators(path()))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(GetParam().says)) << problem.toStdString();
    EXPECT_EQ(fileBytes(path()), before);
    EXPECT_EQ(entriesBeside(path()), beside) << "no -wal or -shm file left";
}

// The header case writes only the 16-byte SQLite header string; the garbage case adds junk after
// it, so it passes a header test but cannot be opened. The last lambda turns each label into the
// instance name.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFile,
    ::testing::Values(
        BadFile{"missing", [](const QString &) {}, "was not found"},
        BadFile{"folder", [](const QString &p) { QDir().mkpath(p); }, "is a folder"},
        BadFile{"empty", [](const QString &p) { writeFileBytes(p, ""); }, "the file is empty"},
        BadFile{"text", [](const QString &p) { writeFileBytes(p, "abandon|to leave\n"); },
                "is no database file"},
        BadFile{"cutHeader",
                [](const QString &p) { writeFileBytes(p, QByteArray("SQLite format 3\0", 16)); },
                "is no database file"},
        BadFile{"garbageAfterHeader",
                [](const QString &p) {
                    // 16 header bytes plus 4080 filler bytes make a 4096-byte file.
                    writeFileBytes(p, QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x7f'));
                },
                "cannot be opened"},
        BadFile{"foreignDatabase", [](const QString &p) { makeForeignDatabase(p, false); },
                "has no table Words"},
        BadFile{"foreignDatabaseWithLog", [](const QString &p) { makeForeignDatabase(p, true); },
                "has no table Words"},
        BadFile{"withoutMorphemeTable",
                [](const QString &p) { makeWordDatabase(p, "DROP TABLE WordFactor"); },
                "has no table WordFactor"},
        BadFile{"withoutShowCount",
                [](const QString &p) {
                    // The Words table still exists but lacks one column, so the check has to look
                    // at fields and not only at table names.
                    makeWordDatabase(p, "ALTER TABLE Words DROP COLUMN ShowCount", false);
                },
                "its table Words lacks the field ShowCount"},
        BadFile{"damaged", makeDamagedWordDatabase, "is damaged"}),
    [](const auto &param) { return std::string(param.param.label); });

// Only some message is required here, not a particular text.
TEST_F(DatabaseCheck, AnEmptyPathIsRefused)
{
    QString problem;
    EXPECT_FALSE(CheckWordDatabase(QString(), &problem));
    EXPECT_FALSE(problem.isEmpty());
}

// A database whose tables were made, and never checkpointed, while
// another connection was open: the main file holds none of them, the
// write-ahead log holds all. A copy of the two is what a crash leaves.
TEST_F(DatabaseCheck, ReadsWhatTheWriteAheadLogHolds)
{
    const QString original = path("running.dll");
    SqliteDb running;
    running.open(original, SqliteDb::Mode::Create);
    // With automatic checkpoints off, the created tables stay in the log and never reach the main
    // file while running is open.
    running.exec("PRAGMA wal_autocheckpoint=0");
    running.exec(wordDatabaseSchema());
    ASSERT_TRUE(QFile::copy(original, path()));
    ASSERT_TRUE(QFile::copy(original + "-wal", path() + "-wal"));
    // alone.dll is the main file without its log, the state a copy of the file by itself would be
    // in.
    ASSERT_TRUE(QFile::copy(original, path("alone.dll")));
    const QByteArray before = fileBytes(path());

    QString problem;
    EXPECT_TRUE(CheckWordDatabase(path(), &problem)) << problem.toStdString();
    // The check must read the log without moving its pages into the main file.
    EXPECT_EQ(fileBytes(path()), before) << "the log was not copied into the file";
    EXPECT_FALSE(CheckWordDatabase(path("alone.dll"), &problem));
    EXPECT_TRUE(problem.contains("has no table Words")) << problem.toStdString();
}

TEST_F(DatabaseCheck, AReadOnlyFolderIsNamedWhenTheLogCannotBeRead)
{
    // The super-user ignores folder permissions, so the read-only folder would not stop anything
    // and the test cannot show the refusal.
    if (geteuid() == 0)
        GTEST_SKIP() << "the super-user may write into any folder";
    const QString folder = QDir(dir.path()).filePath("disc");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath("Lexomancer.dll");
    makeWordDatabase(file);
    // Read and enter only: nothing can be created in the folder beside the database.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);

    QString problem;
    EXPECT_FALSE(CheckWordDatabase(file, &problem));
    // Write access is given back before the expectations so QTemporaryDir can delete the folder
    // afterwards.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(problem.contains("is read-only")) << problem.toStdString();
    EXPECT_TRUE(problem.contains("copy the whole folder")) << problem.toStdString();
}

} // namespace
