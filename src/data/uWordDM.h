#pragma once
// The data module: the one connection to the word database and every
// dataset the windows bind to. Created first at start-up, freed last.

#include "uConnection.h"
#include "uDataSet.h"
#include "uDataSource.h"

#include <QObject>
#include <QString>

#include <functional>

namespace lex {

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

    // Writes every waiting change of Word_Q in one transaction.
    void UpdateWordBatch();

    // Runs a statement that changes rows; returns how many it changed.
    int ExecSql(const QString &sql);

private:
    Connection m_connection;
    TickSource m_ticks;
};

} // namespace lex
