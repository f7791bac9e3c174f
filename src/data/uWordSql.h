#pragma once
// SQL texts shared by the data module and the windows that build word sets.

#include <QString>

namespace lex {

// The fixed select list of a word set, ending in "where 1=1  ". With the
// GRE mark the test items are fetched; without it the last item is
// "TestItems=''".
QString wordSetSelectList(bool greMark);

// Doubles every single quote, for a text put between single quotes.
QString quoteDoubled(const QString &text);

// The search condition for a pattern typed in the Search tab: an exact
// word, a pattern with * and ?, a part of speech ("n.*") in the English
// definition, or a keyword of the local definition.
QString searchCondition(const QString &pattern);

// Length counted as the learner's legacy double-byte code page does:
// one for an ASCII character, two for any other.
int ansiLength(const QString &text);

// The word spelled backwards, character by character.
QString reversedWord(const QString &word);

} // namespace lex
