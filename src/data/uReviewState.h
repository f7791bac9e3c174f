#pragma once
// What the review scheduler knows of one word, as the table Review keeps it.

#include <QDate>

namespace lex {

struct TReviewState {
    double stability = 0;  // days until recall falls to 90%
    double difficulty = 0; // 1 (easy) to 10 (hard)
    int repetitions = 0;   // reviews so far; 0: never reviewed
    int lapses = 0;        // reviews rated Again after the first
    QDate lastReview;
    QDate due;
};

} // namespace lex
