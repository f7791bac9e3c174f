#include "uSettings.h"

namespace lex {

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
    return v.isEmpty() ? QString() : QLatin1Char(',') + v + QLatin1Char(',');
}

} // namespace lex
