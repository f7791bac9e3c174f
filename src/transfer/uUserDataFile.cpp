/*
 * Turns a TUserData into the bytes of a user data file and back. Writing builds the whole content
 * in memory: the marker line, then the words' description and rows, then each section's
 * description and rows, all handed to WriteWholeFile at once. Reading checks the first line for
 * marker and version, reads the rest whole, and lets Reader walk it line by line. Both directions
 * take the sections from sectionsOf, so their order, names and versions come from one place.
 * Values are coerced to their field type on writing and checked against it on reading, and every
 * failure is raised as UserDataError.
 */
#include "transfer/uUserDataFile.h"
#include "data/uSafeFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>

namespace lex::transfer {

UserDataError::UserDataError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

// Linear search that returns the first match. readHeader refuses duplicate names, but a table
// built in code is not checked for them.
int TUserDataTable::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name == name)
            return i;
    return -1;
}

namespace {

// The limit passed to readLine for the first line; a longer first line comes back cut short,
// without its "\n", and is refused.
constexpr qint64 kLongestMarkerLine = 64;
constexpr int kFirstVersionRead = 1;

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

// Text falls through to the return after the switch, so an out-of-range value also gives "text";
// these names are what headerLine writes and typeNamed matches.
QString typeName(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
        return QStringLiteral("integer");
    case FieldType::Real:
        return QStringLiteral("real");
    case FieldType::Text:
        break;
    }
    return QStringLiteral("text");
}

// Inverse of typeName, tried against each of the three names; the match is exact and
// case-sensitive, and anything else gives nullopt, which readHeader treats as an unreadable
// description.
std::optional<FieldType> typeNamed(const QString &name)
{
    for (FieldType type : {FieldType::Text, FieldType::Integer, FieldType::Real})
        if (name == typeName(type))
            return type;
    return std::nullopt;
}

QByteArray markerLine()
{
    return QByteArray(kUserDataMarker) + ' ' + QByteArray::number(kUserDataVersion) + '\n';
}

// The description of the words, or of a named section.
QByteArray headerLine(const TUserDataTable &table, const QString &section = QString())
{
    // The "rows" count written here is the table's own row count, which the reader later demands
    // exactly.
    QJsonArray fields;
    for (const TUserDataField &f : table.fields)
        fields.append(QJsonObject{{QStringLiteral("name"), f.name}, {QStringLiteral("type"), typeName(f.type)}});
    QJsonObject header{{QStringLiteral("fields"), fields}, {QStringLiteral("rows"), qint64(table.rows.size())}};
    if (!section.isEmpty())
        header.insert(QStringLiteral("section"), section);
    return QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray rowLine(const TUserDataTable &table, const QVariantList &row)
{
    QJsonArray values;
    for (int i = 0; i < table.fields.size(); ++i) {
        // A row shorter than the field list is padded with nulls, and values past the last field
        // are dropped; userDataValue throws for a value its type cannot take, and
        // writeUserDataFile catches that.
        const QVariant v = userDataValue(i < row.size() ? row[i] : QVariant(), table.fields[i]);
        // Null is written as JSON null, so it stays distinct from the empty string "".
        if (v.isNull())
            values.append(QJsonValue::Null);
        else if (table.fields[i].type == FieldType::Integer)
            values.append(v.toLongLong());
        else if (table.fields[i].type == FieldType::Real)
            values.append(v.toDouble());
        else
            values.append(v.toString());
    }
    // Compact output keeps each row on one line, because JSON escapes any line break inside a
    // string.
    return QJsonDocument(values).toJson(QJsonDocument::Compact) + '\n';
}

// The sections after the words, in their order in the file, with the
// version that brought each; Data is TUserData, const when writing.
template <typename Data>
auto sectionsOf(Data &data)
{
    using Table = std::remove_pointer_t<decltype(&data.reviews)>; // const with data
    // since is the first format version that has the section; Reader skips sections newer than the
    // file being read.
    struct Section {
        Table *table;
        QString name;
        int since;
    };
    // The order here is the order in the file, for both writing and reading, so reordering these
    // entries changes the format.
    return std::array<Section, 3>{{{&data.reviews, QLatin1String(kReviewSection), 2},
                                   {&data.showLog, QLatin1String(kShowLogSection), 2},
                                   {&data.lists, QLatin1String(kListsSection), 3}}};
}

QByteArray tableLines(const TUserDataTable &table, const QString &section = QString())
{
    QByteArray bytes = headerLine(table, section);
    for (const QVariantList &row : table.rows)
        bytes += rowLine(table, row);
    return bytes;
}

// Reads the rest of a file after its marker line.
class Reader {
public:
    Reader(const QString &path, QByteArray bytes, int version)
        : m_path(path), m_bytes(std::move(bytes)), m_version(version)
    {
    }

    // A version 1 file stops after the words, and its sections keep the empty defaults of
    // TUserData; a version 2 file reads Review and ShowLog and skips Lists.
    TUserData read()
    {
        TUserData data;
        readTable(data, QString(), nextLine());
        // last and lastRows track the table read most recently, so that an extra line is reported
        // against that table.
        QString last; // the section read last; empty for the words
        qint64 lastRows = data.rows.size();
        for (const auto &[table, name, since] : sectionsOf(data)) {
            if (m_version >= since) {
                const QByteArray line = nextLine();
                // A null line means the file has ended; an empty line arrives as "" instead.
                if (line.isNull())
                    damaged(QStringLiteral("it ends before its %1 section").arg(name));
                // A row where a description belongs is one row too many.
                if (line.trimmed().startsWith('['))
                    tooManyRows(last, lastRows);
                readTable(*table, name, line);
                last = name;
                lastRows = table->rows.size();
            }
        }
        // Any line after the last expected section is one too many, even a blank one.
        if (!nextLine().isNull())
            tooManyRows(last, lastRows);
        return data;
    }

private:
    // [[noreturn]] because it always throws; callers such as tooManyRows rely on control never
    // coming back.
    [[noreturn]] void damaged(const QString &why) const
    {
        throw UserDataError(QStringLiteral("The user data file \"%1\" is damaged or incomplete: %2.")
                                .arg(shown(m_path), why));
    }

    [[noreturn]] void tooManyRows(const QString &section, qint64 rows) const
    {
        if (section.isEmpty())
            damaged(QStringLiteral("it holds more than the %1 rows it announces").arg(rows));
        damaged(QStringLiteral("its %1 section holds more than the %2 rows it announces").arg(section).arg(rows));
    }

    // The next line without its ending; a null array at the end of the file.
    QByteArray nextLine()
    {
        // Past the end gives a null array, the only way nextLine signals end of file.
        if (m_pos >= m_bytes.size())
            return QByteArray();
        qsizetype end = m_bytes.indexOf('\n', m_pos);
        // Every line, the last included, must end in "\n"; a final line without one is refused.
        if (end < 0)
            damaged(QStringLiteral("its last line is cut off"));
        QByteArray line = m_bytes.mid(m_pos, end - m_pos);
        m_pos = end + 1;
        ++m_lineNo;
        // Accepts "\r\n" line ends as well.
        if (line.endsWith('\r'))
            line.chop(1);
        // An empty line taken by mid may be null, and it is turned into "" here so that only the
        // end of the file yields null.
        return line.isNull() ? QByteArray("") : line;
    }

    // A description line and the rows it announces: of the words when
    // section is empty, else of that section.
    void readTable(TUserDataTable &table, const QString &section, const QByteArray &line)
    {
        // readHeader throws on a bad description. The reserve below is capped by the bytes left,
        // so a huge announced count cannot force a huge allocation: announcing 1000000 rows with
        // 30 bytes left reserves only 11.
        const qint64 expected = readHeader(table, section, line);
        // Each row takes at least three bytes ("[]" and its line end).
        table.rows.reserve(qsizetype(std::min<qint64>(expected, (m_bytes.size() - m_pos) / 3 + 1)));
        for (qint64 n = 0; n < expected; ++n) {
            const QByteArray row = nextLine();
            // Fewer rows than announced; the message counts how many arrived.
            if (row.isNull())
                damaged(section.isEmpty()
                            ? QStringLiteral("it ends after %1 of its %2 rows").arg(n).arg(expected)
                            : QStringLiteral("it ends after %1 of the %2 rows of its %3 section")
                                  .arg(n)
                                  .arg(expected)
                                  .arg(section));
            // Rows are numbered from 1 in messages.
            table.rows.append(readRow(table, section, row, n + 1));
        }
    }

    qint64 readHeader(TUserDataTable &table, const QString &section, const QByteArray &line)
    {
        const QString unreadable =
            section.isEmpty() ? QStringLiteral("the description of its fields cannot be read")
                              : QStringLiteral("the description of its %1 section cannot be read").arg(section);
        // Text that is not a JSON object gives an empty object here, so "rows" falls back to -1
        // below and the description is refused. A non-integral count such as 2.5 also falls back
        // to -1.
        const QJsonObject header = QJsonDocument::fromJson(line).object();
        // The name must match exactly, so sections out of order or missing are refused at their
        // first description line.
        if (!section.isEmpty() && header.value(QLatin1String("section")).toString() != section)
            damaged(QStringLiteral("line %1 is not the description of its %2 section").arg(m_lineNo).arg(section));
        const QJsonArray fields = header.value(QLatin1String("fields")).toArray();
        const qint64 rows = header.value(QLatin1String("rows")).toInteger(-1);
        // Only a section may have no fields, and then no rows.
        if (rows < 0 || (fields.isEmpty() && (section.isEmpty() || rows > 0)))
            damaged(unreadable);
        // Collects the names seen so far, so a duplicate field name is refused.
        QSet<QString> names;
        for (const QJsonValue &v : fields) {
            const QString name = v.toObject().value(QLatin1String("name")).toString();
            const std::optional<FieldType> type = typeNamed(v.toObject().value(QLatin1String("type")).toString());
            // An empty name, a repeated name or an unknown type each make the whole description
            // unreadable.
            if (name.isEmpty() || names.contains(name) || !type)
                damaged(unreadable);
            names.insert(name);
            table.fields.append({name, *type});
        }
        return rows;
    }

    QVariantList readRow(const TUserDataTable &table, const QString &section, const QByteArray &line,
                         qint64 rowNo) const
    {
        // m_lineNo is the line just read, which is this row.
        const QString where = section.isEmpty()
                                  ? QStringLiteral("line %1 (row %2)").arg(m_lineNo).arg(rowNo)
                                  : QStringLiteral("line %1 (row %2 of its %3 section)")
                                        .arg(m_lineNo)
                                        .arg(rowNo)
                                        .arg(section);
        // Invalid JSON, a non-array, and a wrong number of values are all refused with the same
        // message.
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        const QJsonArray values = doc.array();
        if (error.error != QJsonParseError::NoError || !doc.isArray() || values.size() != table.fields.size())
            damaged(QStringLiteral("%1 is not a row of %2 values").arg(where).arg(table.fields.size()));
        QVariantList row;
        row.reserve(values.size());
        for (int i = 0; i < values.size(); ++i) {
            const QJsonValue v = values[i];
            const FieldType type = table.fields[i].type;
            // Null is accepted for any type. An integer must be a whole JSON number: 2.5 converts
            // to the fallback -1, which differs from 2.5 and is refused, while a literal -1
            // passes. A real must be finite, and a text field takes only a string, so 3 given for
            // a text field is refused.
            if (v.isNull())
                row.append(QVariant());
            else if (type == FieldType::Text && v.isString())
                row.append(v.toString());
            else if (type == FieldType::Integer && v.isDouble() && v.toInteger(-1) == v.toDouble())
                row.append(v.toInteger());
            else if (type == FieldType::Real && v.isDouble() && std::isfinite(v.toDouble()))
                row.append(v.toDouble());
            else
                damaged(QStringLiteral("%1 has a value of the wrong kind for %2").arg(where, table.fields[i].name));
        }
        return row;
    }

    QString m_path;
    QByteArray m_bytes;
    int m_version;
    // Offset of the next unread byte in m_bytes.
    qsizetype m_pos = 0;
    // Starts at 1 because the marker line is already read, so the first nextLine makes it 2 and
    // messages match the line numbers of the file.
    int m_lineNo = 1; // the number of the line read last; the marker line is read
};

} // namespace

// As SQLite gives a declared type its affinity.
FieldType fieldTypeFromDeclared(const QString &declaredType)
{
    // Checks are case-insensitive and run in this order, so "BIGINT" gives Integer, "VARCHAR(255)"
    // gives Text, and "DOUBLE PRECISION" gives Real. Anything else, "BLOB" or an empty declaration
    // included, gives Text.
    const auto has = [&](const char *part) { return declaredType.contains(QLatin1String(part), Qt::CaseInsensitive); };
    if (has("INT"))
        return FieldType::Integer;
    if (has("CHAR") || has("CLOB") || has("TEXT"))
        return FieldType::Text;
    if (has("REAL") || has("FLOA") || has("DOUB"))
        return FieldType::Real;
    return FieldType::Text;
}

QVariant userDataValue(const QVariant &value, const TUserDataField &field)
{
    // An invalid or null value stays null for every type.
    if (!value.isValid() || value.isNull())
        return QVariant();
    if (field.type == FieldType::Text)
        return value.toString();
    bool ok = false;
    if (field.type == FieldType::Real) {
        // A text such as "3.5" converts; "abc" or an infinite value is refused.
        const double d = value.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            throw UserDataError(QStringLiteral("The value \"%1\" of %2 is not a number.")
                                    .arg(value.toString(), field.name));
        return d;
    }
    const qint64 n = value.toLongLong(&ok);
    // A double variant must be whole, so 2.0 gives 2 and 2.5 is refused; a text must read as a
    // whole number, so "7" is accepted and "7.0" is not.
    if (!ok || (value.typeId() == QMetaType::Double && double(n) != value.toDouble()))
        throw UserDataError(QStringLiteral("The value \"%1\" of %2 is not a whole number.")
                                .arg(value.toString(), field.name));
    return n;
}

void writeUserDataFile(const QString &path, const TUserData &data)
{
    const auto fail = [&](const QString &why) {
        return UserDataError(
            QStringLiteral("The user data file \"%1\" cannot be written: %2").arg(shown(path), why));
    };
    // The whole content is built before anything is written, so a conversion error thrown in the
    // try block is raised before the file is touched.
    QByteArray bytes = markerLine();
    try {
        bytes += tableLines(data);
        for (const auto &section : sectionsOf(data))
            bytes += tableLines(*section.table, section.name);
    } catch (const UserDataError &e) {
        // Re-raised with the file's name added to the message.
        throw fail(e.message());
    }
    QString error;
    // WriteWholeFile's error text is passed on as it is.
    if (!WriteWholeFile(path, bytes, &error))
        throw UserDataError(error);
}

TUserData readUserDataFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UserDataError(QStringLiteral("The file \"%1\" cannot be read: %2")
                                .arg(shown(path), file.errorString()));
    // The first line alone tells a user data file, so a large file of
    // another kind is not read whole.
    QByteArray firstLine = file.readLine(kLongestMarkerLine);
    // Some editors put a UTF-8 byte-order mark before the first line.
    if (firstLine.startsWith("\xEF\xBB\xBF"))
        firstLine.remove(0, 3);
    // Trimming lets "\r\n" or trailing blanks follow the version.
    const QByteArray marker = firstLine.trimmed();
    const QByteArray prefix = QByteArray(kUserDataMarker) + ' ';
    // A first line cut short by the length limit lacks "\n" and is refused unless the file ends
    // there.
    if (!marker.startsWith(prefix) || (!firstLine.endsWith('\n') && !file.atEnd()))
        throw UserDataError(
            QStringLiteral("\"%1\" is not a Lexomancer user data file.").arg(shown(path)));
    bool ok = false;
    // Whatever follows the prefix must read as a number, so "LEXOMANCER-UDF x" is refused.
    const int version = marker.mid(prefix.size()).toInt(&ok);
    if (!ok)
        throw UserDataError(
            QStringLiteral("\"%1\" is not a Lexomancer user data file.").arg(shown(path)));
    if (version < kFirstVersionRead || version > kUserDataVersion)
        throw UserDataError(QStringLiteral("\"%1\" is a user data file of format version %2; "
                                           "this Lexmigrate reads versions %3 to %4 only.")
                                .arg(shown(path))
                                .arg(version)
                                .arg(kFirstVersionRead)
                                .arg(kUserDataVersion));
    // Reads the remainder whole, only after the first line has passed.
    const QByteArray rest = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw UserDataError(QStringLiteral("The file \"%1\" cannot be read: %2")
                                .arg(shown(path), file.errorString()));
    return Reader(path, rest, version).read();
}

} // namespace lex::transfer
