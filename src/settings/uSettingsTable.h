#pragma once
// Every setting of Lexomancer.Ini, declared once: its section and key, its
// default in the file's own text form, the range a number is kept to, and
// the field of TSettings that holds it. Reading and writing the file, the
// defaults of a new record and the Settings page's boxes and lists all go
// through this table; a new setting is one more row here and a field in
// TSettings.

#include "settings/uSettings.h"

#include <QString>

#include <span>

namespace lex {

struct TSettingEntry {
    enum class Kind {
        Flag,     // bool, stored as 1 or 0 (any other whole number reads as 1)
        Number,   // int, decimal or 0x hexadecimal, kept to [min, max]
        Text,     // QString, one line
        ListSet,  // QString of row numbers, kept as ",11,12,"
        Colour,   // quint32, stored as "(r,g,b)"
        Font,     // FontParam, stored as "(charset,face,size,r,g,b,style)"; its size kept to [min, max]
        ListName, // one of UserListNames (listIndex), written when the learner renames it
        Sites,    // SearchSites: every value of the section, whatever its keys are called
    };
    // What a number outside its range becomes.
    enum class Outside {
        Clamp,   // the nearest end: quantities (counts, seconds, sizes)
        Default, // the default: a kind or an index that has no "none"
        None,    // -1: an index where -1 means "none"
    };

    const char *section;
    const char *key;          // for Sites, the form new entries take ("RequestURL_<n>")
    Kind kind;
    const char *fallback;     // the default, as the file would hold it
    int min = 0;
    int max = 0;
    Outside outside = Outside::Clamp;
    bool writtenAtExit = true;
    bool lowByte = false;     // only the low byte of the stored number counts
    bool siteIndex = false;   // an index into SearchSites: the range is the sites read
    // The field, by kind: exactly one of these is set.
    bool TSettings::*flag = nullptr;
    int TSettings::*number = nullptr;
    QString TSettings::*text = nullptr;       // Text and ListSet
    quint32 TSettings::*colour = nullptr;
    FontParam TSettings::*font = nullptr;
    int listIndex = -1;                        // ListName

    // The value of the field as the file holds it (empty for Sites).
    QString textOf(const TSettings &settings) const;
    // Takes a value in the file's form into the field; false, with the field
    // untouched, when the text is not a value of this kind. Numbers are not
    // kept to their range here (keepToRange).
    bool readText(TSettings &settings, const QString &text) const;
    void setDefault(TSettings &settings) const;
    // Keeps a number, or a font's size, to its range (see Outside).
    void keepToRange(TSettings &settings) const;
    // Sets a number through the range rule.
    void setNumber(TSettings &settings, int value) const;
    // The range of a number for this record (the sites for a site index).
    int upperBound(const TSettings &settings) const;
};

// The whole table, in the order the keys are written to a new file.
std::span<const TSettingEntry> SettingsTable();

// The row of a field; nullptr when the field is not in the table.
const TSettingEntry *SettingEntryOf(bool TSettings::*field);
const TSettingEntry *SettingEntryOf(int TSettings::*field);
const TSettingEntry *SettingEntryOf(QString TSettings::*field);

} // namespace lex
