#include "data/uDatabaseVersion.h"

#include "data/uSqlite.h"

#include <QFileInfo>

namespace lex {

int databaseVersion(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return 0;
    try {
        SqliteDb db;
        db.open(path, SqliteDb::Mode::ReadOnly);
        Statement st = db.prepare(QStringLiteral("PRAGMA user_version"));
        return st.step() ? int(st.columnInt64(0)) : 0;
    } catch (const DbError &) {
        return 0;
    }
}

} // namespace lex
