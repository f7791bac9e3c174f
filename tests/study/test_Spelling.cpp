// Checking a spelling: right or wrong, the letters to mark, the rating;
// and the Spelling mode asking the session's words and rating their reviews.

#include "TestDb.h"
#include "data/uDataSet.h"
#include "data/uDataSource.h"
#include "data/uSqlite.h"
#include "data/uWordDM.h"
#include "study/uSpelling.h"
#include "study/uStudySession.h"

#include <gtest/gtest.h>

using namespace lex;
using lex::test::TestDb;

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

class SpellingModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.addStandardWords(); // abandon "v. give up", abase, abstract, bamboo (local "n. 竹子") ...
        dm.studyLog().setClock([this] { return now; });
        session.setTicks([this] { return ticks; });
        dm.Word_DS->setDataSet(dm.Word_Q);
        dm.Word_Q->setSql("select * from Words order by Word");
        dm.Word_Q->open(); // shows abandon
        mode.wordShown(session);
    }
    void next()
    {
        session.move(TStudySession::Move::Next); // writes the marks of the showing before
        mode.wordShown(session);
    }
    QString due(const QString &word)
    {
        Statement st = db.db().prepare(QStringLiteral("select Due from Review where Word = ?1"));
        st.bind(1, word);
        return st.step() ? st.columnText(0) : QString();
    }

    TestDb db;
    TWord_DM dm{db.programFile()};
    TStudySession session{dm};
    TSpellingMode mode;
    QDateTime now{QDate(2026, 3, 1), QTime(9, 0)};
    qint64 ticks = 100000;
};

TEST_F(SpellingModeTest, HidesTheWordAndAsksWithTheLocalDefinitionFirst)
{
    EXPECT_TRUE(mode.hidesWord());
    EXPECT_EQ(mode.name(), "Spelling");
    struct Case {
        const char *word, *definition;
    };
    const Case cases[] = {
        {"abandon", "v. give up"}, // English only
        {"abase", ""},             // no definition at all
        {"abstract", "adj. not concrete"},
        {"bamboo", "n. 竹子"},     // the local one
        {"book", "n. 书；书籍"},   // the local one before the English
    };
    for (const Case &c : cases) {
        EXPECT_EQ(mode.word(), QString::fromUtf8(c.word));
        EXPECT_EQ(mode.definition(), QString::fromUtf8(c.definition)) << c.word;
        next();
    }
}

TEST_F(SpellingModeTest, EachAnswerRatesTheReviewOfItsShowingOnce)
{
    using Checked = TSpellingMode::Checked;
    struct Case {
        const char *word;   // on show
        qint64 after;       // milliseconds after the showing
        const char *answer; // typed, then Enter
        Checked checked;
        const char *due;    // of the word after the next move; empty: no review
        int answered, right;
        const char *level; // as it was: an answer leaves it
    };
    const Case cases[] = {
        {"abandon", 1000, " Abandon ", Checked::Right, "2026-03-15", 1, 1, "A"}, // right at once: Easy
        {"abase", 7000, "abase", Checked::Right, "2026-03-05", 2, 2, "B"},       // right: Good
        {"abstract", 1000, "abstrakt", Checked::Wrong, "2026-03-02", 3, 2, "C"}, // wrong, even quick: Again
        {"bamboo", 1000, "   ", Checked::Nothing, "", 3, 2, "B"},                // no answer: no review
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        ASSERT_EQ(mode.word(), c.word);
        ticks += c.after;
        EXPECT_EQ(mode.check(session, QString::fromUtf8(c.answer)), c.checked);
        EXPECT_EQ(mode.answeredCount(), c.answered);
        EXPECT_EQ(mode.rightCount(), c.right);
        next();
        EXPECT_EQ(due(QString::fromUtf8(c.word)), QString::fromUtf8(c.due));
        EXPECT_EQ(db.value(QString::fromUtf8(c.word), "LearnLevel").toString(), c.level);
    }
}

TEST_F(SpellingModeTest, AfterAWrongAnswerEnterGoesOnWithoutRatingAgain)
{
    using Checked = TSpellingMode::Checked;
    ticks += 1000;
    ASSERT_EQ(mode.check(session, "abandn"), Checked::Wrong);
    EXPECT_TRUE(mode.marked().contains(QStringLiteral(">o</span>"))) << mode.marked().toStdString();
    EXPECT_EQ(mode.check(session, "abandon"), Checked::GoOn) << "the word is shown: a right answer now is no answer";
    EXPECT_EQ(mode.check(session, ""), Checked::GoOn);
    EXPECT_EQ(mode.answeredCount(), 1);
    next();
    EXPECT_EQ(due("abandon"), "2026-03-02") << "Again, and only that";
    EXPECT_TRUE(mode.marked().isEmpty()) << "a new question";
    EXPECT_EQ(mode.check(session, "abase"), Checked::Right);
}

TEST(SpellingModeWithoutWords, AsksNothingAndTakesNoAnswer)
{
    TestDb db;
    TWord_DM dm{db.programFile()};
    TStudySession session{dm};
    TSpellingMode mode;
    mode.wordShown(session);
    EXPECT_TRUE(mode.word().isEmpty());
    EXPECT_EQ(mode.check(session, "abandon"), TSpellingMode::Checked::Nothing);
    EXPECT_EQ(mode.answeredCount(), 0);
}

} // namespace
