#pragma once
// Which words the database holds.

#include "uFrequency.h"
#include "uWordLists.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace lex::build {

// Whether a WordNet lemma is a plain single word: lower-case letters with at
// most one inner hyphen or apostrophe ("well-being", "o'clock").
bool isPlainLemma(const QString &lemma);

// The words of the lists in the order met, then the plain lemmas that the
// frequency list holds and `accept` lets through, most frequent first (ties
// by spelling), until there are `targetSize` words. The lists are never cut.
QStringList selectWordBase(const WordListSet &lists, const QStringList &lemmas,
                           const FrequencyList &frequency, int targetSize,
                           const std::function<bool(const QString &)> &accept = {});

} // namespace lex::build
