/*
 * Reads and writes the program's settings file, driven row by row by SettingsTable. Each row names
 * a section and key and knows how to read and write its text. ReadSettings starts from defaults,
 * overlays what the file gives, applies the locale rule to fonts, collects set positions and
 * clamps everything into range. The partial writers all go through rewrite, which loads the file,
 * changes a few keys and saves it: WriteSettings writes the rows marked for exit, SaveUserListName
 * one list name, and AddSearchURLToIni one site. Fonts and colours are stored as delimited text,
 * parsed and formatted here as packed RGB.
 */
#include "settings/uHandleIni.h"

#include <QCryptographicHash>

#include "settings/uIniFile.h"
#include "settings/uSettingsTable.h"

#include <algorithm>
#include <limits>

namespace lex {

namespace {

// The two settings written at once, by their rows of the table.
const TSettingEntry &sitesEntry()
{
    // Searched once and cached in a static. The first row of kind Sites is used.
    static const TSettingEntry *const sites = [] {
        for (const TSettingEntry &e : SettingsTable())
            if (e.kind == TSettingEntry::Kind::Sites)
                return &e;
        return static_cast<const TSettingEntry *>(nullptr);
    }();
    return *sites;
}

// n counts from 1 while listIndex counts from 0, so list 1 is the row with listIndex 0.
const TSettingEntry *listNameEntry(int n)
{
    for (const TSettingEntry &e : SettingsTable())
        if (e.kind == TSettingEntry::Kind::ListName && e.listIndex == n - 1)
            return &e;
    return nullptr;
}

// Any of these splits fields, so "(0,Arial;12)" and "0_Arial*12" split alike.
bool isFieldDelimiter(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('(')
        || c == QLatin1Char(')') || c == QLatin1Char('_') || c == QLatin1Char('*');
}

// The whole number of a field, or 0 with *ok cleared.
int numberField(const QString &text, int n, bool *ok)
{
    // Once a field fails, *ok stays false even if later fields parse.
    const auto value = TIniFile::parseWholeNumber(FontParamField(text, n));
    if (!value)
        *ok = false;
    return value.value_or(0);
}

quint32 lowBits(int value)
{
    // Keeps the low 8 bits: 300 becomes 44, and -1 becomes 255.
    return static_cast<quint32>(value) & 0xFFu;
}

quint32 rgb(quint32 r, quint32 g, quint32 b)
{
    // Red is in the low byte: (255, 128, 0) packs to 0x0080FF.
    return r + (g << 8) + (b << 16);
}

QString rgbText(quint32 colour)
{
    return QStringLiteral("%1,%2,%3")
        .arg(colour & 0xFFu)
        .arg((colour >> 8) & 0xFFu)
        .arg((colour >> 16) & 0xFFu);
}

// Loads the file, lets change() write to it and saves it again. A file that
// exists but cannot be read is left alone.
template <typename Change>
bool rewrite(const QString &path, QString *error, Change change)
{
    TIniFile ini;
    if (!ini.load(path, error))
        return false;
    change(ini);
    return ini.save(path, error);
}

} // namespace

// One leading delimiter is dropped, such as the opening bracket. Text with no delimiter at all
// gives an empty string for every n, including 1.
QString FontParamField(const QString &text, int n)
{
    QString t = text.trimmed();
    if (!t.isEmpty() && isFieldDelimiter(t[0]))
        t.remove(0, 1);
    if (n < 1 || std::none_of(t.cbegin(), t.cend(), isFieldDelimiter))
        return QString();
    int field = 1;
    qsizetype start = 0;
    // Running to i == t.size() closes the last field at the end of the text. Consecutive
    // delimiters give empty fields. For "(0,Arial,12,0,0,0,B)", field 2 is "Arial", field 7 is "B"
    // (ending at ')'), and field 8 is empty.
    for (qsizetype i = 0; i <= t.size(); ++i) {
        if (i < t.size() && !isFieldDelimiter(t[i]))
            continue;
        if (field == n)
            return t.mid(start, i - start).trimmed();
        ++field;
        start = i + 1;
    }
    return QString();
}

FontParam ParseFontParam(const QString &text, bool *ok)
{
    bool valid = true;
    FontParam font;
    // Every numeric field is parsed even after one fails, so the result holds 0 for the bad
    // fields; ok reports the failure.
    font.charset = static_cast<quint8>(lowBits(numberField(text, 1, &valid)));
    font.face = FontParamField(text, 2);
    font.size = numberField(text, 3, &valid);
    const quint32 r = lowBits(numberField(text, 4, &valid));
    const quint32 g = lowBits(numberField(text, 5, &valid));
    const quint32 b = lowBits(numberField(text, 6, &valid));
    font.colour = rgb(r, g, b);
    const QString style = FontParamField(text, 7);
    // Style letters may come in any order. Anything else, such as "-", sets none.
    font.bold = style.contains(QLatin1Char('B'));
    font.underline = style.contains(QLatin1Char('U'));
    font.italic = style.contains(QLatin1Char('I'));
    font.strikeout = style.contains(QLatin1Char('S'));
    if (ok)
        *ok = valid;
    return font;
}

QString FormatFontParam(const FontParam &font)
{
    QString style;
    if (font.bold)
        style += QLatin1Char('B');
    if (font.underline)
        style += QLatin1Char('U');
    if (font.italic)
        style += QLatin1Char('I');
    if (font.strikeout)
        style += QLatin1Char('S');
    // "-" stands for no style, so field 7 is never empty.
    if (style.isEmpty())
        style = QStringLiteral("-");
    const QChar comma = QLatin1Char(',');
    // For example, bold and italic Arial at 12 in red gives "(0,Arial,12,255,0,0,BI)", which
    // ParseFontParam reads back.
    return QLatin1Char('(') + QString::number(font.charset) + comma + font.face + comma
        + QString::number(font.size) + comma + rgbText(font.colour) + comma + style
        + QLatin1Char(')');
}

// For example, "(255,128,0)" gives 0x0080FF. A missing or non-numeric part counts as 0 and clears
// ok.
quint32 ParseColorText(const QString &text, bool *ok)
{
    bool valid = true;
    const quint32 r = lowBits(numberField(text, 1, &valid));
    const quint32 g = lowBits(numberField(text, 2, &valid));
    const quint32 b = lowBits(numberField(text, 3, &valid));
    if (ok)
        *ok = valid;
    return rgb(r, g, b);
}

QString FormatColorText(quint32 colour)
{
    return QLatin1Char('(') + rgbText(colour) + QLatin1Char(')');
}

bool IsChineseSystem(const QLocale &locale)
{
    if (locale.language() != QLocale::Chinese)
        return false;
    // A Chinese language outside these four territories is not counted as a Chinese system.
    switch (locale.territory()) {
    case QLocale::Taiwan:
    case QLocale::China:
    case QLocale::HongKong:
    case QLocale::Singapore:
        return true;
    default:
        return false;
    }
}

bool IsSimplifiedChineseSystem(const QLocale &locale)
{
    return locale.language() == QLocale::Chinese && locale.territory() == QLocale::China;
}

void ApplyFontLocaleRule(FontParam &font, const QLocale &locale)
{
    // Only charset 1 is rewritten. Any other charset keeps the face the file named.
    if (font.charset != 1)
        return;
    if (IsChineseSystem(locale)) {
        font.charset = 134;
        font.face = QStringLiteral("幼圆");
    } else {
        font.charset = 0;
        font.face = QStringLiteral("Times New Roman");
    }
}

bool ReadSettings(const QString &path, TSettings &settings, const QLocale &locale, QString *error)
{
    TSettings s;
    TIniFile ini;
    // A failed load still goes on with an empty file, so every setting keeps its default. The
    // result reports the load, while settings is assigned either way.
    const bool loaded = ini.load(path, error);
    for (const TSettingEntry &entry : SettingsTable()) {
        const QString section = QLatin1String(entry.section);
        if (entry.kind == TSettingEntry::Kind::Sites) {
            // The sites row takes every value of its section as the list, whatever the keys are.
            s.SearchSites = ini.sectionValues(section);
            continue;
        }
        const QString key = QLatin1String(entry.key);
        // A key the file lacks, or a value it cannot read, keeps the default.
        if (ini.hasKey(section, key))
            entry.readText(s, ini.readString(section, key));
        // The locale rule also applies to a font the file did not give, so a default font with
        // charset 1 is resolved too.
        if (entry.kind == TSettingEntry::Kind::Font)
            ApplyFontLocaleRule(s.*entry.font, locale);
    }
    const QString positions = QStringLiteral("SetPositions");
    const QStringList keys = ini.sectionKeys(positions), words = ini.sectionValues(positions);
    for (qsizetype i = 0; i < keys.size() && i < words.size(); ++i)
        if (!keys[i].isEmpty() && !words[i].trimmed().isEmpty())
            s.SetPositions.insert(keys[i], words[i].trimmed());
    // Clamped before being handed over, so the caller never sees an out-of-range value read from
    // the file.
    s.clampToRanges();
    settings = s;
    return loaded;
}

bool WriteSettings(const QString &path, const TSettings &s, QString *error)
{
    return rewrite(path, error, [&s](TIniFile &ini) {
        for (const TSettingEntry &entry : SettingsTable())
            if (entry.writtenAtExit)
                ini.writeString(QLatin1String(entry.section), QLatin1String(entry.key), entry.textOf(s));
        for (auto it = s.SetPositions.cbegin(); it != s.SetPositions.cend(); ++it)
            ini.writeString(QStringLiteral("SetPositions"), it.key(), it.value());
    });
}

QString SetPositionKey(int selectType, const QString &condition, const QString &fileName)
{
    // The condition is trimmed, and the file name is trimmed and lowercased, so "Words.TXT " and
    // "words.txt" name the same set. The key is "Set" followed by the first 16 hex digits of the
    // SHA-1 of "type|condition|file".
    const QString set = QStringLiteral("%1|%2|%3").arg(selectType).arg(condition.trimmed(), fileName.trimmed().toLower());
    return QStringLiteral("Set") +
           QString::fromLatin1(QCryptographicHash::hash(set.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

bool SaveUserListName(const QString &path, int n, const QString &name, QString *error)
{
    const TSettingEntry *const list = listNameEntry(n);
    // Rows exist only for the lists in the table; any other n returns an error without touching
    // the file.
    if (!list) {
        if (error)
            *error = QStringLiteral("There is no word list %1; the lists are numbered 1 to 4.").arg(n);
        return false;
    }
    return rewrite(path, error, [&](TIniFile &ini) {
        ini.writeString(QLatin1String(list->section), QLatin1String(list->key), name);
    });
}

bool AddSearchURLToIni(const QString &path, const QString &entry, int newCount, QString *error)
{
    // An entry that is blank once flattened to one line is refused before the file is opened.
    if (TIniFile::oneLine(entry).trimmed().isEmpty()) {
        if (error)
            *error = QStringLiteral("The site entry is empty.");
        return false;
    }
    // Indented, as the old program wrote its sites.
    const TSettingEntry &sites = sitesEntry();
    // The <n> in the row's key is replaced by newCount, so newCount 5 gives a key such as "
    // Site5" if the row's key is "Site<n>".
    const QString key = QStringLiteral("  ")
        + QString::fromLatin1(sites.key).replace(QLatin1String("<n>"), QString::number(newCount));
    return rewrite(path, error, [&](TIniFile &ini) {
        ini.writeString(QLatin1String(sites.section), key, QLatin1Char(' ') + entry);
    });
}

bool ReadSettingsAtStart(const QString &path, TSettings &settings, const QLocale &locale, QString *error)
{
    const bool read = ReadSettings(path, settings, locale, error);
    // RunTimes 0 marks the first start. Local definitions are then switched on only for a
    // simplified-Chinese system.
    if (settings.RunTimes == 0)
        settings.UseLocalDefinition = IsSimplifiedChineseSystem(locale);
    // Capped at the largest int, so the counter never overflows. It counts this start after the
    // read, so callers see the current start included.
    if (settings.RunTimes < std::numeric_limits<int>::max())
        ++settings.RunTimes;
    return read;
}

} // namespace lex
