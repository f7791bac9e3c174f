// The Debian package as a learner gets it: made by CPack from this build,
// its desktop entry and metainfo valid, installed with apt-get, and started
// by a learner who may not write to /usr, whose files then live in their
// own folder while the installed one stays as it was. The next release, with
// a newer word database, then comes as an upgrade, and the learner's yes at
// the next start carries their progress into it.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "PackageTests.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using lex::test::Outcome;
using lex::test::run;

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

// A program run by the learner in their home, with nothing of root's environment.
Outcome asLearner(const QString &home, const QStringList &command, int milliseconds = 120000)
{
    return run(QStringLiteral("runuser"),
               QStringList{QStringLiteral("-u"), kLearner, QStringLiteral("--"), QStringLiteral("env"), QStringLiteral("-i"),
                           QStringLiteral("HOME=") + home, QStringLiteral("PATH=/usr/bin:/bin")} +
                   command,
               home, milliseconds);
}

// What a query gives in the learner's word database, read as the learner.
QString learnerValue(const QString &home, const QString &database, const QString &sql)
{
    return asLearner(home, {QStringLiteral("sqlite3"), database, sql}).output.trimmed();
}

// Starts Lexomancer as from the desktop menu, on a screen of its own with a
// window manager. While it asks whether to carry the progress into the newer
// word database, a second start on the same folder only offers to switch to
// the open window (answered Yes), and the database is written to
// during.txt. Then the first start's question is answered Yes and its report
// OK, as a learner does at the keyboard.
const char kStartAndSayYes[] = R"sh(#!/bin/sh
# The window manager first: a window mapped while it is still taking the
# screen may never be shown.
openbox --sm-disable >/dev/null 2>&1 &
for i in $(seq 1 100); do
  wmctrl -m >/dev/null 2>&1 && break
  sleep 0.1
done
last=
shown() {
  xdotool search --onlyvisible --pid $1 --name Lexomancer 2>/dev/null
}
appears() {
  for i in $(seq 1 600); do
    [ -n "$(shown $1)" ] && return 0
    sleep 0.2
  done
  return 1
}
# Waits for the next window of the program $1 and presses the keys $2 until
# it closes: a key pressed before the box takes the keyboard is lost.
answer() {
  for i in $(seq 1 600); do
    w=$(shown $1 | head -n 1)
    if [ -n "$w" ] && [ "$w" != "$last" ]; then
      last=$w
      for try in 1 2 3 4 5; do
        xdotool windowactivate --sync $w key --delay 150 $2 2>/dev/null
        for j in $(seq 1 10); do
          shown $1 | grep -qx "$w" || return 0
          sleep 0.2
        done
      done
      return 1
    fi
    sleep 0.2
  done
  return 1
}
Lexomancer --exit-after-paint >started.txt 2>&1 &
program=$!
appears $program || echo "the first start asked nothing"
# Out of the way, so that no key meant for the second start reaches it.
first=$(shown $program | head -n 1)
xdotool windowminimize --sync $first
Lexomancer --exit-after-paint >second.txt 2>&1 &
second=$!
answer $second y || echo "the second start asked nothing"
for i in $(seq 1 100); do
  kill -0 $second 2>/dev/null || break
  sleep 0.2
done
kill $second 2>/dev/null
sqlite3 .local/share/Lexomancer/Lexomancer.dll "PRAGMA user_version" >during.txt
ls .local/share/Lexomancer >>during.txt
xdotool windowactivate --sync $first
if ! answer $program y || ! answer $program Return; then
  echo "no question or no report came"
  kill $program
fi
wait $program
code=$?
cat started.txt
exit $code
)sh";

// The package CPack makes of this build into the folder, or an empty text:
// the next release's, made while this build's is installed.
QString makePackage(const QString &folder, QString *said)
{
    const Outcome made = run(QStringLiteral("cpack"), {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                                       QStringLiteral(LEX_BUILD_DIR "/CPackConfig.cmake")},
                             folder);
    *said = made.output;
    const QStringList debs = QDir(folder).entryList({QStringLiteral("lexomancer_*.deb")});
    return made.ok && debs.size() == 1 ? QDir(folder).filePath(debs.first()) : QString();
}

// A package's tree with a newer word database in it, made into the
// package of a later version: what the next release brings. Empty when
// the package has no word database.
QString laterPackage(const QString &deb, const QString &work)
{
    const QString tree = QDir(work).filePath(QStringLiteral("later"));
    if (!run(QStringLiteral("dpkg-deb"), {QStringLiteral("-R"), deb, tree}).ok)
        return QString();
    const QString database = tree + kInstalled + QStringLiteral("/Lexomancer.dll");
    if (!QFileInfo(database).isFile() || !QFileInfo::exists(tree + kInstalled + QStringLiteral("/Lexomancer.Ini")))
        return QString();
    const int version = run(QStringLiteral("sqlite3"), {database, QStringLiteral("PRAGMA user_version")})
                            .output.trimmed()
                            .toInt();
    const QString script =
        QStringLiteral("sqlite3 %1 'PRAGMA user_version = %2' && "
                       "sed -i 's/^Version: .*$/&+1/' %3/DEBIAN/control && "
                       "cd %3 && find usr -type f -exec md5sum {} + >DEBIAN/md5sums && "
                       "dpkg-deb --root-owner-group -b %3 %4/lexomancer-later.deb")
            .arg(database)
            .arg(version + 1)
            .arg(tree, work);
    return run(QStringLiteral("sh"), {QStringLiteral("-c"), script}).ok
               ? QDir(work).filePath(QStringLiteral("lexomancer-later.deb"))
               : QString();
}

TEST(DebianPackage, InstallsKeepsALearnersFilesInTheirOwnFolderAndUpgradesCarryingProgress)
{
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("apt-get")).isEmpty())
        GTEST_SKIP() << "installing a package needs root and apt-get";
    QTemporaryDir work;
    QString said;
    const QString deb = lex::test::builtPackage(&said);
    ASSERT_FALSE(deb.isEmpty()) << said.toStdString();

    // What the desktop reads is valid.
    const QString tree = QDir(work.path()).filePath(QStringLiteral("tree"));
    ASSERT_TRUE(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, tree}).ok);
    const Outcome desktop = run(QStringLiteral("desktop-file-validate"),
                            {tree + QStringLiteral("/usr/share/applications/lexomancer.desktop"),
                             tree + QStringLiteral("/usr/share/applications/lexmigrate.desktop")});
    EXPECT_TRUE(desktop.ok) << desktop.output.toStdString();
    const Outcome meta = run(QStringLiteral("appstreamcli"),
                         {QStringLiteral("validate"), QStringLiteral("--no-net"),
                          tree + QStringLiteral("/usr/share/metainfo/io.github.lexomancer.Lexomancer.metainfo.xml")});
    EXPECT_TRUE(meta.ok) << meta.output.toStdString();
    // A lean package: the programs and the browser module without their
    // symbols, and Installed-Size the size of what it puts on the disk.
    for (const char *binary : {"/usr/lib/lexomancer/Lexomancer", "/usr/lib/lexomancer/Lexmigrate",
                               "/usr/lib/lexomancer/liblexwebengine.so"}) {
        const Outcome symbols = run(QStringLiteral("readelf"), {QStringLiteral("-S"), tree + QLatin1String(binary)});
        EXPECT_TRUE(symbols.ok) << binary;
        EXPECT_FALSE(symbols.output.contains(QLatin1String(".debug_info"))) << binary << " is not stripped";
    }
    const Outcome control = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Installed-Size")});
    const Outcome used = run(QStringLiteral("du"), {QStringLiteral("-sk"), QStringLiteral("--apparent-size"), tree});
    const double declared = control.output.trimmed().toDouble();
    const double onDisk = used.output.section(QLatin1Char('\t'), 0, 0).toDouble();
    EXPECT_GT(declared, 0.0) << control.output.toStdString();
    // CPack counts a little more than the unpacked files (about 15% here,
    // 2.8 MB of 18.5 MB); a size from unstripped programs would be several
    // times too large.
    EXPECT_NEAR(declared, onDisk, onDisk * 0.2) << "Installed-Size in KB against the unpacked files";
    // A Chinese desktop shows the program under its Chinese name.
    auto textOf = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    EXPECT_TRUE(textOf(tree + QStringLiteral("/usr/share/applications/lexomancer.desktop"))
                    .contains(QString::fromUtf8("Name[zh_CN]=Lexomancer 词汇训练")));
    EXPECT_TRUE(textOf(tree + QStringLiteral("/usr/share/metainfo/io.github.lexomancer.Lexomancer.metainfo.xml"))
                    .contains(QString::fromUtf8("<name xml:lang=\"zh-CN\">Lexomancer 词汇训练</name>")));
    for (const char *path : {"/usr/bin/Lexomancer", "/usr/bin/Lexmigrate", "/usr/lib/lexomancer/Lexomancer.dll",
                             "/usr/lib/lexomancer/liblexwebengine.so", "/usr/share/icons/hicolor/256x256/apps/lexomancer.png",
                             "/usr/share/icons/hicolor/48x48/apps/lexomancer.png",
                             "/usr/share/doc/lexomancer/copyright", "/usr/share/man/man1/lexomancer.1",
                             "/usr/share/man/man1/lexmigrate.1"})
        EXPECT_TRUE(QFileInfo::exists(tree + QLatin1String(path))) << path;

    // The machine is left as it was, however the test ends.
    struct Cleanup {
        ~Cleanup()
        {
            run(QStringLiteral("apt-get"),
                {QStringLiteral("remove"), QStringLiteral("-y"), QStringLiteral("-qq"), QStringLiteral("lexomancer")});
            run(QStringLiteral("userdel"), {kLearner});
        }
    } cleanup;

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
    const Outcome started =
        asLearner(home, {QStringLiteral("xvfb-run"), QStringLiteral("-a"), QStringLiteral("Lexomancer"),
                         QStringLiteral("--exit-after-paint")});
    EXPECT_TRUE(started.ok && started.output.contains(QLatin1String("painted"))) << started.output.toStdString();

    const QDir own(home + QStringLiteral("/.local/share/Lexomancer"));
    for (const char *name : {"Lexomancer.dll", "Lexomancer.Ini", "WordUnit.Ini", "WordList", "WordAudio", "WordImage"})
        EXPECT_TRUE(QFileInfo::exists(own.filePath(QLatin1String(name)))) << name;
    EXPECT_TRUE(QFileInfo(own.filePath(QStringLiteral("Help"))).isSymLink());
    EXPECT_EQ(snapshot(kInstalled), system) << "the installed folder was written";

    // The learner studies a word and puts it into a list of their own.
    const QString mine = own.filePath(QStringLiteral("Lexomancer.dll"));
    EXPECT_EQ(learnerValue(home, mine,
                           QStringLiteral("update Words set LearnLevel = 'A', ShowCount = 7, IsInUserList2 = 1 "
                                          "where Word = 'abandon'; select changes();")),
              QStringLiteral("1"));

    // The next release, with a newer word database, comes as an upgrade. Its
    // package is made on this machine, where the first one is installed: the
    // word database and settings installed here must not keep the package's
    // own out of it.
    const QString next = QDir(work.path()).filePath(QStringLiteral("next"));
    QDir().mkpath(next);
    const QString nextDeb = makePackage(next, &said);
    ASSERT_FALSE(nextDeb.isEmpty()) << said.toStdString();
    const QString later = laterPackage(nextDeb, work.path());
    ASSERT_FALSE(later.isEmpty()) << "the next package lacks its word database or settings";
    const Outcome upgraded = run(QStringLiteral("apt-get"), {QStringLiteral("install"), QStringLiteral("-y"), QStringLiteral("-qq"), later});
    ASSERT_TRUE(upgraded.ok) << upgraded.output.toStdString();
    const auto upgradedSystem = snapshot(kInstalled);
    const QString newer = run(QStringLiteral("sqlite3"), {kInstalled + QStringLiteral("/Lexomancer.dll"),
                                                          QStringLiteral("PRAGMA user_version")})
                              .output.trimmed();
    const QString script = QDir(home).filePath(QStringLiteral("start-and-say-yes.sh"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kStartAndSayYes);
    }
    ASSERT_TRUE(run(QStringLiteral("chmod"), {QStringLiteral("a+rx"), script}).ok);
    const Outcome carried = asLearner(home, {QStringLiteral("xvfb-run"), QStringLiteral("-a"), script}, 180000);
    EXPECT_TRUE(carried.ok && carried.output.contains(QLatin1String("painted"))) << carried.output.toStdString();

    // A second start while the first asked left the database alone.
    QFile during(QDir(home).filePath(QStringLiteral("during.txt")));
    ASSERT_TRUE(during.open(QIODevice::ReadOnly));
    const QStringList whileAsked = QString::fromUtf8(during.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(whileAsked.isEmpty());
    EXPECT_NE(whileAsked.first(), newer) << "the second start carried the progress while the first was open";
    EXPECT_TRUE(whileAsked.filter(QStringLiteral("Lexomancer-")).isEmpty()) << whileAsked.join(' ').toStdString();

    // The learner's database is the newer one, with the level, count and list.
    EXPECT_EQ(learnerValue(home, mine, QStringLiteral("PRAGMA user_version")), newer);
    EXPECT_EQ(learnerValue(home, mine,
                           QStringLiteral("select LearnLevel || ' ' || ShowCount || ' ' || IsInUserList2 "
                                          "from Words where Word = 'abandon'")),
              QStringLiteral("A 7 1"));
    const QStringList kept = own.entryList({QStringLiteral("Lexomancer-*.dll")});
    ASSERT_EQ(kept.size(), 1) << kept.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(learnerValue(home, own.filePath(kept.first()), QStringLiteral("select ShowCount from Words where Word = 'abandon'")),
              QStringLiteral("7"))
        << "the old database is kept as it was";
    EXPECT_EQ(snapshot(kInstalled), upgradedSystem) << "the installed folder was written";

}

} // namespace
