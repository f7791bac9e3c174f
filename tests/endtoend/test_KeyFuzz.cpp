// The learner's record under a storm of keys: the Lexomancer executable on
// a fresh installation with its real sound and speech, under a real X
// server, given a few hundred random study keys (moves, Home and End with
// the focus on different controls, marks from the keypad with Num Lock on
// and off and from the digits above the letters, run and stop, undo, back,
// jumps). Afterwards the database must tell one consistent story:
//   - every word's show count equals its rows in the log of showings;
//   - every review comes from marked showings, one repetition for each;
//   - a word whose level changed has a marked showing;
//   - no word's own text changed.
// The seed and the number of keys come from LEX_FUZZ_SEED and
// LEX_FUZZ_KEYS; CI runs fixed seeds.

#include "ProgramUnderX.h"
#include "XSession.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <random>

using namespace lex;
using namespace lex::test;

namespace {

// One learner action: the keys it presses, in order.
const QList<QStringList> kActions = {
    {"KP_Add"}, {"KP_Add"}, {"KP_Subtract"}, {"Next"}, {"Prior"}, {"Next"},
    {"Home"}, {"End"},
    {"Tab", "End", "ctrl+g", "Return"}, {"Tab", "Tab", "Home", "ctrl+g", "Return"},
    {"shift+Tab", "End", "ctrl+g", "Return"},
    {"KP_1"}, {"KP_2"}, {"KP_3"}, {"1"}, {"2"}, {"3"},
    {"KP_End"}, {"KP_Down"}, {"KP_Next"}, // the keypad's digits with Num Lock off
    {"ctrl+z"}, {"alt+Left"},
    {"F5"}, {"F6"},
    {"ctrl+g", "1", "2", "Return"}, {"ctrl+g", "a", "b", "Return"}, {"ctrl+g", "9", "9", "9", "9", "9", "Return"},
    {"KP_0"}, {"F10"},
};

int envNumber(const char *name, int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(name, &ok);
    return ok ? n : fallback;
}

class KeyFuzzTest : public ProgramUnderX<::testing::TestWithParam<unsigned>> {
protected:
    // Rows of the database, with the word database as shipped attached as
    // "shipped", that break a rule; empty when none does.
    QString breaking(const QString &sql)
    {
        SqliteDb db;
        db.open(install.database(), SqliteDb::Mode::ReadOnly);
        Statement attach = db.prepare(QStringLiteral("attach database ?1 as shipped"));
        attach.bind(1, QStringLiteral(LEX_WORD_DATABASE));
        attach.run();
        Statement st = db.prepare(sql);
        QStringList rows;
        while (st.step() && rows.size() < 10)
            rows << st.columnText(0);
        return rows.join(QStringLiteral("; "));
    }
};

TEST_P(KeyFuzzTest, TheRecordStaysConsistent)
{
    ASSERT_TRUE(XSession::hasDisplay()) << "runs under an X server (xvfb-run)";
    static XSession session;
    static const bool windowManager = session.startWindowManager();
    ASSERT_TRUE(windowManager);

    ASSERT_TRUE(install.stoppedLastTimeAt("abandon"));
    QDir().mkpath(install.path("WordAudio")); // no first-start explanation of recordings
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("LC_ALL");
    env.insert("LANG", "C.UTF-8");
    ASSERT_TRUE(XSession::start(program, QStringLiteral(LEX_PROGRAM), install.folder(), env, install.path("program.log")));
    const qint64 pid = program.processId();
    const QString window = XSession::waitForWindow(pid, "^Lexomancer$");
    ASSERT_FALSE(window.isEmpty()) << log().toStdString();
    // The first start's questions are answered as offered; the tip of the
    // day, when it comes, is closed.
    ASSERT_TRUE(answer("Welcome to Lexomancer", "Return"));
    const QString tip = XSession::waitForWindow(pid, "Tip of the day");
    if (!tip.isEmpty()) {
        ASSERT_TRUE(waitUntil([&] { return XSession::focusedWindow() == tip; }));
        XSession::keys({"Escape"});
        ASSERT_TRUE(waitUntil([&] { return XSession::windows(pid, "Tip of the day").isEmpty(); }));
    }
    ASSERT_TRUE(waitUntil([&] { return XSession::focusedWindow() == window; }));
    // The last set, reopened at the last word.
    XSession::keys({"ctrl+g", "Return"});
    ASSERT_TRUE(waitUntil([&] { return install.field("abandon", "ShowCount").toInt() == 1; })) << log().toStdString();

    const unsigned seed = unsigned(envNumber("LEX_FUZZ_SEED", int(GetParam())));
    const int actions = envNumber("LEX_FUZZ_KEYS", 150);
    std::mt19937 random(seed);
    std::uniform_int_distribution<qsizetype> pick(0, kActions.size() - 1);
    QStringList done;
    for (int i = 0; i < actions; ++i) {
        const QStringList &keys = kActions[pick(random)];
        done << keys.join(QLatin1Char(' '));
        ASSERT_TRUE(XSession::keys(keys));
        // A window of its own (an error box, a dialog) would take the keys
        // from here on: none may come.
        if (i % 10 == 9) {
            ASSERT_EQ(XSession::focusedWindow(), window)
                << "after: " << done.mid(done.size() - 10).join(", ").toStdString();
        }
    }
    XSession::keys({"F6"});
    ASSERT_TRUE(XSession::close(window));
    ASSERT_TRUE(program.waitForFinished(30000)) << log().toStdString();
    ASSERT_EQ(program.exitCode(), 0) << log().toStdString();

    const std::string trace = "seed " + std::to_string(seed) + ": " + done.join(", ").toStdString();
    EXPECT_EQ(install.scalar("pragma integrity_check").toString(), "ok");
    EXPECT_GT(install.scalar("select count(*) from ShowLog").toInt(), 1) << trace;
    EXPECT_EQ(breaking("select Word || ' ' || coalesce(ShowCount, 0) || '/' || "
                       "(select count(*) from ShowLog s where s.Word = w.Word) from Words w "
                       "where coalesce(ShowCount, 0) <> (select count(*) from ShowLog s where s.Word = w.Word)"),
              "")
        << "a count rises with exactly one log row; " << trace;
    EXPECT_EQ(breaking("select r.Word || ' ' || r.Repetitions || '/' || "
                       "(select count(*) from ShowLog s where s.Word = r.Word and s.Marked = 1) from Review r "
                       "where r.Repetitions <> (select count(*) from ShowLog s where s.Word = r.Word and s.Marked = 1)"),
              "")
        << "each review is one marked showing; " << trace;
    EXPECT_EQ(breaking("select Word from ShowLog s where Marked = 1 and not exists "
                       "(select 1 from Review r where r.Word = s.Word)"),
              "")
        << "a marked showing has its review; " << trace;
    EXPECT_EQ(breaking("select w.Word || ' ' || w.LearnLevel from Words w join shipped.Words o on o.Word = w.Word "
                       "where coalesce(w.LearnLevel, '') <> coalesce(o.LearnLevel, '') and not exists "
                       "(select 1 from ShowLog s where s.Word = w.Word and s.Marked = 1)"),
              "")
        << "a level changes only with a marked showing; " << trace;
    EXPECT_EQ(breaking("select w.Word from Words w join shipped.Words o on o.Word = w.Word "
                       "where coalesce(w.IsChanged, 0) <> coalesce(o.IsChanged, 0) "
                       "or coalesce(w.MemoryHelp, '') <> coalesce(o.MemoryHelp, '') "
                       "or coalesce(w.EnglishMeanings, '') <> coalesce(o.EnglishMeanings, '')"),
              "")
        << "no word's text changed; " << trace;
}

INSTANTIATE_TEST_SUITE_P(Seeds, KeyFuzzTest, ::testing::Values(1u, 2u),
                         [](const auto &param) { return "Seed" + std::to_string(param.param); });

} // namespace
