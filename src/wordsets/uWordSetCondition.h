#pragma once
// Turning the choices of the word-set dialog into a condition text, reading
// a stored condition back into choices, and the texts built from a
// condition: the query of a set, its base and order parts, the letter filter.

#include "wordsets/uWordListTables.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace lex {

enum SelectType { kSelectDatabase = 0, kSelectFile = 1, kSelectIntersection = 2 };

struct ConditionBox {
    bool checked = false;
    QString op;    // ">=", "<=" or "="
    QString value; // "0" to "20"
};

// What the dialog's controls say when OK is pressed.
struct WordSetChoice {
    int mode = kSelectDatabase;
    // database page
    int listRow = -1;    // number of the chosen row; -1 for none
    QString listRowText; // its text as shown
    // intersection page
    bool selectAll = false;
    struct Pair {
        bool checked = false;
        bool exclude = false;
        bool visible = true; // its group box is shown
        QString caption;
    };
    std::array<Pair, kPairCount> pairs = defaultPairs();
    // conditions, in the order their clauses are appended
    bool unit = false;
    QChar unitLetter = QLatin1Char('A');
    bool modified = false;
    ConditionBox length{false, QStringLiteral(">="), QStringLiteral("5")};
    ConditionBox showCount{false, QStringLiteral("<="), QStringLiteral("5")};
    ConditionBox greTimes{false, QStringLiteral(">="), QStringLiteral("5")};
    ConditionBox frequency{false, QStringLiteral("<="), QStringLiteral("2")};
    bool level = false;
    int levelIndex = -1;
    int order = 0; // -1 for none
    // file page
    QString fileText;
    QStringList fileEntries; // names of the word list folder's files

    static std::array<Pair, kPairCount> defaultPairs();
};

struct WordSetResult {
    int selectType = kSelectDatabase;
    bool hasCondition = false; // false in file mode: the stored condition stays
    QString condition;
    QString fileName; // ".\WordList\name" for a file of the list folder
    QString title;
    bool gre = false;
    int listRow = -1;
};

WordSetResult buildWordSet(const WordSetChoice &choice);

// " and Word<'b' ", " and Word>'B' and Word<'C' ", ..., " and Word>'YY' ".
QString unitLetterClause(QChar letter);

// The pairs an intersection condition names: true is Exclude, false
// Include, nullopt a pair it does not name.
using PairTicks = std::array<std::optional<bool>, kPairCount>;
PairTicks intersectionPairsOf(const QString &condition);

// What a stored state gives back to the dialog.
struct RestoredWordSet {
    int mode = kSelectDatabase;
    // The intersection the page shows: the stored condition when the stored
    // set is an intersection, else the last intersection made before (a
    // list or file choice never ticks a pair); empty for none.
    QString intersection;
    // Its pairs; a pair it does not name (nullopt) is not ticked.
    PairTicks pairs{};
    std::optional<QChar> unitLetter;
    int listRow = -1;
    QString fileText;
    bool fileIsEntry = false; // fileText is one of the entries
};

RestoredWordSet restoreWordSet(const QString &condition, int selectType, const QString &fileName,
                               int listRow, const QStringList &fileEntries,
                               const QString &lastIntersection = QString());

// Whether a stored list set (",11,12,") keeps the row; an empty one keeps all.
bool listSetKeeps(const QString &listSet, int number);

// The condition without its order clause, and the order clause alone.
QString baseCondition(const QString &source);
QString orderClause(const QString &source);

// The letter filter: the base condition narrowed to words beginning with
// the letter, with the order clause; "ALL" gives the whole set.
QString letterFilterCondition(const QString &source, const QString &caption);

// The query of a database set: the select list, " and " and the condition,
// ordered by word when the condition has no order of its own.
QString wordSetQuery(const QString &condition, bool greMark);

// The folder part ".\WordList\" that marks a file of the word list folder.
QString wordListFolderPrefix();

} // namespace lex
