// The program as it is started and used: the Lexomancer executable itself
// (its own sound player, speech and desktop, its own start-up order) on a
// fresh installation with a real recording, under a real X server with a
// window manager, driven by keys sent through the window system. Once on
// this machine's media framework as it is, once on one without the
// playback plugins, as on a minimal installation. No sound server is
// needed: one may be there or not.

#include "ProgramUnderX.h"
#include "XSession.h"

#include "settings/uIniFile.h"

#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cmath>

using namespace lex;
using namespace lex::test;

namespace {

// A short tone as a 16-bit mono WAV file.
bool writeTone(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const int rate = 8000, samples = 1600;
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (int i = 0; i < samples; ++i)
        out << qint16(std::lround(6000 * std::sin(2 * M_PI * 440 * i / rate)));
    return out.status() == QDataStream::Ok;
}

// The media framework's core elements only: what a machine has before the
// playback plugin packages are installed.
QString coreElementsOnly(const QTemporaryDir &dir)
{
    const QString plugins = QDir(dir.path()).filePath("gst-plugins");
    QDir().mkpath(plugins);
    QDirIterator it("/usr/lib", {"libgstcoreelements.so"}, QDir::Files, QDirIterator::Subdirectories);
    if (it.hasNext())
        QFile::link(it.next(), QDir(plugins).filePath("libgstcoreelements.so"));
    return plugins;
}

struct Machine {
    const char *name;
    bool withoutPlaybackPlugins;
};

class AsAssembledTest : public ProgramUnderX<::testing::TestWithParam<Machine>> {
protected:
    int showCount(const QString &word) { return install.field(word, "ShowCount").toInt(); }
    QString level(const QString &word) { return install.field(word, "LearnLevel").toString(); }
    int wordsShown() { return install.scalar("select count(*) from Words where ShowCount > 0").toInt(); }
    QTemporaryDir scratch;
};



TEST_P(AsAssembledTest, ALearnersFirstMinutesLeaveTheFilesRight)
{
    ASSERT_TRUE(XSession::hasDisplay()) << "runs under an X server (xvfb-run)";
    ASSERT_TRUE(windowManagerRuns());

    // Last time the learner stopped at "abandon", in the whole database
    // from A to Z; "abandon" has a recording.
    ASSERT_TRUE(writeTone(install.path("WordAudio/a/abandon.wav")));
    ASSERT_TRUE(install.stoppedLastTimeAt("abandon"));
    const QString otherLevels =
        "select group_concat(Word || LearnLevel) from Words where LearnLevel <> '' and Word <> 'ability'";
    const QString levelsBefore = install.scalar(otherLevels).toString();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("LC_ALL");
    env.remove("LC_MESSAGES");
    env.insert("LANG", "C.UTF-8");
    if (GetParam().withoutPlaybackPlugins) {
        env.insert("GST_PLUGIN_SYSTEM_PATH_1_0", coreElementsOnly(scratch));
        env.insert("GST_REGISTRY_1_0", QDir(scratch.path()).filePath("registry.bin"));
        env.remove("GST_PLUGIN_PATH");
        env.remove("GST_PLUGIN_PATH_1_0");
    }
    ASSERT_TRUE(XSession::start(program, QStringLiteral(LEX_PROGRAM), install.folder(), env, install.path("program.log")));
    const qint64 pid = program.processId();

    // The first start asks its questions once; Enter keeps the answers
    // offered. With a recording folder the tip of the day comes next; Esc
    // closes it, and its release must not minimise the window.
    const QString window = XSession::waitForWindow(pid, "^Lexomancer$");
    ASSERT_FALSE(window.isEmpty()) << log().toStdString();
    ASSERT_TRUE(answer("Welcome to Lexomancer", "Return"));
    const QString tip = XSession::waitForWindow(pid, "Tip of the day");
    ASSERT_FALSE(tip.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return XSession::focusedWindow() == tip; }))
        << XSession::focusedWindow().toStdString() << " is focused, not the tip " << tip.toStdString();
    XSession::keys({"Escape"});
    ASSERT_TRUE(waitUntil([&] { return XSession::windows(pid, "Tip of the day").isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return XSession::focusedWindow() == window; }));

    // Enter in the Goto box reopens the last set at the recorded word.
    XSession::keys({"ctrl+g", "Return"});
    ASSERT_TRUE(waitUntil([&] { return showCount("abandon") == 1; })) << log().toStdString();
    EXPECT_TRUE(XSession::viewable(window)) << "the Esc that closed the tip left the window alone";
    XSession::keys({"KP_Add"});
    ASSERT_TRUE(waitUntil([&] { return wordsShown() == 2; }));

    // A jump by word, then keypad 1 marks the word jumped to.
    XSession::keys({"ctrl+g"});
    XSession::type("ability");
    XSession::keys({"Return"});
    ASSERT_TRUE(waitUntil([&] { return showCount("ability") == 1; }));
    XSession::keys({"KP_1"});

    // F9 opens the word-set dialog; Esc closes it and nothing else.
    XSession::keys({"F9"});
    const QString dialog = XSession::waitForWindow(pid, "Select Word List");
    ASSERT_FALSE(dialog.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return XSession::focusedWindow() == dialog; }));
    XSession::keys({"Escape"});
    ASSERT_TRUE(waitUntil([&] { return XSession::windows(pid, "Select Word List").isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return XSession::focusedWindow() == window; }));
    XSession::keys({"KP_Add"}); // moving on writes the level
    ASSERT_TRUE(waitUntil([&] { return wordsShown() == 4; })) << "the window still studies";
    EXPECT_TRUE(waitUntil([&] { return level("ability") == "A"; })) << "keypad 1 marked the word";
    EXPECT_TRUE(XSession::viewable(window)) << "Esc in the dialog did not minimise the window";

    // F8 twice: compact and back to exactly the height it had.
    const int full = XSession::height(window);
    XSession::keys({"F8"});
    ASSERT_TRUE(waitUntil([&] { return XSession::height(window) < full; }));
    const int compact = XSession::height(window);
    XSession::keys({"F8"});
    EXPECT_TRUE(waitUntil([&] { return XSession::height(window) == full; }))
        << full << " then " << compact << " then " << XSession::height(window);

    // Closed by the window system, as by the title bar's close button.
    const QString lastShown = install.scalar("select Word from Words where ShowCount > 0 and Word > 'ability' "
                                             "order by Word limit 1").toString();
    ASSERT_TRUE(XSession::close(window));
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << log().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << log().toStdString();

    // What the session left: every showing once, one level, the settings.
    EXPECT_EQ(install.scalar("pragma integrity_check").toString(), "ok");
    EXPECT_EQ(wordsShown(), 4);
    EXPECT_EQ(showCount("abandon"), 1);
    EXPECT_EQ(showCount("ability"), 1);
    EXPECT_EQ(level("ability"), "A");
    EXPECT_EQ(install.scalar(otherLevels).toString(), levelsBefore) << "no other level changed";
    TIniFile after;
    ASSERT_TRUE(after.load(install.settingsFile()));
    EXPECT_EQ(after.readInteger("Run", "RunTimes", 0), 1);
    EXPECT_EQ(after.readString("Run", "LastWord", ""), lastShown);
    EXPECT_EQ(after.readString("Run", "WordAudioDirectory", "x"), "") << "kept as set: empty";
    EXPECT_EQ(after.readInteger("FormParam", "Height", 0), full);
}

// A Chinese learner's first evening: a Chinese system, a fresh installation
// without recordings. The program speaks Chinese from the first start,
// asks its questions in Chinese, keeps the language, and so does the
// next start.
TEST_P(AsAssembledTest, OnAChineseSystemTheFirstStartSpeaksChineseAndTheNextOneToo)
{
    if (GetParam().withoutPlaybackPlugins)
        GTEST_SKIP() << "once is enough";
    ASSERT_TRUE(XSession::hasDisplay()) << "runs under an X server (xvfb-run)";
    ASSERT_TRUE(windowManagerRuns());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("LC_ALL");
    env.remove("LC_MESSAGES");
    env.insert("LANG", "zh_CN.UTF-8");
    const QString title = QString::fromUtf8("Lexomancer 词汇训练");
    const QString welcomeTitle = QString::fromUtf8("欢迎使用 Lexomancer");

    ASSERT_TRUE(XSession::start(program, QStringLiteral(LEX_PROGRAM), install.folder(), env, install.path("program.log")));
    const QString window = XSession::waitForTitle(program.processId(), title);
    ASSERT_FALSE(window.isEmpty()) << "the window title speaks Chinese " << log().toStdString();
    const QString welcome = XSession::waitForTitle(program.processId(), welcomeTitle);
    ASSERT_FALSE(welcome.isEmpty()) << "the first-start questions come in Chinese";
    ASSERT_TRUE(waitUntil([&] { return XSession::focusedWindow() == welcome; }));
    XSession::keys({"Return"});
    ASSERT_TRUE(waitUntil([&] { return XSession::title(welcome).isEmpty(); }));

    // F9: the word-set dialog in Chinese; Enter opens the list it offers.
    ASSERT_TRUE(waitUntil([&] { return XSession::focusedWindow() == window; }));
    XSession::keys({"F9"});
    const QString dialog = XSession::waitForTitle(program.processId(), QString::fromUtf8("选择词表"));
    ASSERT_FALSE(dialog.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return XSession::focusedWindow() == dialog; }));
    XSession::keys({"Return"});
    ASSERT_TRUE(waitUntil([&] { return wordsShown() == 1; })) << log().toStdString();
    XSession::keys({"KP_Add"});
    ASSERT_TRUE(waitUntil([&] { return wordsShown() == 2; }));
    // A run (F5) of a word every three seconds, stopped by F6.
    XSession::keys({"F5"});
    ASSERT_TRUE(waitUntil([&] { return wordsShown() >= 4; })) << log().toStdString();
    XSession::keys({"F6"});
    // The Progress tab, then the Spelling tab, where an answer is a review.
    // The tab strip lies at the same place in every first window; the tabs
    // are counted from the left at the widths of their Chinese captions.
    for (const char *x : {"467", "513"})
        ASSERT_TRUE(XSession::run("xdotool", {"mousemove", "--window", window, x, "193", "click", "1"}).ok);
    XSession::type("wrong");
    XSession::keys({"Return"});
    EXPECT_EQ(program.state(), QProcess::Running) << log().toStdString();
    ASSERT_TRUE(XSession::close(window));
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << log().toStdString();
    EXPECT_EQ(install.scalar("select count(*) from Review").toInt(), 1) << "the spelling answer went in as a review";

    TIniFile after;
    ASSERT_TRUE(after.load(install.settingsFile()));
    EXPECT_EQ(after.readString("Run", "CurrentLanguage", ""), "Chinese");
    EXPECT_EQ(after.readInteger("Run", "UseLocalDefinition", 0), 1) << "Chinese meanings were offered and kept";

    // The second start: Chinese again, no questions.
    ASSERT_TRUE(XSession::start(program, QStringLiteral(LEX_PROGRAM), install.folder(), env, install.path("program.log")));
    const QString again = XSession::waitForTitle(program.processId(), title);
    ASSERT_FALSE(again.isEmpty()) << log().toStdString();
    // Still no recordings: the notice tells of them, in Chinese, and asks nothing.
    EXPECT_FALSE(XSession::waitForTitle(program.processId(), QString::fromUtf8("单词录音")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Machines, AsAssembledTest,
                         ::testing::Values(Machine{"SystemPlayback", false}, Machine{"NoPlaybackPlugins", true}),
                         [](const auto &param) { return std::string(param.param.name); });

} // namespace
