// Keys as the window system delivers them: a press and its release may
// reach different windows, and the keypad's digits study the word unless
// the learner is typing a value.

#include "Controls.h"
#include "MainFixture.h"

#include "data/uDataSet.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>

using namespace lex;
using lex::test::MainTest;

namespace {

class KeysTest : public MainTest {
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
        QApplication::setActiveWindow(&main());
    }
    QString level() { return program->dm().Word_Q->text("LearnLevel"); }
    // A press that goes to another window and closes it; its release then
    // reaches the main window, where the focus has gone back.
    void pressElsewhereReleaseHere(Qt::Key key, QWidget *here)
    {
        QMessageBox box(QMessageBox::Warning, "Lexomancer", "Word not found", QMessageBox::Ok, &main());
        box.show();
        QTest::keyPress(&box, key);
        EXPECT_FALSE(box.isVisible()) << "the press closes the box";
        QTest::keyRelease(here, key);
    }
};

TEST_F(KeysTest, EscThatClosedADialogLeavesTheWindowAsItWas)
{
    pressElsewhereReleaseHere(Qt::Key_Escape, control<QCheckBox>(main(), "Sound_Chk"));
    EXPECT_FALSE(main().isMinimized());
    const QString before = shownWord();
    QTest::keyClick(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_NE(shownWord(), before) << "the window still studies";

    QTest::keyClick(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_Escape);
    EXPECT_TRUE(main().isMinimized()) << "Esc pressed and released here";
}

TEST_F(KeysTest, EnterThatClosedAnErrorBoxDoesNotJumpAgain)
{
    control<QLineEdit>(main(), "JumpTo_Edt")->setText("zzz");
    const int beeps = desktop.beeps;
    pressElsewhereReleaseHere(Qt::Key_Return, control<QLineEdit>(main(), "JumpTo_Edt"));
    EXPECT_EQ(desktop.beeps, beeps) << "no second jump";
    QTest::keyClick(control<QLineEdit>(main(), "JumpTo_Edt"), Qt::Key_Return);
    EXPECT_EQ(desktop.beeps, beeps + 1) << "Enter pressed in the box jumps";
}

TEST_F(KeysTest, KeypadDigitsMarkTheWordRightAfterAJump)
{
    control<QLineEdit>(main(), "JumpTo_Edt")->setFocus();
    control<QLineEdit>(main(), "JumpTo_Edt")->setText("bamboo");
    QTest::keyClick(control<QLineEdit>(main(), "JumpTo_Edt"), Qt::Key_Return);
    ASSERT_EQ(shownWord(), "bamboo");
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(level(), "A");
    EXPECT_EQ(control<QLineEdit>(main(), "JumpTo_Edt")->text(), "bamboo");
}

TEST_F(KeysTest, KeypadDigitsMarkTheWordInReadOnlyPanesAndStayDigitsInTextBoxes)
{
    struct Case {
        QWidget *target;
        Qt::Key key;
        const char *level;
    };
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
    EXPECT_TRUE(control<QLineEdit>(main(), "JumpTo_Edt")->text().endsWith("2"));
}

} // namespace
