// Example sentences from entries.jsonl as a learner should read them.

#include "uEntries.h"

#include <gtest/gtest.h>

using namespace lex::build;

namespace {

// Per these cases, cleanExample returns a list. Plain text is trimmed, an escaped apostrophe is
// unescaped and a line break becomes one space. Text that starts like JSON yields only its
// COLLOINEXA strings, so a GLOSS-only object, broken JSON and empty input all give an empty list.
TEST(Entries, ExamplesAreCleanSentences)
{
    struct Case {
        const char *raw;
        QStringList expected;
    };
    const Case cases[] = {
        {"The basic idea is simple.", {"The basic idea is simple."}},
        {"{\"COLLOINEXA\":[\"basic research\"]}", {"basic research"}},
        {"{\"GLOSS\":[\"when someone drinks too much\"],\"COLLOINEXA\":[\"alcohol abuse\"]}", {"alcohol abuse"}},
        {"{\"GEO\":[\"AmE\"],\"GLOSS\":[\"an attempt\"]}", {}},
        {"I didn\\'t get the impression", {"I didn't get the impression"}},
        {"  spread over\n two lines ", {"spread over two lines"}},
        {"{not json at all", {}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cleanExample(QString::fromUtf8(c.raw)), c.expected) << c.raw;
}

TEST(Entries, AWordKeepsEachExampleOnce)
{
    // The head word "Acute" is looked up afterwards as "acute", so entries are keyed in lower
    // case.
    const auto entries = parseEntries(
        R"({"word": "Acute", "us": "ə'kjut", "uk": "", "examples": ["acute pain", "{\"COLLOINEXA\":[\"acute pain\"]}", "An acute sense."]})"
        "\n",
        "entries.jsonl");
    ASSERT_TRUE(entries.contains("acute"));
    // The COLLOINEXA copy of "acute pain" cleans to an example already present, so it is dropped
    // and first-seen order kept.
    EXPECT_EQ(entries.value("acute").examples, (QStringList{"acute pain", "An acute sense."}));
    EXPECT_EQ(phoneticOf(entries.value("acute")), QString::fromUtf8("ə'kjut"));
}

} // namespace
