// The FSRS-4.5 review scheduler: agreement with the reference scheduler
// ts-fsrs over a table of reviews, intervals over whole rating sequences,
// the order of the ratings' intervals, the first review, the bounds on
// difficulty and intervals, lapses, and the forgetting curve.
//
// The expected numbers were worked out from the FSRS-4.5 formulas by hand,
// in double precision, apart from this code, and agree with ts-fsrs 3.5.7.

#include "study/uFsrs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace lex;

namespace {

constexpr TRating A = TRating::Again;
constexpr TRating H = TRating::Hard;
constexpr TRating G = TRating::Good;
constexpr TRating E = TRating::Easy;

const QDate kStart(2024, 3, 1);

struct Walk {
    std::vector<int> intervals; // days to the next review, one per rating
    TReviewState last;          // the state after the last rating
};

// Rates a new word in turn, each review on the day it falls due.
Walk walk(const TFsrs &fsrs, const std::vector<TRating> &ratings)
{
    Walk w;
    QDate day = kStart;
    for (TRating rating : ratings) {
        w.last = fsrs.review(w.last, rating, day);
        w.intervals.push_back(int(day.daysTo(w.last.due)));
        day = w.last.due;
    }
    return w;
}

// One row of the reference table (scripts/fsrs-reference): a review and
// what ts-fsrs gives for it.
struct ReferenceRow {
    int line = 0;
    std::string kind; // first, grid or sequence
    std::string name; // the sequence's
    double stability = 0;
    double difficulty = 0;
    int elapsed = 0; // days since the last review
    TRating rating = G;
    double nextStability = 0;
    double nextDifficulty = 0;
    int interval = 0;
    int lapses = 0;
};

std::vector<ReferenceRow> readReferenceTable()
{
    const std::vector<std::string> columns = {"kind",     "name",   "stability",      "difficulty",
                                              "elapsed",  "rating", "next_stability", "next_difficulty",
                                              "interval", "lapses", "interval_from"};
    const std::map<std::string, TRating> ratings = {{"Again", A}, {"Hard", H}, {"Good", G}, {"Easy", E}};
    std::vector<ReferenceRow> rows;
    std::ifstream in(LEX_FSRS_TABLE);
    EXPECT_TRUE(in) << "cannot read " << LEX_FSRS_TABLE;
    std::string text;
    bool header = true;
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.empty() || text[0] == '#')
            continue;
        std::vector<std::string> cells;
        std::istringstream fields(text);
        for (std::string cell; std::getline(fields, cell, '\t');)
            cells.push_back(cell);
        if (header) {
            EXPECT_EQ(cells, columns) << "line " << line;
            header = false;
            continue;
        }
        if (cells.size() != columns.size() || !ratings.contains(cells[5])) {
            ADD_FAILURE() << "line " << line << " is not a row: " << text;
            continue;
        }
        const auto number = [](const std::string &cell) { return cell == "-" ? 0.0 : std::stod(cell); };
        rows.push_back({line, cells[0], cells[1], number(cells[2]), number(cells[3]), std::stoi(cells[4]),
                        ratings.at(cells[5]), std::stod(cells[6]), std::stod(cells[7]), std::stoi(cells[8]),
                        std::stoi(cells[9])});
    }
    return rows;
}

// The reference rounds stability and difficulty to 8 decimals along the
// way; everything else has to be the same.
void expectAsReference(const ReferenceRow &row, const TReviewState &after, const QDate &today)
{
    EXPECT_NEAR(after.stability, row.nextStability, row.nextStability * 1e-6);
    EXPECT_NEAR(after.difficulty, row.nextDifficulty, 1e-6);
    EXPECT_EQ(today.daysTo(after.due), row.interval);
    EXPECT_EQ(after.lapses, row.lapses);
    EXPECT_EQ(after.lastReview, today);
}

// Every review in the table made by scripts/fsrs-reference from ts-fsrs
// 3.5.7, the reference FSRS-4.5 scheduler, with TFsrs::kDefaultWeights: the
// first review of a new word, a grid of review states, and six words
// reviewed many times. ts-fsrs takes a new word rated Again, Hard or Good,
// and a known word rated Again, through learning steps of minutes, where
// Lexomancer schedules whole days; for those the table's interval is
// derived as the reference's would be for a review card.
TEST(FsrsReferenceTest, AgreesWithTsFsrs)
{
    const std::vector<ReferenceRow> rows = readReferenceTable();
    std::map<std::string, int> kinds;
    for (const ReferenceRow &row : rows)
        ++kinds[row.kind];
    EXPECT_EQ(kinds["first"], 4);
    EXPECT_GE(kinds["grid"], 500);
    EXPECT_GE(kinds["sequence"], 50);
    EXPECT_EQ(kinds.size(), 3u);

    const TFsrs fsrs;
    std::string sequence;
    TReviewState word; // the sequence's, as TFsrs has it
    QDate day;
    for (const ReferenceRow &row : rows) {
        SCOPED_TRACE("line " + std::to_string(row.line));
        if (row.kind == "first") {
            expectAsReference(row, fsrs.review(TReviewState(), row.rating, kStart), kStart);
        } else if (row.kind == "grid") {
            TReviewState before;
            before.stability = row.stability;
            before.difficulty = row.difficulty;
            before.repetitions = 3;
            before.lastReview = kStart;
            const QDate today = kStart.addDays(row.elapsed);
            expectAsReference(row, fsrs.review(before, row.rating, today), today);
        } else if (row.kind == "sequence") {
            if (row.name != sequence) {
                sequence = row.name;
                word = TReviewState();
                day = kStart;
            }
            day = day.addDays(row.elapsed);
            word = fsrs.review(word, row.rating, day);
            expectAsReference(row, word, day);
        }
    }
}

TEST(FsrsTest, IntervalsOverRatingSequences)
{
    struct Case {
        const char *name;
        double retention;
        std::vector<TRating> ratings;
        std::vector<int> intervals;
        double stability; // after the last rating
        double difficulty;
        int lapses;
    };
    const Case cases[] = {
        {"good", 0.9, {G, G, G, G, G, G}, {4, 15, 49, 146, 393, 973}, 973.427791, 5.161800, 0},
        {"again then good", 0.9, {A, G, G, G, G, G}, {1, 2, 6, 15, 37, 84}, 84.294189, 7.263077, 0},
        {"hard", 0.9, {H, H, H, H, H}, {1, 2, 3, 4, 5}, 4.827729, 9.566318, 0},
        {"easy", 0.9, {E, E, E, E}, {14, 127, 979, 6454}, 6454.349243, 1.513874, 0},
        {"forgotten once", 0.9, {G, G, A, G, G}, {4, 15, 3, 9, 25}, 25.036845, 6.794987, 1},
        {"forgotten twice", 0.9, {E, A, A, G}, {14, 3, 1, 3}, 3.268159, 7.361484, 2},
        {"mixed", 0.9, {H, G, E, G, H}, {1, 4, 29, 88, 122}, 122.044896, 6.299135, 0},
        {"always again", 0.9, {A, A, A, A, A}, {1, 1, 1, 1, 1}, 0.181136, 10.0, 4},
        // A lower retention stretches the intervals, up to the 100-year cap.
        {"good at 80%", 0.8, {G, G, G, G, G, G}, {9, 62, 342, 1567, 6126, 20915}, 8721.800953, 5.161800, 0},
        // ts-fsrs gives the last Easy 36501 days, a day more than Good's
        // capped interval; here the cap holds.
        {"easy at 80%", 0.8, {E, E, E, E}, {33, 600, 8342, 36500}, 38000.224682, 1.513874, 0},
        {"forgotten at 80%", 0.8, {G, G, A, G, G}, {9, 62, 12, 59, 250}, 104.422729, 6.794987, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Walk w = walk(TFsrs(TFsrs::kDefaultWeights, c.retention), c.ratings);
        EXPECT_EQ(w.intervals, c.intervals);
        EXPECT_NEAR(w.last.stability, c.stability, std::max(c.stability * 1e-9, 1e-6));
        EXPECT_NEAR(w.last.difficulty, c.difficulty, 1e-6);
        EXPECT_EQ(w.last.repetitions, int(c.ratings.size()));
        EXPECT_EQ(w.last.lapses, c.lapses);
    }
}

TEST(FsrsTest, FirstReviewStartsFromTheRating)
{
    struct Case {
        TRating rating;
        double stability;  // w0..w3
        double difficulty; // w4 - (G - 3) * w5
        int interval;
    };
    const Case cases[] = {
        {A, 0.4872, 7.6214, 1}, // under a day: the next day
        {H, 1.4003, 6.3916, 1},
        {G, 3.7145, 5.1618, 4},
        {E, 13.8206, 3.9320, 14},
    };
    const TFsrs fsrs;
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rating));
        const TReviewState after = fsrs.review(TReviewState(), c.rating, kStart);
        EXPECT_DOUBLE_EQ(after.stability, c.stability);
        EXPECT_NEAR(after.difficulty, c.difficulty, 1e-12);
        EXPECT_EQ(after.repetitions, 1);
        EXPECT_EQ(after.lapses, 0); // not even for Again: nothing was known yet
        EXPECT_EQ(after.lastReview, kStart);
        EXPECT_EQ(after.due, kStart.addDays(c.interval));
    }
}

TEST(FsrsTest, DifficultyStaysWithinOneToTen)
{
    const TFsrs fsrs;
    struct Case {
        TRating rating;
        double bound;
    };
    for (const Case &c : {Case{A, 10.0}, Case{E, 1.0}}) {
        SCOPED_TRACE(static_cast<int>(c.rating));
        TReviewState state;
        QDate day = kStart;
        for (int i = 0; i < 40; ++i) {
            state = fsrs.review(state, c.rating, day);
            ASSERT_GE(state.difficulty, 1.0);
            ASSERT_LE(state.difficulty, 10.0);
            day = state.due;
        }
        EXPECT_DOUBLE_EQ(state.difficulty, c.bound);
    }
    // Weights that would start a word outside the range are held in it too.
    std::array<double, 17> w = TFsrs::kDefaultWeights;
    w[5] = 8; // Again would start at 5.16 + 16, Easy at 5.16 - 8
    const TFsrs steep(w);
    EXPECT_DOUBLE_EQ(steep.review(TReviewState(), A, kStart).difficulty, 10.0);
    EXPECT_DOUBLE_EQ(steep.review(TReviewState(), E, kStart).difficulty, 1.0);
}

TEST(FsrsTest, AgainOnAKnownWordCountsALapse)
{
    const TFsrs fsrs;
    TReviewState state = fsrs.review(TReviewState(), G, kStart);
    for (TRating rating : {H, G, E}) {
        const TReviewState after = fsrs.review(state, rating, state.due);
        EXPECT_EQ(after.lapses, 0);
        EXPECT_GT(after.stability, state.stability);
    }
    const TReviewState lapsed = fsrs.review(state, A, state.due);
    EXPECT_EQ(lapsed.lapses, 1);
    EXPECT_EQ(lapsed.repetitions, 2);
    EXPECT_LT(lapsed.stability, state.stability);
    EXPECT_EQ(fsrs.review(lapsed, A, lapsed.due).lapses, 2);
}

TEST(FsrsTest, SameDayReviewSeesFullRecall)
{
    const TFsrs fsrs;
    const TReviewState first = fsrs.review(TReviewState(), G, kStart);
    struct Case {
        TRating rating;
        double stability; // R = 1: a recall leaves S as it was
        int interval;
    };
    const Case cases[] = {
        {A, 1.210360, 1}, // w11 * D^-w12 * ((S + 1)^w13 - 1)
        {H, 3.7145, 4},
        {G, 3.7145, 5}, // a day more than Hard
        {E, 3.7145, 6}, // a day more than Good
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rating));
        const TReviewState again = fsrs.review(first, c.rating, kStart);
        EXPECT_NEAR(again.stability, c.stability, 1e-6);
        EXPECT_EQ(again.due, kStart.addDays(c.interval));
        EXPECT_EQ(again.repetitions, 2);
    }
    // A clock set back a day counts as the same day.
    EXPECT_DOUBLE_EQ(fsrs.review(first, G, kStart.addDays(-1)).stability, first.stability);
}

std::array<double, 17> weightsWith(int index, double value)
{
    std::array<double, 17> w = TFsrs::kDefaultWeights;
    w[size_t(index)] = value;
    return w;
}

// The ratings' intervals on one review keep their order: Hard at most Good,
// Good at least a day more than Hard, Easy at least a day more than Good.
// The numbers are ts-fsrs 3.5.7's, but for the cap.
TEST(FsrsTest, RatingsIntervalsKeepTheirOrder)
{
    struct Case {
        const char *name;
        std::array<double, 17> weights;
        double stability; // 0: a new word
        double difficulty;
        int elapsed;
        std::array<int, 4> intervals; // Again to Easy
    };
    const Case cases[] = {
        {"a new word", TFsrs::kDefaultWeights, 0, 0, 0, {1, 1, 4, 14}},
        {"on its due day, already in order", TFsrs::kDefaultWeights, 10, 5.1618, 10, {3, 16, 34, 80}},
        {"late", TFsrs::kDefaultWeights, 20, 8, 60, {4, 33, 77, 185}},
        // Full recall leaves S as it was: 1 day each before the order.
        {"short, the same day", TFsrs::kDefaultWeights, 0.5, 5.1618, 0, {1, 1, 2, 3}},
        // 2.5 * 1 rounds up, whatever 2.5 / (19/81) * (0.9^-2 - 1) gives.
        {"2.5 days, the same day", TFsrs::kDefaultWeights, 2.5, 5.1618, 0, {1, 3, 4, 5}},
        // Hard would get 83 days with a Hard factor of 3, Easy 22 with an
        // Easy factor of 0.5.
        {"Hard weighted over Good", weightsWith(15, 3), 10, 5.1618, 10, {3, 34, 35, 80}},
        {"Easy weighted under Good", weightsWith(16, 0.5), 10, 5.1618, 10, {3, 16, 34, 35}},
        // ts-fsrs gives Good and Easy 36501 and 36502 days here.
        {"at the cap", TFsrs::kDefaultWeights, 1e6, 5.1618, 0, {162, 36500, 36500, 36500}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TFsrs fsrs(c.weights);
        TReviewState before;
        if (c.stability > 0) {
            before.stability = c.stability;
            before.difficulty = c.difficulty;
            before.repetitions = 1;
            before.lastReview = kStart;
        }
        const QDate today = kStart.addDays(c.elapsed);
        EXPECT_EQ(fsrs.intervals(before, today), c.intervals);
        for (TRating rating : {A, H, G, E}) {
            SCOPED_TRACE(static_cast<int>(rating));
            EXPECT_EQ(today.daysTo(fsrs.review(before, rating, today).due), c.intervals[size_t(rating) - 1]);
        }
    }
}

TEST(FsrsTest, IntervalIsRoundedAndClamped)
{
    struct Case {
        double retention;
        double stability;
        int days;
    };
    const Case cases[] = {
        {0.9, 0.01, 1},
        {0.9, 1.0, 1},
        {0.9, 3.4, 3},
        {0.9, 3.6, 4},
        {0.9, 100, 100},
        {0.8, 100, 240},
        {0.95, 100, 46},
        {0.9, 36499.6, 36500},
        {0.9, 1e9, 36500},
        {0.5, 20000, 36500},
        // Halves round up, as in ts-fsrs: the factor is exactly 1 at 90%.
        {0.9, 1.5, 2},
        {0.9, 2.5, 3},
        {0.9, 10.5, 11},
        {0.9, 400.5, 401},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stability);
        EXPECT_EQ(TFsrs(TFsrs::kDefaultWeights, c.retention).intervalDays(c.stability), c.days);
    }
}

TEST(FsrsTest, RetrievabilityFollowsTheForgettingCurve)
{
    const TFsrs fsrs;
    TReviewState state;
    EXPECT_EQ(fsrs.retrievability(state, kStart), 0.0); // never reviewed

    state = fsrs.review(state, E, kStart); // S = 13.8206
    EXPECT_DOUBLE_EQ(fsrs.retrievability(state, kStart), 1.0);
    EXPECT_DOUBLE_EQ(fsrs.retrievability(state, kStart.addDays(-3)), 1.0);

    state.stability = 10;
    EXPECT_NEAR(fsrs.retrievability(state, kStart.addDays(10)), 0.9, 1e-12);
    EXPECT_NEAR(fsrs.retrievability(state, kStart.addDays(20)), 0.825029, 1e-6);
    EXPECT_GT(fsrs.retrievability(state, kStart.addDays(9)), 0.9);
    EXPECT_LT(fsrs.retrievability(state, kStart.addDays(11)), 0.9);
}

} // namespace
