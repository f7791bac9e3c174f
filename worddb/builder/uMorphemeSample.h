#pragma once
// A hand-checked sample for measuring morpheme cuts
// (worddb/definitions/morpheme_sample.tsv): each word with every piece that
// may rightly stand in a cut of it.

#include "uMorphemeCut.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace lex::build {

struct SampleWord {
    QString word;          // wordKey
    QSet<QString> pieces;  // lower case; empty: the word has no known morpheme
    QHash<QString, QString> rootGloss; // root piece -> a few English words of its sense
};

// Lines: the word, a tab, the pieces separated by blanks or "-" for none,
// and optionally a tab and the roots' senses ("cur=care; ad=to") or "-";
// "#" starts a comment line.
std::vector<SampleWord> parseMorphemeSample(const QByteArray &text);

struct SampleScore {
    int words = 0;       // sample words in the database
    int cut = 0;         // of these, the ones with a cut
    int right = 0;       // cuts whose every piece is one of the word's own (a root as below)
    QStringList wrong;   // "word: piece|piece|..." of the others
    int roots = 0;       // roots stored for sample words (Root and Root_)
    int rootsRight = 0;  // of these, the word's own pieces shown with the sense the sample gives
    QStringList wrongRoots; // "word: root (meaning)"
    double precision() const { return cut ? 100.0 * right / cut : 100.0; }
    double rootPrecision() const { return roots ? 100.0 * rootsRight / roots : 100.0; }
};

// The meanings a learner is shown for a word's root: of the root's own
// group when the build knows it, else of every root group of that spelling.
using RootMeanings = std::function<QStringList(const QString &word, const QString &root)>;

// Scores the cuts `cutOf` gives (nullptr: the word is not in the database).
// A root is right when it is one of the word's pieces (a root the sample
// gives a sense for may also differ from it by up to two letters at the
// end: "pati" for "pat") and, where the sample gives its sense, every
// meaning shown shares a sense with it.
SampleScore scoreMorphemeSample(const std::vector<SampleWord> &sample,
                                const std::function<const MorphemeCut *(const QString &)> &cutOf,
                                const RootMeanings &meaningsOf = {});

} // namespace lex::build
