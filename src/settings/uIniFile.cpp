/*
 * Turns the bytes of a settings file into text and keeps that text as a list of parsed lines, each
 * holding its original wording, its kind and its trimmed name. A read finds a section by its
 * header, then a key within the lines up to the next header. A write edits, inserts or appends
 * single lines, so every untouched line comes back out of text() exactly as it went in. Until load
 * or loadText fills the lines, every read returns its default.
 */
#include "settings/uIniFile.h"
#include "data/uSafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace lex {

namespace {

// The learners' older settings files were written in the Chinese code page.
constexpr const char *LegacyEncoding = "GB18030";

// Strict UTF-8 comes first; only a line that fails it is read again in the legacy code page. The
// local 8-bit codec is the last resort, used when the decoder cannot provide that code page.
QString decodeLine(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder legacy(LegacyEncoding, QStringDecoder::Flag::Stateless);
    if (legacy.isValid())
        return legacy.decode(bytes);
    return QString::fromLocal8Bit(bytes);
}

// True for every character that could end or split a line: the C0 and C1 controls (tab, CR, LF,
// NUL and DEL among them) and the Unicode line and paragraph separators.
bool breaksLine(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line
        || category == QChar::Separator_Paragraph;
}

QString fileError(const QString &path, const QString &action, const QString &reason)
{
    return QStringLiteral("Cannot %1 %2: %3").arg(action, QDir::toNativeSeparators(path), reason);
}

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace

// Line by line, so that a line in another encoding than the rest (a value
// pasted from elsewhere, an edit in another editor) spoils only itself.
QString DecodeTextFile(const QByteArray &bytes)
{
    // A UTF-16 byte order mark sets the encoding of the whole file, which is then decoded in one
    // go, without the per-line fallback; the two mark bytes are dropped.
    const bool littleEndian = bytes.startsWith("\xff\xfe");
    if (littleEndian || bytes.startsWith("\xfe\xff")) {
        QStringDecoder utf16(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        return utf16.decode(QByteArrayView(bytes).sliced(2));
    }
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xef\xbb\xbf"))
        rest = rest.sliced(3);
    QString text;
    text.reserve(rest.size());
    // Splits on LF only, so the CR of a CR LF ending stays on its line; being ASCII, it decodes
    // the same either way. Example: "a\r\nb" becomes "a\r", then "\n", then "b".
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView line = end < 0 ? rest : rest.first(end);
        text += decodeLine(line);
        if (end < 0)
            break;
        text += QLatin1Char('\n');
        rest = rest.sliced(end + 1);
    }
    return text;
}

bool TIniFile::load(const QString &path, QString *error)
{
    m_lines.clear();
    QFile file(path);
    // A file that does not exist yet is not an error: reads give their defaults, and a later save
    // creates the file.
    if (!file.exists())
        return true;
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = fileError(path, QStringLiteral("read"),
                               QFileInfo(path).isDir() ? QStringLiteral("It is a folder")
                                                       : file.errorString());
        return false;
    }
    loadText(DecodeTextFile(file.readAll()));
    return true;
}

void TIniFile::loadText(const QString &text)
{
    m_lines.clear();
    // Text that ends in LF leaves an empty last piece; dropping it stops a file from gaining a
    // blank line on each load and save. Empty text gives no lines at all.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        m_lines.append(parseLine(line));
    }
}

QString TIniFile::text() const
{
    QString out;
    for (const Line &line : m_lines) {
        out += line.text;
        out += QLatin1Char('\n');
    }
    return out;
}

bool TIniFile::save(const QString &path, QString *error) const
{
    return WriteWholeFile(path, text().toUtf8(), error);
}

// Only the trimmed line decides its kind. A leading "[" makes a section named up to the first "]"
// (or to the end when there is none), and a leading ";" a comment. A line with a non-empty name
// before its first "=" is a key, and anything else, blank lines included, is Other.
TIniFile::Line TIniFile::parseLine(const QString &text)
{
    Line line{text, LineKind::Other, QString()};
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        line.kind = LineKind::Section;
        line.name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
        return line;
    }
    if (t.startsWith(QLatin1Char(';')))
        return line;
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq < 0)
        return line;
    const QString key = text.left(eq).trimmed();
    if (key.isEmpty())
        return line;
    line.kind = LineKind::Key;
    line.name = key;
    return line;
}

// Only the first section with a matching name is found, so a later header of the same name is
// never reached. Example: "[Run]", "A=1", "", "[Sync]" gives Run header 0, begin 1 and end 3, so
// the blank line belongs to Run.
std::optional<TIniFile::Range> TIniFile::findSection(const QString &section) const
{
    const QString name = section.trimmed();
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (line.kind != LineKind::Section || line.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        int end = i + 1;
        while (end < m_lines.size() && m_lines[end].kind != LineKind::Section)
            ++end;
        return Range{i, i + 1, end};
    }
    return std::nullopt;
}

int TIniFile::findKey(const Range &range, const QString &key) const
{
    const QString name = key.trimmed();
    for (int i = range.begin; i < range.end; ++i) {
        const Line &line = m_lines[i];
        if (line.kind == LineKind::Key && line.name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Called only on key lines, which always hold an "=". Example: "  Width = 800 " gives "800"; a
// longer value is cut to MaxValueLength rather than refused.
QString TIniFile::valueOf(const Line &line)
{
    const qsizetype eq = line.text.indexOf(QLatin1Char('='));
    return line.text.mid(eq + 1).trimmed().left(MaxValueLength);
}

bool TIniFile::hasSection(const QString &section) const
{
    return findSection(section).has_value();
}

bool TIniFile::hasKey(const QString &section, const QString &key) const
{
    const auto range = findSection(section);
    return range && findKey(*range, key) >= 0;
}

// A missing section or key gives the default, but a key with nothing after its "=" gives an empty
// string.
QString TIniFile::readString(const QString &section, const QString &key,
                             const QString &defaultValue) const
{
    const auto range = findSection(section);
    if (!range)
        return defaultValue;
    const int i = findKey(*range, key);
    return i < 0 ? defaultValue : valueOf(m_lines[i]);
}

// Hexadecimal takes up to 32 unsigned bits and reinterprets them, so "0xFFFFFFFF" reads as -1.
// "0x" alone is too short for hexadecimal and then fails as decimal. Decimal text must fit an int,
// so "2147483648" fails.
std::optional<int> TIniFile::parseWholeNumber(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    if (t.size() >= 3 && t[0] == QLatin1Char('0')
        && (t[1] == QLatin1Char('x') || t[1] == QLatin1Char('X'))) {
        const QString digits = t.mid(2);
        if (digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-')))
            return std::nullopt;
        const uint value = digits.toUInt(&ok, 16);
        if (ok)
            return static_cast<int>(value);
        return std::nullopt;
    }
    const int value = t.toInt(&ok, 10);
    if (ok)
        return value;
    return std::nullopt;
}

int TIniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    return parseWholeNumber(readString(section, key)).value_or(defaultValue);
}

bool TIniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    const auto value = parseWholeNumber(readString(section, key));
    return value ? *value != 0 : defaultValue;
}

// Example: both "a\r\nb" and "a\t\tb" become "a b"; ordinary spaces pass through unchanged.
QString TIniFile::oneLine(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text) {
        if (breaksLine(c)) {
            if (!inRun)
                out += QLatin1Char(' ');
            inRun = true;
        } else {
            out += c;
            inRun = false;
        }
    }
    return out;
}

void TIniFile::writeString(const QString &rawSection, const QString &rawKey, const QString &value)
{
    const QString section = oneLine(rawSection);
    const QString key = oneLine(rawKey);
    const Line line = parseLine(key + QLatin1Char('=') + oneLine(value));
    const auto range = findSection(section);
    if (!range) {
        // The new section goes at the end of the file, after one blank line unless the file is
        // empty or already ends blank.
        if (!m_lines.isEmpty() && !isBlank(m_lines.last().text))
            m_lines.append(parseLine(QString()));
        m_lines.append(parseLine(QLatin1Char('[') + section.trimmed() + QLatin1Char(']')));
        m_lines.append(line);
        return;
    }
    const int existing = findKey(*range, key);
    if (existing >= 0) {
        m_lines[existing] = line;
        return;
    }
    // After the section's last line that is not blank, so that the blank
    // lines before the next section stay between the sections.
    int at = range->end;
    while (at > range->begin && isBlank(m_lines[at - 1].text))
        --at;
    m_lines.insert(at, line);
}

void TIniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void TIniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList TIniFile::sectionKeys(const QString &section) const
{
    QStringList keys;
    if (const auto range = findSection(section))
        for (int i = range->begin; i < range->end; ++i)
            if (m_lines[i].kind == LineKind::Key)
                keys.append(m_lines[i].name);
    return keys;
}

QStringList TIniFile::sectionValues(const QString &section) const
{
    QStringList values;
    if (const auto range = findSection(section))
        for (int i = range->begin; i < range->end; ++i)
            if (m_lines[i].kind == LineKind::Key)
                values.append(valueOf(m_lines[i]));
    return values;
}

} // namespace lex
