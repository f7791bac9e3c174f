#pragma once
// What learning information Lexmigrate carries: the six fields of a user
// data set with their types, and the values Lexomancer itself writes into
// them. A user data file is only as trustworthy as whoever wrote it last,
// so a set is checked whole before any of it reaches a word database.

#include "transfer/uUserDataFile.h"

#include <QList>
#include <QString>

namespace lex::transfer {

// The highest show count carried; no learner sees a word a million times.
inline constexpr qint64 kMaxShowCount = 1000000;
// The longest word carried: the size of a text field of the word database.
inline constexpr int kMaxWordLength = 255;

// Word, LearnLevel, ShowCount, EnglishMeanings, NativeMeanings and
// MemoryHelp, with the types they have in table Words.
const QList<TUserDataField> &learningFields();

// Empty when the set has every learning field with its type and every row
// holds what Lexomancer writes:
//   Word             text of printable characters, not empty, without
//                    blanks at either end, at most kMaxWordLength long;
//   LearnLevel       "A", "B", "C", empty text or empty (null);
//   ShowCount        a whole number from 0 to kMaxShowCount;
//   EnglishMeanings, NativeMeanings, MemoryHelp: any text, or empty (null).
// Otherwise the first problem found, naming the row (counted from 1) and
// its word, or the field.
QString userDataProblem(const TUserData &data);

} // namespace lex::transfer
