#pragma once
// The settings record: every value the program keeps between runs, with
// its default. It belongs to the main window.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace lex {

// A font as the settings file keeps it: "(charset,face,size,r,g,b,style)".
struct FontParam {
    quint8 charset = 0;   // 0 Western, 1 default, 2 symbol, 134 simplified Chinese, 255 OEM
    QString face;
    int size = 0;         // points
    quint32 colour = 0;   // r + 256*g + 65536*b
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    bool operator==(const FontParam &) const = default;
};

struct TSettings {
    // The colour and font of a key that the file does not hold:
    // "(0,0,255)" and "(0,System,18,0,0,255,-)".
    static constexpr quint32 DefaultColour = 255u << 16;
    static FontParam defaultFont();

    // section Run
    int RunTimes = 0;
    bool UseLocalDefinition = false;
    QString LastWordSetCondition;
    QString LastWord;
    bool UppercaseWord = false;
    bool ShowRootDot = true;
    bool ShowPhoneticSymbol = false;
    bool ShowWordMeanings = true;
    bool ShowRootMeanings = true;
    bool ShowWordLevelFrame = true;
    bool ShowTestItemInProperty = false;
    int SpeedSecondsPerWord = 3;
    int SoundTimesPerWord = 1;
    int DefinitionShowDealyIndex = 1;
    bool ShowTipAtStartUp = true;
    int CurrentRequestURLIndex = 0;   // index into SearchSites
    bool UseInternetGoogleImages = true;
    bool AutoScrollGooglePage = true;
    QString LocalGoogleImagesDirectory;
    QString WordAudioDirectory;
    QString CurrentLanguage;
    int SelectType = 0;
    int WordListIndex = 0;
    QString WordListFileName;
    bool WordListInGRE = true;
    // Row numbers of the word-set dialog's list, as ",11,12," (empty: all).
    QString ListSet;
    QString ForWhat = QStringLiteral("Vantor");
    QString WordImageDirectory;

    // section FormParam
    int Width = 0;
    int Height = 0;
    int EnglishMeaningsMemoHeight = 0;
    int ExampleItemsMemoTop = 0;

    // section UserWordList
    QStringList UserListNames = {QStringLiteral("My List 1"), QStringLiteral("My List 2"),
                                 QStringLiteral("My List 3"), QStringLiteral("My List 4")};

    // section FontAndColor: the word area
    quint32 WordBackgroundColor = DefaultColour;
    quint32 WordRootTextColor = DefaultColour;
    FontParam PhoneticBracketFont = defaultFont();
    FontParam PhoneticSymbolFont = defaultFont();
    FontParam WordFont = defaultFont();
    FontParam WordMeaningsFont = defaultFont();
    FontParam RootMeaningsFont = defaultFont();
    // section FontAndColor: the five panes
    FontParam DefinitionFont = defaultFont();
    FontParam ExamplesFont = defaultFont();
    FontParam TestItemsFont = defaultFont();
    FontParam SynonymsFont = defaultFont();
    FontParam TipsFont = defaultFont();
    quint32 DefinitionColor = DefaultColour;
    quint32 ExamplesColor = DefaultColour;
    quint32 TestItemsColor = DefaultColour;
    quint32 SynonymsColor = DefaultColour;
    quint32 TipsColor = DefaultColour;

    // section SearchWordOnWeb: the site entries ("name URL" or a URL), trimmed,
    // in file order, whatever their keys are called.
    QStringList SearchSites;

    // False while DefinitionColor and TipsColor both hold the default colour:
    // the panes then keep their own fonts and colours.
    bool hasPaneLook() const;

    bool operator==(const TSettings &) const = default;

    // The stored form of a list-set value: "11,12" becomes ",11,12,".
    static QString normalisedListSet(const QString &value);
};

} // namespace lex
