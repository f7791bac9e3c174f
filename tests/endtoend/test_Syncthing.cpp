// Two installations on this machine, each with a sync folder of its own,
// kept in step by two Syncthing instances on 127.0.0.1 (keys and settings
// made by the test; no discovery, no relays): what is studied on each
// ends up the same on both, also after one was offline for a while.

#include "SyncInstall.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace lex;
using namespace lex::test;

namespace {

// A free port on 127.0.0.1, for an instance to listen on.
quint16 freePort()
{
    // Listening without a port lets the system pick an unused one. The probe closes when it goes
    // out of scope, which frees the number for syncthing to bind.
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost));
    return probe.serverPort();
}

// One syncthing instance with its own home under a temporary folder. The constructor generates
// keys and reads the device id, shareWith writes the config, and start and stop run and end the
// serving process. The process can be started again after a stop.
class Syncthing {
public:
    Syncthing(const QString &name, const QString &folder) : m_name(name), m_folder(folder), m_port(freePort())
    {
        // Syncthing only syncs a folder that holds the .stfolder marker, so the marker is made
        // before the instance ever sees the folder.
        QDir(folder).mkpath(QStringLiteral(".stfolder"));
        QProcess make;
        make.setProcessEnvironment(environment());
        make.start(program(), {QStringLiteral("generate"), QStringLiteral("--home=") + home(),
                               QStringLiteral("--no-default-folder")});
        EXPECT_TRUE(make.waitForFinished(60000));
        QProcess id;
        id.start(program(), {QStringLiteral("serve"), QStringLiteral("--home=") + home(), QStringLiteral("--device-id")});
        EXPECT_TRUE(id.waitForFinished(60000));
        // The other instance's config must name this device id. Trimming drops the newline that
        // serve prints after it.
        m_id = QString::fromUtf8(id.readAllStandardOutput()).trimmed();
        EXPECT_FALSE(m_id.isEmpty()) << "syncthing gave no device id";
    }
    ~Syncthing() { stop(); }

    static QString program() { return QStandardPaths::findExecutable(QStringLiteral("syncthing")); }
    QString id() const { return m_id; }
    quint16 port() const { return m_port; }

    // The settings that share the folder with the other instance only.
    void shareWith(const Syncthing &other) const
    {
        // The four-string arg call fills %1 to %4, including both places that use %2. Each numeric
        // arg then fills the lowest marker left, so other.port() goes to %5 and m_port to %6. With
        // discovery, relays and NAT off, the two instances reach each other only through the fixed
        // tcp address of the other device. The one-second reconnect interval and watcher delay
        // keep the waits short after a restart or a write.
        const QString config = QStringLiteral(R"(<configuration version="36">
  <folder id="lexomancer" label="Lexomancer" path="%1" type="sendreceive" rescanIntervalS="3600"
          fsWatcherEnabled="true" fsWatcherDelayS="1">
    <device id="%2"></device>
    <device id="%3"></device>
  </folder>
  <device id="%2" name="%4"><address>dynamic</address></device>
  <device id="%3" name="other"><address>tcp://127.0.0.1:%5</address></device>
  <gui enabled="false"></gui>
  <options>
    <listenAddress>tcp://127.0.0.1:%6</listenAddress>
    <globalAnnounceEnabled>false</globalAnnounceEnabled>
    <localAnnounceEnabled>false</localAnnounceEnabled>
    <relaysEnabled>false</relaysEnabled>
    <natEnabled>false</natEnabled>
    <urAccepted>-1</urAccepted>
    <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
    <crashReportingEnabled>false</crashReportingEnabled>
    <startBrowser>false</startBrowser>
    <reconnectionIntervalS>1</reconnectionIntervalS>
  </options>
</configuration>
)")
                                   .arg(m_folder.toHtmlEscaped(), m_id, other.id(), m_name)
                                   .arg(other.port())
                                   .arg(m_port);
        // This replaces the config that generate wrote. It must be written before start, because
        // serve reads it on launch.
        QFile file(QDir(home()).filePath(QStringLiteral("config.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(config.toUtf8());
    }

    void start()
    {
        m_run = std::make_unique<QProcess>();
        m_run->setProcessEnvironment(environment());
        // Output of every run is appended to one log, so after a restart log() still shows the
        // lines of the earlier run.
        m_run->setStandardOutputFile(QDir(m_base.path()).filePath(QStringLiteral("syncthing.log")), QIODevice::Append);
        m_run->setProcessChannelMode(QProcess::MergedChannels);
        m_run->start(program(), {QStringLiteral("serve"), QStringLiteral("--home=") + home(),
                                 QStringLiteral("--no-browser"), QStringLiteral("--no-restart")});
        ASSERT_TRUE(m_run->waitForStarted());
    }
    // Asks the process to end, waits up to 30 s, then kills it. With no process running it returns
    // at once, so the destructor's call after an explicit stop does nothing.
    void stop()
    {
        if (!m_run)
            return;
        m_run->terminate();
        if (!m_run->waitForFinished(30000))
            m_run->kill();
        m_run->waitForFinished();
        m_run.reset();
    }
    QString log() const
    {
        QFile file(QDir(m_base.path()).filePath(QStringLiteral("syncthing.log")));
        // Returns only the last 3000 bytes, which is enough for a failure message. A missing log
        // gives an empty string.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(3000)) : QString();
    }

private:
    QString home() const { return QDir(m_base.path()).filePath(QStringLiteral("config")); }
    // HOME points into the temporary base, so whatever syncthing keeps under the user's home stays
    // out of the real one. The other two variables turn off upgrades and the default folder.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_base.path());
        env.insert(QStringLiteral("STNOUPGRADE"), QStringLiteral("1"));
        env.insert(QStringLiteral("STNODEFAULTFOLDER"), QStringLiteral("1"));
        return env;
    }

    QTemporaryDir m_base;
    QString m_name, m_folder, m_id;
    quint16 m_port;
    std::unique_ptr<QProcess> m_run;
};

// A file that cannot be opened reads as "(missing)", so it equals only another unreadable file.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Waits until every sync file in one folder is in the other, byte for byte.
bool inStep(const QString &a, const QString &b)
{
    // qWaitFor runs the check again and again while processing events, for up to 120 s. The name
    // lists are sorted, so they match only when both folders hold the same set of files. Two
    // folders with no .lexsync file count as in step.
    return QTest::qWaitFor(
        [&] {
            const QStringList names = QDir(a).entryList({QStringLiteral("*.lexsync")}, QDir::Files, QDir::Name);
            if (names != QDir(b).entryList({QStringLiteral("*.lexsync")}, QDir::Files, QDir::Name))
                return false;
            for (const QString &name : names)
                if (contents(QDir(a).filePath(name)) != contents(QDir(b).filePath(name)))
                    return false;
            return true;
        },
        120000);
}

const QStringList kWords = {"abandon", "ability", "abase", "abstract", "bamboo"};

} // namespace

TEST(Syncthing, CarriesStudyBetweenTwoInstallationsAlsoAfterOneWasOffline)
{
    // Without the binary, the test fails instead of being skipped.
    if (Syncthing::program().isEmpty())
        GTEST_FAIL() << "syncthing is not installed (scripts/setup.sh installs it)";
    QTemporaryDir homeFolder, laptopFolder;
    SyncInstall home(homeFolder.path()), laptop(laptopFolder.path());
    Syncthing homeSync("home", homeFolder.path()), laptopSync("laptop", laptopFolder.path());
    // Each config names the other's device id and port, so both objects must exist before either
    // config is written, and both configs must be written before either start.
    homeSync.shareWith(laptopSync);
    laptopSync.shareWith(homeSync);
    homeSync.start();
    laptopSync.start();
    home.round(); // both join
    laptop.round();

    // Study on both; abandon on both, the laptop's mark the later one.
    const QDateTime morning = QDateTime::currentDateTime().addDays(-2);
    home.study(kWords, "AB-", morning);                   // abandon A, abase B, ability shown
    laptop.study(kWords, "C-A", morning.addSecs(3600));   // abandon C, abase shown, ability A
    home.round();
    laptop.round();
    // If the wait times out, the tail of the home instance's log is printed to show why.
    ASSERT_TRUE(inStep(homeFolder.path(), laptopFolder.path())) << homeSync.log().toStdString();
    // A further round on each side, after the folders match, lets each installation take in the
    // files the other synced before the records are compared.
    home.round();
    laptop.round();
    EXPECT_EQ(home.record(), laptop.record());
    // The laptop gave C an hour after the home gave A, so the later mark is expected to win. The
    // count 2 adds up the two sessions that showed abandon.
    EXPECT_NE(home.record().indexOf("abandon C 2"), -1) << home.record().toStdString();

    // The laptop goes offline; both study on, then it comes back.
    laptopSync.stop();
    const QDateTime later = morning.addDays(1);
    home.study(kWords, "--B", later);               // abandon, abase shown; abstract B
    home.round();
    laptop.study(kWords, "A-", later.addSecs(600)); // abandon A, abase shown
    laptop.round();
    // With the laptop's syncthing stopped, neither side has seen the other's new study, so the
    // records differ.
    EXPECT_NE(home.record(), laptop.record());
    laptopSync.start();
    ASSERT_TRUE(inStep(homeFolder.path(), laptopFolder.path())) << laptopSync.log().toStdString();
    home.round();
    laptop.round();
    EXPECT_EQ(home.record(), laptop.record());
    // Abandon was studied four times in all, on each side in the morning and again the next day.
    // The last mark, the laptop's A given ten minutes after the home session, is the one expected.
    EXPECT_NE(home.record().indexOf("abandon A 4"), -1) << home.record().toStdString();
    EXPECT_NE(home.record().indexOf("abase B 4"), -1) << home.record().toStdString();
}
