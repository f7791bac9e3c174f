// The tabs of Choose the meaning, Listen and choose and Fill the gap in the
// window: what they hide of the word view, their keys, a wrong answer
// showing the right one until the learner goes on, and Ctrl+Z taking an
// answer back.

#include "Controls.h"
#include "MainFixture.h"
#include "app/uChoicePage.h"
#include "app/uFillGapPage.h"
#include "app/uMain.h"
#include "app/uPracticeModes.h"
#include "data/uSqlite.h"
#include "study/uChoiceModes.h"
#include "study/uStudySession.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace lex;
using lex::test::MainTest;

namespace {

// Checks the choice and fill-the-gap practice tabs through the real window. Each tab hides a
// different part of the word view. Digit keys answer, a wrong answer holds the word until Space or
// Return, and the Undo action withdraws an answer. Each answer lands as a ShowLog row with a
// rating and a mode, plus a score label and, for review words, a new due date. showPage switches
// both tab levels and casts the current page. type sends keys to whatever has focus, as a learner
// would. logRow and said() read back what was recorded and what was spoken.
class PracticeChoiceTest : public MainTest {
protected:
    void fillDatabase() override
    {
        // abstract gets two example sentences joined by char(10), a newline. abandon has none, so
        // Fill the gap shows its no-sentence prompt for abandon and a blanked sentence for
        // abstract.
        db.addStandardWords();
        db.db().exec(QStringLiteral(
            "update Words set ExampleItems = 'Art can be abstract.' || char(10) || 'An abstract idea.' "
            "where Word = 'abstract'"));
    }
    void SetUp() override
    {
        MainTest::SetUp();
        selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); }); // abandon, abstract, bamboo, ...
    }
    QTabWidget *tabs() { return control<QTabWidget>(main(), "Word_PC"); }
    QTabWidget *practiceTabs() { return control<QTabWidget>(main(), "Practice_PC"); }
    template <typename Page> Page *showPage(const char *tab)
    {
        // The inner tab is set before the outer one, and events are processed so the page has
        // reacted before it is read. qobject_cast returns null when the current page is of another
        // type, which the tests assert against.
        practiceTabs()->setCurrentWidget(control<QWidget>(main(), tab));
        tabs()->setCurrentWidget(control<QWidget>(main(), "Practice_TS"));
        QApplication::processEvents();
        return qobject_cast<Page *>(main().currentPracticePage());
    }
    // A key as the learner types it, to whatever has the window's focus.
    void type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // When nothing holds focus, keys go to the window itself, so they are never dropped.
        // Processing events lets the answer take effect before the next check.
        QWidget *target = main().focusWidget() ? main().focusWidget() : &main();
        QTest::keyClick(target, Qt::Key(key), modifiers);
        QApplication::processEvents();
    }
    QString logRow(const char *word)
    {
        // Only the newest row counts. Nulls appear as "-", and a word with no row gives an empty
        // string. A right first choice reads "1 4 ChooseMeaning".
        Statement st = db.db().prepare(QStringLiteral(
            "select Marked, coalesce(Rating, '-'), coalesce(Mode, '-') from ShowLog where Word = ?1 order by Id desc"));
        st.bind(1, QString::fromLatin1(word));
        return st.step() ? QStringLiteral("%1 %2 %3").arg(st.columnText(0), st.columnText(1), st.columnText(2))
                         : QString();
    }
    QString currentWord() { return main().session().CurrentWordText(); }
    qsizetype said() const { return speech.said.size() + sound.played.size(); }
    bool visible(const char *name) { return control<QWidget>(main(), name)->isVisible(); }
};

TEST_F(PracticeChoiceTest, EachModeHasItsTabWithACaptionOnThePracticeTab)
{
    // Spelling stays at index 0, ahead of the choice modes.
    EXPECT_EQ(practiceTabs()->widget(0), control<QWidget>(main(), "Spelling_TS")) << "the first mode";
    for (const char *mode : {"ChooseMeaning", "ListenChoose", "FillGap"}) {
        QWidget *tab = control<QWidget>(main(), (QByteArray(mode) + "_TS").constData());
        EXPECT_EQ(practiceTabs()->tabText(practiceTabs()->indexOf(tab)), PracticeCaption(QString::fromLatin1(mode)));
        // A caption equal to the mode name would mean PracticeCaption gave no caption of its own.
        EXPECT_NE(PracticeCaption(QString::fromLatin1(mode)), QString::fromLatin1(mode));
    }
}

TEST_F(PracticeChoiceTest, ChoosingTheMeaningByDigitsRatesTheWordAndShowsTheAnswerWhenWrong)
{
    auto *page = showPage<TChoicePage>("ChooseMeaning_TS");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(visible("RichWord_Lab")) << "the word is the question";
    EXPECT_FALSE(visible("Meanings_Lab")) << "its meaning is the answer";
    ASSERT_EQ(currentWord(), "abandon");
    const TChoiceMode &mode = page->choiceMode();
    ASSERT_TRUE(mode.asking());
    // The right option carries abandon's meaning, and each option text starts with its 1-based
    // digit.
    EXPECT_TRUE(page->optionButton(mode.choice().right)->text().contains("give up"));
    EXPECT_TRUE(page->optionButton(0)->text().startsWith("1 "));

    // right is 0-based, so right = 2 sends Key_3.
    type(Qt::Key_1 + mode.choice().right);
    EXPECT_EQ(currentWord(), "abstract") << "a right answer goes on";
    // A right answer logs rating 4 and moves on at once.
    EXPECT_EQ(logRow("abandon"), "1 4 ChooseMeaning");
    EXPECT_EQ(control<QLabel>(main(), "ChooseMeaningScore_Lab")->text(), "Right: 1 of 1");

    // Any index other than right will do: 1 when right is 0, otherwise 0.
    const int wrong = mode.choice().right == 0 ? 1 : 0;
    // The keypad digit answers like the top-row digit.
    type(Qt::Key_1 + wrong, Qt::KeypadModifier);
    EXPECT_EQ(currentWord(), "abstract") << "a wrong answer waits";
    EXPECT_EQ(page->optionButton(mode.choice().right)->property("answer").toString(), "right");
    EXPECT_EQ(page->optionButton(wrong)->property("answer").toString(), "wrong");
    EXPECT_TRUE(page->resultLabel()->text().contains("abstract"));
    EXPECT_TRUE(page->resultLabel()->text().contains("not concrete")) << "with its meaning";
    EXPECT_TRUE(visible("Meanings_Lab") == false);

    // Undo withdraws the wrong answer without scoring it. The score stays at 1 of 1, and the same
    // word is asked again.
    main().findChild<QAction *>("Undo_Act")->trigger(); // Ctrl+Z
    EXPECT_FALSE(mode.showingWrong()) << "asked again";
    EXPECT_EQ(page->optionButton(mode.choice().right)->property("answer").toString(), "");
    EXPECT_EQ(control<QLabel>(main(), "ChooseMeaningScore_Lab")->text(), "Right: 1 of 1");

    type(Qt::Key_1 + wrong);
    // The wrong answer is logged with rating 1 and scored (1 of 2) only when Space moves on.
    type(Qt::Key_Space);
    EXPECT_EQ(currentWord(), "bamboo") << "Space goes on after a wrong answer";
    EXPECT_EQ(logRow("abstract"), "1 1 ChooseMeaning");
    EXPECT_EQ(control<QLabel>(main(), "ChooseMeaningScore_Lab")->text(), "Right: 1 of 2");
}

TEST_F(PracticeChoiceTest, TheWordsDueForReviewArePractisedWithWrongMeaningsFromTheDatabase)
{
    // These two rows make bamboo and book the only words in the Due for Review list, as setCount
    // confirms.
    db.db().exec(QStringLiteral("insert into Review values "
                                "('bamboo', date('now','localtime'), 2, 5, 1, 0, date('now','localtime','-2 days')),"
                                "('book', date('now','localtime','-1 day'), 2, 5, 1, 0, date('now','localtime','-3 days'))"));
    selectWords([](QDialog *d) { chooseList(d, "Due for Review"); });
    ASSERT_EQ(main().session().setCount(), 2);
    auto *page = showPage<TChoicePage>("ChooseMeaning_TS");
    ASSERT_NE(page, nullptr);
    const TChoiceMode &mode = page->choiceMode();
    ASSERT_EQ(mode.asked().word, "bamboo");
    ASSERT_TRUE(mode.asking());
    // Four options from a two-word set means the wrong meanings are drawn from the database, not
    // from the set.
    EXPECT_EQ(mode.choice().options.size(), 4) << "three wrong meanings although the set has two words";
    type(Qt::Key_1 + mode.choice().right);
    EXPECT_EQ(currentWord(), "book");
    EXPECT_EQ(logRow("bamboo"), "1 4 ChooseMeaning");
    Statement later = db.db().prepare(
        QStringLiteral("select Due > date('now','localtime') from Review where Word = 'bamboo'"));
    ASSERT_TRUE(later.step());
    // A right answer on a review word moves its Due date past today.
    EXPECT_EQ(later.columnInt64(0), 1) << "reviewed: due no more today";
}

TEST_F(PracticeChoiceTest, ListeningHidesTheWordAndItsMeaningAndSaysIt)
{
    const auto before = said();
    auto *page = showPage<TChoicePage>("ListenChoose_TS");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(visible("RichWord_Lab"));
    EXPECT_FALSE(visible("Meanings_Lab"));
    EXPECT_GT(said(), before) << "the word is said as the tab opens";
    const TChoiceMode &mode = page->choiceMode();
    ASSERT_TRUE(mode.asking());
    // choice().words maps each option index to its word, and the right index maps to abandon.
    EXPECT_EQ(mode.choice().words.value(mode.choice().right), "abandon");
    EXPECT_TRUE(mode.choice().options.contains("abandon"));

    const auto beforeKey = said();
    type(Qt::Key_0);
    EXPECT_EQ(said(), beforeKey + 1) << "0 says it again";
    // A click on the right button answers just like its digit and moves to abstract.
    page->Option_BtnClick(mode.choice().right); // a click answers too
    EXPECT_EQ(currentWord(), "abstract");
    EXPECT_EQ(logRow("abandon"), "1 4 ListenChoose");

    // Leaving the Practice tab must bring back the word and meaning labels that the listening tab
    // hid.
    tabs()->setCurrentWidget(control<QWidget>(main(), "Property_TS"));
    EXPECT_TRUE(visible("RichWord_Lab")) << "the word view is whole again";
    EXPECT_TRUE(visible("Meanings_Lab"));
}

TEST_F(PracticeChoiceTest, TheDigitsBelongToTheChoiceWhileItsTabShows)
{
    showPage<TChoicePage>("ChooseMeaning_TS");
    // The level is read first so the test can show that keypad 3 left it unchanged.
    const QString level = db.value("abandon", "LearnLevel").toString();
    type(Qt::Key_3, Qt::KeypadModifier); // marks a level on other tabs
    EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), level);
    // Undoable::Answer shows the keypad 3 was taken as the third option, not as a level mark.
    EXPECT_EQ(main().session().undoable(), TStudySession::Undoable::Answer);
    EXPECT_FALSE(control<QLabel>(main(), "ChooseMeaningKeys_Lab")->text().isEmpty()) << "the page says so";
}

TEST_F(PracticeChoiceTest, AChoicePageClaimsTheDigitsOneToFourAndItsSayKeys)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool typing;
        bool claimed;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, pad = Qt::KeypadModifier;
    // The keypad's End and Left count because they are its 1 and 4 with Num Lock off. The plain
    // End is left to the window. Return is not claimed while a question is being asked.
    const Case cases[] = {
        {Qt::Key_1, none, false, true},       {Qt::Key_4, pad, false, true},
        {Qt::Key_End, pad, false, true},      // the keypad's 1 with Num Lock off
        {Qt::Key_Left, pad, false, true},     // ... and its 4
        {Qt::Key_End, none, false, false},    // the window's last word
        {Qt::Key_PageDown, none, false, false}, // the window moves on
        {Qt::Key_5, none, false, false},      {Qt::Key_1, none, true, false}, // typed into a box
        {Qt::Key_1, Qt::ControlModifier, false, false},
        {Qt::Key_F10, none, true, true},      {Qt::Key_0, none, false, true},
        {Qt::Key_Return, none, false, false}, // only after a wrong answer
    };
    auto *page = showPage<TChoicePage>("ChooseMeaning_TS");
    ASSERT_NE(page, nullptr);
    for (const Case &c : cases) {
        // These events carry no text, so claimsKey must decide from the key code and modifiers
        // alone.
        const QKeyEvent key(QEvent::KeyRelease, c.key, c.modifiers);
        EXPECT_EQ(page->claimsKey(key, c.typing), c.claimed)
            << QKeySequence(c.key | c.modifiers).toString().toStdString() << (c.typing ? " typing" : "");
    }
}

TEST_F(PracticeChoiceTest, FillingTheGapAsksBySentenceWithoutSayingTheWord)
{
    auto *page = showPage<TFillGapPage>("FillGap_TS");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(visible("RichWord_Lab"));
    ASSERT_EQ(currentWord(), "abandon");
    EXPECT_EQ(page->sentenceLabel()->text(), "No example sentence names this word. Type the word for this meaning:");
    // The word is typed straight into the answer box. Return then goes through focus, as a learner
    // would press it.
    QTest::keyClicks(page->answerBox(), "abandon");
    const auto before = said();
    type(Qt::Key_Return);
    ASSERT_EQ(currentWord(), "abstract");
    EXPECT_EQ(logRow("abandon"), "1 4 FillGap");
    // The answer is said once, and moving to abstract does not say abstract, which would give the
    // gap away.
    EXPECT_EQ(said(), before + 1) << "said once, as the answer; the next word is not said";
    EXPECT_TRUE(page->sentenceLabel()->text().contains("_____"));
    // The sentence shows the blank and must not contain the word, in any case.
    EXPECT_FALSE(page->sentenceLabel()->text().contains("abstract", Qt::CaseInsensitive));

    // The misspelling stops on abstract and shows the right word. Only the second Return moves on,
    // logging rating 1.
    QTest::keyClicks(page->answerBox(), "abstrct");
    type(Qt::Key_Return);
    EXPECT_EQ(currentWord(), "abstract");
    EXPECT_TRUE(page->resultLabel()->text().contains("abstract"));
    type(Qt::Key_Return);
    EXPECT_EQ(currentWord(), "bamboo");
    EXPECT_EQ(logRow("abstract"), "1 1 FillGap");
}

} // namespace
