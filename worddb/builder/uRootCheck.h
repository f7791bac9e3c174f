#pragma once
// The roots of the assembled rows held against the etymologies: roots that
// came by the groups' word lists or from related words must stand the
// word's own etymology, and words left without a root take a relative's
// confirmed group.

#include "uEtymology.h"
#include "uMorphemeConfirm.h"
#include "uWordNet.h"
#include "uWordRow.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace lex::build {

// Two words are synonyms when WordNet puts them in one synset, leaving out
// words of many senses.
SynonymTest wordnetSynonyms(const WordNet &wordnet);

// A root that came by the groups' word lists or from a related word must
// stand the word's own etymology where it has one (`citationsOf`: wordKey
// -> its citations). Its group is the one the etymology confirms, else the
// group the word is known by (its source's confirmed one, or the one whose
// examples name it), else the only one the etymology cites without a
// gloss. A root the etymology refutes, or that names no group, is taken off
// and the affixes stay; so is a root guessed between affixes that no
// etymology bears out, and one that leaves less than two letters of the
// word ("divid|e"). Without an etymology, a root of one group's spelling
// names that group.
void checkRootsByEtymology(WordDatabase &db, const RootConfirmer &confirmer,
                           const QHash<QString, QList<EtymonCitation>> &citationsOf);

// A word left without a root takes the root group of a relative
// (`relativesOf`: wordKey -> related wordKeys, nearest first) where a
// spelling of the group stands in it and its own etymology, if it has one,
// does not refute it: "description" from "describe" (scrib, script),
// "consumption" from "consume" (sume, sump). Only roots an etymology
// confirmed, or one of a group's own list that the checks kept with its
// group, are taken; not those taken so.
void rootsOfRelatives(WordDatabase &db, const RootConfirmer &confirmer,
                      const QHash<QString, QList<EtymonCitation>> &citationsOf,
                      const std::function<QStringList(const QString &)> &relativesOf);

} // namespace lex::build
