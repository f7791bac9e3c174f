#pragma once
// The inflected forms of a word ("abandons", "abandoned", "abandoning"),
// and a sentence with the word blanked out in whatever form it takes there,
// for the practice mode that asks the learner to fill the gap.

#include "data/uSqlite.h"

#include <QString>
#include <QStringList>

namespace lex {

// The regular inflections of an English word by rule, in lower case: the
// plural or third person ("boxes", "studies"), the past ("stopped",
// "studied"; "maked" too, as no rule knows "made") and the -ing form
// ("making", "lying"), without the word itself and without repeats. Of an
// entry of several words ("give up") the first word is inflected and the
// rest kept ("giving up"). Nothing for a word that does not end in a letter.
QStringList RegularForms(const QString &word);

// The forms of the words of a word database: those its table WordForm
// lists, else those RegularForms makes. One statement is prepared for all
// the questions asked.
class TInflections {
public:
    explicit TInflections(SqliteDb &db);

    // In lower case, without the word itself. An entry of several words
    // the table does not list takes the listed forms of its first word
    // ("gave up" of "give up").
    QStringList formsOf(const QString &word) const;

private:
    QStringList listedForms(const QString &word) const;

    mutable Statement m_listed; // empty when the database has no table WordForm
    bool m_hasTable = false;
};

// The sentence with every whole-word occurrence of the word or of one of
// its forms, case ignored, replaced by the gap; a whole word is a run of
// letters with no letter just before or after it. The words of an entry of
// several words may be parted by any run of blanks; a form of one word is
// taken as a form of its first word ("gave" of "give up" stands for "gave
// up"). An empty text when nothing was blanked. *blanked (when given)
// receives the first text replaced, as the sentence writes it.
QString BlankOut(const QString &sentence, const QString &word, const QStringList &forms,
                 const QString &gap = QStringLiteral("_____"), QString *blanked = nullptr);

} // namespace lex
