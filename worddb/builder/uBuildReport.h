#pragma once
// The short report a build prints: how much of each field the database
// fills, for all words, the exam-list words and CET-4, where phonetics and
// morpheme cuts came from, the cuts' precision on the hand-checked
// sample, and how many inflected forms table WordForm holds. A change in
// the sources shows at once.

#include "uMorphemeSample.h"
#include "uWordRow.h"

#include <QStringList>

#include <optional>

namespace lex::build {

// Bits of WordRow::lists for the exam lists (not the school lists or the
// Academic Word List).
quint32 examListMask();

QStringList buildReport(const WordDatabase &db, const std::optional<SampleScore> &sample);

} // namespace lex::build
