#pragma once
// Units: named alphabetical ranges of words kept in WordUnit.Ini, each of
// which narrows the current set to its range.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace lex {

using TWordUnits = QList<QPair<QString, QString>>; // name, "first-last"

// The section WordUnit of the file, in file order; a missing file has none.
TWordUnits ReadWordUnits(const QString &path);

// Menu captions: each name padded in front with blanks to the length of
// the first unit's name.
QStringList unitCaptions(const TWordUnits &units);

// The condition of a unit on the set's base condition and order clause;
// the bounds are quote-doubled.
QString unitCondition(const QString &baseCondition, const QString &unitValue, const QString &orderClause);

} // namespace lex
