/*
 * Reads a JSON-lines text of word entries into a hash keyed by wordKey, keeping each word's US and
 * UK phonetics, trimmed, and its non-empty one-line example sentences. Blank lines are skipped. A
 * line that is not a JSON object throws BuildError, citing the source and the 1-based line number.
 * A word whose key is empty is dropped, and a later line for a key already stored is ignored, so
 * the first entry wins. phoneticOf prefers the US phonetic over the UK one.
 */
#include "uEntries.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace lex::build {

QHash<QString, Entry> parseEntries(const QByteArray &text, const QString &source)
{
    QHash<QString, Entry> out;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        // A line that parses but holds an array or a scalar is reported as "wrong kind of value".
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            throw BuildError(QStringLiteral("%1:%2: not a JSON object (%3)")
                                 .arg(source)
                                 .arg(i + 1)
                                 .arg(error.error != QJsonParseError::NoError
                                          ? error.errorString()
                                          : QStringLiteral("wrong kind of value")));
        const QJsonObject obj = doc.object();
        const QString key = wordKey(obj.value(QLatin1String("word")).toString());
        if (key.isEmpty() || out.contains(key))
            continue;
        Entry entry;
        entry.us = obj.value(QLatin1String("us")).toString().trimmed();
        entry.uk = obj.value(QLatin1String("uk")).toString().trimmed();
        const QJsonArray examples = obj.value(QLatin1String("examples")).toArray();
        for (const QJsonValue &v : examples) {
            const QString sentence = oneLine(v.toString());
            if (!sentence.isEmpty())
                entry.examples << sentence;
        }
        out.insert(key, entry);
    }
    return out;
}

QHash<QString, Entry> readEntries(const QString &path)
{
    return parseEntries(readFileBytes(path), path);
}

// When both are empty, the result is empty.
QString phoneticOf(const Entry &entry) { return entry.us.isEmpty() ? entry.uk : entry.us; }

} // namespace lex::build
