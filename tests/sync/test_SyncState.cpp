// The merge of every device's entries: the same state whatever the order
// and however often an entry comes, and the rules a learner sees.

#include "sync/uSyncState.h"

#include <QRandomGenerator>

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

using namespace lex::sync;

namespace {

QDateTime at(int minute) { return QDateTime(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC).addSecs(60 * minute); }

struct Device {
    QString id;
    QList<TEntry> entries;
    qint64 seq = 0;
    TEntry &add(Kind kind, int minute, const QString &word = {}, const QString &field = {}, const QString &value = {},
                qint64 ref = 0)
    {
        entries.append({kind, ++seq, at(minute), word, field, value, ref});
        return entries.last();
    }
};

// What a device might do in a few weeks of study: showings, marks during
// them and some taken back, level and field changes, list changes, and
// the counts it had when it joined.
const QStringList kWords = {"abandon", "ability", "Able", "able", "aboard", "absent"};

// The log a learner had before joining: every device made from a copy of
// that installation has it.
Device sharedHistory(quint32 seed)
{
    QRandomGenerator random(seed);
    Device d{"history", {}, 0};
    for (int i = 0; i < 12; ++i) {
        const QString word = kWords[random.bounded(int(kWords.size()))];
        const int minute = -100 + random.bounded(50);
        d.add(Kind::History, minute, word);
        if (random.bounded(2))
            d.add(Kind::Mark, minute, word, "B", QString::number(1 + random.bounded(4)), 0);
    }
    return d;
}

Device randomDevice(const QString &id, quint32 seed, const Device &history)
{
    QRandomGenerator random(seed);
    const QStringList &words = kWords;
    const QStringList levels = {"A", "B", "C"};
    const QStringList fields = {"MemoryHelp", "IsInUserList1", "EnglishMeanings", "ShowCount"};
    Device d{id, {}, 0};
    // Each device joins with some of the shared log, in its own seq.
    for (const TEntry &e : history.entries)
        if (random.bounded(3))
            d.add(e.kind, 0, e.word, e.field, e.value, e.ref).time = e.time;
    QList<qint64> showings, marks;
    for (int i = 0; i < 60; ++i) {
        const QString word = words[random.bounded(int(words.size()))];
        const int minute = random.bounded(40); // devices' clocks overlap, and ties happen
        switch (random.bounded(7)) {
        case 0:
        case 1: showings << d.add(Kind::Showing, minute, word).seq; break;
        case 2:
            if (!showings.isEmpty())
                marks << d.add(Kind::Mark, minute, word, levels[random.bounded(3)], QString::number(1 + random.bounded(4)), showings.last()).seq;
            break;
        case 3:
            if (!marks.isEmpty())
                d.add(Kind::Unmark, minute, {}, {}, {}, marks[random.bounded(int(marks.size()))]);
            break;
        case 4: d.add(Kind::Field, minute, word, "LearnLevel", levels[random.bounded(3)]); break;
        case 5: d.add(Kind::Field, minute, word, fields[random.bounded(4)], QString::number(random.bounded(3))); break;
        case 6: d.add(Kind::Baseline, minute, word, {}, {}, random.bounded(10)); break;
        }
    }
    return d;
}

using Taken = std::pair<QString, TEntry>;

QString mergedInOrder(const std::vector<Taken> &order)
{
    TSyncState state;
    for (const auto &[device, entry] : order)
        state.take(device, entry);
    return state.digest();
}

} // namespace

TEST(SyncMerge, GivesTheSameStateInEveryOrderAndWhenTakenTwice)
{
    for (quint32 seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::vector<Taken> all;
        const Device history = sharedHistory(seed);
        for (const Device &d : {randomDevice("home", seed, history), randomDevice("laptop", seed * 7 + 1, history),
                                randomDevice("school", seed * 13 + 2, history)})
            for (const TEntry &e : d.entries)
                all.emplace_back(d.id, e);
        const QString byDevice = mergedInOrder(all);
        std::mt19937 shuffle(seed);
        for (int round = 0; round < 4; ++round) {
            std::vector<Taken> order = all;
            std::shuffle(order.begin(), order.end(), shuffle);
            // Some entries arrive again, as a file read in a later round does.
            order.insert(order.end(), all.begin(), all.begin() + long(all.size() / (round + 2)));
            std::shuffle(order.begin(), order.end(), shuffle);
            ASSERT_EQ(mergedInOrder(order), byDevice);
        }
    }
}

TEST(SyncMerge, ALearnerSeesTheLatestChangeAndEveryShowingOnce)
{
    Device home{"home", {}, 0}, laptop{"laptop", {}, 0};
    // Both are copies of one installation: 5 showings before it kept a log,
    // one logged, with a mark.
    for (Device *d : {&home, &laptop}) {
        d->add(Kind::Baseline, 0, "abandon", {}, {}, 5);
        d->add(Kind::History, -30, "abandon");
        d->add(Kind::Mark, -30, "abandon", "B", "3", 0);
    }
    const qint64 shown = home.add(Kind::Showing, 1, "abandon").seq;
    home.add(Kind::Mark, 2, "abandon", "B", "2", shown);
    const qint64 lapShown = laptop.add(Kind::Showing, 3, "ABANDON").seq;
    const qint64 mark = laptop.add(Kind::Mark, 4, "abandon", "A", "3", lapShown).seq;
    laptop.add(Kind::Field, 5, "abandon", "IsInUserList1", "1");
    home.add(Kind::Field, 6, "abandon", "IsInUserList1", "0");
    home.add(Kind::Field, 7, "abandon", "MemoryHelp", "home's tip");
    laptop.add(Kind::Field, 7, "abandon", "MemoryHelp", "laptop's tip"); // same minute: the greater device id

    TSyncState state;
    state.take({{1, "home", "Home"}, home.entries});
    state.take({{1, "laptop", "Laptop"}, laptop.entries});
    EXPECT_EQ(state.showCount("abandon"), 5 + 1 + 2); // the joining count once, each showing once
    EXPECT_EQ(state.level("abandon"), "A");
    EXPECT_EQ(state.field("abandon", "IsInUserList1"), "0");
    EXPECT_EQ(state.field("abandon", "MemoryHelp"), "laptop's tip");
    EXPECT_EQ(state.marks("abandon").size(), 3); // the old mark once

    // The laptop's mark taken back: the home mark's level stands again,
    // and the mark no longer counts for the word's reviews.
    laptop.add(Kind::Unmark, 8, {}, {}, {}, mark);
    state.take("laptop", laptop.entries.last());
    EXPECT_EQ(state.level("abandon"), "B");
    ASSERT_EQ(state.marks("abandon").size(), 2);
    EXPECT_EQ(state.marks("abandon")[1].origin, TOrigin("home", 5));
    // A level set later on (Clear Learning Level) wins over every mark.
    home.add(Kind::Field, 9, "abandon", "LearnLevel", "C");
    state.take("home", home.entries.last());
    EXPECT_EQ(state.level("abandon"), "C");
    EXPECT_FALSE(state.level("ability").has_value());
}

TEST(SyncMerge, ACountSetByAClearingCountsOnlyTheShowingsAfterIt)
{
    Device home{"home", {}, 0}, laptop{"laptop", {}, 0};
    home.add(Kind::Baseline, 0, "abandon", {}, {}, 5);
    home.add(Kind::History, -30, "abandon");
    home.add(Kind::Showing, 1, "abandon");
    laptop.add(Kind::Showing, 2, "abandon");
    const auto merged = [&] {
        TSyncState state;
        for (const Device *d : {&home, &laptop})
            for (const TEntry &e : d->entries)
                state.take(d->id, e);
        return state;
    };
    EXPECT_EQ(merged().showCount("abandon"), 5 + 1 + 2);
    // Cleared on the laptop at minute 3; shown on the home computer at 4,
    // whose clock runs behind: it counts, the ones before do not.
    laptop.add(Kind::Field, 3, "abandon", "ShowCount", "0");
    home.add(Kind::Showing, 4, "ABANDON");
    EXPECT_EQ(merged().showCount("abandon"), 1);
    // The clearing undone at minute 5, with the count it had then; and a
    // showing that came in another round, taken the new way.
    home.add(Kind::Field, 5, "abandon", "ShowCount", "9");
    EXPECT_EQ(merged().showCount("abandon"), 9);
    TSyncState state = merged();
    state.takeNew("laptop", {Kind::Showing, 99, at(6), "abandon", {}, {}, 0});
    EXPECT_EQ(state.showCount("abandon"), 10);
}
