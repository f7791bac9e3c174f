/*
 * Shared helpers of the foreign-list readers, and the entry point that picks a reader.
 * DetectListFormat guesses the format from the suffix and the first line. ReadForeignList strips
 * the file marks and hands the text to that format's reader. Each reader feeds its rows to a
 * TCollector, which keeps the accepted words, counts refused rows, and remembers only the first
 * refusal for the error it builds when no word came through.
 */
#include "wordsets/uForeignWordList.h"

#include "wordsets/uForeignListParts.h"
#include "wordsets/uWordListFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace lex {

namespace foreignlist {

// Besides CR and LF, the vertical tab, form feed, next-line character and the Unicode line and
// paragraph separators all count as line breaks.
bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

QChar charAt(const QString &text, qsizetype i)
{
    return i < text.size() ? text.at(i) : QChar();
}

QString joinLines(const QString &text)
{
    const QString t = text.trimmed();
    QString out;
    out.reserve(t.size());
    bool inBreak = false;
    for (const QChar c : t) {
        if (isLineBreak(c)) {
            inBreak = true;
            continue;
        }
        // A run of breaks and the blanks after it becomes one "; ", and blanks already written
        // before the run are dropped. For example, "a", a blank, two line breaks, two blanks and
        // "b" give "a; b".
        if (inBreak) {
            if (c.isSpace())
                continue;
            while (out.endsWith(QLatin1Char(' ')))
                out.chop(1);
            out += QLatin1String("; ");
            inBreak = false;
        }
        // Any character IsListControl accepts becomes a blank; line breaks never reach this point.
        out += IsListControl(c) ? QLatin1Char(' ') : c;
    }
    return out;
}

QString cut(const QString &text, qsizetype n)
{
    if (text.size() <= n)
        return text;
    // Keeps a surrogate pair whole: with n = 3 and the third character a high surrogate, only two
    // characters are kept.
    return text.left(text.at(n - 1).isHighSurrogate() ? n - 1 : n);
}

bool allBlank(const QStringList &fields)
{
    return std::all_of(fields.cbegin(), fields.cend(), [](const QString &f) { return f.trimmed().isEmpty(); });
}

void TCollector::addRow(int line, const QStringList &fields, TColumns columns, bool html, bool blankCounts)
{
    qsizetype longest = 0;
    for (const QString &f : fields)
        longest = std::max(longest, f.size());
    // Every field is checked, used or not, before any is cleaned; the refusal keeps the length for
    // its message.
    if (longest > kMaxWordListLineLength)
        return refuse(line, TRefusal::FieldTooLong, longest);
    const auto field = [&](qsizetype i) {
        // value() gives an empty string for a column past the row's end, so a short row ends as
        // NoWord.
        const QString f = fields.value(i);
        return html ? joinLines(htmlToListText(f)) : f.trimmed();
    };
    const QString word = field(columns.word);
    // Trimmed again because the cut can end on a blank.
    const QString meaning = cut(OneLineMeaning(field(columns.meaning)), kMaxListMeaning).trimmed();
    if (word.isEmpty()) {
        // A row blank in every field is passed over silently unless blankCounts is set.
        if (!allBlank(fields) || blankCounts)
            refuse(line, TRefusal::NoWord);
    } else if (word.size() > kMaxListWord) {
        refuse(line, TRefusal::WordTooLong);
    } else if (std::any_of(word.cbegin(), word.cend(), IsListControl)) {
        refuse(line, TRefusal::ControlInWord);
    } else {
        m_read.entries << MakeFileEntry(word, meaning);
    }
}

void TCollector::refuse(int line, TRefusal why, qsizetype length)
{
    // Every refusal is counted, but only the first one sets the line, reason and length that the
    // error reports.
    if (m_read.skippedLines++ == 0) {
        m_read.firstSkippedLine = line;
        m_firstWhy = why;
        m_firstLength = length;
    }
}

void TCollector::setTitle(const QString &title)
{
    m_read.title = cut(joinLines(title), kMaxListMeaning);
}

TForeignListRead TCollector::finish(const QString &fileName, const QString &rule)
{
    // Once any word has been read, refusals give no error; only skippedLines records them.
    if (!m_read.entries.isEmpty())
        return m_read;
    const QString name = QDir::toNativeSeparators(fileName);
    if (m_read.skippedLines == 0)
        m_read.error = QStringLiteral("The word list file \"%1\" has no words. %2").arg(name, rule);
    else
        m_read.error = QStringLiteral("The word list file \"%1\" has no words: %2. %3").arg(name, firstRefusal(), rule);
    return m_read;
}

QString TCollector::firstRefusal() const
{
    const int line = m_read.firstSkippedLine;
    switch (m_firstWhy) {
    case TRefusal::NoWord:
        return QStringLiteral("line %1 has no word").arg(line);
    case TRefusal::WordTooLong:
        return QStringLiteral("the word on line %1 is longer than %2 characters").arg(line).arg(kMaxListWord);
    case TRefusal::ControlInWord:
        return QStringLiteral("the word on line %1 holds a control character").arg(line);
    case TRefusal::FieldTooLong:
        return QStringLiteral("line %1 is far too long (%2 characters) to be a word and its meaning")
            .arg(line)
            .arg(m_firstLength);
    case TRefusal::OpenQuote:
        return QStringLiteral("a quotation mark on line %1 is never closed").arg(line);
    }
    return QString();
}

} // namespace foreignlist

namespace {

bool startsWithNoCase(const QString &text, const QString &prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

// The first line that is not blank, without the blanks and byte order
// mark before it.
QString firstLine(const QString &text)
{
    qsizetype pos = 0;
    // Skips whole blank lines too, so the line returned is the first one that holds text.
    while (pos < text.size() && (text.at(pos).isSpace() || text.at(pos) == QChar(0xFEFF)))
        ++pos;
    qsizetype end = pos;
    while (end < text.size() && text.at(end) != u'\n' && text.at(end) != u'\r')
        ++end;
    return text.mid(pos, end - pos);
}

// The text without a byte order mark before it and a DOS end-of-file
// mark after it.
QString withoutFileMarks(const QString &text)
{
    // Only one leading mark and one trailing mark are removed.
    QString t = text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    if (t.endsWith(QChar(0x1A)))
        t.chop(1);
    return t;
}

} // namespace

TListFormat DetectListFormat(const QString &fileName, const QString &text)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const QString first = firstLine(text);
    if (suffix == u"kvtml")
        return TListFormat::Kvtml;
    // A flashcard header wins over the suffix: a .csv file whose first line is "#separator:tab" is
    // read as flashcard text. Only a .kvtml suffix is decided before it.
    if (startsWithNoCase(first, QStringLiteral("#separator:")) || startsWithNoCase(first, QStringLiteral("#html:")))
        return TListFormat::FlashcardText;
    if (suffix == u"csv")
        return TListFormat::Csv;
    if (suffix == u"tsv")
        return TListFormat::Tsv;
    // With no known suffix the content decides: an XML or KVTML start, or a notes title line whose
    // separator after "title:" picks CSV or tab-separated text.
    if (startsWithNoCase(first, QStringLiteral("<?xml")) || startsWithNoCase(first, QStringLiteral("<kvtml")))
        return TListFormat::Kvtml;
    if (startsWithNoCase(first, QStringLiteral("title:,")) || startsWithNoCase(first, QStringLiteral("title:;")))
        return TListFormat::Csv;
    if (startsWithNoCase(first, QStringLiteral("title:\t")))
        return TListFormat::Tsv;
    return TListFormat::Plain;
}

TForeignListRead ReadForeignList(const QString &fileName, const QString &text)
{
    // Detection sees the text with its marks still on; firstLine skips a leading byte order mark
    // on its own.
    return ReadForeignList(fileName, text, DetectListFormat(fileName, text));
}

TForeignListRead ReadForeignList(const QString &fileName, const QString &text, TListFormat format)
{
    // Every reader gets the text without its file marks.
    const QString t = withoutFileMarks(text);
    switch (format) {
    case TListFormat::Kvtml:
        return foreignlist::readKvtml(fileName, t);
    case TListFormat::Csv:
    case TListFormat::Tsv:
        return foreignlist::readDelimited(fileName, t, format);
    case TListFormat::FlashcardText:
        return foreignlist::readFlashcardText(fileName, t);
    case TListFormat::Plain:
        break;
    }
    // Plain lists are not read here; the error tells the learner what kind of list they chose.
    TForeignListRead read;
    read.error = QStringLiteral("The word list file \"%1\" is a plain word list, one word a line, not a list "
                                "saved by another trainer.")
                     .arg(QDir::toNativeSeparators(fileName));
    return read;
}

QString OneLineMeaning(const QString &text)
{
    // joinLines turns control characters into blanks after its own trim, so a trailing one can
    // leave a blank that this trim removes.
    return foreignlist::joinLines(text).trimmed();
}

} // namespace lex
