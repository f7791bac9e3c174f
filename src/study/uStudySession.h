#pragma once
// The learner's study session, without a window: the word set that is open
// (from the database or from a word list file), moves and jumps through
// it, the end of the set, the showings it counts, learning levels, the
// level filter and clearing a whole set's marks. The study window asks it
// and paints what it hands out.

#include "data/uDataSet.h"
#include "data/uSqlite.h"
#include "data/uStudyLog.h"
#include "study/uFsrs.h"
#include "study/uWordRecord.h"

#include <QChar>
#include <QHash>
#include <QPair>
#include <QVariant>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lex {

class TDataSet;
class TWord_DM;

class TStudySession {
public:
    explicit TStudySession(TWord_DM &dm);
    TStudySession(const TStudySession &) = delete;
    TStudySession &operator=(const TStudySession &) = delete;

    // ---- the set that is open
    // kSelectDatabase, kSelectFile or kSelectIntersection.
    int selectType() const { return m_selectType; }
    void setSelectType(int type) { m_selectType = type; }
    bool IsDatabaseSet() const;
    // While the morpheme browser shows, moves walk its words.
    void setBrowsingRoots(bool on) { m_browsingRoots = on; }
    bool browsingRoots() const { return m_browsingRoots; }
    // The dataset moves go through: the set's, or the browser's words.
    TDataSet *source() const;
    bool HasWords() const;
    bool AtSetEnd() const;
    QString CurrentWordText() const;
    // Counts the set's words (without showing any) and keeps the count.
    int CountWordSet();
    int setCount() const { return m_setCount; }
    void setSetCount(int count) { m_setCount = count; }

    // ---- walking the set without showing its words (export, clearing)
    bool walking() const { return m_walking; }
    void setWalking(bool on) { m_walking = on; }
    // Walks for its lifetime: the set's moves show no word, and the
    // controls bound to it stand still.
    class Walk {
    public:
        explicit Walk(TStudySession &session);
        ~Walk();
        Walk(const Walk &) = delete;
        Walk &operator=(const Walk &) = delete;

    private:
        TStudySession &m_session;
        TControlsStill m_still;
        bool m_was;
    };

    // ---- showings
    // The session begins every showing, in one place: the counter rises,
    // a word of the database is recorded (its count and one log row, see
    // TWord_DM::RecordShowing), the time is kept for a review mark during
    // the showing, and then wordShown tells the window what to paint.
    struct TShown {
        enum class From {
            Set,         // the set's own word (Word_Q)
            RootBrowser, // a word of the morpheme browser's list
            FileEntry,   // a file entry whose word the database lacks
        };
        From from = From::Set;
        TWordRecord record;                 // the word on show (empty for a file entry)
        std::optional<DbError> writeFailed; // the showing waits to be written
    };
    std::function<void(const TShown &)> wordShown;
    int shownWordCounter() const { return m_shown; }
    void resetShownWordCounter() { m_shown = 0; }
    // The morpheme browser's list moved to a word (while moves walk it).
    void rootWordShown();
    // The file entry on show has no word in the database.
    void unknownEntryShown();
    // Shows the set's current word again, as a move would (after the set
    // was reopened without showing, to come back to a word).
    void showSetWord();

    // ---- a set from a word list file: "word" or "word=meaning" entries
    const QStringList &fileEntries() const { return m_fileEntries; }
    void setFileEntries(const QStringList &entries);
    int fileEntryPos() const { return m_filePos; }
    void setFileEntryPos(int pos) { m_filePos = pos; }
    QString fileEntryWord() const;    // of the entry at fileEntryPos()
    QString fileEntryMeaning() const; // its text after "=", if any
    // Shows the entry at fileEntryPos(); true when the database has its word.
    std::function<bool()> showFileEntry;

    // ---- moves; false at an edge of the set, where the window beeps
    enum class Move { Next, Prior, First, Last };
    bool move(Move move);
    // A word (its beginning, the first word so written) or a number (the
    // word at that place) in the set that is open.
    bool JumpTo(const QString &text);

    // ---- learning levels: 'A' mastered, 'B' gray, 'C' new
    // Sets the level of the word on show; false when there is none or the
    // level cannot be written.
    bool SetLearnLevel(QChar level);
    // The level the level button goes to from `level`: A, B, C, A, ...;
    // nothing from anything else.
    static QChar NextLearnLevel(const QString &level);

    // ---- review
    // A level mark during a showing rates the word's review: Mastered is
    // Good, or Easy within kQuickMark of the showing; Gray is Hard; New is
    // Again. Only words of a database set are reviewed; a word merely seen
    // is not. A second mark in one showing replaces the first.
    static constexpr qint64 kQuickMark = 3000; // milliseconds
    static TRating ratingOfMark(QChar level, qint64 sinceShown);
    void rateShowing(QChar level);
    // An answer about the word on show in the practice mode of that name
    // rates its review, which its log row keeps with the mode; its level
    // stays. Undo takes the answer back as it does a mark.
    void rateAnswer(const QString &mode, bool right);
    // Milliseconds on a steady clock; passed in so tests can set the pace.
    void setTicks(std::function<qint64()> ticks) { m_ticks = std::move(ticks); }
    // Words due today or before (0 when the file cannot tell).
    int dueToday() const;
    // Shows only the words of a level test (index into the filter list),
    // or all with -1; counts the set again.
    int ApplyLevelFilter(int levelIndex);
    struct Cleared {
        int cleared = 0;
        int total = 0;
    };
    // Clears the show counts and/or levels of the whole set, row by row.
    // goOn(n) after each row: false stops. walked() runs when the walk is
    // over, before the set goes back to the word it stood on (which is then
    // shown, as any move).
    Cleared ClearWordSetMarks(bool counts, bool levels, const std::function<bool(int)> &goOn,
                              const std::function<void()> &walked = {});

    // ---- undo: the last level mark or answer, or the clearing just done
    enum class Undoable { Nothing, Mark, Answer, Clearing };
    Undoable undoable() const { return m_undo.kind; }
    // Takes the last mark, answer or clearing back and writes it at once;
    // false when there is nothing to take back (or its set is gone). A mark
    // of a word no longer on show is taken back without moving the view.
    bool Undo();
    // What the last Undo took back: an answer names its mode and word.
    struct TUndone {
        Undoable kind = Undoable::Nothing;
        QString word;
        QString mode;
        bool right = false;
        bool onShow = false; // the word's showing is still the one on screen
    };
    const TUndone &lastUndone() const { return m_undone; }

    // ---- the word on show
    TWordRecord currentRecord() const; // of source()
    // The learner's word database, for what a practice mode looks up.
    SqliteDb &database() const;
    TWordRecord setRecord() const;     // of the set's own dataset

private:
    void setMoved(); // after every move of the set's dataset
    void beginShowing(TDataSet *recorded, TShown::From from);
    bool moveFileEntry(Move move);
    bool jumpToFileEntry(int number);
    bool jumpToFileWord(const QString &word);

    TWord_DM &m_dm;
    int m_selectType;
    bool m_browsingRoots = false;
    bool m_walking = false;
    int m_setCount = 0;
    int m_shown = 0;
    QStringList m_fileEntries;
    int m_filePos = 0;
    TFsrs m_fsrs;
    std::function<qint64()> m_ticks;
    struct Showing {
        QString word;
        qint64 at = 0;
        TStudyLog::ShowingId id = 0;
        bool rated = false;   // `before` holds the state the showing began with
        bool marked = false;  // a mark (or an answer) rated it
        TStudyLog::Rated markedAs; // how, while marked
        TReviewState before;
        QString level;        // the word's level now, as marks during the showing left it
    } m_showing;
    struct UndoRecord {
        Undoable kind = Undoable::Nothing;
        // A mark: its showing, the word, its level and schedule before.
        TStudyLog::ShowingId showing = 0;
        QString word;
        QString level;
        TReviewState review;
        bool showingWasMarked = false; // by an earlier mark, which then stands again
        TStudyLog::Rated wasRated;     // as that mark rated it
        bool right = false;            // of an answer: whether it was right, in which mode
        QString mode;
        // A clearing: each word's count and level before, and what it cleared.
        QHash<QString, QPair<QVariant, QVariant>> cleared;
        bool counts = false;
        bool levels = false;
    } m_undo;
    TUndone m_undone;
    // The showing on screen when its review can be rated (a recorded
    // showing of a word of the database), with the schedule it began with;
    // none otherwise.
    Showing *ratedShowing();
    bool undoMark();
    bool undoAnswer();
    // The rating of the showing kept for undo is taken back, as it was before.
    void unrate();
    bool undoClearing();
    void keepForUndo(Undoable kind, const Showing &shown);
    void noteRating(Showing &shown, const QString &level, TRating rating, const QString &mode);
};

} // namespace lex
