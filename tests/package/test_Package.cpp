// The Debian package as a learner gets it: made by CPack from this build,
// its desktop entry and metainfo valid, installed with apt-get, and started
// by a learner who may not write to /usr, whose files then live in their
// own folder while the installed one stays as it was.

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

struct Outcome {
    bool ok = false;
    QString output;
};

Outcome run(const QString &program, const QStringList &arguments, const QString &folder = QString(),
        int milliseconds = 300000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    p.start(program, arguments);
    if (!p.waitForFinished(milliseconds)) {
        p.kill();
        p.waitForFinished();
        return {false, QStringLiteral("timed out: ") + QString::fromLocal8Bit(p.readAll())};
    }
    return {p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, QString::fromLocal8Bit(p.readAll())};
}

// Every file of a folder with its size and time.
QHash<QString, QString> snapshot(const QString &folder)
{
    QHash<QString, QString> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        files.insert(f.filePath(), QStringLiteral("%1 %2").arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch()));
    }
    return files;
}

const QString kLearner = QStringLiteral("lexlearner");
const QString kInstalled = QStringLiteral("/usr/lib/lexomancer");

TEST(DebianPackage, InstallsAndKeepsALearnersFilesInTheirOwnFolder)
{
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("apt-get")).isEmpty())
        GTEST_SKIP() << "installing a package needs root and apt-get";
    QTemporaryDir work;
    const Outcome made = run(QStringLiteral("cpack"), {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                                   QStringLiteral(LEX_BUILD_DIR "/CPackConfig.cmake")},
                         work.path());
    ASSERT_TRUE(made.ok) << made.output.toStdString();
    const QStringList debs = QDir(work.path()).entryList({QStringLiteral("lexomancer_*.deb")});
    ASSERT_EQ(debs.size(), 1) << made.output.toStdString();
    const QString deb = QDir(work.path()).filePath(debs.first());

    // What the desktop reads is valid.
    const QString tree = QDir(work.path()).filePath(QStringLiteral("tree"));
    ASSERT_TRUE(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, tree}).ok);
    const Outcome desktop = run(QStringLiteral("desktop-file-validate"),
                            {tree + QStringLiteral("/usr/share/applications/lexomancer.desktop")});
    EXPECT_TRUE(desktop.ok) << desktop.output.toStdString();
    const Outcome meta = run(QStringLiteral("appstreamcli"),
                         {QStringLiteral("validate"), QStringLiteral("--no-net"),
                          tree + QStringLiteral("/usr/share/metainfo/io.github.lexomancer.Lexomancer.metainfo.xml")});
    EXPECT_TRUE(meta.ok) << meta.output.toStdString();
    for (const char *path : {"/usr/bin/Lexomancer", "/usr/bin/Lexmigrate", "/usr/lib/lexomancer/Lexomancer.dll",
                             "/usr/lib/lexomancer/liblexwebengine.so", "/usr/share/icons/hicolor/256x256/apps/lexomancer.png",
                             "/usr/share/icons/hicolor/48x48/apps/lexomancer.png"})
        EXPECT_TRUE(QFileInfo::exists(tree + QLatin1String(path))) << path;

    // Installed as a learner's package manager does.
    const Outcome installed = run(QStringLiteral("apt-get"), {QStringLiteral("install"), QStringLiteral("-y"), QStringLiteral("-qq"), deb});
    ASSERT_TRUE(installed.ok) << installed.output.toStdString();
    const auto system = snapshot(kInstalled);

    // A learner with a fresh home starts it from the PATH.
    run(QStringLiteral("useradd"), {QStringLiteral("-M"), kLearner});
    const QString home = QDir(work.path()).filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    ASSERT_TRUE(run(QStringLiteral("chown"), {QStringLiteral("-R"), kLearner, home}).ok);
    ASSERT_TRUE(run(QStringLiteral("chmod"), {QStringLiteral("a+rx"), work.path()}).ok);
    const Outcome started = run(QStringLiteral("su"), {kLearner, QStringLiteral("-s"), QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                                                   QStringLiteral("cd %1 && env -i HOME=%1 PATH=/usr/bin:/bin "
                                                                  "xvfb-run -a Lexomancer --exit-after-paint")
                                                       .arg(home)},
                            QString(), 120000);
    EXPECT_TRUE(started.ok && started.output.contains(QLatin1String("painted"))) << started.output.toStdString();

    const QDir own(home + QStringLiteral("/.local/share/Lexomancer"));
    for (const char *name : {"Lexomancer.dll", "Lexomancer.Ini", "WordUnit.Ini", "WordList", "WordAudio", "WordImage"})
        EXPECT_TRUE(QFileInfo::exists(own.filePath(QLatin1String(name)))) << name;
    EXPECT_TRUE(QFileInfo(own.filePath(QStringLiteral("Help"))).isSymLink());
    EXPECT_EQ(snapshot(kInstalled), system) << "the installed folder was written";

    run(QStringLiteral("apt-get"), {QStringLiteral("remove"), QStringLiteral("-y"), QStringLiteral("-qq"), QStringLiteral("lexomancer")});
    run(QStringLiteral("userdel"), {kLearner});
}

} // namespace
