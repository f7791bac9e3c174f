/*
 * Chooses the words of the database: the list words first, then frequent plain WordNet lemmas up
 * to a target size.
 */
#include "uWordBase.h"

#include <algorithm>
#include <vector>

namespace lex::build {

bool isPlainLemma(const QString &lemma)
{
    int marks = 0;
    for (qsizetype i = 0; i < lemma.size(); ++i) {
        const QChar c = lemma[i];
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            continue;
        // This is checked before reading i - 1 and i + 1, so a mark at either end is refused
        // without reading past the string. A second mark, as in "jack-o'-lantern", fails on
        // ++marks.
        const bool inner = i > 0 && i + 1 < lemma.size();
        if (!inner || (c != QLatin1Char('-') && c != QLatin1Char('\'')) || ++marks > 1)
            return false;
        if (!lemma[i - 1].isLetter() || !lemma[i + 1].isLetter())
            return false;
    }
    // Empty input passes the loop untouched and is refused here.
    return !lemma.isEmpty();
}

QStringList selectWordBase(const WordListSet &lists, const QStringList &lemmas,
                           const FrequencyList &frequency, int targetSize,
                           const std::function<bool(const QString &)> &accept)
{
    QStringList base;
    for (const ListWord &w : lists.words())
        base << w.word;

    struct Candidate {
        qint64 count;
        QString lemma;
    };
    std::vector<Candidate> candidates;
    for (const QString &lemma : lemmas) {
        if (!isPlainLemma(lemma) || lists.find(lemma))
            continue;
        const qint64 count = frequency.count(lemma);
        // A negative count leaves a lemma out; words already on a list are never candidates.
        if (count >= 0)
            candidates.push_back({count, lemma});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        return a.count != b.count ? a.count > b.count : a.lemma < b.lemma;
    });
    for (const Candidate &c : candidates) {
        // Lemmas that accept refuses take no place. When the lists alone reach targetSize, no
        // lemma is added.
        if (base.size() >= targetSize)
            break;
        if (!accept || accept(c.lemma))
            base << c.lemma;
    }
    return base;
}

} // namespace lex::build
