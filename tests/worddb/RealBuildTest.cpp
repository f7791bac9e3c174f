// Builds the database from the real inputs when this machine has them.

#include "TinyInputs.h"
#include "uDatabaseBuild.h"
#include "data/uSqlite.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace lex::build;

namespace {

// Reads the first column of the first row as a 64-bit integer, or -1 when the query yields no row;
// a count is never negative, so a missing row fails any comparison against a count.
qint64 scalar(lex::SqliteDb &db, const QString &sql)
{
    lex::Statement st = db.prepare(sql);
    return st.step() ? st.columnInt64(0) : -1;
}

TEST(RealBuild, MakesTheFullWordDatabase)
{
    const QString shared = QStringLiteral(LEX_TEST_SHARED_DATA);
    const QString wordnet = QStringLiteral(LEX_TEST_WORDNET_DIR);
    const QString frequency = QStringLiteral(LEX_TEST_FREQUENCY_LIST);
    // The test runs only when all three real inputs are present: the CET4 word list, WordNet's
    // noun data and the frequency file; if any one is absent the test is skipped, not failed.
    if (!QFileInfo::exists(shared + "/wordlists/CET4.wdl") ||
        !QFileInfo::exists(wordnet + "/data.noun") || !QFileInfo::exists(frequency))
        GTEST_SKIP() << "the shared data, WordNet or the frequency list is not on this machine";

    test::TempFolder folder;
    BuildOptions options;
    options.output = folder.path("Lexomancer.dll");
    options.sharedDir = shared;
    options.wordnetDir = wordnet;
    options.frequencyFile = frequency;
    // The progress callback is given an empty lambda, so the build's messages are dropped.
    const BuildSummary summary = buildWordDatabase(options, [](const QString &) {});
    EXPECT_GT(summary.words, 20000);
    EXPECT_GT(summary.groups, 0);

    lex::SqliteDb db;
    // The file is reopened read-only, so the counts below come from what the build wrote rather
    // than from the summary it returned.
    db.open(options.output, lex::SqliteDb::Mode::ReadOnly);
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM Words"), summary.words);
    EXPECT_GT(scalar(db, "SELECT count(*) FROM Words WHERE IsInCET_4 = 1"), 4000);
    EXPECT_EQ(scalar(db, "SELECT IsInCET_4 FROM Words WHERE Word = 'access'"), 1);
    EXPECT_GT(scalar(db, "SELECT count(*) FROM Words WHERE Root IS NOT NULL"), 1000);
    EXPECT_GT(scalar(db, "SELECT count(*) FROM Words WHERE Prefix IS NOT NULL"), 500);
    EXPECT_GT(scalar(db, "SELECT count(*) FROM Words WHERE EnglishMeanings IS NOT NULL"), 20000);
    // Part-of-speech abbreviations such as 'adj.' and 'a.' must not have been read in as words.
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM Words WHERE Word IN ('adj.', 'a.')"), 0);
    // The twenty frequency bands hold exactly 1000 words each, so 20000 words carry a band.
    for (int band = 1; band <= 20; ++band)
        EXPECT_EQ(scalar(db, QStringLiteral("SELECT count(*) FROM Words WHERE "
                                            "WordFrequencyLevel = %1").arg(band)),
                  1000)
            << "band " << band;
    // Together with the loop above, this checks that no stored band lies outside 1 to 20.
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM Words WHERE WordFrequencyLevel NOT BETWEEN 1 AND 20"),
              0);
}

} // namespace
