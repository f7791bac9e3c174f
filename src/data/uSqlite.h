#pragma once
// Thin owners of an SQLite connection and a prepared statement. Every error
// becomes a DbError carrying SQLite's own message.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <type_traits>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace lex {

class DbError : public std::runtime_error {
public:
    // code: SQLite's primary result code, 0 when the error is our own.
    explicit DbError(const QString &message, int code = 0);
    QString message() const { return m_message; }
    int code() const { return m_code; }
    // Another connection holds the file (SQLITE_BUSY or SQLITE_LOCKED).
    bool isLocked() const;
    // The disk or the file system refused the write.
    bool isFull() const;
    bool isReadOnly() const;

private:
    QString m_message;
    int m_code = 0;
};

class Statement {
public:
    Statement() = default;
    Statement(sqlite3 *db, const QString &sql); // throws DbError
    ~Statement();
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Parameters are numbered from 1. A null QVariant binds NULL; bool binds 1/0.
    Statement &bind(int index, const QVariant &value);
    Statement &bind(const QString &name, const QVariant &value); // ":Name"
    // Texts and whole numbers bind without a QVariant, for statements run
    // many thousand times. A null text binds as an empty one, as above.
    Statement &bind(int index, const QString &text);
    Statement &bind(int index, const char *text) { return bind(index, QString::fromUtf8(text)); }
    template <typename T>
        requires std::is_integral_v<T>
    Statement &bind(int index, T number)
    {
        return bindInt64(index, static_cast<qint64>(number));
    }
    Statement &bindInt64(int index, qint64 number);
    Statement &bindNull(int index);
    // Text already in UTF-8.
    Statement &bindUtf8(int index, QByteArrayView text);
    int parameterCount() const;
    bool hasParameter(const QString &name) const;

    bool step();      // true while a row is ready; throws DbError on failure
    void run();       // steps to the end
    void reset();     // keeps bindings
    void clearBindings();

    int columnCount() const;
    QString columnName(int col) const;
    int columnType(int col) const; // SQLITE_INTEGER, SQLITE_TEXT, ...
    qint64 columnInt64(int col) const;
    double columnDouble(int col) const;
    QString columnText(int col) const;
    QVariant columnValue(int col) const;
    // Table and column a result column was read from; empty for expressions.
    QString columnTable(int col) const;
    QString columnOrigin(int col) const;

    sqlite3_stmt *handle() const { return m_stmt; }

private:
    void check(int rc) const;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    // The texts bound by bind(int, QString), kept in UTF-8 for as long as
    // they are bound, so that SQLite need not copy them.
    std::vector<QByteArray> m_texts;
};

class SqliteDb {
public:
    enum class Mode { ReadOnly, ReadWrite, Create };

    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(const SqliteDb &) = delete;
    SqliteDb &operator=(const SqliteDb &) = delete;

    // Opens the file. ReadWrite and Create switch to a WAL journal so that
    // another program (Lexmigrate) may use the file at the same time.
    // Every connection gets the function rnd(x): a fresh random number in
    // [0, 1) on every call, so "order by rnd(RandomNo)" shuffles anew each run.
    void open(const QString &path, Mode mode); // throws DbError
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    void exec(const QString &script); // one or more statements
    Statement prepare(const QString &sql);
    // A statement kept for the life of the connection, reset and with its
    // bindings cleared, for texts that run again and again.
    Statement &cached(const QString &sql);
    int changes() const;
    qint64 lastInsertRowId() const;
    bool hasTable(const QString &name);
    // Whether `table` has `column`; cheap to ask for every row shown.
    bool hasColumn(const QString &table, const QString &column);
    // The names of a table's columns, in order (none for no such table).
    QStringList columnNames(const QString &table);
    QString primaryKeyOf(const QString &table); // first key column or empty

    sqlite3 *handle() const { return m_db; }
    // How long a statement waits for another connection's lock.
    static constexpr int kBusyTimeout = 5000; // milliseconds, as opened
    void setBusyTimeout(int milliseconds);
    // Copies what the write-ahead log holds into the file itself and empties
    // the log, so that a copy of the file alone has everything. A reader
    // that holds the log back leaves it for later; that is no error.
    void checkpoint();

private:
    sqlite3 *m_db = nullptr;
    QString m_path;
    std::unordered_map<QString, std::unique_ptr<Statement>> m_cache;
};

// A shorter wait for another connection's lock for the scope, then the
// usual one again: for work that can as well be done later.
class ShortBusyWait {
public:
    ShortBusyWait(SqliteDb &db, int milliseconds) : m_db(db) { m_db.setBusyTimeout(milliseconds); }
    ~ShortBusyWait() { m_db.setBusyTimeout(SqliteDb::kBusyTimeout); }
    ShortBusyWait(const ShortBusyWait &) = delete;
    ShortBusyWait &operator=(const ShortBusyWait &) = delete;

private:
    SqliteDb &m_db;
};

// Runs a transaction for the scope: committed by commit(), rolled back
// when the scope ends without it. Inside another transaction it is a
// savepoint of that one, so work can be nested.
// A table or column name as SQL text, double-quoted.
QString quotedIdentifier(const QString &name);

class Transaction {
public:
    explicit Transaction(SqliteDb &db);
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    SqliteDb &m_db;
    bool m_nested = false;
    bool m_done = false;
};

} // namespace lex
