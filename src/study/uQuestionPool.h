#pragma once
// The words a multiple-choice question draws its wrong answers from: the
// open set's words first, then the whole database's when the set has too
// few that fit. Each word is read once, with what the choice needs (its
// parts of speech, its frequency band, its meanings' senses, its synonyms
// and the words it is easily confused with), so a question is chosen in
// one pass over the words in memory.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace lex {

class TDataSet;
class SqliteDb;

// The parts of speech a meaning names ("v. 放弃 n. 放任", "adj. open"), one
// bit each; vt. and vi. are verbs, a. is an adjective, ad. an adverb.
// first: the bit of the mark that comes first (the word's main use).
quint32 PartsOfSpeech(const QString &meanings, quint32 *first = nullptr);
// The senses of a meaning, without the part-of-speech marks, each trimmed
// and in lower case: "v. 丢弃；放弃，抛弃" gives 丢弃, 放弃 and 抛弃.
QSet<QString> MeaningSenses(const QString &meanings);
// The words a database field lists ("a, b; c"), in lower case.
QSet<QString> ListedWords(const QString &text);
// The words a memory tip names as easily confused with the word (its lines
// "易混词：a, b"), in lower case.
QSet<QString> ConfusedWords(const QString &memoryHelp);
// The fewest letters to add, drop or change to turn one word into the
// other, case ignored; stops counting past `limit` (returns limit + 1).
int SpellingDistance(const QString &a, const QString &b, int limit = 1000);
// A meaning made fit for a button: one line, at most `limit` characters
// (cut at a sense where it can be, "…" at the end when cut).
QString ShortMeaning(const QString &meanings, int limit = 60);

struct TPoolWord {
    QString word;
    QString native;  // the local (Chinese) meaning
    QString english; // the English meaning
    quint32 nativeParts = 0, englishParts = 0; // parts of speech each meaning names
    quint32 nativeFirst = 0, englishFirst = 0; // ... the first of them
    int band = 0; // frequency band, 1 the commonest; 0 unknown
    QString synonymsText;            // SynonymWords
    QString memoryHelp;              // MemoryHelp
    QString key;                     // the word in lower case
    QString nativeText, englishText; // the meanings trimmed
    std::array<quint8, 26> letters{}; // how often each letter a-z is in the word

    // Read from the texts when first asked: a question needs them of a
    // few words only.
    const QSet<QString> &senses() const;      // of both meanings
    const QSet<QString> &synonyms() const;    // lower case
    const QSet<QString> &confusables() const; // lower case

    // The meaning offered for the word: the local one when wanted and
    // there is one, else the English (else the local one after all).
    const QString &meaning(bool local) const;
    // The parts of speech of that meaning, and the first.
    quint32 parts(bool local) const;
    quint32 firstPart(bool local) const;

private:
    struct Related {
        QSet<QString> senses, synonyms, confusables;
    };
    const Related &related() const;
    mutable std::shared_ptr<const Related> m_related;
};

// A word of the database as the pool keeps it, from its fields.
TPoolWord MakePoolWord(const QString &word, const QString &native, const QString &english, int band,
                       const QString &synonyms, const QString &memoryHelp);

// A question with its answers: the options in the order shown, the one
// that is right, and the word each option stands for.
struct TChoice {
    QStringList options;
    QStringList words;
    int right = -1;
    bool ok() const { return right >= 0 && options.size() >= 2; }
};

class TQuestionPool {
public:
    static constexpr int kOptions = 4;

    // The set's words (its dataset's rows, as they are now).
    void setSetWords(std::vector<TPoolWord> words);
    void readSet(const TDataSet &set);
    // The database's words, read when a question first needs them.
    void setDatabase(std::function<std::vector<TPoolWord>()> load) { m_load = std::move(load); }
    static std::vector<TPoolWord> ReadDatabase(SqliteDb &db);
    int setWordCount() const { return int(m_set.size()); }

    // The word as the pool has it: from the set, else the database, else
    // nothing but its text.
    TPoolWord find(const QString &word);

    // Four meanings, the word's and three of words of the same part of
    // speech and nearly the same frequency, the set's first; never one of
    // a synonym, of a word easily confused with it, or one that shares a
    // sense with the word's. Fewer when there are not enough such words.
    TChoice chooseMeanings(const TPoolWord &word, bool local, std::mt19937 &random);
    // Four written words, the word and three that look or sound alike: the
    // words it is easily confused with that look like it, then those
    // nearest in spelling, the set's before the database's.
    TChoice chooseLookAlikes(const TPoolWord &word, std::mt19937 &random);

private:
    const std::vector<TPoolWord> &database();

    std::vector<TPoolWord> m_set;
    std::vector<TPoolWord> m_database;
    QHash<QString, qsizetype> m_setIndex, m_databaseIndex; // key -> place
    bool m_databaseRead = false;
    std::function<std::vector<TPoolWord>()> m_load;
};

} // namespace lex
