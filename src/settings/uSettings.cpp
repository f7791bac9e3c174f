/*
 * Fills the record with defaults and keeps it to range by walking the settings table, so each
 * field's default and limits live in that table alone.
 */
#include "settings/uSettings.h"

#include "settings/uSettingsTable.h"

namespace lex {

TSettings::TSettings()
{
    for (const TSettingEntry &entry : SettingsTable())
        entry.setDefault(*this);
}

FontParam TSettings::defaultFont()
{
    FontParam font;
    font.face = QStringLiteral("System");
    font.size = 18;
    font.colour = DefaultColour;
    return font;
}

bool TSettings::hasPaneLook() const
{
    return !(DefinitionColor == DefaultColour && TipsColor == DefaultColour);
}

QString TSettings::normalisedListSet(const QString &value)
{
    const QString v = value.trimmed();
    // Example: " 11,12 " becomes ",11,12,", and a blank value becomes empty, meaning all rows.
    return v.isEmpty() ? QString() : QLatin1Char(',') + v + QLatin1Char(',');
}

void TSettings::clampToRanges()
{
    for (const TSettingEntry &entry : SettingsTable())
        entry.keepToRange(*this);
}

} // namespace lex
