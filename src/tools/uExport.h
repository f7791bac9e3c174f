#pragma once
// Export of a word set through a text template: the keywords the learner
// types, the text of one word, unit headers and the run over a whole set.
//
// Keywords: "WordNo", "Word", "EnglishDefinition", "LocalDefinition",
// "RememberTips", "TestItems", "ExampleItems". A keyword counts only when
// the template holds it written exactly so; it is then replaced in its
// first occurrence found without regard to case, except "Word", which
// replaces every "word" in any case. They are replaced in that order, so
// "WordNo" goes before "Word" can take its first four letters.
// "<IsChanged>" written exactly limits the export to edited words; every
// "<IsChanged>" in any case is then taken out of the template.

#include "wordsets/uForeignWordList.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace lex {

class TDataSet;

// Which keywords a template holds, each written exactly.
struct TExportKeywords {
    bool wordNo = false;
    bool word = false;
    bool englishDefinition = false;
    bool localDefinition = false;
    bool rememberTips = false;
    bool testItems = false;
    bool exampleItems = false;
};

TExportKeywords FindExportKeywords(const QString &pattern);

// The fields of one word that the keywords stand for, as stored.
struct TExportRecord {
    int recNo = 0; // 1-based position in the set
    QString word;
    QString englishMeanings;
    QString nativeMeanings;
    QString memoryHelp;
    QString testItems;
    QString exampleItems;
};

// Reads the current row of a set: the word, its position and the fields of
// the keywords found. A set opened without the
// GRE mark carries the column "TestItems=''" instead of TestItems; there
// "TestItems" gives an empty text. Any other field missing from the set is
// a DbError.
TExportRecord ExportRecordOf(const TDataSet &set, const TExportKeywords &keywords);

struct TExportedWord {
    QString text;       // the template with the word's fields in it
    QString word;       // the word without blanks at its ends
    QString unitLetter; // its first letter, or last in Reverse order, in lower case
};

// reverseOrder: the set is in Reverse order; the word is then padded
// before it and its unit letter is its last.
TExportedWord FillExportTemplate(const QString &pattern, const TExportRecord &record,
                                 const TExportKeywords &keywords, bool reverseOrder);

// Unit choices: a number of words per unit, or one of these.
constexpr int ExportNoUnits = -1;
constexpr int ExportUnitsByLetter = 0;

// "None" gives ExportNoUnits, "Initial Letter" ExportUnitsByLetter, else
// the number; a text that is no positive number gives ExportNoUnits.
int ExportUnitSizeOf(const QString &item);

// Two empty lines, "Unit " + label, one empty line.
QStringList ExportUnitHeader(const QString &label);

// The order clause of a set in Reverse order holds "reverse" in any case.
bool IsReverseOrder(const QString &orderClause);

// The template as typed in lines (separated by LF or CR LF), joined with
// CR LF.
QString JoinExportPattern(const QString &typed);

// The collected lines as one text, each separated by CR LF.
QString ExportResultText(const QStringList &lines);

// What a file of the result holds: the text as shown, every line ending in
// CR LF (also the last); an empty text stays empty.
QString ExportFileText(const QString &shownText);

struct TExportSettings {
    QString pattern; // joined; may hold "<IsChanged>"
    int unitSize = ExportNoUnits;
    bool reverseOrder = false;
};

struct TExportCallbacks {
    // After each exported word, with the number exported so far.
    std::function<void(int)> onCounted;
    // After each row, exported or skipped: where pending events may run.
    std::function<void()> onRowDone;
    // Asked before each row; true ends the export there.
    std::function<bool()> stopRequested;
};

// The counter of a run: the words exported so far against the words of
// the set, "290 of 4543".
QString ExportProgressText(int count, int total);

// When a run shows its progress and lets pending events run: after its
// first row, then once an interval has passed since the last time, so the
// counter is painted and Stop can be pressed without every row paying for
// a repaint.
class TExportPacer {
public:
    static constexpr int DefaultIntervalMs = 40;
    explicit TExportPacer(int intervalMs = DefaultIntervalMs) : m_intervalMs(intervalMs) {}
    // True at the first call, then when the interval has passed; always
    // for an interval of 0 or less.
    bool due();

private:
    int m_intervalMs;
    QElapsedTimer m_clock;
};

// Exports the rows of an open set from its first row to its end or until
// a stop is requested, and returns the collected lines (one entry per
// word's text, which holds CR LF for a template of several lines, and the
// lines of the unit headers). Record numbers count every row of the set,
// also those skipped as unedited. The bound controls are suspended during
// the run, and the set goes back to the row that was current before, also
// when a failure ends the run.
QStringList ExportWords(TDataSet &set, const TExportSettings &settings,
                        const TExportCallbacks &callbacks = {});

// A word as a list written for another trainer holds it (uForeignWordList):
// its meaning is its Chinese meanings when it has them, else its English
// ones, made one line (OneLineMeaning).
TListWord ExportListWordOf(const TExportRecord &record);

// The words of an open set in its order, each as ExportListWordOf gives it;
// a row without a word is left out. The set is walked as ExportWords walks
// it and goes back to its current row; a set without the meanings' fields
// is a DbError.
QList<TListWord> ExportListWords(TDataSet &set, const TExportCallbacks &callbacks = {});

} // namespace lex
