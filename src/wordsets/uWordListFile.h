#pragma once
// Word list files: one word a line, optionally followed by a short meaning
// ("abandon|to give up", "abandon to give up", "abandon - to give up").

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lex {

// Splits one line into word and meaning. Rejects a line of fewer than two
// characters and a word of more than 64. The first "|" within the first 64
// characters separates, else the first blank; a leading ! # $ % & * - ; @ |
// of the meaning is dropped. The caller skips comment lines (";").
bool ParseWordListLine(const QString &line, QString &word, QString &meaning);

// The text of a word list file: UTF-8, or GB18030 (the code page of the
// lists learners have long shared) when the bytes are not valid UTF-8.
QString decodeWordListText(const QByteArray &bytes);

// The entries "word=meaning" of every accepted line, in file order,
// duplicates kept. A file that cannot be read is a std::runtime_error
// naming it; nothing is returned then.
QStringList readWordListEntries(const QString &path);

} // namespace lex
