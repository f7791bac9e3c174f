#pragma once
// The text of the position label: "5 of 10=50%" and "Counter: 7" on a
// second line, or "0 of 0 " when the set is empty.

#include "language/uTexts.h"

#include <QString>

namespace lex {

// The percentage as the label shows it: n / m held in single precision,
// times 100, written with up to 15 significant digits, first four characters.
QString positionPercent(int n, int m);

// Lines separated by "\r", in the words of the language.
QString positionText(int n, int m, int counter, const TTexts &texts = TTexts());

} // namespace lex
