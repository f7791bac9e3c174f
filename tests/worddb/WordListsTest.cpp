/*
 * Checks the word-list readers: which strings count as list words, how one list file is parsed,
 * the fixed order of the lists, and how readWordLists unites the tiny shared lists into one set.
 * The set tests use a fixture that writes the shared data into a fresh folder before each test,
 * reads its wordlists folder and keeps every note the reader reports. bitOf turns a list name into
 * the bit the set uses for that list.
 */
#include "TinyInputs.h"
#include "uWordLists.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace lex::build;

namespace {

struct WordCase {
    const char *word;
    bool accepted;
};

// gtest prints a parameter through PrintTo, so failures name the word instead of dumping the
// struct's bytes.
void PrintTo(const WordCase &c, std::ostream *os) { *os << c.word; }


class ListWordTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(ListWordTest, AcceptsRealWordsOnly)
{
    EXPECT_EQ(isAcceptableListWord(QString::fromUtf8(GetParam().word)), GetParam().accepted)
        << GetParam().word;
}

// Accepted: abbreviations with a final period such as "Mr." and "vs.", plus apostrophes, hyphens
// and inner blanks. Rejected: part-of-speech labels, strings with Chinese characters, and empty,
// blank or punctuation-only strings.
INSTANTIATE_TEST_SUITE_P(
    Words, ListWordTest,
    ::testing::Values(WordCase{"abandon", true}, WordCase{"cliché", true},
                      WordCase{"o'clock", true}, WordCase{"well-being", true},
                      WordCase{"Mr.", true}, WordCase{"vs.", true},
                      WordCase{"test tube", true}, WordCase{"X-ray", true},
                      WordCase{"adj.", false}, WordCase{"a.", false}, WordCase{"N.", false},
                      WordCase{"vt.", false}, WordCase{"aux.", false},
                      WordCase{"a. 灵巧的， 熟练的", false}, WordCase{"词", false},
                      WordCase{"", false}, WordCase{"  ", false}, WordCase{"...", false}));

TEST(WordListParse, SkipsCommentsAndJunkAndTrims)
{
    // The input starts with a UTF-8 byte order mark before a comment and mixes CRLF and LF line
    // ends. The expectations show that the comments, the blank line and the "adj." line are
    // skipped, that the blanks inside "test  tube" collapse to one, and that a line without "|"
    // gives an empty meaning.
    const auto lines = parseWordList("\xEF\xBB\xBF; CET4 word list\r\n"
                                     "access|v. 获取 n. 接近，入口\r\n"
                                     "\r\n"
                                     "adj.|abbr. 调整\r\n"
                                     "  test  tube |n. 试管 \r\n"
                                     "; a comment further down\n"
                                     "lonely\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].word, "access");
    EXPECT_EQ(lines[0].meaning, QString::fromUtf8("v. 获取 n. 接近，入口"));
    EXPECT_EQ(lines[1].word, "test tube");
    EXPECT_EQ(lines[1].meaning, QString::fromUtf8("n. 试管"));
    EXPECT_EQ(lines[2].word, "lonely");
    EXPECT_TRUE(lines[2].meaning.isEmpty());
}

TEST(WordListOrder, ReadsCollegeListsBeforeSchoolAndExamLists)
{
    QStringList names;
    for (const auto &list : wordListOrder())
        names << list.name;
    EXPECT_EQ(names.join(' '), "CET4 CET6 JUNIOR SENIOR NETEM TOEFL SAT GMAT GRE AWL");
}

class WordListSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::writeTinySharedData(folder);
        set = readWordLists(folder.path("shared/wordlists"),
                            [this](const QString &n) { notes << n; });
    }
    // Bit i stands for the list at position i of wordListOrder: CET4 is 1, and GRE, ninth, is 256.
    // An unknown name gives 0 and so adds nothing to an expected mask.
    quint32 bitOf(const QString &name) const
    {
        const auto &order = wordListOrder();
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i].name == name)
                return quint32(1) << i;
        return 0;
    }

    test::TempFolder folder;
    WordListSet set;
    QStringList notes;
};

TEST_F(WordListSetTest, UnitesListsKeepingTheFirstSpelling)
{
    QStringList words;
    // Words keep the order in which they first appear as the lists are read in wordListOrder: CET4
    // gives abandon, Happy and inspection, JUNIOR gives cliché and Mr., GRE gives well-being and
    // test tube. Later spellings such as HAPPY and CLICHÉ fold into the first one.
    for (const ListWord &w : set.words())
        words << w.word;
    EXPECT_EQ(words.join('|'),
              QString::fromUtf8("abandon|Happy|inspection|cliché|Mr.|well-being|test tube"));
    ASSERT_NE(set.find("HAPPY"), nullptr);
    EXPECT_EQ(set.find("HAPPY")->word, "Happy");
    EXPECT_EQ(set.find("adj."), nullptr);
}

TEST_F(WordListSetTest, TakesTheMeaningOfTheFirstListThatHasOne)
{
    struct Case {
        const char *word;
        const char *meaning;
    };
    // happy takes CET4's "adj. 快乐的" over CET6's, while inspection, empty in CET4, takes CET6's
    // meaning trimmed of its blanks.
    for (const Case &c : {Case{"abandon", "v. 丢弃；放弃"}, Case{"happy", "adj. 快乐的"},
                          Case{"inspection", "n. 检查"}, Case{"cliché", "n. 陈词滥调"}}) {
        const ListWord *w = set.find(QString::fromUtf8(c.word));
        ASSERT_NE(w, nullptr) << c.word;
        EXPECT_EQ(w->nativeMeaning, QString::fromUtf8(c.meaning)) << c.word;
    }
}

TEST_F(WordListSetTest, RecordsEveryListAWordIsIn)
{
    struct Case {
        const char *word;
        QStringList lists;
    };
    for (const Case &c : {Case{"abandon", {"CET4", "GRE"}}, Case{"happy", {"CET4", "CET6", "AWL"}},
                          Case{"inspection", {"CET4", "CET6", "AWL"}},
                          Case{"cliché", {"JUNIOR", "GRE"}}, Case{"test tube", {"GRE"}}}) {
        quint32 expected = 0;
        for (const QString &name : c.lists)
            expected |= bitOf(name);
        // abandon, for example, expects 1 | 256 = 257 for CET4 and GRE.
        EXPECT_EQ(set.find(QString::fromUtf8(c.word))->lists, expected) << c.word;
    }
}

TEST_F(WordListSetTest, NotesListsThatAreMissing)
{
    // SENIOR and TOEFL are in wordListOrder but are not written, so each gets one note; lists that
    // are present get none.
    EXPECT_EQ(notes.filter("SENIOR.wdl").size(), 1);
    EXPECT_EQ(notes.filter("TOEFL.wdl").size(), 1);
    EXPECT_TRUE(notes.filter("CET4.wdl").isEmpty());
}

} // namespace
