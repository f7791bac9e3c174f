// The inflected forms of the lemma list and the table WordForm the build
// writes from them.

#include "TinyInputs.h"
#include "uDatabaseBuild.h"
#include "uLemmas.h"
#include "data/uSqlite.h"

#include <gtest/gtest.h>

using namespace lex::build;

namespace {

// "leaves" is a form of "leaf" first, and of "leave" too.
const QByteArray kLemmas = "; a tiny lemma list\n"
                           "leaf/5117 -> leaves,leafing,leafed,leafs\n"
                           "leave/63376 -> left,leaving,leaves,leave's\n"
                           "keep/100 -> kept,keeping,keeps,keep\n"
                           "happy/50 -> happier,happiest\n"
                           "abandon/4419 -> abandoned,abandoning,abandons\n"
                           "leave/10 -> leaves,lefts\n"
                           "wildness/3 -> wildnesses\n";

TEST(Lemmas, EachLemmaKeepsAllItsForms)
{
    // The two "leave" lines merge: their forms are joined in order, "leaves" is kept once,
    // "leave's" is dropped for its apostrophe, and keep loses "keep", its own lemma.
    const QHash<QString, QStringList> formsOf = parseFormsOfLemmas(kLemmas);
    EXPECT_EQ(formsOf.value("leaf"), (QStringList{"leaves", "leafing", "leafed", "leafs"}));
    EXPECT_EQ(formsOf.value("leave"), (QStringList{"left", "leaving", "leaves", "lefts"}))
        << "a form of another lemma too, no apostrophe, each once";
    EXPECT_EQ(formsOf.value("keep"), (QStringList{"kept", "keeping", "keeps"})) << "not the lemma itself";
    // parseLemmaForms maps each form back to one lemma; "leaves" first appears under leaf, so it
    // stays leaf's even though leave lists it twice.
    EXPECT_EQ(parseLemmaForms(kLemmas).value("leaves"), "leaf") << "the first lemma still wins there";
}

// Rows of WordForm as "word: form".
QStringList wordForms(const QString &database)
{
    // Opened read-only; the query's ORDER BY fixes the row order that the expected lists are
    // compared in.
    lex::SqliteDb db;
    db.open(database, lex::SqliteDb::Mode::ReadOnly);
    lex::Statement st = db.prepare("SELECT Word, Form FROM WordForm ORDER BY Word, Form");
    QStringList rows;
    while (st.step())
        rows << st.columnText(0) + ": " + st.columnText(1);
    return rows;
}

// The tiny inputs give the words abandon, cliché, Happy, inspection, keep,
// leave, Mr., test tube, trait and well-being; leaf and wildness are not
// among them.
TEST(WordFormBuild, HoldsTheFormsOfTheDatabasesWordsFromTheLemmaList)
{
    struct Case {
        bool lemmaList;
        QStringList rows;
        const char *reported;
    };
    // The 12 rows come from abandon (3), Happy (2), keep (3) and leave (4), the counts the report
    // line states. Happy takes the database's capitalised spelling, while the lemma list spells it
    // happy.
    const Case cases[] = {
        {true,
         {"abandon: abandoned", "abandon: abandoning", "abandon: abandons", "Happy: happier", "Happy: happiest",
          "keep: keeping", "keep: keeps", "keep: kept", "leave: leaves", "leave: leaving", "leave: left",
          "leave: lefts"},
         "inflected forms (WordForm): 12 of 4 words"},
        {false, {}, "inflected forms (WordForm): none; the lemma list was missing or names none of the words"},
    };
    for (const Case &c : cases) {
        test::TempFolder folder;
        test::writeTinySharedData(folder);
        test::writeTinyWordNet(folder);
        test::writeTinyFrequency(folder);
        // Only this file differs between the cases; every other input is written the same way.
        if (c.lemmaList)
            folder.write("shared/lemma.en.txt", kLemmas);
        BuildOptions o;
        o.output = folder.path("Lexomancer.dll");
        o.sharedDir = folder.path("shared");
        o.wordnetDir = folder.path("wordnet");
        o.frequencyFile = folder.path("frequency.json");
        // The same options in both cases, so summary.words stays 10 whether or not the lemma list
        // exists.
        o.targetSize = 10;
        o.bandSize = 2;
        QStringList notes;
        const BuildSummary summary = buildWordDatabase(o, [&notes](const QString &n) { notes << n; });
        EXPECT_EQ(summary.words, 10);
        EXPECT_EQ(wordForms(o.output), c.rows) << c.lemmaList;
        EXPECT_TRUE(summary.report.contains(c.reported)) << summary.report.join('\n').toStdString();
        // A missing lemma list gives exactly one note mentioning it; a present one gives none.
        EXPECT_EQ(notes.filter("lemma list").size(), c.lemmaList ? 0 : 1) << notes.join('\n').toStdString();
    }
}

} // namespace
