// Checking a spelling: right or wrong, the letters to mark, the rating.

#include "study/uSpelling.h"

#include <gtest/gtest.h>

using namespace lex;

namespace {

// The word with its marked letters in capitals, as a picture of the marks.
QString marks(const QString &answer, const QString &word)
{
    const QList<bool> wrong = wrongLetters(answer, word);
    QString out;
    for (qsizetype i = 0; i < word.size(); ++i)
        out += wrong[i] ? word[i].toUpper() : word[i];
    return out;
}

TEST(Spelling, RightIsTheWordInAnyCaseWithoutBlanksAround)
{
    EXPECT_TRUE(isRightSpelling(" Abandon ", "abandon"));
    EXPECT_TRUE(isRightSpelling("o'clock", "O'clock"));
    EXPECT_FALSE(isRightSpelling("abandn", "abandon"));
    EXPECT_FALSE(isRightSpelling("", ""));
}

TEST(Spelling, MarksTheLettersTheAnswerGotWrong)
{
    struct Case {
        const char *answer, *word, *marked;
    };
    const Case cases[] = {
        {"receive", "receive", "receive"},   // right: nothing marked
        {"recieve", "receive", "recEIve"},   // two letters swapped
        {"acomodate", "accommodate", "aCcoMmodate"}, // two letters missed
        {"abandun", "abandon", "abandOn"},   // one letter for another
        {"", "cat", "CAT"},                  // nothing typed
        {"catt", "cat", "caT"},              // a letter too many, after t
        {"xcat", "cat", "Cat"},              // a letter too many, before the word
        {"BOOK", "book", "book"},            // case does not count
    };
    for (const Case &c : cases)
        EXPECT_EQ(marks(QString::fromUtf8(c.answer), QString::fromUtf8(c.word)), QString::fromUtf8(c.marked))
            << c.answer << " for " << c.word;
}

TEST(Spelling, TheMarkedWordIsEscapedRichText)
{
    const QString html = markedWord(QStringLiteral("a<b"), {false, true, false});
    EXPECT_TRUE(html.startsWith(QStringLiteral("a<span")));
    EXPECT_TRUE(html.contains(QStringLiteral(">&lt;</span>")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("b")));
}

TEST(Spelling, TheAnswerRatesTheReview)
{
    EXPECT_EQ(ratingOfAnswer(true, 1000), TRating::Easy);
    EXPECT_EQ(ratingOfAnswer(true, kQuickAnswer), TRating::Good);
    EXPECT_EQ(ratingOfAnswer(false, 1000), TRating::Again);
}

} // namespace
