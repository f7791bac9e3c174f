/*
 * Holds the roots of the assembled rows against etymological citations, and fills rows left
 * without a root from their relatives. wordnetSynonyms builds a synonym test over WordNet synsets.
 * checkRootsByEtymology rewrites each unconfirmed row's one or two roots in place, dropping those
 * that are not borne out and closing up the rest. rootsOfRelatives gives rows still without a root
 * the group of a confirmed or listed relative.
 */
#include "uRootCheck.h"

#include <algorithm>

namespace lex::build {

SynonymTest wordnetSynonyms(const WordNet &wordnet)
{
    // Words of many senses ("make", "give", "bear") share some with almost
    // any other: verbs of more than six senses, other words of more than
    // twelve, are nobody's synonyms here.
    return [&wordnet](const QString &a, const QString &b) {
        for (WnPos pos : kWnPosOrder) {
            const qsizetype most = pos == WnPos::Verb ? 6 : 12;
            const QList<quint32> *sa = wordnet.senses(pos, a);
            const QList<quint32> *sb = sa ? wordnet.senses(pos, b) : nullptr;
            if (sa && sb && sa->size() <= most && sb->size() <= most)
                for (quint32 offset : *sa)
                    if (sb->contains(offset))
                        return true;
        }
        return false;
    };
}

void checkRootsByEtymology(WordDatabase &db, const RootConfirmer &confirmer,
                           const QHash<QString, QList<EtymonCitation>> &citationsOf)
{
    // Pointers into db.groups and db.words stay valid because neither vector is resized here; rows
    // are only changed in place. Where two rows share a key, rowOf keeps the last.
    QHash<QString, std::vector<const MorphemeGroup *>> rootGroups; // spelling -> root groups
    for (const MorphemeGroup &g : db.groups)
        if (g.cls == MorphemeClass::Root)
            for (const QString &s : g.spellings)
                rootGroups[s].push_back(&g);
    QHash<QString, const WordRow *> rowOf;
    for (const WordRow &row : db.words)
        rowOf.insert(wordKey(row.word), &row);
    for (WordRow &row : db.words) {
        // Confirmed rows are never changed, so a confirmed source read through rowOf gives the
        // same root and group whatever the order of the rows.
        if (row.cutRoute == CutRoute::Confirmed || (row.cut.root.isEmpty() && row.cut.root2.isEmpty()))
            continue;
        const auto citations = citationsOf.constFind(wordKey(row.word));
        const WordRow *source = rowOf.value(wordKey(row.cutSource));
        auto groupOf = [&](const QString &root) {
            // When leavesEnough rejects the root's length, 0 takes the root off before any group
            // is looked at.
            if (!leavesEnough(row.word, root.size()))
                return 0;
            const std::vector<const MorphemeGroup *> groups = rootGroups.value(root.toLower());
            // The group the word is known by: its source's confirmed one, or
            // the one whose examples name it.
            int known = 0;
            if (source && source->cutRoute == CutRoute::Confirmed) {
                if (root == source->cut.root)
                    known = source->rootGroup;
                else if (root == source->cut.root2)
                    known = source->root2Group;
            }
            // If several of the spelling's groups are in listingGroups, the last in the groups'
            // order wins.
            if (row.cutRoute == CutRoute::Listed && known == 0)
                for (const MorphemeGroup *g : groups)
                    if (row.listingGroups.contains(g->id))
                        known = g->id;
            // Example: a Listed row whose spelling has two groups, one of them in listingGroups,
            // keeps that one. With no known group and no single group, it gets -1 and is kept
            // without a group.
            if (citations == citationsOf.constEnd())
                return row.cutRoute == CutRoute::RootMatch ? 0
                       : known                             ? known
                       : groups.size() == 1                ? groups.front()->id
                                                           : -1;
            // A form cited without a gloss bears out a root of the groups'
            // own lists or of the word it was carried from; not a guess.
            const bool unglossedEnough = row.cutRoute == CutRoute::Listed || known != 0;
            int unglossed = 0, unglossedCount = 0;
            // The first group, in the spelling's order, that the citations confirm wins outright.
            // Unglossed hits count only for listed or known rows, and a single one is taken. Two
            // of them, say groups 4 and 9 with neither known, give 0, and the root is dropped.
            for (const MorphemeGroup *g : groups)
                switch (confirmer.evidence(*g, *citations)) {
                case RootEvidence::Confirmed:
                    return g->id;
                case RootEvidence::Unglossed:
                    if (!unglossedEnough)
                        break;
                    if (g->id == known)
                        return known;
                    unglossed = g->id;
                    ++unglossedCount;
                    break;
                case RootEvidence::Refuted:
                    break;
                }
            return unglossedCount == 1 ? unglossed : 0;
        };
        // A group number; -1: no etymology to ask and the spelling's groups
        // are several, so the root stays without one; 0: taken off.
        const int first = row.cut.root.isEmpty() ? 0 : groupOf(row.cut.root);
        const int second = row.cut.root2.isEmpty() ? 0 : groupOf(row.cut.root2);
        QList<std::pair<QString, int>> kept;
        // std::max turns -1 into group 0, so the root stays without a group. Kept roots close up:
        // if the first is dropped and the second is kept with group 7, the second becomes root
        // with rootGroup 7 and root2 is cleared.
        if (first != 0)
            kept.append({row.cut.root, std::max(first, 0)});
        if (second != 0)
            kept.append({row.cut.root2, std::max(second, 0)});
        row.cut.root = kept.size() > 0 ? kept[0].first : QString();
        row.rootGroup = kept.size() > 0 ? kept[0].second : 0;
        row.cut.root2 = kept.size() > 1 ? kept[1].first : QString();
        row.root2Group = kept.size() > 1 ? kept[1].second : 0;
        // Only when the cut holds nothing after this does the row lose its route as well.
        if (row.cut.isEmpty())
            row.cutRoute = CutRoute::None;
    }
}

void rootsOfRelatives(WordDatabase &db, const RootConfirmer &confirmer,
                      const QHash<QString, QList<EtymonCitation>> &citationsOf,
                      const std::function<QStringList(const QString &)> &relativesOf)
{
    QHash<QString, const WordRow *> rowOf;
    for (const WordRow &row : db.words)
        rowOf.insert(wordKey(row.word), &row);
    QHash<int, const MorphemeGroup *> groupOf;
    for (const MorphemeGroup &g : db.groups)
        groupOf.insert(g.id, &g);
    // Cuts are gathered first and written after the loop. The &row pointers stay valid because
    // db.words is not resized.
    std::vector<std::pair<WordRow *, ConfirmedCut>> found;
    for (WordRow &row : db.words) {
        if (!row.cut.root.isEmpty() || row.cutRoute == CutRoute::Confirmed)
            continue;
        const QString key = wordKey(row.word);
        const auto citations = citationsOf.constFind(key);
        // Relatives are tried in the order relativesOf gives. The first one wins whose group is
        // found, is not refuted by this word's citations, and is spelled in the word as
        // cutWithGroup finds it. A relative with rootGroup 0 or an unknown id finds no group and
        // is passed over.
        for (const QString &relative : relativesOf(key)) {
            const WordRow *other = rowOf.value(relative);
            if (!other || other == &row ||
                (other->cutRoute != CutRoute::Confirmed && other->cutRoute != CutRoute::Listed))
                continue;
            const MorphemeGroup *g = groupOf.value(other->rootGroup);
            if (!g ||
                (citations != citationsOf.constEnd() && confirmer.evidence(*g, *citations) == RootEvidence::Refuted))
                continue;
            if (auto cut = confirmer.cutWithGroup(row.word, *g)) {
                row.cutSource = other->word;
                found.emplace_back(&row, *cut);
                break;
            }
        }
    }
    // Only from roots a relative holds in its own right, not from one another.
    for (auto &[row, cut] : found) {
        row->cut = cut.cut;
        row->rootGroup = cut.root->id;
        // The relative's group becomes the row's only root group, and any second group the row
        // held is cleared.
        row->root2Group = 0;
        row->cutRoute = CutRoute::Relative;
    }
}

} // namespace lex::build
