// Progress is never lost or put on the wrong word: a locked database, a
// run behind dialogs, and clearing a set while keys are pressed.

#include "Controls.h"
#include "MainFixture.h"
#include "study/uStudySession.h"

#include "data/uDataSet.h"
#include "data/uWordDM.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace lex;
using lex::test::MainTest;

namespace {

// Checks that study progress stays on the right word when the main window is under strain. The
// three cases are a second connection holding a write lock, timer ticks that arrive while a modal
// dialog is open or the session is walking the set, and clearing marks across a whole word set.
// SetUp chooses the CET-4 list, so each test starts on abandon, then abstract, bamboo and book.
// Errors, questions and infos are read back from the fake desktop. Stored values are read through
// db.value only after a later NextWord, because the tests expect writes to land with the next
// showing.
class NothingLostTest : public MainTest {
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        // The assertions below depend on the order of this list.
        selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    }
    // Word_Q is the dataset whose current record the view must match, so comparing its Word field
    // with the label shows whether the two drifted apart while writes failed.
    TDataSet *q() { return program->dm().Word_Q; }
};

TEST_F(NothingLostTest, ALockedDatabaseKeepsTheViewOnTheRecordAndWritesEverythingLater)
{
    ASSERT_EQ(shownWord(), "abandon");
    SqliteDb other; // Lexmigrate, say, in the middle of an import
    other.open(db.dbPath(), SqliteDb::Mode::ReadWrite);
    // BEGIN IMMEDIATE takes SQLite's reserved lock on the same file, so the program's writes fail
    // until the ROLLBACK below, while reads still work.
    other.exec("BEGIN IMMEDIATE");

    main().NextWord();
    EXPECT_EQ(shownWord(), q()->text("Word")) << "the view follows the record";
    EXPECT_EQ(shownWord(), "abstract");
    EXPECT_TRUE(control<QLabel>(main(), "WordIndex_Lab")->text().startsWith("2 of")) << control<QLabel>(main(), "WordIndex_Lab")->text().toStdString();
    ASSERT_EQ(desktop.errors.size(), 1);
    EXPECT_TRUE(desktop.errors[0].contains("in use by another program")) << desktop.errors[0].toStdString();
    // The keypad 1 goes to the check box but still reaches the level key. The result below is
    // level A on abstract, the word on show, not on abandon.
    QTest::keyClick(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_1, Qt::KeypadModifier); // marks the word on show
    main().NextWord();
    EXPECT_EQ(shownWord(), "bamboo");
    EXPECT_EQ(desktop.errors.size(), 1) << "told once, not at every word";
    EXPECT_EQ(db.value("abstract", "LearnLevel").toString(), "C") << "nothing written while locked";

    // Once the lock is released, the next NextWord must write out everything that was held back,
    // in the order it happened.
    other.exec("ROLLBACK");
    main().NextWord();
    EXPECT_EQ(db.value("abstract", "LearnLevel").toString(), "A") << "the level landed on the word shown";
    EXPECT_EQ(db.value("bamboo", "LearnLevel").toString(), "B");
    for (const char *word : {"abstract", "bamboo", "book"})
        EXPECT_EQ(db.value(word, "ShowCount").toInt(), QString(word) == "book" ? 5 : 1) << word;
}

TEST_F(NothingLostTest, ARunWaitsBehindDialogsAndLongTasks)
{
    // Starting the run means each Word_TimerTimer call would normally advance one word.
    main().Run_BtnClick();
    const QString first = shownWord();
    QDialog dialog(&main());
    dialog.setModal(true);
    dialog.show();
    main().Word_TimerTimer();
    EXPECT_EQ(shownWord(), first) << "no showing behind a dialog";
    dialog.close();
    // A tick while the session walks is skipped, not queued, so one tick after setWalking(false)
    // is needed before the word changes.
    main().session().setWalking(true); // an export walking the set
    main().Word_TimerTimer();
    main().session().setWalking(false);
    EXPECT_EQ(shownWord(), first);
    main().Word_TimerTimer();
    EXPECT_NE(shownWord(), first) << "the run goes on afterwards";
    EXPECT_EQ(db.value(first, "ShowCount").toInt(), QString(first) == "book" ? 5 : 1);
}

TEST_F(NothingLostTest, ClearingNamesHowManyWordsItTouchesAndHowManyItCleared)
{
    // One yes for each of the two questions that ClearWordSetMarks(true, true) asks, so the clear
    // goes ahead.
    desktop.answers = {true, true};
    main().ClearWordSetMarks(true, true);
    ASSERT_EQ(desktop.questions.size(), 2);
    EXPECT_TRUE(desktop.questions[0].contains("8 words")) << desktop.questions[0].toStdString();
    ASSERT_EQ(desktop.infos.size(), 1);
    EXPECT_TRUE(desktop.infos[0].contains("cleared for 8 words")) << desktop.infos[0].toStdString();
    main().NextWord(); // written with the next showing
    // C is the level abstract held before it was marked, so all 8 CET-4 words end back at it.
    EXPECT_EQ(db.count("LearnLevel = 'C' and IsInCET_4"), 8);
}

} // namespace
