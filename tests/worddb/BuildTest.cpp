/*
 * Builds a word database from small inputs written into a temporary folder and checks the tables
 * that come out. The fixture writes shared data, WordNet files and a frequency list before each
 * test. Each test then runs the build in-process with a note collector, or runs the command-line
 * tool. It reads back the Words, FactorGroup and WordFactor tables as maps keyed by their first
 * column. The tests cover which words are chosen, how each field is filled, frequency bands, fixed
 * random numbers, morphemes and etymologies. They also check that the same inputs always give the
 * same file and that a failed build leaves no file behind.
 */
#include "TinyInputs.h"
#include "uDatabaseBuild.h"
#include "data/uSchema.h"
#include "uWordRow.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace lex::build;
using test::readTable;

namespace {

class BuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::writeTinySharedData(folder);
        test::writeTinyWordNet(folder);
        test::writeTinyFrequency(folder);
    }

    // With a target of 10 words and bands of 2, the tiny inputs are enough to fill every band
    // checked below.
    BuildOptions options(const QString &out = "Lexomancer.dll") const
    {
        BuildOptions o;
        o.output = folder.path(out);
        o.sharedDir = folder.path("shared");
        o.wordnetDir = folder.path("wordnet");
        o.frequencyFile = folder.path("frequency.json");
        o.targetSize = 10;
        o.bandSize = 2;
        return o;
    }

    // Runs the build, collects its notes for tests that inspect them, and returns the Words rows
    // keyed by word.
    std::map<QString, QVariantMap> build(const BuildOptions &o)
    {
        buildWordDatabase(o, [this](const QString &n) { notes << n; });
        return readTable(o.output, "Words");
    }

    // Returns "<no row>" for a missing word, so a missing word shows up plainly in a failed check.
    // A NULL field reads as an empty string.
    static QString text(const std::map<QString, QVariantMap> &rows, const char *word,
                        const char *field)
    {
        const auto it = rows.find(QString::fromUtf8(word));
        return it == rows.end() ? QStringLiteral("<no row>") : it->second.value(field).toString();
    }

    test::TempFolder folder;
    QStringList notes;
};

TEST_F(BuildTest, TakesListWordsThenFrequentCommonWordNetWords)
{
    const auto rows = build(options());
    QStringList words;
    for (const auto &[word, row] : rows)
        words << word;
    // Map keys keep capitalised words such as "Happy" and "Mr." ahead of lower-case ones, so the
    // list is sorted without case to compare in alphabetical order.
    words.sort(Qt::CaseInsensitive);
    // paris is only ever a name; wildness loses its tie with trait.
    EXPECT_EQ(words.join('|'), QString::fromUtf8("abandon|cliché|Happy|inspection|keep|leave|"
                                                 "Mr.|test tube|trait|well-being"));
}

TEST_F(BuildTest, FlagsFollowTheListsAWordIsIn)
{
    const auto rows = build(options());
    struct Case {
        const char *word;
        QStringList flags;
    };
    // Every flag field is checked for every word: 1 exactly for the listed flags and 0 for all the
    // others.
    for (const Case &c : {Case{"abandon", {"IsInCET_4", "IsInGREFrequency"}},
                          Case{"Happy", {"IsInCET_4", "IsInCET_6", "IsInAWL570"}},
                          Case{"inspection", {"IsInCET_4", "IsInCET_6", "IsInAWL570"}},
                          Case{"cliché", {"IsInGREFrequency"}}, Case{"Mr.", {}},
                          Case{"keep", {}}}) {
        const QVariantMap &row = rows.at(QString::fromUtf8(c.word));
        for (const QString &flag : lex::wordsFlagFields())
            EXPECT_EQ(row.value(flag).toInt(), c.flags.contains(flag) ? 1 : 0)
                << c.word << " " << flag.toStdString();
    }
}

TEST_F(BuildTest, FillsTheWordFieldsFromEachSource)
{
    const auto rows = build(options());
    struct Case {
        const char *word;
        const char *field;
        const char *value; // "" for NULL
    };
    // An empty value also matches NULL here, because text() turns NULL into "". The line after the
    // loop checks that keep's NativeMeanings really is NULL.
    const Case cases[] = {
        {"abandon", "NativeMeanings", "v. 丢弃；放弃"},
        {"abandon", "MemoryHelp", "易混词：desert\nabandon: 指完全放弃。"},
        {"keep", "MemoryHelp", ""},
        {"inspection", "NativeMeanings", "n. 检查"},
        {"cliché", "NativeMeanings", "n. 陈词滥调"},
        {"keep", "NativeMeanings", ""},
        // British in PhoneticSymbol, American in PhoneticSymbolUS, one notation
        {"abandon", "PhoneticSymbol", "əˈbænd(ə)n"},
        {"abandon", "PhoneticSymbolUS", "əˈbændən"},
        {"Happy", "PhoneticSymbol", "ˈhæpɪ"},
        {"Happy", "PhoneticSymbolUS", ""},
        {"keep", "PhoneticSymbol", ""},
        {"keep", "PhoneticSymbolUS", ""},
        // the verb first, as the local definition names it
        {"abandon", "EnglishMeanings",
         "v. forsake, leave behind; stop maintaining or insisting on n. the trait of lacking "
         "restraint or control; reckless freedom from inhibition or worry"},
        {"Mr.", "EnglishMeanings", ""},
        {"abandon", "SynonymWords", "wildness, give up"},
        {"Happy", "SynonymWords", "felicitous, glad"},
        {"leave", "SynonymWords", ""},
        {"abandon", "TestItems", "Antonym (v.): keep"},
        {"Happy", "TestItems", "Antonym (adj.): unhappy"},
        {"trait", "TestItems", ""},
        {"abandon", "ExampleItems",
         "How could she abandon her own child?\nWe abandoned the old car in the empty parking "
         "lot\nshe danced with abandon\nHe abandoned the thought of asking for her hand\n"
         "give up the idea"},
        {"Happy", "ExampleItems",
         "I am happy.\nWe were happy there.\nHappy birthday!\nShe looks happy.\na happy smile\n"
         "spent many happy days"},
        {"test tube", "ExampleItems", ""},
        {"keep", "ExampleItems", "Can I keep my old toys?"},
        {"cliché", "Length", "6"},
        {"cliché", "ReverseWord", "éhcilc"},
        {"test tube", "ReverseWord", "ebut tset"},
        {"Happy", "LearnLevel", "C"},
        {"Happy", "ShowCount", "0"},
        {"Happy", "GREFrequency", "0"},
        {"Happy", "MemoryHelp", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(text(rows, c.word, c.field), QString::fromUtf8(c.value))
            << c.word << " " << c.field;
    EXPECT_TRUE(rows.at("keep").value("NativeMeanings").isNull());
}

TEST_F(BuildTest, BandsWordsByFrequencyRank)
{
    const auto rows = build(options());
    // keep 800, happy 600 | leave 500, abandon 80 | trait 50
    const std::map<QString, int> expected = {{"keep", 1}, {"Happy", 1}, {"leave", 2},
                                             {"abandon", 2}, {"trait", 3}};
    for (const auto &[word, row] : rows) {
        const auto it = expected.find(word);
        if (it == expected.end())
            EXPECT_TRUE(row.value("WordFrequencyLevel").isNull()) << word.toStdString();
        else
            EXPECT_EQ(row.value("WordFrequencyLevel").toInt(), it->second) << word.toStdString();
    }
}

TEST_F(BuildTest, GivesEachWordAFixedRandomNumber)
{
    const auto rows = build(options());
    for (const auto &[word, row] : rows) {
        const int n = row.value("RandomNo").toInt();
        EXPECT_EQ(n, randomNumberFor(word));
        // The number depends only on the word, so the same word always gets the same value. It is
        // a multiple of 23 between 0 and 22999.
        EXPECT_TRUE(n >= 0 && n <= 22999 && n % 23 == 0) << n;
    }
    EXPECT_EQ(randomNumberFor("abandon"), randomNumberFor("abandon"));
    EXPECT_NE(randomNumberFor("abandon"), randomNumberFor("abandons"));
}

TEST_F(BuildTest, WritesMorphemeGroupsFactorsAndCuts)
{
    const BuildOptions o = options();
    const auto rows = build(o);
    QStringList groups, factors;
    // NativeMeanings is shown as NULL or "?", because the test checks only whether it was filled.
    for (const auto &[no, g] : readTable(o.output, "FactorGroup"))
        groups << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(g.value("GroupID").toString(), g.value("FactorString").toString(),
                           g.value("Class").toString(), g.value("EnglishMeanings").toString(),
                           g.value("NativeMeanings").isNull() ? "NULL" : "?");
    for (const auto &[no, f] : readTable(o.output, "WordFactor"))
        factors << f.value("GroupID").toString() + ":" + f.value("Factor").toString();
    EXPECT_EQ(groups, (QStringList{"1 -ion S act, process NULL", "2 -less S without NULL",
                                   "3 ev (aev) R age NULL", "4 in- P in, into NULL",
                                   "5 spect, spec, spic, spectro R look NULL"}));
    // Each spelling in a group's string becomes its own factor row, and "ev (aev)" gives both ev
    // and aev.
    EXPECT_EQ(factors.join(' '), "1:ion 2:less 3:ev 3:aev 4:in 5:spect 5:spec 5:spic 5:spectro");

    const QVariantMap &inspection = rows.at("inspection");
    EXPECT_EQ(inspection.value("Prefix").toString(), "in");
    EXPECT_EQ(inspection.value("Root").toString(), "spect");
    EXPECT_EQ(inspection.value("Suffix").toString(), "ion");
    // Only the plain Prefix, Root and Suffix fields are filled; the underscored ones stay NULL.
    for (const char *field : {"Prefix_", "Root_", "Suffix_"})
        EXPECT_TRUE(inspection.value(field).isNull()) << field;
    EXPECT_TRUE(rows.at("abandon").value("Root").isNull());
    EXPECT_TRUE(readTable(o.output, "M_W").empty());
}

// The etymology confirms the listed root "spect" of "inspection" (from
// "specere to keep", a sense our correction gives the group) and names its
// group; one that glosses the source otherwise takes the root off and keeps
// the affixes.
TEST_F(BuildTest, EtymologiesConfirmRootsOrTakeThemOff)
{
    // The first line names a shared group's spelling and adds no group of its own. Only the vid
    // line adds one, so the table ends with six groups.
    folder.write("own.tsv", "# ours\n"
                            "spect, spec, spic, spectro\t=\t=\tspecere, spectare\tlook, keep watch\t=\n"
                            "vid2, vis\troot\tLatin\tvidere, visus\tsee\t看\n");
    test::writeTinyDictionary(folder, "looks",
                              {{"Inspection", "Inspection \\In*spec\"tion\\, n. [L. inspectio. See {Inspect}.]\n"},
                               {"Inspect", "Inspect \\In*spect\"\\, v. t. [L. inspectus, p. p. of inspicere;\n"
                                           "   in + specere to keep.]\n   1. To look upon.\n"}});
    test::writeTinyDictionary(folder, "leaves",
                              {{"Inspection", "Inspection \\In*spec\"tion\\, n. [L. specere to leave.]\n"}});
    struct Case {
        const char *dictionary;
        QVariant root, group;
    };
    // Without etymologies a root of one group's spelling names it too.
    for (const Case &c : {Case{"looks", "spect", 5}, Case{"leaves", QVariant(), QVariant()},
                          Case{"", "spect", 5}}) {
        BuildOptions o = options(QStringLiteral("%1.dll").arg(c.dictionary));
        o.ownMorphemesFile = folder.path("own.tsv");
        // An empty dictionary name means no etymology folder. The notes then mention dict-gcide,
        // and the root listed for the word is kept as it is.
        o.etymologyDir = *c.dictionary ? folder.path(c.dictionary) : QString();
        notes.clear();
        const QVariantMap inspection = build(o).at("inspection");
        EXPECT_EQ(inspection.value("Root"), c.root) << c.dictionary;
        EXPECT_EQ(inspection.value("RootGroupID"), c.group) << c.dictionary;
        EXPECT_EQ(inspection.value("Prefix").toString(), "in") << c.dictionary;
        EXPECT_EQ(inspection.value("Suffix").toString(), "ion") << c.dictionary;
        EXPECT_EQ(notes.join('\n').contains("dict-gcide"), !*c.dictionary) << notes.join('\n').toStdString();
        // Our own group comes after the shared ones, shown without the number
        // that tells it from other groups of its spelling.
        const auto groups = readTable(o.output, "FactorGroup");
        ASSERT_EQ(groups.size(), 6u);
        EXPECT_EQ(groups.rbegin()->second.value("GroupID").toInt(), 6);
        EXPECT_EQ(groups.rbegin()->second.value("FactorString").toString(), "vid, vis");
    }
}

TEST_F(BuildTest, SameInputsGiveTheSameDatabase)
{
    // The two builds differ only in their output name, and both the tables and the files' bytes
    // must be identical.
    const BuildOptions first = options("one.dll"), second = options("two.dll");
    build(first);
    build(second);
    for (const char *table : {"Words", "FactorGroup", "WordFactor"})
        EXPECT_EQ(readTable(first.output, table), readTable(second.output, table)) << table;
    QFile a(first.output), b(second.output);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll() == b.readAll());
}

TEST_F(BuildTest, BuildsFromWordNetAloneWithoutTheSharedFolder)
{
    BuildOptions o = options();
    // With the shared folder missing, the build is noted once by that folder's name. It takes
    // words from WordNet alone, with no native meanings, no list flags and no morpheme groups.
    o.sharedDir = folder.path("nowhere");
    o.targetSize = 4;
    const auto rows = build(o);
    QStringList words;
    for (const auto &[word, row] : rows) {
        words << word;
        EXPECT_TRUE(row.value("NativeMeanings").isNull());
        EXPECT_FALSE(row.value("EnglishMeanings").isNull());
        EXPECT_EQ(row.value("IsInCET_4").toInt(), 0);
    }
    EXPECT_EQ(words.join(' '), "abandon happy keep leave");
    EXPECT_EQ(notes.filter("nowhere").size(), 1);
    EXPECT_TRUE(readTable(o.output, "FactorGroup").empty());
}

TEST_F(BuildTest, MalformedInputFailsAndLeavesNoFile)
{
    struct Case {
        const char *file;
        const char *content;
        const char *named;
    };
    // Each case breaks one input. The error must name that file, and for entries.jsonl also the
    // line, 2.
    for (const Case &c : {Case{"shared/morphemes.json", "{\"hom\": {\"class\": ", "morphemes.json"},
                          Case{"shared/entries.jsonl", "{\"word\": \"a\"}\n{\"word\": ", "entries.jsonl:2"},
                          Case{"frequency.json", "{\"word\": \"you\"}", "frequency.json"}}) {
        test::TempFolder broken;
        test::writeTinySharedData(broken);
        test::writeTinyWordNet(broken);
        test::writeTinyFrequency(broken);
        broken.write(c.file, c.content);
        BuildOptions o = options();
        o.output = broken.path("Lexomancer.dll");
        o.sharedDir = broken.path("shared");
        o.wordnetDir = broken.path("wordnet");
        o.frequencyFile = broken.path("frequency.json");
        try {
            buildWordDatabase(o, [](const QString &) {});
            ADD_FAILURE() << "no error for " << c.file;
        } catch (const BuildError &e) {
            EXPECT_TRUE(e.message().contains(c.named)) << e.message().toStdString();
        }
        // A failed build leaves neither the output file nor its .tmp file.
        EXPECT_FALSE(QFileInfo::exists(o.output)) << c.file;
        EXPECT_FALSE(QFileInfo::exists(o.output + ".tmp")) << c.file;
    }
}

TEST_F(BuildTest, CommandLineReportsCountsOrErrors)
{
    const QString out = folder.path("cli.dll");
    // Returns the tool's exit code, or -1 if it did not exit normally, waiting up to a minute for
    // it to finish.
    auto run = [&](const QStringList &args, QString *stdOut, QString *stdErr) {
        QProcess p;
        p.start(QStringLiteral(LEX_TEST_LEXBUILD), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        *stdOut = QString::fromLocal8Bit(p.readAllStandardOutput());
        *stdErr = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    const QStringList args = {"--out", out, "--shared", folder.path("shared"), "--wordnet",
                              folder.path("wordnet"), "--frequency", folder.path("frequency.json"),
                              "--target-size", "10"};
    QString o, e;
    EXPECT_EQ(run(args, &o, &e), 0) << e.toStdString();
    // The counts go to standard output. Notes go to standard error, each marked "note:".
    EXPECT_TRUE(o.contains("10 words, 5 morpheme groups, 9 factors")) << o.toStdString();
    EXPECT_TRUE(e.contains("note:") && e.contains("SENIOR.wdl")) << e.toStdString();
    EXPECT_TRUE(QFileInfo::exists(out));

    folder.write("shared/morphemes.json", "[1, ");
    const QString second = folder.path("cli2.dll");
    QStringList broken = args;
    // Element 1 is the value after --out, so the broken build writes to a new file that must never
    // appear.
    broken[1] = second;
    EXPECT_EQ(run(broken, &o, &e), 1);
    EXPECT_TRUE(e.contains("error:") && e.contains("morphemes.json")) << e.toStdString();
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_FALSE(QFileInfo::exists(second + ".tmp"));

    // Without --out the tool exits with 1 and its error names the missing option.
    EXPECT_EQ(run({"--shared", folder.path("shared")}, &o, &e), 1);
    EXPECT_TRUE(e.contains("--out")) << e.toStdString();
}

} // namespace
