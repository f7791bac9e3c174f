#include "uMorphemeSpread.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>

namespace lex::build {

namespace {

struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype end() const { return start + length; }
};
// Prefix, Prefix_, Root, Root_, Suffix_, Suffix.
using Places = std::array<std::optional<Span>, 6>;

std::array<QString, 6> piecesOf(const MorphemeCut &cut)
{
    return {cut.prefix, cut.prefix2, cut.root, cut.root2, cut.suffix2, cut.suffix};
}

// Where the program finds the cut's pieces: each searched after the one
// before it, in slot order.
std::optional<Places> placesIn(const QString &lower, const MorphemeCut &cut)
{
    Places places;
    qsizetype from = 0;
    const auto pieces = piecesOf(cut);
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].isEmpty())
            continue;
        const qsizetype at = lower.indexOf(pieces[i].toLower(), from);
        if (at < 0)
            return std::nullopt;
        places[i] = Span{at, pieces[i].size()};
        from = at + pieces[i].size();
    }
    return places;
}

// The cut of `word` with pieces at `places`, if the program finds them
// there again.
std::optional<MorphemeCut> cutAt(const QString &word, const Places &places)
{
    auto text = [&word](const std::optional<Span> &s) {
        return s ? word.mid(s->start, s->length) : QString();
    };
    MorphemeCut cut{text(places[0]), text(places[1]), text(places[2]),
                    text(places[3]), text(places[4]), text(places[5])};
    if (cut.isEmpty())
        return std::nullopt;
    // A piece that is the whole word says nothing about it.
    for (const QString &piece : piecesOf(cut))
        if (piece.size() == word.size())
            return std::nullopt;
    const auto found = placesIn(word.toLower(), cut);
    if (!found)
        return std::nullopt;
    for (size_t i = 0; i < places.size(); ++i)
        if (bool(places[i]) != bool((*found)[i]) ||
            (places[i] && places[i]->start != (*found)[i]->start))
            return std::nullopt;
    return cut;
}

bool hasRoot(const Places &p) { return p[2] || p[3]; }

qsizetype sharedStart(const QString &a, const QString &b)
{
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return i;
}

bool sameWordText(const QString &word) { return word.toLower().size() == word.size(); }

} // namespace

AffixSpellings affixSpellingsOf(const std::vector<MorphemeGroup> &groups)
{
    AffixSpellings out;
    for (const MorphemeGroup &g : groups) {
        QStringList *list = g.cls == MorphemeClass::Prefix ? &out.prefixes : &out.suffixes;
        if (g.cls == MorphemeClass::Root) {
            for (const QString &s : g.spellings)
                if (s.size() >= 3)
                    out.roots.insert(s);
            continue;
        }
        for (const QString &s : g.spellings)
            if (s.size() >= 2 && !list->contains(s))
                *list << s;
        if (g.cls == MorphemeClass::Suffix) {
            // "adjective- and noun-forming suffix" -> a, n ("adverb" is no "verb").
            QString makes;
            const QStringList names = g.classText.section(QStringLiteral("forming"), 0, 0)
                                          .split(QRegularExpression(QStringLiteral("[^a-z]+")), Qt::SkipEmptyParts);
            for (const auto &[name, pos] : {std::pair{"noun", 'n'}, std::pair{"verb", 'v'},
                                            std::pair{"adjective", 'a'}, std::pair{"adverb", 'r'}})
                if (names.contains(QLatin1String(name)))
                    makes += QLatin1Char(pos);
            for (const QString &s : g.spellings)
                if (s.size() >= 2)
                    out.suffixMakes[s] += makes;
        }
    }
    // Longest first, so the first match is the longest.
    for (QStringList *list : {&out.prefixes, &out.suffixes})
        std::stable_sort(list->begin(), list->end(),
                         [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return out;
}

std::optional<MorphemeCut> carryCut(const QString &word, const QString &source,
                                    const MorphemeCut &sourceCut, const AffixSpellings &affixes,
                                    CarryKind kind)
{
    if (!sameWordText(word) || !sameWordText(source))
        return std::nullopt;
    const QString lw = word.toLower(), ls = source.toLower();
    if (lw == ls)
        return std::nullopt;
    const auto from = placesIn(ls, sourceCut);
    if (!from)
        return std::nullopt;
    const qsizetype n = lw.size();

    // A prefix before the whole source: its pieces move along.
    if (n > ls.size() && lw.endsWith(ls)) {
        const QString head = lw.left(n - ls.size());
        if (!affixes.prefixes.contains(head) || (*from)[1])
            return std::nullopt;
        const qsizetype shift = head.size();
        Places to;
        to[0] = Span{0, shift};
        if ((*from)[0])
            to[1] = Span{(*from)[0]->start + shift, (*from)[0]->length};
        for (size_t i = 2; i < to.size(); ++i)
            if ((*from)[i])
                to[i] = Span{(*from)[i]->start + shift, (*from)[i]->length};
        return cutAt(word, to);
    }

    // A shared beginning and a new ending.
    const qsizetype shared = sharedStart(lw, ls);
    const bool shorter = kind == CarryKind::Related && shared >= n - 2;
    if (shared < 3 || (shared < ls.size() - 2 && !shorter))
        return std::nullopt;
    Places to;
    qsizetype keptEnd = 0;
    std::vector<size_t> keptSuffixes;
    for (size_t i = 0; i < to.size(); ++i) {
        const auto &p = (*from)[i];
        if (!p || p->end() > shared)
            continue;
        to[i] = p;
        keptEnd = std::max(keptEnd, p->end());
        if (i >= 4)
            keptSuffixes.push_back(i);
    }
    if ((hasRoot(*from) && !hasRoot(to)) || keptEnd == 0)
        return std::nullopt;

    for (const QString &suffix : affixes.suffixes) {
        const qsizetype start = n - suffix.size();
        if (start < keptEnd || start - keptEnd > 2 || start - shared > 2 || !lw.endsWith(suffix))
            continue;
        if (keptSuffixes.size() == 2)
            return std::nullopt;
        Places withSuffix = to;
        withSuffix[4] = keptSuffixes.empty() ? std::nullopt : to[keptSuffixes.front()];
        withSuffix[5] = Span{start, suffix.size()};
        return cutAt(word, withSuffix);
    }
    // "-s", "-ed", "-ing" and the like belong to no group: the pieces stay;
    // so they do where the word is the related word's beginning, give or
    // take a letter or two ("possess" from "pos|sess|ion").
    if ((kind == CarryKind::Inflection && n - keptEnd <= 4) || (shorter && n - keptEnd <= 2))
        return cutAt(word, to);
    return std::nullopt;
}

std::optional<MorphemeCut> affixOnlyCut(const QString &word, const QString &base,
                                        const AffixSpellings &affixes, bool linked)
{
    if (!sameWordText(word))
        return std::nullopt;
    const QString lw = word.toLower(), lb = base.toLower();
    if (lb.size() < 3 || lw == lb)
        return std::nullopt;
    if (lw.endsWith(lb) && affixes.prefixes.contains(lw.chopped(lb.size())))
        return MorphemeCut{word.left(lw.size() - lb.size()), {}, {}, {}, {}, {}};
    for (const QString &suffix : affixes.suffixes) {
        if (lw.size() - suffix.size() < 3 || !lw.endsWith(suffix))
            continue;
        if (baseSpellings(lw.chopped(suffix.size())).contains(lb))
            return MorphemeCut{{}, {}, {}, {}, {}, word.right(suffix.size())};
    }
    if (!linked)
        return std::nullopt;
    // Known to be related: the stem may change its last letters
    // ("expand" -> "expans|ion", "explain" -> "explan|ation").
    const qsizetype shared = sharedStart(lw, lb);
    if (shared < 4 || shared < lb.size() - 2)
        return std::nullopt;
    for (const QString &suffix : affixes.suffixes) {
        const qsizetype start = lw.size() - suffix.size();
        if (start >= shared - 1 && start - shared <= 2 && lw.endsWith(suffix))
            return MorphemeCut{{}, {}, {}, {}, {}, word.right(suffix.size())};
    }
    return std::nullopt;
}

std::optional<MorphemeCut> rootAtBoundaries(const QString &word, const AffixSpellings &affixes,
                                            const QSet<QString> *words)
{
    if (!sameWordText(word))
        return std::nullopt;
    const QString lw = word.toLower();
    const qsizetype n = lw.size();
    // Affixes that may open and close the word: (first, second) spans.
    std::vector<std::pair<std::optional<Span>, std::optional<Span>>> fronts{{}}, backs{{}};
    for (const QString &p1 : affixes.prefixes) {
        if (!lw.startsWith(p1))
            continue;
        fronts.push_back({Span{0, p1.size()}, std::nullopt});
        for (const QString &p2 : affixes.prefixes)
            if (lw.mid(p1.size(), p2.size()) == p2)
                fronts.push_back({Span{0, p1.size()}, Span{p1.size(), p2.size()}});
    }
    for (const QString &s1 : affixes.suffixes) {
        if (!lw.endsWith(s1))
            continue;
        const qsizetype start = n - s1.size();
        backs.push_back({std::nullopt, Span{start, s1.size()}});
        for (const QString &s2 : affixes.suffixes)
            if (start >= s2.size() && lw.mid(start - s2.size(), s2.size()) == s2)
                backs.push_back({Span{start - s2.size(), s2.size()}, Span{start, s1.size()}});
    }
    std::optional<MorphemeCut> best;
    std::pair<int, qsizetype> bestScore{0, 0};
    for (const auto &[p1, p2] : fronts) {
        const qsizetype front = p2 ? p2->end() : p1 ? p1->end() : 0;
        for (const auto &[s2, s1] : backs) {
            const int affixCount = int(bool(p1)) + int(bool(p2)) + int(bool(s1)) + int(bool(s2));
            const qsizetype back = s2 ? s2->start : s1 ? s1->start : n;
            if (!(p1 || s1) || back - front < 4)
                continue;
            QString middle = lw.mid(front, back - front);
            bool bothEnds = p1 && s1;
            if (p1 && !s1 && middle.endsWith(QLatin1Char('e')) && affixes.roots.contains(middle.chopped(1))) {
                middle.chop(1);
                bothEnds = true;
            }
            if (!affixes.roots.contains(middle))
                continue;
            // With one end only, a root that is also a word of its own is
            // too often just that word: re|main, pre|sent, cent|er.
            if (!bothEnds && (!words || middle.size() < 4 || words->contains(middle)))
                continue;
            const std::pair<int, qsizetype> score{affixCount + 1, middle.size()};
            if (best && score <= bestScore)
                continue;
            if (auto cut = cutAt(word, {p1, p2, Span{front, middle.size()}, std::nullopt, s2, s1})) {
                best = cut;
                bestScore = score;
            }
        }
    }
    return best;
}

namespace {

struct Candidate {
    std::optional<MorphemeCut> cut;
    QString source;
    qsizetype shared = -1;

    void offer(std::optional<MorphemeCut> c, const QString &from, const QString &word)
    {
        if (!c)
            return;
        const qsizetype s = std::max(sharedStart(word, from), from.size() - sharedStart(word, from));
        if (s > shared || (s == shared && from < source)) {
            cut = std::move(c);
            source = from;
            shared = s;
        }
    }
};

} // namespace

QHash<QString, SpreadCut> spreadCuts(const QStringList &words, const QHash<QString, MorphemeCut> &listed,
                                     const AffixSpellings &affixes, const SpreadInputs &inputs)
{
    QHash<QString, SpreadCut> cuts;
    for (auto it = listed.constBegin(); it != listed.constEnd(); ++it)
        if (!it->isEmpty())
            cuts.insert(it.key(), SpreadCut{*it, CutRoute::Listed, {}});
    const QSet<QString> known(words.begin(), words.end());
    QSet<QString> wordsAndForms = known;
    for (auto it = inputs.lemmaOf.constBegin(); it != inputs.lemmaOf.constEnd(); ++it)
        wordsAndForms.insert(it.key());
    auto relatives = [&inputs](const QString &w) {
        return inputs.derivations ? inputs.derivations(w) : QStringList();
    };

    for (int round = 0; round < 4; ++round) {
        QHash<QString, SpreadCut> found;
        for (const QString &w : words) {
            if (cuts.contains(w))
                continue;
            // Inflected form <- lemma.
            const QString lemma = inputs.lemmaOf.value(w);
            if (const auto it = cuts.constFind(lemma); it != cuts.constEnd())
                if (auto c = carryCut(w, lemma, it->cut, affixes, CarryKind::Inflection)) {
                    found.insert(w, SpreadCut{*c, CutRoute::Inflection, lemma});
                    continue;
                }
            // Derived word <- its WordNet relative.
            Candidate best;
            for (const QString &r : relatives(w))
                if (const auto it = cuts.constFind(r); it != cuts.constEnd())
                    best.offer(carryCut(w, r, it->cut, affixes, CarryKind::Related), r, w);
            if (best.cut) {
                found.insert(w, SpreadCut{*best.cut, CutRoute::Derivation, best.source});
                continue;
            }
            // Prefix or suffix stripped, leaving a word with a cut.
            for (const QString &p : affixes.prefixes)
                if (w.size() > p.size() && w.startsWith(p))
                    if (const auto it = cuts.constFind(w.mid(p.size())); it != cuts.constEnd())
                        best.offer(carryCut(w, it.key(), it->cut, affixes), it.key(), w);
            for (const QString &s : affixes.suffixes)
                if (w.size() > s.size() + 2 && w.endsWith(s))
                    for (const QString &stem : baseSpellings(w.chopped(s.size())))
                        if (const auto it = cuts.constFind(stem); it != cuts.constEnd())
                            best.offer(carryCut(w, stem, it->cut, affixes), stem, w);
            if (best.cut)
                found.insert(w, SpreadCut{*best.cut, CutRoute::Affix, best.source});
        }
        if (found.isEmpty())
            break;
        cuts.insert(found);
    }

    // Words derived from a word without pieces of its own: the affix alone.
    for (const QString &w : words) {
        if (cuts.contains(w))
            continue;
        Candidate best;
        for (const QString &r : relatives(w))
            if (known.contains(r))
                best.offer(affixOnlyCut(w, r, affixes, true), r, w);
        if (best.cut)
            cuts.insert(w, SpreadCut{*best.cut, CutRoute::Derivation, best.source});
    }

    // A word plus an affix, where the word's own definition uses the other
    // word ("threaten: to pose a threat to", "retrain: to train again"); or
    // a word plus a suffix that only ever makes new words of old ones
    // ("dark|ness", "hope|less"), where the whole is of a part of speech
    // the suffix makes and the word of one it is added to; or a word with a prefix that only ever means what
    // it says ("dis|agree", "over|charge"), of a part of speech the word has.
    // Others ("re-", "de-", "-er", "-ly") meet too many words by chance:
    // "re|store", "de|liver", "corn|er", "ear|ly".
    // Each with the parts of speech of the words it is added to.
    static const std::vector<std::pair<QString, QString>> clearSuffixes = {
        {QStringLiteral("ness"), QStringLiteral("a")},  {QStringLiteral("less"), QStringLiteral("nv")},
        {QStringLiteral("ful"), QStringLiteral("nv")},  {QStringLiteral("ment"), QStringLiteral("v")},
        {QStringLiteral("able"), QStringLiteral("vn")}, {QStringLiteral("ible"), QStringLiteral("v")},
        {QStringLiteral("ize"), QStringLiteral("na")},  {QStringLiteral("ise"), QStringLiteral("na")},
        {QStringLiteral("ify"), QStringLiteral("na")},  {QStringLiteral("ism"), QStringLiteral("na")},
        {QStringLiteral("ist"), QStringLiteral("na")},  {QStringLiteral("hood"), QStringLiteral("n")},
        {QStringLiteral("dom"), QStringLiteral("na")},  {QStringLiteral("ly"), QStringLiteral("a")},
        {QStringLiteral("en"), QStringLiteral("a")}};
    static const QStringList clearPrefixes = {
        QStringLiteral("un"),    QStringLiteral("dis"),   QStringLiteral("mis"),
        QStringLiteral("non"),   QStringLiteral("over"),  QStringLiteral("under"),
        QStringLiteral("out"),   QStringLiteral("inter"), QStringLiteral("super"),
        QStringLiteral("semi"),  QStringLiteral("anti"),  QStringLiteral("counter"),
        QStringLiteral("multi"), QStringLiteral("micro"), QStringLiteral("post")};
    auto pos = [&inputs](const QString &w) {
        return inputs.partsOfSpeech ? inputs.partsOfSpeech(w) : QString();
    };
    auto sharesPos = [](const QString &a, const QString &b) {
        for (QChar c : a)
            if (b.contains(c))
                return true;
        return false;
    };
    auto defines = [&inputs](const QString &w, const QString &base) {
        return inputs.definedWith && inputs.definedWith(w, base);
    };
    for (const QString &w : words) {
        if (cuts.contains(w))
            continue;
        const QString wPos = pos(w);
        Candidate best;
        // An inflected form ("later", "given") is no new word, nor made of one.
        const bool inflected = inputs.lemmaOf.contains(w);
        for (const QString &s : affixes.suffixes) {
            if (inflected || !w.endsWith(s))
                continue;
            const auto clear = std::find_if(clearSuffixes.begin(), clearSuffixes.end(),
                                            [&s](const auto &c) { return c.first == s; });
            for (const QString &b : baseSpellings(w.chopped(s.size()))) {
                if (b.size() < 4 || !known.contains(b) || inputs.lemmaOf.contains(b))
                    continue;
                const bool byForm = clear != clearSuffixes.end() &&
                                    sharesPos(wPos, affixes.suffixMakes.value(s)) &&
                                    sharesPos(clear->second, pos(b));
                if (byForm || defines(w, b))
                    best.offer(affixOnlyCut(w, b, affixes), b, w);
            }
        }
        // "-y" is one letter, so only where a noun becomes an adjective
        // that its definition says is of that noun: "blood|y", "dirt|y".
        if (!inflected && w.endsWith(QLatin1Char('y')) && wPos.contains(QLatin1Char('a')))
            for (const QString &b : baseSpellings(w.chopped(1)))
                if (b.size() >= 4 && known.contains(b) && !inputs.lemmaOf.contains(b) &&
                    pos(b).contains(QLatin1Char('n')) && defines(w, b))
                    best.offer(MorphemeCut{{}, {}, {}, {}, {}, w.right(1)}, b, w);
        // "a-" ("on", "to") is one letter, so only where the definition
        // speaks of the word after it: "a|shore", "a|sleep".
        if (w.startsWith(QLatin1Char('a')) && w.size() >= 5 && known.contains(w.mid(1)) && defines(w, w.mid(1)))
            best.offer(MorphemeCut{w.left(1), {}, {}, {}, {}, {}}, w.mid(1), w);
        for (const QString &p : affixes.prefixes) {
            const QString stem = w.mid(p.size());
            if (!w.startsWith(p) || stem.size() < 4 || !known.contains(stem))
                continue;
            const bool byForm = clearPrefixes.contains(p) && sharesPos(wPos, pos(stem));
            if (byForm || defines(w, stem))
                best.offer(affixOnlyCut(w, stem, affixes), stem, w);
        }
        if (best.cut)
            cuts.insert(w, SpreadCut{*best.cut, CutRoute::AffixOnly, best.source});
    }

    for (const QString &w : words)
        if (!cuts.contains(w))
            if (auto c = rootAtBoundaries(w, affixes, &wordsAndForms))
                cuts.insert(w, SpreadCut{*c, CutRoute::RootMatch, {}});

    return cuts;
}

} // namespace lex::build
