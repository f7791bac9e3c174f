// The study loop: moves, run mode, jumps and the keyboard.

#include "Controls.h"
#include "MainFixture.h"
#include "study/uStudySession.h"

#include "app/FocusFrame.h"
#include "widgets/uDBControls.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace lex;
using lex::test::MainTest;

namespace {

// Fixture that opens the list before each test, so every test starts with the set at its first
// word, abandon. The tests show the set in alphabetical order: abandon, abstract, bamboo, book and
// so on to zoo.
class StudyTest : public MainTest {
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    }
    QString word() { return shownWord(); }
    // The word set's cursor. Its current record is the word on show, and its LearnLevel field is
    // what the level keys and buttons edit.
    TDataSet *q() { return program->dm().Word_Q; }
};

TEST_F(StudyTest, StepsThroughTheSetAndBeepsAtBothEnds)
{
    // The set opens on its first word, so Prior has nowhere to go and only beeps.
    main().PriorWord();
    EXPECT_EQ(desktop.beeps, 1) << "nothing before the first word";
    main().NextWord();
    EXPECT_EQ(word(), "abstract");
    EXPECT_TRUE(control<QToolButton>(main(), "Prior_Btn")->isEnabled());
    // On the last word, Next is disabled while Prior stays enabled.
    main().LastWordOfSet();
    EXPECT_EQ(word(), "zoo");
    EXPECT_FALSE(control<QToolButton>(main(), "Next_Btn")->isEnabled());
    EXPECT_EQ(db.value("zoo", "ShowCount").toInt(), 1) << "an empty count counts as none";

    // The session counter counts showings on screen, while ShowCount counts words reached. The
    // step to eof raises only the session counter, and only a further Next beeps.
    const int counter = main().session().shownWordCounter();
    main().NextWord(); // past the end: shown again, not counted
    EXPECT_TRUE(q()->eof());
    EXPECT_EQ(main().session().shownWordCounter(), counter + 1);
    EXPECT_EQ(word(), "zoo");
    EXPECT_EQ(db.value("zoo", "ShowCount").toInt(), 1);
    EXPECT_EQ(desktop.beeps, 1);
    main().NextWord();
    EXPECT_EQ(desktop.beeps, 2) << "a second Next beeps";
    // First goes back to abandon without a sound, but First on the first word beeps, which makes
    // the third beep.
    main().FirstWord();
    EXPECT_EQ(word(), "abandon");
    main().FirstWord();
    EXPECT_EQ(desktop.beeps, 3);
}

TEST_F(StudyTest, ARunEndsOnTheTickPastTheLastWordAndLeavesTheButtonsRunning)
{
    main().ApplyLetterFilter("B"); // bamboo, book
    // Speed_Cbo holds seconds per word, so "3" gives a 3000 ms word timer.
    control<QComboBox>(main(), "Speed_Cbo")->setCurrentText("3");
    main().Run_BtnClick();
    EXPECT_TRUE(control<QTimer>(main(), "Word_Timer")->isActive());
    EXPECT_EQ(control<QTimer>(main(), "Word_Timer")->interval(), 3000);
    EXPECT_FALSE(control<QToolButton>(main(), "Run_Btn")->isEnabled());
    EXPECT_TRUE(control<QToolButton>(main(), "Pause_Btn")->isEnabled());
    // Word_TimerTimer is called directly instead of waiting for the timer, so each call is exactly
    // one tick.
    main().Word_TimerTimer();
    EXPECT_EQ(word(), "book");
    EXPECT_TRUE(control<QTimer>(main(), "Word_Timer")->isActive()) << "the last word gets its full interval";
    main().Word_TimerTimer();
    // The tick past book stops the timer but leaves Run disabled and Pause enabled. Pause is then
    // the way out of the run, and it beeps.
    EXPECT_FALSE(control<QTimer>(main(), "Word_Timer")->isActive());
    EXPECT_FALSE(control<QToolButton>(main(), "Run_Btn")->isEnabled());
    EXPECT_TRUE(control<QToolButton>(main(), "Pause_Btn")->isEnabled());
    const int beeps = desktop.beeps;
    main().Pause_BtnClick();
    EXPECT_EQ(desktop.beeps, beeps + 1) << "Stop after the end beeps";
    EXPECT_TRUE(control<QToolButton>(main(), "Run_Btn")->isEnabled());
}

TEST_F(StudyTest, AMinimisedWindowDoesNotAdvance)
{
    main().Run_BtnClick();
    // While the window is minimised, a tick neither moves on nor stops the timer. The run goes on
    // once the window is normal again.
    main().showMinimized();
    main().Word_TimerTimer();
    EXPECT_EQ(word(), "abandon");
    EXPECT_TRUE(control<QTimer>(main(), "Word_Timer")->isActive());
    main().showNormal();
    main().Word_TimerTimer();
    EXPECT_EQ(word(), "abstract");
}

TEST_F(StudyTest, ATickThatComesWhileAWordIsShownDoesNotMoveOn)
{
    main().Run_BtnClick();
    int ticksInside = 0;
    // The word is spoken inside its own showing, so a tick fired from the speech callback
    // re-enters the tick handler. That nested tick must be ignored, which leaves abstract shown
    // and counted once.
    speech.onSpeak = [&] {
        ++ticksInside;
        main().Word_TimerTimer();
    };
    main().Word_TimerTimer();
    ASSERT_GE(ticksInside, 1) << "the word is said within its showing";
    EXPECT_EQ(word(), "abstract");
    EXPECT_EQ(db.value("abstract", "ShowCount").toInt(), 1);
    speech.onSpeak = nullptr;
    main().Word_TimerTimer();
    EXPECT_NE(word(), "abstract") << "the next tick moves on";
}

// The word timer is the speed in milliseconds. The sound intervals in the table fit (word interval
// − 400 ms) / times, rounded. For example, speed 15 said 3 times gives 14600 / 3 = 4866.7, so
// 4867, and speed 1 said 10 times gives 600 / 10 = 60.
TEST_F(StudyTest, PaceSetsBothTimers)
{
    struct Case {
        const char *speed, *times;
        int word, sound;
    };
    for (const Case &c : {Case{"15", "3", 15000, 4867}, Case{"1", "1", 1000, 600}, Case{"3", "2", 3000, 1300},
                          Case{"2", "7", 2000, 229}, Case{"4", "8", 4000, 450}, Case{"1", "10", 1000, 60},
                          Case{"3", "3", 3000, 867}}) {
        control<QComboBox>(main(), "Speed_Cbo")->setCurrentText(c.speed);
        control<QComboBox>(main(), "SoundTimes_Cbo")->setCurrentText(c.times);
        EXPECT_EQ(control<QTimer>(main(), "Word_Timer")->interval(), c.word) << c.speed;
        EXPECT_EQ(control<QTimer>(main(), "Sound_Timer")->interval(), c.sound) << c.speed << "/" << c.times;
        EXPECT_EQ(program->settings().SpeedSecondsPerWord, QString(c.speed).toInt());
    }
}

TEST_F(StudyTest, KeysMoveMarkAndRun)
{
    // Study keys are sent as key releases to the sound check box. The keypad modifier matters,
    // since the same keys on the main keyboard do nothing.
    auto release = [&](QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyRelease(w, key, mods);
    };
    // From abandon, keypad + moves on to abstract, PageDown to bamboo, and keypad - back to
    // abstract.
    release(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(word(), "abstract");
    release(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_PageDown);
    EXPECT_EQ(word(), "bamboo");
    release(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(word(), "abstract");
    release(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_Minus); // the main minus key is no move
    EXPECT_EQ(word(), "abstract");

    // Keypad 2 marks the word B and turns the level frame grey, and keypad 1 marks it A.
    release(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_2, Qt::KeypadModifier);
    EXPECT_EQ(q()->text("LearnLevel"), "B");
    EXPECT_EQ(control<TFocusFrame>(main(), "LevelFrame")->penColor(), QColor(100, 100, 100));
    release(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_2); // the main 2 marks nothing
    release(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(q()->text("LearnLevel"), "A");

    // Keypad + in the jump box moves on and types nothing.
    control<QLineEdit>(main(), "JumpTo_Edt")->setFocus();
    control<QLineEdit>(main(), "JumpTo_Edt")->setText("ab");
    QTest::keyClick(control<QLineEdit>(main(), "JumpTo_Edt"), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(control<QLineEdit>(main(), "JumpTo_Edt")->text(), "ab");
    EXPECT_EQ(word(), "bamboo");

    // F2 copies the shown word to the clipboard, F5 starts the run, F6 stops it, and F8 leaves the
    // extension box unchecked.
    release(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_F2);
    EXPECT_EQ(QApplication::clipboard()->text(), "bamboo");
    release(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_F5);
    EXPECT_TRUE(control<QTimer>(main(), "Word_Timer")->isActive());
    release(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_F6);
    EXPECT_FALSE(control<QTimer>(main(), "Word_Timer")->isActive());
    release(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_F8);
    EXPECT_FALSE(control<QCheckBox>(main(), "Extension_Chk")->isChecked());
}

// While the jump box has focus, keypad digits are text: the box reads 12 and abandon gets no new
// level.
TEST_F(StudyTest, KeypadDigitsTypedIntoTheJumpBoxStayDigits)
{
    control<QLineEdit>(main(), "JumpTo_Edt")->setFocus();
    control<QLineEdit>(main(), "JumpTo_Edt")->clear();
    QTest::keyClick(control<QLineEdit>(main(), "JumpTo_Edt"), Qt::Key_1, Qt::KeypadModifier);
    QTest::keyClick(control<QLineEdit>(main(), "JumpTo_Edt"), Qt::Key_2, Qt::KeypadModifier);
    EXPECT_EQ(control<QLineEdit>(main(), "JumpTo_Edt")->text(), "12");
    EXPECT_EQ(q()->text("LearnLevel"), "A") << "abandon keeps its level";
}

TEST_F(StudyTest, JumpsToAWordPrefix)
{
    // Return in the jump box goes to the first word that starts with the typed text, here book for
    // bo.
    control<QLineEdit>(main(), "JumpTo_Edt")->setText("bo");
    QTest::keyClick(control<QLineEdit>(main(), "JumpTo_Edt"), Qt::Key_Return);
    EXPECT_EQ(word(), "book");
    // No word starts with un, so the jump keeps book and beeps.
    control<QLineEdit>(main(), "JumpTo_Edt")->setText("un");
    main().JumpToWord();
    EXPECT_EQ(word(), "book");
    EXPECT_EQ(desktop.beeps, 1);
}

} // namespace
