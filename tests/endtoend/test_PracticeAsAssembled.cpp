// The practice modes as a learner uses them: the Lexomancer executable on a
// fresh installation under a real X server, with its own sound player and
// speech, driven by keys only. Ten answers in each of Choose the meaning,
// Listen and choose and Fill the gap; one answer taken back with Ctrl+Z.

#include "ProgramUnderX.h"
#include "XSession.h"

#include <QProcess>
#include <QProcessEnvironment>

using namespace lex;
using namespace lex::test;

namespace {

class PracticeAsAssembledTest : public ProgramUnderX<::testing::Test> {
protected:
    int showings() { return install.scalar("select count(*) from ShowLog").toInt(); }
    // The word of the showing on screen: its row is written as it is shown.
    QString onShow() { return install.scalar("select Word from ShowLog order by Id desc limit 1").toString(); }
    int answers(const char *mode)
    {
        return install.scalar("select count(*) from ShowLog where Marked = 1 and Mode = ?", {QString::fromLatin1(mode)})
            .toInt();
    }
    // A digit answers; a right answer goes on by itself, a wrong one waits
    // for Enter. Either way the next word's showing is logged.
    bool choose(const char *digit)
    {
        const int before = showings();
        XSession::keys({QString::fromLatin1(digit)});
        if (waitUntil([&] { return showings() > before; }, 1500))
            return true;
        XSession::keys({"Return"});
        return waitUntil([&] { return showings() > before; });
    }
    bool fillGap(const QString &answer)
    {
        const int before = showings();
        XSession::type(answer);
        XSession::keys({"Return"});
        if (waitUntil([&] { return showings() > before; }, 1500))
            return true;
        XSession::keys({"Return"});
        return waitUntil([&] { return showings() > before; });
    }
};

TEST_F(PracticeAsAssembledTest, TenAnswersInEachModeAreReviewsLoggedWithTheirMode)
{
    ASSERT_TRUE(XSession::hasDisplay()) << "runs under an X server (xvfb-run)";
    ASSERT_TRUE(windowManagerRuns());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("LC_ALL");
    env.remove("LC_MESSAGES");
    env.insert("LANG", "zh_CN.UTF-8"); // the tab strip at the widths of its Chinese captions
    ASSERT_TRUE(XSession::start(program, QStringLiteral(LEX_PROGRAM), install.folder(), env, install.path("program.log")));
    const qint64 pid = program.processId();
    const QString window = XSession::waitForTitle(pid, QString::fromUtf8("Lexomancer 词汇训练"));
    ASSERT_FALSE(window.isEmpty()) << log().toStdString();
    const QString welcome = XSession::waitForTitle(pid, QString::fromUtf8("欢迎使用 Lexomancer"));
    ASSERT_FALSE(welcome.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return XSession::focusedWindow() == welcome; }));
    XSession::keys({"Return"});
    ASSERT_TRUE(waitUntil([&] { return XSession::focusedWindow() == window; }));
    // F9 and Enter: the list the dialog offers.
    XSession::keys({"F9"});
    const QString dialog = XSession::waitForTitle(pid, QString::fromUtf8("选择词表"));
    ASSERT_FALSE(dialog.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return XSession::focusedWindow() == dialog; }));
    XSession::keys({"Return"});
    ASSERT_TRUE(waitUntil([&] { return showings() == 1; })) << log().toStdString();

    // The Practice tab opens on Spelling; Ctrl+Tab goes on to the next mode.
    ASSERT_TRUE(XSession::run("xdotool", {"mousemove", "--window", window, "513", "193", "click", "1"}).ok);
    XSession::keys({"ctrl+Tab"}); // Choose the meaning
    const char *digits[] = {"1", "2", "3", "4", "KP_1", "KP_2", "3", "4", "1", "2"};
    for (const char *digit : digits)
        ASSERT_TRUE(choose(digit)) << digit << " " << log().toStdString();
    EXPECT_EQ(answers("ChooseMeaning"), 10);

    XSession::keys({"ctrl+Tab"}); // Listen and choose
    for (const char *digit : digits)
        ASSERT_TRUE(choose(digit)) << digit << " " << log().toStdString();
    EXPECT_EQ(answers("ListenChoose"), 10);

    XSession::keys({"ctrl+Tab"}); // Fill the gap: right, then wrong, in turn
    ASSERT_TRUE(waitUntil([&] { return !onShow().isEmpty(); }));
    // A wrong answer taken back is asked again, and counts no more.
    XSession::type("zzz");
    XSession::keys({"Return", "ctrl+z"});
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(fillGap(i % 2 == 0 ? onShow() : QStringLiteral("zzz"))) << i << " " << log().toStdString();
    EXPECT_EQ(answers("FillGap"), 10);

    ASSERT_TRUE(XSession::close(window));
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << log().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << log().toStdString();

    EXPECT_EQ(install.scalar("pragma integrity_check").toString(), "ok");
    EXPECT_EQ(install.scalar("select count(*) from ShowLog where Marked = 1 and (Rating < 1 or Rating > 4)").toInt(), 0);
    EXPECT_EQ(install.scalar("select count(*) from ShowLog where Mode = 'FillGap' and Rating = 1").toInt(), 5)
        << "the answer taken back is not among them";
    EXPECT_GE(install.scalar("select count(*) from ShowLog where Mode = 'FillGap' and Rating > 1").toInt(), 5);
    // Every answered word has its review, and a count that rose with each showing.
    EXPECT_EQ(install.scalar("select count(*) from ShowLog l where Marked = 1 and not exists "
                             "(select 1 from Review r where r.Word = l.Word)").toInt(), 0);
    EXPECT_EQ(install.scalar("select sum(ShowCount) from Words").toInt(), showings());
}

} // namespace
