#pragma once
// Roots confirmed by etymology: every root group whose spelling stands in a
// word is tried, and one is kept only when the word's etymology cites a
// Latin or Greek form of the group with a gloss that shares a sense with the
// group's meaning ("depress": "premere to press" confirms press, "to
// press"). Groups that share a spelling are told apart the same way
// ("accurate": "curare to take care" is cur "care", not cur "run").

#include "uEtymology.h"
#include "uMorphemeCut.h"
#include "uMorphemes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace lex::build {

// A root of `rootLength` letters leaves two letters or more of `word`.
bool leavesEnough(const QString &word, qsizetype rootLength);

// True when two words are synonyms ("limit" and "boundary").
using SynonymTest = std::function<bool(const QString &, const QString &)>;

// True when two glosses share a sense: a word in common, compared without
// endings ("carrying" and "carry", "written" and "write"), leaving out
// words such as "to" and "the".
bool glossesShareSense(const QStringList &gloss, const QString &meaning);

// What an etymology says of a root group: a form that begins with it is
// cited with a gloss of its sense; forms of it are cited only without such
// a gloss ("expressio" for "expression"); or no form of it is cited, or the
// nearest glossed one means something else.
enum class RootEvidence { Confirmed, Unglossed, Refuted };

struct ConfirmedRoot {
    const MorphemeGroup *group = nullptr;
    qsizetype start = 0; // where its spelling stands in the word
    qsizetype length = 0;
    qsizetype citation = 0; // its index among the citations
};

struct ConfirmedCut {
    MorphemeCut cut;
    const MorphemeGroup *root = nullptr;  // the group of cut.root
    const MorphemeGroup *root2 = nullptr; // the group of cut.root2, if any
};

class RootConfirmer {
public:
    // Keeps pointers into `groups`, which must outlive the confirmer. A
    // gloss also agrees with a meaning through `synonyms`, where given.
    explicit RootConfirmer(const std::vector<MorphemeGroup> &groups, SynonymTest synonyms = {});

    // The root groups whose spelling (three letters or more, two letters
    // short of the word at least; or less, where a prefix fills the rest,
    // where that is a closing -y, or where the root is the word itself, as
    // the word's own entry bears out: "e|ject", "merc|y", "script") stands
    // in `word` and that the citations confirm; at most one group a place,
    // the one of the nearest citation.
    std::vector<ConfirmedRoot> confirmedRoots(const QString &word, const QList<EtymonCitation> &citations) const;

    // The word cut around its confirmed roots (the longest, then the
    // leftmost; a second one that does not overlap it), with the prefixes
    // that fill the text before the root exactly and the suffixes that fill
    // the text after it (the fewest pieces, a linking letter or two after
    // the root allowed). nullopt when no root is confirmed.
    std::optional<ConfirmedCut> cut(const QString &word, const QList<EtymonCitation> &citations) const;

    // The word cut around the longest spelling of `group` that stands in
    // it, with affixes as cut() places them: for a word whose relative's
    // root is confirmed ("description" of "describe"). nullopt where no
    // spelling of three letters or more stands in it.
    std::optional<ConfirmedCut> cutWithGroup(const QString &word, const MorphemeGroup &group) const;

    // What the citations say of `group`.
    RootEvidence evidence(const MorphemeGroup &group, const QList<EtymonCitation> &citations) const;

private:
    struct Affix {
        QString spelling;
        const MorphemeGroup *group;
    };
    struct RootSpelling {
        QString spelling;
        const MorphemeGroup *group;
    };
    struct Verdict {
        int citation = -1;         // the confirming citation; -1: none
        int shared = 0;            // the sense words it shares with the group's meaning
        bool formCited = false;    // some citation's form matches the group
        bool glossDiffers = false; // the nearest glossed one means something else
        bool firstGlossed = false; // no glossed form of the group before the confirming one
    };
    // A root that is the whole word, or all of it but a closing e.
    bool wholeWordRoot(const QString &word, const QString &spelling, const Verdict &v,
                       const QList<EtymonCitation> &citations, const MorphemeGroup &group) const;
    Verdict verdict(const MorphemeGroup &group, const QList<EtymonCitation> &citations) const;
    // Where a stem of the group begins in a cited form: 0 at its start, more
    // after a Latin or Greek prefix; -1 where it does not stand.
    qsizetype formMatch(const QString &form, const MorphemeGroup &group) const;
    std::optional<ConfirmedCut> cutAround(const QString &word, ConfirmedRoot first,
                                          std::optional<ConfirmedRoot> second) const;

    SynonymTest m_synonyms;
    QHash<QString, QList<RootSpelling>> m_rootsByStart; // first three letters -> spellings
    QHash<const MorphemeGroup *, QStringList> m_stems;  // spellings and source-form stems
    std::vector<Affix> m_prefixes;
    std::vector<Affix> m_suffixes;
};

} // namespace lex::build
