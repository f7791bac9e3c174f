#include "uWordRow.h"

#include <QSet>

#include <algorithm>

namespace lex::build {

int randomNumberFor(const QString &word)
{
    // 32-bit FNV-1a over the UTF-8 bytes: the same on every machine and run.
    quint32 hash = 2166136261u;
    for (const char c : word.toUtf8()) {
        hash ^= quint8(c);
        hash *= 16777619u;
    }
    return int(hash % 1000u) * 23;
}

QString reversedWord(const QString &word)
{
    QString out = word;
    std::reverse(out.begin(), out.end());
    // Keep surrogate pairs (characters outside the BMP) in their order.
    for (qsizetype i = 0; i + 1 < out.size(); ++i)
        if (out[i].isLowSurrogate() && out[i + 1].isHighSurrogate()) {
            std::swap(out[i], out[i + 1]);
            ++i;
        }
    return out;
}

QStringList mergeExamples(const QStringList &first, const QStringList &second, int limit)
{
    QStringList out;
    QSet<QString> seen;
    for (const QStringList *list : {&first, &second})
        for (const QString &sentence : *list) {
            if (out.size() >= limit)
                return out;
            const QString key = sentence.trimmed().toLower();
            if (key.isEmpty() || seen.contains(key))
                continue;
            seen.insert(key);
            out << sentence.trimmed();
        }
    return out;
}

} // namespace lex::build
