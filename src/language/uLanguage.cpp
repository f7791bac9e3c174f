// The language file's line format, comma text, and where language, tip and
// help files lie.

#include "language/uLanguage.h"

#include "settings/uIniFile.h"

#include <QDir>
#include <QFileInfo>

namespace lex {

namespace {

const QString LanguagesFolder = QStringLiteral("Languages");

bool isBlankAt(const QString &text, qsizetype i)
{
    // Characters 1 to 32 count as blank, NUL does not, and a position past the end is never blank.
    return i < text.size() && text[i].unicode() >= 1 && text[i].unicode() <= ' ';
}

} // namespace

TLngLine SplitLngLine(const QString &line)
{
    TLngLine result;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    const QString name = (eq < 0 ? line : line.left(eq)).trimmed();
    // The value is everything after the first "=", trimmed and then cut to the INI value limit:
    // "Run_Btn.Hint = Run = go" gives component Run_Btn, property Hint, value "Run = go".
    if (eq >= 0)
        result.value = line.mid(eq + 1).trimmed().left(TIniFile::MaxValueLength);
    // The split is at the first ".", so "A.B.C" gives component "A" and property "B.C".
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        result.property = name;
        return result;
    }
    result.component = name.left(dot).trimmed();
    result.property = name.mid(dot + 1).trimmed();
    return result;
}

QStringList ParseCommaText(const QString &text)
{
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (isBlankAt(text, i))
        ++i;
    while (i < n) {
        QString item;
        if (text[i] == QLatin1Char('"')) {
            // A quoted item runs to the next single quote; "" stands for ".
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    // A quote not followed by another one ends the item; without a closing quote
                    // the item runs to the end of the text.
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            const qsizetype start = i;
            // An unquoted item also stops at a blank, which is why Gray or New splits into three
            // items.
            while (i < n && text[i].unicode() > ' ' && text[i] != QLatin1Char(','))
                ++i;
            item = text.mid(start, i - start);
        }
        items << item;
        // Traced on a, "b c", : "a" ends at the comma; the quoted "b c" follows; the final comma
        // adds an empty item. Two commas in a row give an empty item between them, because the
        // next item starts at a comma and stops there at once.
        while (isBlankAt(text, i))
            ++i;
        if (i < n && text[i] == QLatin1Char(',')) {
            if (i + 1 == n)
                items << QString(); // a comma at the very end ends an empty item
            do
                ++i;
            while (isBlankAt(text, i));
        }
    }
    return items;
}

QString LanguageFilePath(const QString &programFolder, const QString &language, const QString &formName)
{
    // An empty path is rejected by ApplyLanguageFile, so no language means no file is applied.
    if (language.isEmpty())
        return QString();
    return QDir(programFolder).filePath(LanguagesFolder + QLatin1Char('/') + language + QLatin1Char('/') +
                                        formName + QStringLiteral(".lng"));
}

bool LanguageAppliesAtStart(const QString &currentLanguage)
{
    QString name = currentLanguage;
    // Only spaces are removed, and the comparison is case-sensitive: " Eng lish" counts as
    // English, while "english" applies.
    name.remove(QLatin1Char(' '));
    return !name.isEmpty() && name != QLatin1String("English");
}

QStringList ListLanguages(const QString &programFolder)
{
    const QDir folder(QDir(programFolder).filePath(LanguagesFolder));
    // Only folders are listed, sorted by name without regard to case; files in Languages are
    // ignored.
    return folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QString TipFilePath(const QString &programFolder, const QString &language)
{
    const QString relative = language.isEmpty()
                                 ? LanguagesFolder + QStringLiteral("/TipOfToday.lng")
                                 : LanguagesFolder + QLatin1Char('/') + language + QStringLiteral("/TipOfToday.lng");
    return QDir(programFolder).filePath(relative);
}

QString ImportTipPath(const QString &programFolder, const QString &language)
{
    return QDir(programFolder).filePath(LanguagesFolder + QLatin1Char('/') + language +
                                        QStringLiteral("/ImportTip.lng"));
}

QUrl HelpPage(const QString &programFolder, const QString &language)
{
    const QDir folder(programFolder);
    const QString chinese = folder.filePath(QStringLiteral("Help/LexomancerHelp_CN.htm"));
    const QString english = folder.filePath(QStringLiteral("Help/LexomancerHelp_EN.htm"));
    // The Chinese page needs both the file and "Chinese" in the language name, case-sensitive;
    // otherwise the English page is tried.
    if (QFileInfo(chinese).isFile() && language.contains(QLatin1String("Chinese")))
        return QUrl::fromLocalFile(QFileInfo(chinese).absoluteFilePath());
    if (QFileInfo(english).isFile())
        return QUrl::fromLocalFile(QFileInfo(english).absoluteFilePath());
    // With neither help file present, the result is a URL for the program folder, with a trailing
    // slash.
    return QUrl::fromLocalFile(folder.absolutePath() + QLatin1Char('/'));
}

} // namespace lex
