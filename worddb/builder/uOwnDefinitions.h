#pragma once
// Learner definitions of our own (worddb/definitions/function_words.tsv) for
// words WordNet does not describe as a learner meets them: articles,
// pronouns, determiners, prepositions, conjunctions and modal verbs, which
// WordNet knows only as other parts of speech ("a" as a metric unit), and
// a few list words it lacks.

#include <QByteArray>
#include <QHash>
#include <QString>

namespace lex::build {

// wordKey -> definition ("prep. in the direction of; ..."). Lines: the
// word, a tab, the definition; "#" starts a comment.
QHash<QString, QString> parseOwnDefinitions(const QByteArray &text);

// True when a definition's first part of speech is one WordNet leaves out
// ("art.", "pron.", "det.", "prep.", "conj.", "modal.", "aux.", "num.").
bool startsWithFunctionWordPart(const QString &definition);

// The English definition a word gets: ours where WordNet has none, or where
// ours is of a function word's part of speech and the word's local
// definition (if any) starts with such a part too; else WordNet's.
QString chooseEnglishDefinition(const QString &wordnet, const QString &own, const QString &localDefinition);

} // namespace lex::build
