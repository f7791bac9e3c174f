#pragma once
// The texts the programs compose while they run: captions with numbers in
// them, chart titles, questions and messages. Each has a key and an English
// text built in; a language gives its own in the file Texts.lng of its
// folder, section [Texts], one key=text a line, where \n stands for a line
// break and %1, %2 ... for the figures put in. A key the file lacks keeps
// its English text. The same file's key LanguageName is the language's
// name in itself, as the language list shows it.

#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace lex {

class TTexts {
public:
    // The built-in English texts.
    TTexts() = default;
    // The texts of Languages/<language>/Texts.lng under the program folder;
    // English for every key when the language or the file is missing.
    static TTexts load(const QString &programFolder, const QString &language);
    // The texts of one Texts.lng file.
    static TTexts fromFile(const QString &path);

    // The text of a key; a key that has no built-in text is returned as it is.
    QString operator()(const char *key) const;
    // Whether the key has a built-in text.
    static bool known(const QString &key);
    // Every key with a built-in text, in the order of the table.
    static QStringList keys();
    static QString english(const QString &key);
    // The locale of the language (key Locale): dates, weekdays and months.
    QLocale locale() const { return QLocale((*this)("Locale")); }

    // What the language's file named: key -> text.
    const QHash<QString, QString> &given() const { return m_given; }

private:
    QHash<QString, QString> m_given;
};

// The texts given, or the built-in English ones when none are.
const TTexts &TextsOrEnglish(const TTexts *texts);

// The name a language folder shows in the language list: LanguageName of
// its Texts.lng, or the folder's name when it gives none.
QString LanguageDisplayName(const QString &programFolder, const QString &language);

// The interface language for a first start: the folder (of those given)
// named after the system's language, letter case aside (Chinese on a Chinese
// system); otherwise the language set so far.
QString FirstStartLanguage(const QStringList &folders, const QString &systemLanguageName, const QString &current);

} // namespace lex
