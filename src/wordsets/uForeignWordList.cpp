#include "wordsets/uForeignWordList.h"

#include "wordsets/uWordListFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace lex {

namespace {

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

// The character at i; a null character past the end.
QChar charAt(const QString &text, qsizetype i)
{
    return i < text.size() ? text.at(i) : QChar();
}

bool startsWithNoCase(const QString &text, const QString &prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

// The text as one line: each run of line breaks, with the blanks around it,
// becomes "; ", any other control character a blank.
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
        if (inBreak) {
            if (c.isSpace())
                continue;
            while (out.endsWith(QLatin1Char(' ')))
                out.chop(1);
            out += QLatin1String("; ");
            inBreak = false;
        }
        out += IsListControl(c) ? QLatin1Char(' ') : c;
    }
    return out;
}

// The first n characters, one fewer when the n-th opens a surrogate pair.
QString cut(const QString &text, qsizetype n)
{
    if (text.size() <= n)
        return text;
    return text.left(text.at(n - 1).isHighSurrogate() ? n - 1 : n);
}

QString decodeEntity(QStringView name)
{
    static const struct {
        const char16_t *name;
        char16_t c;
    } named[] = {{u"nbsp", u' '}, {u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}};
    for (const auto &n : named)
        if (name.compare(QStringView(n.name), Qt::CaseInsensitive) == 0)
            return QString(QChar(n.c));
    if (name.size() < 2 || name.front() != u'#')
        return QString();
    bool ok = false;
    const bool hex = name.at(1) == u'x' || name.at(1) == u'X';
    const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
    if (!ok || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
        return QString();
    const char32_t ucs4 = code;
    return QString::fromUcs4(&ucs4, 1);
}

// Markup dropped and the characters it names put in; <br>, <div>, <p>
// and <li> start a new line, line breaks in the markup are blanks.
QString htmlToText(const QString &html)
{
    static const QStringList breakTags = {QStringLiteral("br"), QStringLiteral("div"), QStringLiteral("p"),
                                          QStringLiteral("li")};
    QString out;
    out.reserve(html.size());
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html.at(i);
        const QChar next = charAt(html, i + 1);
        if (c == u'<' && (next.isLetter() || next == u'/' || next == u'!')) {
            const qsizetype end = html.indexOf(QLatin1Char('>'), i);
            if (end < 0) {
                out += html.mid(i);
                break;
            }
            qsizetype n = next == u'/' ? i + 2 : i + 1;
            const qsizetype nameStart = n;
            while (n < end && html.at(n).isLetterOrNumber())
                ++n;
            if (breakTags.contains(html.mid(nameStart, n - nameStart).toLower()))
                out += QLatin1Char('\n');
            i = end;
        } else if (c == u'&') {
            const qsizetype end = QStringView(html).mid(i, 10).indexOf(u';') + i; // "&#x10FFFF;" at most
            const QString decoded = end > i + 1 ? decodeEntity(QStringView(html).mid(i + 1, end - i - 1)) : QString();
            if (decoded.isEmpty()) {
                out += c;
            } else {
                out += decoded;
                i = end;
            }
        } else {
            out += isLineBreak(c) || c == u'\t' ? QLatin1Char(' ') : c;
        }
    }
    return out;
}

bool allBlank(const QStringList &fields)
{
    return std::all_of(fields.cbegin(), fields.cend(), [](const QString &f) { return f.trimmed().isEmpty(); });
}

// Why a row gave no word.
enum class TRefusal { NoWord, WordTooLong, ControlInWord, FieldTooLong, OpenQuote };

// Gathers the words of a list and what was refused.
class TCollector {
public:
    // A row whose first field is the word and second the meaning. Blank
    // rows count as refused only when blankCounts.
    void addRow(int line, const QStringList &fields, bool html = false, bool blankCounts = false)
    {
        qsizetype longest = 0;
        for (const QString &f : fields)
            longest = std::max(longest, f.size());
        if (longest > kMaxWordListLineLength)
            return refuse(line, TRefusal::FieldTooLong, longest);
        const auto field = [&](qsizetype i) {
            const QString f = fields.value(i);
            return html ? joinLines(htmlToText(f)) : f.trimmed();
        };
        const QString word = field(0);
        const QString meaning = cut(joinLines(field(1)), kMaxListMeaning).trimmed();
        if (word.isEmpty()) {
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

    void refuse(int line, TRefusal why, qsizetype length = 0)
    {
        if (m_read.skippedLines++ == 0) {
            m_read.firstSkippedLine = line;
            m_firstWhy = why;
            m_firstLength = length;
        }
    }

    void setTitle(const QString &title) { m_read.title = cut(joinLines(title), kMaxListMeaning); }

    // The result; an error, naming the file, when no row gave a word.
    TForeignListRead finish(const QString &fileName, const QString &rule)
    {
        if (!m_read.entries.isEmpty())
            return m_read;
        const QString name = QDir::toNativeSeparators(fileName);
        if (m_read.skippedLines == 0)
            m_read.error = QStringLiteral("The word list file \"%1\" has no words. %2").arg(name, rule);
        else
            m_read.error =
                QStringLiteral("The word list file \"%1\" has no words: %2. %3").arg(name, firstRefusal(), rule);
        return m_read;
    }

private:
    QString firstRefusal() const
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

    TForeignListRead m_read;
    TRefusal m_firstWhy = TRefusal::NoWord;
    qsizetype m_firstLength = 0;
};

// One record of delimited text and the line it starts on.
struct TRow {
    QStringList fields;
    int line = 0;
    bool openQuote = false; // a quoted field never closed: the row is its first line, refused
};

// Splits delimited text into records: a field that starts with a quote
// runs to the next lone quote and may hold separators and line breaks; a
// doubled quote inside it is one quote.
class TRowReader {
public:
    TRowReader(const QString &text, QChar separator, qsizetype pos = 0, int line = 1)
        : m_text(text), m_sep(separator), m_pos(pos), m_line(line)
    {}

    bool atEnd() const { return m_pos >= m_text.size(); }

    TRow next()
    {
        TRow row;
        row.line = m_line;
        for (;;) {
            QString field;
            if (m_pos < m_text.size() && m_text.at(m_pos) == u'"') {
                const qsizetype quotePos = m_pos;
                if (!readQuoted(field)) {
                    m_pos = quotePos;
                    m_line = row.line;
                    while (!atEnd() && !isRecordEnd(m_text.at(m_pos)))
                        ++m_pos;
                    skipLineEnd();
                    row.openQuote = true;
                    return row;
                }
            }
            const qsizetype start = m_pos;
            while (!atEnd() && m_text.at(m_pos) != m_sep && !isRecordEnd(m_text.at(m_pos)))
                ++m_pos;
            field += QStringView(m_text).mid(start, m_pos - start);
            row.fields << field;
            if (!atEnd() && m_text.at(m_pos) == m_sep) {
                ++m_pos;
                continue;
            }
            skipLineEnd();
            return row;
        }
    }

private:
    static bool isRecordEnd(QChar c) { return c == u'\n' || c == u'\r'; }

    // After the opening quote at m_pos: the field up to its closing quote.
    bool readQuoted(QString &field)
    {
        ++m_pos;
        for (;;) {
            const qsizetype quote = m_text.indexOf(QLatin1Char('"'), m_pos);
            if (quote < 0)
                return false;
            const QStringView quoted = QStringView(m_text).mid(m_pos, quote - m_pos);
            m_line += int(quoted.count(u'\n') + quoted.count(u'\r') - quoted.count(u"\r\n"));
            field += quoted;
            m_pos = quote + 1;
            if (m_pos < m_text.size() && m_text.at(m_pos) == u'"') {
                field += QLatin1Char('"');
                ++m_pos;
            } else {
                return true;
            }
        }
    }

    void skipLineEnd()
    {
        if (atEnd())
            return;
        if (m_text.at(m_pos) == u'\r' && charAt(m_text, m_pos + 1) == u'\n')
            ++m_pos;
        ++m_pos;
        ++m_line;
    }

    const QString &m_text;
    QChar m_sep;
    qsizetype m_pos;
    int m_line;
};

// A line of the block KWordQuiz writes above its columns ("Title:,Basics").
bool isNoteKey(const QString &field)
{
    static const QStringList keys = {QStringLiteral("title:"), QStringLiteral("author:"), QStringLiteral("license:"),
                                     QStringLiteral("comment:")};
    return keys.contains(field.trimmed().toLower());
}

// A first field that names the word column.
bool isColumnName(const QString &field)
{
    static const QStringList names = {QStringLiteral("word"),       QStringLiteral("words"),
                                      QStringLiteral("term"),       QStringLiteral("front"),
                                      QStringLiteral("question"),   QStringLiteral("english"),
                                      QStringLiteral("vocabulary"), QStringLiteral("expression")};
    return names.contains(field.trimmed().toLower());
}

// Semicolons when the first line below the notes has semicolons and no commas.
QChar csvSeparator(const QString &text)
{
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), pos);
        if (end < 0)
            end = text.size();
        const QStringView line = QStringView(text).mid(pos, end - pos).trimmed();
        pos = end + 1;
        const auto mark = std::find_if(line.cbegin(), line.cend(), [](QChar c) { return c == u',' || c == u';'; });
        if (line.isEmpty() || isNoteKey(QStringView(line.cbegin(), mark).toString()))
            continue;
        return line.contains(u';') && !line.contains(u',') ? QLatin1Char(';') : QLatin1Char(',');
    }
    return QLatin1Char(',');
}

TForeignListRead readDelimited(const QString &fileName, const QString &text, TListFormat format)
{
    const bool tabs = format == TListFormat::Tsv;
    TRowReader rows(text, tabs ? QLatin1Char('\t') : csvSeparator(text));
    TCollector out;
    enum { Start, Notes, Words } state = Start;
    while (!rows.atEnd()) {
        const TRow row = rows.next();
        if (row.openQuote) {
            out.refuse(row.line, TRefusal::OpenQuote);
            state = Words;
            continue;
        }
        if (allBlank(row.fields))
            continue;
        const QString &first = row.fields.first();
        if (state == Start && isNoteKey(first)) {
            state = Notes;
        } else if (state == Start) {
            state = Words;
            if (isColumnName(first))
                continue;
        } else if (state == Notes && !isNoteKey(first)) {
            state = Words; // the row naming the columns
            continue;
        }
        if (state == Notes) {
            if (first.trimmed().compare(QLatin1String("title:"), Qt::CaseInsensitive) == 0)
                out.setTitle(row.fields.value(1));
            continue;
        }
        out.addRow(row.line, row.fields);
    }
    return out.finish(fileName, tabs ? QStringLiteral("Each row of a tab-separated word list holds a word, a tab "
                                                      "and its meaning.")
                                     : QStringLiteral("Each row of a CSV word list holds a word, a comma and "
                                                      "its meaning."));
}

TForeignListRead readFlashcardText(const QString &fileName, const QString &text)
{
    TCollector out;
    QChar separator = QLatin1Char('\t');
    bool html = true;
    QList<int> dropped; // 0-based columns holding a deck, note type, tags or id
    qsizetype pos = 0;
    int line = 1;
    while (pos < text.size() && text.at(pos) == u'#') {
        qsizetype end = text.indexOf(QLatin1Char('\n'), pos);
        if (end < 0)
            end = text.size();
        QString header = text.mid(pos, end - pos);
        if (header.endsWith(QLatin1Char('\r')))
            header.chop(1);
        pos = end + 1;
        ++line;
        const qsizetype colon = header.indexOf(QLatin1Char(':'));
        const QString key = header.mid(1, colon - 1).trimmed().toLower();
        const QString value = colon < 0 ? QString() : header.mid(colon + 1);
        if (key == u"separator") {
            static const QStringList names = {QStringLiteral("tab"),       QStringLiteral("comma"),
                                              QStringLiteral("semicolon"), QStringLiteral("pipe"),
                                              QStringLiteral("space"),     QStringLiteral("colon")};
            static const QString marks = QStringLiteral("\t,;| :");
            const qsizetype named = names.indexOf(value.trimmed().toLower());
            if (named >= 0)
                separator = marks.at(named);
            else if (value.size() == 1)
                separator = value.at(0);
        } else if (key == u"html") {
            html = value.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
        } else if (key == u"deck") {
            out.setTitle(value);
        } else if (key.endsWith(QLatin1String(" column"))) {
            bool ok = false;
            const int column = value.trimmed().toInt(&ok);
            if (ok && column > 0)
                dropped << column - 1;
        }
    }
    std::sort(dropped.begin(), dropped.end(), std::greater<int>());
    dropped.erase(std::unique(dropped.begin(), dropped.end()), dropped.end());
    TRowReader rows(text, separator, pos, line);
    while (!rows.atEnd()) {
        TRow row = rows.next();
        if (row.openQuote) {
            out.refuse(row.line, TRefusal::OpenQuote);
            continue;
        }
        for (const int column : dropped)
            if (column < row.fields.size())
                row.fields.removeAt(column);
        out.addRow(row.line, row.fields, html);
    }
    return out.finish(fileName, QStringLiteral("Each note of a flashcard export holds the word in its first "
                                               "field and its meaning in the second."));
}

// The text of an element, markup inside it dropped.
QString elementText(QXmlStreamReader &xml)
{
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

// kvtml 2: <entry><translation id="0"><text>word</text></translation>
// <translation id="1"><text>meaning</text></translation></entry>.
void readEntry(QXmlStreamReader &xml, TCollector &out)
{
    const int line = int(xml.lineNumber());
    QString texts[2];
    while (xml.readNextStartElement()) {
        const QStringView id = xml.attributes().value(QLatin1String("id")).trimmed();
        const int n = xml.name() == u"translation" && (id == u"0" || id == u"1") ? id.toInt() : -1;
        while (n >= 0 && xml.readNextStartElement()) {
            if (xml.name() == u"text")
                texts[n] = elementText(xml);
            else
                xml.skipCurrentElement();
        }
        if (n < 0)
            xml.skipCurrentElement();
    }
    out.addRow(line, {texts[0], texts[1]}, false, true);
}

// kvtml 1: <e><o>word</o><t>meaning</t><t>another</t></e>.
void readOldEntry(QXmlStreamReader &xml, TCollector &out)
{
    const int line = int(xml.lineNumber());
    QString word, meaning;
    bool haveMeaning = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"o") {
            word = elementText(xml);
        } else if (xml.name() == u"t" && !haveMeaning) {
            meaning = elementText(xml);
            haveMeaning = true;
        } else {
            xml.skipCurrentElement();
        }
    }
    out.addRow(line, {word, meaning}, false, true);
}

TForeignListRead readKvtml(const QString &fileName, const QString &text)
{
    const QString name = QDir::toNativeSeparators(fileName);
    TForeignListRead failed;
    QXmlStreamReader xml(text);
    if (xml.readNextStartElement() && xml.name() != u"kvtml") {
        failed.error = QStringLiteral("The word list file \"%1\" is not a KDE vocabulary file (kvtml): it holds "
                                      "other XML.")
                           .arg(name);
        return failed;
    }
    TCollector out;
    out.setTitle(xml.attributes().value(QLatin1String("title")).toString()); // kvtml 1
    while (xml.readNextStartElement()) {
        if (xml.name() == u"information" || xml.name() == u"entries") { // kvtml 2: title, entries
            while (xml.readNextStartElement()) {
                if (xml.name() == u"title")
                    out.setTitle(elementText(xml));
                else if (xml.name() == u"entry")
                    readEntry(xml, out);
                else
                    xml.skipCurrentElement();
            }
        } else if (xml.name() == u"e") { // kvtml 1
            readOldEntry(xml, out);
        } else {
            xml.skipCurrentElement();
        }
    }
    while (!xml.atEnd())
        xml.readNext();
    if (!xml.hasError())
        return out.finish(fileName, QStringLiteral("A KDE vocabulary file (kvtml) gives the first translation of "
                                                   "each entry as the word and the second as its meaning."));
    QString why = xml.errorString();
    if (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    if (text.trimmed().isEmpty())
        failed.error = QStringLiteral("The word list file \"%1\" is empty.").arg(name);
    else
        failed.error = QStringLiteral("The word list file \"%1\" is not a readable KDE vocabulary file (kvtml): "
                                      "its XML goes wrong on line %2 (%3).")
                           .arg(name)
                           .arg(xml.lineNumber())
                           .arg(why);
    return failed;
}

// The first line that is not blank, without the blanks and byte order
// mark before it.
QString firstLine(const QString &text)
{
    qsizetype pos = 0;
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
    if (startsWithNoCase(first, QStringLiteral("#separator:")) || startsWithNoCase(first, QStringLiteral("#html:")))
        return TListFormat::FlashcardText;
    if (suffix == u"csv")
        return TListFormat::Csv;
    if (suffix == u"tsv")
        return TListFormat::Tsv;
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
    return ReadForeignList(fileName, text, DetectListFormat(fileName, text));
}

TForeignListRead ReadForeignList(const QString &fileName, const QString &text, TListFormat format)
{
    const QString t = withoutFileMarks(text);
    switch (format) {
    case TListFormat::Kvtml:
        return readKvtml(fileName, t);
    case TListFormat::Csv:
    case TListFormat::Tsv:
        return readDelimited(fileName, t, format);
    case TListFormat::FlashcardText:
        return readFlashcardText(fileName, t);
    case TListFormat::Plain:
        break;
    }
    TForeignListRead read;
    read.error = QStringLiteral("The word list file \"%1\" is a plain word list, one word a line, not a list "
                                "saved by another trainer.")
                     .arg(QDir::toNativeSeparators(fileName));
    return read;
}

QByteArray WriteCsvList(const QList<TListWord> &words, [[maybe_unused]] const QString &title)
{
    const auto field = [](const QString &text) {
        if (!std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c == u',' || c == u'"' || isLineBreak(c); }))
            return text;
        QString quoted = text;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + quoted + QLatin1Char('"');
    };
    QString csv = QStringLiteral("Word,Meaning\r\n");
    for (const TListWord &w : words)
        csv += field(w.word) + QLatin1Char(',') + field(w.meaning) + QLatin1String("\r\n");
    return csv.toUtf8();
}

namespace {

// The text without the characters XML 1.0 cannot hold, put as blanks.
QString xmlText(const QString &text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = out.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < out.size() && out.at(i + 1).isLowSurrogate())
            ++i;
        else if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF ||
                 QChar::isSurrogate(c))
            out[i] = QLatin1Char(' ');
    }
    return out;
}

// Elements <element id="0"><child>..</child></element>, one a text.
void writeNumbered(QXmlStreamWriter &xml, const QString &element, const QString &child, const QStringList &texts)
{
    for (qsizetype i = 0; i < texts.size(); ++i) {
        xml.writeStartElement(element);
        xml.writeAttribute(QStringLiteral("id"), QString::number(i));
        xml.writeTextElement(child, xmlText(texts.at(i)));
        xml.writeEndElement();
    }
}

} // namespace

QByteArray WriteKvtmlList(const QList<TListWord> &words, const QString &title, const QString &meaningLocale)
{
    QString locale = meaningLocale;
    if (locale.isEmpty()) {
        const bool chinese = std::any_of(words.cbegin(), words.cend(), [](const TListWord &w) {
            return std::any_of(w.meaning.cbegin(), w.meaning.cend(),
                               [](QChar c) { return c.script() == QChar::Script_Han; });
        });
        locale = chinese ? QStringLiteral("zh_CN") : QStringLiteral("en");
    }
    const QLocale::Language language = QLocale(locale).language();
    const QString languageName = language == QLocale::C ? locale : QLocale::languageToString(language);

    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">"));
    xml.writeStartElement(QStringLiteral("kvtml"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("information"));
    xml.writeTextElement(QStringLiteral("generator"), QStringLiteral("Lexomancer"));
    xml.writeTextElement(QStringLiteral("title"), xmlText(title));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("identifiers"));
    for (int i = 0; i < 2; ++i) {
        xml.writeStartElement(QStringLiteral("identifier"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(i));
        xml.writeTextElement(QStringLiteral("name"), i == 0 ? QStringLiteral("English") : languageName);
        xml.writeTextElement(QStringLiteral("locale"), i == 0 ? QStringLiteral("en") : locale);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("entries"));
    for (qsizetype n = 0; n < words.size(); ++n) {
        xml.writeStartElement(QStringLiteral("entry"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(n));
        writeNumbered(xml, QStringLiteral("translation"), QStringLiteral("text"),
                      {words.at(n).word, words.at(n).meaning});
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return out;
}

} // namespace lex
