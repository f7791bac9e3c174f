// Delimited lists: CSV (commas or semicolons), tab-separated text and the
// plain-text export of flashcard programs; and the writing of CSV.

#include "wordsets/uForeignListParts.h"

#include <algorithm>

namespace lex {

namespace foreignlist {

namespace {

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

// A row keeps this many fields; those after it are read past. No list
// holds its word or meaning further right, and a line of a million commas
// does not become a million fields.
constexpr qsizetype kMaxRowFields = 64;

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
            if (row.fields.size() < kMaxRowFields) {
                field += QStringView(m_text).mid(start, m_pos - start);
                row.fields << field;
            }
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

bool isNamed(const QString &field, const QStringList &names)
{
    return names.contains(field.trimmed().toLower());
}

// A line of the block KWordQuiz writes above its columns ("Title:,Basics").
bool isNoteKey(const QString &field)
{
    static const QStringList keys = {QStringLiteral("title:"), QStringLiteral("author:"), QStringLiteral("license:"),
                                     QStringLiteral("comment:")};
    return isNamed(field, keys);
}

// The names a row naming the columns gives the words' column.
const QStringList &wordColumnNames()
{
    static const QStringList names = {QStringLiteral("word"),       QStringLiteral("words"),
                                      QStringLiteral("term"),       QStringLiteral("front"),
                                      QStringLiteral("question"),   QStringLiteral("english"),
                                      QStringLiteral("vocabulary"), QStringLiteral("expression"),
                                      QStringLiteral("单词"),       QStringLiteral("英文")};
    return names;
}

// The names it gives the meanings' column.
const QStringList &meaningColumnNames()
{
    static const QStringList names = {
        QStringLiteral("meaning"),     QStringLiteral("meanings"), QStringLiteral("definition"),
        QStringLiteral("translation"), QStringLiteral("back"),     QStringLiteral("answer"),
        QStringLiteral("chinese"),     QStringLiteral("释义"),     QStringLiteral("中文")};
    return names;
}

// The first field, besides the one skipped, named one of the names; -1 for none.
qsizetype namedColumn(const QStringList &fields, const QStringList &names, qsizetype skipped = -1)
{
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (i != skipped && isNamed(fields.at(i), names))
            return i;
    return -1;
}

// A first row that names the columns: its first field names the words'
// column, or the meanings' while a later field names the words'.
bool namesColumns(const QStringList &fields)
{
    const QString &first = fields.first();
    return isNamed(first, wordColumnNames()) ||
           (isNamed(first, meaningColumnNames()) && namedColumn(fields, wordColumnNames()) > 0);
}

// The columns a row naming them gives: the words' is the first named like
// it, else the first; the meanings' the first other named like it, else
// the first other.
TColumns columnsNamedBy(const QStringList &fields)
{
    TColumns columns;
    columns.word = std::max<qsizetype>(namedColumn(fields, wordColumnNames()), 0);
    const qsizetype meaning = namedColumn(fields, meaningColumnNames(), columns.word);
    columns.meaning = meaning >= 0 ? meaning : columns.word == 0 ? 1 : 0;
    return columns;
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

} // namespace

QString htmlToListText(const QString &html)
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

TForeignListRead readDelimited(const QString &fileName, const QString &text, TListFormat format)
{
    const bool tabs = format == TListFormat::Tsv;
    TRowReader rows(text, tabs ? QLatin1Char('\t') : csvSeparator(text));
    TCollector out;
    TColumns columns;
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
            if (namesColumns(row.fields)) {
                columns = columnsNamedBy(row.fields);
                continue;
            }
        } else if (state == Notes && !isNoteKey(first)) {
            state = Words; // the row naming the columns
            columns = columnsNamedBy(row.fields);
            continue;
        }
        if (state == Notes) {
            if (first.trimmed().compare(QLatin1String("title:"), Qt::CaseInsensitive) == 0)
                out.setTitle(row.fields.value(1));
            continue;
        }
        out.addRow(row.line, row.fields, columns);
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
        out.addRow(row.line, row.fields, TColumns(), html);
    }
    return out.finish(fileName, QStringLiteral("Each note of a flashcard export holds the word in its first "
                                               "field and its meaning in the second."));
}

} // namespace foreignlist

QByteArray WriteCsvList(const QList<TListWord> &words, [[maybe_unused]] const QString &title)
{
    const auto field = [](const QString &text) {
        if (!std::any_of(text.cbegin(), text.cend(),
                         [](QChar c) { return c == u',' || c == u'"' || foreignlist::isLineBreak(c); }))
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

} // namespace lex
