#pragma once
// Phonetics for words the entries leave without: the CMU Pronouncing
// Dictionary (npm "cmu-pronouncing-dictionary"), in ARPAbet, written in
// the IPA style of the existing entries (American vowels, "'" before the
// stressed syllable of a word of more than one syllable).

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

namespace lex::build {

// wordKey -> ARPAbet ("AH0 B AE1 N D AH0 N"), read from the package's
// index.js; variants ("word(2)") are left out.
QHash<QString, QString> parseCmuDictionary(const QByteArray &text);

// "AH0 B AE1 N D AH0 N" -> "ə'bændən". Empty when a symbol is unknown.
QString arpabetToIpa(const QString &arpabet);

// A phrase or compound from its parts ("account for", "well-being"): each
// part's phonetics, joined as the word joins them. Empty unless every part
// has phonetics.
QString phoneticFromParts(const QString &word, const std::function<QString(const QString &)> &phoneticOf);

// A word made of a base and an ending that leaves its stress alone
// ("advantageous|ly", "basket|work" is a compound, not this), from the
// base's phonetics: "-ness", "-less", "-ful", "-ment", "-ly", "-er",
// "-ing", "-s", "-ed" and the like, with the base's "e" dropped, "y"
// turned to "i" or last letter doubled. Empty when no base has phonetics.
QString phoneticFromBase(const QString &word, const std::function<QString(const QString &)> &phoneticOf);

// Whether `word` cut after `cut` letters is two words put together: both
// parts three letters or more and words by `isWord` (the build: lower-case
// WordNet lemmas of a noun, verb or adjective), and no word `relatedOf`
// links to it (WordNet's derivationally related forms) shares more of its
// beginning than the first part ("textural" and "texture" share "textur":
// "text|ural" is no compound).
bool plausibleCompound(const QString &word, qsizetype cut, const std::function<bool(const QString &)> &isWord,
                       const std::function<QStringList(const QString &)> &relatedOf);

// A compound written as one word ("aboveground", "bathhouse"): the longest
// first part that has phonetics, then the rest, each three letters or
// more, at a cut `isCompound` accepts (any when not given); stressed on
// the first part ("'bæθ,haʊs"). Empty when no split has phonetics for both
// parts.
QString phoneticOfCompound(const QString &word, const std::function<QString(const QString &)> &phoneticOf,
                           const std::function<bool(const QString &, qsizetype)> &isCompound = {});

// The pronouncing dictionary also gives names' sounds ("degas" as the
// painter): it is taken only for a word written in lower case in its own
// source that WordNet knows as a lower-case lemma or an exam list holds,
// and that WordNet does not also know as a name (a capitalised lemma).
bool takeFromPronouncingDictionary(const QString &word, bool lowerCaseLemma, bool examListed, bool alsoAName);

// espeak-ng's "--ipa" output in the entries' style, "'" before the
// stressed syllable. American (voice en-us): their symbols ("eɪ" -> "e",
// "ɹ" -> "r"), length marks dropped. British (voice en-gb): IPA with
// length marks, "ɛ" -> "e", "oʊ" -> "əʊ", "iə" -> "ɪə". Empty when a
// symbol is unknown.
QString speechToPhonetic(const QString &espeakIpa, bool british = false);

} // namespace lex::build
