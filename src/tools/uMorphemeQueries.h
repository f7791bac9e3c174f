#pragma once
// The queries of the morpheme browser and the meanings of morphemes shown
// under the word.

#include <QString>

namespace lex {

class SqliteDb;

// Groups of one class (0 prefix, 1 root, 2 suffix) that occur in the set
// given by its base condition (without order clause).
QString morphemeGroupsQuery(int classItem, const QString &baseCondition);

// "Prefix", "Root" or "Suffix" for a group's class letter; any other value unchanged.
QString morphemeFieldOfClass(const QString &classLetter);

// The words of the set built on a group, and the group's written forms.
// byRootGroup: the word data names each root's group, and a root group
// lists only its own words and those of a root no group is named for
// ("current" under cur "run", not under cur "care").
QString morphemeWordsQuery(const QString &field, qint64 groupId, const QString &baseCondition,
                           bool byRootGroup = false);
QString morphemeFactorsQuery(qint64 groupId);

// Every word of the database whose first root is the given one; of the
// given root group, where one is named, or of none.
QString sameRootWordsQuery(const QString &root, qint64 rootGroup = 0);

struct MorphemeMeaning {
    QString shortMeaning; // under the word
    QString hint;         // the long text
};

// Looks a morpheme up in the root groups and among the words.
// englishOnly: the learner does not use local definitions. `groupId`, where
// the word data names the root's group, keeps to that group's meaning
// ("cur" in "accurate" is "care", not also "run").
MorphemeMeaning LookUpMorphemeMeaning(SqliteDb &db, const QString &morpheme, bool englishOnly, qint64 groupId = 0);

} // namespace lex
