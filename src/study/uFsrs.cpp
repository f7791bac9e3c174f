#include "study/uFsrs.h"

#include <algorithm>
#include <cmath>

namespace lex {

namespace {

// The forgetting curve of FSRS-4.5: R(t, S) = (1 + kFactor * t / S)^kDecay,
// with kFactor chosen so that R(S, S) = 0.9.
constexpr double kDecay = -0.5;
constexpr double kFactor = 19.0 / 81.0;

constexpr double kMinDifficulty = 1;
constexpr double kMaxDifficulty = 10;
// Keeps the curve defined whatever the weights: stability is divided by and
// raised to negative powers.
constexpr double kMinStability = 0.01;

double curve(double days, double stability)
{
    return std::pow(1 + kFactor * days / stability, kDecay);
}

double clampDifficulty(double d)
{
    return std::clamp(d, kMinDifficulty, kMaxDifficulty);
}

int grade(TRating rating)
{
    return static_cast<int>(rating);
}

// Days from the last review to `day`; 0 when there is no last review or
// `day` is not after it.
int elapsedDays(const TReviewState &state, const QDate &day)
{
    if (!state.lastReview.isValid() || !day.isValid())
        return 0;
    return static_cast<int>(std::max<qint64>(0, state.lastReview.daysTo(day)));
}

} // namespace

const std::array<double, 17> TFsrs::kDefaultWeights = {
    0.4872, 1.4003, 3.7145, 13.8206, // w0-w3: first stability after Again, Hard, Good, Easy
    5.1618, 1.2298, 0.8975, 0.031,   // w4-w7: difficulty
    1.6474, 0.1367, 1.0461,          // w8-w10: stability after a recall
    2.1072, 0.0793, 0.3246, 1.587,   // w11-w14: stability after Again
    0.2272, 2.8755,                  // w15, w16: Hard penalty, Easy bonus
};

// The interval for a stability is S * (r^(1/kDecay) - 1) / kFactor at a
// requested retention r. The factor is kept to 8 decimals, as ts-fsrs keeps
// it: at r = 0.9 it is then exactly 1, and a stability of 2.5 gives 3 days
// where the formula in floating point (2.4999999999999996) would give 2.
TFsrs::TFsrs(const std::array<double, 17> &weights, double requestRetention)
    : m_w(weights), m_retention(requestRetention),
      m_intervalFactor(std::round((std::pow(requestRetention, 1 / kDecay) - 1) / kFactor * 1e8) / 1e8)
{}

TReviewState TFsrs::review(const TReviewState &before, TRating rating, const QDate &today) const
{
    TReviewState after = before;
    after.stability = nextStability(before, rating, today);
    if (before.repetitions <= 0) {
        after.difficulty = initialDifficulty(rating);
        after.repetitions = 0;
        after.lapses = 0;
    } else {
        after.difficulty = nextDifficulty(clampDifficulty(before.difficulty), rating);
        if (rating == TRating::Again)
            ++after.lapses;
    }
    ++after.repetitions;
    after.lastReview = today;
    after.due = today.addDays(intervals(before, today)[grade(rating) - 1]);
    return after;
}

std::array<int, 4> TFsrs::intervals(const TReviewState &before, const QDate &today) const
{
    const auto days = [&](TRating rating) { return intervalDays(nextStability(before, rating, today)); };
    const int again = days(TRating::Again);
    const int goodAlone = days(TRating::Good);
    const int hard = std::min(days(TRating::Hard), goodAlone);
    const int good = std::max(goodAlone, hard + 1);
    const int easy = std::max(days(TRating::Easy), good + 1);
    // ts-fsrs lets the last two run a day or two past its maximum; they stay
    // at it here.
    return {again, hard, std::min(good, kMaxInterval), std::min(easy, kMaxInterval)};
}

double TFsrs::retrievability(const TReviewState &state, const QDate &day) const
{
    if (state.repetitions <= 0)
        return 0;
    return curve(elapsedDays(state, day), std::max(state.stability, kMinStability));
}

int TFsrs::intervalDays(double stability) const
{
    const double days = stability * m_intervalFactor;
    if (std::isnan(days))
        return 1;
    return static_cast<int>(std::lround(std::clamp(days, 1.0, double(kMaxInterval))));
}

// The first review starts from the rating alone: S0(G) = w[G-1]. A later
// one moves the stability with the difficulty the word had before it (the
// difficulty moves after) and the recall left since the last review.
double TFsrs::nextStability(const TReviewState &before, TRating rating, const QDate &today) const
{
    if (before.repetitions <= 0)
        return std::max(m_w[grade(rating) - 1], kMinStability);
    const double s = std::max(before.stability, kMinStability);
    const double d = clampDifficulty(before.difficulty);
    const double recall = curve(elapsedDays(before, today), s);
    const double next =
        rating == TRating::Again ? forgetStability(d, s, recall) : recallStability(d, s, recall, rating);
    return std::max(next, kMinStability);
}

// D0(G) = w4 - (G - 3) * w5: Good starts at w4.
double TFsrs::initialDifficulty(TRating rating) const
{
    return clampDifficulty(m_w[4] - (grade(rating) - 3) * m_w[5]);
}

// Each grade moves the difficulty by w6 (up for Again and Hard, down for
// Easy), then w7 pulls it back a little towards a first Good's.
double TFsrs::nextDifficulty(double difficulty, TRating rating) const
{
    const double moved = difficulty - m_w[6] * (grade(rating) - 3);
    return clampDifficulty(m_w[7] * initialDifficulty(TRating::Good) + (1 - m_w[7]) * moved);
}

// S' = S * (1 + e^w8 * (11 - D) * S^-w9 * (e^(w10 * (1 - R)) - 1) * w15 for
// Hard * w16 for Easy): more growth for easy words, short stabilities and
// words nearly forgotten. At full recall (a second review the same day) the
// stability stays.
double TFsrs::recallStability(double difficulty, double stability, double recall, TRating rating) const
{
    const double hardPenalty = rating == TRating::Hard ? m_w[15] : 1;
    const double easyBonus = rating == TRating::Easy ? m_w[16] : 1;
    return stability * (1 + std::exp(m_w[8]) * (11 - difficulty) * std::pow(stability, -m_w[9]) *
                                (std::exp(m_w[10] * (1 - recall)) - 1) * hardPenalty * easyBonus);
}

// S' = w11 * D^-w12 * ((S + 1)^w13 - 1) * e^(w14 * (1 - R)) after Again.
double TFsrs::forgetStability(double difficulty, double stability, double recall) const
{
    return m_w[11] * std::pow(difficulty, -m_w[12]) * (std::pow(stability + 1, m_w[13]) - 1) *
           std::exp(m_w[14] * (1 - recall));
}

} // namespace lex
