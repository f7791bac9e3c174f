#pragma once
// When a word comes back for review: the FSRS-4.5 spaced-review scheduler.
// Each word keeps a stability (days until its recall falls to 90%) and a
// difficulty; a review, rated Again to Easy, moves both and sets the day
// the word is due again. Whole days only: the time of day plays no part.

#include "data/uReviewState.h"

#include <QDate>

#include <array>

namespace lex {

// The learner's answer to a review.
enum class TRating { Again = 1, Hard = 2, Good = 3, Easy = 4 };

class TFsrs {
public:
    static const std::array<double, 17> kDefaultWeights; // FSRS-4.5 defaults
    static constexpr int kMaxInterval = 36500;           // days

    // requestRetention is the recall wanted on the due day, in (0, 1); 0.9
    // makes the interval equal the stability.
    explicit TFsrs(const std::array<double, 17> &weights = kDefaultWeights, double requestRetention = 0.9);

    // The state after a review on `today` rated `rating`. The first review
    // of a word starts it from the rating alone. A later one uses the days
    // since the last review; on the same day (or a day before it, should the
    // clock have gone back) that is 0 days, full recall.
    TReviewState review(const TReviewState &before, TRating rating, const QDate &today) const;

    // Probability of recall on `day`: 1 on the day of the last review, 0.9
    // after `stability` days. 0 for a word never reviewed (nothing to recall).
    double retrievability(const TReviewState &state, const QDate &day) const;

    // Whole days until the next review for a stability, at least 1 and at
    // most kMaxInterval: the stability rounded, at a retention of 0.9.
    int intervalDays(double stability) const;

    // Whole days until the next review for each rating, Again to Easy, on a
    // review of `before` on `today`. Each is intervalDays() of the stability
    // that rating gives, kept in order as in the reference scheduler
    // ts-fsrs: Hard at most Good, Good at least a day more than Hard, Easy
    // at least a day more than Good (all within kMaxInterval). Again stands
    // apart.
    std::array<int, 4> intervals(const TReviewState &before, const QDate &today) const;

    const std::array<double, 17> &weights() const { return m_w; }
    double requestRetention() const { return m_retention; }

private:
    double nextStability(const TReviewState &before, TRating rating, const QDate &today) const;
    double initialDifficulty(TRating rating) const;
    double nextDifficulty(double difficulty, TRating rating) const;
    double recallStability(double difficulty, double stability, double recall, TRating rating) const;
    double forgetStability(double difficulty, double stability, double recall) const;

    std::array<double, 17> m_w;
    double m_retention;
    double m_intervalFactor; // interval / stability: 1 at a retention of 0.9
};

} // namespace lex
