// The Debian package on a system that has nothing but Debian's minimal base
// and a screen to look at: apt-get installs it with what its Depends bring,
// and a learner starts both programs from the PATH. A library or plugin that
// this build machine has but the package does not pull in shows here, where
// it would not on the machine that built it.
//
// The system is a folder made by scripts/clean-root.sh: an image cached
// between runs, unpacked afresh, with its own /proc, /sys and /dev, and taken
// down again however the test ends. Root only.

#include "PackageTests.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>

#include <unistd.h>

namespace {

using lex::test::Outcome;
using lex::test::run;

const QString kScript = QStringLiteral(LEX_SOURCE_DIR "/scripts/clean-root.sh");
const QString kLearner = QStringLiteral("learner");
const QString kHome = QStringLiteral("/home/learner");
const QString kMainTitle = QStringLiteral("^Lexomancer$");
const QString kWelcomeTitle = QStringLiteral("^Welcome to Lexomancer$");
const QString kTransferTitle = QStringLiteral("^Lexomancer Learning Information Transfer");

bool waitUntil(const std::function<bool()> &condition, int milliseconds = 30000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// The fixed words of a command. A value from outside never goes through
// here: it is an argument of its own, added to the list.
QStringList words(const char *fixed)
{
    return QString::fromLatin1(fixed).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

std::string text(const QString &s)
{
    return s.toStdString();
}
std::string text(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}

class DebianPackage : public ::testing::Test {
protected:
    ~DebianPackage() override
    {
        // The programs first, then whatever else runs in the root; nothing
        // mounted or written there outlives the test.
        for (QProcess *p : {&m_program, &m_windowManager, &m_screen}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
        }
        if (!m_root.isEmpty()) {
            const Outcome down = run(QStringLiteral("bash"), {kScript, QStringLiteral("down"), m_root});
            EXPECT_TRUE(down.ok) << "the clean root was not taken down: " << text(down.output);
        }
    }

    // ---------------------------------------------------------------- root

    // The root, in a folder named by this process, so that a later run can
    // take it down if this one is killed (as the first thing here does).
    bool makeRoot(QString *why)
    {
        run(QStringLiteral("bash"), {kScript, QStringLiteral("sweep")});
        const QString parent = run(QStringLiteral("bash"), {kScript, QStringLiteral("parent")}).output.trimmed();
        if (parent.isEmpty() || !QDir().mkpath(parent))
            return false;
        // As the kernel names the files of the root's processes.
        m_root = QDir(QFileInfo(parent).canonicalFilePath()).filePath(QString::number(::getpid()));
        const Outcome up = run(QStringLiteral("bash"), {kScript, QStringLiteral("up"), m_root}, QString(), 1200000);
        *why = up.output;
        return up.ok;
    }
    Outcome asRoot(const QStringList &command, int milliseconds = 300000)
    {
        return run(QStringLiteral("chroot"), QStringList{m_root} + command, QString(), milliseconds);
    }

    // ------------------------------------------------------------- learner

    // The learner's account, with a home and a runtime folder as a login gives.
    bool addLearner(QString *why)
    {
        const Outcome added = asRoot(words("useradd --create-home --user-group --shell /bin/sh") << kLearner);
        m_uid = asRoot(words("id -u") << kLearner).output.trimmed();
        m_gid = asRoot(words("id -g") << kLearner).output.trimmed();
        const Outcome runtime = asRoot(words("install -d -m 0700 -o") << m_uid << QStringLiteral("-g") << m_gid
                                                                      << QStringLiteral("/run/user/") + m_uid);
        const Outcome sockets = asRoot(words("install -d -m 1777 /tmp/.X11-unix"));
        *why = added.output + runtime.output + sockets.output;
        return added.ok && runtime.ok && sockets.ok && !m_uid.isEmpty() && m_uid != QLatin1String("0");
    }
    // A command as the learner at their desktop: their own user and
    // environment, nothing of this test's.
    QStringList learner(const QStringList &command) const
    {
        return QStringList{QStringLiteral("--userspec=%1:%2").arg(m_uid, m_gid), QStringLiteral("--groups=") + m_gid,
                           m_root}
               << words("env -i") << QStringLiteral("--chdir=") + kHome
               << words("SHELL=/bin/sh PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=xcb")
               << QStringLiteral("HOME=") + kHome << QStringLiteral("USER=") + kLearner
               << QStringLiteral("LOGNAME=") + kLearner << QStringLiteral("XDG_RUNTIME_DIR=/run/user/") + m_uid
               << QStringLiteral("DISPLAY=:%1").arg(m_display) << command;
    }
    Outcome asLearner(const QStringList &command, int milliseconds = 60000)
    {
        return run(QStringLiteral("chroot"), learner(command), QString(), milliseconds);
    }
    bool startAsLearner(QProcess &p, const QStringList &command)
    {
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("chroot"), learner(command));
        return p.waitForStarted();
    }

    // Running still? A QProcess takes note of an end only when asked.
    static bool running(QProcess &p)
    {
        p.waitForFinished(0);
        return p.state() == QProcess::Running;
    }
    static bool endedWell(QProcess &p) { return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0; }
    static std::string ending(QProcess &p)
    {
        // After a crash the exit code is the signal's number.
        return (p.exitStatus() == QProcess::CrashExit ? "crashed with signal " : "exited with ") +
               std::to_string(p.exitCode());
    }
    // What the program wrote since the last time asked.
    static std::string outputOf(QProcess &p)
    {
        while (running(p) && p.waitForReadyRead(100)) {
        }
        return QString::fromLocal8Bit(p.readAll()).toStdString();
    }

    // ------------------------------------------------------------- desktop

    // A display number no X server uses, here or on the host: the root has
    // a /tmp of its own, but X servers also listen on abstract sockets,
    // which all processes on the machine share. The host's test screens
    // (xvfb-run -a) count up from 99; these start far above.
    static bool displayInUse(int n)
    {
        QFile unix(QStringLiteral("/proc/net/unix"));
        const QString sockets = unix.open(QIODevice::ReadOnly) ? QString::fromLatin1(unix.readAll()) : QString();
        return QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
               QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
               sockets.contains(QRegularExpression(QStringLiteral("/tmp/\\.X11-unix/X%1$").arg(n),
                                                   QRegularExpression::MultilineOption));
    }
    // Xvfb as the learner's screen, evilwm as their window manager.
    bool startDesktop(QString *why)
    {
        for (int n = 400, tries = 0; n < 600 && tries < 5 && !running(m_screen); ++n) {
            if (displayInUse(n))
                continue;
            ++tries;
            m_display = n;
            startAsLearner(m_screen, words("Xvfb") << QStringLiteral(":%1").arg(n)
                                                   << words("-nolisten tcp -screen 0 1280x1024x24"));
            // Another server that took the number first ends this one.
            waitUntil([&] { return !running(m_screen) || asLearner(words("xdotool getdisplaygeometry")).ok; });
            *why += QString::fromStdString(outputOf(m_screen));
        }
        if (!running(m_screen))
            return false;
        // evilwm wants a core font for its window titles; the server's
        // built-in cursor font is the one font a bare Xvfb has.
        startAsLearner(m_windowManager, words("evilwm -fn cursor"));
        const bool managed =
            waitUntil([&] { return !running(m_windowManager) || asLearner(words("xdotool get_num_desktops")).ok; });
        *why += QString::fromStdString(outputOf(m_windowManager));
        return managed && running(m_windowManager);
    }
    // Visible windows of the process whose title matches.
    QStringList windows(qint64 pid, const QString &title)
    {
        return asLearner(words("xdotool search --all --onlyvisible --pid")
                         << QString::number(pid) << QStringLiteral("--name") << title)
            .output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // A window of the program, waited for while it runs.
    QString waitForWindow(QProcess &p, const QString &title)
    {
        QString found;
        waitUntil(
            [&] {
                found = windows(p.processId(), title).value(0);
                return !found.isEmpty() || !running(p);
            },
            60000);
        return found;
    }
    QString focused() { return asLearner(words("xdotool getwindowfocus")).output.trimmed(); }
    // As a learner closes windows with evilwm: the window made the current
    // one, then Ctrl+Alt+Esc, which asks it to close (WM_DELETE_WINDOW).
    // What the program shows on top goes first; a window that a dialog
    // coming up after it held back is tried again.
    bool closeEverything(QProcess &p, const QString &mainTitle)
    {
        for (int attempt = 0; attempt < 8 && running(p); ++attempt) {
            const QStringList shown = windows(p.processId(), QStringLiteral(".*"));
            const QStringList main = windows(p.processId(), mainTitle);
            QString target = main.value(0);
            for (const QString &w : shown)
                if (!main.contains(w))
                    target = w;
            if (target.isEmpty())
                continue;
            asLearner(words("xdotool windowactivate --sync") << target);
            asLearner(words("xdotool key ctrl+alt+Escape"));
            waitUntil([&] { return !running(p) || !windows(p.processId(), QStringLiteral(".*")).contains(target); },
                      10000);
        }
        if (running(p))
            p.waitForFinished(30000);
        return !running(p);
    }

    // ----------------------------------------------------------- libraries

    // The package's own programs and modules.
    QStringList packagedBinaries()
    {
        QStringList elf;
        for (const QString &path : asRoot(words("dpkg -L lexomancer")).output.split(QLatin1Char('\n'))) {
            QFile f(m_root + path);
            if (!path.isEmpty() && !QFileInfo(f).isSymLink() && QFileInfo(f).isFile() && f.open(QIODevice::ReadOnly) &&
                f.read(4) == QByteArray("\x7f"
                                        "ELF"))
                elf << path;
        }
        return elf;
    }
    // The Qt plugins the system has of the kind (all when empty), those the
    // programs load only later among them.
    QStringList qtPlugins(const QString &kind = QString()) const
    {
        QStringList plugins;
        for (const QString &arch :
             QDir(m_root + QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QDirIterator it(m_root + QStringLiteral("/usr/lib/%1/qt6/plugins/").arg(arch) + kind,
                            {QStringLiteral("*.so")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                plugins << it.next().mid(m_root.size());
        }
        return plugins;
    }
    // The libraries a running program has loaded, as paths in the root.
    QStringList loadedLibraries(qint64 pid) const
    {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
        QSet<QString> found;
        if (maps.open(QIODevice::ReadOnly))
            for (const QString &line : QString::fromLocal8Bit(maps.readAll()).split(QLatin1Char('\n'))) {
                const QString path = line.section(QLatin1Char(' '), 5).trimmed();
                if (path.startsWith(m_root + QLatin1Char('/')) && path.contains(QLatin1String(".so")))
                    found.insert(path.mid(m_root.size()));
            }
        return found.values();
    }
    // Each file's libraries that the dynamic linker cannot find.
    QStringList unresolved(const QStringList &files)
    {
        QStringList missing;
        QString file;
        for (const QString &line : asRoot(words("ldd") << files).output.split(QLatin1Char('\n'))) {
            if (!line.startsWith(QLatin1Char('\t')) && line.endsWith(QLatin1Char(':')))
                file = line.chopped(1);
            else if (line.contains(QLatin1String("not found")))
                missing << file + QStringLiteral(": ") + line.trimmed();
        }
        return missing;
    }

    static void took(const char *step, QElapsedTimer &clock)
    {
        std::cout << "[ TIME     ] " << step << ": " << clock.restart() / 100 / 10.0 << " s" << std::endl;
    }

    QString m_root;
    QString m_uid;
    QString m_gid;
    int m_display = 0;
    QProcess m_screen;
    QProcess m_windowManager;
    QProcess m_program;
};

TEST_F(DebianPackage, OnACleanSystemBringsAllThatBothProgramsNeed)
{
    bool tools = true;
    for (const char *tool : {"apt-get", "mmdebstrap", "chroot"})
        tools = tools && !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty();
    if (::geteuid() != 0 || !tools)
        GTEST_SKIP() << "a clean Debian system is made by root with apt-get, mmdebstrap and chroot";
    QString why;
    const QString deb = lex::test::builtPackage(&why);
    ASSERT_FALSE(deb.isEmpty()) << text(why);
    QElapsedTimer clock;
    clock.start();

    // The cached image (made now if nothing made it yet), unpacked.
    const Outcome image = run(QStringLiteral("bash"), {kScript, QStringLiteral("image")}, QString(), 1200000);
    ASSERT_TRUE(image.ok) << text(image.output);
    took("clean Debian image", clock);
    ASSERT_TRUE(makeRoot(&why)) << text(why);
    took("unpacked and mounted", clock);

    // apt-get installs the package with its Depends and nothing that they
    // only recommend: a learner may leave recommended packages out.
    const QString name = QFileInfo(deb).fileName();
    ASSERT_TRUE(QFile::copy(deb, m_root + QStringLiteral("/tmp/") + name));
    const Outcome installed =
        asRoot(words("env --chdir=/tmp DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "
                     "-o Dpkg::Options::=--force-unsafe-io")
                   << QStringLiteral("./") + name,
               900000);
    ASSERT_TRUE(installed.ok) << text(installed.output);
    took("installed", clock);

    // Nothing that the programs, their modules or the Qt plugins link is missing.
    const QStringList binaries = packagedBinaries();
    EXPECT_GE(binaries.size(), 3) << text(binaries);
    const QStringList missing = unresolved(binaries + qtPlugins());
    EXPECT_TRUE(missing.isEmpty()) << "libraries not found:\n" << text(missing);
    // Words without a recording are spoken, recordings are played: both
    // through plugins that nothing links.
    EXPECT_FALSE(qtPlugins(QStringLiteral("texttospeech")).isEmpty()) << "no speech engine";
    EXPECT_FALSE(qtPlugins(QStringLiteral("multimedia")).isEmpty()) << "no media backend";

    ASSERT_TRUE(addLearner(&why)) << text(why);
    ASSERT_TRUE(startDesktop(&why)) << "no screen or window manager: " << text(why);
    took("learner and desktop", clock);
    for (const char *program : {"Lexomancer", "Lexmigrate"}) {
        const Outcome version = asLearner(words(program) << QStringLiteral("--version"));
        EXPECT_TRUE(version.ok && version.output.startsWith(QLatin1String(program) + QLatin1Char(' ')))
            << program << " --version: " << text(version.output);
    }

    // The first start: the main window, then the welcome, answered with
    // Enter. Closed as from the title bar, the program ends well and has
    // kept the learner's settings in their own folder.
    ASSERT_TRUE(startAsLearner(m_program, words("Lexomancer")));
    const qint64 pid = m_program.processId();
    ASSERT_FALSE(waitForWindow(m_program, kMainTitle).isEmpty()) << "no main window: " << outputOf(m_program);
    const QString welcome = waitForWindow(m_program, kWelcomeTitle);
    ASSERT_FALSE(welcome.isEmpty()) << "no welcome: " << outputOf(m_program);
    ASSERT_TRUE(waitUntil([&] { return focused() == welcome; })) << "the welcome never had the keyboard";
    asLearner(words("xdotool key Return"));
    ASSERT_TRUE(waitUntil([&] { return windows(pid, kWelcomeTitle).isEmpty(); })) << "Enter left the welcome open";
    const QStringList lexomancerLoaded = loadedLibraries(pid);
    EXPECT_EQ(lexomancerLoaded.filter(QStringLiteral("/qt6/plugins/platforms/libqxcb.so")).size(), 1)
        << "not drawn through X: " << text(lexomancerLoaded);
    const bool closed = closeEverything(m_program, kMainTitle);
    const std::string said = outputOf(m_program);
    ASSERT_TRUE(closed) << "Lexomancer did not close: " << said;
    EXPECT_TRUE(endedWell(m_program)) << "Lexomancer " << ending(m_program) << "; it said: " << said;
    QFile settings(m_root + kHome + QStringLiteral("/.local/share/Lexomancer/Lexomancer.Ini"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly)) << text(settings.fileName());
    EXPECT_TRUE(
        QString::fromUtf8(settings.readAll())
            .contains(QRegularExpression(QStringLiteral("^RunTimes=1\\s*$"), QRegularExpression::MultilineOption)))
        << "the settings were not written as the program closed";
    EXPECT_EQ(QString::number(QFileInfo(settings).ownerId()), m_uid);
    took("Lexomancer", clock);

    // Lexmigrate's window, opened and closed.
    ASSERT_TRUE(startAsLearner(m_program, words("Lexmigrate")));
    ASSERT_FALSE(waitForWindow(m_program, kTransferTitle).isEmpty()) << "no Lexmigrate window: " << outputOf(m_program);
    const QStringList lexmigrateLoaded = loadedLibraries(m_program.processId());
    const bool migrateClosed = closeEverything(m_program, kTransferTitle);
    const std::string migrateSaid = outputOf(m_program);
    ASSERT_TRUE(migrateClosed) << "Lexmigrate did not close: " << migrateSaid;
    EXPECT_TRUE(endedWell(m_program)) << "Lexmigrate " << ending(m_program) << "; it said: " << migrateSaid;
    took("Lexmigrate", clock);

    // Nor is anything missing that the two loaded as they ran.
    QStringList loaded = lexomancerLoaded + lexmigrateLoaded;
    loaded.removeDuplicates();
    const QStringList missingLoaded = unresolved(loaded);
    EXPECT_TRUE(missingLoaded.isEmpty()) << "libraries not found:\n" << text(missingLoaded);
}

} // namespace
