// One notation for both phonetics columns, the stress rule and the British
// form made from an American one.

#include "uEntries.h"
#include "uPhonetics.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace lex::build;

namespace {

struct Case {
    const char *in, *out;
};

TEST(Phonetics, NotationIsTheSameWhateverTheSource)
{
    const Case cases[] = {
        {"'fɑrməsi", "ˈfɑrməsi"},                 // ASCII stress
        {",fɝtlə'zeʃən", "ˌfɝtlə'zeʃən"},         // secondary stress (the rest below)
        {"səˈbɜ:bən", "səˈbɜːbən"},               // ASCII length
        {"ɪn'sεntɪv", "ɪnˈsɛntɪv"},               // Greek epsilon
        {"dɔːgmətɪzəm", "dɔːɡmətɪzəm"},           // one g
        {"'ɛrror", "ˈɛror"},                      // no doubled r
        {"ə'tɛn​di", "əˈtɛndi"},                   // zero-width space
        {"'prezɪd(ə)nt", "ˈprezɪd(ə)nt"},         // optional sounds stay
        {"'kærɪkətjʊə; 'kærɪkətʃɔː", "ˈkærɪkətjʊə; ˈkærɪkətʃɔː"},
        {"[eɪdʒ]", "eɪdʒ"},
        {"ɔːː", "ɔː"},
    };
    for (const Case &c : cases) {
        QString expected = QString::fromUtf8(c.out);
        expected.replace(QLatin1Char('\''), QChar(0x02C8));
        EXPECT_EQ(normalizePhonetic(QString::fromUtf8(c.in)), expected) << c.in;
    }
}

TEST(Phonetics, EveryWordOfTwoSyllablesHasAPrimaryStress)
{
    const Case cases[] = {
        {"eɪdʒ", "eɪdʒ"},                 // one syllable: none
        {"ebl", "ˈebl"},                  // a syllabic l is a syllable
        {"sʌdn", "ˈsʌdn"},
        {"fɪlm", "fɪlm"},                 // "lm" is no syllable
        {"ɪnˈsɛntɪv", "ɪnˈsɛntɪv"},       // has one already
        {"ˌfɝtləˌzeʃən", "ˈfɝtləˌzeʃən"}, // the first secondary becomes primary
        {"kælkjulet", "ˈkælkjulet"},      // else the first syllable
        {"teɪk ɒf", "teɪk ɒf"},
        {"ɡɪv ɪnˈsɛntɪv tuː", "ɡɪv ɪnˈsɛntɪv tuː"},
        {"wɛl-biɪŋ", "ˈwɛl-biɪŋ"},        // a hyphened word is one word
        {"prezɪd(ə)nt; prezɪdənt", "ˈprezɪd(ə)nt; ˈprezɪdənt"},
    };
    for (const Case &c : cases) {
        bool added = false;
        const QString out = withPrimaryStress(QString::fromUtf8(c.in), &added);
        EXPECT_EQ(out, QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(added, std::string(c.in) != c.out) << c.in;
    }
}

TEST(Phonetics, AWordHasOnePrimaryStress)
{
    const Case cases[] = {
        {"ˈɑpəˈzɪʃən", "ˌɑpəˈzɪʃən"},
        {"əˈtɛnˈdi", "əˌtɛnˈdi"},
        {"ˈwɛlˈbiɪŋ", "ˌwɛlˈbiɪŋ"},
        {"ˈæbˈsɛnt ˈmaɪndɪd", "ˌæbˈsɛnt ˈmaɪndɪd"}, // each word of a phrase has its own
        {"ˌfɝtləˈzeʃən", "ˌfɝtləˈzeʃən"},
    };
    for (const Case &c : cases) {
        bool added = false;
        EXPECT_EQ(withPrimaryStress(QString::fromUtf8(c.in), &added), QString::fromUtf8(c.out)) << c.in;
        EXPECT_FALSE(added) << c.in;
    }
}

TEST(Phonetics, BritishFromAmerican)
{
    struct Row {
        const char *word, *american, *british;
    };
    const Row rows[] = {
        {"age", "edʒ", "eɪdʒ"},
        {"aim", "em", "eɪm"},
        {"able", "ˈebl", "ˈeɪb(ə)l"},            // a syllabic l as British dictionaries write it
        {"cathode", "ˈkæθod", "ˈkæθəʊd"},
        {"immersion", "ɪˈmɝʃən", "ɪˈmɜːʃən"},
        {"butter", "ˈbʌtɚ", "ˈbʌtə"},
        {"current", "ˈkɝənt", "ˈkʌrənt"},          // ɝ before a vowel
        {"pharmacy", "ˈfɑrməsi", "ˈfɑːməsɪ"},     // ɑr, a final unstressed i
        {"pique", "pik", "piːk"},                 // a stressed i is long
        {"calculate", "ˈkælkjulet", "ˈkælkjʊleɪt"}, // an unstressed u is short
        {"menu", "ˈmɛnju", "ˈmenjuː"},            // a final u is long
        {"incentive", "ɪnˈsɛntɪv", "ɪnˈsentɪv"},
        {"four", "fɔr", "fɔː"},
        {"story", "ˈstɔri", "ˈstɔːrɪ"},           // r before a vowel stays
        {"near", "nɪr", "nɪə"},
        {"care", "kɛr", "keə"},
        {"tour", "tʊr", "tʊə"},
        {"fire", "faɪr", "faɪə"},
        {"dog", "dɔɡ", "dɒɡ"},                   // ɔ before ɡ, ŋ, f, θ, s is short
        {"law", "lɔ", "lɔː"},
        {"talk", "tɔk", "tɔːk"},
        {"responsive", "rɪˈspɑnsɪv", "rɪˈspɒnsɪv"}, // ɑ in a word spelled with o
        {"father", "ˈfɑðɚ", "ˈfɑːðə"},             // ...and without
        {"watch", "wɑtʃ", "wɒtʃ"},                 // ...after w
        {"president", "ˈprɛzɪd(ə)nt", "ˈprezɪd(ə)nt"},
        {"foregone", "ˈfɔrɡɔn", "ˈfɔːɡɔːn"},
        {"for", "fɚ; fɔr", "fə; fɔː"},               // form by form
        {"sorry", "ˈsɑri", "ˈsɒrɪ"},
        {"already", "ɔlˈrɛdi", "ɔːlˈredɪ"},
        {"settle", "ˈsɛtl", "ˈset(ə)l"},
        {"substitute", "ˈsʌbstɪtut", "ˈsʌbstɪtjuːt"}, // a last-syllable u is long; "j" after t spelled "tu"
        {"produce", "prəˈdus", "prəˈdjuːs"},
        {"do", "du", "duː"},                          // no "j": spelled without "du"
        {"during", "ˈdʊrɪŋ", "ˈdjʊərɪŋ"},
        {"enlightening", "inˈlaitəniŋ", "ɪnˈlaɪtənɪŋ"}, // a source in IPA: "i" is short
        {"zealot", "ˈzelət; ˈzeləʊt", "ˈzelət; ˈzeləʊt"}, // ...and "e" is that of "bed"
        {"after", "ˈæftɚ", "ˈɑːftə"},                 // the vowel of "bath"
        {"last", "læst", "lɑːst"},
        {"plastic", "ˈplæstɪk", "ˈplæstɪk"},          // ...not before a vowel
        {"ant", "ænt", "ænt"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(britishFromAmerican(QString::fromUtf8(r.american), QString::fromUtf8(r.word)),
                  QString::fromUtf8(r.british))
            << r.word;
}

// Agreement of the conversion with the British forms of the entries that
// have both: a regression guard and a figure for the build's quality.
TEST(Phonetics, BritishFromAmericanAgreesWithTheRealEntries)
{
    const QString path = QStringLiteral(LEX_TEST_SHARED_DATA "/entries.jsonl");
    if (!QFileInfo::exists(path))
        GTEST_SKIP() << "no shared data";
    const QHash<QString, Entry> entries = readEntries(path);
    int both = 0, same = 0, sameSounds = 0;
    const auto sounds = [](QString s) {
        for (const char *c : {"ˈ", "ˌ", "(", ")"})
            s.remove(QString::fromUtf8(c));
        return s;
    };
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        if (it->us.isEmpty() || it->uk.isEmpty() || it.key().contains(QLatin1Char(' ')))
            continue;
        ++both;
        const QString converted = britishFromAmerican(it->us, it.key());
        const QString real = normalizePhonetic(it->uk);
        same += converted == real;
        sameSounds += sounds(converted) == sounds(real);
    }
    ASSERT_GT(both, 10000);
    const double exact = 100.0 * same / both, bySound = 100.0 * sameSounds / both;
    std::printf("British from American: %d entries with both, %.1f%% the same, %.1f%% the same "
                "sounds (stress and parentheses aside)\n", both, exact, bySound);
    // Much of the rest is the sources' own choice ("ə" or "ɪ" unstressed,
    // variants after ";"), not a rule.
    EXPECT_GE(bySound, 62.0);
    EXPECT_GE(exact, 45.0);
}

} // namespace
