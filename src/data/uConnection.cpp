#include "data/uConnection.h"

#include "data/uDatabaseCheck.h"
#include "data/uStudyLog.h"

#include <QDir>
#include <QFileInfo>

namespace lex {

void Connection::setPath(const QString &path)
{
    if (path != m_path) {
        m_db.close();
        m_path = path;
    }
}

SqliteDb &Connection::open()
{
    if (m_db.isOpen())
        return m_db;
    const QString shown = QDir::toNativeSeparators(m_path);
    if (m_path.isEmpty())
        throw DbError(QStringLiteral("No word database file has been named."));
    if (!QFileInfo::exists(m_path))
        throw DbError(QStringLiteral("The word database \"%1\" was not found.").arg(shown));
    // Checked before anything writes to it: a file that is no word database
    // (or a damaged one) is refused as it is.
    QString problem;
    if (!CheckWordDatabase(m_path, &problem))
        throw DbError(problem);
    // In a folder that cannot be written the words are read only.
    const QFileInfo file(m_path);
    m_readOnly = !file.isWritable() || !QFileInfo(file.absolutePath()).isWritable();
    try {
        m_db.open(m_path, m_readOnly ? SqliteDb::Mode::ReadOnly : SqliteDb::Mode::ReadWrite);
        if (!m_db.hasTable(QStringLiteral("Words")))
            throw DbError(QStringLiteral("it has no table Words"));
        TStudyLog::ensureTables(m_db, m_readOnly);
    } catch (const DbError &e) {
        m_db.close();
        throw DbError(QStringLiteral("The word database \"%1\" cannot be opened: %2")
                          .arg(shown, e.message()));
    }
    return m_db;
}

SqliteDb &Connection::db()
{
    if (!m_db.isOpen())
        throw DbError(QStringLiteral("The word database is not open."));
    return m_db;
}

} // namespace lex
