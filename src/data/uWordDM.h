#pragma once
// The data module: the one connection to the word database and every
// dataset the windows bind to. Created first at start-up, freed last.

#include "data/uConnection.h"
#include "data/uDataSet.h"
#include "data/uDataSource.h"
#include "data/uStudyLog.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

#include <functional>

namespace lex {

// What the learner is told when progress could not be written: what
// holds the file or what failed, and that what they did waits.
QString WriteFailureMessage(const DbError &error, const QString &databasePath);
// Why a write failed, in a few words for a question to the learner.
QString WriteFailureReason(const DbError &error, const QString &databasePath);

// The fields of a word that are the learner's: their level, their lists
// and what they edited (not the count, which follows the showings).
bool IsLearnersField(const QString &field);
// The fields a TChangeSink hears of when they are set: the learner's own,
// and the show count, which a clearing sets (and its undo sets back).
bool IsToldField(const QString &field);
// A flag's value as the sink hears it, "1" or "0", from what a control or
// a statement gave ("true", 1, ...).
QString FlagText(const QVariant &value);
// What the sink hears of a value set in the field: a flag as FlagText.
QString ToldText(const QString &field, const QVariant &value);
// Tells the sink of the word's count set (a clearing, or its undo) as the
// count stands now, with the showings written after the setting.
void TellCountSet(SqliteDb &db, TChangeSink &sink, const QString &word, const QDateTime &time);
const QStringList &LearnersFields();

class TWord_DM : public QObject {
    Q_OBJECT
public:
    // Milliseconds since the system started; passed in so tests can fix it.
    using TickSource = std::function<qint64()>;
    static qint64 systemTicks();

    // programFile: the running program's full file name; the database is
    // the file of the same name with the extension ".dll" beside it.
    explicit TWord_DM(const QString &programFile, TickSource ticks = systemTicks,
                      QObject *parent = nullptr);
    ~TWord_DM() override;

    static QString databasePathFor(const QString &programFile);
    QString databasePath() const { return m_connection.path(); }
    Connection &connection() { return m_connection; }
    // Opens the connection now; a failure is a DbError naming the file.
    void connectDatabase() { m_connection.open(); }
    bool isConnected() const { return m_connection.isOpen(); }

    TDataSet *const Word_Q;
    TDataSet *const Query_Q;
    TDataSet *const InnerQuery_Q;
    TDataSet *const Root_Q;
    TDataSet *const RootWord_Q;
    TDataSet *const RootFactor_Q;
    TDataSet *const SameRootWord_Q;

    TDataSource *const Word_DS;
    TDataSource *const Query_DS;
    TDataSource *const Root_DS;
    TDataSource *const RootWord_DS;
    TDataSource *const RootFactor_DS;
    TDataSource *const SameRootWord_DS;

    // What the windows do after a move of Word_Q, Root_Q and RootWord_Q.
    std::function<void()> onWordAfterScroll;
    std::function<void()> onRootAfterScroll;
    std::function<void()> onRootWordAfterScroll;
    // After each write of the learner's changes has been committed.
    std::function<void()> onBatchWritten;

    void Word_QAfterScroll();
    void Root_QAfterScroll();
    void RootWord_QAfterScroll();

    // Runs the search of the Search tab over the whole database. On failure
    // the previous result stays.
    void SearchWords(const QString &pattern, bool greMark);

    // Adds the word or updates it, and marks it in list 1 to 4 (0 marks
    // none). Returns 1 when a record was added, 0 when one was updated.
    int ImportListWord(const QString &word, int listNo, bool overwrite,
                       const QString &englishMeaning, const QString &localMeaning);

    // Takes every word out of list 1 to 4 with one update; returns the
    // number of records changed, 0 for any other number.
    int ClearUserList(int listNo);

    // Writes every waiting change of Word_Q, and the showings still
    // waiting, in one transaction.
    void UpdateWordBatch();

    // Counts a showing of the current word of `shown` (Word_Q when not
    // given): its count rises by one and one row is added to the showings'
    // log, for nothing else. The waiting changes, the count and the row go
    // in one transaction, the count as an increment of what the file holds
    // (Lexmigrate or another window may have counted too), and the stored
    // count is read back into the set. Returns the showing, which a mark
    // during it names (0: nothing was counted, as in a read-only file).
    // When the write fails (a locked database, a full disk) nothing is
    // lost: the showing and the changes wait for the next write, `*id`
    // has the showing, and the DbError is thrown.
    TStudyLog::ShowingId RecordShowing(TDataSet *shown = nullptr, TStudyLog::ShowingId *id = nullptr);
    // Showings counted but not yet written.
    int waitingShowings() const;
    const QHash<QString, int> &waitingShowingCounts() const { return m_waitingShowings; }
    // Anything counted, marked or edited that waits to be written.
    bool hasWaitingWrites() const;
    // What waits went elsewhere (a recovery file): it is no longer written here.
    void dropWaitingWrites();

    // Puts what the write-ahead log holds into the database file, so that a
    // copy of the file alone (a backup, what Lexmigrate reads) has it all.
    void Checkpoint();

    // Runs a statement that changes rows; returns how many it changed.
    int ExecSql(const QString &sql);

    // The American transcription of a word (PhoneticSymbol holds the
    // British one); empty when the word has none or the database is older
    // than the column.
    QString AmericanPhonetic(const QString &word);
    // The groups of a word's Root and Root_ where the word data names them
    // (0 where it does not, or the database is older than that).
    std::array<qint64, 2> RootGroups(const QString &word);
    // The word data names the groups of roots.
    bool HasRootGroups();

    // The showings' log and the review schedules, written with the showings.
    TStudyLog &studyLog() { return m_log; }

private:
    Connection m_connection;
    TStudyLog m_log;
    TickSource m_ticks;
    QHash<QString, int> m_waitingShowings; // word -> showings not yet written
};

} // namespace lex
