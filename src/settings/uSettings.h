#pragma once
// The settings record: every value the program keeps between runs, with
// its default. It belongs to the main window.

#include <QMap>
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

// The section, key, default and range of each field are in the settings
// table (uSettingsTable.h); a new record holds the table's defaults.
struct TSettings {
    TSettings();

    // The colour and font of a key that the file does not hold:
    // "(0,0,255)" and "(0,System,18,0,0,255,-)".
    static constexpr quint32 DefaultColour = 255u << 16;
    static FontParam defaultFont();

    // section Run
    int RunTimes{};
    bool UseLocalDefinition{};
    QString LastWordSetCondition;
    QString LastWord;
    bool UppercaseWord{};
    bool ShowRootDot{};
    bool ShowPhoneticSymbol{};
    bool AmericanPhonetic{}; // the American transcription instead of the British one
    bool ShowWordMeanings{};
    bool ShowRootMeanings{};
    bool ShowWordLevelFrame{};
    bool ShowTestItemInProperty{};
    int SpeedSecondsPerWord{};
    int SoundTimesPerWord{};
    int DefinitionShowDealyIndex{};
    bool ShowTipAtStartUp{};
    // At start the last set opens at its last word, and a set chosen again
    // opens at the word where the learner left it.
    bool ContinueWhereLeftOff{};
    // section Sync: the folder a sync engine shares between the learner's
    // machines; empty: sync is off.
    QString SyncFolder;
    int CurrentRequestURLIndex{};   // index into SearchSites
    bool UseInternetGoogleImages{};
    bool AutoScrollGooglePage{};
    QString LocalGoogleImagesDirectory;
    QString WordAudioDirectory;
    QString CurrentLanguage;
    int SelectType{};
    int WordListIndex{};
    QString WordListFileName;
    bool WordListInGRE{};
    // Row numbers of the word-set dialog's list, as ",11,12," (empty: all).
    QString ListSet;
    QString ForWhat;
    QString WordImageDirectory;

    // section SetPositions: where the learner left each set, by
    // SetPositionKey -> word.
    QMap<QString, QString> SetPositions;

    // section FormParam
    int Width{};
    int Height{};
    int EnglishMeaningsMemoHeight{};
    int ExampleItemsMemoTop{};

    // section UserWordList
    QStringList UserListNames;

    // section FontAndColor: the word area
    quint32 WordBackgroundColor{};
    quint32 WordRootTextColor{};
    FontParam PhoneticBracketFont;
    FontParam PhoneticSymbolFont;
    FontParam WordFont;
    FontParam WordMeaningsFont;
    FontParam RootMeaningsFont;
    // section FontAndColor: the five panes
    FontParam DefinitionFont;
    FontParam ExamplesFont;
    FontParam TestItemsFont;
    FontParam SynonymsFont;
    FontParam TipsFont;
    quint32 DefinitionColor{};
    quint32 ExamplesColor{};
    quint32 TestItemsColor{};
    quint32 SynonymsColor{};
    quint32 TipsColor{};

    // section SearchWordOnWeb: the site entries ("name URL" or a URL), trimmed,
    // in file order, whatever their keys are called.
    QStringList SearchSites;

    // False while DefinitionColor and TipsColor both hold the default colour:
    // the panes then keep their own fonts and colours.
    bool hasPaneLook() const;

    bool operator==(const TSettings &) const = default;

    // The stored form of a list-set value: "11,12" becomes ",11,12,".
    static QString normalisedListSet(const QString &value);

    // The largest run count kept, so that one more start can be counted;
    // the window and font limits of the table.
    static constexpr int MaxRunTimes = std::numeric_limits<int>::max() - 1;
    static constexpr int MaxWindowExtent = 16384;         // pixels, for sizes and positions
    static constexpr int MaxFontSize = 400;               // points; 0 leaves the face's own size

    // Keeps every number, and every font's size, to its range in the table,
    // so that a value edited by hand or spoilt cannot overflow a timer or a
    // counter, or make a window or a font of absurd size.
    void clampToRanges();
};

} // namespace lex
