// Keys as the window system delivers them: a press and its release may
// reach different windows, and the keypad's digits study the word unless
// the learner is typing a value.

#include "Controls.h"
#include "MainFixture.h"

#include "data/uDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QAction>
#include "study/uStudySession.h"
#include "data/uSqlite.h"
#include <QToolButton>
#include <QRadioButton>

using namespace lex;
using lex::test::MainTest;
using lex::test::TestDb;

namespace {

// Each test starts with the CET-4 word list chosen and the main window active, so key events and
// QApplication::focusWidget() refer to the main window.
class KeysTest : public MainTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the word list and the active window both need the
        // started program and its main window.
        MainTest::SetUp();
        selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
        QApplication::setActiveWindow(&main());
    }
    // Reads the shown word's LearnLevel from the word query; the tests compare it with "A", "B"
    // and "C".
    QString level() { return program->dm().Word_Q->text("LearnLevel"); }
    // A press that goes to another window and closes it; its release then
    // reaches the main window, where the focus has gone back.
    void pressElsewhereReleaseHere(Qt::Key key, QWidget *here)
    {
        // The box belongs to the main window and is shown without exec(), so the test goes on
        // while it is open and can send it keys.
        QMessageBox box(QMessageBox::Warning, "Lexomancer", "Word not found", QMessageBox::Ok, &main());
        box.show();
        // Only the press goes to the box; its single Ok button lets both Escape and Return close
        // it.
        QTest::keyPress(&box, key);
        EXPECT_FALSE(box.isVisible()) << "the press closes the box";
        // The release arrives alone in the main window, as happens when the press already closed
        // the other window.
        QTest::keyRelease(here, key);
    }
};

// A lone Esc release must not minimise the window. Keypad + afterwards must still move to another
// word. A whole Esc press and release in the main window does minimise it.
TEST_F(KeysTest, EscThatClosedADialogLeavesTheWindowAsItWas)
{
    // Here Esc goes to the check box, not a text box, so the release is not swallowed as typing.
    pressElsewhereReleaseHere(Qt::Key_Escape, control<QCheckBox>(main(), "Sound_Chk"));
    EXPECT_FALSE(main().isMinimized());
    const QString before = shownWord();
    QTest::keyClick(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_NE(shownWord(), before) << "the window still studies";

    QTest::keyClick(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_Escape);
    EXPECT_TRUE(main().isMinimized()) << "Esc pressed and released here";
}

// "zzz" is no word, so each jump to it beeps once; the beep counter shows how many jumps ran.
TEST_F(KeysTest, EnterThatClosedAnErrorBoxDoesNotJumpAgain)
{
    control<QLineEdit>(main(), "JumpTo_Edt")->setText("zzz");
    const int beeps = desktop.beeps;
    // If the Return release that closed the box jumped again, it would beep a second time.
    pressElsewhereReleaseHere(Qt::Key_Return, control<QLineEdit>(main(), "JumpTo_Edt"));
    EXPECT_EQ(desktop.beeps, beeps) << "no second jump";
    QTest::keyClick(control<QLineEdit>(main(), "JumpTo_Edt"), Qt::Key_Return);
    EXPECT_EQ(desktop.beeps, beeps + 1) << "Enter pressed in the box jumps";
}

// After a jump the focus may be anywhere, so keypad 1 goes to whichever widget holds it. The level
// must become "A", and the jump box must not get a digit typed into it.
TEST_F(KeysTest, KeypadDigitsMarkTheWordRightAfterAJump)
{
    control<QLineEdit>(main(), "JumpTo_Edt")->setFocus();
    control<QLineEdit>(main(), "JumpTo_Edt")->setText("bamboo");
    QTest::keyClick(control<QLineEdit>(main(), "JumpTo_Edt"), Qt::Key_Return);
    ASSERT_EQ(shownWord(), "bamboo");
    // A null focus widget would make the key click meaningless, hence the ASSERT before it.
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(level(), "A");
    EXPECT_EQ(control<QLineEdit>(main(), "JumpTo_Edt")->text(), "bamboo");
}

TEST_F(KeysTest, KeypadDigitsMarkTheWordInReadOnlyPanesAndStayDigitsInTextBoxes)
{
    // The cases run in order and the level carries over from one case to the next. The memos set
    // "A" and then "C". The two line edits keep "C", because there the digit is typed.
    struct Case {
        QWidget *target;
        Qt::Key key;
        const char *level;
    };
    // The new line edit has Config_TS as its parent, which owns it and deletes it with the window.
    // It stands for any text box where a value is typed.
    auto *editable = new QLineEdit(control<QWidget>(main(), "Config_TS")); // a value being typed
    const Case cases[] = {
        {control<QPlainTextEdit>(main(), "EnglishMeanings_Memo"), Qt::Key_1, "A"},
        {control<QPlainTextEdit>(main(), "ExampleItems_Memo"), Qt::Key_3, "C"},
        {control<QLineEdit>(main(), "JumpTo_Edt"), Qt::Key_2, "C"}, // typed into the box: the level stays
        {editable, Qt::Key_2, "C"},
    };
    for (const Case &c : cases) {
        QTest::keyClick(c.target, c.key, Qt::KeypadModifier);
        EXPECT_EQ(level(), c.level) << c.target->objectName().toStdString();
    }
    // The keypad 2 from the third case ends up as text in the jump box.
    EXPECT_TRUE(control<QLineEdit>(main(), "JumpTo_Edt")->text().endsWith("2"));
}

TEST_F(KeysTest, WithoutAKeypadOrWithNumLockOffTheDigitsStillMarkAndNeverJump)
{
    // The levels build on each other. "2" gives B, keypad Page Down C, keypad End A, keypad Down
    // B. The Goto box, the list and Alt+1 leave B, and "1" ends at A.
    struct Case {
        const char *name;
        QWidget *target;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *level; // afterwards
    };
    auto *soundBox = control<QCheckBox>(main(), "Sound_Chk");
    auto *jump = control<QLineEdit>(main(), "JumpTo_Edt");
    auto *speed = control<QComboBox>(main(), "Speed_Cbo");
    const Case cases[] = {
        {"2 above the letters", soundBox, Qt::Key_2, Qt::NoModifier, "B"},
        {"keypad 3 with Num Lock off (Page Down)", soundBox, Qt::Key_PageDown, Qt::KeypadModifier, "C"},
        {"keypad 1 with Num Lock off (End)", soundBox, Qt::Key_End, Qt::KeypadModifier, "A"},
        {"keypad 2 with Num Lock off (Down)", control<QPlainTextEdit>(main(), "ExampleItems_Memo"), Qt::Key_Down,
         Qt::KeypadModifier, "B"},
        {"3 in the Goto box is typed", jump, Qt::Key_3, Qt::NoModifier, "B"},
        {"1 in a list chooses from it", speed, Qt::Key_1, Qt::NoModifier, "B"},
        {"Alt+1 is no mark", soundBox, Qt::Key_1, Qt::AltModifier, "B"},
        {"1 above the letters", soundBox, Qt::Key_1, Qt::NoModifier, "A"},
    };
    for (const Case &c : cases) {
        // The keys go to the control with the focus, as from the keyboard.
        auto *tabs = control<QTabWidget>(main(), "Word_PC");
        // A key only reaches a control on the current page, so the combo's page (Config_TS) or the
        // property page is shown before the focus is set.
        tabs->setCurrentWidget(c.target == speed ? control<QWidget>(main(), "Config_TS")
                                                 : control<QWidget>(main(), "Property_TS"));
        c.target->setFocus();
        QTest::keyClick(c.target, c.key, c.modifiers);
        EXPECT_EQ(level(), c.level) << c.name;
        // The word must stay "abandon", the first word of the list, in every case: Page Down and
        // End on the keypad mark the word and never move.
        EXPECT_EQ(program->dm().Word_Q->text("Word"), "abandon") << c.name << ": no jump";
    }
    EXPECT_TRUE(jump->text().endsWith("3"));
    // A word can be said by speech or by a sound file, so the two counters are added; one press of
    // 0 must raise the sum by exactly one.
    const auto saidBefore = speech.said.size() + sound.played.size();
    QTest::keyClick(soundBox, Qt::Key_0);
    EXPECT_EQ(speech.said.size() + sound.played.size(), saidBefore + 1) << "0 says the word once";
}

// Each word's count and its rows in the log, "count/rows".
QString countAndLog(TestDb &db, const QString &word)
{
    // Both placeholders are ?1, so one bind fills them. A missing ShowCount counts as 0. A word
    // with no Words row gives an empty string; ShowCount 3 with 3 log rows gives "3/3".
    Statement st = db.db().prepare(QStringLiteral(
        "select coalesce(ShowCount, 0), (select count(*) from ShowLog where Word = ?1) from Words where Word = ?1"));
    st.bind(1, word);
    return st.step() ? QStringLiteral("%1/%2").arg(st.columnInt64(0)).arg(st.columnInt64(1)) : QString();
}

// This runs for each of three check boxes. End jumps to "zoo" and records exactly one showing:
// ShowCount, the log rows and the session counter each rise by one. Home returns to "abandon", and
// a further Home beeps once.
TEST_F(KeysTest, HomeAndEndMoveOnceAPressWhateverControlHasTheFocus)
{
    for (const char *name : {"Sound_Chk", "ShowTitle_Chk", "Extension_Chk"}) {
        SCOPED_TRACE(name);
        auto *box = control<QCheckBox>(main(), name);
        const QString zooBefore = countAndLog(db, "zoo");
        const int counter = program->mainForm().session().shownWordCounter();
        QTest::keyClick(box, Qt::Key_End);
        EXPECT_EQ(shownWord(), "zoo");
        // The count is the part before the slash; "2/2" before the jump gives 3, and "3/3" is then
        // expected.
        const int zooCount = zooBefore.section('/', 0, 0).toInt() + 1;
        EXPECT_EQ(countAndLog(db, "zoo"), QStringLiteral("%1/%1").arg(zooCount)) << "one showing, one log row";
        EXPECT_EQ(program->mainForm().session().shownWordCounter(), counter + 1);
        QTest::keyClick(box, Qt::Key_Home);
        EXPECT_EQ(shownWord(), "abandon");
        const int beeps = desktop.beeps;
        QTest::keyClick(box, Qt::Key_Home);
        EXPECT_EQ(desktop.beeps, beeps + 1) << "one beep at the first word";
    }
}

// Tab in the memory-help memo moves the focus on and adds no tab character. The toolbar buttons
// and the level radio buttons can be reached with Tab, and the buttons have accessible names.
TEST_F(KeysTest, TabLeavesTheTipsAsTheyAreAndReachesTheButtons)
{
    auto *tips = control<QPlainTextEdit>(main(), "MemoryHelp_DBMemo");
    tips->setFocus();
    const QString before = tips->toPlainText();
    QTest::keyClick(tips, Qt::Key_Tab);
    EXPECT_EQ(tips->toPlainText(), before) << "no tab character in the learner's tip";
    EXPECT_NE(QApplication::focusWidget(), tips) << "Tab moves on";
    // After moving to another word the tip's word must not be flagged IsChanged, which shows that
    // the Tab made no edit.
    main().NextWord();
    EXPECT_FALSE(db.value("abandon", "IsChanged").toBool());
    // The toolbar and the level buttons are on the Tab chain, and named.
    for (const char *name : {"Run_Btn", "Next_Btn", "Help_Btn"}) {
        auto *button = control<QToolButton>(main(), name);
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus) << name;
        EXPECT_FALSE(button->accessibleName().isEmpty()) << name;
    }
    auto *levels = control<QWidget>(main(), "LearnLevel_Grp");
    // The loop covers every radio button in the level group, however many it has.
    for (QRadioButton *b : levels->findChildren<QRadioButton *>())
        EXPECT_TRUE(b->focusPolicy() & Qt::TabFocus) << b->text().toStdString();
}

// The QAction for Next is found by its enum value and named "NextWord_Act"; triggering it shows
// "abstract". The stored level is checked after the next Next, and Undo then puts back the level
// from before.
TEST_F(KeysTest, EachLearnerActionIsOneActionOfTheWindow)
{
    // The keys reach the same action a menu or a button would trigger.
    QAction *next = main().studyAction(TStudyAction::Next);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->objectName(), "NextWord_Act");
    next->trigger();
    EXPECT_EQ(shownWord(), "abstract");
    // "1" above the letters, pressed on a check box, marks the shown word "abstract" as A.
    QTest::keyClick(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_1);
    main().studyAction(TStudyAction::Next)->trigger();
    EXPECT_EQ(db.value("abstract", "LearnLevel").toString(), "A");
    main().studyAction(TStudyAction::Undo)->trigger();
    EXPECT_EQ(db.value("abstract", "LearnLevel").toString(), "C") << "it was New before";
    // The study keys act on their release only: a press alone does nothing.
    const QString before = shownWord();
    // Page Down without the keypad flag means Next; nothing moves until its release.
    QTest::keyPress(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_PageDown);
    EXPECT_EQ(shownWord(), before);
    QTest::keyRelease(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_PageDown);
    EXPECT_NE(shownWord(), before);
}

} // namespace
