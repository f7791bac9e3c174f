// One program on a folder at a time; a second one can bring the first to
// the front.

#include "app/uSingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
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

} // namespace
