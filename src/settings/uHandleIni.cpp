#include "settings/uHandleIni.h"

#include "settings/uIniFile.h"

#include <algorithm>
#include <limits>

namespace lex {

namespace {

const QString RunSection = QStringLiteral("Run");
const QString FormSection = QStringLiteral("FormParam");
const QString UserListSection = QStringLiteral("UserWordList");
const QString FontSection = QStringLiteral("FontAndColor");
const QString SiteSection = QStringLiteral("SearchWordOnWeb");

bool isFieldDelimiter(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('(')
        || c == QLatin1Char(')') || c == QLatin1Char('_') || c == QLatin1Char('*');
}

// The whole number of a field, or 0 with *ok cleared.
int numberField(const QString &text, int n, bool *ok)
{
    const auto value = TIniFile::parseWholeNumber(FontParamField(text, n));
    if (!value)
        *ok = false;
    return value.value_or(0);
}

quint32 lowBits(int value)
{
    return static_cast<quint32>(value) & 0xFFu;
}

quint32 rgb(quint32 r, quint32 g, quint32 b)
{
    return r + (g << 8) + (b << 16);
}

QString rgbText(quint32 colour)
{
    return QStringLiteral("%1,%2,%3")
        .arg(colour & 0xFFu)
        .arg((colour >> 8) & 0xFFu)
        .arg((colour >> 16) & 0xFFu);
}

FontParam readFont(const TIniFile &ini, const QString &key, const QLocale &locale)
{
    FontParam font = TSettings::defaultFont();
    if (ini.hasKey(FontSection, key)) {
        bool ok = true;
        const FontParam read = ParseFontParam(ini.readString(FontSection, key), &ok);
        if (ok)
            font = read;
    }
    ApplyFontLocaleRule(font, locale);
    return font;
}

quint32 readColour(const TIniFile &ini, const QString &key)
{
    if (!ini.hasKey(FontSection, key))
        return TSettings::DefaultColour;
    bool ok = true;
    const quint32 colour = ParseColorText(ini.readString(FontSection, key), &ok);
    return ok ? colour : TSettings::DefaultColour;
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

QString FontParamField(const QString &text, int n)
{
    QString t = text.trimmed();
    if (!t.isEmpty() && isFieldDelimiter(t[0]))
        t.remove(0, 1);
    if (n < 1 || std::none_of(t.cbegin(), t.cend(), isFieldDelimiter))
        return QString();
    int field = 1;
    qsizetype start = 0;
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
    font.charset = static_cast<quint8>(lowBits(numberField(text, 1, &valid)));
    font.face = FontParamField(text, 2);
    font.size = numberField(text, 3, &valid);
    const quint32 r = lowBits(numberField(text, 4, &valid));
    const quint32 g = lowBits(numberField(text, 5, &valid));
    const quint32 b = lowBits(numberField(text, 6, &valid));
    font.colour = rgb(r, g, b);
    const QString style = FontParamField(text, 7);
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
    if (style.isEmpty())
        style = QStringLiteral("-");
    const QChar comma = QLatin1Char(',');
    return QLatin1Char('(') + QString::number(font.charset) + comma + font.face + comma
        + QString::number(font.size) + comma + rgbText(font.colour) + comma + style
        + QLatin1Char(')');
}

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
    const TSettings d;
    TSettings s;
    TIniFile ini;
    const bool loaded = ini.load(path, error);

    const auto integer = [&ini](const char *key, int value) {
        return ini.readInteger(RunSection, QLatin1String(key), value);
    };
    const auto flag = [&ini](const char *key, bool value) {
        return ini.readBool(RunSection, QLatin1String(key), value);
    };
    const auto text = [&ini](const char *key, const QString &value) {
        return ini.readString(RunSection, QLatin1String(key), value);
    };
    s.RunTimes = integer("RunTimes", d.RunTimes);
    s.UseLocalDefinition = flag("UseLocalDefinition", d.UseLocalDefinition);
    s.LastWordSetCondition = text("LastWordSetCondition", d.LastWordSetCondition);
    s.LastWord = text("LastWord", d.LastWord);
    s.UppercaseWord = flag("UppercaseWord", d.UppercaseWord);
    s.ShowRootDot = flag("ShowRootDot", d.ShowRootDot);
    s.ShowPhoneticSymbol = flag("ShowPhoneticSymbol", d.ShowPhoneticSymbol);
    s.ShowWordMeanings = flag("ShowWordMeanings", d.ShowWordMeanings);
    s.ShowRootMeanings = flag("ShowRootMeanings", d.ShowRootMeanings);
    s.ShowWordLevelFrame = flag("ShowWordLevelFrame", d.ShowWordLevelFrame);
    s.ShowTestItemInProperty = flag("ShowTestItemInProperty", d.ShowTestItemInProperty);
    s.SpeedSecondsPerWord = integer("SpeedSecondsPerWord", d.SpeedSecondsPerWord);
    s.SoundTimesPerWord = integer("SoundTimesPerWord", d.SoundTimesPerWord);
    s.DefinitionShowDealyIndex = integer("DefinitionShowDealyIndex", d.DefinitionShowDealyIndex);
    s.ShowTipAtStartUp = flag("ShowTipAtStartUp", d.ShowTipAtStartUp);
    s.SearchSites = ini.sectionValues(SiteSection);
    s.CurrentRequestURLIndex = integer("CurrentRequestURLIndex", d.CurrentRequestURLIndex);
    s.UseInternetGoogleImages = flag("UseInternetGoogleImages", d.UseInternetGoogleImages);
    s.AutoScrollGooglePage = flag("AutoScrollGooglePage", d.AutoScrollGooglePage);
    s.LocalGoogleImagesDirectory = text("LocalGoogleImagesDirectory", d.LocalGoogleImagesDirectory);
    s.WordAudioDirectory = text("WordAudioDirectory", d.WordAudioDirectory);
    s.CurrentLanguage = text("CurrentLanguage", d.CurrentLanguage);
    s.SelectType = static_cast<int>(lowBits(integer("SelectType", d.SelectType)));
    s.WordListIndex = integer("WordListIndex", d.WordListIndex);
    s.WordListFileName = text("WordListFileName", d.WordListFileName);
    s.WordListInGRE = flag("WordListInGRE", d.WordListInGRE);
    s.ListSet = TSettings::normalisedListSet(text("ListSet", d.ListSet));
    s.ForWhat = text("ForWhat", d.ForWhat);
    s.WordImageDirectory = text("WordImageDirectory", d.WordImageDirectory);

    s.Width = ini.readInteger(FormSection, QStringLiteral("Width"), d.Width);
    s.Height = ini.readInteger(FormSection, QStringLiteral("Height"), d.Height);
    s.EnglishMeaningsMemoHeight =
        ini.readInteger(FormSection, QStringLiteral("EnglishMeaningsMemoHeight"), d.EnglishMeaningsMemoHeight);
    s.ExampleItemsMemoTop =
        ini.readInteger(FormSection, QStringLiteral("ExampleItemsMemoTop"), d.ExampleItemsMemoTop);

    for (int i = 0; i < s.UserListNames.size(); ++i)
        s.UserListNames[i] = ini.readString(UserListSection, QStringLiteral("UserListName_%1").arg(i + 1),
                                            d.UserListNames[i]);

    s.WordBackgroundColor = readColour(ini, QStringLiteral("WordBackgroundColor"));
    s.WordRootTextColor = readColour(ini, QStringLiteral("WordRootTextColor"));
    s.PhoneticBracketFont = readFont(ini, QStringLiteral("PhoneticBracketFont"), locale);
    s.PhoneticSymbolFont = readFont(ini, QStringLiteral("PhoneticSymbolFont"), locale);
    s.WordFont = readFont(ini, QStringLiteral("WordFont"), locale);
    s.WordMeaningsFont = readFont(ini, QStringLiteral("WordMeaningsFont"), locale);
    s.RootMeaningsFont = readFont(ini, QStringLiteral("RootMeaningsFont"), locale);
    s.DefinitionFont = readFont(ini, QStringLiteral("DefinitionFont"), locale);
    s.ExamplesFont = readFont(ini, QStringLiteral("ExamplesFont"), locale);
    s.TestItemsFont = readFont(ini, QStringLiteral("TestItemsFont"), locale);
    s.SynonymsFont = readFont(ini, QStringLiteral("SynonymsFont"), locale);
    s.TipsFont = readFont(ini, QStringLiteral("TipsFont"), locale);
    s.DefinitionColor = readColour(ini, QStringLiteral("DefinitionColor"));
    s.ExamplesColor = readColour(ini, QStringLiteral("ExamplesColor"));
    s.TestItemsColor = readColour(ini, QStringLiteral("TestItemsColor"));
    s.SynonymsColor = readColour(ini, QStringLiteral("SynonymsColor"));
    s.TipsColor = readColour(ini, QStringLiteral("TipsColor"));

    s.clampToRanges();
    settings = s;
    return loaded;
}

bool WriteSettings(const QString &path, const TSettings &s, QString *error)
{
    return rewrite(path, error, [&s](TIniFile &ini) {
        const QString &R = RunSection;
        ini.writeInteger(R, QStringLiteral("RunTimes"), s.RunTimes);
        ini.writeBool(R, QStringLiteral("UseLocalDefinition"), s.UseLocalDefinition);
        ini.writeString(R, QStringLiteral("LastWordSetCondition"), s.LastWordSetCondition);
        ini.writeString(R, QStringLiteral("LastWord"), s.LastWord);
        ini.writeBool(R, QStringLiteral("UseInternetGoogleImages"), s.UseInternetGoogleImages);
        ini.writeBool(R, QStringLiteral("AutoScrollGooglePage"), s.AutoScrollGooglePage);
        ini.writeString(R, QStringLiteral("LocalGoogleImagesDirectory"),
                        s.LocalGoogleImagesDirectory);
        ini.writeString(R, QStringLiteral("WordAudioDirectory"), s.WordAudioDirectory);
        ini.writeString(R, QStringLiteral("WordImageDirectory"), s.WordImageDirectory);
        ini.writeBool(R, QStringLiteral("UppercaseWord"), s.UppercaseWord);
        ini.writeBool(R, QStringLiteral("ShowRootDot"), s.ShowRootDot);
        ini.writeBool(R, QStringLiteral("ShowPhoneticSymbol"), s.ShowPhoneticSymbol);
        ini.writeBool(R, QStringLiteral("ShowWordMeanings"), s.ShowWordMeanings);
        ini.writeBool(R, QStringLiteral("ShowRootMeanings"), s.ShowRootMeanings);
        ini.writeBool(R, QStringLiteral("ShowWordLevelFrame"), s.ShowWordLevelFrame);
        ini.writeBool(R, QStringLiteral("ShowTestItemInProperty"), s.ShowTestItemInProperty);
        ini.writeInteger(R, QStringLiteral("SpeedSecondsPerWord"), s.SpeedSecondsPerWord);
        ini.writeInteger(R, QStringLiteral("SoundTimesPerWord"), s.SoundTimesPerWord);
        ini.writeInteger(R, QStringLiteral("DefinitionShowDealyIndex"), s.DefinitionShowDealyIndex);
        ini.writeBool(R, QStringLiteral("ShowTipAtStartUp"), s.ShowTipAtStartUp);
        ini.writeInteger(R, QStringLiteral("CurrentRequestURLIndex"), s.CurrentRequestURLIndex);
        ini.writeString(R, QStringLiteral("CurrentLanguage"), s.CurrentLanguage);
        ini.writeInteger(R, QStringLiteral("SelectType"), s.SelectType);
        ini.writeInteger(R, QStringLiteral("WordListIndex"), s.WordListIndex);
        ini.writeString(R, QStringLiteral("WordListFileName"), s.WordListFileName);
        ini.writeBool(R, QStringLiteral("WordListInGRE"), s.WordListInGRE);

        ini.writeInteger(FormSection, QStringLiteral("Width"), s.Width);
        ini.writeInteger(FormSection, QStringLiteral("Height"), s.Height);
        ini.writeInteger(FormSection, QStringLiteral("EnglishMeaningsMemoHeight"),
                         s.EnglishMeaningsMemoHeight);
        ini.writeInteger(FormSection, QStringLiteral("ExampleItemsMemoTop"), s.ExampleItemsMemoTop);

        const auto colour = [&ini](const char *key, quint32 value) {
            ini.writeString(FontSection, QLatin1String(key), FormatColorText(value));
        };
        const auto font = [&ini](const char *key, const FontParam &value) {
            ini.writeString(FontSection, QLatin1String(key), FormatFontParam(value));
        };
        colour("WordBackgroundColor", s.WordBackgroundColor);
        colour("WordRootTextColor", s.WordRootTextColor);
        font("PhoneticBracketFont", s.PhoneticBracketFont);
        font("PhoneticSymbolFont", s.PhoneticSymbolFont);
        font("WordFont", s.WordFont);
        font("WordMeaningsFont", s.WordMeaningsFont);
        font("RootMeaningsFont", s.RootMeaningsFont);
        font("DefinitionFont", s.DefinitionFont);
        font("ExamplesFont", s.ExamplesFont);
        font("TestItemsFont", s.TestItemsFont);
        font("SynonymsFont", s.SynonymsFont);
        font("TipsFont", s.TipsFont);
        colour("DefinitionColor", s.DefinitionColor);
        colour("ExamplesColor", s.ExamplesColor);
        colour("TestItemsColor", s.TestItemsColor);
        colour("SynonymsColor", s.SynonymsColor);
        colour("TipsColor", s.TipsColor);
    });
}

bool SaveUserListName(const QString &path, int n, const QString &name, QString *error)
{
    if (n < 1 || n > 4) {
        if (error)
            *error = QStringLiteral("There is no word list %1; the lists are numbered 1 to 4.").arg(n);
        return false;
    }
    return rewrite(path, error, [&](TIniFile &ini) {
        ini.writeString(UserListSection, QStringLiteral("UserListName_%1").arg(n), name);
    });
}

bool AddSearchURLToIni(const QString &path, const QString &entry, int newCount, QString *error)
{
    if (TIniFile::oneLine(entry).trimmed().isEmpty()) {
        if (error)
            *error = QStringLiteral("The site entry is empty.");
        return false;
    }
    return rewrite(path, error, [&](TIniFile &ini) {
        ini.writeString(SiteSection, QStringLiteral("  RequestURL_%1").arg(newCount),
                        QLatin1Char(' ') + entry);
    });
}

bool ReadSettingsAtStart(const QString &path, TSettings &settings, const QLocale &locale, QString *error)
{
    const bool read = ReadSettings(path, settings, locale, error);
    if (settings.RunTimes == 0)
        settings.UseLocalDefinition = IsSimplifiedChineseSystem(locale);
    if (settings.RunTimes < std::numeric_limits<int>::max())
        ++settings.RunTimes;
    return read;
}

} // namespace lex
