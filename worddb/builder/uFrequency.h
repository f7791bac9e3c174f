#pragma once
// The word frequency list: a JSON array of {"word": ..., "count": N}.

#include "uBuildCommon.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace lex::build {

class FrequencyList {
public:
    // `source` names the input in error messages.
    static FrequencyList parse(const QByteArray &json, const QString &source);
    static FrequencyList read(const QString &path);

    bool isEmpty() const { return m_counts.isEmpty(); }
    qsizetype size() const { return m_counts.size(); }
    bool contains(const QString &word) const { return m_counts.contains(wordKey(word)); }
    // Count of the word compared without case; -1 when it is not listed.
    qint64 count(const QString &word) const { return m_counts.value(wordKey(word), -1); }

private:
    QHash<QString, qint64> m_counts; // by wordKey(); a repeated word keeps its first count
};

constexpr int kDefaultBandSize = 1000;
constexpr int kFrequencyBands = 20;

// WordFrequencyLevel of each word: the listed words ranked by count (highest
// first, ties by word) fall into bands of `bandSize` words numbered from 1;
// 0 for words past the last band and for words not in the list.
std::vector<int> frequencyBands(const QStringList &words, const FrequencyList &frequency,
                                int bandSize = kDefaultBandSize,
                                int bandCount = kFrequencyBands);

} // namespace lex::build
