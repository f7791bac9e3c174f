/*
 * Describes each stored setting as a table entry giving its section, key, kind, default text,
 * range and the TSettings member it maps to, reached through a pointer to member. Small constexpr
 * builders fill the common cases, and wrappers switch single properties on or off. The entry
 * methods turn a member into file text and back, apply a default by reading the default text, and
 * keep numbers within range. TSettings, SettingsTable and the SettingEntryOf lookups all work from
 * this one table.
 */
#include "settings/uSettingsTable.h"

#include "settings/uHandleIni.h"
#include "settings/uIniFile.h"

#include <algorithm>

namespace lex {

namespace {

using Kind = TSettingEntry::Kind;
using Outside = TSettingEntry::Outside;

constexpr const char *Run = "Run";
constexpr const char *Form = "FormParam";
constexpr const char *Lists = "UserWordList";
constexpr const char *Looks = "FontAndColor";
constexpr const char *Sites = "SearchWordOnWeb";
constexpr const char *Sync = "Sync";

// Every flag lives in section Run; its default text is "1" or "0", read later like any file value.
constexpr TSettingEntry flag(const char *key, bool TSettings::*field, bool fallback)
{
    TSettingEntry e{Run, key, Kind::Flag, fallback ? "1" : "0"};
    e.flag = field;
    return e;
}

constexpr TSettingEntry number(const char *section, const char *key, int TSettings::*field, const char *fallback,
                               int min, int max, Outside outside)
{
    TSettingEntry e{section, key, Kind::Number, fallback, min, max, outside};
    e.number = field;
    return e;
}

constexpr TSettingEntry extent(const char *key, int TSettings::*field)
{
    return number(Form, key, field, "0", 0, TSettings::MaxWindowExtent, Outside::Clamp);
}

constexpr TSettingEntry text(const char *key, QString TSettings::*field, const char *fallback = "")
{
    TSettingEntry e{Run, key, Kind::Text, fallback};
    e.text = field;
    return e;
}

constexpr TSettingEntry colour(const char *key, quint32 TSettings::*field)
{
    TSettingEntry e{Looks, key, Kind::Colour, "(0,0,255)"};
    e.colour = field;
    return e;
}

constexpr TSettingEntry font(const char *key, FontParam TSettings::*field)
{
    TSettingEntry e{Looks, key, Kind::Font, "(0,System,18,0,0,255,-)", 0, TSettings::MaxFontSize};
    e.font = field;
    return e;
}

constexpr TSettingEntry listName(const char *key, int index, const char *fallback)
{
    TSettingEntry e{Lists, key, Kind::ListName, fallback};
    e.writtenAtExit = false;
    e.listIndex = index;
    return e;
}

constexpr TSettingEntry readOnly(TSettingEntry e)
{
    e.writtenAtExit = false;
    return e;
}

constexpr TSettingEntry siteIndex(TSettingEntry e)
{
    e.siteIndex = true;
    return e;
}

constexpr TSettingEntry lowByte(TSettingEntry e)
{
    e.lowByte = true;
    return e;
}

using S = TSettings;

// The constructor and clampToRanges walk the entries in this order; the four list names come in
// index order 0 to 3.
const TSettingEntry Table[] = {
    number(Run, "RunTimes", &S::RunTimes, "0", 0, S::MaxRunTimes, Outside::Clamp),
    flag("UseLocalDefinition", &S::UseLocalDefinition, false),
    text("LastWordSetCondition", &S::LastWordSetCondition),
    text("LastWord", &S::LastWord),
    flag("UseInternetGoogleImages", &S::UseInternetGoogleImages, true),
    flag("AutoScrollGooglePage", &S::AutoScrollGooglePage, true),
    text("LocalGoogleImagesDirectory", &S::LocalGoogleImagesDirectory),
    text("WordAudioDirectory", &S::WordAudioDirectory),
    text("WordImageDirectory", &S::WordImageDirectory),
    flag("UppercaseWord", &S::UppercaseWord, false),
    flag("ShowRootDot", &S::ShowRootDot, true),
    flag("ShowPhoneticSymbol", &S::ShowPhoneticSymbol, false),
    flag("AmericanPhonetic", &S::AmericanPhonetic, false),
    flag("ShowWordMeanings", &S::ShowWordMeanings, true),
    flag("ShowRootMeanings", &S::ShowRootMeanings, true),
    flag("ShowWordLevelFrame", &S::ShowWordLevelFrame, true),
    flag("ShowTestItemInProperty", &S::ShowTestItemInProperty, false),
    // The speeds and sound counts of the Settings page's lists.
    number(Run, "SpeedSecondsPerWord", &S::SpeedSecondsPerWord, "3", 1, 40, Outside::Clamp),
    number(Run, "SoundTimesPerWord", &S::SoundTimesPerWord, "1", 0, 10, Outside::Clamp), // 0 is silent
    // Nine delays; -1 is none.
    number(Run, "DefinitionShowDealyIndex", &S::DefinitionShowDealyIndex, "1", -1, 8, Outside::None),
    flag("ShowTipAtStartUp", &S::ShowTipAtStartUp, true),
    flag("ContinueWhereLeftOff", &S::ContinueWhereLeftOff, false),
    siteIndex(number(Run, "CurrentRequestURLIndex", &S::CurrentRequestURLIndex, "0", 0, 0, Outside::Default)),
    text("CurrentLanguage", &S::CurrentLanguage),
    // 0 a list of the database, 1 a word list file, 2 an intersection; the
    // old program kept it in a byte.
    lowByte(number(Run, "SelectType", &S::SelectType, "0", 0, 2, Outside::Default)),
    number(Run, "WordListIndex", &S::WordListIndex, "0", -1, 255, Outside::None), // -1 is none
    text("WordListFileName", &S::WordListFileName),
    flag("WordListInGRE", &S::WordListInGRE, true),
    // Written by hand or by the installer, never by the program.
    readOnly([] {
        // Built as Text first so that the member pointer lands in the text column, then switched
        // to ListSet so that it is normalised on read and stripped on write.
        TSettingEntry e = text("ListSet", &S::ListSet);
        e.kind = Kind::ListSet;
        return e;
    }()),
    readOnly(text("ForWhat", &S::ForWhat, "Vantor")),

    extent("Width", &S::Width),
    extent("Height", &S::Height),
    extent("EnglishMeaningsMemoHeight", &S::EnglishMeaningsMemoHeight),
    extent("ExampleItemsMemoTop", &S::ExampleItemsMemoTop),

    // Written at once when the learner renames a list (SaveUserListName).
    listName("UserListName_1", 0, "My List 1"),
    listName("UserListName_2", 1, "My List 2"),
    listName("UserListName_3", 2, "My List 3"),
    listName("UserListName_4", 3, "My List 4"),

    colour("WordBackgroundColor", &S::WordBackgroundColor),
    colour("WordRootTextColor", &S::WordRootTextColor),
    font("PhoneticBracketFont", &S::PhoneticBracketFont),
    font("PhoneticSymbolFont", &S::PhoneticSymbolFont),
    font("WordFont", &S::WordFont),
    font("WordMeaningsFont", &S::WordMeaningsFont),
    font("RootMeaningsFont", &S::RootMeaningsFont),
    font("DefinitionFont", &S::DefinitionFont),
    font("ExamplesFont", &S::ExamplesFont),
    font("TestItemsFont", &S::TestItemsFont),
    font("SynonymsFont", &S::SynonymsFont),
    font("TipsFont", &S::TipsFont),
    colour("DefinitionColor", &S::DefinitionColor),
    colour("ExamplesColor", &S::ExamplesColor),
    colour("TestItemsColor", &S::TestItemsColor),
    colour("SynonymsColor", &S::SynonymsColor),
    colour("TipsColor", &S::TipsColor),

    [] {
        TSettingEntry e = text("SyncFolder", &S::SyncFolder);
        // The text builder always sets section Run, so this entry moves itself to Sync afterwards.
        e.section = Sync;
        return e;
    }(),

    // Added to at once when the learner keeps a new site (AddSearchURLToIni).
    readOnly(TSettingEntry{Sites, "RequestURL_<n>", Kind::Sites, ""}),
};

// column names which member pointer of TSettingEntry to compare, for example
// &TSettingEntry::number. The first entry holding the given field is returned, or null when no
// entry has it.
template <typename Field>
const TSettingEntry *findEntry(Field TSettings::*TSettingEntry::*column, Field TSettings::*field)
{
    const auto at = std::find_if(std::begin(Table), std::end(Table),
                                 [&](const TSettingEntry &e) { return e.*column == field; });
    return at == std::end(Table) ? nullptr : &*at;
}

} // namespace

std::span<const TSettingEntry> SettingsTable() { return Table; }

const TSettingEntry *SettingEntryOf(bool TSettings::*field) { return findEntry(&TSettingEntry::flag, field); }
const TSettingEntry *SettingEntryOf(int TSettings::*field) { return findEntry(&TSettingEntry::number, field); }
const TSettingEntry *SettingEntryOf(QString TSettings::*field) { return findEntry(&TSettingEntry::text, field); }

// For ListSet, the stored ",11,12," is written as "11,12" by dropping its first and last
// character; a value shorter than two characters writes empty.
QString TSettingEntry::textOf(const TSettings &s) const
{
    switch (kind) {
    case Kind::Flag:
        return s.*flag ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::Number:
        return QString::number(s.*number);
    case Kind::Text:
        return s.*text;
    case Kind::ListSet: {
        const QString &v = s.*text;
        return v.size() >= 2 ? v.mid(1, v.size() - 2) : QString();
    }
    case Kind::Colour:
        return FormatColorText(s.*colour);
    case Kind::Font:
        return FormatFontParam(s.*font);
    case Kind::ListName:
        return s.UserListNames.value(listIndex);
    case Kind::Sites:
        break;
    }
    return QString();
}

// A value that does not parse returns false and leaves the field as it was; only numbers, flags,
// colours and fonts can fail.
bool TSettingEntry::readText(TSettings &s, const QString &value) const
{
    bool ok = true;
    switch (kind) {
    case Kind::Flag:
    case Kind::Number: {
        const auto whole = TIniFile::parseWholeNumber(value);
        if (!whole)
            return false;
        if (kind == Kind::Flag)
            s.*flag = *whole != 0;
        else
            s.*number = lowByte ? (*whole & 0xFF) : *whole;
        return true;
    }
    case Kind::Text:
        s.*text = value;
        return true;
    case Kind::ListSet:
        s.*text = TSettings::normalisedListSet(value);
        return true;
    case Kind::Colour: {
        const quint32 read = ParseColorText(value, &ok);
        if (ok)
            s.*colour = read;
        return ok;
    }
    case Kind::Font: {
        const FontParam read = ParseFontParam(value, &ok);
        if (ok)
            s.*font = read;
        return ok;
    }
    case Kind::ListName:
        // Grows the list so that any index can be set, whatever order the names arrive in.
        if (s.UserListNames.size() <= listIndex)
            s.UserListNames.resize(listIndex + 1);
        s.UserListNames[listIndex] = value;
        return true;
    case Kind::Sites:
        // An empty value gives no sites; any other value gives a list with that single entry.
        s.SearchSites = value.isEmpty() ? QStringList() : QStringList{value};
        return true;
    }
    return false;
}

// The default goes through the same parsing as a file value, so the fallback text must be in file
// form.
void TSettingEntry::setDefault(TSettings &s) const { readText(s, QString::fromUtf8(fallback)); }

// For the site index, the top is the last valid index into SearchSites, which is -1 when the list
// is empty.
int TSettingEntry::upperBound(const TSettings &s) const
{
    return siteIndex ? static_cast<int>(s.SearchSites.size()) - 1 : max;
}

void TSettingEntry::setNumber(TSettings &s, int value) const
{
    const int top = upperBound(s);
    if (value >= min && value <= top) {
        s.*number = value;
        return;
    }
    switch (outside) {
    case Outside::Clamp:
        // std::max keeps the upper bound at least min, so an empty site list clamps to min instead
        // of passing clamp bounds in the wrong order. Example: SpeedSecondsPerWord 99 becomes 40.
        s.*number = std::clamp(value, min, std::max(min, top));
        break;
    // Example: SelectType 3 lies outside 0 to 2 and goes back to "0".
    case Outside::Default:
        setDefault(s);
        break;
    case Outside::None:
        // Example: WordListIndex 300 becomes -1, meaning none.
        s.*number = -1;
        break;
    }
}

// Only numbers and font sizes have ranges; for fonts the limits are used as they are, with no site
// bound or outside rule.
void TSettingEntry::keepToRange(TSettings &s) const
{
    if (kind == Kind::Number)
        setNumber(s, s.*number);
    else if (kind == Kind::Font)
        (s.*font).size = std::clamp((s.*font).size, min, max);
}

} // namespace lex
