// The forms of a word, by rule or from the word database's table WordForm,
// and a sentence with the word blanked out in whichever form it has there.

#include "TestDb.h"
#include "data/uSqlite.h"
#include "study/uInflection.h"

#include <gtest/gtest.h>

using namespace lex;
using lex::test::TestDb;

namespace {

TEST(Inflection, RegularFormsFollowTheSpellingRules)
{
    struct Case {
        const char *word;
        QStringList forms; // -s, -ed, -ing
    };
    const Case cases[] = {
        {"abandon", {"abandons", "abandoned", "abandoning"}},
        {"stop", {"stops", "stopped", "stopping"}},     // one syllable: last consonant doubled
        {"plan", {"plans", "planned", "planning"}},
        {"visit", {"visits", "visited", "visiting"}},   // two syllables: not doubled
        {"look", {"looks", "looked", "looking"}},       // two vowels: not doubled
        {"show", {"shows", "showed", "showing"}},       // w, x, y are never doubled
        {"box", {"boxes", "boxed", "boxing"}},
        {"make", {"makes", "maked", "making"}},         // e dropped before -ing
        {"see", {"sees", "seed", "seeing"}},            // but kept after a vowel
        {"be", {"bes", "bed", "being"}},                // and in a word of two letters
        {"lie", {"lies", "lied", "lying"}},
        {"die", {"dies", "died", "dying"}},
        {"study", {"studies", "studied", "studying"}},  // y after a consonant
        {"play", {"plays", "played", "playing"}},       // y after a vowel
        {"go", {"goes", "goed", "going"}},              // o after a consonant
        {"kiss", {"kisses", "kissed", "kissing"}},
        {"watch", {"watches", "watched", "watching"}},
        {"panic", {"panics", "panicked", "panicking"}},
        {"Stop", {"stops", "stopped", "stopping"}},     // any case in, lower case out
        {"give  up", {"gives up", "gived up", "giving up"}}, // the first word of several
        {"Mr.", {}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RegularForms(QString::fromUtf8(c.word)), c.forms) << c.word;
}

class InflectionTable : public ::testing::Test {
protected:
    void list(const QString &word, const QStringList &forms)
    {
        Statement add = t.db().prepare("INSERT INTO WordForm (Word, Form) VALUES (?1, ?2)");
        for (const QString &form : forms) {
            add.reset();
            add.bind(1, word).bind(2, form);
            add.run();
        }
    }

    TestDb t;
};

TEST_F(InflectionTable, ListedFormsComeBeforeTheRules)
{
    list("go", {"went", "gone", "going", "goes"});
    list("give", {"gave", "given", "giving", "gives"});
    list("can", {"can", "could", "cans"}); // a form equal to its word is no form
    const TInflections inflections(t.db());
    struct Case {
        const char *word;
        QStringList forms;
    };
    const Case cases[] = {
        {"go", {"goes", "going", "gone", "went"}},
        {"GO", {"goes", "going", "gone", "went"}},
        {"can", {"cans", "could"}},
        {"walk", {"walks", "walked", "walking"}},                        // none listed: by rule
        {"give up", {"gave up", "given up", "gives up", "giving up"}},   // its first word's
        {"go", {"goes", "going", "gone", "went"}},                       // asked again
    };
    for (const Case &c : cases)
        EXPECT_EQ(inflections.formsOf(c.word), c.forms) << c.word;
}

TEST_F(InflectionTable, ADatabaseWithoutTheTableHasFormsByRule)
{
    t.db().exec("DROP TABLE WordForm");
    const TInflections inflections(t.db());
    EXPECT_EQ(inflections.formsOf("go"), RegularForms("go"));
    EXPECT_EQ(inflections.formsOf("give up"), RegularForms("give up"));
}

TEST(Inflection, BlankOutReplacesTheWordInEachOfItsForms)
{
    const QStringList abandon = {"abandons", "abandoned", "abandoning"};
    const QStringList give = {"gave", "given", "giving up", "gives"};
    struct Case {
        const char *sentence;
        const char *word;
        QStringList forms;
        const char *blankedOut; // "" when nothing is blanked
        const char *blanked;
    };
    const Case cases[] = {
        {"We abandoned the car.", "abandon", abandon, "We _____ the car.", "abandoned"},
        {"\"Abandon ship!\" they cried, abandoning it.", "abandon", abandon,
         "\"_____ ship!\" they cried, _____ it.", "Abandon"},
        {"ABANDON", "abandon", {}, "_____", "ABANDON"},
        {"A band plays; bands play.", "band", {"bands"}, "A _____ plays; _____ play.", "band"},
        {"Her husband would not abandon the bandage.", "band", {"bands"}, "", ""}, // inside other words
        {"He gave  up smoking.", "give up", give, "He _____ smoking.", "gave  up"},
        {"Giving\tup is easy.", "give up", give, "_____ is easy.", "Giving\tup"},
        {"He gave it up.", "give up", give, "", ""}, // a phrase only as a whole
        {"She never gives.", "give up", give, "", ""},
        {"Such CLICHÉS!", "cliché", {"clichés"}, "Such _____!", "CLICHÉS"},
        {"", "abandon", abandon, "", ""},
        {"Anything", "", {}, "", ""},
    };
    for (const Case &c : cases) {
        QString blanked = "left over";
        const QString out = BlankOut(QString::fromUtf8(c.sentence), QString::fromUtf8(c.word), c.forms,
                                     QStringLiteral("_____"), &blanked);
        EXPECT_EQ(out, QString::fromUtf8(c.blankedOut)) << c.sentence;
        EXPECT_EQ(blanked, QString::fromUtf8(c.blanked)) << c.sentence;
    }
    EXPECT_EQ(BlankOut("She stopped.", "stop", {"stopped"}, "[…]"), QString::fromUtf8("She […]."));
}

} // namespace
