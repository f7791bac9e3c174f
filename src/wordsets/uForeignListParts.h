#pragma once
// What the readers and writers of other trainers' lists share: the
// cleaning of words and meanings, and the collector that takes a list's
// rows and says what was refused. uForeignWordList.cpp finds the format and
// hands the text to uDelimitedList.cpp (CSV, tab-separated text, flashcard
// exports) or uKvtmlList.cpp. Used only by those files.

#include "wordsets/uForeignWordList.h"

namespace lex::foreignlist {

bool isLineBreak(QChar c);

// The character at i; a null character past the end.
QChar charAt(const QString &text, qsizetype i);

// The text as one line: each run of line breaks, with the blanks around it,
// becomes "; ", any other control character a blank.
QString joinLines(const QString &text);

// The first n characters, one fewer when the n-th opens a surrogate pair.
QString cut(const QString &text, qsizetype n);

bool allBlank(const QStringList &fields);

// Markup dropped and the characters it names put in; <br>, <div>, <p>
// and <li> start a new line, line breaks in the markup are blanks.
QString htmlToListText(const QString &html);

// Why a row gave no word.
enum class TRefusal { NoWord, WordTooLong, ControlInWord, FieldTooLong, OpenQuote };

// Where a row holds its word and its meaning (0-based fields).
struct TColumns {
    qsizetype word = 0;
    qsizetype meaning = 1;
};

// Gathers the words of a list and what was refused.
class TCollector {
public:
    // A row with its word and meaning in the columns given; a row too
    // short to reach the word's column has no word. Fields holding markup
    // are made text when html. Blank rows count as refused only when
    // blankCounts.
    void addRow(int line, const QStringList &fields, TColumns columns = {}, bool html = false,
                bool blankCounts = false);
    void refuse(int line, TRefusal why, qsizetype length = 0);
    void setTitle(const QString &title);

    // The result; an error, naming the file, when no row gave a word. The
    // rule tells the learner how the format holds its words.
    TForeignListRead finish(const QString &fileName, const QString &rule);

private:
    QString firstRefusal() const;

    TForeignListRead m_read;
    TRefusal m_firstWhy = TRefusal::NoWord;
    qsizetype m_firstLength = 0;
};

TForeignListRead readDelimited(const QString &fileName, const QString &text, TListFormat format);
TForeignListRead readFlashcardText(const QString &fileName, const QString &text);
TForeignListRead readKvtml(const QString &fileName, const QString &text);

} // namespace lex::foreignlist
