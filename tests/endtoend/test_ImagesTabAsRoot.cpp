// The Images tab of the Lexomancer executable itself, started as this
// machine's tests are, by root, with nothing in its environment that
// switches the browser engine's sandbox off: the engine starts, the
// program goes on, and it ends as usual, keeping the session's settings.
// (As another user the same is checked; there the sandbox stays on.)

#include "ProgramUnderX.h"
#include "XSession.h"

#include "settings/uIniFile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>

using namespace lex;
using namespace lex::test;

namespace {

// The processes of the pages the browser engine shows for the program:
// its helper, which the program starts, starts them in turn (they keep the
// helper's command line).
int pageProcesses(qint64 pid)
{
    QHash<qint64, qint64> parents;
    QHash<qint64, bool> engine; // whether the process runs the engine's helper
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (!stat.open(QIODevice::ReadOnly) || !command.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold blanks and brackets.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> rest = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (rest.size() < 2)
            continue;
        parents.insert(entry.toLongLong(), rest[1].toLongLong());
        engine.insert(entry.toLongLong(), command.readAll().contains("QtWebEngineProcess"));
    }
    int pages = 0;
    for (auto it = parents.cbegin(); it != parents.cend(); ++it)
        if (engine.value(it.key()) && engine.value(it.value()) && parents.value(it.value()) == pid)
            ++pages;
    return pages;
}

// Whether the process runs: it has not ended, nor is it an ended process
// that nobody has waited for yet.
bool processRuns(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    return !text.mid(text.lastIndexOf(')') + 2).startsWith('Z');
}

class ImagesTabAsRootTest : public ProgramUnderX<::testing::Test> {
protected:
    XSession session;
};

TEST_F(ImagesTabAsRootTest, TheBrowserStartsAndTheProgramEndsAsUsual)
{
    ASSERT_TRUE(XSession::hasDisplay()) << "runs under an X server (xvfb-run)";
    ASSERT_TRUE(session.startWindowManager());

    // Last time the learner stopped at "abandon"; the search site is a
    // dictionary folder, looked up without asking whether the computer is
    // online, so that no page of the internet is needed.
    ASSERT_TRUE(install.stoppedLastTimeAt("abandon"));
    const QString dictionary = install.path("Dictionary");
    QDir().mkpath(dictionary);
    QFile page(QDir(dictionary).filePath("abandon.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<!DOCTYPE html><html><head><title>abandon</title></head><body><h1>abandon</h1></body></html>");
    page.close();
    TIniFile ini;
    ASSERT_TRUE(ini.load(install.settingsFile()));
    ini.writeString("Run", "UseInternetGoogleImages", "0");
    ini.writeString("Run", "CurrentRequestURLIndex", "0");
    ini.writeString("SearchWordOnWeb", "RequestURL_1", "Dictionary " + dictionary);
    ASSERT_TRUE(ini.save(install.settingsFile()));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("QTWEBENGINE_CHROMIUM_FLAGS");
    env.remove("QTWEBENGINE_DISABLE_SANDBOX");
    ASSERT_TRUE(
        XSession::start(program, QStringLiteral(LEX_PROGRAM), install.folder(), env, install.path("program.log")));
    const qint64 pid = program.processId();
    const QString window = XSession::waitForWindow(pid, "^Lexomancer$");
    ASSERT_FALSE(window.isEmpty()) << log().toStdString();

    // Without recordings the first start explains where they go.
    ASSERT_TRUE(answer("Welcome to Lexomancer", "Return"));
    ASSERT_TRUE(waitUntil([&] { return XSession::focusedWindow() == window; }));

    // Enter in the Goto box reopens the last set at "abandon".
    XSession::keys({"ctrl+g", "Return"});
    ASSERT_TRUE(waitUntil([&] { return install.field("abandon", "ShowCount").toInt() == 1; })) << log().toStdString();

    // A click on the Images tab, the one after Property: the tab strip lies
    // below the word strip (the top bar, 172 pixels of word strip and the
    // splitter's 6).
    ASSERT_TRUE(XSession::run("xdotool", {"mousemove", "--window", window, "100", "193", "click", "1"}).ok);
    // The tab looks the word up: the engine starts, and a page of its own
    // shows the dictionary's page.
    const auto runs = [pid] { return processRuns(pid); };
    EXPECT_TRUE(waitUntil([&] { return pageProcesses(pid) > 0 || !runs(); })) << log().toStdString();
    ASSERT_TRUE(runs()) << "the program ended when the tab opened\n" << log().toStdString();
    EXPECT_GT(pageProcesses(pid), 0) << "no page was shown\n" << log().toStdString();

    // Closed by the window system, as by the title bar's close button. The
    // window is found again: the browser's drawing has it made anew.
    const QString shown = XSession::waitForWindow(pid, "^Lexomancer$");
    ASSERT_TRUE(XSession::close(shown));
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << log().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << log().toStdString();

    // The session's settings were written.
    TIniFile after;
    ASSERT_TRUE(after.load(install.settingsFile()));
    EXPECT_EQ(after.readInteger("Run", "RunTimes", 0), 1);
    EXPECT_EQ(after.readString("Run", "LastWord", ""), "abandon");
    EXPECT_EQ(after.readString("SearchWordOnWeb", "RequestURL_1", ""), "Dictionary " + dictionary);
}

} // namespace
