#include "wordsets/uListEncoding.h"

#include <QByteArrayView>
#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace lex {

namespace {

// The characters windows-1252 gives bytes 0x80 to 0x9F; 0 where it gives
// none (ISO-8859-1's control characters stay there).
constexpr char16_t kWindows1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool hasWindows1252Char(uchar b)
{
    return b < 0x80 || b >= 0xA0 || kWindows1252High[b - 0x80] != 0;
}

QString decodeWindows1252(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *to = out.data();
    for (const char c : bytes) {
        const uchar b = uchar(c);
        const bool mapped = b >= 0x80 && b < 0xA0 && kWindows1252High[b - 0x80] != 0;
        *to++ = QChar(mapped ? kWindows1252High[b - 0x80] : char16_t(b));
    }
    return out;
}

bool isAsciiLetter(uchar b)
{
    return (b | 0x20) >= 'a' && (b | 0x20) <= 'z';
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Calls take(line, number) for each line of the bytes, its line end (LF,
// CR LF or CR) included, numbered from 1.
template <typename Take>
void forEachLine(QByteArrayView bytes, Take take)
{
    int number = 1;
    while (!bytes.isEmpty()) {
        qsizetype size = std::find_if(bytes.begin(), bytes.end(), isLineEnd) - bytes.begin();
        if (size < bytes.size())
            size += bytes.sliced(size).startsWith("\r\n") ? 2 : 1;
        take(bytes.first(size), number++);
        bytes = bytes.sliced(size);
    }
}

// A name of the encoding as it is spelt in lower case without - and _.
QString plainName(const QString &name)
{
    return name.toLower().remove(QLatin1Char('-')).remove(QLatin1Char('_'));
}

// The encoding an XML declaration at the top of the bytes names; empty
// when there is none.
QString declaredEncoding(QByteArrayView bytes)
{
    const qsizetype start =
        std::find_if(bytes.begin(), bytes.end(), [](char c) { return !isspace(uchar(c)); }) - bytes.begin();
    const QByteArrayView top = bytes.sliced(start).first(std::min<qsizetype>(bytes.size() - start, 300));
    const qsizetype end = top.indexOf("?>");
    if (!top.startsWith("<?xml") || end < 0)
        return QString();
    static const QRegularExpression encoding(QStringLiteral(R"(\sencoding\s*=\s*["']([A-Za-z][A-Za-z0-9._:-]*)["'])"));
    return encoding.match(QString::fromLatin1(top.first(end))).captured(1);
}

QString nameOf(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

// The bytes in the encoding the file declares.
TListText decodeDeclared(QByteArrayView bytes, const QString &encoding, const QString &fileName)
{
    TListText out;
    static const QStringList windows1252 = {
        QStringLiteral("iso88591"), QStringLiteral("iso885911987"), QStringLiteral("latin1"),
        QStringLiteral("l1"),       QStringLiteral("windows1252"),  QStringLiteral("cp1252"),
        QStringLiteral("xcp1252"),  QStringLiteral("cp819"),        QStringLiteral("ibm819")};
    if (windows1252.contains(plainName(encoding))) {
        out.text = decodeWindows1252(bytes);
        out.encoding = QStringLiteral("windows-1252");
        return out;
    }
    QStringDecoder decoder(encoding.toLatin1().constData());
    if (!decoder.isValid()) {
        out.error = QStringLiteral("The word list file \"%1\" says on line 1 that it is written in the encoding "
                                   "\"%2\", which cannot be read here. Save the list as UTF-8 and choose it again.")
                        .arg(nameOf(fileName), encoding);
        return out;
    }
    out.text = decoder.decode(bytes);
    out.encoding = encoding;
    if (!decoder.hasError())
        return out;
    int badLine = 0;
    forEachLine(bytes, [&](QByteArrayView line, int number) {
        QStringDecoder lineDecoder(encoding.toLatin1().constData(), QStringDecoder::Flag::Stateless);
        const QString decoded = lineDecoder.decode(line); // decodes only when made a string
        if (badLine == 0 && lineDecoder.hasError())
            badLine = number;
    });
    out.text.clear();
    out.error = QStringLiteral("The word list file \"%1\" says it is written in the encoding \"%2\", but its "
                               "line %3 is not. Save the list as UTF-8 and choose it again.")
                    .arg(nameOf(fileName), encoding)
                    .arg(std::max(badLine, 1));
    return out;
}

// How the bytes of the lines that are not UTF-8 stand.
struct TLegacyBytes {
    qsizetype high = 0;    // bytes of 0x80 and over
    qsizetype chinese = 0; // of them, those in pairs as GB2312 codes its characters
    qsizetype runs = 0;    // runs of such bytes
    qsizetype western = 0; // of them, runs of one or two beside a Latin letter, each a windows-1252 character

    void count(QByteArrayView line)
    {
        for (qsizetype i = 0; i < line.size();) {
            const uchar b = uchar(line[i]);
            const uchar next = i + 1 < line.size() ? uchar(line[i + 1]) : 0;
            if (b < 0x80) {
                ++i;
            } else if (b >= 0xA1 && b <= 0xF7 && next >= 0xA1 && next <= 0xFE) {
                high += 2;
                chinese += 2;
                i += 2;
            } else {
                ++high;
                ++i;
            }
        }
        for (qsizetype i = 0; i < line.size();) {
            if (uchar(line[i]) < 0x80) {
                ++i;
                continue;
            }
            qsizetype end = i;
            bool defined = true;
            while (end < line.size() && uchar(line[end]) >= 0x80)
                defined = hasWindows1252Char(uchar(line[end++])) && defined;
            const bool byLetter =
                (i > 0 && isAsciiLetter(uchar(line[i - 1]))) || (end < line.size() && isAsciiLetter(uchar(line[end])));
            ++runs;
            if (defined && byLetter && end - i <= 2)
                ++western;
            i = end;
        }
    }
    // Nine in ten of the bytes pair up as Chinese characters.
    bool looksChinese() const { return chinese * 10 >= high * 9; }
    // Four in five of the runs are accented letters.
    bool looksWestern() const { return western * 5 >= runs * 4; }
};

// Lines of UTF-8 as UTF-8, the others in the code page they look like.
TListText decodeByLines(QByteArrayView bytes, const QString &fileName)
{
    TListText out;
    TLegacyBytes legacy;
    int firstLegacyLine = 0;
    forEachLine(bytes, [&](QByteArrayView line, int number) {
        if (line.isValidUtf8())
            return;
        legacy.count(line);
        if (firstLegacyLine == 0)
            firstLegacyLine = number;
    });
    QStringDecoder chinese("GB18030", QStringDecoder::Flag::Stateless);
    if (chinese.isValid() && legacy.looksChinese()) {
        out.encoding = QStringLiteral("GB18030");
    } else if (legacy.looksWestern()) {
        out.encoding = QStringLiteral("windows-1252");
    } else {
        out.error = QStringLiteral("The word list file \"%1\" is not saved as UTF-8, and the letters of its line %2 "
                                   "are in an encoding that cannot be told: they are neither Chinese (GB18030) nor "
                                   "Western (windows-1252). Save the list as UTF-8 and choose it again.")
                        .arg(nameOf(fileName))
                        .arg(firstLegacyLine);
        return out;
    }
    out.text.reserve(bytes.size());
    forEachLine(bytes, [&](QByteArrayView line, int) {
        if (line.isValidUtf8())
            out.text += QString::fromUtf8(line);
        else if (out.encoding == u"GB18030")
            out.text += chinese.decode(line);
        else
            out.text += decodeWindows1252(line);
    });
    return out;
}

} // namespace

TListText DecodeListBytes(const QByteArray &bytes, const QString &fileName)
{
    TListText out;
    const bool littleEndian = bytes.startsWith("\xff\xfe");
    if (littleEndian || bytes.startsWith("\xfe\xff")) {
        QStringDecoder utf16(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        out.text = utf16.decode(QByteArrayView(bytes).sliced(2));
        out.encoding = littleEndian ? QStringLiteral("UTF-16LE") : QStringLiteral("UTF-16BE");
        return out;
    }
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xef\xbb\xbf"))
        rest = rest.sliced(3);
    const bool utf8 = rest.isValidUtf8();
    // A file that names another encoding but is UTF-8 throughout, letters
    // beyond ASCII and all, was saved again by an editor that kept the
    // declaration: no text in a code page is that by chance.
    const QString declared = declaredEncoding(rest);
    const bool beyondAscii = std::any_of(rest.begin(), rest.end(), [](char c) { return uchar(c) >= 0x80; });
    // A Unicode encoding named where the declaration reads as single bytes
    // is wrong: the bytes are then taken as what they are.
    const QString plain = plainName(declared);
    const bool unicode = plain.startsWith(QLatin1String("utf")) || plain.startsWith(QLatin1String("ucs")) ||
                         plain == u"unicode" || plain == u"usascii" || plain == u"ascii";
    if (!declared.isEmpty() && !unicode && !(utf8 && beyondAscii))
        return decodeDeclared(rest, declared, fileName);
    if (!utf8)
        return decodeByLines(rest, fileName);
    out.text = QString::fromUtf8(rest);
    out.encoding = QStringLiteral("UTF-8");
    return out;
}

} // namespace lex
