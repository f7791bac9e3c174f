/*
 * Reads entries.jsonl into a table of phonetics and cleaned example sentences keyed by wordKey.
 * parseEntries checks each non-blank line and keeps only the first object for each key. It passes
 * every raw example through cleanExample, which turns a structured note into its collocations and
 * unescapes a plain sentence.
 */
#include "uEntries.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace lex::build {

QStringList cleanExample(const QString &raw)
{
    QString sentence = oneLine(raw);
    if (sentence.startsWith(QLatin1Char('{'))) {
        // A dictionary's structured note: its collocations are examples,
        // its glosses and region labels are not.
        const QJsonDocument doc = QJsonDocument::fromJson(sentence.toUtf8());
        QStringList out;
        // Text that fails to parse, or that is not an object, yields no examples; non-string array
        // items become empty strings and are dropped.
        if (doc.isObject())
            for (const QJsonValue &v : doc.object().value(QLatin1String("COLLOINEXA")).toArray())
                if (const QString c = oneLine(v.toString()); !c.isEmpty())
                    out << c;
        return out;
    }
    // Quotes escaped twice over in the source: "didn\'t".
    sentence.replace(QStringLiteral("\\'"), QStringLiteral("'"));
    sentence.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    return sentence.isEmpty() ? QStringList() : QStringList{sentence};
}

QHash<QString, Entry> parseEntries(const QByteArray &text, const QString &source)
{
    QHash<QString, Entry> out;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also strips a trailing carriage return, so a file with CRLF line ends parses
        // the same way.
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        // Line numbers in the message count from 1: a bad third line reports "source:3".
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            throw BuildError(QStringLiteral("%1:%2: not a JSON object (%3)")
                                 .arg(source)
                                 .arg(i + 1)
                                 .arg(error.error != QJsonParseError::NoError
                                          ? error.errorString()
                                          : QStringLiteral("wrong kind of value")));
        const QJsonObject obj = doc.object();
        const QString key = wordKey(obj.value(QLatin1String("word")).toString());
        // An object with no usable word is skipped silently rather than rejected, and so is a
        // later object for a key already read.
        if (key.isEmpty() || out.contains(key))
            continue;
        Entry entry;
        entry.us = obj.value(QLatin1String("us")).toString().trimmed();
        entry.uk = obj.value(QLatin1String("uk")).toString().trimmed();
        const QJsonArray examples = obj.value(QLatin1String("examples")).toArray();
        // A repeated sentence is dropped and its first occurrence keeps its place, so the order
        // follows the source.
        for (const QJsonValue &v : examples)
            for (const QString &sentence : cleanExample(v.toString()))
                if (!entry.examples.contains(sentence))
                    entry.examples << sentence;
        out.insert(key, entry);
    }
    return out;
}

QHash<QString, Entry> readEntries(const QString &path)
{
    return parseEntries(readFileBytes(path), path);
}

QString phoneticOf(const Entry &entry) { return entry.us.isEmpty() ? entry.uk : entry.us; }

} // namespace lex::build
