#pragma once
// Reading and writing the settings file Lexomancer.Ini, and the text forms
// of its fonts ("(charset,face,size,r,g,b,style)") and colours ("(r,g,b)").

#include "settings/uSettings.h"

#include <QLocale>
#include <QString>

namespace lex {

// Field n (1 to 7) of a font or colour text. The delimiters are , ; ( ) _ *;
// one delimiter at the very start is skipped, so both parentheses are
// optional. Empty when the field does not exist or t has no delimiter.
QString FontParamField(const QString &text, int n);

// *ok (when given) turns false when a number field is not a whole number;
// such a field counts as 0.
FontParam ParseFontParam(const QString &text, bool *ok = nullptr);
QString FormatFontParam(const FontParam &font);
quint32 ParseColorText(const QString &text, bool *ok = nullptr);
QString FormatColorText(quint32 colour);

// Chinese in Taiwan, China, Hong Kong or Singapore.
bool IsChineseSystem(const QLocale &locale = QLocale::system());
// Chinese in China.
bool IsSimplifiedChineseSystem(const QLocale &locale = QLocale::system());

// A font of charset 1 (the system's default) becomes 幼圆 with charset 134
// on a Chinese system and Times New Roman with charset 0 on any other.
void ApplyFontLocaleRule(FontParam &font, const QLocale &locale = QLocale::system());

// Fills the whole record from the file: a missing file, key or unreadable
// value gives the default, and every number is kept to its range
// (TSettings::clampToRanges). False, with the reason in *error, when the
// file exists but cannot be read; the record then holds the defaults.
bool ReadSettings(const QString &path, TSettings &settings,
                  const QLocale &locale = QLocale::system(), QString *error = nullptr);

// The settings the program starts with, read before any window is made:
// the file as ReadSettings reads it, the first run's choice of local
// definitions (on a Simplified Chinese system), and this run counted.
bool ReadSettingsAtStart(const QString &path, TSettings &settings,
                         const QLocale &locale = QLocale::system(), QString *error = nullptr);

// Writes the keys kept at exit (everything but ListSet, ForWhat, the list
// names and the search sites); every other line of the file stays as it
// was. Here and in the two writers below a value never breaks its line:
// line breaks and other control characters in it are written as blanks.
// False, with the file name and the reason in *error, when the file cannot
// be written; the old file is then left unchanged.
bool WriteSettings(const QString &path, const TSettings &settings, QString *error = nullptr);

// The key of a word set in section SetPositions: the same for the same set
// (kind, condition and file, the file's letter case aside), a short line of
// letters and digits whatever the condition holds.
QString SetPositionKey(int selectType, const QString &condition, const QString &fileName);

// Writes UserListName_<n> (n of 1 to 4) of section UserWordList at once.
bool SaveUserListName(const QString &path, int n, const QString &name, QString *error = nullptr);

// Writes a new site entry at once to section SearchWordOnWeb as
// "  RequestURL_<newCount>= <entry>"; newCount is the number of sites with
// the new one. An entry that is empty, or holds nothing but blanks and
// control characters, writes nothing and fails.
bool AddSearchURLToIni(const QString &path, const QString &entry, int newCount,
                       QString *error = nullptr);

} // namespace lex
