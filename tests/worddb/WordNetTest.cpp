/*
 * Tests the WordNet readers from single lines up: parseIndexLine and parseDataLine on literal
 * lines, splitGloss on glosses, then a WordNet loaded from the tiny inputs for lookups and
 * describeWord, and finally load errors. WrittenWordNetTest is a fixture template that takes a
 * writer function. Each of its tests gets a fresh temporary folder holding the WordNet that writer
 * produces, loaded by WordNet::load. Expected definitions put "; " between senses and a label such
 * as "n." or "adj." before each part-of-speech group.
 */
#include "TinyInputs.h"
#include "uWordNet.h"
#include "uWordNetText.h"

#include <gtest/gtest.h>

using namespace lex::build;

namespace {

TEST(WordNetIndexLine, ReadsOffsetsInSenseOrder)
{
    // Five senses with five offsets, kept in the order written rather than sorted, with leading
    // zeros dropped. The four pointer symbols match the pointer count 4, and the two trailing
    // blanks of a real index line are accepted.
    const auto line = parseIndexLine("abandon v 5 4 @ ~ $ + 5 5 02228049 02227759 02076694 "
                                     "00613411 00614075  ");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->lemma, "abandon");
    EXPECT_EQ(line->pos, WnPos::Verb);
    EXPECT_EQ(line->offsets, (QList<quint32>{2228049, 2227759, 2076694, 613411, 614075}));
}

TEST(WordNetIndexLine, RejectsHeadersAndBrokenLines)
{
    // Rejected in turn: a license line starting with blanks, an empty line, a sense count of 2
    // with a single offset, the unknown part of speech "x", and an offset containing a letter.
    for (const char *text : {"  1 This software and database is being provided to you  ",
                             "", "abandon v 2 0 2 0 02228049", "abandon x 1 0 1 0 02228049",
                             "abandon v 1 0 1 0 0222804x"})
        EXPECT_FALSE(parseIndexLine(text)) << text;
}

TEST(WordNetDataLine, ReadsWordsPointersFramesAndGloss)
{
    // The field "0101" splits into source word 1 and target word 1, making pointers[5] a lexical
    // antonym, while "0201" on pointers[1] means source 2. The verb frames "02 + 02 00 + 08 00"
    // are passed over before the gloss, and the offset 00004227 reads as 4227.
    const auto synset = parseDataLine(
        "00004227 29 v 03 exhale 0 expire 0 breathe_out 0 008 @ 00001740 v 0000 + 03110611 a "
        "0201 + 00835267 n 0202 + 14842091 n 0102 + 00835267 n 0101 ! 00005041 v 0101 ~ "
        "00006523 v 0000 ~ 00007012 v 0000 02 + 02 00 + 08 00 | expel air; \"Exhale when you "
        "lift the weight\"  ");
    ASSERT_TRUE(synset);
    EXPECT_EQ(synset->offset, 4227u);
    EXPECT_EQ(synset->type, 'v');
    EXPECT_EQ(synset->words, (QStringList{"exhale", "expire", "breathe_out"}));
    ASSERT_EQ(synset->pointers.size(), 8u);
    const WnPointer &antonym = synset->pointers[5];
    EXPECT_EQ(antonym.symbol, "!");
    EXPECT_EQ(antonym.offset, 5041u);
    EXPECT_EQ(antonym.pos, WnPos::Verb);
    EXPECT_EQ(antonym.source, 1);
    EXPECT_EQ(antonym.target, 1);
    EXPECT_EQ(synset->pointers[1].source, 2);
    EXPECT_EQ(synset->pointers[1].pos, WnPos::Adj);
    EXPECT_EQ(synset->definition, "expel air");
    EXPECT_EQ(synset->examples, QStringList{"Exhale when you lift the weight"});
}

TEST(WordNetDataLine, StripsAdjectiveMarkersAndReadsHexWordCounts)
{
    // Type "s" is kept as read, the "(a)" marker is cut from "outback", and the gloss loses its
    // trailing semicolon and blanks. The word count is hexadecimal, so "0b" reads as 11 and all
    // eleven words are taken.
    const auto synset = parseDataLine("00020103 00 s 02 outback(a) 0 remote 0 003 & 00019874 a "
                                      "0000 + 05085165 n 0202 + 08505110 n 0101 | inaccessible "
                                      "and sparsely populated;  ");
    ASSERT_TRUE(synset);
    EXPECT_EQ(synset->type, 's');
    EXPECT_EQ(synset->words, (QStringList{"outback", "remote"}));
    EXPECT_EQ(synset->definition, "inaccessible and sparsely populated");
    EXPECT_TRUE(synset->examples.isEmpty());

    QByteArray many = "00000001 00 n 0b";
    for (int i = 0; i < 11; ++i)
        many += " w" + QByteArray::number(i) + " 0";
    const auto eleven = parseDataLine(many + " 000 | eleven words");
    ASSERT_TRUE(eleven);
    EXPECT_EQ(eleven->words.size(), 11);
}

TEST(WordNetDataLine, RejectsBrokenLines)
{
    // Rejected: a header line, a word count of 03 with only one word before "|", a pointer without
    // its source/target field, and the unknown type "q".
    for (const char *text : {"  2 header", "00004227 29 v 03 exhale 0 | too few words",
                             "00004227 29 v 01 exhale 0 001 ! 00005041 v | short pointer",
                             "00004227 29 q 01 exhale 0 000 | bad type"})
        EXPECT_FALSE(parseDataLine(text)) << text;
}

struct GlossCase {
    const char *gloss;
    const char *definition;
    QStringList examples;
};

class GlossTest : public ::testing::TestWithParam<GlossCase> {};

TEST_P(GlossTest, SplitsDefinitionFromQuotedExamples)
{
    const WnGloss g = splitGloss(QString::fromUtf8(GetParam().gloss));
    EXPECT_EQ(g.definition, QString::fromUtf8(GetParam().definition));
    EXPECT_EQ(g.examples, GetParam().examples);
}

// The first quoted example after "; " or ": " ends the definition. Quotes inside parentheses stay
// in the definition, every later quoted part becomes an example, a trailing ";" is cut, and a
// gloss that is only an example leaves the definition empty.
INSTANTIATE_TEST_SUITE_P(
    Glosses, GlossTest,
    ::testing::Values(
        GlossCase{"forsake, leave behind; \"We abandoned the car\"", "forsake, leave behind",
                  {"We abandoned the car"}},
        GlossCase{"the trait of lacking restraint; reckless freedom; \"she danced with abandon\"",
                  "the trait of lacking restraint; reckless freedom", {"she danced with abandon"}},
        GlossCase{"expel air; \"one\"; \"two\";", "expel air", {"one", "two"}},
        GlossCase{"a substitution: \"he sent Smith in for Jones\"", "a substitution",
                  {"he sent Smith in for Jones"}},
        GlossCase{"progress (in the phrase \"make strides\"); \"they made big strides\"",
                  "progress (in the phrase \"make strides\")", {"they made big strides"}},
        GlossCase{"a thin glass tube;", "a thin glass tube", {}},
        GlossCase{"\"only an example\"", "", {"only an example"}}));

// A WordNet written by `Write` into a temporary folder and loaded.
template <void (*Write)(const test::TempFolder &, const QString &)>
class WrittenWordNetTest : public ::testing::Test {
protected:
    // Written under "wordnet" in the fixture's folder and loaded at once, so a load error fails
    // every test of the fixture.
    void SetUp() override
    {
        Write(folder, "wordnet");
        wordnet = WordNet::load(folder.path("wordnet"));
    }
    test::TempFolder folder;
    WordNet wordnet;
};

using TinyWordNetTest = WrittenWordNetTest<test::writeTinyWordNet>;

TEST_F(TinyWordNetTest, FindsSensesAndSynsetsByOffset)
{
    // The verb abandon has two senses; the first names the synset of abandon and give_up. No
    // adverb abandon exists, so senses returns null; offset 3 names no synset, so synset throws
    // BuildError. lemmas keeps WordNet's underscores.
    const QList<quint32> *senses = wordnet.senses(WnPos::Verb, "abandon");
    ASSERT_NE(senses, nullptr);
    ASSERT_EQ(senses->size(), 2);
    EXPECT_EQ(wordnet.synset(WnPos::Verb, senses->first()).words,
              (QStringList{"abandon", "give_up"}));
    EXPECT_EQ(wordnet.senses(WnPos::Adv, "abandon"), nullptr);
    EXPECT_THROW(wordnet.synset(WnPos::Verb, 3), BuildError);
    EXPECT_TRUE(wordnet.lemmas().contains("test_tube"));
}

TEST_F(TinyWordNetTest, WritesDefinitionsGroupedByPartOfSpeech)
{
    // Without a local meaning, groups come in noun, verb, adjective, adverb order. Lookups ignore
    // case ("Happy") and map blanks to underscores ("test tube"), and only definitions appear,
    // without the quoted examples. With {1, 10} the verb keeps only its first sense, and an
    // unknown word gives an empty string.
    EXPECT_EQ(describeWord(wordnet, "abandon").englishMeanings,
              "n. the trait of lacking restraint or control; reckless freedom from inhibition "
              "or worry v. forsake, leave behind; stop maintaining or insisting on");
    EXPECT_EQ(describeWord(wordnet, "Happy").englishMeanings,
              "adj. enjoying or showing or marked by joy or pleasure; marked by good fortune");
    EXPECT_EQ(describeWord(wordnet, "test tube").englishMeanings,
              "n. a thin glass tube closed at one end");
    EXPECT_EQ(describeWord(wordnet, "abandon", {}, {1, 10}).englishMeanings,
              "n. the trait of lacking restraint or control; reckless freedom from inhibition "
              "or worry v. forsake, leave behind");
    EXPECT_TRUE(describeWord(wordnet, "zebra").englishMeanings.isEmpty());
}

TEST_F(TinyWordNetTest, DefinitionsFollowThePartsOfSpeechOfTheLocalDefinition)
{
    // posOrderOf puts the parts of speech named in the local meaning first, in their order, and
    // the rest after them in noun, verb, adjective, adverb order. "vt." and "vi." both count as
    // verb, "a." as adjective, and "adv." and "ad." as adverb, even with "[医]" after it; "pron."
    // names none, so the default order stays.
    EXPECT_EQ(describeWord(wordnet, "abandon", "vt. 丢弃；放弃 n. 放任").englishMeanings,
              "v. forsake, leave behind; stop maintaining or insisting on n. the trait of lacking "
              "restraint or control; reckless freedom from inhibition or worry");
    struct Case {
        const char *meaning;
        std::array<WnPos, 4> order;
    };
    using enum WnPos;
    for (const Case &c : {Case{"", {Noun, Verb, Adj, Adv}},
                          Case{"adv. 快地 a. 快的", {Adv, Adj, Noun, Verb}},
                          Case{"vi. 跑 vt. 经营 n. 跑步", {Verb, Noun, Adj, Adv}},
                          Case{"pron. 他们", {Noun, Verb, Adj, Adv}},
                          Case{"ad.[医]表面地", {Adv, Noun, Verb, Adj}}})
        EXPECT_EQ(posOrderOf(QString::fromUtf8(c.meaning)), c.order) << c.meaning;
}

TEST_F(TinyWordNetTest, LooksUpInflectedFormsByTheirBase)
{
    struct Case {
        const char *word;
        const char *meanings;
    };
    // abandons can be a plural noun or a verb form, so both groups appear, while abandoned gives
    // only the verb. happier is listed in the tiny WordNet's adj.exc as a form of happy.
    for (const Case &c : {Case{"abandons", "n. the trait of lacking restraint or control; reckless "
                                           "freedom from inhibition or worry v. forsake, leave "
                                           "behind; stop maintaining or insisting on"},
                          Case{"abandoned", "v. forsake, leave behind; stop maintaining or insisting on"},
                          Case{"traits", "n. a distinguishing feature of your personal nature"},
                          Case{"happier", "adj. enjoying or showing or marked by joy or pleasure; "
                                          "marked by good fortune"}})
        EXPECT_EQ(describeWord(wordnet, c.word).englishMeanings, c.meanings) << c.word;
}

TEST_F(TinyWordNetTest, PrefersExamplesNamingTheWord)
{
    // Examples that contain the word or a form of it come before those that do not, across
    // synsets. "a happy outcome" from felicitous moves ahead of "a felicitous life", which comes
    // first in its own gloss, and "give up the idea" goes last for abandon.
    EXPECT_EQ(describeWord(wordnet, "abandon").examples,
              (QStringList{"she danced with abandon",
                           "We abandoned the old car in the empty parking lot",
                           "He abandoned the thought of asking for her hand", "give up the idea"}));
    EXPECT_EQ(describeWord(wordnet, "happy").examples,
              (QStringList{"a happy smile", "spent many happy days", "a happy outcome",
                           "a felicitous life"}));
}

TEST_F(TinyWordNetTest, ListsOtherLemmasAsSynonyms)
{
    struct Case {
        const char *word;
        QStringList synonyms;
    };
    // Synonyms are the other lemmas of the word's synsets, with underscores turned to blanks and
    // markers such as "(a)" removed. glad finds felicitous and happy through the satellite synset,
    // and leave, alone in its synset, has none. With {3, 1} only wildness remains.
    for (const Case &c : {Case{"abandon", {"wildness", "give up"}},
                          Case{"happy", {"felicitous", "glad"}}, Case{"glad", {"felicitous", "happy"}},
                          Case{"leave", {}}})
        EXPECT_EQ(describeWord(wordnet, c.word).synonyms, c.synonyms) << c.word;
    EXPECT_EQ(describeWord(wordnet, "abandon", {}, {3, 1}).synonyms, QStringList{"wildness"});
}

TEST_F(TinyWordNetTest, FollowsLexicalAntonymPointers)
{
    struct Case {
        const char *word;
        QStringList antonyms;
    };
    // Only "!" pointers count, and only for the word they start from. The pointer leaves word 1 of
    // the verb synset, abandon, so give up, word 2, gets none. glad's synset points at happy with
    // "&", not "!".
    for (const Case &c : {Case{"abandon", {"Antonym (v.): keep"}},
                          Case{"keep", {"Antonym (v.): abandon"}},
                          Case{"happy", {"Antonym (adj.): unhappy"}},
                          Case{"give up", {}}, Case{"glad", {}}})
        EXPECT_EQ(describeWord(wordnet, c.word).antonyms, c.antonyms) << c.word;
}

// The last number before the offsets is the tagged sense count; a count above the sense count
// makes the line invalid.
TEST(WordNetIndexLine, ReadsHowManySensesAreTagged)
{
    const auto line = parseIndexLine("march n 3 0 3 2 00000001 00000002 00000003");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->tagged, 2);
    EXPECT_FALSE(parseIndexLine("march n 1 0 1 2 00000001")) << "more tagged senses than senses";
}

using SensesWordNetTest = WrittenWordNetTest<test::writeSensesWordNet>;

TEST_F(SensesWordNetTest, KnowsWhichSensesAreTagged)
{
    // Tagged counts come from the index lines: march has 2 of 3 and lancet 0, and march has no
    // verb entry, so the verb lookup gives 0.
    EXPECT_EQ(wordnet.taggedSenses(WnPos::Noun, "march"), 2);
    EXPECT_EQ(wordnet.taggedSenses(WnPos::Noun, "lancet"), 0);
    EXPECT_EQ(wordnet.taggedSenses(WnPos::Verb, "march"), 0);
}

TEST_F(SensesWordNetTest, PutsTheSensesALearnerNeedsFirst)
{
    struct Case {
        const char *word, *meanings;
    };
    const Case cases[] = {
        // A lower-case word loses proper names it has besides other senses...
        {"tell", "v. express in words"},
        {"china", "n. high quality porcelain"},
        {"march", "n. the act of marching"},
        // ...but not an instance WordNet writes in lower case, nor a name
        // that is all the word is.
        {"sun", "n. the star that is the source of light and heat; the rays of the sun"},
        {"miami", "n. a member of an Algonquian people; a city and resort in southeastern Florida"},
        // A capitalised word puts the senses it spells so first, tagged or not.
        {"Tell", "n. a Swiss patriot and archer v. express in words"},
        {"China", "n. a nation in eastern Asia; high quality porcelain"},
        {"March", "n. the month following February; the act of marching; a degree in architecture"},
        // Untagged senses: the instance first for a capitalised word...
        {"Miami", "n. a city and resort in southeastern Florida; a member of an Algonquian people"},
        // ...and the synset named by a compound the word is clipped from last,
        // unless WordNet counted it.
        {"lancet", "n. a surgical knife with a pointed double-edged blade; an acutely pointed Gothic arch"},
        {"lance", "n. a corporal of the lowest rank; a surgical knife with a pointed double-edged blade"},
    };
    // For example, lance's index lists lance_corporal first with one tagged sense, so it stays
    // first. lancet lists lancet_arch first untagged, and as the compound lancet is clipped from,
    // it moves last.
    for (const Case &c : cases)
        EXPECT_EQ(describeWord(wordnet, c.word).englishMeanings, c.meanings) << c.word;
}

TEST_F(SensesWordNetTest, LeavesOutTheProperNamesEverywhere)
{
    // Dropping the proper name Tell for "tell" also drops its synonym William Tell; the
    // capitalised word keeps it, with the underscore turned to a blank.
    const WordNetFacts tell = describeWord(wordnet, "tell");
    EXPECT_TRUE(tell.synonyms.isEmpty()) << tell.synonyms.join(", ").toStdString();
    EXPECT_EQ(describeWord(wordnet, "Tell").synonyms, QStringList{"William Tell"});
}

TEST_F(SensesWordNetTest, FindsWordsWordNetListsInAnotherSpelling)
{
    struct Case {
        const char *word, *meanings;
    };
    // Each spelling is absent from the index and is matched to the listed form by the rule in its
    // comment. markdown is not matched to the verb mark_down, and seaward has no entry to match,
    // so both give empty strings.
    const Case cases[] = {
        {"absent-minded", "adj. lost in thought"},                  // hyphen left out
        {"better-off", "adj. in a more fortunate condition"},       // hyphen for a blank
        {"by line", "n. a line giving the name of the writer"},   // blank for a hyphen
        {"byline", "n. a line giving the name of the writer"},      // joined, hyphenated
        {"seafloor", "n. the bottom of a sea or ocean"},            // joined, open
        {"seafloors", "n. the bottom of a sea or ocean"},
        {"markdown", ""},                                           // not a phrasal verb
        {"gynaecocracy", "n. a political system governed by a woman"}, // British
        {"colourise", "v. add color to"},
        {"statical", "adj. not in physical motion"},                // -ical for -ic, adjectives only
        // An adverb in -ly gets its adjective's definitions, named.
        {"achingly", "adv. (from aching) causing a dull and steady pain"},
        {"prolifically", "adv. (from prolific) intellectually productive"},
        {"negligibly", "adv. (from negligible) so small as to be meaningless"},
        {"chattily", "adv. (from chatty) full of trivial conversation"},
        {"seaward", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(describeWord(wordnet, c.word).englishMeanings, c.meanings) << c.word;
    // Definitions borrowed from an adjective bring neither its synonyms nor its examples.
    const WordNetFacts adverb = describeWord(wordnet, "achingly");
    EXPECT_TRUE(adverb.synonyms.isEmpty() && adverb.examples.isEmpty());
}

TEST(WordNetLoad, NamesTheFileOfAMalformedIndexLine)
{
    test::TempFolder folder;
    test::writeTinyWordNet(folder);
    folder.write("wordnet/index.adv", "happily r 1 0 1 0\n");
    try {
        WordNet::load(folder.path("wordnet"));
        FAIL() << "expected an error";
    } catch (const BuildError &e) {
        EXPECT_TRUE(e.message().contains("index.adv:1")) << e.message().toStdString();
    }
}

TEST(WordNetLoad, NamesAMissingDataFile)
{
    test::TempFolder folder;
    test::writeTinyWordNet(folder);
    // data.verb is removed after writing, while index.verb still lists verb synsets, so loading
    // must report the missing file by name.
    QFile::remove(folder.path("wordnet/data.verb"));
    try {
        WordNet::load(folder.path("wordnet"));
        FAIL() << "expected an error";
    } catch (const BuildError &e) {
        EXPECT_TRUE(e.message().contains("data.verb")) << e.message().toStdString();
    }
}

} // namespace
