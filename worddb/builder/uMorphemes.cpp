/*
 * Reads morpheme groups from a JSON object of groups by key and gives each a class, an id,
 * spellings and example words. A tab-separated meanings file and a tab-separated file of own
 * groups can then fill in or add groups. parseMorphemes must run first, because
 * applyMorphemeMeanings matches meanings to groups by exact key and applyOwnMorphemes numbers new
 * groups after the highest existing id. Spellings come from the key with hyphens, case and
 * trailing homograph digits removed, so "ab1, abs-" gives "ab" and "abs". MorphemeIndex maps each
 * example word back to the indices of the groups that list it.
 */
#include "uMorphemes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace lex::build {

namespace {

// Drops every trailing digit, so "ex2" gives "ex" and a text made only of digits gives an empty
// string; digits inside the text stay.
QString withoutHomographNumber(QString text)
{
    while (!text.isEmpty() && text.back().isDigit())
        text.chop(1);
    return text;
}

QString normalizedSpelling(QString text)
{
    text.remove(QLatin1Char('-'));
    // Digits are chopped before the final trim, so "arche 2" loses the digit and then the space
    // before it, giving "arche".
    return withoutHomographNumber(text.simplified().toLower()).trimmed();
}

} // namespace

QString morphemeGroupCaption(const QString &key)
{
    // Parentheses stay as they are and only spacing and digits change: "arche1 ,archae" becomes
    // "arche, archae".
    QStringList parts = key.split(QLatin1Char(','));
    for (QString &p : parts)
        p = withoutHomographNumber(p.trimmed());
    return parts.join(QStringLiteral(", "));
}

std::optional<MorphemeClass> morphemeClassFromText(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("prefix"))
        return MorphemeClass::Prefix;
    if (t == QLatin1String("root"))
        return MorphemeClass::Root;
    // Any class text ending in "suffix", such as "noun-forming suffix", is a suffix, but prefix
    // and root must match exactly once trimmed and lowercased, so "verb prefix" is unknown.
    if (t.endsWith(QLatin1String("suffix")))
        return MorphemeClass::Suffix;
    return std::nullopt;
}

QChar morphemeClassLetter(MorphemeClass cls)
{
    switch (cls) {
    case MorphemeClass::Prefix: return QLatin1Char('P');
    case MorphemeClass::Root: return QLatin1Char('R');
    case MorphemeClass::Suffix: return QLatin1Char('S');
    }
    // Reached only for a value outside the three enumerators.
    return QLatin1Char('R');
}

QStringList morphemeSpellings(const QString &key)
{
    QStringList out;
    auto add = [&out](const QString &raw) {
        const QString s = normalizedSpelling(raw);
        if (!s.isEmpty() && !out.contains(s))
            out << s;
    };
    for (const QString &part : key.split(QLatin1Char(','))) {
        // "arche (archae)": the text outside the parentheses and each
        // parenthesised variant are spellings of their own.
        QString outside, inside;
        // depth counts open parentheses and a variant closes only when it returns to zero, so
        // nested text joins one variant, a stray ")" is dropped and text after an unclosed "(" is
        // lost.
        int depth = 0;
        QStringList variants;
        for (QChar c : part) {
            if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')')) {
                if (depth > 0 && --depth == 0) {
                    variants << inside;
                    inside.clear();
                }
            } else {
                (depth > 0 ? inside : outside) += c;
            }
        }
        // add normalizes each spelling and skips empty or repeated ones, so "ab (ab-)" yields "ab"
        // once.
        add(outside);
        for (const QString &v : variants)
            add(v);
    }
    return out;
}

std::vector<MorphemeGroup> parseMorphemes(const QByteArray &json, const QString &source,
                                          const NoteSink &note)
{
    const QJsonDocument doc = parseJsonDocument(json, source);
    if (!doc.isObject())
        throw BuildError(QStringLiteral("%1: expected a JSON object of morpheme groups").arg(source));

    const QJsonObject all = doc.object();
    QStringList keys = all.keys();
    // Sorting the keys makes ids follow key order.
    std::sort(keys.begin(), keys.end());
    std::vector<MorphemeGroup> groups;
    for (const QString &key : keys) {
        const QJsonValue value = all.value(key);
        if (!value.isObject())
            throw BuildError(QStringLiteral("%1: group \"%2\" is not a JSON object").arg(source, key));
        const QJsonObject obj = value.toObject();
        const QString classText = obj.value(QLatin1String("class")).toString();
        const auto cls = morphemeClassFromText(classText);
        // A skipped group takes no id, since ids come from the count of groups kept, so ids run 1,
        // 2, 3 without gaps.
        if (!cls) {
            note(QStringLiteral("%1: group \"%2\" has unknown class \"%3\", left out")
                     .arg(source, key, classText));
            continue;
        }
        MorphemeGroup group;
        group.id = int(groups.size()) + 1;
        group.key = key;
        group.cls = *cls;
        group.classText = classText.trimmed().toLower();
        group.meaning = obj.value(QLatin1String("meaning")).toString().trimmed();
        group.origin = obj.value(QLatin1String("origin")).toString().trimmed();
        group.spellings = morphemeSpellings(key);
        for (const QJsonValue &v : obj.value(QLatin1String("example")).toArray()) {
            // Examples go through wordKey and lose homograph digits, and repeats are dropped.
            const QString example = withoutHomographNumber(wordKey(v.toString()));
            if (!example.isEmpty() && !group.examples.contains(example))
                group.examples << example;
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

std::vector<MorphemeGroup> readMorphemes(const QString &path, const NoteSink &note)
{
    return parseMorphemes(readFileBytes(path), path, note);
}

QHash<QString, QString> parseMorphemeMeanings(const QByteArray &text)
{
    QHash<QString, QString> out;
    for (const QString &line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        // Lines that are blank or start with "#" once trimmed are skipped.
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // tab <= 0 skips lines with no tab and lines with an empty key before the tab; a later
        // line with the same key replaces an earlier one.
        if (tab <= 0)
            continue;
        const QString key = line.left(tab).trimmed();
        const QString meaning = line.mid(tab + 1).trimmed();
        if (!key.isEmpty() && !meaning.isEmpty())
            out.insert(key, meaning);
    }
    return out;
}

QStringList applyMorphemeMeanings(std::vector<MorphemeGroup> &groups,
                                  const QHash<QString, QString> &meanings)
{
    // Collects both the group keys that got no meaning and the meaning keys that matched no group;
    // the second part comes in the hash's order.
    QStringList unmatched;
    QSet<QString> used;
    for (MorphemeGroup &g : groups) {
        const auto it = meanings.constFind(g.key);
        if (it == meanings.constEnd()) {
            unmatched << g.key;
            continue;
        }
        g.nativeMeaning = *it;
        used.insert(g.key);
    }
    for (auto it = meanings.constBegin(); it != meanings.constEnd(); ++it)
        if (!used.contains(it.key()))
            unmatched << it.key();
    return unmatched;
}

void applyOwnMorphemes(std::vector<MorphemeGroup> &groups, const QByteArray &tsv, const QString &source)
{
    QHash<QString, size_t> byKey;
    // lastId is the highest existing id, so new groups continue after it even where ids have gaps.
    int lastId = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        byKey.insert(groups[i].key, i);
        lastId = std::max(lastId, groups[i].id);
    }
    QSet<QString> seen;
    const QStringList lines = QString::fromUtf8(tsv).split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Fields are split from the untrimmed line, so a leading tab shifts every field by one.
        const QStringList f = lines[n].split(QLatin1Char('\t'));
        auto fail = [&](const QString &why) {
            return BuildError(QStringLiteral("%1, line %2: %3").arg(source).arg(n + 1).arg(why));
        };
        // A seventh field, when present, lists extra spellings.
        if (f.size() < 6)
            throw fail(QStringLiteral("expected key, class, origin, source forms, English and Chinese meaning"));
        const QString key = f[0].trimmed();
        // A key may appear only once in the file, whether it names an existing group or a new one.
        if (key.isEmpty() || seen.contains(key))
            throw fail(QStringLiteral("group \"%1\" given twice or without a key").arg(key));
        seen.insert(key);
        auto field = [&f](int i) {
            const QString v = i < f.size() ? f[i].trimmed() : QString();
            // "=" reads as an empty field, and an empty field leaves an existing group's value
            // unchanged, so neither clears a value.
            return v == QLatin1String("=") ? QString() : v;
        };
        const auto cls = morphemeClassFromText(field(1));
        // An empty class keeps the group's class; a non-empty one that is not recognised is an
        // error.
        if (!field(1).isEmpty() && !cls)
            throw fail(QStringLiteral("unknown class \"%1\"").arg(field(1)));
        QStringList forms;
        for (const QString &form : field(3).split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (const QString plain = normalizedSpelling(form); !plain.isEmpty())
                forms << plain;

        const auto known = byKey.constFind(key);
        // For an existing key every field after the key is optional.
        if (known == byKey.constEnd() && (!cls || field(4).isEmpty()))
            throw fail(QStringLiteral("a new group needs a class and an English meaning"));
        MorphemeGroup fresh;
        // g is either the existing group, changed in place, or fresh, which is appended only after
        // all its fields are set, so nothing is added to groups while g refers into it.
        MorphemeGroup &g = known != byKey.constEnd() ? groups[*known] : fresh;
        if (known == byKey.constEnd()) {
            g.id = ++lastId;
            g.key = key;
            // A new group takes its spellings from its key, as parsed groups do; the seventh field
            // can add more.
            g.spellings = morphemeSpellings(key);
        }
        if (cls) {
            g.cls = *cls;
            g.classText = field(1).toLower();
        }
        if (!field(2).isEmpty())
            g.origin = field(2);
        if (!forms.isEmpty())
            g.sourceForms = forms;
        if (!field(4).isEmpty())
            g.meaning = field(4);
        if (!field(5).isEmpty())
            g.nativeMeaning = field(5);
        for (const QString &s : morphemeSpellings(field(6)))
            if (!g.spellings.contains(s))
                g.spellings << s;
        if (known == byKey.constEnd()) {
            byKey.insert(key, groups.size());
            groups.push_back(std::move(fresh));
        }
    }
}

MorphemeIndex::MorphemeIndex(const std::vector<MorphemeGroup> &groups) : m_groups(groups)
{
    // An example listed by several groups maps to all of their indices, in group order.
    for (qsizetype i = 0; i < qsizetype(groups.size()); ++i)
        for (const QString &example : groups[size_t(i)].examples)
            m_byExample[example] << i;
}

std::vector<const MorphemeGroup *> MorphemeIndex::groupsFor(const QString &word) const
{
    std::vector<const MorphemeGroup *> out;
    // The word goes through wordKey first; a word that no group lists gives an empty result.
    for (qsizetype i : m_byExample.value(wordKey(word)))
        out.push_back(&m_groups[size_t(i)]);
    return out;
}

} // namespace lex::build
