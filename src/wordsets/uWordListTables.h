#pragma once
// The fixed tables of the word-set dialog: the database lists, the
// intersection pairs, the learning-level tests and the order clauses.

#include <QString>
#include <QStringList>

#include <array>

namespace lex {

struct DatabaseListRow {
    int number;    // identifies the row, whatever rows are shown
    QString entry; // text in the list (rows 15 to 18 take the learner's list names)
    QString field; // flag field, or empty for a frequency band
    bool gre;      // the set carries test items
};
constexpr int kDatabaseListCount = 30;
constexpr int kFirstUserListRow = 15;  // rows 15 to 18
constexpr int kFirstFrequencyRow = 19; // rows 19 to 28: bands 1 to 10
constexpr int kDueForReviewRow = 29;   // the words due for review today, from any list
const std::array<DatabaseListRow, kDatabaseListCount> &databaseLists();
// The clause a row adds to a condition.
QString databaseListClause(int number);

enum class PairGroup { SecondLanguage, Advanced, MyLists };
struct IntersectionPair {
    int number;
    QString caption; // "List 1" to "List 4" take the learner's list names
    QString field;
    PairGroup group;
    bool gre;
};
constexpr int kPairCount = 19;
constexpr int kFirstUserListPair = 9; // pairs 9 to 12
const std::array<IntersectionPair, kPairCount> &intersectionPairs();

// "Mastered", "Gray", "New", "Gray or New", "Gray or Mastered", "Mastered or New".
const QStringList &learnLevelNames();
// "LearnLevel='A'", ..., by the index of learnLevelNames().
QString learnLevelTest(int index);

// "A--Z", "Z--A", "Random", "Reverse" and their order clauses.
const QStringList &orderNames();
QString orderClauseOf(int index);

// The operator labels cycle ">=" -> "=" -> "<=" -> ">="; any other text gives "=".
QString nextOperator(const QString &op);

} // namespace lex
