#pragma once
// The exam word lists (*.wdl): a first comment line starting with ';',
// then one "word|meaning" line per word.

#include "uBuildCommon.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace lex::build {

struct WordListInfo {
    QString name;      // file name without ".wdl"
    QString flagField; // yes/no field of table Words; empty when the list has none
};

// The lists in the order they are read: the first spelling met and the
// first meaning met win.
const std::vector<WordListInfo> &wordListOrder();
// The bit of a list ("CET4") in WordRow::lists; 0 for a name not in the order.
quint32 listBitOf(const QString &name);

struct ListLine {
    QString word;
    QString meaning; // trimmed, may be empty
};

// Whether a list's word is a real entry and not a stray part-of-speech label
// ("adj.") or a line whose word carries Chinese text.
bool isAcceptableListWord(const QString &word);

// The accepted lines of one list file.
std::vector<ListLine> parseWordList(const QByteArray &text);

struct ListWord {
    QString word;          // first spelling met
    QString nativeMeaning; // first non-empty meaning met
    quint32 lists = 0;     // bit i set: the word is in wordListOrder()[i]
};

class WordListSet {
public:
    // Adds the lines of list number `listIndex` (in wordListOrder()).
    void add(int listIndex, const std::vector<ListLine> &lines);

    const std::vector<ListWord> &words() const { return m_words; }
    const ListWord *find(const QString &word) const; // compares without case

private:
    std::vector<ListWord> m_words;
    QHash<QString, qsizetype> m_index;
};

// Reads the lists of `dir` in wordListOrder(); a list file that is missing
// is noted and skipped.
WordListSet readWordLists(const QString &dir, const NoteSink &note);

} // namespace lex::build
