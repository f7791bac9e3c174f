#pragma once
// Small pieces shared by every step of the word database build.

#include <QByteArray>
#include <QJsonDocument>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace lex::build {

// A build step failed; the message names the input at fault.
class BuildError : public std::runtime_error {
public:
    explicit BuildError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Receives remarks about skipped inputs ("no frequency list, ...").
using NoteSink = std::function<void(const QString &)>;

// The whole file, or a BuildError naming it.
QByteArray readFileBytes(const QString &path);

// The JSON document in `json`, or a BuildError naming `source` and where
// the text stops being JSON.
QJsonDocument parseJsonDocument(const QByteArray &json, const QString &source);

// Form used to compare words: trimmed and in lower case.
QString wordKey(const QString &word);

// The bases a stem left by a suffix may come from: the stem itself, with an
// "e" back ("hop" from "hoping": "hope"), with its "i" turned to "y"
// ("happi": "happy"), or with a doubled last consonant single ("stopp":
// "stop"). A stem in one vowel and one consonant tries the "e" first, as
// "hop" would have made "hopping".
QStringList baseSpellings(const QString &stem);

// True for characters of Chinese, Japanese and Korean scripts and for the
// full-width punctuation that comes with them.
bool isCjk(QChar c);
bool containsCjk(const QString &text);

// Replaces line breaks and runs of blanks with one blank and trims.
QString oneLine(const QString &text);

} // namespace lex::build
