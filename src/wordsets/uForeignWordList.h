#pragma once
// Word lists saved by other vocabulary trainers: KDE's kvtml (Parley,
// KWordQuiz), CSV and tab-separated text (KWordQuiz, spreadsheets) and the
// plain-text export of flashcard programs ("#separator:tab" and the like at
// the top). They are read into the entries a word list gives (see
// MakeFileEntry), and the words of a set can be written as CSV or kvtml.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace lex {

enum class TListFormat {
    Plain,         // one word a line (uWordListFile.h)
    Kvtml,         // KDE vocabulary document, version 1 or 2
    Csv,           // comma separated, or semicolon separated
    Tsv,           // tab separated
    FlashcardText, // "#separator:..." / "#html:..." lines, then one note a line
};

// The format of a list, from its file name and its first lines: by the
// extension first (.kvtml, .csv, .tsv), then by the content. A file that
// starts with "#separator:" or "#html:" is a flashcard export even when it
// is named .csv or .tsv. An ordinary word list stays Plain even when its
// lines hold tabs or commas.
TListFormat DetectListFormat(const QString &fileName, const QString &text);

// What reading a list in another trainer's format gave.
struct TForeignListRead {
    // MakeFileEntry(word, meaning) of every row that gave a word, in file
    // order, duplicates kept.
    QStringList entries;
    // The list's title when the file names one (kvtml title, CSV "Title:",
    // flashcard "#deck:"); else empty.
    QString title;
    // Empty when the list gave words. Otherwise why not, in words for the
    // learner, naming the file and, when there is one, the first line that
    // could not be read. The entries are then empty.
    QString error;
    // Rows that gave no word or were refused (a word too long or holding a
    // control character, a field too long); blank rows are not counted.
    int skippedLines = 0;
    // The 1-based line the first of them starts on; 0 when none.
    int firstSkippedLine = 0;

    bool ok() const { return error.isEmpty(); }
};

// Reads a list in the format DetectListFormat finds. The text is the whole
// file, decoded (decodeWordListText). The first field or translation of a
// row is its word, the second its meaning; words and meanings are trimmed,
// a meaning made one line (OneLineMeaning) and cut at 255 characters.
// Header rows (CSV "Title:" lines, flashcard "#" lines and a first row
// naming the columns) give no words. A CSV or tab-separated row naming
// the columns can put the words in another column than the first
// ("Meaning,Word", "German,English"); a row too short to reach it has no
// word. Plain is not read here: the caller reads it line by line, and gets
// an error from this.
TForeignListRead ReadForeignList(const QString &fileName, const QString &text);
TForeignListRead ReadForeignList(const QString &fileName, const QString &text, TListFormat format);

// A meaning made one line, as lists hold it: each run of line breaks,
// with the blanks around it, becomes "; ", any other control character a
// blank; blanks at the ends go. Reading cuts it at kMaxListMeaning
// characters too; writing does not.
QString OneLineMeaning(const QString &text);

// One word of a set and its meaning, as written out.
struct TListWord {
    QString word, meaning;
};

// The words as CSV in UTF-8: a row "Word,Meaning", then one row a word; a
// field holding a comma, a quote or a line break is quoted; lines end in
// CR LF. The title is not written: programs that read CSV would take a
// title line for a word.
QByteArray WriteCsvList(const QList<TListWord> &words, const QString &title);

// The words as a KDE vocabulary document (kvtml 2.0) in UTF-8, as Parley
// and KWordQuiz read it: the word is translation 0, in English, the meaning
// translation 1, in the language meaningLocale names ("zh_CN", "de"); when
// it is empty, Chinese if a meaning holds Chinese characters, else English.
QByteArray WriteKvtmlList(const QList<TListWord> &words, const QString &title,
                          const QString &meaningLocale = QString());

} // namespace lex
