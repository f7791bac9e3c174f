#pragma once
// A learner's folder with progress in its Lexomancer.dll, and a newer word
// database with one more word, for the tests of the carry between them.

#include "TestDb.h"
#include "data/uSchema.h"
#include "data/uSqlite.h"
#include "data/uStudyLog.h"
#include "transfer/uUpgrade.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace lex::transfer::test {

inline constexpr int kNewerVersion = 7;

// What a word database file holds.
enum class Holds {
    Old,   // the learner's database with its progress
    New,   // the newer database with the same progress
    Other, // neither: missing, damaged, or progress lost
};

inline Holds whatIs(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return Holds::Other;
    try {
        SqliteDb db;
        db.open(path, SqliteDb::Mode::ReadOnly);
        Statement check = db.prepare("select (select user_version from pragma_user_version), "
                                     "(select count(*) from Words where Word = 'abacus'), "
                                     "(select LearnLevel = 'A' and ShowCount = 7 and IsInUserList3 "
                                     "from Words where Word = 'abandon'), "
                                     "(select count(*) from Review where Word = 'abandon'), "
                                     "(select integrity_check from pragma_integrity_check)");
        if (!check.step() || check.columnInt64(2) != 1 || check.columnInt64(3) != 1 || check.columnText(4) != "ok")
            return Holds::Other;
        const int version = int(check.columnInt64(0));
        const bool newerWord = check.columnInt64(1) == 1;
        if (version == kWordDatabaseVersion && !newerWord)
            return Holds::Old;
        if (version == kNewerVersion && newerWord)
            return Holds::New;
    } catch (const DbError &) {
    }
    return Holds::Other;
}

inline const char *holdsName(Holds h)
{
    return h == Holds::Old ? "the old database" : h == Holds::New ? "the new database" : "neither";
}

inline void PrintTo(Holds h, std::ostream *os) { *os << holdsName(h); }

class UpgradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mine.addStandardWords();
        mine.db().exec("update Words set LearnLevel = 'A', ShowCount = 7, MemoryHelp = 'a band: give up', "
                       "IsInUserList3 = 1 where Word = 'abandon'");
        TStudyLog::ensureTables(mine.db(), false);
        mine.db().exec("insert into Review values ('abandon', '2026-04-01', 20, 4, 3, 0, '2026-03-12')");
        newer.addStandardWords();
        newer.addWord("abacus");
        newer.db().exec(QStringLiteral("PRAGMA user_version = %1").arg(kNewerVersion));
        newer.db().checkpoint(); // a shipped database is one whole file
    }

    // The carry at a start, when no program has the learner's database open.
    TUpgrade carry(const TCarryStepHook &reached = {})
    {
        mine.db().close();
        return carryProgress(mine.folder(), newer.dbPath(), today, reached);
    }

    QString database() const { return QDir(mine.folder()).filePath("Lexomancer.dll"); }
    QString backup() const { return QDir(mine.folder()).filePath("Lexomancer-2026-03-13.dll"); }
    // What a carry may leave behind: its work folders and its journal.
    QStringList workLeft() const
    {
        return QDir(mine.folder()).entryList({".upgrade-*", ".Lexomancer-upgrade"},
                                             QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    lex::test::TestDb mine;
    lex::test::TestDb newer{QStringLiteral("Newer")};
    const QDate today{2026, 3, 13};
};

} // namespace lex::transfer::test
