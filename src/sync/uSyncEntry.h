#pragma once
// One fact of what a learner did on one device, as the device's sync file
// keeps it, and the file's text form.
//
// A device's file (<device>.lexsync in the sync folder) is UTF-8 text:
//   lexsync 1 <device> <name>
// then one entry a line, its fields separated by tabs:
//   S <seq> <time> <word>                  a showing of the word
//   M <seq> <time> <word> <level> <show> <rating>
//                                          a level mark during showing <show>,
//                                          a review rated 1 (again) to 4 (easy)
//   X <seq> <time> <mark>                  mark <mark> taken back
//   F <seq> <time> <word> <field> <value>  a field of the word set (a flag as 1
//                                          or 0; ShowCount: the count set, the
//                                          showings after it counting on top)
//   H <seq> <time> <word>                  a showing logged before the device joined
//   B <seq> <time> <word> <count>          the word's count when the device joined,
//                                          less the showings it had logged
// <seq> counts the device's entries from 1; <time> is UTC,
// "2026-12-14T09:07:04.123Z". A showing from before joining is the same
// showing on every device that has it (a copy of one installation has the
// same log): it counts once by its word and time, and so does a mark of
// one (a mark whose <show> is 0). In a word, a name or a value a backslash,
// a tab and a line break are written \\, \t and \n.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace lex::sync {

constexpr int kFormatVersion = 1;

enum class Kind : char { Showing = 'S', History = 'H', Mark = 'M', Unmark = 'X', Field = 'F', Baseline = 'B' };

struct TEntry {
    Kind kind = Kind::Showing;
    qint64 seq = 0;
    QDateTime time; // UTC
    QString word;
    QString field;   // Field: the column; Mark: the level
    QString value;   // Field: the value; Mark: the review's rating
    qint64 ref = 0;  // Mark: its showing's seq (0: none); Unmark: the mark's seq; Baseline: the count

    bool operator==(const TEntry &) const = default;
};

// A file's first line.
struct THeader {
    int version = kFormatVersion;
    QString device;
    QString name;
};

QString HeaderLine(const THeader &header);
// Nothing when the line is not a sync file's first line.
std::optional<THeader> ParseHeader(const QString &line);

QString EntryLine(const TEntry &entry);
// Nothing when the line is not a whole, well-formed entry.
std::optional<TEntry> ParseEntry(QStringView line);

QString TimeText(const QDateTime &time);
// The time of a TimeText ("2026-12-14T09:07:04.123Z"); invalid for any
// other text. Read without the general date parser: a year of study is a
// hundred thousand of them.
QDateTime ParseTimeText(QStringView text);

} // namespace lex::sync
