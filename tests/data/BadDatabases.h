#pragma once
// Files given where a word database is expected that are none, or a
// damaged one, each made at a path in a test's temporary folder. Shared by
// the tests of the database check and of Lexmigrate.

#include "data/uSchema.h"
#include "data/uSqlite.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QString>

namespace lex::test {

inline void writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The names of the entries of the folder holding path.
inline QStringList entriesBeside(const QString &path)
{
    return QFileInfo(path).dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                           QDir::Name);
}

// A closed word database made from the schema with a few hundred words,
// kept with a write-ahead log as Lexomancer keeps it, or with a rollback
// journal; sql runs last.
inline void makeWordDatabase(const QString &path, const QString &sql = QString(), bool wal = true)
{
    SqliteDb db;
    db.open(path, SqliteDb::Mode::Create);
    db.exec(wordDatabaseSchema());
    Statement add = db.prepare(
        QStringLiteral("INSERT INTO Words (Word, EnglishMeanings, ShowCount) VALUES (?1, ?2, 1)"));
    Transaction transaction(db);
    for (int i = 0; i < 300; ++i) {
        add.reset();
        add.bind(1, QStringLiteral("word%1").arg(i, 3, 10, QLatin1Char('0')))
            .bind(2, QString(120, QLatin1Char('d')));
        add.run();
    }
    transaction.commit();
    if (!sql.isEmpty())
        db.exec(sql);
    if (!wal)
        db.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
}

// A word database whose table Words has a page of nothing but 0xFF bytes.
inline void makeDamagedWordDatabase(const QString &path)
{
    qint64 root = 0, pageSize = 0;
    {
        makeWordDatabase(path);
        SqliteDb db;
        db.open(path, SqliteDb::Mode::ReadWrite);
        Statement st = db.prepare(QStringLiteral(
            "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
            "WHERE name = 'Words'"));
        st.step();
        root = st.columnInt64(0);
        pageSize = st.columnInt64(1);
    }
    QFile f(path);
    if (f.open(QIODevice::ReadWrite) && f.seek((root - 1) * pageSize))
        f.write(QByteArray(pageSize, '\xff'));
}

// A database of another program, with a rollback journal or a write-ahead log.
inline void makeForeignDatabase(const QString &path, bool wal)
{
    SqliteDb db;
    db.open(path, SqliteDb::Mode::Create);
    db.exec(QStringLiteral("CREATE TABLE Notes (Id INTEGER PRIMARY KEY, Body TEXT);"
                           "INSERT INTO Notes (Body) VALUES ('shopping list')"));
    if (!wal)
        db.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
}

} // namespace lex::test
