#pragma once
// A hand-checked sample for measuring morpheme cuts
// (worddb/definitions/morpheme_sample.tsv): each word with every piece that
// may rightly stand in a cut of it.

#include "uMorphemeCut.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace lex::build {

struct SampleWord {
    QString word;          // wordKey
    QSet<QString> pieces;  // lower case; empty: the word has no known morpheme
};

// Lines: the word, a tab, the pieces separated by blanks or "-" for none;
// "#" starts a comment line.
std::vector<SampleWord> parseMorphemeSample(const QByteArray &text);

struct SampleScore {
    int words = 0;       // sample words in the database
    int cut = 0;         // of these, the ones with a cut
    int right = 0;       // cuts whose every piece is one of the word's own
    QStringList wrong;   // "word: piece|piece|..." of the others
    double precision() const { return cut ? 100.0 * right / cut : 100.0; }
};

// Scores the cuts `cutOf` gives (nullptr: the word is not in the database).
SampleScore scoreMorphemeSample(const std::vector<SampleWord> &sample,
                                const std::function<const MorphemeCut *(const QString &)> &cutOf);

} // namespace lex::build
