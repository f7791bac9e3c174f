// "Lexmigrate --sync FOLDER": one round for an installation from the
// command line, through the sync folder its settings name.

#include "TestDb.h"
#include "data/uSqlite.h"
#include "settings/uIniFile.h"
#include "sync/uSyncCommand.h"
#include "sync/uSyncFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lex;
using namespace lex::sync;
using lex::test::TestDb;

namespace {

// The exit code, plus everything the command wrote to its output and error streams.
struct Outcome {
    int code;
    QString out, err;
};

Outcome run(const QStringList &arguments)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    // The command writes into QTextStreams over strings. Flushing them afterwards is what moves
    // buffered text into out and err before they are returned.
    const int code = RunSyncCommand(arguments, o, e);
    o.flush();
    e.flush();
    return {code, out, err};
}

void settingsIn(const QString &folder, const QString &syncFolder)
{
    // Saves Sync/SyncFolder into "Lexomancer.Ini" in the installation folder. An empty syncFolder
    // is how the tests turn sync off. A failing ASSERT here ends only this helper, not the calling
    // test.
    TIniFile ini;
    ini.writeString("Sync", "SyncFolder", syncFolder);
    ASSERT_TRUE(ini.save(QDir(folder).filePath("Lexomancer.Ini")));
}

} // namespace

TEST(SyncCommand, RunsARoundThroughTheFolderTheSettingsName)
{
    QTemporaryDir shared;
    TestDb desk;
    desk.addStandardWords();
    settingsIn(desk.folder(), shared.path());
    // Another computer marked abase as mastered.
    const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(60);
    // The laptop's file holds a Showing with seq 1 and a Mark with seq 2 whose ref, 1, points back
    // at that showing. Both are stamped a minute past the current time.
    ASSERT_TRUE(AppendToDeviceFile(shared.path(), {1, "laptop", "laptop"},
                                   {{Kind::Showing, 1, later, "abase", {}, {}, 0},
                                    {Kind::Mark, 2, later.addSecs(3), "abase", "A", "3", 1}}));
    // The first run reports one updated word and sets abase to "A".
    const Outcome first = run({"--sync", desk.folder()});
    EXPECT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_EQ(first.out, "1 word updated from laptop\n");
    EXPECT_EQ(desk.value("abase", "LearnLevel").toString(), "A");
    // The installation joined and wrote its own file beside the laptop's.
    EXPECT_EQ(QDir(shared.path()).entryList({"*.lexsync"}, QDir::Files).size(), 2);
    // A second run over the same folder finds nothing it has not already taken.
    const Outcome again = run({"--sync", desk.folder()});
    EXPECT_EQ(again.code, 0);
    EXPECT_EQ(again.out, "Nothing new from the other computers.\n");
}

TEST(SyncCommand, SaysWhyWhenItCannotRun)
{
    QTemporaryDir shared, empty;
    TestDb off, missing;
    settingsIn(off.folder(), "");
    settingsIn(missing.folder(), QDir(shared.path()).filePath("gone"));
    struct Case {
        QStringList arguments;
        int code;
        const char *says;
    };
    // Usage problems (no folder, no installation, sync off) exit with 2. A sync folder that is
    // named but absent exits with 1. Each case checks only that the error text contains the
    // phrase.
    const Case cases[] = {
        {{"--sync"}, 2, "takes the folder"},
        {{"--sync", empty.path()}, 2, "No Lexomancer installation"},
        {{"--sync", off.folder()}, 2, "Sync is off"},
        {{"--sync", missing.folder()}, 1, "does not exist"},
    };
    for (const Case &c : cases) {
        const Outcome o = run(c.arguments);
        EXPECT_EQ(o.code, c.code) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(o.err.contains(c.says)) << o.err.toStdString();
    }
}
