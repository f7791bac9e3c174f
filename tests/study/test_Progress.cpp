// The Progress tab's data: the levels of each list, the showings and marks
// of the last 90 days, the days studied in the last year, the reviews due
// and the answers of each practice mode by week, from a tiny database with
// showings, answers and reviews of its own.

#include "TestDb.h"
#include "data/uSqlite.h"
#include "data/uStudyLog.h"
#include "study/uProgress.h"
#include "wordsets/uWordListTables.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace lex;
using lex::test::TestDb;

namespace {

const QDate kToday(2026, 3, 1); // 90 days back: 2025-12-02; 365 days back: 2025-03-02

// What a day of the study calendar should hold.
struct DayCase {
    QDate day;
    int shown, marked;
};

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.addStandardWords(); // levels: abandon A, abase B, bamboo B, inspection A, the rest C
        using M = QMap<QString, QVariant>;
        db.addWord("quay", M{{"IsInCET_6", true}, {"LearnLevel", ""}});
        db.addWord("quorum", M{{"IsInCET_6", true}, {"LearnLevel", QVariant()}});
        db.addWord("quip", M{{"IsInBarronEnglish", true}, {"LearnLevel", "a"}});
        TStudyLog::ensureTables(db.db(), false);
    }
    void show(const char *time, bool marked = false)
    {
        Statement st = db.db().prepare(
            QStringLiteral("insert into ShowLog (Word, Time, LevelAfter, Marked) values ('book', ?1, 'B', ?2)"));
        st.bind(1, QString::fromLatin1(time)).bind(2, marked ? 1 : 0);
        st.run();
    }
    // A showing with its mark's rating and mode (none: a level mark).
    void answer(const char *time, const char *mode, int rating, bool marked = true)
    {
        Statement st = db.db().prepare(QStringLiteral(
            "insert into ShowLog (Word, Time, LevelAfter, Marked, Rating, Mode) values ('book', ?1, 'B', ?2, ?3, ?4)"));
        st.bind(1, QString::fromLatin1(time)).bind(2, marked ? 1 : 0).bind(3, rating);
        if (mode)
            st.bind(4, QString::fromLatin1(mode));
        else
            st.bindNull(4);
        st.run();
    }
    void review(const QString &word, const char *due)
    {
        Statement st = db.db().prepare(QStringLiteral(
            "insert into Review (Word, Due, Stability, Difficulty, Repetitions, Lapses, LastReview) "
            "values (?1, ?2, 3, 5, 1, 0, '2026-01-01')"));
        st.bind(1, word).bind(2, QString::fromLatin1(due));
        st.run();
    }
    TProgress load() { return loadProgress(db.db(), kToday); }

    TestDb db;
};

TEST_F(ProgressTest, CountsTheLevelsOfEveryNamedListAndOfAllWords)
{
    const TProgress p = load();
    ASSERT_EQ(p.lists.size(), kFirstFrequencyRow + 1);
    for (int row = 0; row < kFirstFrequencyRow; ++row) {
        EXPECT_EQ(p.lists[row].number, row);
        EXPECT_EQ(p.lists[row].name, databaseLists()[size_t(row)].entry);
    }
    EXPECT_EQ(p.lists.last().number, -1);
    EXPECT_EQ(p.lists.last().name, "All Words");

    struct Case {
        int index;
        int mastered, gray, fresh;
    };
    const Case cases[] = {
        {0, 0, 0, 0},  // NCE-1: no words
        {4, 2, 1, 5},  // CET-4: abandon inspection / bamboo / abstract book o'clock yacht zoo
        {5, 0, 0, 3},  // CET-6: booking (C), quay (empty), quorum (none)
        {7, 1, 0, 2},  // TOEFL: abandon / - / book spectator
        {11, 1, 0, 0}, // GRE Barron: quip ("a")
        {16, 0, 0, 2}, // My Word List 2: o'clock spectator
        {19, 3, 2, 9}, // All Words: 14
    };
    for (const Case &c : cases) {
        const TListLevels &l = p.lists[c.index];
        EXPECT_EQ(l.mastered, c.mastered) << l.name.toStdString();
        EXPECT_EQ(l.gray, c.gray) << l.name.toStdString();
        EXPECT_EQ(l.fresh, c.fresh) << l.name.toStdString();
    }
    EXPECT_EQ(p.lists.last().total(), db.count());
}

TEST_F(ProgressTest, CountsTheShowingsAndMarksOfEachOfTheLast90Days)
{
    show("2026-03-02 00:00:00", true); // tomorrow
    show("2026-03-01 23:59:59", true);
    show("2026-03-01 09:00:00");
    show("2026-03-01 00:00:00", true);
    show("2026-02-27 18:30:00");       // 2026-02-28: none
    show("2026-02-27 07:00:00");
    show("2025-12-02 00:00:00", true); // the first of the 90 days
    show("2025-12-01 23:59:59", true); // before them
    show("2025-03-02 08:00:00");       // the first day of the year
    show("2025-03-01 23:59:59");       // before it

    const TProgress p = load();
    ASSERT_EQ(p.days.size(), 90);
    EXPECT_EQ(p.days.first().day, QDate(2025, 12, 2));
    EXPECT_EQ(p.days.last().day, kToday);
    for (qsizetype i = 1; i < p.days.size(); ++i)
        EXPECT_EQ(p.days[i - 1].day.addDays(1), p.days[i].day);

    const DayCase cases[] = {
        {QDate(2026, 3, 1), 3, 2},
        {QDate(2026, 2, 28), 0, 0},
        {QDate(2026, 2, 27), 2, 0},
        {QDate(2026, 1, 15), 0, 0},
        {QDate(2025, 12, 2), 1, 1},
    };
    for (const DayCase &c : cases) {
        const qsizetype at = p.daysStart().daysTo(c.day);
        ASSERT_TRUE(at >= 0 && at < p.days.size());
        EXPECT_EQ(p.days[at].day, c.day);
        EXPECT_EQ(p.days[at].shown, c.shown) << c.day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(p.days[at].marked, c.marked) << c.day.toString(Qt::ISODate).toStdString();
    }
    const int shown = std::accumulate(p.days.cbegin(), p.days.cend(), 0,
                                      [](int sum, const TDayCount &d) { return sum + d.shown; });
    EXPECT_EQ(shown, 6) << "nothing before the 90 days, nothing after today";
}

TEST_F(ProgressTest, ListsTheDaysStudiedInTheLast365Days)
{
    show("2026-03-02 10:00:00");
    show("2026-03-01 10:00:00");
    show("2026-03-01 11:00:00");
    show("2025-12-01 23:59:59", true);
    show("2025-03-02 08:00:00");
    show("2025-03-01 23:59:59");

    const TProgress p = load();
    EXPECT_EQ(p.yearStart(), QDate(2025, 3, 2));
    const DayCase cases[] = {
        {QDate(2025, 3, 2), 1, 0},
        {QDate(2025, 12, 1), 1, 1},
        {QDate(2026, 3, 1), 2, 0},
    };
    ASSERT_EQ(p.studied.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(p.studied[i].day, cases[i].day);
        EXPECT_EQ(p.studied[i].shown, cases[i].shown);
        EXPECT_EQ(p.studied[i].marked, cases[i].marked);
    }
}

TEST_F(ProgressTest, CountsTheReviewsDueOnEachOfTheNext30DaysWithTheOverdueOnToday)
{
    review("abandon", "2025-11-20");    // overdue
    review("abase", "2026-02-28");      // overdue
    review("abstract", "2026-03-01");
    review("bamboo", "2026-03-02");
    review("book", "2026-03-02");
    review("booking", "2026-03-30");    // the 30th day
    review("inspection", "2026-03-31"); // after the 30 days

    const TProgress p = load();
    ASSERT_EQ(p.due.size(), 30);
    QList<int> expected(30, 0);
    expected[0] = 3;
    expected[1] = 2;
    expected[29] = 1;
    EXPECT_EQ(p.due, expected);
    EXPECT_EQ(p.due[0], TStudyLog::dueCount(db.db(), kToday));
}

TEST_F(ProgressTest, AnEmptyLogGivesEveryDayAndNoStudy)
{
    const TProgress p = load();
    EXPECT_EQ(p.today, kToday);
    ASSERT_EQ(p.days.size(), 90);
    for (const TDayCount &d : p.days)
        EXPECT_EQ(d.shown + d.marked, 0);
    EXPECT_TRUE(p.studied.isEmpty());
    EXPECT_EQ(p.due, QList<int>(30, 0));
    EXPECT_TRUE(p.accuracy.isEmpty());
}

TEST_F(ProgressTest, CountsTheAnswersOfEachModeInEachOfThe13Weeks)
{
    // The 13 weeks: 2025-12-01 to 12-07 (week 0) ... 2026-02-23 to 03-01 (week 12).
    answer("2026-03-02 00:00:00", "Spelling", 3);  // tomorrow: none of the weeks
    answer("2026-03-01 23:59:59", "Spelling", 3);  // week 12
    answer("2026-02-23 00:00:00", "Spelling", 1);  // week 12, Again: wrong
    answer("2026-02-22 23:59:59", "Spelling", 4);  // week 11
    answer("2026-02-25 10:00:00", "Spelling", 3, false); // taken back: no answer
    answer("2026-02-25 10:01:00", nullptr, 3);     // a level mark
    answer("2026-02-25 10:02:00", nullptr, 1);
    show("2026-02-25 10:03:00");
    answer("2026-01-15 09:00:00", "ChooseMeaning", 1); // week 6
    answer("2026-01-15 09:01:00", "ChooseMeaning", 1);
    answer("2026-01-25 23:59:59", "ChooseMeaning", 2); // the last moment of week 7
    answer("2025-12-01 00:00:00", "Spelling", 2);  // the first moment of week 0
    answer("2025-11-30 23:59:59", "Spelling", 3);  // before the weeks
    answer("2024-05-01 08:00:00", "Spelling", 1);
    answer("2025-10-01 08:00:00", "FillGap", 4);   // no answers in the weeks: not shown

    const TProgress p = load();
    EXPECT_EQ(p.weekStart(), QDate(2025, 12, 1));
    EXPECT_EQ(p.weekStart(12), QDate(2026, 2, 23));
    EXPECT_EQ(p.weekStart(13), kToday.addDays(1));

    struct WeekCase {
        int week;
        TAnswerCount count;
    };
    const struct {
        const char *mode;
        QList<WeekCase> weeks; // the others have none
        TAnswerCount total;
    } cases[] = {
        {"ChooseMeaning", {{6, {2, 0}}, {7, {1, 1}}}, {3, 1}},
        {"Spelling", {{0, {1, 1}}, {11, {1, 1}}, {12, {2, 1}}}, {4, 3}},
    };
    ASSERT_EQ(p.accuracy.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TModeAccuracy &m = p.accuracy[qsizetype(i)];
        EXPECT_EQ(m.mode, cases[i].mode);
        QList<TAnswerCount> weeks(TProgress::kWeeks);
        for (const WeekCase &w : cases[i].weeks)
            weeks[w.week] = w.count;
        for (int w = 0; w < TProgress::kWeeks; ++w) {
            EXPECT_EQ(m.weeks.value(w).answered, weeks[w].answered) << cases[i].mode << " week " << w;
            EXPECT_EQ(m.weeks.value(w).right, weeks[w].right) << cases[i].mode << " week " << w;
        }
        EXPECT_EQ(m.weeks.size(), TProgress::kWeeks);
        EXPECT_EQ(m.total.answered, cases[i].total.answered) << cases[i].mode;
        EXPECT_EQ(m.total.right, cases[i].total.right) << cases[i].mode;
    }
}

// A file from before the log kept the marks' ratings and modes, opened
// where it cannot be written: nothing adds the columns, and the tab still
// shows the rest.
TEST(ProgressOldLog, ALogWithoutRatingsOrModesShowsNoAccuracy)
{
    TestDb old;
    old.db().exec(QStringLiteral(
        "create table ShowLog (Id integer primary key, Word text not null collate nocase, Time text not null, "
        "LevelAfter text, Marked integer not null default 0);"
        "create table Review (Word text primary key collate nocase, Due text not null, Stability real not null, "
        "Difficulty real not null, Repetitions integer not null, Lapses integer not null, LastReview text not null);"
        "insert into ShowLog (Word, Time, LevelAfter, Marked) values ('book', '2026-03-01 09:00:00', 'B', 1)"));
    SqliteDb readOnly;
    readOnly.open(old.dbPath(), SqliteDb::Mode::ReadOnly);
    TStudyLog::ensureTables(readOnly, true);
    ASSERT_FALSE(readOnly.hasColumn(QStringLiteral("ShowLog"), QStringLiteral("Mode")));

    TProgress p;
    ASSERT_NO_THROW(p = loadProgress(readOnly, kToday));
    EXPECT_TRUE(p.accuracy.isEmpty());
    ASSERT_EQ(p.days.size(), 90);
    EXPECT_EQ(p.days.last().shown, 1);
    EXPECT_EQ(p.days.last().marked, 1);
}

} // namespace
