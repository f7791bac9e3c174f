#pragma once
// Cuts for words the morpheme groups do not list, carried over from related
// words that have one: inflected forms from their lemma, derived words from
// their base, and prefixed or suffixed words from their stem. A cut is only
// carried where the related word's roots stand in the new word at the same
// places, so a root is never guessed from spelling alone.

#include "uMorphemeCut.h"
#include "uMorphemes.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lex::build {

// The prefix and suffix spellings of the groups, two letters or longer
// (single letters such as "a-" or "-y" match too much by chance).
struct AffixSpellings {
    QStringList prefixes;
    QStringList suffixes;
    QSet<QString> roots; // three letters or longer
    // Parts of speech a suffix makes ('n', 'v', 'a', 'r'), from its class
    // ("adjective- and noun-forming suffix" -> a, n).
    QHash<QString, QString> suffixMakes;
};
AffixSpellings affixSpellingsOf(const std::vector<MorphemeGroup> &groups);

enum class CarryKind {
    Stripped,   // `source` is `word` with an affix taken off
    Related,    // WordNet relates the two
    Inflection, // `word` is an inflected form of `source`
};

// `word`'s cut carried from `source`'s, when `word` is `source` with a
// prefix before it, or shares its beginning with `source` and ends in a
// suffix spelling (a gap of at most two letters before the suffix, as in
// produc-t-ion). The pieces of `source` that stand within the shared
// beginning keep their slots; a cut that would lose all of `source`'s roots
// is refused. An inflection may end in "-ed", "-ing" or "-s" after the
// kept pieces instead; a related word may also be the longer one's
// beginning ("possess" from "pos|sess|ion").
std::optional<MorphemeCut> carryCut(const QString &word, const QString &source,
                                    const MorphemeCut &sourceCut, const AffixSpellings &affixes,
                                    CarryKind kind = CarryKind::Stripped);

// A cut of affixes only, for a word that is `base` (a word without a cut)
// with a suffix after it (e dropped, y turned to i, or last consonant
// doubled allowed: "teach|er", "happi|ness") or a prefix before it. When
// the two are `linked` as related words, the base's last two letters may
// change before the suffix ("expand" -> "expans|ion").
std::optional<MorphemeCut> affixOnlyCut(const QString &word, const QString &base,
                                        const AffixSpellings &affixes, bool linked = false);

// A cut made of a root group's spelling with affixes around it and nothing
// left over: a prefix, and a suffix or a final "e" ("in|spect|ion",
// "ex|pens|e"); or, given the known `words`, a prefix or a suffix alone
// where the root is four letters or more and no word of its own
// ("con|quer", "horr|ible"). A short root, or a word, found with one affix
// is too often chance: "per|son", "re|main", "cent|er".
std::optional<MorphemeCut> rootAtBoundaries(const QString &word, const AffixSpellings &affixes,
                                            const QSet<QString> *words = nullptr);

struct SpreadCut {
    MorphemeCut cut;
    CutRoute route = CutRoute::Listed;
    QString source; // the word it was carried from; empty when listed
};

struct SpreadInputs {
    QHash<QString, QString> lemmaOf;                         // form -> lemma (wordKeys)
    std::function<QStringList(const QString &)> derivations; // WordNet's derivationally related words
    // The parts of speech WordNet knows a word in ('n', 'v', 'a', 'r').
    std::function<QString(const QString &)> partsOfSpeech;
    // True when a definition of the first word uses the second ("worsen:
    // make worse").
    std::function<bool(const QString &, const QString &)> definedWith;
};

// Starts from `listed` (wordKey -> cut from the groups) and carries cuts to
// the other `words` (wordKeys) until nothing more changes: first from
// lemmas, then from derivational relatives, then by affix stripping
// against words with a cut; last, derivational relatives without a cut
// give affix-only cuts. Each round prefers the first route that gives a
// cut, and within it the source with the longest shared text.
QHash<QString, SpreadCut> spreadCuts(const QStringList &words, const QHash<QString, MorphemeCut> &listed,
                                     const AffixSpellings &affixes, const SpreadInputs &inputs);

} // namespace lex::build
