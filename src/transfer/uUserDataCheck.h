#pragma once
// What learning information Lexmigrate carries: the six fields of a user
// data set and the fields of its Review, ShowLog and Lists sections, with their
// types, and the values Lexomancer itself writes into them. A user data
// file is only as trustworthy as whoever wrote it last, so a set is checked
// whole before any of it reaches a word database.

#include "transfer/uUserDataFile.h"

#include <QList>
#include <QString>

namespace lex::transfer {

// The highest show count carried; no learner sees a word a million times.
inline constexpr qint64 kMaxShowCount = 1000000;
// The longest word carried: the size of a text field of the word database.
inline constexpr int kMaxWordLength = 255;
// A word's difficulty in table Review, from easy to hard.
inline constexpr double kMinDifficulty = 1;
inline constexpr double kMaxDifficulty = 10;
// The learner's own word lists, numbered from 1.
inline constexpr int kOwnLists = 4;

// Word, LearnLevel, ShowCount, EnglishMeanings, NativeMeanings and
// MemoryHelp, with the types they have in table Words.
const QList<TUserDataField> &learningFields();
// Word, Due, Stability, Difficulty, Repetitions, Lapses and LastReview, with
// the types they have in table Review.
const QList<TUserDataField> &reviewFields();
// Word, Time, LevelAfter and Marked, with the types they have in table
// ShowLog; a row's Id belongs to its database and is not carried.
const QList<TUserDataField> &showLogFields();
// Word and List: one row for each own list a word is in.
const QList<TUserDataField> &listsFields();

// Empty when the set has every learning field with its type and every row
// holds what Lexomancer writes:
//   Word             text of printable characters, not empty, without
//                    blanks at either end, at most kMaxWordLength long;
//   LearnLevel       "A", "B", "C", empty text or empty (null);
//   ShowCount        a whole number from 0 to kMaxShowCount;
//   EnglishMeanings, NativeMeanings, MemoryHelp: any text, or empty (null).
// A section without fields or rows carries nothing (a version 1 file has
// such sections); any other must have all of its own fields, and its rows
// hold:
//   Review    Word as above; Due and LastReview days as "2026-12-13", Due
//             not before LastReview; Stability a number above 0; Difficulty
//             a number from kMinDifficulty to kMaxDifficulty; Repetitions a
//             whole number from 0 to kMaxShowCount; Lapses one from 0 to
//             Repetitions;
//   ShowLog   Word as above; Time as "2026-12-13 08:30:00"; LevelAfter as
//             LearnLevel; Marked 0 or 1;
//   Lists     Word as above; List a whole number from 1 to kOwnLists.
// Otherwise the first problem found, naming the section, the row (counted
// from 1) and its word, or the field.
QString userDataProblem(const TUserData &data);

} // namespace lex::transfer
