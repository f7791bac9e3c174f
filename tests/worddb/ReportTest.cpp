// The morpheme meanings table, the hand-checked sample and the build report.

#include "uBuildReport.h"
#include "uMorphemeSample.h"
#include "uMorphemes.h"
#include "uWordLists.h"

#include <gtest/gtest.h>

using namespace lex::build;

namespace {

TEST(MorphemeMeanings, EachGroupTakesItsOwnAndStraysAreNamed)
{
    // The input holds a comment line, a key shared by three spellings, a plain root, the homograph
    // key "-al1", a key that no group has, and a line without a tab. Only the four lines that have
    // a tab are kept, so the size is 4.
    const QHash<QString, QString> meanings = parseMorphemeMeanings(
        QString::fromUtf8("# comment\n-able, -ible, -ble\t能…的\nhom\t人\n-al1\t行为（名词后缀）\n"
                          "no such group\t无\nbad line without tab\n")
            .toUtf8());
    EXPECT_EQ(meanings.size(), 4);
    // There are four groups, and the fourth ("-al2, -ial, -ual") has no line in the meanings.
    std::vector<MorphemeGroup> groups(4);
    groups[0].key = "-able, -ible, -ble";
    groups[1].key = "hom";
    groups[2].key = "-al1";
    groups[3].key = "-al2, -ial, -ual";
    // Meanings are matched to groups by exact key. The strays come from both sides: a group left
    // without a meaning, and a meaning whose key names no group.
    const QStringList unmatched = applyMorphemeMeanings(groups, meanings);
    EXPECT_EQ(groups[0].nativeMeaning, QString::fromUtf8("能…的"));
    // "-al1" takes only its own line; it is not shared with the other "-al" group.
    EXPECT_EQ(groups[2].nativeMeaning, QString::fromUtf8("行为（名词后缀）")) << "a homograph keeps its own";
    EXPECT_TRUE(groups[3].nativeMeaning.isEmpty());
    // The strays are compared as sets, so the order in which they are returned is not tested.
    EXPECT_EQ(QSet<QString>(unmatched.begin(), unmatched.end()),
              (QSet<QString>{"-al2, -ial, -ual", "no such group"}));
}

TEST(MorphemeSample, ACutIsRightWhenEveryPieceIsTheWordsOwn)
{
    // Each line is a word, a tab, then its pieces separated by spaces. "-" means the word has no
    // pieces, and the "#" line is skipped.
    const std::vector<SampleWord> sample = parseMorphemeSample(
        "# word, tab, pieces\ninspection\tin spect spec ion\nperson\t-\nteacher\ter\n"
        "harness\t-\nmissing\tmis\n");
    ASSERT_EQ(sample.size(), 5u);
    EXPECT_TRUE(sample[1].pieces.isEmpty());
    // These cuts stand in for the database rows. The field order is prefix, second prefix, root,
    // second root, second suffix, suffix, as in the query the shipped-database test builds them
    // from.
    const QHash<QString, MorphemeCut> cuts = {
        {"inspection", MorphemeCut{"in", "", "Spect", "", "", "ion"}}, // any case
        {"person", MorphemeCut{"per", "", "", "", "", ""}},           // wrong: no piece of it
        {"teacher", MorphemeCut{}},                                    // not cut
        {"harness", MorphemeCut{"", "", "", "", "", "ness"}},          // wrong
    };
    // The lookup returns null for a word with no row, so "missing" is left out of the score
    // altogether.
    const SampleScore score = scoreMorphemeSample(sample, [&cuts](const QString &w) -> const MorphemeCut * {
        const auto it = cuts.constFind(w);
        return it == cuts.constEnd() ? nullptr : &*it;
    });
    // Trace: words 4 (every sample word with a row), cut 3 ("teacher" has an empty cut), right 1
    // (only "inspection"), so precision is 100 × 1 / 3.
    EXPECT_EQ(score.words, 4) << "\"missing\" is not in the database";
    EXPECT_EQ(score.cut, 3);
    EXPECT_EQ(score.right, 1);
    EXPECT_NEAR(score.precision(), 100.0 / 3, 0.01);
    // Each wrong cut is listed as "word: " followed by its non-empty pieces.
    EXPECT_EQ(score.wrong, (QStringList{"person: per", "harness: ness"}));
}

TEST(MorphemeSample, ARootIsRightWithTheSampleSenseAndAVariantSpelling)
{
    // An optional third column gives each root's sense as "root=sense", separated by "; ". "-"
    // means no senses are given.
    const std::vector<SampleWord> sample = parseMorphemeSample(
        "accurate\tac cur ate\tcur=care\n"
        "current\tcur curr ent\tcur=run; curr=run\n"
        "impatient\tim pat ient\tpat=suffer\n"
        "classic\tic\t-\n");
    ASSERT_EQ(sample.size(), 4u);
    // sample[1] is "current", whose second root spelling "curr" has its own sense.
    EXPECT_EQ(sample[1].rootGloss.value("curr"), "run");
    const QHash<QString, MorphemeCut> cuts = {
        {"accurate", MorphemeCut{"ac", "", "cur", "", "", "ate"}},
        {"current", MorphemeCut{"", "", "cur", "", "", "rent"}}, // "rent" is no piece
        {"impatient", MorphemeCut{"im", "", "pati", "", "", "ent"}},
        {"classic", MorphemeCut{"", "", "class", "", "", "ic"}},
    };
    // "cur" of "accurate" is shown with both groups' meanings, "run" too.
    const QHash<QString, QStringList> shown = {{"accurate", {"to run", "to care"}},
                                               {"current", {"to run"}},
                                               {"impatient", {"to suffer, endure"}},
                                               {"classic", {"class"}}};
    // The third argument returns the senses shown for a word's root, and it receives the root
    // spelling as well. Here "impatient" counts as right with "pati" for the sample's "pat".
    // "accurate" counts as wrong even though "to care" is among its senses, because "to run" is
    // shown as well.
    const SampleScore score = scoreMorphemeSample(
        sample,
        [&cuts](const QString &w) -> const MorphemeCut * {
            const auto it = cuts.constFind(w);
            return it == cuts.constEnd() ? nullptr : &*it;
        },
        [&shown](const QString &w, const QString &) { return shown.value(w); });
    // Every one of the four cuts has a root, so all four are judged; only "current" and
    // "impatient" are right.
    EXPECT_EQ(score.roots, 4);
    EXPECT_EQ(score.rootsRight, 2) << score.wrongRoots.join(", ").toStdString();
    // A wrong root is listed with all of its shown senses joined by "; ". Below, only "accurate"
    // has every piece in the sample: "current" has "rent" and "impatient" has "pati".
    EXPECT_EQ(score.wrongRoots, (QStringList{"accurate: cur (to run; to care)", "classic: class (class)"}));
    // A cut is right only when its other pieces are the word's own too.
    EXPECT_EQ(score.right, 1);
}

TEST(BuildReport, CountsFieldsRoutesAndTheSample)
{
    // This is the bit for CET4, its index being CET4's position in wordListOrder. If CET4 is
    // absent the mask stays 0.
    quint32 cet4 = 0;
    const auto &order = wordListOrder();
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i].name == "CET4")
            cet4 = quint32(1) << i;
    WordDatabase db;
    WordRow a;
    a.word = "inspection";
    a.lists = cet4;
    a.phonetic = "ɪn'spɛkʃən";
    a.phoneticFrom = PhoneticFrom::Entries;
    a.britishFrom = BritishFrom::Entries;
    a.cut = MorphemeCut{"in", "", "spect", "", "", "ion"};
    a.cutRoute = CutRoute::Confirmed;
    a.etymologyCited = true;
    WordRow b;
    b.word = "zyx";
    b.lists = cet4;
    WordRow c;
    c.word = "aldosterone";
    c.phonetic = "ɔl'dɑstɚron";
    c.phoneticFrom = PhoneticFrom::Speech;
    c.britishFrom = BritishFrom::Converted;
    c.stressAdded = true;
    // Row a is fully sourced, b is an exam-list word with no phonetics, and c has phonetics from
    // speech, with a primary stress added.
    db.words = {a, b, c};
    // Two groups, one of which has a native meaning, give "Chinese meaning: 1 of 2".
    db.groups.resize(2);
    db.groups[0].nativeMeaning = "x";

    SampleScore score;
    score.words = 10;
    score.cut = 4;
    score.right = 4;
    score.roots = 3;
    score.rootsRight = 2;
    score.wrongRoots = {"cashier: cas (to fall)"};
    // The report's lines are joined with newlines so that each check can look for a substring.
    const QString report = buildReport(db, score).join('\n');
    EXPECT_TRUE(report.contains("3 words, 2 in an exam list, 2 in CET-4")) << report.toStdString();
    // Only a is cut: 1 of all 3 words is 33.3%, and 1 of the 2 exam-list words (also the 2 CET-4
    // words) is 50.0%.
    EXPECT_TRUE(report.contains("morpheme cut: 33.3% / 50.0% / 50.0%")) << report.toStdString();
    // a's British phonetics come from the entries and c's are converted from its American form.
    EXPECT_TRUE(report.contains("British phonetics from: entries 1, converted from the American 1, espeak-ng 0"))
        << report.toStdString();
    EXPECT_TRUE(report.contains("American phonetics from: entries 1, pronouncing dictionary 0, their parts 0, "
                                "espeak-ng 1"))
        << report.toStdString();
    EXPECT_TRUE(report.contains("primary stress added (none in the source): 1 words")) << report.toStdString();
    EXPECT_TRUE(report.contains("worth a check by ear): aldosterone")) << report.toStdString();
    EXPECT_TRUE(report.contains("exam-list words without phonetics: zyx")) << report.toStdString();
    EXPECT_TRUE(report.contains("confirmed by etymology 1, listed by the groups 0,")) << report.toStdString();
    EXPECT_TRUE(report.contains("words with a root: CET-4 50.0% (1 of 2), CET-6 - (0 of 0), TOEFL - (0 of 0), "
                                "Academic Word List - (0 of 0), all words 33.3% (1 of 3)"))
        << report.toStdString();
    EXPECT_TRUE(report.contains("roots confirmed by etymology 1, listed by the groups 0,")) << report.toStdString();
    EXPECT_FALSE(report.contains("dict-gcide missing")) << report.toStdString();
    // Once no word cites an etymology, the report names dict-gcide as missing. The earlier report
    // string is unchanged, so the checks below still read the first report.
    db.words[0].etymologyCited = false;
    EXPECT_TRUE(buildReport(db, score).join('\n').contains("no etymologies were read (dict-gcide missing)"));
    EXPECT_TRUE(report.contains("words whose etymology cites Latin or Greek 1, of them rooted without its "
                                "confirmation 0"))
        << report.toStdString();
    // 4 of 4 cuts right gives 100.0%, and 2 of 3 roots right gives 66.7%.
    EXPECT_TRUE(report.contains("precision 100.0% (4 of 4 cuts right), 4 of 10 sample words cut"))
        << report.toStdString();
    EXPECT_TRUE(report.contains("morpheme sample: roots right 66.7% (2 of 3); wrong: cashier: cas (to fall)"))
        << report.toStdString();
    EXPECT_TRUE(report.contains("Chinese meaning: 1 of 2")) << report.toStdString();
}

} // namespace
