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

// A compound written as one word ("aboveground", "bathhouse"): the longest
// first part that has phonetics, then the rest, each three letters or
// more; stressed on the first part ("'bæθ,haʊs"). Empty when no split has
// phonetics for both parts.
QString phoneticOfCompound(const QString &word, const std::function<QString(const QString &)> &phoneticOf);

// espeak-ng's "--ipa" output for American English in the entries' style:
// their symbols ("eɪ" -> "e", "ɹ" -> "r"), length marks dropped, "'"
// before the stressed syllable. Empty when a symbol is unknown.
QString speechToPhonetic(const QString &espeakIpa);

} // namespace lex::build
