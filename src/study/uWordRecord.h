#pragma once
// One word of table Words as a showing sees it: read once from the row the
// set stands on and handed on as a value.

#include <QString>

#include <array>

namespace lex {

class TDataSet;

struct TWordRecord {
    bool row = false;   // the set stands on a row (else every field is empty)
    bool atEnd = false; // ... and has gone past its last row
    QString word;
    QString nativeMeanings;
    QString englishMeanings;
    QString exampleItems;
    QString testItems;
    QString learnLevel;
    // Prefix, Prefix_, Root, Root_, Suffix_, Suffix; empty past the end.
    std::array<QString, 6> morphemes;
};

// The row `ds` stands on; fields the dataset lacks stay empty. Nothing when
// there is no dataset, it is closed, or it stands on no row.
TWordRecord ReadWordRecord(const TDataSet *ds);

} // namespace lex
