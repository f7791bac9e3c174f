// A carry into a newer word database stopped at each of its steps, as a
// kill would stop it: Lexomancer.dll is at every instant the whole old
// database or the whole new one, and the next start finishes or undoes
// the carry, says which, and leaves no work behind.

#include "UpgradeFixture.h"
#include "transfer/uUpgradeJournal.h"

#include <QFile>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace lex::transfer::test {
namespace {

using Outcome = TRecovery::Outcome;

struct Stop {
    const char *label;
    TCarryStep step;
    Outcome outcome; // of the recovery
};

class StoppedCarry : public UpgradeTest, public ::testing::WithParamInterface<Stop> {};

TEST_P(StoppedCarry, IsFinishedOrUndoneAtTheNextStart)
{
    const Stop &stop = GetParam();
    const bool finished = stop.outcome == Outcome::Finished;
    const TUpgrade stopped = carry([&](TCarryStep step) { return step != stop.step; });
    ASSERT_FALSE(stopped.ok);
    EXPECT_EQ(whatIs(database()), finished ? Holds::New : Holds::Old) << "at the kill";
    EXPECT_TRUE(QFile::exists(journalPathIn(mine.folder())));

    const TRecovery recovery = recoverInterruptedCarry(mine.folder());
    EXPECT_EQ(recovery.outcome, stop.outcome);
    EXPECT_EQ(whatIs(database()), finished ? Holds::New : Holds::Old) << "after the recovery";
    EXPECT_TRUE(recovery.message.contains(finished ? "The carry has now been finished" : "the carry has been undone"))
        << recovery.message.toStdString();
    EXPECT_EQ(QFile::exists(backup()), finished);
    if (finished) {
        EXPECT_EQ(whatIs(backup()), Holds::Old);
        EXPECT_EQ(recovery.backup, backup());
        EXPECT_TRUE(recovery.message.contains(QDir::toNativeSeparators(backup()))) << recovery.message.toStdString();
    }
    EXPECT_TRUE(workLeft().isEmpty()) << workLeft().join(' ').toStdString();
    EXPECT_EQ(recoverInterruptedCarry(mine.folder()).outcome, Outcome::None) << "nothing left for the start after";

    if (!finished) { // the learner is offered the newer database again, and says yes
        const TUpgrade again = carry();
        ASSERT_TRUE(again.ok) << again.error.toStdString();
        EXPECT_EQ(whatIs(database()), Holds::New);
        EXPECT_EQ(again.backup, backup());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StoppedCarry,
    ::testing::Values(Stop{"AfterTheWorkFolderWasMade", TCarryStep::Begun, Outcome::Undone},
                      Stop{"AfterTheNewDatabaseWasFilled", TCarryStep::Filled, Outcome::Undone},
                      Stop{"AfterTheOldDatabaseGotItsDatedName", TCarryStep::BackedUp, Outcome::Undone},
                      Stop{"AfterTheNewDatabaseWasPutInPlace", TCarryStep::Swapped, Outcome::Finished},
                      Stop{"AfterTheWorkFolderWasRemoved", TCarryStep::Cleared, Outcome::Finished}),
    [](const auto &param) { return std::string(param.param.label); });

// Killed before its journal was written, a carry leaves only its work
// folder (as every stopped carry did before there was a journal).
TEST_F(UpgradeTest, AWorkFolderWithoutAJournalIsRemoved)
{
    mine.db().close();
    const QDir work(QDir(mine.folder()).filePath(".upgrade-AbC123"));
    ASSERT_TRUE(work.mkpath("new"));
    ASSERT_TRUE(QFile::copy(newer.dbPath(), work.filePath("new/Lexomancer.dll")));

    const TRecovery recovery = recoverInterruptedCarry(mine.folder());
    EXPECT_EQ(recovery.outcome, Outcome::Undone);
    EXPECT_EQ(whatIs(database()), Holds::Old);
    EXPECT_TRUE(workLeft().isEmpty()) << workLeft().join(' ').toStdString();
}

TEST_F(UpgradeTest, AFolderWithoutAStoppedCarryIsLeftAlone)
{
    mine.db().close();
    EXPECT_EQ(recoverInterruptedCarry(mine.folder()).outcome, Outcome::None);
    EXPECT_EQ(whatIs(database()), Holds::Old);
}

// A real kill: a child process carries the progress and is killed by the
// system (no code of it runs after) once the old database has its dated
// name, the last point before the swap.
TEST_F(UpgradeTest, AProcessKilledBeforeTheSwapLeavesTheOldDatabaseToTheNextStart)
{
    mine.db().close();
    const pid_t child = fork();
    if (child == 0) {
        carryProgress(mine.folder(), newer.dbPath(), today, [](TCarryStep step) {
            if (step == TCarryStep::BackedUp)
                raise(SIGKILL);
            return true;
        });
        _exit(0); // not killed: the test below fails
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ran to its end";
    EXPECT_EQ(whatIs(database()), Holds::Old);
    EXPECT_TRUE(QFile::exists(backup()));
    EXPECT_FALSE(workLeft().isEmpty());

    EXPECT_EQ(recoverInterruptedCarry(mine.folder()).outcome, Outcome::Undone);
    EXPECT_EQ(whatIs(database()), Holds::Old);
    EXPECT_FALSE(QFile::exists(backup()));
    EXPECT_TRUE(workLeft().isEmpty()) << workLeft().join(' ').toStdString();
}

} // namespace
} // namespace lex::transfer::test
