/*
 * Tests how morpheme group keys become plain spellings and captions, how class text maps to a
 * class, and how a JSON object of groups is parsed, sorted by key and numbered. They then check
 * how a tab-separated file of our own corrects those numbered groups in place, appends new ones or
 * rejects a line, and how cutWord fills the six prefix, root and suffix slots of a word. The cut
 * cases build their groups with a local helper and pass cutWord pointers to them.
 */
#include "uMorphemeCut.h"
#include "uMorphemes.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace lex::build;

namespace {

// A group key and the spellings expected from it; the list comparison is order-sensitive, so the
// order is part of the expectation.
struct SpellingCase {
    const char *key;
    QStringList spellings;
};

// gtest finds this overload by argument lookup and names a failing parameter by its key instead of
// printing its raw bytes.
void PrintTo(const SpellingCase &c, std::ostream *os) { *os << c.key; }


class SpellingTest : public ::testing::TestWithParam<SpellingCase> {};

TEST_P(SpellingTest, SplitsKeysIntoPlainSpellings)
{
    EXPECT_EQ(morphemeSpellings(GetParam().key), GetParam().spellings) << GetParam().key;
}

// Hyphens and trailing group numbers go, comma lists split, and a parenthesised variant becomes a
// spelling of its own. A spelling met twice after stripping ("arch" and "-arch") is kept once,
// capitals are lowered, and an empty or digit-only piece gives nothing, so "Graph, -graph, , 2"
// yields only "graph".
INSTANTIATE_TEST_SUITE_P(
    Keys, SpellingTest,
    ::testing::Values(
        SpellingCase{"hom", {"hom"}}, SpellingCase{"-less", {"less"}},
        SpellingCase{"syl-", {"syl"}}, SpellingCase{"-en2", {"en"}},
        SpellingCase{"strict, string, strain", {"strict", "string", "strain"}},
        SpellingCase{"ced, ces, -ceed, -cede, -cess", {"ced", "ces", "ceed", "cede", "cess"}},
        SpellingCase{"ev (aev)", {"ev", "aev"}},
        SpellingCase{"ped1, pedi, -pede", {"ped", "pedi", "pede"}},
        SpellingCase{"di-2, diplo-", {"di", "diplo"}}, SpellingCase{"a-1, an-1", {"a", "an"}},
        SpellingCase{"arch, archi, arche (archae), archeo, (archaeo), -arch, -archy",
                     {"arch", "archi", "arche", "archae", "archeo", "archaeo", "archy"}},
        SpellingCase{"Graph, -graph, , 2", {"graph"}}));

TEST(MorphemeGroupCaption, ShowsKeysWithoutTheNumbersThatTellGroupsApart)
{
    // Hyphens and commas stay in a caption; only the digit that tells groups apart goes, so "cur2,
    // cure" shows as "cur, cure".
    for (const auto &[key, caption] : std::initializer_list<std::pair<const char *, const char *>>{
             {"cur2, cure", "cur, cure"}, {"di-2, diplo-", "di-, diplo-"}, {"-en2", "-en"}, {"vid, vis", "vid, vis"}})
        EXPECT_EQ(morphemeGroupCaption(key), caption) << key;
}

TEST(MorphemeClass, MapsClassTextToLetters)
{
    struct Case {
        const char *text;
        // A letter of 0 stands for an empty optional from morphemeClassFromText.
        char letter; // 0: unknown
    };
    // Matching ignores case and surrounding spaces (" Prefix "), and any text naming a suffix,
    // even one forming two word classes, gives S.
    for (const Case &c : {Case{"root", 'R'}, Case{"prefix", 'P'}, Case{"noun-forming suffix", 'S'},
                          Case{"adjective- and noun-forming suffix", 'S'}, Case{" Prefix ", 'P'},
                          Case{"infix", 0}, Case{"", 0}}) {
        const auto cls = morphemeClassFromText(c.text);
        // Mapping an empty optional to 0 lets one comparison cover the known and the unknown
        // classes.
        EXPECT_EQ(cls ? morphemeClassLetter(*cls).toLatin1() : 0, c.letter) << c.text;
    }
}

TEST(MorphemeParse, SortsGroupsAndNumbersThemFromOne)
{
    QStringList notes;
    // The infix group is dropped and reported through the callback, leaving three groups numbered
    // from 1 in key order; "-less" comes first because '-' sorts before letters.
    const auto groups = parseMorphemes(R"js({
        "syl-": {"class": "prefix", "meaning": " with ", "example": ["Syllable", "syllable"]},
        "-less": {"class": "adjective-forming suffix", "meaning": "without", "example": ["soundless1"]},
        "hom": {"class": "root", "meaning": "man", "example": ["homage"]},
        "odd": {"class": "infix", "meaning": "?", "example": []}})js",
                                       "m.json", [&notes](const QString &n) { notes << n; });
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].key, "-less");
    EXPECT_EQ(groups[0].id, 1);
    EXPECT_EQ(groups[0].cls, MorphemeClass::Suffix);
    // The trailing digit of "soundless1" is removed from the example.
    EXPECT_EQ(groups[0].examples, QStringList{"soundless"});
    EXPECT_EQ(groups[1].key, "hom");
    EXPECT_EQ(groups[2].key, "syl-");
    EXPECT_EQ(groups[2].id, 3);
    // The meaning is trimmed, and "Syllable" and "syllable" merge into one lowercase example.
    EXPECT_EQ(groups[2].meaning, "with");
    EXPECT_EQ(groups[2].examples, QStringList{"syllable"});
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes[0].contains("odd"));
}

TEST(OwnMorphemes, CorrectSharedGroupsKeepingTheirNumbersAndAddNewOnesAfter)
{
    std::vector<MorphemeGroup> groups = parseMorphemes(R"js({
        "infra-": {"class": "prefix", "meaning": "above, over", "origin": "Latin"},
        "cur1, curr": {"class": "root", "meaning": "to run"},
        "hom": {"class": "root", "meaning": "man"}})js",
                                                       "m.json", [](const QString &) {});
    // Columns are key, class, origin, source forms, English meaning, native meaning and extra
    // spellings, and "=" keeps the group's current value. Lines starting with "#" and blank lines
    // are skipped, and a key not yet present adds a group.
    applyOwnMorphemes(groups,
                      "# corrections, then new groups\n"
                      "infra-\t=\t=\t\tbelow, beneath\t在下\n"
                      "hom\t=\t=\thomo, hominis\t=\t=\thuman, homin\n"
                      "\n"
                      "press, prim\troot\tLatin\tpremere, pressus\tto press, push\t压\n"
                      "-ship\tnoun-forming suffix\tOld English\t\tstate, office\t…的身份\n",
                      "own.tsv");
    // Three parsed groups plus two new ones; in key order "cur1, curr" is first, so "infra-" sits
    // at index 2 with id 3.
    ASSERT_EQ(groups.size(), 5u);
    const MorphemeGroup &infra = groups[2];
    EXPECT_EQ(infra.key, "infra-");
    EXPECT_EQ(infra.id, 3);
    EXPECT_EQ(infra.meaning, "below, beneath");
    EXPECT_EQ(infra.nativeMeaning, "在下");
    // Class and origin come from the JSON because the corrections line gives "=" for both.
    EXPECT_EQ(infra.cls, MorphemeClass::Prefix);
    EXPECT_EQ(infra.origin, "Latin");
    const MorphemeGroup &hom = groups[1];
    EXPECT_EQ(hom.id, 2);
    EXPECT_EQ(hom.meaning, "man");
    EXPECT_EQ(hom.sourceForms, (QStringList{"homo", "hominis"}));
    // Extra spellings are added after those taken from the key.
    EXPECT_EQ(hom.spellings, (QStringList{"hom", "human", "homin"}));
    // New groups take ids after the highest existing one, in file order.
    EXPECT_EQ(groups[3].id, 4);
    EXPECT_EQ(groups[3].key, "press, prim");
    EXPECT_EQ(groups[3].spellings, (QStringList{"press", "prim"}));
    EXPECT_EQ(groups[3].sourceForms, (QStringList{"premere", "pressus"}));
    EXPECT_EQ(groups[4].id, 5);
    EXPECT_EQ(groups[4].cls, MorphemeClass::Suffix);
    EXPECT_EQ(groups[4].classText, "noun-forming suffix");
}

TEST(OwnMorphemes, RejectsLinesTheBuildCannotUseNamingTheLine)
{
    struct Case {
        const char *tsv;
        const char *says;
    };
    // A line of three columns, an unknown class "stem", an empty English meaning and a key
    // repeated on the second line are each rejected; every message names the file and, where
    // shown, the line.
    for (const Case &c : {Case{"press\troot\tLatin\n", "line 1"},
                          Case{"# a\npress\tstem\tLatin\t\tto press\t压\n", "unknown class"},
                          Case{"press\troot\tLatin\t\t\t压\n", "needs a class and an English meaning"},
                          Case{"press\troot\tLatin\t\tpress\t压\npress\troot\tLatin\t\tpress\t压\n",
                               "line 2"}}) {
        // Starting from no groups makes every line a new group, so the second "press" line is a
        // duplicate.
        std::vector<MorphemeGroup> groups;
        try {
            applyOwnMorphemes(groups, c.tsv, "own.tsv");
            // Reaching this line means applyOwnMorphemes did not throw.
            ADD_FAILURE() << "accepted: " << c.tsv;
        } catch (const BuildError &e) {
            EXPECT_TRUE(e.message().contains("own.tsv")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(c.says)) << e.message().toStdString();
        }
    }
}

TEST(MorphemeParse, RejectsInputThatIsNoObjectOfGroups)
{
    // Truncated JSON, a top-level array and a group whose value is no object each throw
    // BuildError.
    for (const char *json : {"{\"hom\": ", "[1, 2]", "{\"hom\": 3}"})
        EXPECT_THROW(parseMorphemes(json, "m.json", [](const QString &) {}), BuildError) << json;
}

// Groups for the cutting table, keyed by their spelling list.
MorphemeGroup group(const char *key, MorphemeClass cls)
{
    MorphemeGroup g;
    g.key = key;
    g.cls = cls;
    g.spellings = morphemeSpellings(key);
    return g;
}

struct CutCase {
    const char *word;
    std::vector<MorphemeGroup> groups;
    MorphemeCut expected;
};

void PrintTo(const CutCase &c, std::ostream *os) { *os << c.word; }


class CutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutTest, PlacesPiecesLeftToRightInSlotOrder)
{
    // The pointers refer to groups in GetParam's vector, which outlives the call to cutWord.
    std::vector<const MorphemeGroup *> groups;
    for (const MorphemeGroup &g : GetParam().groups)
        groups.push_back(&g);
    const MorphemeCut cut = cutWord(QString::fromUtf8(GetParam().word), groups);
    const MorphemeCut &e = GetParam().expected;
    // Joining all six slots in field order, with suffix2 as the inner suffix before the final one,
    // makes a failure show every slot side by side.
    auto show = [](const MorphemeCut &c) {
        return QStringList{c.prefix, c.prefix2, c.root, c.root2, c.suffix2, c.suffix}
            .join('|')
            .toStdString();
    };
    EXPECT_EQ(show(cut), show(e)) << GetParam().word;
}

constexpr auto P = MorphemeClass::Prefix;
constexpr auto R = MorphemeClass::Root;
constexpr auto S = MorphemeClass::Suffix;

INSTANTIATE_TEST_SUITE_P(
    Words, CutTest,
    ::testing::Values(
        // prefix + root + suffix; the root group's longest spelling that fits
        CutCase{"inspection",
                {group("in-2", P), group("spect, spec, spic, spectro", R), group("-ion", S)},
                {"in", "", "spect", "", "", "ion"}},
        // a longer suffix wins, and the root makes room for it
        CutCase{"inspection",
                {group("in-2", P), group("spect, spec, spic", R), group("-ion", S),
                 group("-tion", S)},
                {"in", "", "spec", "", "", "tion"}},
        // two suffixes: the inner one goes to Suffix_
        CutCase{"carelessness", {group("-ness", S), group("-less", S)},
                {"", "", "", "", "less", "ness"}},
        CutCase{"philosophical",
                {group("phil, philo, -philia, -phile", R), group("soph, -sophy", R),
                 group("-ic", S), group("-al1", S)},
                {"", "", "philo", "soph", "ic", "al"}},
        // two prefixes: the second starts where the first ends
        CutCase{"unreadable", {group("re-", P), group("un-1", P), group("-able, -ible, -ble", S)},
                {"un", "re", "", "", "", "able"}},
        CutCase{"abstract", {group("ab-, abs-", P), group("tract", R)},
                {"abs", "", "tract", "", "", ""}},
        // overlapping candidates: a shorter root keeps the suffix
        CutCase{"donation", {group("don, donat, dat", R), group("-ation", S)},
                {"", "", "don", "", "", "ation"}},
        // roots leftmost, then longest
        CutCase{"bibliography",
                {group("graph, -graphy", R), group("bibl, bibli, biblio", R)},
                {"", "", "biblio", "graphy", "", ""}},
        // a prefix that is not at the start and a suffix not at the end are no pieces
        CutCase{"react", {group("act, ag", R), group("ex-", P), group("-re", S)},
                {"", "", "act", "", "", ""}},
        // a morpheme equal to the whole word is no piece
        CutCase{"act", {group("act, ag", R)}, {}},
        CutCase{"action", {group("act, ag", R), group("-ion", S)}, {"", "", "act", "", "", "ion"}},
        // the pieces keep the word's own letters
        CutCase{"Xenophobe",
                {group("xen, xeno", R), group("phobia, -phobe, -phobic", R)},
                {"", "", "Xeno", "phobe", "", ""}},
        CutCase{"table", {}, {}}));

} // namespace
