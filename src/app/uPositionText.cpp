/*
 * Composes the position label's text from the place in the set, the set's size and the counter.
 */
#include "app/uPositionText.h"

namespace lex {

QString positionPercent(int n, int m)
{
    const float quotient = float(n) / float(m);
    const double percent = double(quotient) * 100.0;
    // For 1 of 3, the float quotient times 100 is 33.3333343267441 at 15 digits, cut to "33.3"; 5
    // of 10 gives "50".
    return QString::number(percent, 'g', 15).left(4);
}

QString positionText(int n, int m, int counter, const TTexts &texts)
{
    const QString second = QLatin1Char('\r') + texts("Counter").arg(counter);
    // An empty set takes this branch, so the percentage never divides by zero.
    if (m <= 0)
        return texts("PositionEmpty") + QLatin1Char(' ') + second;
    return texts("Position").arg(n).arg(m).arg(positionPercent(n, m)) + second;
}

} // namespace lex
