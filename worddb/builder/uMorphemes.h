#pragma once
// Morpheme groups (morphemes.json): prefixes, roots and suffixes, each with
// its spellings, meaning and the words built on it.

#include "uBuildCommon.h"

#include <QChar>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lex::build {

enum class MorphemeClass { Prefix, Root, Suffix };

// "prefix", "root", or any "...suffix" ("noun-forming suffix").
std::optional<MorphemeClass> morphemeClassFromText(const QString &text);
// The letter stored in FactorGroup.Class: P, R or S.
QChar morphemeClassLetter(MorphemeClass cls);

// The spellings of a group key, lower case, without hyphens or homograph
// numbers: "ev (aev)" -> ev, aev; "ped1, pedi, -pede" -> ped, pedi, pede.
QStringList morphemeSpellings(const QString &key);

// The key as a learner reads it: without the numbers that tell groups of
// one spelling apart ("cur2, cure" -> "cur, cure").
QString morphemeGroupCaption(const QString &key);

struct MorphemeGroup {
    int id = 0;      // GroupID, from 1 in key order
    QString key;     // FactorString, as morphemeGroupCaption() shows it
    MorphemeClass cls = MorphemeClass::Root;
    QString classText; // "root", "prefix", "noun-forming suffix", ...
    QString meaning; // English
    QString nativeMeaning; // Chinese, from our own table
    QString origin;        // "Latin", "Greek", ...
    QStringList sourceForms; // the Latin or Greek forms it comes from: premere, pressus
    QStringList spellings;
    QStringList examples; // wordKey() of the words built on it, homograph numbers removed
};

// Groups sorted by key. A group of an unknown class is noted and left out;
// input that is no JSON object of objects is a BuildError naming `source`.
std::vector<MorphemeGroup> parseMorphemes(const QByteArray &json, const QString &source,
                                          const NoteSink &note);
std::vector<MorphemeGroup> readMorphemes(const QString &path, const NoteSink &note);

// Our table of the groups' Chinese meanings: the group key exactly as in
// the morpheme file, a tab, the meaning; "#" starts a comment line.
QHash<QString, QString> parseMorphemeMeanings(const QByteArray &text);

// Gives each group its meaning from `meanings`; returns the keys of the
// groups the table has no meaning for, and of the table's keys that name no
// group.
QStringList applyMorphemeMeanings(std::vector<MorphemeGroup> &groups,
                                  const QHash<QString, QString> &meanings);

// Our own inventory (worddb/definitions/morpheme_groups.tsv), one group a
// line: key, class, origin, source forms, English meaning, Chinese meaning,
// and optionally more spellings. A line whose key is a group's of `groups`
// corrects that group (its number stays; "=" or an empty field keeps a
// value); the others are new groups, numbered after the last one in the
// order of the file. A line of fewer fields, of an unknown class or a key
// given twice is a BuildError naming `source` and the line.
void applyOwnMorphemes(std::vector<MorphemeGroup> &groups, const QByteArray &tsv, const QString &source);

// The groups whose examples hold a word.
class MorphemeIndex {
public:
    explicit MorphemeIndex(const std::vector<MorphemeGroup> &groups);
    std::vector<const MorphemeGroup *> groupsFor(const QString &word) const;

private:
    const std::vector<MorphemeGroup> &m_groups;
    QHash<QString, QList<qsizetype>> m_byExample;
};

} // namespace lex::build
