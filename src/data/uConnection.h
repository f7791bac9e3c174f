#pragma once
// The one connection to a word database file, opened when first needed.

#include "data/uSqlite.h"

#include <QString>

namespace lex {

class Connection {
public:
    Connection() = default;
    explicit Connection(QString path) : m_path(std::move(path)) {}

    void setPath(const QString &path);
    QString path() const { return m_path; }

    // Opens the file if it is not open yet. A missing file, a file that is
    // no SQLite database, or one without the table Words gives a DbError
    // whose message names the file. The file is never created here.
    SqliteDb &open();
    bool isOpen() const { return m_db.isOpen(); }
    // Opened for reading only, since the file or its folder cannot be written.
    bool isReadOnly() const { return m_readOnly; }
    void close() { m_db.close(); }

    // The open connection; throws DbError when it is closed.
    SqliteDb &db();

private:
    QString m_path;
    SqliteDb m_db;
    bool m_readOnly = false;
};

} // namespace lex
