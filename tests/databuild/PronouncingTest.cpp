// Phonetics from the CMU Pronouncing Dictionary, in the entries' own style.

#include "uBuildCommon.h"
#include "uPronouncing.h"

#include <gtest/gtest.h>

using namespace lex::build;

namespace {

TEST(Pronouncing, ReadsThePackagesWordsAndLeavesOutVariants)
{
    const QHash<QString, QString> d = parseCmuDictionary(
        "/** @type */\nexport const dictionary = {\n  \"abandon\": \"AH0 B AE1 N D AH0 N\",\n"
        "  \"read(2)\": \"R EH1 D\",\n  \"read\": \"R IY1 D\",\n  \"Gnu\": \"N UW1\"\n};\n");
    // Four entries go in; the "(2)" variant of "read" is left out, so three remain.
    EXPECT_EQ(d.size(), 3);
    EXPECT_EQ(d.value("abandon"), "AH0 B AE1 N D AH0 N");
    EXPECT_EQ(d.value("read"), "R IY1 D");
    // The entry written "Gnu" is found under "gnu", so keys are stored in lower case.
    EXPECT_EQ(d.value("gnu"), "N UW1");
}

TEST(Pronouncing, ArpabetBecomesTheEntriesIpaWithTheStressBeforeItsSyllable)
{
    // Each case pairs ARPAbet input with the expected IPA, written as UTF-8.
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
    // The ARPAbet input is streamed with each failure, so the failing case is named.
    for (const Case &c : cases)
        EXPECT_EQ(arpabetToIpa(c.arpabet), QString::fromUtf8(c.ipa)) << c.arpabet;
}

TEST(Pronouncing, PhrasesAndCompoundsFromTheirParts)
{
    // Stands in for the per-word lookup; any word it does not know gives an empty string.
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
    // Each part's phonetic is joined with the separator the phrase used, here a space.
    EXPECT_EQ(phoneticFromParts("account for", of), QString::fromUtf8("ə'kaʊnt fɔr"));
    // The hyphen of the compound is kept between the parts, and each part keeps its own stress
    // mark.
    EXPECT_EQ(phoneticFromParts("well-being", of), QString::fromUtf8("wɛl-'biɪŋ"));
    EXPECT_EQ(phoneticFromParts("account for nothing", of), "") << "every part or nothing";
    EXPECT_EQ(phoneticFromParts("account", of), "") << "a single word is no phrase";
}

} // namespace
