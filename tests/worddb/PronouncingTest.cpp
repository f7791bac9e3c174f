// Phonetics from the CMU Pronouncing Dictionary, in the entries' own style.

#include "uBuildCommon.h"
#include "uPronouncing.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

using namespace lex::build;

namespace {

TEST(Pronouncing, ReadsThePackagesWordsAndLeavesOutVariants)
{
    const QHash<QString, QString> d = parseCmuDictionary(
        "/** @type */\nexport const dictionary = {\n  \"abandon\": \"AH0 B AE1 N D AH0 N\",\n"
        "  \"read(2)\": \"R EH1 D\",\n  \"read\": \"R IY1 D\",\n  \"Gnu\": \"N UW1\"\n};\n");
    EXPECT_EQ(d.size(), 3);
    EXPECT_EQ(d.value("abandon"), "AH0 B AE1 N D AH0 N");
    EXPECT_EQ(d.value("read"), "R IY1 D");
    EXPECT_EQ(d.value("gnu"), "N UW1");
}

TEST(Pronouncing, ArpabetBecomesTheEntriesIpaWithTheStressBeforeItsSyllable)
{
    struct Case {
        const char *arpabet, *ipa;
    };
    const Case cases[] = {
        {"AH0 B AE1 N D AH0 N", "ə'bændən"},         // as the entries write "abandon"
        {"B EH1 D", "bɛd"},                           // one syllable: no mark
        {"K AH0 N S T R AH1 K SH AH0 N", "kən'strʌkʃən"}, // the onset "str" goes with the stress
        {"N EY1 SH AH0 N", "'neʃən"},
        {"B AH1 T ER0", "'bʌtɚ"},
        {"B ER1 D", "bɝd"},
        {"IH0 K S P L EY1 N", "ɪk'splen"},            // "ksp" is no onset, "spl" is
        {"G IH1 V", "ɡɪv"},
        {"AH0 B AE1 N D AH0 N XX", ""},               // an unknown symbol gives nothing
    };
    for (const Case &c : cases)
        EXPECT_EQ(arpabetToIpa(c.arpabet), QString::fromUtf8(c.ipa)) << c.arpabet;
}

TEST(Pronouncing, PhrasesAndCompoundsFromTheirParts)
{
    const auto of = [](const QString &w) -> QString {
        if (w == "account")
            return QString::fromUtf8("ə'kaʊnt");
        if (w == "for")
            return QString::fromUtf8("fɔr");
        if (w == "well")
            return QString::fromUtf8("wɛl");
        if (w == "being")
            return QString::fromUtf8("'biɪŋ");
        return QString();
    };
    EXPECT_EQ(phoneticFromParts("account for", of), QString::fromUtf8("ə'kaʊnt fɔr"));
    EXPECT_EQ(phoneticFromParts("well-being", of), QString::fromUtf8("wɛl-'biɪŋ"));
    EXPECT_EQ(phoneticFromParts("account for nothing", of), "") << "every part or nothing";
    EXPECT_EQ(phoneticFromParts("account", of), "") << "a single word is no phrase";
}

QString knownSounds(const QString &w)
{
    static const QHash<QString, QString> sounds = {
        {"advantageous", QString::fromUtf8("ædvən'tedʒəs")}, {"happy", QString::fromUtf8("'hæpi")},
        {"logical", QString::fromUtf8("'lɑdʒɪkəl")},        {"stop", QString::fromUtf8("stɑp")},
        {"bus", QString::fromUtf8("bʌs")},                  {"dog", QString::fromUtf8("dɔɡ")},
        {"want", QString::fromUtf8("wɑnt")},                {"hope", QString::fromUtf8("hop")},
        {"bath", QString::fromUtf8("bæθ")},                 {"house", QString::fromUtf8("haʊs")},
        {"above", QString::fromUtf8("ə'bʌv")},              {"ground", QString::fromUtf8("ɡraʊnd")},
        {"basket", QString::fromUtf8("'bæskɪt")},           {"work", QString::fromUtf8("wɝk")},
        {"hop", QString::fromUtf8("hɑp")},                  {"try", QString::fromUtf8("traɪ")}};
    return sounds.value(w);
}

TEST(Pronouncing, SuffixedWordsFromTheirBase)
{
    struct Case {
        const char *word, *expected;
    };
    const Case cases[] = {
        {"advantageously", "ædvən'tedʒəsli"},
        {"happiness", "'hæpinɪs"},     // y turned to i
        {"logically", "'lɑdʒɪkli"},    // one l
        {"stopping", "stɑpɪŋ"},        // the last letter doubled
        {"hopeless", "hoplɪs"},
        {"hopeful", "hopfəl"},
        {"stops", "stɑps"},            // after a voiceless sound
        {"dogs", "dɔɡz"},
        {"buses", "bʌsɪz"},            // after a hissing sound
        {"wanted", "wɑntɪd"},
        {"stopped", "stɑpt"},
        {"hoped", "hopt"},
        {"hoping", "hopɪŋ"},          // from "hope", not "hop"
        {"tries", "traɪz"},
        {"logic", ""},                 // no ending it knows
        {"unhappy", ""},               // a prefix changes more than the sound
    };
    for (const Case &c : cases)
        EXPECT_EQ(phoneticFromBase(c.word, knownSounds), QString::fromUtf8(c.expected)) << c.word;
}

TEST(Pronouncing, CompoundsStressedOnTheirFirstPart)
{
    EXPECT_EQ(phoneticOfCompound("bathhouse", knownSounds), QString::fromUtf8("'bæθ,haʊs"));
    EXPECT_EQ(phoneticOfCompound("aboveground", knownSounds), QString::fromUtf8("ə'bʌv,ɡraʊnd"));
    EXPECT_EQ(phoneticOfCompound("basketwork", knownSounds), QString::fromUtf8("'bæskɪt,wɝk"));
    EXPECT_EQ(phoneticOfCompound("bathxyz", knownSounds), "") << "both parts or nothing";
    EXPECT_EQ(phoneticOfCompound("bath house", knownSounds), "") << "a phrase is no compound";
}

TEST(Pronouncing, EspeakOutputInTheEntriesStyle)
{
    struct Case {
        const char *espeak, *expected;
    };
    const Case cases[] = {
        {"ɐbsˈɪnθ", "əb'sɪnθ"},              // "bs" is no onset: the mark goes before "s"
        {"ɐbˌʌvɡɹˈaʊnd", "əbʌv'ɡraʊnd"},     // American r; the mark before the onset "ɡr"
        {"bɹˈuːm", "brum"},                   // one syllable: no mark, no length
        {"ˈeɪdʒənt", "'edʒənt"},             // eɪ written e
        {"ɔːldˈɑːstɚɹoʊn", "ɔl'dɑstɚron"},
        {"ɐkˈaʊnt fɔːɹ", "ə'kaʊnt fɔr"},     // a phrase word by word
        {"bˈɛ§d", ""},                        // an unknown symbol gives nothing
        {"wɪstˈɪɹiə", "wɪ'stɪriə"},           // a final "iə" stays two sounds
    };
    for (const Case &c : cases)
        EXPECT_EQ(speechToPhonetic(QString::fromUtf8(c.espeak)), QString::fromUtf8(c.expected)) << c.espeak;
}

TEST(Pronouncing, EspeakBritishVoiceKeepsBritishSymbols)
{
    struct Case {
        const char *espeak, *expected;
    };
    const Case cases[] = {
        {"wɪstˈiəɹiə", "wɪ'stɪərɪə"},   // "iə" is the vowel of "near", not "ɪr"
        {"ˈeɪdʒənt", "'eɪdʒənt"},       // "eɪ" stays
        {"bɹˈuːm", "bruːm"},             // length stays
        {"hˈapi", "'hæpɪ"},
        {"ɡˈəʊ", "ɡəʊ"},
        {"bˈɛd", "bed"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(speechToPhonetic(QString::fromUtf8(c.espeak), true), QString::fromUtf8(c.expected)) << c.espeak;
}

TEST(Pronouncing, NamesAreNotTakenFromThePronouncingDictionary)
{
    struct Case {
        const char *word;
        bool lowerCaseLemma, examListed, alsoAName, taken;
    };
    const Case cases[] = {
        {"abandon", true, true, false, true},
        {"aardwolf", true, false, false, true},   // WordNet's lower-case lemma
        {"bioscope", false, true, false, true},   // an exam list's word
        {"degas", true, true, true, false},       // also the painter Degas
        {"Paris", false, false, true, false},     // capitalised in its own source
        {"Marion", false, true, false, false},
        {"zyxx", false, false, false, false},     // neither WordNet nor a list knows it
    };
    for (const Case &c : cases)
        EXPECT_EQ(takeFromPronouncingDictionary(c.word, c.lowerCaseLemma, c.examListed, c.alsoAName), c.taken)
            << c.word;
}

TEST(Pronouncing, OnlyRealWordsMakeACompound)
{
    static const QSet<QString> words = {"bath", "house", "above", "ground", "text", "basket", "work",
                                        "comm", "commi", "nute", "minute", "inute"};
    const auto isWord = [](const QString &w) { return words.contains(w); };
    const auto relatedOf = [](const QString &w) -> QStringList {
        if (w == "textural")
            return {"texture"};
        if (w == "comminute")
            return {"comminution"};
        return {};
    };
    struct Case {
        const char *word;
        int cut;
        bool compound;
    };
    const Case cases[] = {
        {"bathhouse", 4, true},
        {"aboveground", 5, true},
        {"basketwork", 6, true},
        {"textural", 4, false},   // "ural" is no word; "texture" shares more than "text"
        {"comminute", 3, false},  // "com" is no word
        {"comminute", 4, false},  // "comm|inute": "comminution" shares "comminut"
        {"comminute", 5, false},  // "commi|nute" likewise
        {"bathhouse", 2, false},  // parts of three letters or more
    };
    for (const Case &c : cases)
        EXPECT_EQ(plausibleCompound(c.word, c.cut, isWord, relatedOf), c.compound) << c.word << " " << c.cut;

    // The split is asked before phonetics are made from it.
    const auto sounds = [](const QString &w) -> QString {
        static const QHash<QString, QString> known = {{"text", "tɛkst"}, {"ural", "'jʊrəl"},
                                                      {"bath", "bæθ"}, {"house", "haʊs"}};
        return known.value(w);
    };
    const auto isCompound = [&](const QString &w, qsizetype cut) {
        return plausibleCompound(w, cut, isWord, relatedOf);
    };
    EXPECT_EQ(phoneticOfCompound("textural", sounds), QString::fromUtf8("'tɛkst,jʊrəl")) << "without the rule";
    EXPECT_EQ(phoneticOfCompound("textural", sounds, isCompound), "");
    EXPECT_EQ(phoneticOfCompound("bathhouse", sounds, isCompound), QString::fromUtf8("'bæθ,haʊs"));
}

} // namespace

