#pragma once
// The settings record: every value the program keeps between runs, with
// its default. It belongs to the main window.

#include <QString>
#include <QStringList>

namespace lex {

struct TSettings {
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
    QString CurrentLanguage;
    int SelectType = 0;
    int WordListIndex = 0;
    QString WordListFileName;
    bool WordListInGRE = true;
    // Row numbers of the word-set dialog's list, as ",11,12," (empty: all).
    QString ListSet;
    QString ForWhat = QStringLiteral("Vantor");

    // section FormParam
    int Width = 0;
    int Height = 0;

    // section UserWordList
    QStringList UserListNames = {QStringLiteral("My List 1"), QStringLiteral("My List 2"),
                                 QStringLiteral("My List 3"), QStringLiteral("My List 4")};

    // The stored form of a list-set value: "11,12" becomes ",11,12,".
    static QString normalisedListSet(const QString &value);
};

} // namespace lex
