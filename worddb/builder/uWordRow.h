#pragma once
// One row of table Words as the build assembles it, and the small rules
// that fill some of its fields.

#include "uMorphemeCut.h"
#include "uMorphemes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace lex::build {

// Where a word's American phonetics came from, for the build report.
enum class PhoneticFrom { None, Entries, Dictionary, Parts, Speech };
// Where its British phonetics came from: the entries, converted from the
// American form, or espeak-ng's British voice.
enum class BritishFrom { None, Entries, Converted, Speech };

struct WordRow {
    QString word;
    QString phonetic;        // PhoneticSymbol: British
    QString phoneticUS;      // PhoneticSymbolUS: American
    PhoneticFrom phoneticFrom = PhoneticFrom::None; // of the American form
    BritishFrom britishFrom = BritishFrom::None;
    bool stressAdded = false; // a form had no primary stress mark and got one
    QString nativeMeanings;  // from the word lists
    QString englishMeanings; // from WordNet
    QString examples;        // ExampleItems: one sentence a line
    QString synonyms;        // SynonymWords: "a, b, c"
    QString testItems;       // antonym lines
    QString memoryHelp;      // MemoryHelp: the words it is easily confused with
    int frequencyLevel = 0;  // WordFrequencyLevel; 0 is stored as NULL
    quint32 lists = 0;       // bit i: in wordListOrder()[i]
    MorphemeCut cut;
    CutRoute cutRoute = CutRoute::None;
    QString cutSource;          // the word the cut was carried from
    QList<int> listingGroups;   // the root groups whose examples name the word
    int rootGroup = 0;          // GroupID of the root an etymology confirmed; 0: none
    int root2Group = 0;         // of the second root
    bool etymologyCited = false; // the etymology cites Latin or Greek forms
    int randomNo = 0;
};

struct WordDatabase {
    std::vector<WordRow> words;         // in the order they are written
    std::vector<MorphemeGroup> groups;  // FactorGroup rows, GroupID from 1
    // WordForm rows: a word of `words` as written there and one of its
    // inflected forms, by word in the order of `words`.
    std::vector<std::pair<QString, QString>> forms;
};

// RandomNo: a fixed number in 0..22999 from a hash of the word's text, a
// multiple of 23 as the program's own "(milliseconds mod 1000) x 23" gives.
int randomNumberFor(const QString &word);

// The word's characters from last to first (ReverseWord).
QString reversedWord(const QString &word);

// The sentences of `first`, then those of `second`, without repeats
// (compared without case), at most `limit` in all.
QStringList mergeExamples(const QStringList &first, const QStringList &second, int limit = 6);

} // namespace lex::build
