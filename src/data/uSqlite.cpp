/*
 * Wraps the SQLite C library. SqliteDb opens a connection, sets extended result codes, the busy
 * wait, the rnd function and a WAL journal, then hands out Statements, either owned by the caller
 * or cached by SQL text until close. Any failed call becomes a DbError whose text comes from
 * errorText, which names the file-size limit when EFBIG lies behind an I/O failure. Transaction
 * begins through a cached statement and rolls back in its destructor unless commit succeeded.
 */
#include "data/uSqlite.h"

#include "data/uSafeFile.h"

#include <sqlite3.h>

#include <cerrno>
#include <random>

namespace lex {

// Extended codes are cut to the primary one: SQLITE_IOERR_WRITE, 778, gives 778 & 0xff = 10,
// SQLITE_IOERR.
DbError::DbError(const QString &message, int code)
    : std::runtime_error(message.toStdString()), m_message(message), m_code(code & 0xff)
{
}

bool DbError::isLocked() const { return m_code == SQLITE_BUSY || m_code == SQLITE_LOCKED; }

bool DbError::isFull() const { return m_code == SQLITE_FULL || m_code == SQLITE_IOERR; }

bool DbError::isReadOnly() const { return m_code == SQLITE_READONLY || m_code == SQLITE_CANTOPEN; }

namespace {

void rndFunction(sqlite3_context *ctx, int, sqlite3_value **)
{
    // Each connection owns its own generator, passed as user data; the arguments are ignored, so
    // every call draws a new number.
    auto *engine = static_cast<std::mt19937_64 *>(sqlite3_user_data(ctx));
    std::uniform_real_distribution<double> dist(0.0, 1.0);
    sqlite3_result_double(ctx, dist(*engine));
}

void deleteEngine(void *p) { delete static_cast<std::mt19937_64 *>(p); }

// The errno of the last failure of a database's file, or of its
// write-ahead log or rollback journal; 0 when there was none.
int lastErrnoOf(sqlite3 *db, bool journal)
{
    int errnum = 0;
    if (!journal) {
        sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &errnum);
        return errnum;
    }
    // The journal is a file of its own and is asked through its own methods; pMethods is null
    // while it is not open, which leaves errnum at 0.
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &file) == SQLITE_OK && file &&
        file->pMethods)
        file->pMethods->xFileControl(file, SQLITE_FCNTL_LAST_ERRNO, &errnum);
    return errnum;
}

// Whether a failed write went past the process's file-size limit. SQLite
// says "disk I/O error" and keeps the system's EFBIG only with the file
// that failed: the database's file, or its write-ahead log or rollback
// journal.
bool pastFileSizeLimit(sqlite3 *db, int rc)
{
    const int primary = rc & 0xff;
    if (!db || (primary != SQLITE_IOERR && primary != SQLITE_FULL))
        return false;
    // EFBIG stays only with the file whose write failed, so the connection's errno, the database
    // file's and the journal's are each tried.
    return sqlite3_system_errno(db) == EFBIG || lastErrnoOf(db, false) == EFBIG || lastErrnoOf(db, true) == EFBIG;
}

// SQLite's message for a failure, naming the file-size limit where that
// was the cause.
QString errorText(sqlite3 *db, int rc, const QString &message = QString())
{
    // A message from sqlite3_exec comes first, then the connection's; without a connection, the
    // generic text for rc is used.
    QString text = !message.isEmpty() ? message
                   : db               ? QString::fromUtf8(sqlite3_errmsg(db))
                                      : QString::fromUtf8(sqlite3_errstr(rc));
    if (pastFileSizeLimit(db, rc))
        text += QStringLiteral(": ") + FileErrorText(EFBIG);
    return text;
}

} // namespace

// ---------------------------------------------------------------- Statement

Statement::Statement(sqlite3 *db, const QString &sql) : m_db(db)
{
    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    // Only the first statement of the text is compiled; anything from tail on is never run.
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK) {
        // Finalized here because the destructor does not run for a constructor that throws.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw DbError(errorText(db, rc), rc);
    }
    // Empty or comment-only text succeeds without producing a statement.
    if (!m_stmt)
        throw DbError(QStringLiteral("The SQL text holds no statement."));
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

// Moving the vector leaves its buffers in place, so the texts SQLite holds without a copy stay
// valid.
Statement::Statement(Statement &&other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_texts(std::move(other.m_texts))
{
    other.m_stmt = nullptr;
}

Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        m_texts = std::move(other.m_texts);
        other.m_stmt = nullptr;
    }
    return *this;
}

void Statement::check(int rc) const
{
    if (rc != SQLITE_OK)
        throw DbError(errorText(m_db, rc), rc);
}

Statement &Statement::bind(int index, const QVariant &value)
{
    int rc;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(m_stmt, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since b ends with this block.
            rc = sqlite3_bind_blob(m_stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // Any other type, a QDate for one, binds the text that QVariant::toString gives.
            const QByteArray t = value.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
    check(rc);
    return *this;
}

Statement &Statement::bind(int index, const QString &text)
{
    if (index < 1)
        check(SQLITE_RANGE);
    // Slot 0 stays unused. Growing moves the QByteArrays but not their buffers, so earlier
    // bindings stay valid.
    if (size_t(index) >= m_texts.size())
        m_texts.resize(size_t(index) + 1);
    QByteArray &kept = m_texts[size_t(index)];
    kept = text.toUtf8();
    // SQLite keeps the pointer without a copy; the bytes live in m_texts until this index is bound
    // here again or the statement is finalized. A null text passes "", which binds empty text
    // rather than NULL.
    check(sqlite3_bind_text(m_stmt, index, kept.isNull() ? "" : kept.constData(), int(kept.size()), SQLITE_STATIC));
    return *this;
}

Statement &Statement::bindInt64(int index, qint64 number)
{
    check(sqlite3_bind_int64(m_stmt, index, number));
    return *this;
}

Statement &Statement::bindNull(int index)
{
    check(sqlite3_bind_null(m_stmt, index));
    return *this;
}

Statement &Statement::bindUtf8(int index, QByteArrayView text)
{
    // The view owns nothing, so SQLite copies the bytes; a null view binds empty text.
    check(sqlite3_bind_text(m_stmt, index, text.isNull() ? "" : text.data(), int(text.size()), SQLITE_TRANSIENT));
    return *this;
}

Statement &Statement::bind(const QString &name, const QVariant &value)
{
    // The name carries its prefix as written in the SQL, ":Name" for one; 0 means there is no such
    // parameter.
    const int index = sqlite3_bind_parameter_index(m_stmt, name.toUtf8().constData());
    if (index == 0)
        throw DbError(QStringLiteral("Parameter %1 not found.").arg(name));
    return bind(index, value);
}

int Statement::parameterCount() const { return sqlite3_bind_parameter_count(m_stmt); }

bool Statement::hasParameter(const QString &name) const
{
    return sqlite3_bind_parameter_index(m_stmt, name.toUtf8().constData()) > 0;
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString msg = errorText(m_db, rc);
    // The message is read first; the reset leaves the statement ready to run again.
    sqlite3_reset(m_stmt);
    throw DbError(msg, rc);
}

void Statement::run()
{
    while (step()) {
    }
}

void Statement::reset() { sqlite3_reset(m_stmt); }
void Statement::clearBindings() { sqlite3_clear_bindings(m_stmt); }

int Statement::columnCount() const { return sqlite3_column_count(m_stmt); }

QString Statement::columnName(int col) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, col));
}

int Statement::columnType(int col) const { return sqlite3_column_type(m_stmt, col); }
qint64 Statement::columnInt64(int col) const { return sqlite3_column_int64(m_stmt, col); }
double Statement::columnDouble(int col) const { return sqlite3_column_double(m_stmt, col); }

QString Statement::columnText(int col) const
{
    // The text is fetched before its byte count, so the count matches the UTF-8 just made; NULL
    // gives a null QString.
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, col)) : QString();
}

QVariant Statement::columnValue(int col) const
{
    // Integers come back as qint64 whatever their size; NULL gives an invalid QVariant.
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, col));
    case SQLITE_TEXT:
        return QVariant(columnText(col));
    case SQLITE_BLOB: {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(m_stmt, col));
        return QVariant(QByteArray(p, sqlite3_column_bytes(m_stmt, col)));
    }
    default:
        return QVariant();
    }
}

QString Statement::columnTable(int col) const
{
    return QString::fromUtf8(sqlite3_column_table_name(m_stmt, col));
}

QString Statement::columnOrigin(int col) const
{
    return QString::fromUtf8(sqlite3_column_origin_name(m_stmt, col));
}

// ----------------------------------------------------------------- SqliteDb

SqliteDb::~SqliteDb() { close(); }

void SqliteDb::open(const QString &path, Mode mode)
{
    close();
    // A connection is used by one thread only: SQLite need not lock it.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case Mode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case Mode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case Mode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    sqlite3 *db = nullptr;
    // A failed open usually still yields a handle that holds the message; the message is read
    // first, then the handle is closed.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = errorText(db, rc);
        sqlite3_close(db);
        throw DbError(msg, rc);
    }
    m_db = db;
    m_path = path;
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeout);
    // SQLite owns the generator from here on and frees it through deleteEngine. Arity -1 lets rnd
    // take any number of arguments, so rnd(RandomNo) works.
    auto *engine = new std::mt19937_64(std::random_device{}());
    sqlite3_create_function_v2(m_db, "rnd", -1, SQLITE_UTF8, engine, rndFunction, nullptr,
                               nullptr, deleteEngine);
    try {
        // Reading the schema also tells a file that is no database at all.
        exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        // Skipped for a read-only connection, because changing the journal mode to WAL needs write
        // access.
        if (mode != Mode::ReadOnly)
            exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    } catch (...) {
        // Closed before rethrowing, so a failed open leaves isOpen() false.
        close();
        throw;
    }
}

void SqliteDb::setBusyTimeout(int milliseconds)
{
    if (m_db)
        sqlite3_busy_timeout(m_db, milliseconds);
}

void SqliteDb::checkpoint()
{
    // Skipped when the connection is closed, or while a transaction is open and autocommit is off.
    if (!m_db || !sqlite3_get_autocommit(m_db))
        return;
    const ShortBusyWait wait(*this, 200); // waits only briefly for another program's readers
    // The result is ignored: a checkpoint held back by readers is left for a later call. The busy
    // wait returns to kBusyTimeout when wait leaves scope.
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void SqliteDb::close()
{
    // Cached statements are finalized first; sqlite3_close_v2 keeps the connection alive until all
    // its statements are finalized, including any from prepare().
    m_cache.clear();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void SqliteDb::exec(const QString &script)
{
    if (!m_db)
        throw DbError(QStringLiteral("The database is not open."));
    char *err = nullptr;
    // The statements run in turn and stop at the first failure; the earlier ones stay done unless
    // a transaction surrounds them.
    const int rc = sqlite3_exec(m_db, script.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = errorText(m_db, rc, err ? QString::fromUtf8(err) : QString());
        sqlite3_free(err);
        throw DbError(msg, rc);
    }
}

Statement SqliteDb::prepare(const QString &sql)
{
    if (!m_db)
        throw DbError(QStringLiteral("The database is not open."));
    return Statement(m_db, sql);
}

Statement &SqliteDb::cached(const QString &sql)
{
    // Keyed by the exact text, so a change of spacing prepares a new statement; the unique_ptr
    // keeps each Statement's address fixed as the map grows.
    auto it = m_cache.find(sql);
    if (it == m_cache.end())
        it = m_cache.emplace(sql, std::make_unique<Statement>(prepare(sql))).first;
    // A caller still stepping through rows of this text loses its place when the same text is
    // asked for again.
    it->second->reset();
    it->second->clearBindings();
    return *it->second;
}

int SqliteDb::changes() const { return sqlite3_changes(m_db); }
qint64 SqliteDb::lastInsertRowId() const { return sqlite3_last_insert_rowid(m_db); }

bool SqliteDb::hasTable(const QString &name)
{
    Statement st = prepare(QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE"));
    st.bind(1, name);
    return st.step();
}

bool SqliteDb::hasColumn(const QString &table, const QString &column)
{
    Statement &st = cached(QStringLiteral("SELECT 1 FROM pragma_table_info(?1) WHERE name=?2 COLLATE NOCASE"));
    st.bind(1, table).bind(2, column);
    const bool found = st.step();
    // The reset ends the read, so the cached statement holds no read open between calls.
    st.reset();
    return found;
}

QStringList SqliteDb::columnNames(const QString &table)
{
    Statement st = prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    st.bind(1, table);
    QStringList names;
    while (st.step())
        names << st.columnText(0);
    return names;
}

QString quotedIdentifier(const QString &name)
{
    // Example: my"col becomes "my""col".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString SqliteDb::primaryKeyOf(const QString &table)
{
    // pk is a column's place in the key, counted from 1; a table with no declared key gives an
    // empty string.
    Statement st = prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1) WHERE pk=1"));
    st.bind(1, table);
    return st.step() ? st.columnText(0) : QString();
}

// -------------------------------------------------------------- Transaction

Transaction::Transaction(SqliteDb &db) : m_db(db)
{
    // Autocommit off means a transaction is already open, so this one becomes a savepoint inside
    // it.
    m_nested = sqlite3_get_autocommit(m_db.handle()) == 0;
    // BEGIN IMMEDIATE takes the write lock at once, so any wait for another connection happens
    // here rather than at the first write. Nested savepoints share one name, and SQLite acts on
    // the innermost savepoint of that name.
    m_db.cached(m_nested ? QStringLiteral("SAVEPOINT lex_nested") : QStringLiteral("BEGIN IMMEDIATE")).run();
}

Transaction::~Transaction()
{
    if (!m_done) {
        // Errors are swallowed because a destructor may run while an exception unwinds; ROLLBACK
        // TO undoes the work and RELEASE then drops the savepoint.
        try {
            if (m_nested)
                m_db.exec(QStringLiteral("ROLLBACK TO lex_nested; RELEASE lex_nested"));
            else
                m_db.exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    // If this throws, m_done stays false and the destructor rolls back.
    m_db.cached(m_nested ? QStringLiteral("RELEASE lex_nested") : QStringLiteral("COMMIT")).run();
    m_done = true;
}

} // namespace lex
