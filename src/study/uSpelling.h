#pragma once
// Checking a spelling: whether the answer is the word, and which letters of
// the word the answer got wrong (those to mark when the word is shown).

#include "study/uFsrs.h"

#include <QList>
#include <QString>

namespace lex {

// Right when the answer is the word, in any case, blanks around it aside.
bool isRightSpelling(const QString &answer, const QString &word);

// For each letter of the word, whether the answer missed it or wrote
// another letter in its place; where the answer has letters too many, the
// word's letter before them (or the first) is marked. Found by the fewest
// changes that turn the answer into the word, case ignored.
QList<bool> wrongLetters(const QString &answer, const QString &word);

// The word as rich text with the letters the answer got wrong marked.
QString markedWord(const QString &word, const QList<bool> &wrong);

// A spelling rates the word's review: right within kQuickAnswer is Easy,
// right is Good, wrong is Again.
inline constexpr qint64 kQuickAnswer = 6000; // milliseconds
TRating ratingOfAnswer(bool right, qint64 sinceShown);

} // namespace lex
