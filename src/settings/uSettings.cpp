#include "uSettings.h"

namespace lex {

QString TSettings::normalisedListSet(const QString &value)
{
    const QString v = value.trimmed();
    return v.isEmpty() ? QString() : QLatin1Char(',') + v + QLatin1Char(',');
}

} // namespace lex
