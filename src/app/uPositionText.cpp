#include "app/uPositionText.h"

namespace lex {

QString positionPercent(int n, int m)
{
    const float quotient = float(n) / float(m);
    const double percent = double(quotient) * 100.0;
    return QString::number(percent, 'g', 15).left(4);
}

QString positionText(int n, int m, int counter)
{
    if (m <= 0)
        return QStringLiteral("0 of 0 \rCounter: %1").arg(counter);
    return QStringLiteral("%1 of %2=%3%\rCounter: %4").arg(n).arg(m).arg(positionPercent(n, m)).arg(counter);
}

} // namespace lex
