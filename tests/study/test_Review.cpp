// Reviews made by level marks during showings: the rating a mark gives,
// the schedule and the showing's log row written with the next showing's
// batch, the words a review leaves alone, and the words due.

#include "TestDb.h"
#include "data/uDataSet.h"
#include "data/uDataSource.h"
#include "data/uSqlite.h"
#include "data/uStudyLog.h"
#include "data/uWordDM.h"
#include "study/uStudySession.h"
#include "wordsets/uWordListTables.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace lex;
using lex::test::TestDb;

namespace {

// Fixture with a test database of the standard words, a word module built on its program file, and
// a session over that module. The log's clock reads now and the session's ticks read ticks, so
// tests move time by changing these fields.
class ReviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.addStandardWords(); // abandon (A) abase (B) abstract (C) bamboo (B) book (C) ...
        // The lambda reads now on every call, so shifting now in a test changes the time stamped
        // on the next log row and the day that due dates count from.
        dm.studyLog().setClock([this] { return now; });
        // Ticks are the milliseconds passed to ratingOfMark: the gap between a showing's tick and
        // its mark's tick chooses between a quick and a slow rating.
        session.setTicks([this] { return ticks; });
        dm.Word_DS->setDataSet(dm.Word_Q);
        dm.Word_Q->setSql("select * from Words order by Word");
        // Because opening already shows abandon, every test starts with one logged showing of
        // abandon. Marks made before the first move land on that showing.
        dm.Word_Q->open(); // shows, and so counts and logs, the first word
    }
    // A move writes the batch that carries the previous showing's mark, so Review rows appear only
    // after this call.
    void next() { session.move(TStudySession::Move::Next); }
    // Returns an invalid QVariant when the word has no Review row, which the tests read as no
    // schedule. The column name is spliced into the SQL text, and the word is bound.
    QVariant review(const QString &word, const char *column)
    {
        Statement st = db.db().prepare(QStringLiteral("select %1 from Review where Word = ?1").arg(QLatin1String(column)));
        st.bind(1, word);
        return st.step() ? st.columnValue(0) : QVariant();
    }
    // Counts ShowLog rows matching a raw SQL condition; the default condition counts every row.
    // Returns -1 only if the count query yields no row.
    int logRows(const QString &where = QStringLiteral("1=1"))
    {
        Statement st = db.db().prepare(QStringLiteral("select count(*) from ShowLog where ") + where);
        return st.step() ? int(st.columnInt64(0)) : -1;
    }

    // Declared first so it exists when dm is built from its program file; session in turn needs
    // dm, so the member order matters.
    TestDb db;
    TWord_DM dm{db.programFile()};
    TStudySession session{dm};
    QDateTime now{QDate(2026, 3, 1), QTime(9, 0)};
    qint64 ticks = 100000;
};

// Only A responds to pace in this table: under 3000 ms it is Easy and from 3000 ms Good. Lowercase
// a rates like A, B gives Hard, and C gives Again at any pace.
TEST(ReviewRating, FollowsTheLevelAndThePaceOfTheMark)
{
    struct Case {
        char level;
        qint64 sinceShown;
        TRating rating;
    };
    const Case cases[] = {
        {'A', 0, TRating::Easy},    {'A', 2999, TRating::Easy}, {'A', 3000, TRating::Good},
        {'A', 60000, TRating::Good}, {'a', 10, TRating::Easy},  {'B', 10, TRating::Hard},
        {'C', 10, TRating::Again},   {'C', 90000, TRating::Again},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TStudySession::ratingOfMark(QLatin1Char(c.level), c.sinceShown), c.rating)
            << c.level << " after " << c.sinceShown << " ms";
}

// The mark waits in memory until the next move writes it. That move sets one repetition, flips
// abandon's log row to marked with its level, and logs abase's own showing. Marking adds no
// showing, so abandon's count stays 1.
TEST_F(ReviewTest, AMarkIsWrittenWithTheNextShowingAndOnlyThen)
{
    EXPECT_EQ(logRows("Word = 'abandon' and Marked = 0"), 1) << "the showing is logged as it is counted";
    // 1000 ms is under the 3000 ms quick boundary, so the mark rates Easy.
    ticks += 1000; // a quick Mastered: Easy
    ASSERT_TRUE(session.SetLearnLevel('A'));
    EXPECT_FALSE(review("abandon", "Due").isValid()) << "the mark waits for the batch";
    next();
    EXPECT_EQ(review("abandon", "Repetitions").toInt(), 1);
    EXPECT_EQ(review("abandon", "Due").toString(), "2026-03-15") << "an Easy first review: 14 days";
    EXPECT_EQ(logRows("Word = 'abandon' and Marked = 1 and LevelAfter = 'A'"), 1);
    EXPECT_EQ(logRows("Word = 'abase'"), 1);
    EXPECT_EQ(db.value("abandon", "ShowCount").toInt(), 1);
}

// Both marks fall in one showing, so only the last reaches Review and ShowLog: one repetition, one
// log row, and the schedule of Again.
TEST_F(ReviewTest, ASecondMarkInOneShowingReplacesTheFirst)
{
    // 10000 ms is past the quick boundary, so an A mark here would rate Good rather than Easy.
    ticks += 10000;
    session.SetLearnLevel('A');
    session.SetLearnLevel('C'); // a slip put right: New, Again
    next();
    EXPECT_EQ(review("abandon", "Repetitions").toInt(), 1);
    EXPECT_EQ(review("abandon", "Due").toString(), "2026-03-02") << "Again: one day";
    EXPECT_EQ(logRows("Word = 'abandon' and LevelAfter = 'C'"), 1);
    EXPECT_EQ(logRows("Word = 'abandon'"), 1);
}

// Opening plus two moves gives three logged showings. None is marked, so the Review table stays
// empty.
TEST_F(ReviewTest, AWordMerelySeenIsNoReview)
{
    next();
    next();
    EXPECT_EQ(logRows(), 3);
    EXPECT_EQ(logRows("Marked = 1"), 0);
    Statement st = db.db().prepare(QStringLiteral("select count(*) from Review"));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.columnInt64(0), 0);
}

// The second Good, made four days later on its due day, raises repetitions to 2 and stretches the
// interval from 4 to 15 days.
TEST_F(ReviewTest, AReviewOnItsDueDayBuildsOnTheLastOne)
{
    ticks += 10000;
    session.SetLearnLevel('A'); // Good: due in 4 days
    next();
    ASSERT_EQ(review("abandon", "Due").toString(), "2026-03-05");
    now = now.addDays(4);
    // Moving back to the first word is a new showing with its own log row, which the next mark
    // lands on.
    session.move(TStudySession::Move::First);
    ticks += 10000;
    session.SetLearnLevel('A');
    next();
    EXPECT_EQ(review("abandon", "Repetitions").toInt(), 2);
    EXPECT_EQ(review("abandon", "Due").toString(), "2026-03-20") << "Good, Good: 4 then 15 days";
}

// Each round schedules from the stability and due date stored by the round before. Stability is
// compared within 1e-6.
TEST_F(ReviewTest, EachReviewBuildsOnTheOneStoredBeforeIt)
{
    struct Step {
        int daysLater;
        const char *due;
        double stability;
    };
    // now is shifted cumulatively, so the rounds fall on the start day, 4 days later, and 19 days
    // later.
    const Step steps[] = {{0, "2026-03-05", 3.7145}, {4, "2026-03-20", 14.808101}, {15, "2026-05-08", 49.461605}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.due);
        now = now.addDays(step.daysLater);
        session.move(TStudySession::Move::First); // shown again, but for the first time
        ticks += 10000;
        session.SetLearnLevel('A'); // Good
        next();
        EXPECT_EQ(review("abandon", "Due").toString(), step.due);
        EXPECT_NEAR(review("abandon", "Stability").toDouble(), step.stability, 1e-6);
    }
    EXPECT_EQ(review("abandon", "Repetitions").toInt(), 3);
}

// dueCount counts rows due on or before the given day: two by the start day, and three a day
// later. The word-set clause instead uses SQLite's local today, so two rows are rewritten relative
// to the real day before that clause is checked.
TEST_F(ReviewTest, TheDueSetAndItsCountSeeTheWordsDueByToday)
{
    db.db().exec("insert into Review values ('book', '2026-02-27', 2, 5, 1, 0, '2026-02-25'),"
                 "('zoo', '2026-03-01', 4, 5, 1, 0, '2026-02-25'), ('yacht', '2026-03-02', 4, 5, 1, 0, '2026-02-26')");
    EXPECT_EQ(TStudyLog::dueCount(dm.connection().db(), QDate(2026, 3, 1)), 2);
    EXPECT_EQ(TStudyLog::dueCount(dm.connection().db(), QDate(2026, 3, 2)), 3);
    // The word-set row keeps the words due by the system's today.
    db.db().exec("update Review set Due = date('now','localtime') where Word = 'zoo';"
                 "update Review set Due = date('now','localtime','+1 day') where Word = 'yacht'");
    // The set clause is appended to an always-true where, so a bare clause still yields valid SQL.
    Statement st = db.db().prepare(QStringLiteral("select Word from Words where 1=1") +
                                   databaseListClause(kDueForReviewRow) + QStringLiteral(" order by Word"));
    QStringList due;
    while (st.step())
        due << st.columnText(0);
    EXPECT_EQ(due, QStringList({"book", "zoo"}));
}

// Undo writes the old level straight to the database and leaves the view where it is. A first
// review taken back leaves no Review row and an unmarked log row. Only one step can be undone.
TEST_F(ReviewTest, UndoTakesTheLastMarkBackOnTheWordOnShowOrAfterMovingOn)
{
    struct Case {
        const char *name;
        bool moveOnFirst;
    };
    for (const Case c : {Case{"on show", false}, Case{"after moving on", true}}) {
        SCOPED_TRACE(c.name);
        // The second round starts from the state the first round's undo left, with abandon back at
        // A.
        session.move(TStudySession::Move::First);
        ASSERT_EQ(session.CurrentWordText(), "abandon");
        ticks += 10000;
        session.SetLearnLevel('C'); // a slip: abandon was Mastered
        if (c.moveOnFirst)
            next();
        ASSERT_EQ(session.undoable(), TStudySession::Undoable::Mark);
        ASSERT_TRUE(session.Undo());
        EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "A") << "written at once";
        EXPECT_EQ(session.CurrentWordText(), c.moveOnFirst ? "abase" : "abandon") << "the view stays";
        EXPECT_FALSE(review("abandon", "Due").isValid()) << "a first review taken back leaves no schedule";
        EXPECT_EQ(logRows("Word = 'abandon' and Marked = 1"), 0);
        EXPECT_EQ(session.undoable(), TStudySession::Undoable::Nothing);
        EXPECT_FALSE(session.Undo()) << "one step back only";
    }
}

// Undo drops only the C and restores B. Rounds accumulate, so after the second round there are two
// marked showings at B and two repetitions.
TEST_F(ReviewTest, UndoOfASecondMarkInOneShowingLeavesTheFirstStanding)
{
    for (bool movedOn : {false, true}) {
        SCOPED_TRACE(movedOn ? "after moving on" : "on show");
        // Going to the end and back makes a fresh showing, so this round's marks do not merge with
        // the previous round's log row.
        session.move(TStudySession::Move::Last);
        session.move(TStudySession::Move::First); // a new showing of abandon
        ticks += 10000;
        ASSERT_TRUE(session.SetLearnLevel('B'));
        ASSERT_TRUE(session.SetLearnLevel('C'));
        if (movedOn)
            next();
        ASSERT_TRUE(session.Undo());
        // Flushes the pending batch so the restored level can be read from the database.
        dm.UpdateWordBatch();
        EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "B");
        // One marked showing for each round, each left at the first mark.
        const int rounds = movedOn ? 2 : 1;
        EXPECT_EQ(logRows("Word = 'abandon' and Marked = 1 and LevelAfter = 'B'"), rounds);
        EXPECT_EQ(logRows("Word = 'abandon' and Marked = 1"), rounds);
        EXPECT_EQ(review("abandon", "Repetitions").toInt(), rounds) << "one repetition for each marked showing";
    }
}

// Undoing the Again restores the due date and repetition count stored by the first review, and the
// level A.
TEST_F(ReviewTest, UndoOfALaterReviewRestoresTheScheduleBeforeIt)
{
    ticks += 10000;
    session.SetLearnLevel('A'); // Good: due in 4 days
    next();
    now = now.addDays(4);
    session.move(TStudySession::Move::First);
    // No ticks are added: a C mark rates Again whatever the pace.
    session.SetLearnLevel('C'); // Again
    next();
    ASSERT_EQ(review("abandon", "Due").toString(), "2026-03-06");
    ASSERT_TRUE(session.Undo());
    EXPECT_EQ(review("abandon", "Due").toString(), "2026-03-05");
    EXPECT_EQ(review("abandon", "Repetitions").toInt(), 1);
    EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "A");
}

// With no callback, clearing runs over all eleven words, setting levels to C and counts to 0. Undo
// puts back each word's level and count.
TEST_F(ReviewTest, UndoBringsBackTheCountsAndLevelsAClearingTook)
{
    next(); // abase, once shown
    const TStudySession::Cleared done = session.ClearWordSetMarks(true, true, {});
    ASSERT_EQ(done.cleared, 11);
    dm.UpdateWordBatch();
    ASSERT_EQ(db.value("abandon", "LearnLevel").toString(), "C");
    ASSERT_EQ(db.value("book", "ShowCount").toInt(), 0);
    ASSERT_EQ(session.undoable(), TStudySession::Undoable::Clearing);
    ASSERT_TRUE(session.Undo());
    EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "A");
    EXPECT_EQ(db.value("abase", "LearnLevel").toString(), "B");
    EXPECT_EQ(db.value("book", "ShowCount").toInt(), 4);
    EXPECT_EQ(db.value("abandon", "ShowCount").toInt(), 1);
    EXPECT_EQ(session.CurrentWordText(), "abase");
    // Going back after the clearing showed abase again: that showing stays
    // counted, as its log row stays.
    EXPECT_EQ(db.value("abase", "ShowCount").toInt(), 2);
    EXPECT_EQ(logRows("Word = 'abase'"), 2);
}

// A row inserted with an earlier time after abandon was shown does not draw the mark. The mark
// goes to the row whose time matches the showing on screen.
TEST_F(ReviewTest, AMarkLandsOnTheShowingOnScreenWhateverRowsCameSince)
{
    // Lexmigrate imports older showings of the word while it is on show.
    db.db().exec("insert into ShowLog (Word, Time, LevelAfter) values ('abandon', '2026-01-10 08:00:00', 'C')");
    ticks += 10000;
    ASSERT_TRUE(session.SetLearnLevel('B'));
    next();
    EXPECT_EQ(logRows("Word = 'abandon' and Time = '2026-03-01 09:00:00' and Marked = 1 and LevelAfter = 'B'"), 1);
    EXPECT_EQ(logRows("Word = 'abandon' and Time = '2026-01-10 08:00:00' and Marked = 0 and LevelAfter = 'C'"), 1)
        << "the imported showing is left as it came";
}

TEST_F(ReviewTest, AMarkLandsOnTheLatestShowingNotAnEarlierOne)
{
    next();
    // Moves the clock one minute so the two showings of abandon carry different times.
    now = now.addSecs(60);
    session.move(TStudySession::Move::Prior); // abandon a second time
    ticks += 10000;
    ASSERT_TRUE(session.SetLearnLevel('B'));
    next();
    EXPECT_EQ(logRows("Word = 'abandon'"), 2);
    EXPECT_EQ(logRows("Word = 'abandon' and Time = '2026-03-01 09:01:00' and Marked = 1"), 1);
    EXPECT_EQ(logRows("Word = 'abandon' and Time = '2026-03-01 09:00:00' and Marked = 0"), 1);
}

// Only changes against a snapshot taken after SetUp are checked. abandon goes from 1/1 to 3/3:
// shown at opening, after Prior, and after First, while the step past the end adds nothing.
TEST_F(ReviewTest, ACountRisesWithExactlyOneLogRow)
{
    // Each word's count and log rows, as "count/rows".
    const auto tally = [this] {
        QMap<QString, QString> out;
        Statement st = db.db().prepare(QStringLiteral(
            "select w.Word, coalesce(w.ShowCount, 0), (select count(*) from ShowLog s where s.Word = w.Word) "
            "from Words w"));
        while (st.step())
            out.insert(st.columnText(0), QStringLiteral("%1/%2").arg(st.columnInt64(1)).arg(st.columnInt64(2)));
        return out;
    };
    const QMap<QString, QString> before = tally();
    next();
    session.move(TStudySession::Move::Prior);
    session.move(TStudySession::Move::Last);
    session.move(TStudySession::Move::Next); // past the end: drawn again, not counted
    session.move(TStudySession::Move::First);
    QMap<QString, QString> expected = before;
    expected["abandon"] = "3/3";
    expected["abase"] = "1/1";
    expected["zoo"] = "1/1";
    EXPECT_EQ(tally(), expected);
}

// Switches the data source to the root query and tells the session. rootWordShown stands in for
// the browser's notice after each move, counting and logging the word and writing the previous
// mark. The counter is 2 because SetUp already showed abandon.
TEST_F(ReviewTest, TheMorphemeBrowsersWordsAreShowingsAndReviewsLikeTheSets)
{
    // The Roots tab shows: moves and marks go to the browser's words.
    dm.RootWord_Q->setSql("select * from Words where Root = 'spect' order by Word");
    dm.Word_DS->setDataSet(dm.RootWord_Q);
    session.setBrowsingRoots(true);
    dm.RootWord_Q->open();
    session.rootWordShown(); // what the browser's page says after each move
    ASSERT_EQ(session.CurrentWordText(), "inspection");
    EXPECT_EQ(db.value("inspection", "ShowCount").toInt(), 1) << "counted";
    EXPECT_EQ(logRows("Word = 'inspection'"), 1) << "with its log row";
    EXPECT_EQ(session.shownWordCounter(), 2) << "abandon, then inspection";
    ticks += 10000;
    ASSERT_TRUE(session.SetLearnLevel('A'));
    // Moving the query alone writes nothing; the following rootWordShown writes the pending mark.
    dm.RootWord_Q->next();
    session.rootWordShown();
    EXPECT_EQ(logRows("Word = 'inspection' and Marked = 1 and LevelAfter = 'A'"), 1);
    EXPECT_EQ(review("inspection", "Repetitions").toInt(), 1);
    EXPECT_EQ(db.value("inspection", "LearnLevel").toString(), "A");
}

} // namespace
