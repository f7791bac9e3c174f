/*
 * Converts sync file lines to and from THeader and TEntry values. Writers escape backslash, tab
 * and line break so no text field can hold a separator. Readers split on tabs, undo the escapes
 * and give nothing for any line whose field count, kind letter, seq, time or text does not fit its
 * kind. TimeText and ParseTimeText build and read times by hand in a fixed 24-character UTC form.
 */
#include "sync/uSyncEntry.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace lex::sync {

namespace {

// The backslash is doubled so that a real backslash followed by t reads back as those two
// characters, not as a tab.
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else
            out += c;
    }
    return out;
}

// Undoes escaped. It gives nothing when the text holds a raw line break or carriage return, ends
// in a lone backslash, or has a backslash before anything but a backslash, t or n.
std::optional<QString> unescaped(QStringView text)
{
    // Most words have nothing escaped in them.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) {
            return c == QLatin1Char('\\') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
        }))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return std::nullopt;
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i].unicode()) {
        case '\\': out += QLatin1Char('\\'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'n': out += QLatin1Char('\n'); break;
        default: return std::nullopt;
        }
    }
    return out;
}

// Parses base 10 and needs at least `least`. A leading plus is refused, so "+5" fails where "5"
// gives 5.
std::optional<qint64> number(QStringView text, qint64 least)
{
    bool ok = false;
    const qint64 n = text.toLongLong(&ok, 10);
    return ok && n >= least && !text.startsWith(QLatin1Char('+')) ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<QDateTime> timeOf(QStringView text)
{
    const QDateTime t = ParseTimeText(text);
    return t.isValid() ? std::optional<QDateTime>(t) : std::nullopt;
}

} // namespace

QString TimeText(const QDateTime &time)
{
    // Written out by hand: a year of study is a hundred thousand of them.
    if (!time.isValid())
        return {};
    const qint64 ms = time.toMSecsSinceEpoch();
    qint64 days = ms / 86400000, rest = ms % 86400000;
    // Floor division keeps times before 1970 right: -1 ms gives days -1 and rest 86399999, written
    // 1969-12-31T23:59:59.999Z.
    if (rest < 0) {
        --days;
        rest += 86400000;
    }
    const QDate date = QDate(1970, 1, 1).addDays(days);
    if (date.year() < 0 || date.year() > 9999)
        return time.toUTC().toString(Qt::ISODateWithMs);
    // Exactly 24 characters: eleven for the date and its T, nine for the time and its dot, four
    // for the milliseconds and Z. put fills each number's digits from the right, padding with
    // zeros.
    QString out(24, Qt::Uninitialized);
    char16_t *at = reinterpret_cast<char16_t *>(out.data());
    auto put = [&](qint64 n, int width) {
        for (int i = width - 1; i >= 0; --i, n /= 10)
            at[i] = char16_t(u'0' + n % 10);
        at += width;
    };
    auto sep = [&](char16_t c) { *at++ = c; };
    put(date.year(), 4), sep(u'-'), put(date.month(), 2), sep(u'-'), put(date.day(), 2), sep(u'T');
    put(rest / 3600000, 2), sep(u':'), put(rest / 60000 % 60, 2), sep(u':'), put(rest / 1000 % 60, 2), sep(u'.');
    put(rest % 1000, 3), sep(u'Z');
    return out;
}

// Takes only the exact layout TimeText writes. Any non-digit, a date that does not exist such as
// 2026-02-30, or an hour, minute or second out of range gives an invalid time.
QDateTime ParseTimeText(QStringView text)
{
    // yyyy-MM-ddTHH:mm:ss.zzzZ, 24 characters
    if (text.size() != 24 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-') ||
        text[10] != QLatin1Char('T') || text[13] != QLatin1Char(':') || text[16] != QLatin1Char(':') ||
        text[19] != QLatin1Char('.') || text[23] != QLatin1Char('Z'))
        return {};
    auto digits = [&](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    const int hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2), ms = digits(20, 3);
    const QDate date(year, month, day);
    if (!date.isValid() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || ms < 0)
        return {};
    const qint64 days = QDate(1970, 1, 1).daysTo(date);
    // For 1970-01-02T00:00:01.005Z, days is 1, so ((1*24+0)*60+0)*60000 + 1000 + 5 = 86401005 ms.
    return QDateTime::fromMSecsSinceEpoch(((days * 24 + hour) * 60 + minute) * 60000 + second * 1000 + ms, Qt::UTC);
}

QString HeaderLine(const THeader &header)
{
    return QStringLiteral("lexsync %1\t%2\t%3").arg(header.version).arg(escaped(header.device), escaped(header.name));
}

// Needs exactly three tab-separated fields after the eight-character "lexsync " prefix, a version
// of 1 or more and a device that is not empty. The name may be empty.
std::optional<THeader> ParseHeader(const QString &line)
{
    if (!line.startsWith(QLatin1String("lexsync ")))
        return std::nullopt;
    const QStringList parts = line.mid(8).split(QLatin1Char('\t'));
    if (parts.size() != 3)
        return std::nullopt;
    const auto version = number(parts[0], 1);
    const auto device = unescaped(parts[1]);
    const auto name = unescaped(parts[2]);
    if (!version || !device || device->isEmpty() || !name)
        return std::nullopt;
    return THeader{int(*version), *device, *name};
}

// Kind letter, seq and time come first, then the kind's own fields in the order ParseEntry reads
// them. A mark's rating goes out as it stands, unescaped.
QString EntryLine(const TEntry &e)
{
    QStringList f = {QString(QLatin1Char(char(e.kind))), QString::number(e.seq), TimeText(e.time)};
    switch (e.kind) {
    case Kind::Showing:
    case Kind::History: f << escaped(e.word); break;
    case Kind::Mark: f << escaped(e.word) << escaped(e.field) << QString::number(e.ref) << e.value; break;
    case Kind::Unmark: f << QString::number(e.ref); break;
    case Kind::Field: f << escaped(e.word) << escaped(e.field) << escaped(e.value); break;
    case Kind::Baseline: f << escaped(e.word) << QString::number(e.ref); break;
    }
    return f.join(QLatin1Char('\t'));
}

// Splits the line into at most eight views with no copying; a ninth field refuses the line. Each
// kind then needs its exact count: four fields for S, H and X, five for B, six for F and seven for
// M.
std::optional<TEntry> ParseEntry(QStringView line)
{
    // Its fields, without a list made for each line.
    struct Fields {
        std::array<QStringView, 8> at;
        int n = 0;
        int size() const { return n; }
        QStringView operator[](int i) const { return at[size_t(i)]; }
    } f;
    for (qsizetype from = 0;;) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'), from);
        if (f.n == int(f.at.size()))
            return std::nullopt;
        f.at[size_t(f.n++)] = line.mid(from, tab < 0 ? -1 : tab - from);
        if (tab < 0)
            break;
        from = tab + 1;
    }
    if (f.size() < 4 || f[0].size() != 1)
        return std::nullopt;
    TEntry e;
    // An unknown letter still becomes a Kind here. No case matches it, so the entry is refused
    // after the switch.
    e.kind = Kind(f[0][0].toLatin1());
    const auto seq = number(f[1], 1);
    const auto time = timeOf(f[2]);
    if (!seq || !time)
        return std::nullopt;
    e.seq = *seq;
    e.time = *time;
    auto text = [&](int i) { return i < f.size() ? unescaped(f[i]) : std::nullopt; };
    auto count = [&](int i, qint64 least) { return i < f.size() ? number(f[i], least) : std::nullopt; };
    switch (e.kind) {
    case Kind::Showing:
    case Kind::History: {
        const auto word = text(3);
        if (f.size() != 4 || !word || word->isEmpty())
            return std::nullopt;
        e.word = *word;
        return e;
    }
    case Kind::Mark: {
        const auto word = text(3), level = text(4);
        // A mark's showing may be 0, meaning a mark of a showing from before joining. The rating
        // must be 1 to 4 and is kept as text in value.
        const auto showing = count(5, 0), rating = count(6, 1);
        if (f.size() != 7 || !word || word->isEmpty() || !level || !showing || !rating || *rating > 4)
            return std::nullopt;
        e.word = *word;
        e.field = *level;
        e.ref = *showing;
        e.value = QString::number(*rating);
        return e;
    }
    case Kind::Unmark: {
        const auto mark = count(3, 1);
        if (f.size() != 4 || !mark)
            return std::nullopt;
        e.ref = *mark;
        return e;
    }
    case Kind::Field: {
        const auto word = text(3), field = text(4), value = text(5);
        if (f.size() != 6 || !word || word->isEmpty() || !field || field->isEmpty() || !value)
            return std::nullopt;
        e.word = *word;
        e.field = *field;
        e.value = *value;
        return e;
    }
    case Kind::Baseline: {
        const auto word = text(3);
        const auto n = count(4, 0);
        if (f.size() != 5 || !word || word->isEmpty() || !n)
            return std::nullopt;
        e.word = *word;
        e.ref = *n;
        return e;
    }
    }
    return std::nullopt;
}

} // namespace lex::sync
