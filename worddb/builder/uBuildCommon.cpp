/*
 * Helpers the build steps share. Reading a file and parsing JSON both turn failure into a
 * BuildError whose message names the input. wordKey, the CJK tests and oneLine each depend on
 * their argument alone. baseSpellings guesses which base words a stem left after removing a suffix
 * may come from.
 */
#include "uBuildCommon.h"

#include <QFile>

namespace lex::build {

QJsonDocument parseJsonDocument(const QByteArray &json, const QString &source)
{
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Any parse error throws. The offset is the character position where the text stops being
    // valid JSON, so the message points into the named file.
    if (error.error != QJsonParseError::NoError)
        throw BuildError(QStringLiteral("%1: not valid JSON at offset %2 (%3)")
                             .arg(source)
                             .arg(error.offset)
                             .arg(error.errorString()));
    return doc;
}

// The message is kept twice: as a UTF-8 std::string for what(), and as the QString that message()
// returns unchanged.
BuildError::BuildError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BuildError(QStringLiteral("%1: cannot read the file (%2)")
                             .arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll reports no failure itself, so the device error is checked afterwards to catch a read
    // that breaks off partway.
    if (file.error() != QFileDevice::NoError)
        throw BuildError(QStringLiteral("%1: cannot read the file (%2)")
                             .arg(path, file.errorString()));
    return bytes;
}

QString wordKey(const QString &word) { return word.trimmed().toLower(); }

bool isCjk(QChar c)
{
    const char16_t u = c.unicode();
    // The ranges cover only the Basic Multilingual Plane. A character outside it arrives as two
    // surrogate halves, and neither half falls in these ranges.
    return (u >= 0x2E80 && u <= 0x9FFF)    // radicals, kana, CJK symbols, ideographs
           || (u >= 0xAC00 && u <= 0xD7AF) // Hangul
           || (u >= 0xF900 && u <= 0xFAFF) // compatibility ideographs
           || (u >= 0xFF00 && u <= 0xFFEF); // full-width forms
}

bool containsCjk(const QString &text)
{
    for (QChar c : text)
        if (isCjk(c))
            return true;
    return false;
}

QString oneLine(const QString &text) { return text.simplified(); }

QStringList baseSpellings(const QString &stem)
{
    static const QString vowels = QStringLiteral("aeiou");
    const qsizetype n = stem.size();
    // For "hop", the middle letter 'o' is a vowel, 'h' is not, and 'p' is not in "aeiouwxy", so
    // "hope" is tried before "hop". For "stay" the final 'y' prevents this, giving "stay" and then
    // "staye".
    const bool vowelConsonant = n >= 3 && vowels.contains(stem[n - 2]) && !vowels.contains(stem[n - 3]) &&
                                !QStringLiteral("aeiouwxy").contains(stem[n - 1]);
    QStringList out = vowelConsonant ? QStringList{stem + QLatin1Char('e'), stem}
                                     : QStringList{stem, stem + QLatin1Char('e')};
    // "happi" adds "happy" after "happi" and "happie".
    if (stem.endsWith(QLatin1Char('i')))
        out << stem.chopped(1) + QLatin1Char('y');
    // A doubled final consonant of a stem of at least three letters adds the single form: "stopp"
    // gives "stoppe", "stopp" and then "stop". A doubled vowel ("agree") adds nothing.
    if (n >= 3 && stem.back() == stem[n - 2] && !vowels.contains(stem.back()))
        out << stem.chopped(1);
    return out;
}

} // namespace lex::build
