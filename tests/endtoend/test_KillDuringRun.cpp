// The program killed in the middle of a run: the database must open intact
// afterwards, with every showing that was written before the kill.

#include "FreshInstall.h"

#include "settings/uIniFile.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <map>

using namespace lex;
using namespace lex::test;

namespace {

TEST(KillDuringRunTest, TheDatabaseKeepsEveryShowingWrittenBeforeTheKill)
{
    FreshInstall install;
    ASSERT_TRUE(install.stoppedLastTimeAt("abandon")); // in the whole database, A to Z
    QFile settings(install.settingsFile());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray settingsBefore = settings.readAll();
    settings.close();

    // The run's reports go to a file, so that every line written before the
    // kill can be read after it.
    const QString log = install.path("run.log");
    const auto readReports = [&] {
        std::map<QString, int> reports;
        QString first;
        QFile file(log);
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray &line : file.readAll().split('\n')) {
                const QStringList parts = QString::fromUtf8(line).split(' ');
                if (parts.size() == 3 && parts[0] == "shown") {
                    reports[parts[1]] = parts[2].toInt();
                    if (first.isEmpty())
                        first = parts[1];
                }
            }
        return std::pair(reports, first);
    };
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    run.setProcessEnvironment(env);
    run.setStandardOutputFile(log);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QStringLiteral(LEX_RUN_DRIVER), {install.folder()});
    ASSERT_TRUE(run.waitForStarted());
    const bool ran = QTest::qWaitFor(
        [&] { return readReports().first.size() >= 40 || run.state() == QProcess::NotRunning; }, 60000);
    EXPECT_TRUE(ran) << "the run reported its showings";
    run.kill();
    run.waitForFinished();
    const auto [reported, first] = readReports();
    ASSERT_GE(reported.size(), 40u) << "the run went on until the kill";
    EXPECT_EQ(first, "abandon") << "Enter reopened the last set at the last word";

    EXPECT_EQ(install.scalar("pragma integrity_check").toString(), "ok");
    for (const auto &[word, count] : reported) {
        EXPECT_EQ(count, 1) << word.toStdString();
        EXPECT_EQ(install.field(word, "ShowCount").toInt(), count) << word.toStdString();
    }
    // The run went through the list in order from the last word: what the
    // database counted is an unbroken stretch of it, each word once.
    SqliteDb db;
    db.open(install.database(), SqliteDb::Mode::ReadOnly);
    Statement list = db.prepare("select Word, ShowCount from Words where Word >= 'abandon' order by Word");
    int counted = 0;
    bool stretchEnded = false;
    while (list.step()) {
        const int count = int(list.columnInt64(1));
        EXPECT_LE(count, 1) << list.columnText(0).toStdString();
        if (count == 0)
            stretchEnded = true;
        else
            EXPECT_FALSE(stretchEnded) << list.columnText(0).toStdString() << " counted after a gap";
        counted += count;
    }
    // Each showing is reported once written; the kill may fall between the
    // last one's writing and its report.
    EXPECT_GE(counted, int(reported.size()));
    EXPECT_LE(counted, int(reported.size()) + 1);
    EXPECT_EQ(install.scalar("select count(*) from Words where ShowCount <> 0").toInt(), counted);
    // The log has a row for each counted showing: both went in one transaction.
    EXPECT_EQ(install.scalar("select count(*) from ShowLog").toInt(), counted);
    EXPECT_EQ(install.scalar("select count(*) from Words where ShowCount <> 0 and Word not in "
                             "(select Word from ShowLog)").toInt(), 0);

    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readAll(), settingsBefore) << "settings are written only at exit";
}

} // namespace
