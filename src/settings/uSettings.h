#pragma once
// The settings record: every value the program keeps between runs, with
// its default. It belongs to the main window.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <limits>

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

    // The ranges a number read from the file is kept to, so that a value
    // edited by hand or spoilt cannot overflow a timer or a counter, or make
    // a window or a font of absurd size.
    static constexpr int MaxRunTimes = std::numeric_limits<int>::max() - 1; // one more start can be counted
    static constexpr int MinSpeedSecondsPerWord = 1;      // the items of the speed list
    static constexpr int MaxSpeedSecondsPerWord = 40;
    static constexpr int MaxSoundTimesPerWord = 10;       // the items of the sound list; 0 is silent
    static constexpr int MaxDefinitionDelayIndex = 8;     // nine delays; -1 is none
    static constexpr int MaxWordListIndex = 255;          // -1 is none
    static constexpr int MaxWindowExtent = 16384;         // pixels, for sizes and positions
    static constexpr int MaxFontSize = 400;               // points; 0 leaves the face's own size

    // Keeps every number to its range. Quantities (counts, seconds, sizes)
    // are clamped to the nearest end; an index or kind out of range takes
    // the value that means "none" (-1), or the default where there is none.
    // CurrentRequestURLIndex is kept to the sites (0 when out of range).
    void clampToRanges();
};

} // namespace lex
