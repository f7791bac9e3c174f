#pragma once
// Cutting a word into the morphemes of the groups that list it.

#include "uMorphemes.h"

#include <QString>

#include <vector>

namespace lex::build {

// The morpheme fields of table Words, in the order they stand in the word:
// Prefix, Prefix_, Root, Root_, Suffix_, Suffix. Empty when unused.
struct MorphemeCut {
    QString prefix;
    QString prefix2; // Prefix_
    QString root;
    QString root2;   // Root_
    QString suffix2; // Suffix_: the inner suffix of a word with two
    QString suffix;  // the outer suffix

    bool isEmpty() const;
    bool operator==(const MorphemeCut &) const = default;
};

// How a word came by its cut: its etymology confirmed the root, the groups
// list it, or it was carried from an inflection's lemma, a WordNet
// relative, a word with an affix taken off; or it is an affix on a word
// without pieces, or a root between affixes; or it took the confirmed root
// group of a relative in another spelling ("description" of "describe").
enum class CutRoute { None, Confirmed, Listed, Inflection, Derivation, Affix, AffixOnly, RootMatch, Relative };

// Places the groups' spellings in the word: prefixes at the start (a second
// one right after the first), suffixes at the end (an inner one right before
// the outer one), roots in between. Of the possible cuts the one with the
// most pieces wins, then the one with longer prefixes, then longer suffixes;
// roots are taken leftmost, then longest. A spelling equal to the whole word
// is no piece. Each piece is the word's own text at its place. The cut also
// reads back the same way when each piece is searched in the rest of the
// word in slot order.
MorphemeCut cutWord(const QString &word, const std::vector<const MorphemeGroup *> &groups);

} // namespace lex::build
