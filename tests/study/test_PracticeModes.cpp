// The practice modes answered by a choice (Choose the meaning, Listen and
// choose) and Fill the gap: the questions they make, and each answer
// rating the review of its showing, logged with the mode, and taken back
// by Undo.

#include "TestDb.h"
#include "data/uDataSet.h"
#include "data/uDataSource.h"
#include "data/uSqlite.h"
#include "data/uWordDM.h"
#include "study/uChoiceModes.h"
#include "study/uFillGap.h"
#include "study/uQuestionPool.h"
#include "study/uStudySession.h"
#include "study/uWordRecord.h"

#include <gtest/gtest.h>

using namespace lex;
using lex::test::TestDb;

namespace {

// The expected values are bit masks: n. sets bit 0, v. and vt. set bit 1, adj. and a. set bit 2,
// and ad. sets bit 3, so "n. … v. …" must give 1|2 = 3. A leading "a" with no period after it, as
// in the last case, sets no bit.
TEST(QuestionPool, ReadsPartsOfSpeechSensesAndConfusedWords)
{
    struct Case {
        const char *meanings;
        quint32 parts;
    };
    const Case cases[] = {
        {"v. 丢弃；放弃，抛弃", 1u << 1},
        {"n. 放任；狂热 v. 遗弃；放弃", (1u << 0) | (1u << 1)},
        {"vt. 离弃 adj. 放纵的", (1u << 1) | (1u << 2)},
        {"a. 开放的 ad. 公开地", (1u << 2) | (1u << 3)},
        {"adj. open", 1u << 2},
        {"a cat. no marks here", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PartsOfSpeech(QString::fromUtf8(c.meanings)), c.parts) << c.meanings;
    // The senses are expected to split on both separators across two parts of speech and to drop
    // the note in full-width brackets, so four senses remain.
    EXPECT_EQ(MeaningSenses(QString::fromUtf8("n. 放任；狂热 v. 遗弃，放弃（常用）")),
              (QSet<QString>{QString::fromUtf8("放任"), QString::fromUtf8("狂热"), QString::fromUtf8("遗弃"),
                             QString::fromUtf8("放弃")}));
    // Only the words after the prefix on the first line are expected, lower-cased ("Emergence"
    // becomes "emergence"); the word that opens the second line is not among them.
    EXPECT_EQ(ConfusedWords(QString::fromUtf8("易混词：Emergence, urgency\nemergency: 紧急情况")),
              (QSet<QString>{"emergence", "urgency"}));
}

// The distance ignores case (Affect/effect gives 1) and counts an inserted letter as one change.
// With a limit of 2, abandon against zoo must return 3, one past the limit, rather than the full
// distance. An empty word is as far from "cat" as cat's length.
TEST(QuestionPool, SpellingDistanceCountsChangesAndStopsPastItsLimit)
{
    EXPECT_EQ(SpellingDistance("adapt", "adopt"), 1);
    EXPECT_EQ(SpellingDistance("Affect", "effect"), 1);
    EXPECT_EQ(SpellingDistance("desert", "dessert"), 1);
    EXPECT_EQ(SpellingDistance("kitten", "sitting"), 3);
    EXPECT_EQ(SpellingDistance("abandon", "zoo", 2), 3);
    EXPECT_EQ(SpellingDistance("", "cat"), 3);
}

TEST(QuestionPool, AShortMeaningIsCutAtASense)
{
    // Text that fits the limit comes back unchanged. Over 30, the cut falls at a sense boundary:
    // "v. to give up completely" is 24 characters plus "…", while adding the next sense would
    // reach 41.
    EXPECT_EQ(ShortMeaning("n. book"), "n. book");
    const QString cut = ShortMeaning("v. to give up completely; to leave behind; to desert a person", 30);
    EXPECT_EQ(cut, QString::fromUtf8("v. to give up completely…"));
    // Text with no sense to cut at must still be held to the limit.
    EXPECT_LE(ShortMeaning(QString(200, QLatin1Char('x')), 40).size(), 40);
}

// The band is the frequency level; the tests give abolish 19 against abandon's 3 to keep it out of
// the choices.
TPoolWord word(const char *w, const char *native, int band, const char *synonyms = "", const char *help = "")
{
    return MakePoolWord(QString::fromUtf8(w), QString::fromUtf8(native), {}, band, QString::fromUtf8(synonyms),
                        QString::fromUtf8(help));
}

// The words the options stand for, over many questions.
QSet<QString> offeredOver(TQuestionPool &pool, const TPoolWord &asked, bool meanings)
{
    QSet<QString> offered;
    // Sixty seeds are run so that every word the pool could offer is likely to appear at least
    // once.
    for (quint32 seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        const TChoice choice = meanings ? pool.chooseMeanings(asked, true, random) : pool.chooseLookAlikes(asked, random);
        EXPECT_TRUE(choice.ok());
        // The asked word must sit at the index right, so the other entries of words are the
        // distractors.
        EXPECT_EQ(choice.words.value(choice.right), asked.word);
        // A set built from the list that is smaller than the list means some word was repeated;
        // the next line checks the option texts the same way.
        EXPECT_EQ(QSet<QString>(choice.words.begin(), choice.words.end()).size(), choice.words.size());
        EXPECT_EQ(QSet<QString>(choice.options.begin(), choice.options.end()).size(), choice.options.size());
        for (const QString &w : choice.words)
            if (w != asked.word)
                offered.insert(w);
    }
    return offered;
}

TEST(QuestionPool, WrongMeaningsAreOfTheSamePartOfSpeechAndNeverShareTheRightOne)
{
    TQuestionPool pool;
    pool.setSetWords({
        word("abandon", "v. 放弃；抛弃", 3, "desert, forsake", "易混词：relinquish"),
        word("desert", "v. 舍弃", 3),            // a synonym
        word("relinquish", "v. 让出", 3),        // easily confused with it
        word("quit", "v. 停止；放弃", 3),        // shares a sense
        word("acquire", "v. 获得", 3),
        word("adopt", "v. 采纳", 4),
        word("adapt", "v. 适应", 2),
        word("admire", "v. 钦佩", 5),
        word("table", "n. 桌子", 3),            // another part of speech
        word("rarely", "adv. 很少", 3),
        word("abolish", "v. 废除", 19),          // a verb, but far rarer
    });
    const TPoolWord asked = pool.find("abandon");
    const QSet<QString> offered = offeredOver(pool, asked, true);
    // Desert (a synonym), relinquish (confused with it), quit (shares a sense), table and rarely
    // (other parts of speech) and abolish (band 19) must never appear. The four left span bands 2
    // to 5, and all four are accepted.
    EXPECT_EQ(offered, (QSet<QString>{"acquire", "adopt", "adapt", "admire"}));
}

TEST(QuestionPool, ThePartOfSpeechIsThatOfTheMeaningShownAndItsMainUseFirst)
{
    TQuestionPool pool;
    // Only abandon's shown meaning, which is v., counts, not the n. in its English line. Admire
    // lists v. first and is offered; rent lists n. first and is not.
    std::vector<TPoolWord> words{
        MakePoolWord("abandon", QString::fromUtf8("v. 放弃"), "n. wild freedom v. give up", 3, {}, {}),
        word("table", "n. 桌子", 3), word("chair", "n. 椅子", 3), word("desk", "n. 书桌", 3),
        word("acquire", "v. 获得", 3), word("adopt", "v. 采纳", 3), word("admire", "v. 钦佩 n. 钦佩者", 3),
        word("rent", "n. 租金 v. 租用", 3), // a verb too, but mostly a noun
    };
    pool.setSetWords(words);
    EXPECT_EQ(offeredOver(pool, pool.find("abandon"), true), (QSet<QString>{"acquire", "adopt", "admire"}));
}

TEST(QuestionPool, TooFewInTheSetAreMadeUpFromTheDatabase)
{
    TQuestionPool pool;
    pool.setSetWords({word("abandon", "v. 放弃", 3), word("adopt", "v. 采纳", 3)});
    // The set holds only two words, too few for four options. The database callback supplies the
    // rest: the duplicate abandon and the noun table must be skipped, leaving acquire and admire.
    pool.setDatabase([] {
        return std::vector<TPoolWord>{word("abandon", "v. 放弃", 3), word("acquire", "v. 获得", 3),
                                      word("admire", "v. 钦佩", 4), word("table", "n. 桌子", 3)};
    });
    // A fixed seed makes this single draw repeat the same way on every run.
    std::mt19937 random(7);
    const TChoice choice = pool.chooseMeanings(pool.find("abandon"), true, random);
    EXPECT_EQ(QSet<QString>(choice.words.begin(), choice.words.end()),
              (QSet<QString>{"abandon", "adopt", "acquire", "admire"}));
}

TEST(QuestionPool, LookAlikesAreTheConfusedWordsThenTheNearestInSpelling)
{
    TQuestionPool pool;
    pool.setSetWords({
        word("emergency", "n. 紧急情况", 3, "", "易混词：emergence"),
        word("emergence", "n. 出现", 3),
        word("emergent", "adj. 新兴的", 3),
        word("emerge", "v. 出现", 3),
        word("energy", "n. 能量", 3),
        word("table", "n. 桌子", 3),
        word("banana", "n. 香蕉", 3),
    });
    const TPoolWord asked = pool.find("emergency");
    // The confused word must be there for every seed, not just for some.
    for (quint32 seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        const TChoice choice = pool.chooseLookAlikes(asked, random);
        EXPECT_TRUE(choice.words.contains("emergence")) << "the word it is confused with comes first";
    }
    // The other slots fill by spelling nearness. Emergent and emerge are offered; energy, table
    // and banana never are.
    EXPECT_EQ(offeredOver(pool, asked, false), (QSet<QString>{"emergence", "emergent", "emerge"}));
}

TEST(FillGap, TakesTheWordOutOfASentenceInTheFormItUses)
{
    TWordRecord record;
    record.word = "abandon";
    record.nativeMeanings = QString::fromUtf8("v. 放弃");
    record.englishMeanings = "v. give up";
    // The first line contains "band" but no form of abandon, so the second line is used; its
    // trailing full-width mark must not reach the question.
    record.exampleItems = QString::fromUtf8("a band played\nThey abandoned the car. ＃\n");
    std::mt19937 random(1);
    const TGapQuestion q = MakeGapQuestion(record, {"abandons", "abandoned", "abandoning"}, true, random);
    EXPECT_EQ(q.sentence, "They _____ the car.");
    EXPECT_EQ(q.blanked, "abandoned");
    EXPECT_EQ(q.hint, QString::fromUtf8("v. 放弃"));
    // False takes the English meaning as the hint instead of the native one.
    EXPECT_EQ(MakeGapQuestion(record, {}, false, random).hint, "v. give up");
    record.exampleItems = "a band played";
    EXPECT_TRUE(MakeGapQuestion(record, {"abandoned"}, true, random).sentence.isEmpty())
        << "no sentence names the word: it is asked by its meaning";
}

// A session over a tiny database; the set is every word, in order.
class PracticeSessionTest : public ::testing::Test {
protected:
    // The query orders by Word, so each Next steps through abandon, acquire, adapt, admire, adopt.
    void SetUp() override
    {
        using M = QMap<QString, QVariant>;
        db.addWord("abandon", M{{"NativeMeanings", "v. 放弃"}, {"WordFrequencyLevel", 3}, {"LearnLevel", "B"},
                                {"ExampleItems", "They abandoned the car."}});
        db.addWord("acquire", M{{"NativeMeanings", "v. 获得"}, {"WordFrequencyLevel", 3}});
        db.addWord("adopt", M{{"NativeMeanings", "v. 采纳"}, {"WordFrequencyLevel", 4}});
        db.addWord("admire", M{{"NativeMeanings", "v. 钦佩"}, {"WordFrequencyLevel", 2}});
        db.addWord("adapt", M{{"NativeMeanings", "v. 适应"}, {"WordFrequencyLevel", 3}});
        // Both lambdas read fixture fields, so a test moves the clock and ticks by assigning to
        // now and ticks.
        dm.studyLog().setClock([this] { return now; });
        session.setTicks([this] { return ticks; });
        dm.Word_DS->setDataSet(dm.Word_Q);
        dm.Word_Q->setSql("select * from Words order by Word");
        dm.Word_Q->open(); // shows abandon
    }
    void next(TPracticeMode &mode)
    {
        // Tests call this before reading due or logRow, because an answer's rating is written only
        // with the next showing.
        session.move(TStudySession::Move::Next); // writes the marks of the showing before
        mode.wordShown(session);
    }
    QString due(const QString &w)
    {
        // Returns an empty string when the word has no Review row, which is how a review removed
        // by Undo is checked.
        Statement st = db.db().prepare(QStringLiteral("select Due from Review where Word = ?1"));
        st.bind(1, w);
        return st.step() ? st.columnText(0) : QString();
    }
    // The log row of the word's last showing: "marked rating mode".
    QString logRow(const QString &w)
    {
        // Newest row first. Coalesce turns null rating and mode into "-", so "0 - -" means an
        // unmarked showing with neither.
        Statement st = db.db().prepare(QStringLiteral(
            "select Marked, coalesce(Rating, '-'), coalesce(Mode, '-') from ShowLog where Word = ?1 order by Id desc"));
        st.bind(1, w);
        return st.step() ? QStringLiteral("%1 %2 %3").arg(st.columnText(0), st.columnText(1), st.columnText(2))
                         : QString();
    }
    int answerIndexNot(const TChoiceMode &mode)
    {
        // Any index other than right gives a wrong answer: 1 when right is 0, otherwise 0.
        return mode.choice().right == 0 ? 1 : 0;
    }

    TestDb db;
    // Members initialise in declaration order, so db must come before dm, which opens its program
    // file, and dm before session, which is built on it.
    TWord_DM dm{db.programFile()};
    TStudySession session{dm};
    // With now at 2026-03-01, an Easy rating gives a due date of 03-15 and Again gives 03-02.
    QDateTime now{QDate(2026, 3, 1), QTime(9, 0)};
    qint64 ticks = 100000;
};

TEST_F(PracticeSessionTest, AChoiceRatesTheReviewAndTheLogKeepsTheMode)
{
    using Answered = TChoiceMode::Answered;
    TChooseMeaningMode mode;
    mode.seed(3);
    mode.wordShown(session);
    ASSERT_TRUE(mode.asking());
    EXPECT_EQ(mode.asked().word, "abandon");
    // Four options, and the right one is abandon's native meaning.
    EXPECT_EQ(mode.choice().options.size(), 4);
    EXPECT_EQ(mode.choice().options[mode.choice().right], QString::fromUtf8("v. 放弃"));
    EXPECT_TRUE(mode.hidesMeanings());

    ticks += 1000;
    EXPECT_EQ(mode.answer(session, mode.choice().right), Answered::Right);
    next(mode);
    EXPECT_EQ(due("abandon"), "2026-03-15") << "right at once: Easy";
    EXPECT_EQ(logRow("abandon"), "1 4 ChooseMeaning");
    EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "B") << "an answer leaves the level";

    ASSERT_EQ(mode.asked().word, "acquire");
    // After a wrong choice, picking the right one only moves on: the rating stays Again (1) and
    // the right count stays 1.
    EXPECT_EQ(mode.answer(session, answerIndexNot(mode)), Answered::Wrong);
    EXPECT_EQ(mode.wrongChosen(), answerIndexNot(mode));
    EXPECT_EQ(mode.answer(session, mode.choice().right), Answered::GoOn) << "the answer shows: no second rating";
    EXPECT_EQ(mode.answeredCount(), 2);
    EXPECT_EQ(mode.rightCount(), 1);
    next(mode);
    EXPECT_EQ(due("acquire"), "2026-03-02") << "wrong: Again";
    EXPECT_EQ(logRow("acquire"), "1 1 ChooseMeaning");
    // An index past the options is ignored.
    EXPECT_EQ(mode.answer(session, 9), Answered::Nothing);
}

TEST_F(PracticeSessionTest, UndoTakesAnAnswerBackEvenAfterTheLearnerWentOn)
{
    TListenChooseMode mode;
    mode.wordShown(session);
    ASSERT_TRUE(mode.asking());
    ticks += 1000;
    ASSERT_EQ(mode.answer(session, mode.choice().right), TChoiceMode::Answered::Right);
    next(mode); // written with the showing of the next word
    ASSERT_EQ(logRow("abandon"), "1 4 ListenChoose");
    // The last rated act was an answer, so that is what Undo will take back.
    ASSERT_EQ(session.undoable(), TStudySession::Undoable::Answer);

    ASSERT_TRUE(session.Undo());
    const TStudySession::TUndone &undone = session.lastUndone();
    EXPECT_EQ(undone.mode, "ListenChoose");
    EXPECT_EQ(undone.word, "abandon");
    EXPECT_TRUE(undone.right);
    EXPECT_FALSE(undone.onShow);
    // The test passes the undone answer to the mode itself so that its counters drop back to zero.
    mode.answerTakenBack(undone.right, undone.onShow);
    EXPECT_EQ(mode.answeredCount(), 0);
    // The answer had begun abandon's review, so taking it back removes the row and clears the
    // mark, rating and mode in the log.
    EXPECT_EQ(due("abandon"), "") << "the review it began";
    EXPECT_EQ(logRow("abandon"), "0 - -");
    EXPECT_EQ(session.CurrentWordText(), "acquire") << "the view stays";

    // A wrong answer taken back while its word shows is asked again.
    ASSERT_EQ(mode.answer(session, answerIndexNot(mode)), TChoiceMode::Answered::Wrong);
    ASSERT_TRUE(session.Undo());
    EXPECT_TRUE(session.lastUndone().onShow);
    mode.answerTakenBack(session.lastUndone().right, session.lastUndone().onShow);
    EXPECT_FALSE(mode.showingWrong());
    EXPECT_EQ(mode.answer(session, mode.choice().right), TChoiceMode::Answered::Right);
    next(mode);
    EXPECT_EQ(logRow("acquire"), "1 4 ListenChoose");
    EXPECT_EQ(due("acquire"), "2026-03-15") << "rated by the answer given again, not the one taken back";
}

TEST_F(PracticeSessionTest, AnAnswerTakenBackLeavesAnEarlierMarkOfTheShowingStanding)
{
    TChooseMeaningMode mode;
    mode.wordShown(session);
    ticks += 1000;
    // The level mark is logged with its own rating of 4. Taking back the later wrong answer
    // restores that rating and clears the mode, and the due date and level A stay.
    ASSERT_TRUE(session.SetLearnLevel(QLatin1Char('A'))); // a level mark first
    ASSERT_EQ(mode.answer(session, answerIndexNot(mode)), TChoiceMode::Answered::Wrong);
    ASSERT_TRUE(session.Undo());
    next(mode);
    EXPECT_EQ(logRow("abandon"), "1 4 -") << "the mark's own rating, no mode";
    EXPECT_EQ(due("abandon"), "2026-03-15");
    EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "A");
}

TEST_F(PracticeSessionTest, FillingTheGapTakesTheWordOrTheFormTheSentenceUses)
{
    using Checked = TFillGapMode::Checked;
    TFillGapMode mode;
    mode.wordShown(session);
    EXPECT_TRUE(mode.hidesWord());
    EXPECT_TRUE(mode.keepsWordUnsaid());
    EXPECT_EQ(mode.question().sentence, "They _____ the car.");
    EXPECT_EQ(mode.question().hint, QString::fromUtf8("v. 放弃"));
    // Input of spaces only counts as no answer.
    EXPECT_EQ(mode.check(session, "  "), Checked::Nothing);
    // The blanked form is accepted regardless of case and rated Easy.
    EXPECT_EQ(mode.check(session, "Abandoned"), Checked::Right);
    next(mode);
    EXPECT_EQ(logRow("abandon"), "1 4 FillGap") << "right at once: Easy";
    EXPECT_TRUE(mode.question().sentence.isEmpty()) << "acquire has no sentence: asked by its meaning";
    EXPECT_EQ(mode.question().hint, QString::fromUtf8("v. 获得"));
    // A misspelling is wrong, and marked() is expected to hold span markup showing the letters.
    EXPECT_EQ(mode.check(session, "aquire"), Checked::Wrong);
    EXPECT_TRUE(mode.marked().contains("</span>"));
    // After a wrong answer, typing the word only moves on, so two answers with one right are
    // counted.
    EXPECT_EQ(mode.check(session, "acquire"), Checked::GoOn);
    EXPECT_EQ(mode.answeredCount(), 2);
    EXPECT_EQ(mode.rightCount(), 1);
}

} // namespace
