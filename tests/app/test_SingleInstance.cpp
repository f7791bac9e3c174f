// One program on a folder at a time; a second one can bring the first to
// the front.

#include "app/uSingleInstance.h"
#include "data/uFolderLock.h"

#include "DeadLock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace lex;

namespace {

TEST(SingleInstance, ASecondProgramOnTheSameFolderIsRefusedAndCanShowTheFirst)
{
    QTemporaryDir locks, a, b;
    auto first = std::make_unique<TSingleInstance>(a.path(), locks.path());
    ASSERT_TRUE(first->claim());
    int shown = 0;
    first->onShowRequested = [&] { ++shown; };

    TSingleInstance second(a.path(), locks.path());
    EXPECT_FALSE(second.claim()) << "the same folder";
    TSingleInstance elsewhere(b.path(), locks.path());
    EXPECT_TRUE(elsewhere.claim()) << "another folder is another program's";

    EXPECT_TRUE(second.askOtherToShow());
    QDeadlineTimer deadline(10000);
    while (shown == 0 && !deadline.hasExpired())
        QTest::qWait(5);
    EXPECT_EQ(shown, 1);

    first.reset(); // the first program ends
    TSingleInstance third(a.path(), locks.path());
    EXPECT_TRUE(third.claim());
}

// The claim is a lock file in the folder itself: a second program whose
// runtime folder is another one (started without XDG_RUNTIME_DIR, say)
// still finds the folder taken.
TEST(SingleInstance, ASecondProgramInAnotherEnvironmentIsRefused)
{
    QTemporaryDir folder, runtime;
    TSingleInstance first(folder.path(), runtime.path());
    ASSERT_TRUE(first.claim());
    EXPECT_TRUE(QFile::exists(TFolderLock::fileIn(folder.path())));

    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    TSingleInstance second(folder.path()); // its lock where no XDG_RUNTIME_DIR leads
    const bool claimed = second.claim();
    if (!before.isNull())
        qputenv("XDG_RUNTIME_DIR", before);
    EXPECT_FALSE(claimed);
}

TEST(SingleInstance, TheLockOfAProgramThatWasKilledIsTakenOver)
{
    QTemporaryDir folder, runtime;
    ASSERT_TRUE(lex::test::leaveLockOfEndedProcess(TFolderLock::fileIn(folder.path())));
    TSingleInstance next(folder.path(), runtime.path());
    EXPECT_TRUE(next.claim());
}

} // namespace
