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

} // namespace lex::build
