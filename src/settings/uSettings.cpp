#include "settings/uSettings.h"

#include <algorithm>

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

namespace {

void clampFontSize(FontParam &font)
{
    font.size = std::clamp(font.size, 0, TSettings::MaxFontSize);
}

// The index when it lies within [-1, max], else -1.
int indexOrNone(int index, int max)
{
    return index >= -1 && index <= max ? index : -1;
}

} // namespace

void TSettings::clampToRanges()
{
    RunTimes = std::clamp(RunTimes, 0, MaxRunTimes);
    SpeedSecondsPerWord = std::clamp(SpeedSecondsPerWord, MinSpeedSecondsPerWord, MaxSpeedSecondsPerWord);
    SoundTimesPerWord = std::clamp(SoundTimesPerWord, 0, MaxSoundTimesPerWord);
    DefinitionShowDealyIndex = indexOrNone(DefinitionShowDealyIndex, MaxDefinitionDelayIndex);
    if (CurrentRequestURLIndex < 0 || CurrentRequestURLIndex >= SearchSites.size())
        CurrentRequestURLIndex = 0;
    // 0 a list of the database (the default), 1 a word list file, 2 an
    // intersection.
    if (SelectType < 0 || SelectType > 2)
        SelectType = 0;
    WordListIndex = indexOrNone(WordListIndex, MaxWordListIndex);
    for (int *extent : {&Width, &Height, &EnglishMeaningsMemoHeight, &ExampleItemsMemoTop})
        *extent = std::clamp(*extent, 0, MaxWindowExtent);
    for (FontParam *font : {&PhoneticBracketFont, &PhoneticSymbolFont, &WordFont, &WordMeaningsFont,
                            &RootMeaningsFont, &DefinitionFont, &ExamplesFont, &TestItemsFont,
                            &SynonymsFont, &TipsFont})
        clampFontSize(*font);
}

} // namespace lex
