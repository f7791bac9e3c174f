/*
 * Reads named word ranges from the WordUnit section of an ini file, pads their names into aligned
 * captions, and turns a range value into a bounded Word condition joined to a base condition and
 * an order clause.
 */
#include "wordsets/uWordUnits.h"

#include "settings/uIniFile.h"
#include "data/uWordSql.h"

namespace lex {

TWordUnits ReadWordUnits(const QString &path)
{
    TIniFile ini;
    ini.load(path);
    const QStringList keys = ini.sectionKeys(QStringLiteral("WordUnit"));
    const QStringList values = ini.sectionValues(QStringLiteral("WordUnit"));
    TWordUnits units;
    // Keys and values are paired by index, and the loop stops at the shorter list.
    for (qsizetype i = 0; i < keys.size() && i < values.size(); ++i)
        units.append({keys[i], values[i]});
    return units;
}

QStringList unitCaptions(const TWordUnits &units)
{
    QStringList captions;
    // The width comes from the first unit alone; a longer later name gets no padding because the
    // count is clamped at zero.
    const qsizetype width = units.isEmpty() ? 0 : units.first().first.size();
    for (const auto &unit : units)
        captions << QString(std::max<qsizetype>(width - unit.first.size(), 0), QLatin1Char(' ')) + unit.first;
    return captions;
}

QString unitCondition(const QString &baseCondition, const QString &unitValue, const QString &orderClause)
{
    const qsizetype dash = unitValue.indexOf(QLatin1Char('-'));
    const QString first = dash < 0 ? QString() : unitValue.left(dash);
    // With no dash, the lower bound stays empty and the whole value is the upper bound; "ab-cd"
    // gives 'ab' and 'cd'.
    const QString last = (dash < 0 ? unitValue : unitValue.mid(dash + 1)).left(12).trimmed();
    QString condition = baseCondition;
    if (!condition.isEmpty())
        condition += QStringLiteral(" and  ");
    condition += QLatin1Char('\'') + quoteDoubled(first) + QLatin1Char('\'') + QStringLiteral("<= Word ") +
                 QStringLiteral(" and ") + QStringLiteral(" Word <= ") + QLatin1Char('\'') + quoteDoubled(last) +
                 QLatin1Char('\'');
    return condition + orderClause;
}

} // namespace lex
