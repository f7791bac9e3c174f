#pragma once
// Word list files: one word a line, optionally followed by a short meaning
// ("abandon|to give up", "abandon<TAB>to give up", "abandon to give up",
// "abandon - to give up").

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lex {

// Splits one line into word and meaning. Rejects a line of fewer than two
// characters, a word of more than 64 and a word holding a control
// character. The first "|" or tab within the first 64 characters
// separates, else the first blank; a leading ! # $ % & * - ; @ | of the
// meaning is dropped, and control characters in the meaning become blanks.
// The caller skips comment lines (";").
bool ParseWordListLine(const QString &line, QString &word, QString &meaning);

// The text of a word list file as DecodeListBytes (uListEncoding.h) reads
// it: UTF-16 after its byte order mark, the encoding an XML declaration
// names, else UTF-8 line by line with the other lines in the Chinese or the
// Western code page they look like. Bytes in no encoding it can tell are
// read as before, each line not UTF-8 as GB18030 (the code page of the
// lists learners have long shared); ReadWordListFile refuses them. A byte
// order mark is left out of the text.
QString decodeWordListText(const QByteArray &bytes);

// What reading a word list file gave.
struct TWordListRead {
    // The word and meaning of every accepted line (see MakeFileEntry), in
    // file order, duplicates kept.
    QStringList entries;
    // Empty when the file gave words. Otherwise why it gave none, in words
    // for the learner, naming the file: it cannot be read, is empty, holds
    // binary data rather than text, is in an encoding that cannot be told
    // (naming the line), is too large, or has no line that can be read as a
    // word (naming an overlong line when there is one). The entries are
    // then empty.
    QString error;
    // Lines neither comments nor blank that were not taken: too short, a
    // word too long or holding control characters, or a line too long.
    int skippedLines = 0;

    bool ok() const { return error.isEmpty(); }
};

// The longest word and meaning of a list; a word holding a control
// character is no word.
inline constexpr int kMaxListWord = 64;
inline constexpr int kMaxListMeaning = 255;
bool IsListControl(QChar c);

// Longest line that is read as a word and its meaning; longer lines are
// skipped.
inline constexpr int kMaxWordListLineLength = 4096;
// Largest file that is read as a word list.
inline constexpr qint64 kMaxWordListFileSize = 64 * 1024 * 1024;

TWordListRead ReadWordListFile(const QString &path);

// An entry of a word list as the study session holds it: the word and its
// meaning, apart by a tab, which no word of a list holds (a word may hold
// "=", a meaning anything). An entry without a tab is read as
// "word=meaning".
QString MakeFileEntry(const QString &word, const QString &meaning);
QString FileEntryWord(const QString &entry);
QString FileEntryMeaning(const QString &entry);

// The entries of ReadWordListFile; empty when the file gives no words. A
// file that cannot be opened is a std::runtime_error naming it.
QStringList readWordListEntries(const QString &path);

} // namespace lex
