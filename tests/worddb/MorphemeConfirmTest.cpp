#include "uMorphemeConfirm.h"
#include "uMorphemes.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace lex::build;

namespace {

MorphemeGroup group(int id, const char *key, MorphemeClass cls, const char *meaning, QStringList sources = {})
{
    MorphemeGroup g;
    g.id = id;
    g.key = key;
    g.cls = cls;
    g.meaning = meaning;
    g.spellings = morphemeSpellings(key);
    g.sourceForms = sources;
    return g;
}

// Roots that share spellings, as the real inventory has them, and a few affixes.
const std::vector<MorphemeGroup> &groups()
{
    static const std::vector<MorphemeGroup> all = {
        group(1, "press, prim", MorphemeClass::Root, "to press, push", {"premere", "pressus"}),
        group(2, "cad, cas, cid2", MorphemeClass::Root, "to fall, happen"),
        group(3, "cid1, cis", MorphemeClass::Root, "to cut, kill"),
        group(4, "par1", MorphemeClass::Root, "equal"),
        group(5, "pare, par, parat", MorphemeClass::Root, "to prepare, make ready", {"parare"}),
        group(6, "spir", MorphemeClass::Root, "breathe", {"spirare"}),
        group(7, "pos, pon, -pose", MorphemeClass::Root, "put, place", {"ponere", "positus"}),
        group(8, "fac, fic", MorphemeClass::Root, "make, do", {"facere"}),
        group(9, "term", MorphemeClass::Root, "end, boundary", {"terminus"}),
        group(10, "var", MorphemeClass::Root, "change, various", {"varius"}),
        group(11, "hum", MorphemeClass::Root, "earth, ground"),
        group(12, "merc", MorphemeClass::Root, "trade, pay, reward", {"merces", "mercari"}),
        group(13, "sal, salar", MorphemeClass::Root, "salt", {"sal"}),
        group(14, "man, mans", MorphemeClass::Root, "stay, remain, dwell", {"manere", "mansio"}),
        group(15, "ject, jac", MorphemeClass::Root, "throw", {"jacere"}),
        group(16, "scrib, script", MorphemeClass::Root, "write", {"scribere", "scriptum"}),
        group(17, "grad, gress", MorphemeClass::Root, "step, go, grade", {"gradi", "gradus"}),
        group(18, "canal, chann", MorphemeClass::Root, "canal, channel, pipe", {"canalis"}),
        group(19, "mill", MorphemeClass::Root, "thousand", {"mille"}),
        group(24, "tract, treat", MorphemeClass::Root, "draw, handle", {"trahere", "tractare"}),
        group(25, "curr, corr", MorphemeClass::Root, "run", {"currere"}),
        group(26, "rect, reg", MorphemeClass::Root, "straight, rule", {"rectus", "regere"}),
        group(27, "merg, mers", MorphemeClass::Root, "dip, sink", {"mergere"}),
        group(20, "de-", MorphemeClass::Prefix, "down"),
        group(21, "ac-, ad-", MorphemeClass::Prefix, "to"),
        group(22, "com-, con-", MorphemeClass::Prefix, "with"),
        group(23, "e-, ex-", MorphemeClass::Prefix, "out"),
        group(30, "-ion, -sion", MorphemeClass::Suffix, "act"),
        group(31, "-ent", MorphemeClass::Suffix, "being"),
        group(32, "-ite", MorphemeClass::Suffix, "having"),
        group(33, "-ous, -ious", MorphemeClass::Suffix, "full of"),
        group(34, "-al", MorphemeClass::Suffix, "of"),
        group(35, "-ate", MorphemeClass::Suffix, "to make"),
        group(36, "-y", MorphemeClass::Suffix, "state, quality"),
        group(37, "-ary", MorphemeClass::Suffix, "of, belonging to"),
        group(38, "-ence", MorphemeClass::Suffix, "state"),
    };
    return all;
}

EtymonCitation cite(const char *form, const char *gloss = "", int depth = 0)
{
    return EtymonCitation{form, QString::fromLatin1(gloss).split(QLatin1Char(' '), Qt::SkipEmptyParts), depth,
                          depth == 0 ? 0 : -1, depth == 0 ? 1 : 0};
}

// A citation of the word's own entry `entry` of `entries`.
EtymonCitation citeIn(int entry, int entries, const char *form, const char *gloss = "")
{
    EtymonCitation c = cite(form, gloss);
    c.entry = entry;
    c.entries = entries;
    return c;
}

struct ConfirmCase {
    const char *word;
    QList<EtymonCitation> citations;
    const char *cut; // "prefix|prefix_|root|root_|suffix_|suffix", or "" for none
    int rootGroup;
};

void PrintTo(const ConfirmCase &c, std::ostream *os)
{
    *os << c.word;
}

class Confirm : public ::testing::TestWithParam<ConfirmCase> {};

TEST_P(Confirm, CutsAroundTheRootTheEtymologyConfirms)
{
    // "limit" and "boundary" are synonyms here, as WordNet has them.
    const RootConfirmer confirmer(groups(), [](const QString &a, const QString &b) {
        return QSet<QString>{a, b} == QSet<QString>{"limit", "boundary"};
    });
    const auto got = confirmer.cut(GetParam().word, GetParam().citations);
    if (!*GetParam().cut) {
        EXPECT_FALSE(got) << got->cut.root.toStdString();
        return;
    }
    ASSERT_TRUE(got);
    const MorphemeCut &c = got->cut;
    EXPECT_EQ(QStringList({c.prefix, c.prefix2, c.root, c.root2, c.suffix2, c.suffix}).join('|'),
              QString(GetParam().cut));
    EXPECT_EQ(got->root->id, GetParam().rootGroup);
}

INSTANTIATE_TEST_SUITE_P(
    Words, Confirm,
    ::testing::Values(
        // A source form's stem ("prem" of premere) and its gloss confirm press.
        ConfirmCase{
            "depression", {cite("depressio"), cite("deprimere"), cite("premere", "to press")}, "de||press|||ion", 1},
        // Of two groups of the spelling "cid", the gloss picks "fall".
        ConfirmCase{"accident", {cite("accidere", "to happen"), cite("cadere", "to fall")}, "ac||cid|||ent", 2},
        // The root's own form decides, not the prefixed word's gloss: "par" of
        // "compar" is equal, and "comparare to prepare" does not make it parare.
        ConfirmCase{"comparison", {cite("comparare", "to prepare"), cite("par", "equal")}, "com||par|||", 4},
        // The nearest glossed form decides: a coil, not to breathe.
        ConfirmCase{"spiral", {cite("spira", "coil twist"), cite("spirare", "to breathe", 1)}, "", 0},
        // A prefixed form's gloss is the whole word's; the root's own confirms it.
        ConfirmCase{"composite", {cite("compositus", "made up"), cite("ponere", "to put")}, "com||pos|||ite", 7},
        // Synonyms agree: "limit" for "boundary".
        ConfirmCase{"determine", {cite("terminare", "to limit")}, "de||term|||", 9},
        // The word's own form without a gloss confirms a root of four
        // letters or more alone; "var" is too short to stand on that.
        ConfirmCase{"various", {cite("varius")}, "", 0},
        // The word's own form without a gloss stands for a spelling of four
        // letters or more...
        ConfirmCase{"mergence", {cite("mergentia")}, "||merg|||ence", 27},
        // ...but not for one that is hardly more than a Latin prefix before
        // another root: "correctio" is cor|rectio, not "corr" run.
        ConfirmCase{"correction", {cite("correctio")}, "", 0},
        // A root leaves two letters of the word: no "fac|e".
        ConfirmCase{"face", {cite("facies", "face"), cite("facere", "to make")}, "", 0},
        // So is one letter where it is a prefix...
        ConfirmCase{"eject", {cite("ejectus"), cite("jacere", "to throw")}, "e||ject|||", 15},
        // ...or the suffix -y, where the word's own entry confirms the root...
        ConfirmCase{"mercy", {cite("merces", "hire pay reward")}, "||merc|||y", 12},
        // ...not where only a word it refers to does ("many" of "mansion")...
        ConfirmCase{"many", {cite("mansio", "a dwelling", 1)}, "", 0},
        // ...and not where a spelling of the group leaves more.
        ConfirmCase{"salary", {cite("salarium"), cite("sal", "salt")}, "||sal|||ary", 13},
        // A root may be the whole word, or all of it but a closing e, where
        // the word's own entry cites a form that begins with it...
        ConfirmCase{"script", {cite("scriptum", "something written")}, "||script|||", 16},
        ConfirmCase{"grade", {cite("gradus", "step pace grade")}, "||grad|||", 17},
        // ...not a word that is only the root's first sense again ("canal":
        // canal, channel)...
        ConfirmCase{"canal", {cite("canalis", "pipe channel")}, "", 0},
        // ...nor one spelt otherwise in the form ("tractare" for "treat")...
        ConfirmCase{"treat", {cite("tractare", "to draw handle treat")}, "", 0},
        // ...nor one whose other entries cite another source: the "mill"
        // that grinds is not the thousandth.
        ConfirmCase{"mill", {citeIn(0, 2, "molina", "mill"), citeIn(1, 2, "mille", "a thousand")}, "", 0},
        ConfirmCase{"mill", {citeIn(0, 1, "mille", "a thousand")}, "||mill|||", 19},
        // A gloss of another sense refutes.
        ConfirmCase{"humid", {cite("humere", "to be moist")}, "", 0},
        // No citation: no cut.
        ConfirmCase{"press", {}, "", 0}));

// A relative's confirmed group placed in a word of another spelling: the
// longest spelling that leaves two letters, with the affixes around it.
TEST(ConfirmWithGroup, PlacesTheGroupsLongestSpelling)
{
    const RootConfirmer confirmer(groups());
    const MorphemeGroup &press = groups()[0], &fall = groups()[1];
    struct Case {
        const char *word;
        const MorphemeGroup &group;
        const char *cut; // "" for none
    };
    for (const Case &c : {Case{"depression", press, "de||press|||ion"}, Case{"accidental", fall, "ac||cid||ent|al"},
                          Case{"deprime", press, "de||prim|||"}, Case{"press", press, ""}, Case{"happy", press, ""}}) {
        const auto got = confirmer.cutWithGroup(c.word, c.group);
        if (!*c.cut) {
            EXPECT_FALSE(got) << c.word;
            continue;
        }
        ASSERT_TRUE(got) << c.word;
        const MorphemeCut &m = got->cut;
        EXPECT_EQ(QStringList({m.prefix, m.prefix2, m.root, m.root2, m.suffix2, m.suffix}).join('|'), QString(c.cut))
            << c.word;
        EXPECT_EQ(got->root, &c.group) << c.word;
    }
}

TEST(ConfirmEvidence, TellsConfirmedUnglossedAndRefuted)
{
    const RootConfirmer confirmer(groups());
    const MorphemeGroup &press = groups()[0];
    struct Case {
        QList<EtymonCitation> citations;
        RootEvidence evidence;
    };
    for (const Case &c : {Case{{cite("premere", "to press")}, RootEvidence::Confirmed},
                          Case{{cite("expressio")}, RootEvidence::Unglossed},
                          Case{{cite("premere", "to weigh")}, RootEvidence::Refuted},
                          Case{{cite("cadere", "to fall")}, RootEvidence::Refuted}, Case{{}, RootEvidence::Refuted},
                          // A nearer disagreeing gloss outweighs a farther agreeing one.
                          Case{{cite("premere", "to weigh"), cite("pressus", "press", 1)}, RootEvidence::Refuted}})
        EXPECT_EQ(confirmer.evidence(press, c.citations), c.evidence) << c.citations.size();
}

TEST(ConfirmEvidence, ComparesGlossesWithoutEndingsOrFunctionWords)
{
    struct Case {
        const char *gloss;
        const char *meaning;
        bool shared;
    };
    for (const Case &c :
         {Case{"to carry", "carrying, bearing", true}, Case{"known", "know", true}, Case{"another", "other", true},
          Case{"to the", "to the", false}, Case{"to go", "go, walk", true}, Case{"to fall", "to run", false}})
        EXPECT_EQ(glossesShareSense(QString(c.gloss).split(' '), c.meaning), c.shared) << c.gloss;
}

} // namespace
