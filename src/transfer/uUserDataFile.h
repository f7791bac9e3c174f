#pragma once
// The user data file "Lexomancer.udf": a table of learning information that
// the export writes and the import reads. Only Lexmigrate reads it.
//
// A UTF-8 text file, one item a line, each line ending in "\n":
//
//   LEXOMANCER-UDF 3
//   {"fields":[{"name":"Word","type":"text"},{"name":"ShowCount","type":"integer"}],"rows":2}
//   ["abandon",3]
//   ["o'clock\ttime",null]
//   {"fields":[{"name":"Word","type":"text"},{"name":"Stability","type":"real"}],"rows":1,"section":"Review"}
//   ["abandon",3.7145]
//   {"fields":[{"name":"Word","type":"text"},{"name":"Time","type":"text"}],"rows":0,"section":"ShowLog"}
//   {"fields":[{"name":"Word","type":"text"},{"name":"List","type":"integer"}],"rows":1,"section":"Lists"}
//   ["abandon",2]
//
// The first line names the format and its version. The second describes the
// words' fields (name and type, "text", "integer" or "real", in the order of
// the values) and says how many rows follow. Each row is a JSON array with
// one value a field: null for an empty value, a string for a text field, a
// whole number for an integer field, a finite number for a real field. JSON
// escapes carry quotes, line breaks, tabs and any other character, so empty
// text ("") and null stay apart.
//
// After the words come three sections, "Review", "ShowLog" and "Lists",
// each a description of the same kind that also names the section,
// followed by its rows. A section may describe no fields; it then has no
// rows and carries nothing. Older versions have the same first line (with
// their number), description and rows: version 2 ends after its ShowLog
// section, version 1 after the words; read, the sections they lack have
// no fields or rows.
//
// A UTF-8 byte-order mark before the first line is skipped. Reading refuses
// anything else: another first line, a version other than 1 to 3, a
// description it cannot read, a section missing or out of place, a value of
// the wrong kind, fewer or more rows than announced. Whether the values are
// ones Lexomancer writes is checked apart from the format (uUserDataCheck.h).

#include <QList>
#include <QString>
#include <QVariant>

#include <stdexcept>

namespace lex::transfer {

inline constexpr char kUserDataMarker[] = "LEXOMANCER-UDF";
// The version written; versions 1 and 2 are still read.
inline constexpr int kUserDataVersion = 3;
inline constexpr char kReviewSection[] = "Review";
inline constexpr char kShowLogSection[] = "ShowLog";
inline constexpr char kListsSection[] = "Lists";

enum class FieldType { Text, Integer, Real };

struct TUserDataField {
    QString name;
    FieldType type = FieldType::Text;
    bool operator==(const TUserDataField &) const = default;
};

// Rows hold one value a field, in field order: a QString for text, a qint64
// for an integer, a double for a real, a null QVariant for an empty value.
struct TUserDataTable {
    QList<TUserDataField> fields;
    QList<QVariantList> rows;

    int fieldIndex(const QString &name) const; // -1 when absent
};

// The words, and the sections that follow them in the file.
struct TUserData : TUserDataTable {
    TUserDataTable reviews; // section "Review"
    TUserDataTable showLog; // section "ShowLog"
    TUserDataTable lists;   // section "Lists": the learner's own word lists
};

class UserDataError : public std::runtime_error {
public:
    explicit UserDataError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The field type for a column type declared in SQL ("INTEGER", "TEXT", ...).
FieldType fieldTypeFromDeclared(const QString &declaredType);

// A value as the field type stores it: null stays null; an integer field
// takes a whole number or a text that reads as one, a real field a finite
// number or a text that reads as one. Throws UserDataError (naming the
// field) for anything else.
QVariant userDataValue(const QVariant &value, const TUserDataField &field);

// Writes the whole file through a temporary file beside it that replaces
// the file only once complete; a failure leaves any earlier file as it was.
// Throws UserDataError naming the file.
void writeUserDataFile(const QString &path, const TUserData &data);

// Reads a whole file of version 1, 2 or 3. Throws UserDataError naming
// the file when it cannot be read or is not a complete user data file of
// its version.
TUserData readUserDataFile(const QString &path);

} // namespace lex::transfer
