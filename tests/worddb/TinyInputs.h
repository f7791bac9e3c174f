#pragma once
// Tiny inputs for the word database build, written into a temporary folder
// by the tests: a few word lists, entries.jsonl, morphemes.json, a WordNet
// of a handful of words in the real file format and a frequency list.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

#include <map>
#include <utility>
#include <vector>

namespace lex::build::test {

class TempFolder {
public:
    TempFolder();
    QString path(const QString &relative = QString()) const;
    // Writes the file, making its folders.
    void write(const QString &relative, const QByteArray &content) const;

private:
    QTemporaryDir m_dir;
};

// shared/wordlists/{CET4,CET6,JUNIOR,GRE}.wdl, shared/entries.jsonl,
// shared/morphemes.json.
void writeTinySharedData(const TempFolder &folder, const QString &shared = "shared");

// wordnet/index.POS, data.POS and adj.exc for abandon, keep, leave, trait,
// wildness, happy, unhappy, felicitous, glad, happily, Paris and test tube.
void writeTinyWordNet(const TempFolder &folder, const QString &wordnet = "wordnet");

// dict-gcide's files for the given entries (headword, entry text): the text
// and its index of headwords, offsets and lengths in base 64; written into
// `dir` as gcide.index and gcide.dict.dz (packed as gzip).
struct TinyDictionary {
    QByteArray text;
    QByteArray index;
};
TinyDictionary tinyDictionary(const std::vector<std::pair<QString, QString>> &entries);
void writeTinyDictionary(const TempFolder &folder, const QString &dir,
                         const std::vector<std::pair<QString, QString>> &entries);

// wordnet/index.POS and data.POS of words whose senses a learner needs in
// another order than WordNet's or without its proper names (tell, lancet,
// lance, Miami, sun, china, march), and of the forms under which WordNet
// lists other spellings (absentminded, better_off, by-line, sea_floor,
// gynecocracy, colorize, static, mark_down) and the adjectives of adverbs
// in -ly (aching, prolific, negligible, chatty).
void writeSensesWordNet(const TempFolder &folder, const QString &wordnet = "wordnet");

// frequency.json
void writeTinyFrequency(const TempFolder &folder, const QString &file = "frequency.json");

// Every row of a table of an SQLite file as field -> value: rows of Words by
// their word, rows of other tables by their zero-padded row number.
std::map<QString, QVariantMap> readTable(const QString &database, const QString &table);

} // namespace lex::build::test
