/*
 * Reads word list files into study entries. ReadWordListFile size-checks the file and decodes its
 * bytes through DecodeListBytes, then refuses binary or undecodable text. It hands a list in
 * another trainer's format to ReadForeignList and otherwise parses each line with
 * ParseWordListLine. Accepted lines become tab-joined entries through MakeFileEntry, which
 * FileEntryWord and FileEntryMeaning split again, reading an entry without a tab at its "=".
 * readWordListEntries wraps the read and throws only when the file cannot be opened.
 */
#include "wordsets/uWordListFile.h"

#include "settings/uIniFile.h"
#include "wordsets/uForeignWordList.h"
#include "wordsets/uListEncoding.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace lex {

namespace {

constexpr int kMaxWord = kMaxListWord;
constexpr int kMaxMeaning = kMaxListMeaning;

bool isControl(QChar c)
{
    return IsListControl(c);
}

// Flattens the text through TIniFile::oneLine, cuts it to kMaxMeaning and drops one leading mark:
// "- to give up" gives "to give up", while "--x" keeps "-x".
QString cleanMeaning(const QString &text)
{
    QString m = TIniFile::oneLine(text).left(kMaxMeaning).trimmed();
    static const QString marks = QStringLiteral("!#$%&*-;@|");
    if (!m.isEmpty() && marks.contains(m.at(0)))
        m = m.mid(1).left(kMaxMeaning).trimmed();
    return m;
}

// The first "|" or tab, when it stands within the first kMaxWord characters.
qsizetype markedSeparator(const QString &line)
{
    // Past kMaxWord characters a "|" or tab is not taken, and the caller then splits at the first
    // blank.
    const qsizetype end = std::min<qsizetype>(line.size(), kMaxWord);
    for (qsizetype i = 0; i < end; ++i)
        if (line.at(i) == QLatin1Char('|') || line.at(i) == QLatin1Char('\t'))
            return i;
    return -1;
}

// The end-of-file mark of old DOS editors.
constexpr char16_t kDosEndOfFile = 0x1A;

// Text that no word list is: a NUL, or more than one character in twenty
// a control character other than a tab, a line or page break or the
// end-of-file mark.
bool looksBinary(const QString &text)
{
    static const QString textControls = QStringLiteral("\t\n\r\f\v") + QChar(kDosEndOfFile);
    qsizetype controls = 0;
    for (const QChar c : text) {
        if (c.unicode() == 0)
            return true;
        if (isControl(c) && !textControls.contains(c))
            ++controls;
    }
    // Example: 1000 characters with 50 counted controls give 1000, which is not more than 1000, so
    // the text passes; 51 give 1020 and the text is binary. Empty text is never binary by this
    // test.
    return controls * 20 > text.size();
}

QString fileName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

const QString &lineRule()
{
    static const QString rule =
        QStringLiteral("Each line holds one word, then \"|\", a tab or a blank and a short meaning; "
                       "lines that begin with \";\" are notes.");
    return rule;
}

} // namespace

bool IsListControl(QChar c) { return c.category() == QChar::Other_Control; }

bool ParseWordListLine(const QString &line, QString &word, QString &meaning)
{
    word.clear();
    meaning.clear();
    if (line.size() < 2)
        return false;
    // Example: "abandon|to give up" splits at 7. "abandon to give up" has no mark and splits at
    // its first blank. "abandon" alone has neither, so the whole line is the word and the meaning
    // stays empty.
    qsizetype sep = markedSeparator(line);
    if (sep < 0)
        sep = line.indexOf(QLatin1Char(' '));
    const QString w = (sep < 0 ? line : line.left(sep)).trimmed();
    // The limit is checked after trimming, so blanks before the separator do not count toward
    // kMaxWord.
    if (w.size() > kMaxWord || std::any_of(w.cbegin(), w.cend(), isControl))
        return false;
    word = w;
    if (sep >= 0)
        meaning = cleanMeaning(line.mid(sep + 1));
    return true;
}

QString MakeFileEntry(const QString &word, const QString &meaning)
{
    return word + QLatin1Char('\t') + meaning;
}

namespace {
QChar entrySeparator(const QString &entry)
{
    return entry.contains(QLatin1Char('\t')) ? QLatin1Char('\t') : QLatin1Char('=');
}
} // namespace

QString FileEntryWord(const QString &entry)
{
    return entry.section(entrySeparator(entry), 0, 0).trimmed();
}

QString FileEntryMeaning(const QString &entry)
{
    // The section from field 1 to the end keeps later separators inside the meaning: "a=b=c" gives
    // "b=c".
    return entry.section(entrySeparator(entry), 1).trimmed();
}

QString decodeWordListText(const QByteArray &bytes)
{
    const TListText decoded = DecodeListBytes(bytes, QString());
    // When decoding fails, the DecodeTextFile reading is returned rather than an error.
    return decoded.ok() ? decoded.text : DecodeTextFile(bytes);
}

TWordListRead ReadWordListFile(const QString &path)
{
    TWordListRead result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("The word list file \"%1\" cannot be read: %2")
                           .arg(fileName(path), file.errorString());
        return result;
    }
    // Checked before readAll, so an oversized file is never loaded. The message gives whole
    // megabytes, rounded down.
    if (file.size() > kMaxWordListFileSize) {
        result.error = QStringLiteral("The word list file \"%1\" is too large (%2 MB) to be a word list.")
                           .arg(fileName(path))
                           .arg(file.size() / (1024 * 1024));
        return result;
    }
    const QByteArray bytes = file.readAll();
    // UTF-16 text holds a zero byte for every ASCII character, so the raw NUL test below is
    // skipped when a UTF-16 byte order mark opens the file.
    const bool utf16 = bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff");
    const TListText decoded = DecodeListBytes(bytes, path);
    // Binary data is named as that, though its bytes are no encoding either.
    QString text = decoded.ok() ? decoded.text : DecodeTextFile(bytes);
    // A trailing end-of-file mark is dropped so that it never forms a line of its own.
    if (text.endsWith(QChar(kDosEndOfFile)))
        text.chop(1);
    if ((!utf16 && bytes.contains('\0')) || looksBinary(text)) {
        result.error = QStringLiteral("The word list file \"%1\" is not a text file: it holds binary data. "
                                      "Choose a word list saved as plain text.")
                           .arg(fileName(path));
        return result;
    }
    if (!decoded.ok()) {
        result.error = decoded.error;
        return result;
    }
    if (text.trimmed().isEmpty()) {
        result.error = QStringLiteral("The word list file \"%1\" is empty.").arg(fileName(path));
        return result;
    }
    // A list saved by another trainer (kvtml, CSV, a flashcard export) is
    // read in its own format: its title and column lines are no words.
    if (const TListFormat format = DetectListFormat(path, text); format != TListFormat::Plain) {
        const TForeignListRead foreign = ReadForeignList(path, text, format);
        result.entries = foreign.entries;
        result.error = foreign.error;
        result.skippedLines = foreign.skippedLines;
        return result;
    }

    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(lineBreak);
    int overlongLine = 0;
    qsizetype overlongLength = 0;
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines.at(n).trimmed();
        // Blank and note lines are neither taken nor counted in skippedLines.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        QString word, meaning;
        // Only the first overlong line is remembered, with its 1-based number and its length, for
        // the message given when no line yields a word.
        if (line.size() > kMaxWordListLineLength) {
            if (overlongLine == 0) {
                overlongLine = n + 1;
                overlongLength = line.size();
            }
            ++result.skippedLines;
        } else if (ParseWordListLine(line, word, meaning)) {
            result.entries << MakeFileEntry(word, meaning);
        } else {
            ++result.skippedLines;
        }
    }
    // Any accepted entry makes the read a success, however many lines were skipped.
    if (!result.entries.isEmpty())
        return result;
    if (overlongLine > 0)
        result.error = QStringLiteral("The word list file \"%1\" has no words: its line %2 is far too long "
                                      "(%3 characters) to be a word and its meaning. %4")
                           .arg(fileName(path))
                           .arg(overlongLine)
                           .arg(overlongLength)
                           .arg(lineRule());
    else
        result.error = QStringLiteral("The word list file \"%1\" has no words. %2").arg(fileName(path), lineRule());
    return result;
}

QStringList readWordListEntries(const QString &path)
{
    QFile file(path);
    // Only an unopenable file throws; any other failure of ReadWordListFile yields empty entries.
    // The file is closed before ReadWordListFile opens it again.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("The word list file \"%1\" cannot be read: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    file.close();
    return ReadWordListFile(path).entries;
}

} // namespace lex
