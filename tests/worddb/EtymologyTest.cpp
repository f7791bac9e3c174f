#include "TinyInputs.h"
#include "uEtymology.h"

#include <QSet>

#include <gtest/gtest.h>

#include <ostream>

using namespace lex::build;
namespace test = lex::build::test;
using test::TempFolder;

namespace {

// A handful of English words, as WordNet would know them.
bool english(const QString &w)
{
    static const QSet<QString> words = {"to",       "press", "the",       "be",       "on",      "guard",  "take",
                                        "care",     "life",  "coil",      "twist",    "breathe", "stand",  "fall",
                                        "happen",   "law",   "one",       "falling",  "people",  "rule",   "sound",
                                        "security", "a",     "beginning", "source",   "rise",    "named",  "in",
                                        "honor",    "of",    "goddess",   "daughter", "and",     "mother", "thousand"};
    return words.contains(w);
}

struct NoteCase {
    const char *name;
    const char *entry;
    QStringList citations; // "form: gloss words"
    QStringList references;
};

void PrintTo(const NoteCase &c, std::ostream *os)
{
    *os << c.name;
}

class EtymologyParse : public ::testing::TestWithParam<NoteCase> {};

TEST_P(EtymologyParse, CitesLatinAndGreekFormsWithTheirGlosses)
{
    const Etymology e = parseEtymology(QString::fromUtf8(GetParam().entry), english);
    QStringList got;
    for (const EtymonCitation &c : e.citations)
        got << c.form + QStringLiteral(": ") + c.gloss.join(QLatin1Char(' '));
    EXPECT_EQ(got, GetParam().citations);
    EXPECT_EQ(e.references, GetParam().references);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, EtymologyParse,
    ::testing::Values(
        // The inflection note gives nothing; "See" gives a reference.
        NoteCase{"depress",
                 "Depress \\De*press\"\\, v. t. [imp. & p. p. {Depressed}; p. pr. &\n"
                 "   vb. n. {Depressing}.] [L. depressus, p. p. of deprimere; de-\n"
                 "   + premere to press. See {Press}.]\n"
                 "   1. To press down; to cause to sink.\n   [1913 Webster]\n",
                 {"depressus: ", "deprimere: ", "premere: to press"},
                 {"press"}},
        // An aside in parentheses is left out; a gloss goes on over commas.
        NoteCase{"caution",
                 "Caution \\Cau\"tion\\, n. [F. caution a security, L. cautio, fr.\n"
                 "   cavere (For scavere) to be on one's guard, to take care.]\n"
                 "   1. A careful attention.\n",
                 {"cautio: ", "cavere: to be on one guard to take care"},
                 {}},
        // Greek marks and bracketed accent codes are read as plain letters.
        NoteCase{"biology",
                 "Biology \\Bi*ol\"o*gy\\, n. [Gr. bi`os life + -logy: cf. F.\n   biologie.]\n"
                 "   The science of life.\n",
                 {"bios: life"},
                 {}},
        // Greek in the dictionary's letters, in the spelling roots take.
        NoteCase{"democracy",
                 "Democracy \\De*moc\"ra*cy\\, n. [F. d['e]mocratie, fr. Gr. dhmokrati`a;\n"
                 "   dh^mos the people + kratei^n to rule, fwnh` a sound.]\n   1. Government by the people.\n",
                 {"democratia: ", "demos: the people", "cratein: to rule", "phone: a sound"},
                 {}},
        NoteCase{"legal",
                 "Legal \\Le\"gal\\, a. [L. legalis, fr. l[=e]x, legis, law.]\n   Of law.\n",
                 {"legalis: ", "lex: ", "legis: law"},
                 {}},
        // Cognates are no sources; "Cf." refers to no word of the line.
        NoteCase{"stand",
                 "Stand \\Stand\\, v. i. [AS. standan; akin to L. stare to stand.\n"
                 "   Cf. {Stay}.]\n   1. To be upright.\n",
                 {},
                 {}},
        // A capitalised word after the first form is a name, not a form.
        NoteCase{"may",
                 "May \\May\\, n. [L. Maius, named in honor of the goddess Maia,\n"
                 "   daughter of Atlas.]\n   The fifth month.\n",
                 {"maius: named in honor of the goddess maia daughter of atlas"},
                 {}},
        // The head ends where the first sense begins; a later bracket is no etymology.
        NoteCase{"fall", "Fall \\Fall\\, n.\n   1. The act of falling [L. cadere to fall].\n", {}, {}}));

test::TinyDictionary sampleDictionary()
{
    return test::tinyDictionary({
        {"Accident", "Accident \\Ac\"ci*dent\\, n. [L. accidens, p. pr. of accidere to happen;\n"
                     "   ad + cadere to fall. See {Cadence}.]\n   1. An event.\n"},
        {"Cadence", "Cadence \\Ca\"dence\\, n. [LL. cadentia a falling, fr. L. cadere.]\n   1. A fall.\n"},
        {"Spiral", "Spiral \\Spi\"ral\\, a. [Cf. F. spiral. See {Spire} a winding line.]\n   1. Winding.\n"},
        {"Spire", "Spire \\Spire\\, v. i. [L. spirare to breathe.]\n   To breathe.\n"},
        {"Spire", "Spire \\Spire\\, n. [L. spira coil, twist.]\n   1. A spiral.\n"},
        {"Origin", "Origin \\Or\"i*gin\\, n. [L. origo, originis, beginning, source, fr.\n"
                   "   oriri to rise.]\n   1. The beginning.\n"},
        {"Mill", "Mill \\Mill\\, n. [AS. myln.]\n   1. A grinder.\n"},
        {"Mill", "Mill \\Mill\\, v. t. [imp. & p. p. {Milled}.]\n   To grind.\n"},
        {"Mill", "Mill \\Mill\\, n. [L. mille a thousand.]\n   A tenth of a cent.\n"},
    });
}

QStringList forms(const QList<EtymonCitation> &citations)
{
    QStringList out;
    for (const EtymonCitation &c : citations)
        out << c.form + QLatin1Char('@') + QString::number(c.depth);
    return out;
}

TEST(EtymologyDictionary, FollowsReferencesThatSaySomethingSure)
{
    const test::TinyDictionary d = sampleDictionary();
    const EtymologyDictionary dictionary(d.text, d.index);
    // "See {Cadence}" is one step away; its forms come after the word's own.
    EXPECT_EQ(forms(dictionary.citationsFor("accident", english)),
              QStringList({"accidens@0", "accidere@0", "ad@0", "cadere@0", "cadentia@1", "cadere@1"}));
    // "Spire" has two etymologies (to breathe, a coil): nothing sure.
    EXPECT_TRUE(dictionary.citationsFor("spiral", english).isEmpty());
    // A word's own homographs all speak for it.
    EXPECT_EQ(forms(dictionary.citationsFor("spire", english)), QStringList({"spirare@0", "spira@0"}));
    EXPECT_TRUE(dictionary.hasEntry("ORIGIN"));
    EXPECT_FALSE(dictionary.hasEntry("originate"));
}

TEST(EtymologyDictionary, NumbersTheWordsOwnEntriesThatHaveAnEtymology)
{
    const test::TinyDictionary d = sampleDictionary();
    const EtymologyDictionary dictionary(d.text, d.index);
    // Two of the three entries of "mill" have an etymology (the inflection
    // note is none); the Latin form stands in the second of them.
    const QList<EtymonCitation> mill = dictionary.citationsFor("mill", english);
    ASSERT_EQ(forms(mill), QStringList({"mille@0"}));
    EXPECT_EQ(mill[0].entry, 1);
    EXPECT_EQ(mill[0].entries, 2);
    // A referred word's forms belong to none of them.
    const QList<EtymonCitation> accident = dictionary.citationsFor("accident", english);
    EXPECT_EQ(accident.front().entries, 1);
    EXPECT_EQ(accident.back().entry, -1);
}

TEST(EtymologyDictionary, AsksTheBaseOfADerivedWordTheDictionaryLacks)
{
    const test::TinyDictionary d = sampleDictionary();
    const EtymologyDictionary dictionary(d.text, d.index);
    const QStringList suffixes = {"ation", "ate", "al"};
    EXPECT_EQ(forms(dictionary.citationsFor("originate", {}, suffixes, english)),
              QStringList({"origo@0", "originis@0", "oriri@0"}));
    EXPECT_EQ(forms(dictionary.citationsFor("originated", {{"originated", "originate"}}, suffixes, english)),
              QStringList({"origo@0", "originis@0", "oriri@0"}));
    // A base of two etymologies says nothing.
    EXPECT_TRUE(dictionary.citationsFor("spireal", {}, suffixes, english).isEmpty());
}

TEST(EtymologyDictionary, OpensDictGcidesFilesOrSaysTheyAreMissing)
{
    const TempFolder folder;
    QStringList notes;
    const NoteSink note = [&notes](const QString &n) { notes << n; };
    EXPECT_FALSE(EtymologyDictionary::open(folder.path("none"), note));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.front().contains("dict-gcide")) << notes.front().toStdString();

    test::writeTinyDictionary(folder, "dict",
                              {{"Spire", "Spire \\Spire\\, n. [L. spira coil.]\n"},
                               {"Spire", "Spire \\Spire\\, v. i. [L. spirare to breathe.]\n"}});
    const auto dictionary = EtymologyDictionary::open(folder.path("dict"), note);
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(dictionary->entries("spire").size(), 2);

    folder.write("bad/gcide.index", "Spire\tA\tB\n");
    folder.write("bad/gcide.dict.dz", "not packed at all");
    EXPECT_THROW(EtymologyDictionary::open(folder.path("bad"), note), BuildError);
}

} // namespace
