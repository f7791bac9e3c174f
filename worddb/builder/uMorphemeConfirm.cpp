#include "uMorphemeConfirm.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <limits>
#include <tuple>

namespace lex::build {

namespace {

// Latin and Greek prefixes a cited form may carry before the root
// ("deprimere", "accidere", "sympathia").
const QStringList &citedPrefixes()
{
    static const QStringList prefixes = {
        QStringLiteral("a"),      QStringLiteral("ab"),    QStringLiteral("abs"),    QStringLiteral("ad"),
        QStringLiteral("ac"),     QStringLiteral("af"),    QStringLiteral("ag"),     QStringLiteral("al"),
        QStringLiteral("an"),     QStringLiteral("ap"),    QStringLiteral("ar"),     QStringLiteral("as"),
        QStringLiteral("at"),     QStringLiteral("ana"),   QStringLiteral("ante"),   QStringLiteral("anti"),
        QStringLiteral("apo"),    QStringLiteral("cata"),  QStringLiteral("circum"), QStringLiteral("co"),
        QStringLiteral("col"),    QStringLiteral("com"),   QStringLiteral("con"),    QStringLiteral("cor"),
        QStringLiteral("contra"), QStringLiteral("de"),    QStringLiteral("di"),     QStringLiteral("dia"),
        QStringLiteral("dif"),    QStringLiteral("dis"),   QStringLiteral("e"),      QStringLiteral("ec"),
        QStringLiteral("ef"),     QStringLiteral("ek"),    QStringLiteral("em"),     QStringLiteral("en"),
        QStringLiteral("epi"),    QStringLiteral("ex"),    QStringLiteral("extra"),  QStringLiteral("hyper"),
        QStringLiteral("hypo"),   QStringLiteral("il"),    QStringLiteral("im"),     QStringLiteral("in"),
        QStringLiteral("inter"),  QStringLiteral("intro"), QStringLiteral("ir"),     QStringLiteral("kata"),
        QStringLiteral("meta"),   QStringLiteral("ob"),    QStringLiteral("oc"),     QStringLiteral("of"),
        QStringLiteral("op"),     QStringLiteral("para"),  QStringLiteral("per"),    QStringLiteral("peri"),
        QStringLiteral("post"),   QStringLiteral("prae"),  QStringLiteral("pre"),    QStringLiteral("pro"),
        QStringLiteral("pros"),   QStringLiteral("re"),    QStringLiteral("red"),    QStringLiteral("retro"),
        QStringLiteral("se"),     QStringLiteral("sed"),   QStringLiteral("sub"),    QStringLiteral("suc"),
        QStringLiteral("suf"),    QStringLiteral("sug"),   QStringLiteral("sum"),    QStringLiteral("sup"),
        QStringLiteral("sur"),    QStringLiteral("sus"),   QStringLiteral("super"),  QStringLiteral("syl"),
        QStringLiteral("sym"),    QStringLiteral("syn"),   QStringLiteral("trans"),  QStringLiteral("tra")};
    return prefixes;
}

// One cited prefix, or two ("accommodare").
bool isCitedPrefix(const QString &text)
{
    if (citedPrefixes().contains(text))
        return true;
    for (qsizetype cut = 1; cut < text.size(); ++cut)
        if (citedPrefixes().contains(text.left(cut)) && citedPrefixes().contains(text.mid(cut)))
            return true;
    return false;
}

// Endings of Latin and Greek dictionary forms, longest first, so that
// "premere" gives the stem "prem" and "logos" "log".
const QStringList &citedEndings()
{
    static const QStringList endings = {
        QStringLiteral("entis"), QStringLiteral("antis"), QStringLiteral("tionem"), QStringLiteral("matos"),
        QStringLiteral("ere"),   QStringLiteral("are"),   QStringLiteral("ire"),    QStringLiteral("ari"),
        QStringLiteral("eri"),   QStringLiteral("iri"),   QStringLiteral("ein"),    QStringLiteral("ens"),
        QStringLiteral("ans"),   QStringLiteral("ium"),   QStringLiteral("ius"),    QStringLiteral("ia"),
        QStringLiteral("us"),    QStringLiteral("um"),    QStringLiteral("ae"),     QStringLiteral("is"),
        QStringLiteral("es"),    QStringLiteral("os"),    QStringLiteral("on"),     QStringLiteral("or"),
        QStringLiteral("a"),     QStringLiteral("o"),     QStringLiteral("e")};
    return endings;
}

QString stemOf(const QString &form)
{
    for (const QString &ending : citedEndings())
        if (form.endsWith(ending) && form.size() - ending.size() >= 3)
            return form.left(form.size() - ending.size());
    return form;
}

// A gloss word without its ending: "carrying" -> "carry", "falls" -> "fall".
QString senseStem(QString w)
{
    for (const char *ending : {"ing", "ed", "es", "s", "e"}) {
        const QLatin1String e(ending);
        if (w.endsWith(e) && w.size() - e.size() >= 3) {
            w.chop(e.size());
            break;
        }
    }
    return w;
}

// The words of a gloss that carry its sense, lower case, as written.
QStringList senseWords(const QString &text)
{
    static const QSet<QString> empty = {
        QStringLiteral("to"),    QStringLiteral("of"),     QStringLiteral("be"),   QStringLiteral("in"),
        QStringLiteral("on"),    QStringLiteral("at"),     QStringLiteral("by"),   QStringLiteral("as"),
        QStringLiteral("or"),    QStringLiteral("an"),     QStringLiteral("is"),   QStringLiteral("it"),
        QStringLiteral("the"),   QStringLiteral("and"),    QStringLiteral("for"),  QStringLiteral("with"),
        QStringLiteral("ones"),  QStringLiteral("from"),   QStringLiteral("into"), QStringLiteral("that"),
        QStringLiteral("this"),  QStringLiteral("which"),  QStringLiteral("who"),  QStringLiteral("its"),
        QStringLiteral("his"),   QStringLiteral("her"),    QStringLiteral("not"),  QStringLiteral("are"),
        QStringLiteral("was"),   QStringLiteral("being"),  QStringLiteral("been"), QStringLiteral("something"),
        QStringLiteral("thing"), QStringLiteral("things"), QStringLiteral("any"),  QStringLiteral("very")};
    static const QRegularExpression split(QStringLiteral("[^a-z]+"));
    QStringList out;
    for (const QString &w : text.toLower().split(split, Qt::SkipEmptyParts))
        if (w.size() >= 2 && !empty.contains(w))
            out << w;
    return out;
}

bool sameSense(const QString &rawA, const QString &rawB, const SynonymTest &synonyms)
{
    const QString a = senseStem(rawA), b = senseStem(rawB);
    if (a == b || (synonyms && synonyms(rawA, rawB)))
        return true;
    // "know" and "known", "other" and "another".
    const QString &shorter = a.size() < b.size() ? a : b;
    const QString &longer = a.size() < b.size() ? b : a;
    return (shorter.size() >= 4 && longer.startsWith(shorter)) || (shorter.size() >= 5 && longer.contains(shorter));
}

int sharedSenses(const QStringList &gloss, const QString &meaning, const SynonymTest &synonyms = {})
{
    const QStringList mine = senseWords(meaning);
    int shared = 0;
    for (const QString &g : senseWords(gloss.join(QLatin1Char(' '))))
        if (std::any_of(mine.begin(), mine.end(), [&](const QString &m) { return sameSense(g, m, synonyms); }))
            ++shared;
    return shared;
}

} // namespace

// A root leaves two letters or more of the word: "face" is no "fac|e", nor
// "divide" "divid|e".
bool leavesEnough(const QString &word, qsizetype rootLength)
{
    return word.size() - rootLength >= 2;
}

bool glossesShareSense(const QStringList &gloss, const QString &meaning)
{
    return sharedSenses(gloss, meaning) > 0;
}

RootConfirmer::RootConfirmer(const std::vector<MorphemeGroup> &groups, SynonymTest synonyms)
    : m_synonyms(std::move(synonyms))
{
    for (const MorphemeGroup &g : groups) {
        switch (g.cls) {
        case MorphemeClass::Prefix:
            for (const QString &s : g.spellings)
                m_prefixes.push_back(Affix{s, &g});
            break;
        case MorphemeClass::Suffix:
            for (const QString &s : g.spellings)
                m_suffixes.push_back(Affix{s, &g});
            break;
        case MorphemeClass::Root: {
            QStringList stems;
            for (const QString &s : g.spellings) {
                if (s.size() >= 3)
                    m_rootsByStart[s.left(3)] << RootSpelling{s, &g};
                if (s.size() >= 3 && !stems.contains(s))
                    stems << s;
            }
            for (const QString &f : g.sourceForms)
                for (const QString &s : {f, stemOf(f)})
                    if (s.size() >= 3 && !stems.contains(s))
                        stems << s;
            m_stems.insert(&g, stems);
            break;
        }
        }
    }
}

qsizetype RootConfirmer::formMatch(const QString &form, const MorphemeGroup &group) const
{
    qsizetype out = -1;
    for (const QString &s : m_stems.value(&group)) {
        const qsizetype at = form.indexOf(s);
        if (at == 0)
            return 0;
        if (at > 0 && isCitedPrefix(form.left(at)))
            out = at;
    }
    return out;
}

RootConfirmer::Verdict RootConfirmer::verdict(const MorphemeGroup &group, const QList<EtymonCitation> &citations) const
{
    // The forms that begin with the group's spelling and have a gloss
    // decide: one of them agrees, and none nearer to the word disagrees.
    // "cashier" cites "cassare to annul" before a referred word's "cadere
    // to fall", so it is not of the group "fall". A form with a prefix
    // ("confortare to strengthen", "compositus made up") glosses the whole
    // word, not the root: it only shows that the root stands in the source.
    Verdict out;
    int differsAt = std::numeric_limits<int>::max(); // the depth of the nearest disagreeing gloss
    for (qsizetype i = 0; i < citations.size(); ++i) {
        const EtymonCitation &c = citations[i];
        const qsizetype at = formMatch(c.form, group);
        if (at < 0)
            continue;
        out.formCited = true;
        if (at > 0 || senseWords(c.gloss.join(QLatin1Char(' '))).isEmpty())
            continue;
        if (c.depth > differsAt)
            break;
        const int shared = sharedSenses(c.gloss, group.meaning, m_synonyms);
        if (shared > 0) {
            out.citation = int(i);
            out.shared = shared;
            out.firstGlossed = !out.glossDiffers;
            out.glossDiffers = false;
            break;
        }
        out.glossDiffers = true;
        differsAt = std::min(differsAt, c.depth);
    }
    return out;
}

bool RootConfirmer::wholeWordRoot(const QString &word, const QString &spelling, const Verdict &v,
                                  const QList<EtymonCitation> &citations, const MorphemeGroup &group) const
{
    // The word's own entry cites a form that begins with the very spelling,
    // before any other glossed form of the group; every entry of the word
    // with an etymology cites the group ("mill" that grinds is not the
    // "mill" of a thousand); and the word is not the group's first sense
    // again ("angle": angle, corner).
    const EtymonCitation &c = citations[v.citation];
    if (!(word == spelling || word == spelling + QLatin1Char('e')) || !v.firstGlossed || c.depth != 0 ||
        !c.form.startsWith(spelling))
        return false;
    for (int e = 0; e < c.entries; ++e)
        if (std::none_of(citations.begin(), citations.end(),
                         [&](const EtymonCitation &o) { return o.entry == e && formMatch(o.form, group) == 0; }))
            return false;
    const QStringList meaning = senseWords(group.meaning);
    return c.entries > 0 && !meaning.isEmpty() && !sameSense(meaning.front(), word, {});
}

RootEvidence RootConfirmer::evidence(const MorphemeGroup &group, const QList<EtymonCitation> &citations) const
{
    const Verdict v = verdict(group, citations);
    if (v.citation >= 0)
        return RootEvidence::Confirmed;
    if (v.glossDiffers || !v.formCited)
        return RootEvidence::Refuted;
    return RootEvidence::Unglossed;
}

std::vector<ConfirmedRoot> RootConfirmer::confirmedRoots(const QString &word,
                                                         const QList<EtymonCitation> &citations) const
{
    std::vector<ConfirmedRoot> out;
    if (citations.isEmpty())
        return out;
    const QString lower = word.toLower();
    // A form that is a Latin prefix and another root ("cor|rectio") does
    // not begin with a spelling that is little more than the prefix
    // ("corr", "prot").
    auto prefixedOtherRoot = [&](const QString &form, const QString &spelling) {
        for (qsizetype cut = std::max<qsizetype>(2, spelling.size() - 2); cut < spelling.size(); ++cut) {
            if (!isCitedPrefix(form.left(cut)))
                continue;
            const QString rest = form.mid(cut);
            const auto others = m_rootsByStart.constFind(rest.left(3));
            if (others != m_rootsByStart.constEnd() &&
                std::any_of(others->begin(), others->end(), [&](const RootSpelling &o) {
                    return o.spelling.size() >= 4 && rest.startsWith(o.spelling);
                }))
                return true;
        }
        return false;
    };
    for (qsizetype pos = 0; pos + 3 <= lower.size(); ++pos) {
        const auto it = m_rootsByStart.constFind(lower.mid(pos, 3));
        if (it == m_rootsByStart.constEnd())
            continue;
        std::optional<ConfirmedRoot> best;
        Verdict bestVerdict;
        // The word's own Latin or Greek form, cited without a gloss, that
        // begins with the spelling ("varius" for "various"): the longest such
        // spelling, of four letters or more, where one group alone has it and
        // it leaves enough of the word ("humidus" is not "hum|id").
        std::optional<ConfirmedRoot> bare;
        int bareGroups = 0;
        auto bareForm = [&](const QString &spelling) -> qsizetype {
            for (qsizetype i = 0; i < citations.size() && citations[i].depth == 0; ++i)
                if (citations[i].form.startsWith(spelling) &&
                    senseWords(citations[i].gloss.join(QLatin1Char(' '))).isEmpty() &&
                    !prefixedOtherRoot(citations[i].form, spelling))
                    return i;
            return -1;
        };
        for (const RootSpelling &r : *it) {
            if (lower.mid(pos, r.spelling.size()) != r.spelling || r.spelling.size() < 4)
                continue;
            const qsizetype i = bareForm(r.spelling);
            if (i < 0 || (bare && r.spelling.size() < bare->length))
                continue;
            if (bare && r.spelling.size() == bare->length) {
                bareGroups += r.group != bare->group;
                continue;
            }
            bare = ConfirmedRoot{r.group, pos, r.spelling.size(), i};
            bareGroups = 1;
        }
        if (bare && (!leavesEnough(lower, bare->length) || verdict(*bare->group, citations).glossDiffers))
            bare.reset();
        bool bestTight = false;
        for (const RootSpelling &r : *it) {
            if (lower.mid(pos, r.spelling.size()) != r.spelling)
                continue;
            // A spelling that leaves less than two letters: where a prefix
            // fills the rest ("e|ject", "o|mit"), a closing -y the word's own
            // entry bears out ("merc|y"; "many" is not of "mansion"), or the
            // word itself as wholeWordRoot() allows ("script", "grad|e").
            const bool tight = !leavesEnough(lower, r.spelling.size());
            const bool afterPrefix = pos + r.spelling.size() == lower.size() &&
                                     std::any_of(m_prefixes.begin(), m_prefixes.end(), [&](const Affix &p) {
                                         return p.spelling.size() == pos && lower.startsWith(p.spelling);
                                     });
            const bool beforeY = pos + r.spelling.size() + 1 == lower.size() && lower.endsWith(QLatin1Char('y'));
            const bool whole = pos == 0 && lower.size() - r.spelling.size() <= 1;
            if (tight && !afterPrefix && !beforeY && !whole)
                continue;
            const Verdict v = verdict(*r.group, citations);
            if (v.citation < 0 || (tight && !afterPrefix && citations[v.citation].depth > 0))
                continue;
            if (tight && !afterPrefix && !beforeY && !wholeWordRoot(lower, r.spelling, v, citations, *r.group))
                continue;
            // The nearer citation, then the more senses shared, then one that
            // leaves two letters ("sal|ary", not "salar|y"), then the longer.
            if (!best || std::tuple(v.citation, -v.shared, tight, -r.spelling.size()) <
                             std::tuple(bestVerdict.citation, -bestVerdict.shared, bestTight, -best->length)) {
                best = ConfirmedRoot{r.group, pos, r.spelling.size(), v.citation};
                bestVerdict = v;
                bestTight = tight;
            }
        }
        if (!best && bare && bareGroups == 1) {
            bare->citation += citations.size(); // after every glossed one
            best = bare;
        }
        if (best)
            out.push_back(*best);
    }
    return out;
}

std::optional<ConfirmedCut> RootConfirmer::cut(const QString &word, const QList<EtymonCitation> &citations) const
{
    if (word.toLower().size() != word.size())
        return std::nullopt;
    std::vector<ConfirmedRoot> roots = confirmedRoots(word, citations);
    if (roots.empty())
        return std::nullopt;

    // The root of the nearest citation, then the longest, then the leftmost;
    // a second one beside it when it does not overlap and is of another group.
    std::stable_sort(roots.begin(), roots.end(), [](const ConfirmedRoot &a, const ConfirmedRoot &b) {
        return std::pair(a.citation, -a.length) < std::pair(b.citation, -b.length);
    });
    ConfirmedRoot first = roots.front();
    std::optional<ConfirmedRoot> second;
    for (const ConfirmedRoot &r : roots)
        if (r.group != first.group && (r.start >= first.start + first.length || r.start + r.length <= first.start)) {
            second = r;
            break;
        }
    if (second && second->start < first.start)
        std::swap(first, *second);
    return cutAround(word, first, second);
}

std::optional<ConfirmedCut> RootConfirmer::cutWithGroup(const QString &word, const MorphemeGroup &group) const
{
    const QString lower = word.toLower();
    if (lower.size() != word.size() || group.cls != MorphemeClass::Root)
        return std::nullopt;
    // The longest spelling of the group, then the leftmost.
    std::optional<ConfirmedRoot> best;
    for (const QString &s : group.spellings) {
        if (s.size() < 3 || !leavesEnough(lower, s.size()))
            continue;
        const qsizetype at = lower.indexOf(s);
        if (at >= 0 && (!best || s.size() > best->length))
            best = ConfirmedRoot{&group, at, s.size(), 0};
    }
    if (!best)
        return std::nullopt;
    return cutAround(word, *best, std::nullopt);
}

std::optional<ConfirmedCut> RootConfirmer::cutAround(const QString &word, ConfirmedRoot first,
                                                     std::optional<ConfirmedRoot> second) const
{
    const QString lower = word.toLower();
    const qsizetype n = lower.size();
    const qsizetype rootStart = first.start;
    const qsizetype rootEnd = second ? second->start + second->length : first.start + first.length;

    // Prefixes that fill [0, rootStart) exactly: one, or two.
    QString prefix, prefix2;
    if (rootStart > 0) {
        bool done = false;
        for (const Affix &p : m_prefixes)
            if (p.spelling.size() == rootStart && lower.startsWith(p.spelling)) {
                prefix = word.left(rootStart);
                done = true;
                break;
            }
        for (const Affix &p : m_prefixes) {
            if (done)
                break;
            if (p.spelling.size() >= rootStart || !lower.startsWith(p.spelling))
                continue;
            for (const Affix &q : m_prefixes)
                if (q.group != p.group && p.spelling.size() + q.spelling.size() == rootStart &&
                    lower.mid(p.spelling.size(), q.spelling.size()) == q.spelling) {
                    prefix = word.left(p.spelling.size());
                    prefix2 = word.mid(p.spelling.size(), q.spelling.size());
                    done = true;
                    break;
                }
        }
    }

    // Suffixes that fill the rest, after up to two linking letters: the
    // fewest pieces, then the least linking text, then the longest outer one.
    QString suffix, suffix2;
    if (rootEnd < n) {
        int bestPieces = 3;
        qsizetype bestGap = 3, bestOuter = 0;
        for (qsizetype gap = 0; gap <= 2 && rootEnd + gap < n; ++gap) {
            const qsizetype from = rootEnd + gap;
            for (const Affix &s : m_suffixes) {
                if (!lower.endsWith(s.spelling) || n - s.spelling.size() < from)
                    continue;
                const qsizetype outerStart = n - s.spelling.size();
                if (outerStart == from) {
                    const auto better =
                        std::tuple(1, gap, -s.spelling.size()) < std::tuple(bestPieces, bestGap, -bestOuter);
                    if (better) {
                        bestPieces = 1, bestGap = gap, bestOuter = s.spelling.size();
                        suffix = word.mid(outerStart), suffix2.clear();
                    }
                    continue;
                }
                for (const Affix &t : m_suffixes)
                    if (t.group != s.group && from + t.spelling.size() == outerStart &&
                        lower.mid(from, t.spelling.size()) == t.spelling &&
                        std::tuple(2, gap, -s.spelling.size()) < std::tuple(bestPieces, bestGap, -bestOuter)) {
                        bestPieces = 2, bestGap = gap, bestOuter = s.spelling.size();
                        suffix = word.mid(outerStart);
                        suffix2 = word.mid(from, t.spelling.size());
                    }
            }
        }
    }

    ConfirmedCut out;
    out.cut.prefix = prefix;
    out.cut.prefix2 = prefix2;
    out.cut.root = word.mid(first.start, first.length);
    out.cut.root2 = second ? word.mid(second->start, second->length) : QString();
    out.cut.suffix2 = suffix2;
    out.cut.suffix = suffix;
    out.root = first.group;
    out.root2 = second ? second->group : nullptr;
    // The program finds each piece by searching the rest of the word in
    // order; a piece that would be found elsewhere is left out.
    QStringList order = {out.cut.prefix, out.cut.prefix2, out.cut.root, out.cut.root2, out.cut.suffix2, out.cut.suffix};
    const std::array<qsizetype, 6> places = {0,
                                             qsizetype(prefix.size()),
                                             first.start,
                                             second ? second->start : 0,
                                             n - suffix.size() - suffix2.size(),
                                             n - suffix.size()};
    qsizetype from = 0;
    for (int i = 0; i < 6; ++i) {
        if (order[i].isEmpty())
            continue;
        if (lower.indexOf(order[i].toLower(), from) != places[size_t(i)]) {
            if (i == 2 || i == 3)
                return std::nullopt;
            order[i].clear();
            continue;
        }
        from = places[size_t(i)] + order[i].size();
    }
    out.cut = MorphemeCut{order[0], order[1], order[2], order[3], order[4], order[5]};
    return out;
}

} // namespace lex::build
