// Where the program looks for its files.

#include "app/uProgramFolder.h"
#include "widgets/uFileDialogs.h"
#include "settings/uUserFolder.h"
#include "app/uUpgradeOffer.h"
#include "data/uDatabaseVersion.h"
#include "FakeDesktop.h"
#include "TestDb.h"
#include "data/uSqlite.h"
#include "transfer/uUpgrade.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lex;

namespace {

// Checks where the program finds and keeps its files. programLocation picks the folder from the
// executable path or from --home. learnerLocation decides whether to use that folder in place or
// the learner's own folder, which prepareUserFolder fills with copies and links. Other tests cover
// the Documents and XDG data folders, the offer of a newer installed word database, and the
// finishing or undoing of a carry that was cut short. Environment variables are saved and restored
// around the tests that change them, and the fake desktop records what the learner is asked and
// told.
TEST(ProgramFolder, TheExecutablesFolderOrTheOneGivenWithHome)
{
    QTemporaryDir home;
    // cleanPath makes the expected folder comparable with what programLocation returns.
    const QString h = QDir::cleanPath(home.path());
    struct Case {
        QStringList args;
        QString folder;
        bool error;
    };
    // --home works as two arguments or joined with "=". A missing folder reports an error and
    // falls back to the executable's folder. A bare --home with no value falls back silently.
    const Case cases[] = {
        {{"Lexomancer"}, "/opt/lex", false},
        {{"Lexomancer", "--home", h}, h, false},
        {{"Lexomancer", "--home=" + h}, h, false},
        {{"Lexomancer", "--home", h + "/missing"}, "/opt/lex", true},
        {{"Lexomancer", "--home"}, "/opt/lex", false},
    };
    for (const Case &c : cases) {
        QString error;
        // programFile is always the chosen folder plus the executable's name, even when --home
        // moves the folder.
        const ProgramLocation loc = programLocation(c.args, "/opt/lex/Lexomancer", &error);
        EXPECT_EQ(loc.folder, c.folder) << c.args.join(' ').toStdString();
        EXPECT_EQ(loc.programFile, c.folder + "/Lexomancer");
        EXPECT_EQ(!error.isEmpty(), c.error) << error.toStdString();
    }
}

TEST(ProgramFolder, ASystemInstallKeepsTheLearnersFilesInTheirOwnFolder)
{
    QTemporaryDir installed, user;
    const QString in = QDir::cleanPath(installed.path());
    QDir(in).mkpath("Help");
    QDir(in).mkpath("WordList");
    for (const char *name : {"Lexomancer", "Lexomancer.dll", "Lexomancer.Ini", "WordUnit.Ini", "SetLearnLevel.wav",
                             "WordList/GRE.wdl", "Help/LexomancerHelp_EN.htm"}) {
        QFile f(QDir(in).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each shipped file holds its own name, so a copy can be told apart from changed content.
        f.write(QByteArray("shipped ") + name);
    }
    const ProgramLocation program{in, in + "/Lexomancer", false};
    const QString mine = QDir(user.path()).filePath("Lexomancer");
    struct Case {
        const char *name;
        ProgramLocation program;
        bool writable;
        bool own; // the learner's own folder
    };
    // A writable install is used in place. A --home folder is used even when it is not writable.
    // Only an install that is both unwritable and not from --home moves to the learner's folder.
    const Case cases[] = {
        {"a portable folder", program, true, false},
        {"a folder named with --home", ProgramLocation{in, in + "/Lexomancer", true}, false, false},
        {"a system install", program, false, true},
    };
    for (const Case &c : cases) {
        QString error;
        const ProgramLocation loc = learnerLocation(c.program, c.writable, mine, &error);
        EXPECT_TRUE(error.isEmpty()) << c.name << ": " << error.toStdString();
        EXPECT_EQ(loc.folder, c.own ? QDir::cleanPath(mine) : in) << c.name;
        EXPECT_EQ(loc.programFile, loc.folder + "/Lexomancer") << c.name;
    }

    // The learner's files are copies; what the program ships is linked.
    const QDir u(mine);
    for (const char *name : {"Lexomancer.dll", "Lexomancer.Ini", "WordUnit.Ini", "WordList/GRE.wdl"}) {
        // Each of these is a regular file, not a symbolic link, so the learner's writes stay in
        // their own folder.
        EXPECT_TRUE(QFileInfo(u.filePath(name)).isFile() && !QFileInfo(u.filePath(name)).isSymLink()) << name;
    }
    // Help is linked as a whole folder, which is why the newer help written below appears without
    // another copy.
    for (const char *name : {"Lexomancer", "Help", "SetLearnLevel.wav"})
        EXPECT_TRUE(QFileInfo(u.filePath(name)).isSymLink()) << name;
    EXPECT_TRUE(QFileInfo(u.filePath("WordAudio")).isDir()) << "a folder for recordings";
    EXPECT_TRUE(QFileInfo(u.filePath("WordImage")).isDir());

    // Progress made, then an upgrade ships a new database and new help:
    // the learner's files stay, the new help shows through.
    {
        QFile progress(u.filePath("Lexomancer.dll"));
        ASSERT_TRUE(progress.open(QIODevice::WriteOnly));
        progress.write("the learner's progress");
    }
    {
        QFile newer(QDir(in).filePath("Lexomancer.dll"));
        ASSERT_TRUE(newer.open(QIODevice::WriteOnly));
        newer.write("a newer word database");
        QFile help(QDir(in).filePath("Help/LexomancerHelp_EN.htm"));
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        help.write("newer help");
    }
    // Running prepareUserFolder again over an existing folder copies nothing, so the learner's
    // database is not overwritten by the newer shipped one.
    const TUserFolder again = prepareUserFolder(in, mine);
    EXPECT_TRUE(again.copied.isEmpty());
    QFile kept(u.filePath("Lexomancer.dll"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the learner's progress");
    QFile help(u.filePath("Help/LexomancerHelp_EN.htm"));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    EXPECT_EQ(help.readAll(), "newer help");
}

TEST(ProgramFolder, AFolderThatCannotBeMadeIsSaidAndTheProgramsFolderStays)
{
    QTemporaryDir installed, user;
    // A plain file named "file" makes any path below it impossible to create.
    QFile blocker(QDir(user.path()).filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ProgramLocation program{QDir::cleanPath(installed.path()), installed.path() + "/Lexomancer", false};
    QString error;
    // The learner's folder would be chosen here, but because it cannot be made, the program's
    // folder is kept and the error is filled in.
    const ProgramLocation loc = learnerLocation(program, false, blocker.fileName() + "/Lexomancer", &error);
    EXPECT_EQ(loc.folder, program.folder);
    EXPECT_TRUE(error.contains("could not prepare your folder")) << error.toStdString();
}

TEST(ProgramFolder, FilesAreSavedInTheDocumentsFolderOrAtHomeWhileThereIsNone)
{
    QTemporaryDir home;
    // Both variables are restored at the end, and XDG_CONFIG_HOME is unset again if it was unset
    // before, so later tests see the original environment.
    const QByteArray homeBefore = qgetenv("HOME"), configBefore = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(".config").toUtf8());
    EXPECT_EQ(LearnersFolder(), home.path()) << "not a folder that is not there";
    ASSERT_TRUE(QDir(home.path()).mkdir("Documents"));
    EXPECT_EQ(LearnersFolder(), home.filePath("Documents"));
    qputenv("HOME", homeBefore);
    if (configBefore.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configBefore);
}

TEST(ProgramFolder, TheLearnersFolderFollowsXdgDataHome)
{
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/somewhere");
    EXPECT_EQ(defaultUserFolder(), "/tmp/somewhere/Lexomancer");
    // A relative XDG_DATA_HOME is ignored, and the default under the home folder's .local/share is
    // used instead.
    qputenv("XDG_DATA_HOME", "relative/not/allowed");
    EXPECT_EQ(defaultUserFolder(), QDir::home().filePath(".local/share/Lexomancer"));
    if (before.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", before);
}

TEST(ProgramFolder, ANewerInstalledWordDatabaseIsOfferedAndANoIsRemembered)
{
    lex::test::TestDb installed, mine;
    installed.addStandardWords();
    // user_version is the number databaseVersion reads. The checkpoint moves the write-ahead log
    // into the main file, so a reader opening the file by path sees the new version.
    installed.db().exec("PRAGMA user_version = 9");
    installed.db().checkpoint();
    mine.addStandardWords();
    mine.db().exec("update Words set ShowCount = 5 where Word = 'book'");
    mine.db().checkpoint();
    const QString myDatabase = QDir(mine.folder()).filePath("Lexomancer.dll");

    // The connection is closed so that the offer is free to replace the file.
    mine.db().close(); // as at a start: no program has it open
    lex::test::FakeDesktop desktop;
    desktop.answers = {false};
    // Declining leaves the learner's version unchanged, and the decline is remembered for that
    // version, so asking again on a later day says nothing.
    offerNewerWordDatabase(installed.folder(), mine.folder(), desktop, QDate(2026, 5, 1));
    ASSERT_EQ(desktop.questions.size(), 1);
    EXPECT_TRUE(desktop.questions[0].contains("newer word database"));
    EXPECT_EQ(databaseVersion(myDatabase), kWordDatabaseVersion) << "no: nothing changes";
    offerNewerWordDatabase(installed.folder(), mine.folder(), desktop, QDate(2026, 5, 2));
    EXPECT_EQ(desktop.questions.size(), 1) << "not asked again for the same version";

    // A higher version is offered again even after the earlier no.
    installed.db().exec("PRAGMA user_version = 10"); // a later upgrade
    installed.db().checkpoint();
    desktop.answers = {true};
    offerNewerWordDatabase(installed.folder(), mine.folder(), desktop, QDate(2026, 6, 1));
    ASSERT_EQ(desktop.questions.size(), 2);
    ASSERT_EQ(desktop.infos.size(), 1) << desktop.errors.join('\n').toStdString();
    // The info names the kept copy of the old database, whose name is built from the date passed
    // in.
    EXPECT_TRUE(desktop.infos[0].contains("Lexomancer-2026-06-01.dll"));
    // The fixture's words with learner data: four with a level, book with a
    // count, two in an own list.
    EXPECT_TRUE(desktop.infos[0].contains("the learning levels, show counts and edits of 7 words\n"))
        << desktop.infos[0].toStdString();
    EXPECT_EQ(databaseVersion(myDatabase), 10);
    // A fresh connection reads the replaced file, because the fixture's connection was closed
    // before the swap.
    SqliteDb now; // the file now in place, not the one the fixture opened
    now.open(myDatabase, SqliteDb::Mode::ReadOnly);
    Statement count = now.prepare("select ShowCount from Words where Word = 'book'");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.columnInt64(0), 5) << "the count carried";
}

// A carry stopped by a kill is finished or undone at the next start, and
// the learner is told which.
TEST(ProgramFolder, ACarryStoppedLastTimeIsFinishedOrUndoneAndSaidSo)
{
    struct Case {
        transfer::TCarryStep stoppedAfter;
        int version; // of the database in place afterwards
        const char *says;
    };
    // A stop after Filled happens before the swap, so the carry is undone and the old version
    // stays. A stop after Swapped already has the new file in place, so the carry is finished at
    // version 9.
    for (const Case &c : {Case{transfer::TCarryStep::Filled, kWordDatabaseVersion, "undone"},
                          Case{transfer::TCarryStep::Swapped, 9, "finished"}}) {
        lex::test::TestDb installed, mine;
        installed.addStandardWords();
        installed.db().exec("PRAGMA user_version = 9");
        installed.db().checkpoint();
        mine.addStandardWords();
        mine.db().close();
        // The callback returns false at the chosen step, so carryProgress stops there and leaves
        // its work half done.
        transfer::carryProgress(mine.folder(), installed.dbPath(), QDate(2026, 5, 1),
                                [&](transfer::TCarryStep step) { return step != c.stoppedAfter; });

        lex::test::FakeDesktop desktop;
        finishInterruptedUpgrade(mine.folder(), desktop);
        ASSERT_EQ(desktop.infos.size(), 1) << c.says;
        EXPECT_TRUE(desktop.infos[0].contains(c.says)) << desktop.infos[0].toStdString();
        EXPECT_EQ(databaseVersion(QDir(mine.folder()).filePath("Lexomancer.dll")), c.version) << c.says;
        // A second start finds nothing pending and says nothing more.
        finishInterruptedUpgrade(mine.folder(), desktop);
        EXPECT_EQ(desktop.infos.size(), 1) << "said once";
    }
}

} // namespace
