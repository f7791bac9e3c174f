/*
 * Reads our table of learner definitions into a hash keyed by wordKey(), and decides per word
 * whether that definition or WordNet's is used. The decision looks only at the first
 * blank-separated word of a definition, matched against a list of function-word part-of-speech
 * prefixes.
 */
#include "uOwnDefinitions.h"

#include "uBuildCommon.h"

#include <QStringList>

namespace lex::build {

QHash<QString, QString> parseOwnDefinitions(const QByteArray &text)
{
    QHash<QString, QString> definitions;
    for (const QString &raw : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // A line without a tab, or whose tab comes first and so names no word, is skipped.
        if (tab <= 0)
            continue;
        const QString definition = oneLine(line.mid(tab + 1));
        // A definition that oneLine() leaves empty adds nothing; a word given on two lines keeps
        // the later one, because insert replaces.
        if (!definition.isEmpty())
            definitions.insert(wordKey(line.left(tab)), definition);
    }
    return definitions;
}

bool startsWithFunctionWordPart(const QString &definition)
{
    static const QStringList parts = {QStringLiteral("art"),   QStringLiteral("pron"), QStringLiteral("det"),
                                      QStringLiteral("prep"),  QStringLiteral("conj"), QStringLiteral("modal"),
                                      QStringLiteral("aux"),   QStringLiteral("num")};
    // The head is the lower-cased text up to the first blank, so "Prep. toward" gives "prep.",
    // which starts with "prep"; a prefix test, not equality, so "pronoun" also passes.
    const QString head = definition.trimmed().section(QLatin1Char(' '), 0, 0).toLower();
    for (const QString &part : parts)
        if (head.startsWith(part))
            return true;
    return false;
}

QString chooseEnglishDefinition(const QString &wordnet, const QString &own, const QString &localDefinition)
{
    if (own.isEmpty())
        return wordnet;
    if (wordnet.isEmpty())
        return own;
    // Example: own "prep. toward", WordNet non-empty, local "n. a unit" gives WordNet's; an empty
    // local definition would give ours.
    const bool functionWord = startsWithFunctionWordPart(own) &&
                              (localDefinition.trimmed().isEmpty() || startsWithFunctionWordPart(localDefinition));
    return functionWord ? own : wordnet;
}

} // namespace lex::build
