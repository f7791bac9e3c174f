/*
 * Takes a one-time snapshot before a bulk write. It acts only when SyncSetting has a Device row
 * and no SyncBulkBefore table exists. It then copies Word, those learner's fields that Words has,
 * and ShowCount into SyncBulkBefore, and upserts the highest ShowLog Id as BulkLogEnd.
 */
#include "data/uBulkChange.h"

#include "data/uSqlite.h"
#include "data/uWordDM.h"

#include <QStringList>

namespace lex {

void NoteBeforeBulkWrite(SqliteDb &db)
{
    if (!db.hasTable(QStringLiteral("SyncSetting")) || db.hasTable(QStringLiteral("SyncBulkBefore")))
        return;
    Statement joined = db.prepare(QStringLiteral("select 1 from SyncSetting where Key = 'Device'"));
    if (!joined.step())
        return;
    QStringList columns = {QStringLiteral("Word")};
    for (const QString &field : LearnersFields())
        if (db.hasColumn(QStringLiteral("Words"), field))
            columns << field;
    columns << QStringLiteral("ShowCount");
    // The names are the fixed ones of the learner's fields.
    db.exec(QStringLiteral("create table SyncBulkBefore as select %1 from Words").arg(columns.join(QLatin1Char(','))));
    qint64 logEnd = 0;
    if (db.hasTable(QStringLiteral("ShowLog"))) {
        Statement end = db.prepare(QStringLiteral("select coalesce(max(Id), 0) from ShowLog"));
        // Zero when ShowLog is missing or empty, so every later log row lies past the noted end.
        logEnd = end.step() ? end.columnInt64(0) : 0;
    }
    Statement put = db.prepare(QStringLiteral(
        "insert into SyncSetting (Key, Value) values ('BulkLogEnd', ?1) on conflict(Key) do update set Value = "
        "excluded.Value"));
    put.bind(1, QString::number(logEnd));
    put.run();
}

} // namespace lex
