/*
 * Tests a word-frequency list read from a JSON array of word/count objects, and the banding built
 * on it. Lookups ignore case, an unknown word counts -1, and malformed input throws BuildError
 * naming the file. frequencyBands ranks each listed word by count, then spelling, and turns that
 * rank into a band; a word not in the list gets 0.
 */
#include "uFrequency.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace lex::build;

namespace {

FrequencyList tinyList()
{
    return FrequencyList::parse(R"js([{"word": "you", "count": 900}, {"word": "I", "count": 800},
        {"word": "the", "count": 700}, {"word": "cat", "count": 50}, {"word": "dog", "count": 50},
        {"word": "Cat", "count": 1}, {"word": "zebra", "count": 3}])js",
                                "tiny.json");
}

TEST(FrequencyList, ComparesWordsWithoutCase)
{
    const FrequencyList list = tinyList();
    // Seven objects give six words, because "Cat" repeats "cat" once case is ignored.
    EXPECT_EQ(list.size(), 6);
    EXPECT_EQ(list.count("i"), 800);
    EXPECT_EQ(list.count("I"), 800);
    EXPECT_EQ(list.count("CAT"), 50); // the first count of a repeated word
    EXPECT_EQ(list.count("unicorn"), -1);
    EXPECT_TRUE(list.contains("You"));
}

TEST(FrequencyList, NamesTheFileOfMalformedInput)
{
    // Truncated JSON, a top-level object, an object lacking "count" and a numeric "word" must each
    // throw.
    for (const char *json : {"[{\"word\": \"you\", \"count\": 9", "{\"word\": \"you\"}",
                             "[{\"word\": \"you\"}]", "[{\"word\": 3, \"count\": 1}]"}) {
        try {
            FrequencyList::parse(json, "freq.json");
            ADD_FAILURE() << "no error for " << json;
        } catch (const BuildError &e) {
            EXPECT_TRUE(e.message().startsWith("freq.json: ")) << e.message().toStdString();
        }
    }
}

struct BandCase {
    int bandSize;
    int bandCount;
    std::vector<int> bands; // for the words below, in their order
};

void PrintTo(const BandCase &c, std::ostream *os) { *os << "size " << c.bandSize << ", bands " << c.bandCount; }


class FrequencyBandTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(FrequencyBandTest, RanksListedWordsByCountThenSpelling)
{
    // Ranked: you 900, i 800, the 700, cat 50, dog 50 (tie by spelling), zebra 3.
    const QStringList words = {"zebra", "dog", "unicorn", "cat", "the", "I", "you"};
    EXPECT_EQ(frequencyBands(words, tinyList(), GetParam().bandSize, GetParam().bandCount),
              GetParam().bands);
}

// With bandSize 2, ranks 1 to 6 give bands 1,1,2,2,3,3: you 1, zebra 3. A band above bandCount
// becomes 0, so bandCount 2 zeroes dog and zebra. Size 1000 puts every listed word in band 1.
INSTANTIATE_TEST_SUITE_P(
    Bands, FrequencyBandTest,
    ::testing::Values(BandCase{2, 20, {3, 3, 0, 2, 2, 1, 1}},
                      BandCase{1, 20, {6, 5, 0, 4, 3, 2, 1}},
                      BandCase{2, 2, {0, 0, 0, 2, 2, 1, 1}},
                      BandCase{1000, 20, {1, 1, 0, 1, 1, 1, 1}}));

TEST(FrequencyBands, EmptyListGivesNoBands)
{
    // These calls use the defaults for band size and count; with an empty list no word is listed,
    // so each gets 0.
    EXPECT_EQ(frequencyBands({"cat", "dog"}, FrequencyList()), (std::vector<int>{0, 0}));
}

} // namespace
