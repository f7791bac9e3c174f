#pragma once
// What every device's entries come to together. Entries are taken in any
// order, any number of times, and the state is the same: showings are a
// set counted once each by device and seq; a word's level and each field
// are the latest change (ties go to the greater device id, then seq); a
// mark taken back no longer counts; a word's count is the largest count a
// device had without a log when it joined, plus its logged showings (those
// from before joining once each by word and time). A count set (a
// clearing, or its undo) replaces all that: the latest set value, plus the
// showings after it.

#include "sync/uSyncFile.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

namespace lex::sync {

// Where an entry came from: its device and its seq there.
using TOrigin = std::pair<QString, qint64>;

struct TShowing {
    TOrigin origin;
    QDateTime time;
    QString word;
};

struct TMark {
    TOrigin origin;
    QDateTime time;
    QString word;
    QString level;
    qint64 showing = 0; // the seq of its showing on its device (0: none)
    int rating = 3;     // of the review: 1 again, 2 hard, 3 good, 4 easy
};

class TSyncState {
public:
    // Takes one entry of the device; an entry taken before changes nothing.
    void take(const QString &device, const TEntry &entry);
    void take(const TDeviceLog &log);
    // Takes an entry known to be taken for the first time, as a round
    // takes each device's entries after the last it took. A showing is
    // then only counted: a year of them is a hundred thousand.
    void takeNew(const QString &device, const TEntry &entry);

    // The words any entry names, in lower case.
    QList<QString> words() const;
    // How the word is written: the least of the forms the entries give it
    // (so "Paris" over "paris"), whatever the order they came in.
    QString form(const QString &word) const;
    // Showings of the word in the union, and its count.
    int showings(const QString &word) const;
    qint64 showCount(const QString &word) const;
    // The word's level: its latest mark still standing or level change.
    std::optional<QString> level(const QString &word) const;
    // The latest value of a field of the word.
    std::optional<QString> field(const QString &word, const QString &field) const;
    // The fields of the word any entry set, its level among them when marked.
    QStringList fieldsOf(const QString &word) const;
    // The word's marks still standing, in time order (then device, seq).
    QList<TMark> marks(const QString &word) const;
    // The word's showings, in time order (then device, seq).
    QList<TShowing> showingsOf(const QString &word) const;
    // Every showing, in time order.
    QList<TShowing> allShowings() const;

    // The state in one text, the same for the same state: for comparing.
    QString digest() const;

private:
    struct Change {
        QDateTime time;
        QString device;
        qint64 seq = 0;
        QString value;
        bool later(const Change &other) const;
    };
    void change(const QString &word, const QString &field, const Change &c);

    QSet<TOrigin> m_taken; // of every entry but showings, which their word's set holds
    // By word, in lower case:
    QHash<QString, QHash<TOrigin, TShowing>> m_showings;
    struct TNewShowing {
        qint64 ms; // since 1970
        QString device;
        qint64 seq;
    };
    QHash<QString, QList<TNewShowing>> m_newShowings;
    QHash<QString, QHash<QString, TShowing>> m_history; // time -> a showing from before joining
    QHash<QString, QHash<TOrigin, TMark>> m_marks;
    QSet<TOrigin> m_takenBack;
    QHash<QString, TOrigin> m_historyMarks; // word \t time -> the mark from before joining
    QHash<QString, QHash<QString, Change>> m_fields; // word -> field -> latest change
    QHash<QString, qint64> m_baseline;
    QSet<QString> m_words;
    QHash<QString, QString> m_forms; // word -> its least form other than the lower case
    void noteForm(const QString &key, const QString &word);
};

} // namespace lex::sync
