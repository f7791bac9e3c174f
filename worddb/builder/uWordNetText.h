#pragma once
// What the word database takes from WordNet for one word: English
// definitions, example sentences, synonyms and antonyms.

#include "uWordNet.h"

#include <QString>
#include <QStringList>

namespace lex::build {

struct WordNetFacts {
    // "n. def; def; def v. def; ..." or empty when WordNet lacks the word.
    QString englishMeanings;
    // Quoted examples of the word's senses; those naming the word come first.
    QStringList examples;
    // Other lemmas of the word's synsets in sense order.
    QStringList synonyms;
    // "Antonym (v.): keep", one per antonym.
    QStringList antonyms;
};

struct WordNetLimits {
    int definitionsPerPos = 3;
    int synonyms = 10;
};

// Looks the word up by its lower-case form with '_' for blanks; a word
// WordNet lacks is looked up by its base form (e.g. "apples" -> "apple"),
// then without accents ("cliché" -> "cliche"), then in the spellings WordNet
// may list it under: a compound hyphenated, open or joined the other way
// ("absent-minded" -> "absentminded", "seafloor" -> "sea floor"), American
// for British ("gynaecocracy" -> "gynecocracy"), -ic for -ical. An adverb in
// -ly it still lacks gets its adjective's definitions ("achingly" -> "adv.
// (from aching) causing a dull and steady pain"). The parts of speech of the
// English definitions follow the order in which the local definition names
// them ("v. 放弃 n. 放任" puts the verb first); the rest follow in WordNet's
// order. Within a part of speech the senses a learner needs come first: see
// learnerOrder in the source.
WordNetFacts describeWord(const WordNet &wordnet, const QString &word,
                          const QString &localMeaning = QString(),
                          const WordNetLimits &limits = {});

// Parts of speech in the order a definition such as "v. 放弃 n. 放任" names
// them, followed by the others in WordNet's order.
std::array<WnPos, 4> posOrderOf(const QString &meaning);

} // namespace lex::build
