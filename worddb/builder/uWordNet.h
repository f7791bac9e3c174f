#pragma once
// Reader of the WordNet 3.0 database files (index.POS, data.POS, POS.exc).

#include "uBuildCommon.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

namespace lex::build {

// Parts of speech in the order the database writes them.
enum class WnPos { Noun, Verb, Adj, Adv };
constexpr std::array<WnPos, 4> kWnPosOrder = {WnPos::Noun, WnPos::Verb, WnPos::Adj,
                                              WnPos::Adv};

QString wnFileSuffix(WnPos pos); // "noun", "verb", "adj", "adv"
QString wnPosLabel(WnPos pos);   // "n.", "v.", "adj.", "adv."
// 'n', 'v', 'a', 's' (adjective satellite), 'r'.
std::optional<WnPos> wnPosFromChar(char c);

struct WnIndexLine {
    QString lemma;          // lower case, '_' for blanks
    WnPos pos = WnPos::Noun;
    QList<quint32> offsets; // synsets in sense order, most frequent first
    // How many of the first senses were seen in WordNet's tagged texts
    // (tagsense_cnt); the order of the rest says nothing about frequency.
    int tagged = 0;
};

struct WnPointer {
    QByteArray symbol; // "!" antonym, "@" hypernym, ...
    quint32 offset = 0;
    WnPos pos = WnPos::Noun;
    int source = 0; // word number in this synset from 1; 0 for the whole synset
    int target = 0; // word number in the target synset
};

struct WnSynset {
    quint32 offset = 0;
    char type = 'n';   // n, v, a, s, r
    QStringList words; // as written in the synset, markers such as "(a)" removed
    std::vector<WnPointer> pointers;
    QString definition;   // gloss before its quoted examples
    QStringList examples; // the gloss's quoted examples
};

struct WnGloss {
    QString definition; // trimmed, trailing ';' removed
    QStringList examples;
};

// Header lines (beginning with blanks) and malformed lines give nothing.
std::optional<WnIndexLine> parseIndexLine(QByteArrayView line);
std::optional<WnSynset> parseDataLine(QByteArrayView line);
WnGloss splitGloss(const QString &gloss);

// "outback(a)" -> "outback".
QString stripAdjectiveMarker(const QString &word);

// WordNet's lemma form of a word: lower case with '_' for blanks.
QString wnLemmaKey(const QString &word);

class WordNet {
public:
    // Reads the index and data files of `dir`; a missing or malformed one is a
    // BuildError. The exception lists (*.exc) are optional.
    static WordNet load(const QString &dir);

    // Synset offsets of a lemma in sense order, or nullptr.
    const QList<quint32> *senses(WnPos pos, const QString &lemmaKey) const;
    // How many of those senses, from the first, have tag counts.
    int taggedSenses(WnPos pos, const QString &lemmaKey) const;
    bool hasLemma(const QString &lemmaKey) const;
    // The synset at `offset` of data.POS; parsed once and kept.
    const WnSynset &synset(WnPos pos, quint32 offset) const;
    // Base form of an inflected word for `pos` found in the index (through
    // the exception list, then the regular endings), or an empty string.
    QString baseForm(WnPos pos, const QString &lemmaKey) const;
    // Every lemma of the index files, sorted, without repeats.
    QStringList lemmas() const;
    // The lemmas WordNet links to this one as derivationally related forms
    // ("produce" -> "production", "producer") or as the word an adjective
    // pertains to or an adverb is derived from ("shortly" -> "short"),
    // one-word lemmas only.
    QStringList derivationallyRelated(const QString &lemmaKey) const;

    // Adds one part of speech from text already in memory; `name` is used in
    // error messages.
    void addPos(WnPos pos, const QByteArray &index, const QByteArray &data,
                const QByteArray &exceptions, const QString &name);

private:
    struct PosData {
        QHash<QString, QList<quint32>> index;
        QHash<QString, int> tagged; // lemmas with tagged senses only
        QHash<QString, QStringList> exceptions;
        QByteArray data;
        QString dataName;
        // Node-based, so references handed out stay valid as it grows.
        mutable std::unordered_map<quint32, WnSynset> parsed;
    };
    std::array<PosData, 4> m_pos;
};

} // namespace lex::build
