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

namespace lex::transfer {

UserDataError::UserDataError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

int TUserData::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name == name)
            return i;
    return -1;
}

namespace {

constexpr qint64 kLongestMarkerLine = 64;

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

QString typeName(FieldType type)
{
    return type == FieldType::Integer ? QStringLiteral("integer") : QStringLiteral("text");
}

QByteArray markerLine()
{
    return QByteArray(kUserDataMarker) + ' ' + QByteArray::number(kUserDataVersion) + '\n';
}

QByteArray headerLine(const TUserData &data)
{
    QJsonArray fields;
    for (const TUserDataField &f : data.fields)
        fields.append(QJsonObject{{QStringLiteral("name"), f.name}, {QStringLiteral("type"), typeName(f.type)}});
    const QJsonObject header{{QStringLiteral("fields"), fields}, {QStringLiteral("rows"), qint64(data.rows.size())}};
    return QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray rowLine(const TUserData &data, const QVariantList &row)
{
    QJsonArray values;
    for (int i = 0; i < data.fields.size(); ++i) {
        const QVariant v = userDataValue(i < row.size() ? row[i] : QVariant(), data.fields[i]);
        if (v.isNull())
            values.append(QJsonValue::Null);
        else if (data.fields[i].type == FieldType::Integer)
            values.append(v.toLongLong());
        else
            values.append(v.toString());
    }
    return QJsonDocument(values).toJson(QJsonDocument::Compact) + '\n';
}

// Reads the rest of a file after its marker line.
class Reader {
public:
    Reader(const QString &path, QByteArray bytes) : m_path(path), m_bytes(std::move(bytes)) {}

    TUserData read()
    {
        TUserData data;
        qint64 expected = readHeader(data);
        // Each row takes at least three bytes ("[]" and its line end).
        data.rows.reserve(qsizetype(std::min<qint64>(expected, m_bytes.size() / 3)));
        for (qint64 n = 0; n < expected; ++n) {
            const QByteArray line = nextLine();
            if (line.isNull())
                damaged(QStringLiteral("it ends after %1 of its %2 rows").arg(n).arg(expected));
            data.rows.append(readRow(data, line));
        }
        if (!nextLine().isNull())
            damaged(QStringLiteral("it holds more than the %1 rows it announces").arg(expected));
        return data;
    }

private:
    [[noreturn]] void damaged(const QString &why) const
    {
        throw UserDataError(QStringLiteral("The user data file \"%1\" is damaged or incomplete: %2.")
                                .arg(shown(m_path), why));
    }

    // The next line without its ending; a null array at the end of the file.
    QByteArray nextLine()
    {
        if (m_pos >= m_bytes.size())
            return QByteArray();
        qsizetype end = m_bytes.indexOf('\n', m_pos);
        if (end < 0)
            damaged(QStringLiteral("its last line is cut off"));
        QByteArray line = m_bytes.mid(m_pos, end - m_pos);
        m_pos = end + 1;
        ++m_lineNo;
        if (line.endsWith('\r'))
            line.chop(1);
        return line.isNull() ? QByteArray("") : line;
    }

    qint64 readHeader(TUserData &data)
    {
        const QByteArray line = nextLine();
        const QJsonObject header = QJsonDocument::fromJson(line).object();
        const QJsonArray fields = header.value(QLatin1String("fields")).toArray();
        const qint64 rows = header.value(QLatin1String("rows")).toInteger(-1);
        if (fields.isEmpty() || rows < 0)
            damaged(QStringLiteral("the description of its fields cannot be read"));
        QSet<QString> names;
        for (const QJsonValue &v : fields) {
            const QString name = v.toObject().value(QLatin1String("name")).toString();
            const QString type = v.toObject().value(QLatin1String("type")).toString();
            if (name.isEmpty() || names.contains(name) ||
                (type != typeName(FieldType::Text) && type != typeName(FieldType::Integer)))
                damaged(QStringLiteral("the description of its fields cannot be read"));
            names.insert(name);
            data.fields.append({name, type == QLatin1String("integer") ? FieldType::Integer
                                                                         : FieldType::Text});
        }
        return rows;
    }

    QVariantList readRow(const TUserData &data, const QByteArray &line) const
    {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        const QJsonArray values = doc.array();
        if (error.error != QJsonParseError::NoError || !doc.isArray() ||
            values.size() != data.fields.size())
            damaged(QStringLiteral("line %1 (row %2) is not a row of %3 values")
                        .arg(m_lineNo).arg(rowNo()).arg(data.fields.size()));
        QVariantList row;
        row.reserve(values.size());
        for (int i = 0; i < values.size(); ++i) {
            const QJsonValue v = values[i];
            if (v.isNull())
                row.append(QVariant());
            else if (data.fields[i].type == FieldType::Text && v.isString())
                row.append(v.toString());
            else if (data.fields[i].type == FieldType::Integer && v.isDouble() &&
                     v.toInteger(-1) == v.toDouble())
                row.append(v.toInteger());
            else
                damaged(QStringLiteral("line %1 (row %2) has a value of the wrong kind for %3")
                            .arg(m_lineNo).arg(rowNo()).arg(data.fields[i].name));
        }
        return row;
    }

    // The number of the row on the line read last, counted from 1; the
    // rows follow the marker line and the description.
    int rowNo() const { return m_lineNo - 2; }

    QString m_path;
    QByteArray m_bytes;
    qsizetype m_pos = 0;
    int m_lineNo = 1; // the number of the line read last; the marker line is read
};

} // namespace

FieldType fieldTypeFromDeclared(const QString &declaredType)
{
    return declaredType.contains(QLatin1String("INT"), Qt::CaseInsensitive) ? FieldType::Integer
                                                                             : FieldType::Text;
}

QVariant userDataValue(const QVariant &value, const TUserDataField &field)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    if (field.type == FieldType::Text)
        return value.toString();
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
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
    QByteArray bytes = markerLine() + headerLine(data);
    try {
        for (const QVariantList &row : data.rows)
            bytes += rowLine(data, row);
    } catch (const UserDataError &e) {
        throw fail(e.message());
    }
    QString error;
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
    const QByteArray marker = firstLine.trimmed();
    const QByteArray prefix = QByteArray(kUserDataMarker) + ' ';
    if (!marker.startsWith(prefix) || (!firstLine.endsWith('\n') && !file.atEnd()))
        throw UserDataError(
            QStringLiteral("\"%1\" is not a Lexomancer user data file.").arg(shown(path)));
    bool ok = false;
    const int version = marker.mid(prefix.size()).toInt(&ok);
    if (!ok)
        throw UserDataError(
            QStringLiteral("\"%1\" is not a Lexomancer user data file.").arg(shown(path)));
    if (version != kUserDataVersion)
        throw UserDataError(QStringLiteral("\"%1\" is a user data file of format version %2; "
                                           "this Lexmigrate reads version %3 only.")
                                .arg(shown(path))
                                .arg(version)
                                .arg(kUserDataVersion));
    const QByteArray rest = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw UserDataError(QStringLiteral("The file \"%1\" cannot be read: %2")
                                .arg(shown(path), file.errorString()));
    return Reader(path, rest).read();
}

} // namespace lex::transfer
