#pragma once
// A tiny word database in a temporary folder, made from the real schema.

#include "data/uSqlite.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

namespace lex::test {

class TestDb {
public:
    // Creates "<tmp>/<programName>.dll" with the schema and no rows.
    explicit TestDb(const QString &programName = QStringLiteral("Lexomancer"));

    QString folder() const { return m_dir.path(); }
    QString programFile() const { return m_programFile; }
    QString dbPath() const { return m_dbPath; }
    SqliteDb &db() { return m_db; }

    // Inserts a word; Length, ReverseWord, LearnLevel "C" and ShowCount 0
    // are filled unless fields names them.
    void addWord(const QString &word, const QMap<QString, QVariant> &fields = {});
    void addGroup(int id, const QString &factorString, const QString &cls,
                  const QStringList &factors, const QString &english = QString(),
                  const QString &native = QString());

    // One value read straight from the file.
    QVariant value(const QString &word, const QString &field);
    int count(const QString &where = QStringLiteral("1=1"));

    // The small fixture most tests use: a dozen words in a few lists, four
    // morpheme groups.
    void addStandardWords();

private:
    QTemporaryDir m_dir;
    QString m_programFile;
    QString m_dbPath;
    SqliteDb m_db;
};

} // namespace lex::test
