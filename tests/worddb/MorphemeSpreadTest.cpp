// Cuts carried from words that have one to related words, affix-only cuts
// and roots between affixes.

#include "uLemmas.h"
#include "uMorphemeSpread.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace lex::build;

namespace {

MorphemeGroup group(const char *key, MorphemeClass cls, const char *classText = "")
{
    MorphemeGroup g;
    g.key = key;
    g.cls = cls;
    g.classText = classText;
    g.spellings = morphemeSpellings(key);
    return g;
}

constexpr auto P = MorphemeClass::Prefix;
constexpr auto R = MorphemeClass::Root;
constexpr auto S = MorphemeClass::Suffix;

const AffixSpellings &affixes()
{
    static const std::vector<MorphemeGroup> groups = {
        group("pro-1", P, "prefix"),
        group("re-", P, "prefix"),
        group("in-2", P, "prefix"),
        group("un-1", P, "prefix"),
        group("con-", P, "prefix"),
        group("duc, duct", R, "root"),
        group("spect, spic", R, "root"),
        group("quer, quest", R, "root"),
        group("main", R, "root"),
        group("-ion", S, "noun-forming suffix"),
        group("-ation", S, "noun-forming suffix"),
        group("-ive, -ative", S, "adjective-forming suffix"),
        group("-ness", S, "noun-forming suffix"),
        group("-less", S, "adjective-forming suffix"),
        group("-er, -or, -ar2", S, "noun-forming suffix"),
        group("-ly1", S, "adverb-forming suffix"),
        group("-y1, -ey", S, "adjective-forming suffix"),
    };
    static const AffixSpellings spellings = affixSpellingsOf(groups);
    return spellings;
}

MorphemeCut cut(const char *p, const char *p2, const char *r, const char *r2, const char *s2, const char *s)
{
    return MorphemeCut{p, p2, r, r2, s2, s};
}

TEST(MorphemeSpread, AffixSpellingsKnowWhatEachSuffixMakes)
{
    const AffixSpellings &a = affixes();
    EXPECT_TRUE(a.prefixes.contains("pro"));
    EXPECT_TRUE(a.roots.contains("duct"));
    EXPECT_FALSE(a.suffixes.contains("y")) << "one letter matches too much by chance";
    EXPECT_EQ(a.suffixMakes.value("ness"), "n");
    EXPECT_EQ(a.suffixMakes.value("ly"), "r");
    EXPECT_EQ(a.suffixes.first().size(), 5) << "longest first: " << a.suffixes.first().toStdString();
}

struct CarryCase {
    const char *word, *source;
    MorphemeCut sourceCut;
    CarryKind kind;
    std::optional<MorphemeCut> expected;
};

class Carry : public ::testing::TestWithParam<CarryCase> {};

TEST_P(Carry, KeepsTheRootsOrRefuses)
{
    const CarryCase &c = GetParam();
    EXPECT_EQ(carryCut(c.word, c.source, c.sourceCut, affixes(), c.kind), c.expected) << c.word;
}

INSTANTIATE_TEST_SUITE_P(
    Words, Carry,
    ::testing::Values(
        // a new suffix after the shared beginning, with a letter between
        CarryCase{"production", "produce", cut("pro", "", "duc", "", "", ""), CarryKind::Related,
                  cut("pro", "", "duc", "", "", "ion")},
        // the source's suffix beyond the shared part goes; an inner one stays
        CarryCase{"productiveness", "productive", cut("pro", "", "duct", "", "", "ive"),
                  CarryKind::Stripped, cut("pro", "", "duct", "", "ive", "ness")},
        // a prefix before the whole source moves its pieces along
        CarryCase{"reproduction", "production", cut("pro", "", "duc", "", "", "ion"),
                  CarryKind::Stripped, cut("re", "pro", "duc", "", "", "ion")},
        // an inflection keeps the pieces; "-ed" belongs to no group
        CarryCase{"inspected", "inspect", cut("in", "", "spect", "", "", ""), CarryKind::Inflection,
                  cut("in", "", "spect", "", "", "")},
        // ... but only for an inflection
        CarryCase{"inspected", "inspect", cut("in", "", "spect", "", "", ""), CarryKind::Stripped,
                  std::nullopt},
        // a related word may be the longer one's beginning
        CarryCase{"conquer", "conquerer", cut("con", "", "quer", "", "", "er"), CarryKind::Related,
                  cut("con", "", "quer", "", "", "")},
        // a cut that would lose every root of the source is refused
        CarryCase{"inspiration", "inspect", cut("in", "", "spect", "", "", ""), CarryKind::Related,
                  std::nullopt},
        // a prefix that is no known one
        CarryCase{"xxproduction", "production", cut("pro", "", "duc", "", "", "ion"),
                  CarryKind::Stripped, std::nullopt},
        // a piece may not be the whole word
        CarryCase{"duct", "ductless", cut("", "", "duct", "", "", "less"), CarryKind::Related,
                  std::nullopt}));

TEST(MorphemeSpread, AffixOnlyCutsOnAPlainWord)
{
    const AffixSpellings &a = affixes();
    struct Case {
        const char *word, *base;
        bool linked;
        MorphemeCut expected;
    };
    const Case cases[] = {
        {"teacher", "teach", false, cut("", "", "", "", "", "er")},
        {"happiness", "happy", false, cut("", "", "", "", "", "ness")},  // y turned to i
        {"closeness", "close", false, cut("", "", "", "", "", "ness")},
        {"unhappy", "happy", false, cut("un", "", "", "", "", "")},
        {"Teacher", "teach", false, cut("", "", "", "", "", "er")},     // the word's own letters
        {"expansion", "expand", true, cut("", "", "", "", "", "ion")},   // related: the stem changes
        {"expansion", "expand", false, {}},                               // ... only when related
        {"teacher", "tea", false, {}},                                    // a base of three letters
    };
    for (const Case &c : cases) {
        const auto got = affixOnlyCut(c.word, c.base, a, c.linked);
        EXPECT_EQ(got.value_or(MorphemeCut{}), c.expected) << c.word << " from " << c.base;
    }
}

TEST(MorphemeSpread, RootsBetweenAffixes)
{
    const AffixSpellings &a = affixes();
    const QSet<QString> words = {"main", "remain"};
    struct Case {
        const char *word;
        const QSet<QString> *words;
        MorphemeCut expected;
    };
    const Case cases[] = {
        {"inspection", nullptr, cut("in", "", "spect", "", "", "ion")},
        {"reduce", nullptr, cut("re", "", "duc", "", "", "")},       // a final "e" closes it
        {"conquer", nullptr, {}},                                     // one end only
        {"conquer", &words, cut("con", "", "quer", "", "", "")},     // a root of four, no word
        {"remain", &words, {}},                                       // "main" is a word of its own
        {"inspect", &words, cut("in", "", "spect", "", "", "")},
        {"inspect", nullptr, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rootAtBoundaries(c.word, a, c.words).value_or(MorphemeCut{}), c.expected) << c.word;
}

SpreadInputs tinyInputs()
{
    SpreadInputs in;
    in.lemmaOf = {{"produces", "produce"}, {"produced", "produce"}};
    in.derivations = [](const QString &w) -> QStringList {
        if (w == "production" || w == "producer")
            return {"produce"};
        if (w == "teacher")
            return {"teach"};
        return {};
    };
    in.partsOfSpeech = [](const QString &w) -> QString {
        static const QHash<QString, QString> pos = {
            {"dark", "a"}, {"darkness", "n"}, {"harness", "n"}, {"hare", "n"}, {"blood", "n"},
            {"bloody", "a"}, {"ready", "a"}, {"read", "nv"}, {"teach", "v"}, {"teacher", "n"}};
        return pos.value(w);
    };
    in.definedWith = [](const QString &w, const QString &base) {
        return (w == "bloody" && base == "blood") || (w == "ashore" && base == "shore");
    };
    return in;
}

TEST(MorphemeSpread, SpreadsAlongEachRouteAndNoFurther)
{
    const QStringList words = {"produce", "produces", "production", "reproduction", "teach", "teacher",
                               "dark", "darkness", "hare", "harness", "blood", "bloody", "read", "ready",
                               "inspection", "table", "shore", "ashore", "about", "bout"};
    const QHash<QString, MorphemeCut> listed = {{"produce", cut("pro", "", "duc", "", "", "")}};
    const QHash<QString, SpreadCut> cuts = spreadCuts(words, listed, affixes(), tinyInputs());

    struct Expect {
        const char *word;
        CutRoute route;
        MorphemeCut cut;
    };
    const Expect expected[] = {
        {"produce", CutRoute::Listed, cut("pro", "", "duc", "", "", "")},
        {"produces", CutRoute::Inflection, cut("pro", "", "duc", "", "", "")},
        {"production", CutRoute::Derivation, cut("pro", "", "duc", "", "", "ion")},
        // carried from "production" in the next round
        {"reproduction", CutRoute::Affix, cut("re", "pro", "duc", "", "", "ion")},
        {"teacher", CutRoute::Derivation, cut("", "", "", "", "", "er")},
        // "-ness" on an adjective
        {"darkness", CutRoute::AffixOnly, cut("", "", "", "", "", "ness")},
        // "-y" where the definition speaks of the noun
        {"bloody", CutRoute::AffixOnly, cut("", "", "", "", "", "y")},
        {"inspection", CutRoute::RootMatch, cut("in", "", "spect", "", "", "ion")},
        // "a-" where the definition speaks of the word after it
        {"ashore", CutRoute::AffixOnly, cut("a", "", "", "", "", "")},
    };
    for (const Expect &e : expected) {
        ASSERT_TRUE(cuts.contains(e.word)) << e.word;
        EXPECT_EQ(cuts.value(e.word).route, e.route) << e.word;
        EXPECT_EQ(cuts.value(e.word).cut, e.cut) << e.word;
    }
    // chance look-alikes stay uncut: "hare" is no adjective, "ready" is not
    // defined by "read", nor "about" by "bout"; "table" has nothing
    for (const char *w : {"harness", "ready", "table", "dark", "read", "about"})
        EXPECT_FALSE(cuts.contains(w)) << w;
}

TEST(Lemmas, FormsPointToTheirFirstLemma)
{
    const QHash<QString, QString> lemmaOf = parseLemmaForms(
        "; a comment\nbe/4109826 -> is,was,'s,being\nproduce/100 -> produces,produced,produce\n"
        "i/10 -> is,me\nbroken line without arrow\n");
    EXPECT_EQ(lemmaOf.value("is"), "be") << "the first lemma wins";
    EXPECT_EQ(lemmaOf.value("produced"), "produce");
    EXPECT_EQ(lemmaOf.value("me"), "i");
    EXPECT_FALSE(lemmaOf.contains("'s"));
    EXPECT_FALSE(lemmaOf.contains("produce")) << "a lemma is no form of itself";
}

} // namespace
