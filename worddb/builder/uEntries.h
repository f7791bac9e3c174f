#pragma once
// entries.jsonl: one JSON object a line with a word's phonetics and example
// sentences: {"word": ..., "us": ..., "uk": ..., "examples": [...]}.

#include "uBuildCommon.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace lex::build {

struct Entry {
    QString us;          // trimmed, may be empty
    QString uk;          // trimmed, may be empty
    QStringList examples; // trimmed one-line sentences, no empty ones
};

// An example as a learner should read it: a structured note
// ({"COLLOINEXA": ["basic research"], "GLOSS": [...]}) gives its
// collocations and nothing else; quotes escaped twice ("didn\\'t") are
// undone. Empty when nothing is left.
QStringList cleanExample(const QString &raw);

// Keyed by wordKey(); the first line of a word wins. `source` names the
// input in error messages; a line that is no JSON object is an error.
QHash<QString, Entry> parseEntries(const QByteArray &text, const QString &source);
QHash<QString, Entry> readEntries(const QString &path);

// The American transcription, else the British one: what a word's parts
// sound like when a phrase or compound is made from them.
QString phoneticOf(const Entry &entry);

} // namespace lex::build
