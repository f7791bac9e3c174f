/*
 * Reads a JSON array of word counts into a FrequencyList keyed by wordKey, and ranks a list of
 * words by those counts into numbered bands. parse checks every item and throws BuildError on the
 * first malformed one; read only loads the file and hands it to parse. frequencyBands looks each
 * word up through count().
 */
#include "uFrequency.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <numeric>

namespace lex::build {

FrequencyList FrequencyList::parse(const QByteArray &json, const QString &source)
{
    const QJsonDocument doc = parseJsonDocument(json, source);
    if (!doc.isArray())
        throw BuildError(QStringLiteral("%1: expected a JSON array of {word, count}").arg(source));

    FrequencyList list;
    const QJsonArray items = doc.array();
    list.m_counts.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QJsonObject item = items[i].toObject();
        const QJsonValue word = item.value(QLatin1String("word"));
        const QJsonValue count = item.value(QLatin1String("count"));
        if (!word.isString() || !count.isDouble())
            throw BuildError(QStringLiteral("%1: item %2 is not a {word, count} object")
                                 .arg(source)
                                 .arg(i));
        const QString key = wordKey(word.toString());
        // Items whose key is empty are skipped, and a key already present keeps its earlier count,
        // so later duplicates in the array are ignored.
        if (!key.isEmpty() && !list.m_counts.contains(key))
            list.m_counts.insert(key, qint64(count.toDouble()));
    }
    return list;
}

FrequencyList FrequencyList::read(const QString &path)
{
    return parse(readFileBytes(path), path);
}

std::vector<int> frequencyBands(const QStringList &words, const FrequencyList &frequency,
                                int bandSize, int bandCount)
{
    struct Ranked {
        qint64 count;
        QString key;
        qsizetype index;
    };
    std::vector<Ranked> ranked;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const qint64 count = frequency.count(words[i]);
        // Unlisted words get -1 here and stay out of the ranking, so their band stays 0.
        if (count >= 0)
            ranked.push_back({count, words[i], i});
    }
    // Highest count first; equal counts are ordered by the word, so the ranking does not depend on
    // input order.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) {
        if (a.count != b.count)
            return a.count > b.count;
        return a.key < b.key;
    });

    std::vector<int> bands(size_t(words.size()), 0);
    const size_t band = size_t(std::max(bandSize, 1));
    // A bandSize below 1 counts as 1 and a negative bandCount as 0; with 1000 and 20, only the top
    // 20000 ranked words get a band.
    const size_t ranks = std::min(ranked.size(), band * size_t(std::max(bandCount, 0)));
    for (size_t rank = 0; rank < ranks; ++rank)
        bands[size_t(ranked[rank].index)] = int(rank / band) + 1;
    return bands;
}

} // namespace lex::build
