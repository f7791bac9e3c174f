#pragma once
// Shared pieces of the transfer tests: a recording TTransferUi, two small
// word databases (an old installation and a new one), and reading back
// what landed in a database.

#include "TestDb.h"
#include "transfer/uTransferDM.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPair>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lex::transfer::test {

using Fields = QMap<QString, QVariant>;

class RecordingUi : public TTransferUi {
public:
    void ShowInfo(const QString &text) override { infos << text; }
    void ShowWarning(const QString &text) override { warnings << text; }
    void ShowError(const QString &text) override { errors << text; }
    void SetBusy(bool busy) override
    {
        busyDepth += busy ? 1 : -1;
        if (busy)
            ++busyTimes;
    }
    void ImportProgress(int recordNo, const QString &word) override
    {
        progress << QPair<int, QString>(recordNo, word);
    }

    QStringList infos, warnings, errors;
    int busyDepth = 0; // 0 again once every busy scope has ended
    int busyTimes = 0;
    QList<QPair<int, QString>> progress;
};

inline const QString kNotInstallation =
    QStringLiteral("Can not find lexomancer.dll in this directory.\n"
                   "This is not a valid lexomancer directory!");

// Every row a query gives, with every column.
inline QList<QVariantList> queryRows(lex::test::TestDb &db, const QString &sql)
{
    QList<QVariantList> rows;
    Statement st = db.db().prepare(sql);
    while (st.step()) {
        QVariantList row;
        for (int c = 0; c < st.columnCount(); ++c)
            row << st.columnValue(c);
        rows << row;
    }
    return rows;
}

// Every field of every word, ordered by word: for "nothing changed" checks.
inline QList<QVariantList> dumpWords(lex::test::TestDb &db)
{
    return queryRows(db, QStringLiteral("SELECT * FROM Words ORDER BY Word"));
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The values of one field down the rows of a user data set.
inline QVariantList column(const TUserData &data, const QString &field)
{
    QVariantList out;
    const int i = data.fieldIndex(field);
    for (const QVariantList &row : data.rows)
        out << (i >= 0 ? row[i] : QVariant());
    return out;
}

// An old installation with shown and untouched words, and a new one that
// holds some of them with other values.
class TransferTest : public ::testing::Test {
protected:
    void addOldWords()
    {
        old.addWord("abandon", {{"LearnLevel", "A"}, {"ShowCount", 5},
                                {"EnglishMeanings", "v. give up (edited)"},
                                {"NativeMeanings", "v. 放弃"}, {"MemoryHelp", "a + band"}});
        old.addWord("book", {{"LearnLevel", "B"}, {"ShowCount", 2}, {"EnglishMeanings", ""},
                             {"NativeMeanings", QVariant()}, {"MemoryHelp", "line 1\nline 2"}});
        old.addWord("unseen", {{"LearnLevel", "C"}, {"ShowCount", 0}}); // untouched
        old.addWord("never", {{"ShowCount", QVariant()}});
        old.addWord("ab", {{"LearnLevel", "B"}, {"ShowCount", 1}, {"EnglishMeanings", "n. a muscle"}});
    }
    void addNewWords()
    {
        fresh.addWord("abandon", {{"LearnLevel", "C"}, {"ShowCount", 0},
                                  {"EnglishMeanings", "v. leave behind"},
                                  {"NativeMeanings", "v. 抛弃"}, {"MemoryHelp", QVariant()}});
        fresh.addWord("book", {{"LearnLevel", "C"}, {"ShowCount", 0},
                               {"EnglishMeanings", "n. a written work"},
                               {"NativeMeanings", "n. 书"}, {"MemoryHelp", "tip"}});
        fresh.addWord("zoo", {{"LearnLevel", "C"}, {"ShowCount", 7}});
    }

    // Exports the old installation and loads the file again.
    void exportAndLoad()
    {
        ASSERT_TRUE(dm.OpenOldDatabase(old.folder()));
        const QString file = dm.ExportUserData(out.path());
        ASSERT_FALSE(file.isEmpty());
        ASSERT_TRUE(dm.LoadUserData(file));
    }

    QVariant newValue(const QString &word, const QString &field) { return fresh.value(word, field); }

    lex::test::TestDb old;
    lex::test::TestDb fresh;
    QTemporaryDir out;
    RecordingUi ui;
    TDM dm{ui};
};

} // namespace lex::transfer::test
