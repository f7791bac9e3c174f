// The Lexomancer executable answers --help and --version as a command-line
// program does: without a display, writing nothing, exit code 0.

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The test runs each option in turn in the same empty account and checks its exit, the start of
// its output and that the account stays empty.
TEST(CommandLineAsAssembled, HelpAndVersionNeedNoDisplayAndWriteNothing)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With the display variables removed, no window can be opened, so these options must be
    // answered before any display is needed; XDG_DATA_HOME goes too, so data paths can only fall
    // back under HOME.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME"})
        env.remove(QLatin1String(name));
    // HOME and the working directory both point at one empty temporary folder, so the check below
    // sees any file the program leaves behind.
    env.insert("HOME", home.path()); // a new account
    const struct {
        const char *option, *begins;
    } cases[] = {{"--version", "Lexomancer " LEX_VERSION "\n"}, {"--help", "Usage: Lexomancer [--home DIR]"},
                 {"-h", "Usage: Lexomancer [--home DIR]"}};
    for (const auto &c : cases) {
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(home.path());
        program.start(QStringLiteral(LEX_PROGRAM), {QString::fromLatin1(c.option)});
        // A program that hangs, for example waiting for a display, fails here after 30 seconds.
        ASSERT_TRUE(program.waitForFinished(30000)) << c.option;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.option;
        EXPECT_EQ(program.exitCode(), 0) << c.option << ": " << program.readAllStandardError().toStdString();
        EXPECT_TRUE(QString::fromLocal8Bit(program.readAllStandardOutput()).startsWith(QLatin1String(c.begins)))
            << c.option;
        // Hidden is included so that dot-folders and dotfiles also count as written.
        EXPECT_TRUE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            << c.option << " wrote into the account";
    }
}

} // namespace
