#pragma once
// One notation for both phonetics columns, a primary stress on every word
// of two syllables or more, and the British transcription made from an
// American one when no source gives it.
//
// The notation: "ˈ" and "ˌ" for stress (never ASCII "'" or ","), "ː" for
// length (never ":"), "ɛ" (never Greek "ε"), the IPA "ɡ" (never "g"), one
// "r" where a source doubles it; optional sounds such as "(ə)" stay as the
// source has them.

#include <QString>

namespace lex::build {

// Any source's transcription in the notation above.
QString normalizePhonetic(const QString &text);

// Syllables of one word of a transcription: its vowel groups, and a final
// "l", "n" or "m" after a consonant ("ebl", "sʌdn").
int syllableCount(const QString &word);

// Every word of two syllables or more that has no "ˈ" gets one: its first
// "ˌ" becomes "ˈ", else "ˈ" goes before its first syllable; a word with two
// keeps the last, the earlier becoming "ˌ". Words are separated by blanks;
// forms by ";". `added` is set when a mark was added.
QString withPrimaryStress(const QString &text, bool *added = nullptr);

// The British form of an American transcription (normalised notation, KK or
// IPA vowels). `spelling` decides the vowel of "ɑ" without an r after it:
// "ɒ" when the word is spelled with an "o" or the sound follows "w", else
// "ɑː". The rules are listed in the source.
QString britishFromAmerican(const QString &american, const QString &spelling);

} // namespace lex::build
