#pragma once
// A small INI file kept as its lines, so that writing it back changes only
// the keys written and leaves comments, blank lines, unknown keys and
// unknown sections where they were.
//
// Sections and keys match without regard to case; a key name is matched
// trimmed but written as the caller gives it (so "  RequestURL_3" keeps its
// two blanks). A value is the text after the first "=", trimmed, of which
// at most 2047 characters are read. Each line of a file is read on its own:
// as UTF-8 when it is valid UTF-8, else as GB18030 (the code page of older
// settings files), so that one stray byte garbles only its own line. A file
// that starts with a UTF-16 byte order mark is read as UTF-16. Lines end
// with LF or CR LF; files are written as UTF-8 with LF.
//
// A written value is always one line: every run of control characters in
// it (line breaks, NUL and the rest) becomes one blank.

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace lex {

// The text of a file in the encodings the learners' files come in: UTF-16
// after a UTF-16 byte order mark; otherwise each line on its own as UTF-8
// when it is valid UTF-8, else as GB18030. A byte order mark is dropped;
// line ends are kept as they are.
QString DecodeTextFile(const QByteArray &bytes);

class TIniFile {
public:
    static constexpr int MaxValueLength = 2047;

    // Reads the file; a missing file reads as empty. False, with the reason
    // in *error, when the file exists but cannot be read (the lines are then
    // empty).
    bool load(const QString &path, QString *error = nullptr);
    // The whole text as the lines of a file (LF or CR LF).
    void loadText(const QString &text);
    // Writes the file through a temporary file in the same folder that then
    // replaces the old one, so the old file stays whole when writing fails.
    // False, with the file name and the reason in *error, when it cannot be
    // written.
    bool save(const QString &path, QString *error = nullptr) const;
    // The text save() writes.
    QString text() const;

    bool hasSection(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;

    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = QString()) const;
    // Decimal, or hexadecimal after "0x"/"0X"; anything else the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // Any whole number other than 0 is true, 0 false, anything else the default.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // Replaces the key's line in place, or appends the key at the end of its
    // section, or appends the section at the end of the file. The section,
    // key and value are first made one line (oneLine).
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);

    // The trimmed key names and the values of a section, in file order.
    QStringList sectionKeys(const QString &section) const;
    QStringList sectionValues(const QString &section) const;

    // The whole-number rule of the file: decimal with an optional sign, or
    // hexadecimal when it starts with "0x"/"0X" and has at least three
    // characters. Nothing when the text is not a whole number.
    static std::optional<int> parseWholeNumber(const QString &text);

    // The text with every run of control characters (CR, LF, NUL, the other
    // C0 and C1 controls, DEL, and the Unicode line and paragraph
    // separators) replaced by one blank, so that it cannot break its line.
    static QString oneLine(const QString &text);

private:
    enum class LineKind { Other, Section, Key };
    struct Line {
        QString text;   // the line as it stands in the file
        LineKind kind = LineKind::Other;
        QString name;   // section or key name, trimmed
    };
    // Lines [begin, end) of a section, the header excluded.
    struct Range {
        int header = -1;
        int begin = 0;
        int end = 0;
    };

    static Line parseLine(const QString &text);
    std::optional<Range> findSection(const QString &section) const;
    int findKey(const Range &range, const QString &key) const;
    static QString valueOf(const Line &line);

    QVector<Line> m_lines;
};

} // namespace lex
