/*
 * Finds the best cut of a word by trying every mix of up to two prefixes at the start and up to
 * two suffixes at the end, then filling the gap between them with at most two roots. Cutter holds
 * the lower-cased word and the groups. best() lists the combinations, scores each one and keeps
 * the highest. cutWord() turns the winning places back into text from the word as given. Group
 * spellings are compared as stored against the lower-cased word.
 */
#include "uMorphemeCut.h"

#include <array>
#include <optional>

namespace lex::build {

namespace {

// A span of the word claimed by one group; start and length index the lower-cased word.
struct Piece {
    const MorphemeGroup *group = nullptr;
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype end() const { return start + length; }
};

class Cutter {
public:
    Cutter(const QString &word, const std::vector<const MorphemeGroup *> &groups)
        : m_lower(word.toLower()), m_groups(groups)
    {
    }

    // Slots in order: Prefix, Prefix_, Root, Root_, Suffix_, Suffix.
    using Slots = std::array<std::optional<Piece>, 6>;
    std::optional<Slots> best() const;

private:
    // A spelling that is empty or equals the whole word is never a piece, so a word listed as its
    // own spelling gains no piece from that spelling.
    bool usable(const QString &s) const { return !s.isEmpty() && s != m_lower; }

    // Longest spelling of `g` starting at `pos` and ending by `limit`.
    std::optional<Piece> startingAt(const MorphemeGroup *g, qsizetype pos, qsizetype limit) const
    {
        // Only a strictly longer spelling replaces the one kept, so on equal lengths the spelling
        // met first stays.
        std::optional<Piece> out;
        for (const QString &s : g->spellings)
            if (usable(s) && pos + s.size() <= limit && m_lower.mid(pos, s.size()) == s &&
                (!out || s.size() > out->length))
                out = Piece{g, pos, s.size()};
        return out;
    }

    // Longest spelling of `g` ending at `end` and starting at `floor` or later.
    std::optional<Piece> endingAt(const MorphemeGroup *g, qsizetype end, qsizetype floor) const
    {
        std::optional<Piece> out;
        for (const QString &s : g->spellings)
            if (usable(s) && end - s.size() >= floor && m_lower.mid(end - s.size(), s.size()) == s &&
                (!out || s.size() > out->length))
                out = Piece{g, end - s.size(), s.size()};
        return out;
    }

    // Leftmost, then longest root of any group not yet used within [from, to).
    std::optional<Piece> leftmostRoot(qsizetype from, qsizetype to, const MorphemeGroup *used) const
    {
        // Positions are scanned left to right, and the first position where any root fits wins, so
        // a longer root further right never beats a shorter one that starts earlier. Within one
        // position the longest root across groups is kept, and the first group wins a tie.
        for (qsizetype pos = from; pos < to; ++pos) {
            std::optional<Piece> best;
            for (const MorphemeGroup *g : m_groups) {
                if (g->cls != MorphemeClass::Root || g == used)
                    continue;
                const auto p = startingAt(g, pos, to);
                if (p && (!best || p->length > best->length))
                    best = p;
            }
            if (best)
                return best;
        }
        return std::nullopt;
    }

    bool readsBack(const Slots &places) const;

    QString m_lower;
    const std::vector<const MorphemeGroup *> &m_groups;
};

// The program finds each piece by searching its text after the previous
// piece; the cut must give the same places.
bool Cutter::readsBack(const Slots &places) const
{
    // Example: in "banana", a piece "an" placed at 3 after a piece ending at 1 fails, because
    // searching "an" from 1 finds it at 1 first.
    qsizetype from = 0;
    for (const auto &p : places) {
        if (!p)
            continue;
        if (m_lower.indexOf(m_lower.mid(p->start, p->length), from) != p->start)
            return false;
        from = p->end();
    }
    return true;
}

std::optional<Cutter::Slots> Cutter::best() const
{
    const qsizetype n = m_lower.size();
    std::optional<Slots> winner;
    // Scores compare lexicographically: number of pieces, then letters in prefixes, then letters
    // in suffixes. For example, "depress" cut as de|press scores {2, 2, 0} and beats press alone
    // at {1, 0, 0}.
    std::array<qsizetype, 3> winnerScore = {0, 0, 0};

    // Each list starts with nullopt, so every combination is also tried without that slot. Each
    // group adds at most its longest spelling at the start.
    std::vector<std::optional<Piece>> firstPrefixes = {std::nullopt};
    for (const MorphemeGroup *g : m_groups)
        if (g->cls == MorphemeClass::Prefix)
            if (auto p = startingAt(g, 0, n))
                firstPrefixes.push_back(p);
    std::vector<std::optional<Piece>> outerSuffixes = {std::nullopt};
    for (const MorphemeGroup *g : m_groups)
        if (g->cls == MorphemeClass::Suffix)
            if (auto p = endingAt(g, n, 0))
                outerSuffixes.push_back(p);

    for (const auto &p1 : firstPrefixes) {
        // A second prefix is tried only after a first one. It must come from another group and
        // start exactly where the first one ends.
        std::vector<std::optional<Piece>> secondPrefixes = {std::nullopt};
        for (const MorphemeGroup *g : m_groups)
            if (p1 && g->cls == MorphemeClass::Prefix && g != p1->group)
                if (auto p = startingAt(g, p1->end(), n))
                    secondPrefixes.push_back(p);
        for (const auto &p2 : secondPrefixes) {
            // front is where the prefixes end, or 0 when there are none.
            const qsizetype front = p2 ? p2->end() : p1 ? p1->end() : 0;
            for (const auto &s1 : outerSuffixes) {
                // An outer suffix that reaches into the prefixes is skipped, so prefixes and
                // suffixes never overlap.
                if (s1 && s1->start < front)
                    continue;
                std::vector<std::optional<Piece>> innerSuffixes = {std::nullopt};
                for (const MorphemeGroup *g : m_groups)
                    if (s1 && g->cls == MorphemeClass::Suffix && g != s1->group)
                        if (auto p = endingAt(g, s1->start, front))
                            innerSuffixes.push_back(p);
                for (const auto &s2 : innerSuffixes) {
                    // back is where the suffixes begin, or n when there are none; roots must fit
                    // wholly within [front, back).
                    const qsizetype back = s2 ? s2->start : s1 ? s1->start : n;
                    const auto r1 = leftmostRoot(front, back, nullptr);
                    // The second root must start after the first one ends and must come from a
                    // different group.
                    const auto r2 = r1 ? leftmostRoot(r1->end(), back, r1->group) : std::nullopt;
                    const Slots places = {p1, p2, r1, r2, s2, s1};
                    if (!readsBack(places))
                        continue;
                    std::array<qsizetype, 3> score = {0, 0, 0};
                    for (const auto &p : places)
                        score[0] += p ? 1 : 0;
                    score[1] = front;
                    score[2] = n - back;
                    // A combination with no piece at all is never kept. On equal scores the
                    // earlier combination stays, because the test is strictly greater.
                    if (score[0] > 0 && (!winner || score > winnerScore)) {
                        winner = places;
                        winnerScore = score;
                    }
                }
            }
        }
    }
    // nullopt when no combination placed any piece.
    return winner;
}

} // namespace

bool MorphemeCut::isEmpty() const
{
    return prefix.isEmpty() && prefix2.isEmpty() && root.isEmpty() && root2.isEmpty() &&
           suffix2.isEmpty() && suffix.isEmpty();
}

MorphemeCut cutWord(const QString &word, const std::vector<const MorphemeGroup *> &groups)
{
    // Pieces are cut from the word at the places found in its lower-case
    // form, so both must have the same length.
    if (groups.empty() || word.toLower().size() != word.size())
        return {};
    const auto places = Cutter(word, groups).best();
    if (!places)
        return {};
    // Text is taken from the word as given, keeping its case, at the places found in its
    // lower-cased form.
    auto text = [&word](const std::optional<Piece> &p) {
        return p ? word.mid(p->start, p->length) : QString();
    };
    const Cutter::Slots &s = *places;
    return MorphemeCut{text(s[0]), text(s[1]), text(s[2]), text(s[3]), text(s[4]), text(s[5])};
}

} // namespace lex::build
