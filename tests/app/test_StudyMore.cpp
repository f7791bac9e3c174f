// Jumps in a larger set, reopening the last set, file-set runs, and the
// learning levels as they reach the database.

#include "Controls.h"
#include "MainFixture.h"
#include "study/uStudySession.h"
#include "app/uProgressPage.h"

#include "app/FocusFrame.h"
#include "widgets/uDBControls.h"
#include "widgets/uDBGrid.h"
#include "tools/uSearchPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QAction>
#include <QMenu>
#include "data/uWordSql.h"
#include "wordsets/uWordSetCondition.h"

using namespace lex;
using lex::test::MainTest;

namespace {

// Fills the database with 300 list words: w001 to w298, plus unable and under. In alphabetical
// order unable and under come first, so word wNNN sits at position NNN + 2.
class LargeSetTest : public MainTest {
protected:
    void fillDatabase() override
    {
        // All 300 inserts go into one transaction.
        db.db().exec("BEGIN");
        // The number is padded to three digits, so 7 gives w007 and string order matches numeric
        // order.
        for (int i = 1; i <= 298; ++i)
            db.addWord(QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0')), {{"IsInCET_4", true}});
        db.addWord("unable", {{"IsInCET_4", true}});
        db.addWord("under", {{"IsInCET_4", true}});
        db.db().exec("COMMIT");
    }
    QString word() { return shownWord(); }
};

TEST_F(LargeSetTest, JumpsByPositionAndByWord)
{
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    // The count is 298 numbered words plus unable and under.
    ASSERT_EQ(main().session().setCount(), 300);
    // Run is disabled first, to check that a jump enables it again.
    control<QToolButton>(main(), "Run_Btn")->setEnabled(false);
    // A number jumps by position. Position 120 is w118, because unable and under take positions 1
    // and 2.
    control<QLineEdit>(main(), "JumpTo_Edt")->setText("120");
    main().JumpToWord();
    EXPECT_EQ(program->dm().Word_Q->recNo(), 120);
    EXPECT_EQ(word(), "w118");
    EXPECT_TRUE(control<QToolButton>(main(), "Run_Btn")->isEnabled());
    EXPECT_EQ(db.value("w118", "ShowCount").toInt(), 1);
    EXPECT_EQ(db.value("unable", "ShowCount").toInt(), 1) << "only the first showing of the set";

    // 500 is past the 300 words, so the jump stops at the last one, w298, and beeps.
    control<QLineEdit>(main(), "JumpTo_Edt")->setText("500");
    main().JumpToWord();
    EXPECT_EQ(word(), "w298") << "a jump past the end shows the last word";
    EXPECT_EQ(desktop.beeps, 1);

    // Text that is not a number jumps to the first word with that prefix, here unable.
    control<QLineEdit>(main(), "JumpTo_Edt")->setText("un");
    main().JumpToWord();
    EXPECT_EQ(word(), "unable");
}

TEST_F(LargeSetTest, EnterInTheJumpBoxAfterAStartReopensTheLastSetAtTheLastWord)
{
    // Settings as a previous session left them: a stored condition with a RandomNo order and
    // select type 0. No set is open in this test yet.
    program->settings().LastWordSetCondition = " 1 = 1  and IsInCET_4=True order by rnd(RandomNo)";
    program->settings().SelectType = 0;
    main().session().setSelectType(0);
    // Return with no set open reopens the stored set and jumps to w100, which sits at 100 + 2 =
    // 102.
    control<QLineEdit>(main(), "JumpTo_Edt")->setText("w100");
    QTest::keyClick(control<QLineEdit>(main(), "JumpTo_Edt"), Qt::Key_Return);
    EXPECT_EQ(word(), "w100");
    EXPECT_EQ(program->dm().Word_Q->recNo(), 102) << "alphabetical, whatever the stored order";
    EXPECT_EQ(db.value("w100", "ShowCount").toInt(), 1);
    EXPECT_EQ(main().session().setCount(), 300);
}

TEST_F(MainTest, AFileSetRunEndsWhenItShowsTheLastEntry)
{
    // A word list file. The line starting with ; is skipped, and entries split on | or on " - ".
    // nosuchword is kept although the database lacks it, which gives 3 entries.
    studyWordListFile("three.wdl", "; three words\nbook|a written work\nnosuchword|not in the database\nzoo - animals\n");
    EXPECT_EQ(main().windowTitle(), "three.wdl - Lexomancer");
    ASSERT_EQ(main().session().setCount(), 3);
    EXPECT_EQ(shownWord(), "book");
    // In a file set, the run stops on the tick that shows the last entry, one tick sooner than in
    // a database set, and with no beep.
    main().Run_BtnClick();
    main().Word_TimerTimer();
    EXPECT_EQ(shownWord(), "nosuchword");
    EXPECT_TRUE(control<QTimer>(main(), "Word_Timer")->isActive());
    main().Word_TimerTimer();
    EXPECT_EQ(shownWord(), "zoo");
    EXPECT_FALSE(control<QTimer>(main(), "Word_Timer")->isActive());
    EXPECT_EQ(desktop.beeps, 0);
    // book starts with a ShowCount of 4, as TheJumpBoxCodeAlsoOffersToClearLevels shows, and this
    // showing makes 5.
    EXPECT_EQ(db.value("book", "ShowCount").toInt(), 5);
}

// Opens the same list as the study tests, with abandon on show and marked A. Keypad 1, 2 and 3
// mark A, B and C, shown by a green, grey and orange frame.
class LevelTest : public MainTest {
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    }
    TDataSet *q() { return program->dm().Word_Q; }
};

TEST_F(LevelTest, ALevelSetByKeyReachesTheFileWithTheNextMove)
{
    // Puts the mark sound into the database folder, so the mark has a file to play.
    QFile::copy(QStringLiteral(LEX_DIST_DIR "/SetLearnLevel.wav"), QDir(db.folder()).filePath("SetLearnLevel.wav"));
    main().NextWord(); // abstract, level C
    // The key edits the record in the dataset. The write to the database waits for the post that
    // the next move makes.
    QTest::keyRelease(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_2, Qt::KeypadModifier);
    EXPECT_EQ(db.value("abstract", "LearnLevel").toString(), "C") << "not yet: the record is being edited";
    EXPECT_EQ(control<TFocusFrame>(main(), "LevelFrame")->penColor(), QColor(100, 100, 100));
    ASSERT_EQ(sound.played.size(), 1);
    EXPECT_TRUE(sound.played[0].endsWith("SetLearnLevel.wav"));
    main().NextWord();
    EXPECT_EQ(db.value("abstract", "LearnLevel").toString(), "B");

    // With the sound off, keypad 3 on bamboo marks C with no sound, and closing the window posts
    // the pending edit.
    control<QCheckBox>(main(), "Sound_Chk")->setChecked(false);
    QTest::keyRelease(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_3, Qt::KeypadModifier);
    EXPECT_EQ(sound.played.size(), 1) << "no sound with the switch off";
    main().close();
    EXPECT_EQ(db.value("bamboo", "LearnLevel").toString(), "C") << "closing writes it too";
}

TEST_F(LevelTest, TheLevelButtonCyclesMasteredGrayNew)
{
    struct Case {
        const char *before, *after;
    };
    // Each case sets the level, posts it, then clicks the button. The levels cycle A to B to C and
    // back to A, and an empty level stays empty.
    for (const Case &c : {Case{"A", "B"}, Case{"B", "C"}, Case{"C", "A"}, Case{"", ""}}) {
        q()->edit();
        q()->setValue("LearnLevel", c.before);
        q()->post();
        main().WordLevel_BtnClick();
        EXPECT_EQ(q()->text("LearnLevel"), c.after) << c.before;
        // The group index is the level's place in "ABC", so B gives 1, and no level gives -1.
        EXPECT_EQ(control<TDBRadioGroup>(main(), "LearnLevel_Grp")->itemIndex(), *c.after ? QString("ABC").indexOf(c.after) : -1) << c.before;
    }
}

TEST_F(LevelTest, ClickingTheLevelGroupMarksTheWord)
{
    // Button 2 is C. The frame turns orange at once, while the database gets C only when the next
    // move posts the record.
    control<TDBRadioGroup>(main(), "LearnLevel_Grp")->button(2)->click();
    EXPECT_EQ(q()->text("LearnLevel"), "C");
    EXPECT_EQ(control<TFocusFrame>(main(), "LevelFrame")->penColor(), QColor(255, 128, 64));
    main().NextWord();
    EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "C");
    EXPECT_EQ(control<TDBRadioGroup>(main(), "LearnLevel_Grp")->itemIndex(), 2) << "abstract is New";
}

TEST_F(LevelTest, MarksInTheStudyViewScheduleReviewsAndTheDueWordsFormASet)
{
    // Keypad 3 both marks C and rates the word Again, which creates a review row. The group click
    // that follows marks C as well.
    QTest::keyRelease(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_3, Qt::KeypadModifier); // abandon: New, Again
    control<TDBRadioGroup>(main(), "LearnLevel_Grp")->button(2)->click(); // the group marks too
    main().NextWord();
    main().NextWord();
    // After the two moves, only abandon has a review row, and it is due tomorrow.
    Statement reviews = db.db().prepare("select Word, Due from Review");
    ASSERT_TRUE(reviews.step());
    EXPECT_EQ(reviews.columnText(0), "abandon");
    EXPECT_EQ(reviews.columnText(1), QDate::currentDate().addDays(1).toString(Qt::ISODate)) << "Again: tomorrow";
    EXPECT_FALSE(reviews.step()) << "the words merely seen are not reviewed";

    // Two more words fall due today; the caption says so, and the set of the
    // due words has just them.
    db.db().exec("insert into Review values ('book', date('now','localtime'), 2, 5, 1, 0, '2026-01-01'),"
                 "('zoo', date('now','localtime','-3 days'), 2, 5, 1, 0, '2026-01-01')");
    // A move refreshes the caption, which now counts book due today and zoo overdue by three days,
    // 2 in all.
    main().NextWord();
    EXPECT_TRUE(control<QLabel>(main(), "WordIndex_Lab")->text().endsWith("\nDue today: 2"))
        << control<QLabel>(main(), "WordIndex_Lab")->text().toStdString();
    // The Due for Review list selects the words whose review is due by today, here book and zoo.
    selectWords([](QDialog *d) { chooseList(d, "Due for Review"); });
    EXPECT_EQ(wordsOfSet(), QStringList({"book", "zoo"}));
}

TEST_F(LevelTest, CtrlZTakesASlipBackButATextBoxKeepsItForItsText)
{
    // Shortcuts reach the active window.
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    // Keypad 3 turns abandon from A to C and leaves that mark as the session's undoable step.
    auto *soundBox = control<QCheckBox>(main(), "Sound_Chk");
    soundBox->setFocus();
    QTest::keyRelease(soundBox, Qt::Key_3, Qt::KeypadModifier); // abandon: Mastered to New
    ASSERT_EQ(q()->text("LearnLevel"), "C");
    ASSERT_EQ(main().session().undoable(), TStudySession::Undoable::Mark);
    // Keys through the window system, where shortcuts are found.
    QTest::keyClick(main().windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Z restores A in the record, the database, the group and the green frame at once.
    EXPECT_EQ(q()->text("LearnLevel"), "A");
    EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "A");
    EXPECT_EQ(control<TDBRadioGroup>(main(), "LearnLevel_Grp")->itemIndex(), 0);
    EXPECT_EQ(control<TFocusFrame>(main(), "LevelFrame")->penColor(), QColor(0, 128, 0));

    // When a focused text box has typing to undo, Ctrl+Z undoes the typing instead of the B mark
    // just made.
    QTest::keyRelease(soundBox, Qt::Key_2, Qt::KeypadModifier);
    auto *jump = control<QLineEdit>(main(), "JumpTo_Edt");
    jump->setFocus();
    jump->clear();
    QTest::keyClicks(jump, "abs");
    QTest::keyClick(main().windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(jump->text(), "") << "the box took its typing back";
    EXPECT_EQ(q()->text("LearnLevel"), "B") << "the mark stays";
}

TEST_F(LevelTest, AFoundWordOpensInTheStudyViewAndBackReturnsToTheSet)
{
    main().NextWord();
    main().NextWord();
    ASSERT_EQ(q()->text("Word"), "bamboo");
    auto *tabs = control<QTabWidget>(main(), "Word_PC");
    tabs->setCurrentWidget(control<QWidget>(main(), "Search_TS"));
    // The pattern spect* matches one word, spectator, which is outside the open set.
    auto *pattern = main().searchPage().SearchWord_Edt;
    pattern->setText("spect*");
    QTest::keyClick(pattern, Qt::Key_Return);
    auto *found = control<TDBGrid>(main(), "SearchWord_DBGrid");
    ASSERT_EQ(found->model()->rowCount(), 1);
    found->setCurrentIndex(found->model()->index(0, 0));
    QTest::keyClick(found, Qt::Key_Return); // as a double click does
    // Opening the found word switches to the property tab and makes a one-word set, with Back
    // visible.
    EXPECT_EQ(tabs->currentWidget(), control<QWidget>(main(), "Property_TS"));
    EXPECT_EQ(wordsOfSet(), QStringList({"spectator"})) << "a word outside the set";
    EXPECT_EQ(shownWord(), "spectator");
    EXPECT_TRUE(control<QToolButton>(main(), "Back_Btn")->isVisible());

    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    // Alt+Left goes back to the list set at bamboo. bamboo's ShowCount rises to 2, while abandon,
    // the set's first word, is not shown on the way.
    QTest::keyClick(main().windowHandle(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(q()->text("Word"), "bamboo") << "back at the word before";
    // Going back shows the word gone back to, and only that word.
    EXPECT_EQ(db.value("abandon", "ShowCount").toInt(), 1) << "the set's first word is not shown on the way";
    EXPECT_EQ(db.value("bamboo", "ShowCount").toInt(), 2);
    EXPECT_EQ(wordsOfSet().size(), 8) << "the CET-4 set";

    EXPECT_EQ(shownWord(), "bamboo");
    EXPECT_FALSE(control<QToolButton>(main(), "Back_Btn")->isVisible());
    EXPECT_FALSE(main().canGoBack());
}

TEST_F(LevelTest, TheProgressTabShowsTodaysShowingsAndMarksAsItOpens)
{
    // Keypad 2 marks abandon grey, and the two moves bring the day's showings to three.
    QTest::keyRelease(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_2, Qt::KeypadModifier); // abandon: Gray
    main().NextWord();
    main().NextWord(); // abandon, abstract, bamboo shown; the mark not yet written
    auto *tabs = control<QTabWidget>(main(), "Word_PC");
    // Opening the progress tab gathers the figures: today's row and each list's counts of levels.
    tabs->setCurrentWidget(control<QWidget>(main(), "Progress_TS"));
    const TProgress &shown = main().progressPage().shown();
    ASSERT_FALSE(shown.days.isEmpty());
    EXPECT_EQ(shown.days.last().day, QDate::currentDate());
    EXPECT_EQ(shown.days.last().shown, 3);
    EXPECT_EQ(shown.days.last().marked, 1) << "what waited to be written is counted";
    const auto cet4 = std::find_if(shown.lists.cbegin(), shown.lists.cend(),
                                   [](const TListLevels &l) { return l.name == "CET-4 Word List"; });
    ASSERT_NE(cet4, shown.lists.cend());
    EXPECT_EQ(cet4->gray, 2) << "abandon marked Gray, bamboo Gray";
    // New list names are used when the tab opens again, so the test leaves the tab and comes back
    // to it.
    program->settings().UserListNames = {"Verbs", "Idioms", "Travel", "Food"};
    tabs->setCurrentWidget(control<QWidget>(main(), "Property_TS"));
    tabs->setCurrentWidget(control<QWidget>(main(), "Progress_TS"));
    const TProgress &again = main().progressPage().shown();
    const auto idioms = std::find_if(again.lists.cbegin(), again.lists.cend(),
                                     [](const TListLevels &l) { return l.name == "Idioms"; });
    ASSERT_NE(idioms, again.lists.cend()) << "the learner's own name for list 2";
    EXPECT_EQ(idioms->total(), 2) << "o'clock and spectator";
    EXPECT_NE(control<QWidget>(main(), "Levels_Chart"), nullptr);
}

TEST_F(LevelTest, SpellingSaysTheWordHidesItAndRatesEachAnswer)
{
    // Entering the practice tab says the first word even with the sound off, and hides the word,
    // leaving its definition as the clue.
    control<QCheckBox>(main(), "Sound_Chk")->setChecked(false); // a spelling is said all the same
    const auto saidBefore = speech.said.size() + sound.played.size();
    auto *tabs = control<QTabWidget>(main(), "Word_PC");
    tabs->setCurrentWidget(control<QWidget>(main(), "Practice_TS")); // Spelling, the first mode
    EXPECT_EQ(speech.said.size() + sound.played.size(), saidBefore + 1) << "abandon is said";
    EXPECT_FALSE(control<QWidget>(main(), "RichWord_Lab")->isVisible()) << "the word is not shown";
    EXPECT_EQ(control<QLabel>(main(), "Definition_Lab")->text(), "v. give up");

    auto *answer = control<QLineEdit>(main(), "Answer_Edt");
    // The answer is compared without regard to case, so Abandon is right. The set moves on and
    // says the next word.
    QTest::keyClicks(answer, "Abandon");
    QTest::keyClick(answer, Qt::Key_Return);
    EXPECT_EQ(q()->text("Word"), "abstract") << "right: on to the next word";
    EXPECT_TRUE(control<QLabel>(main(), "Result_Lab")->text().contains("Right: abandon"));
    EXPECT_EQ(speech.said.size() + sound.played.size(), saidBefore + 2) << "abstract is said";

    // A wrong answer shows the word with the wrong letter marked, along with its meaning. A second
    // Return moves on, scoring 1 right out of 2.
    QTest::keyClicks(answer, "abstrakt");
    QTest::keyClick(answer, Qt::Key_Return);
    EXPECT_EQ(q()->text("Word"), "abstract") << "wrong: the word is shown first";
    EXPECT_TRUE(control<QLabel>(main(), "Result_Lab")->text().contains(">c</span>"))
        << control<QLabel>(main(), "Result_Lab")->text().toStdString();
    EXPECT_TRUE(control<QLabel>(main(), "Result_Lab")->text().contains("not concrete")) << "with its meaning";
    QTest::keyClick(answer, Qt::Key_Return);
    EXPECT_EQ(q()->text("Word"), "bamboo");
    EXPECT_EQ(control<QLabel>(main(), "Score_Lab")->text(), "Right: 1 of 2");

    // Returns the due date of a word's review row, or an empty string when the word has no row.
    const auto due = [this](const char *word) {
        Statement st = db.db().prepare("select Due from Review where Word = ?1");
        st.bind(1, QString::fromLatin1(word));
        return st.step() ? st.columnText(0) : QString();
    };
    const QDate today = QDate::currentDate();
    // A right first answer schedules the review 14 days ahead and a wrong one tomorrow. Neither
    // answer changes LearnLevel.
    EXPECT_EQ(due("abandon"), today.addDays(14).toString(Qt::ISODate)) << "right at once: Easy";
    EXPECT_EQ(due("abstract"), today.addDays(1).toString(Qt::ISODate)) << "wrong: Again";
    EXPECT_EQ(q()->text("LearnLevel"), "B") << "an answer leaves the level";

    tabs->setCurrentWidget(control<QWidget>(main(), "Property_TS"));
    EXPECT_TRUE(control<QWidget>(main(), "RichWord_Lab")->isVisible()) << "the word is back";
}

TEST_F(LevelTest, TheFrameKeepsItsColourWhileSwitchedOff)
{
    EXPECT_EQ(control<TFocusFrame>(main(), "LevelFrame")->penColor(), QColor(0, 128, 0)) << "abandon is Mastered";
    // Hiding the frame freezes its colour. Keypad 3 marks C, but the pen stays green even after
    // the frame is shown again.
    control<QCheckBox>(main(), "ShowWordLevelFrame_Chk")->click();
    EXPECT_FALSE(control<TFocusFrame>(main(), "LevelFrame")->isVisible());
    QTest::keyRelease(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_3, Qt::KeypadModifier);
    EXPECT_EQ(control<TFocusFrame>(main(), "LevelFrame")->penColor(), QColor(0, 128, 0));
    control<QCheckBox>(main(), "ShowWordLevelFrame_Chk")->click();
    EXPECT_TRUE(control<TFocusFrame>(main(), "LevelFrame")->isVisible());
    EXPECT_EQ(control<TFocusFrame>(main(), "LevelFrame")->penColor(), QColor(0, 128, 0)) << "the old colour until the next move";
}

TEST_F(LevelTest, TheFilterShowsOnlyTheChosenLevels)
{
    struct Case {
        int item;
        int count;
    };
    // The filter is turned on. The first three counts add up to the unfiltered 8, and each later
    // count is the sum of two of them, for example 6 = 1 + 5.
    control<QCheckBox>(main(), "Filter_Chk")->click();
    for (const Case &c : {Case{0, 2}, Case{1, 1}, Case{2, 5}, Case{3, 6}, Case{4, 3}, Case{5, 7}}) {
        control<QComboBox>(main(), "Filter_Cbo")->setCurrentIndex(c.item);
        EXPECT_EQ(main().session().setCount(), c.count) << control<QComboBox>(main(), "Filter_Cbo")->currentText().toStdString();
    }
    control<QCheckBox>(main(), "Filter_Chk")->click();
    EXPECT_EQ(main().session().setCount(), 8);
}

TEST_F(LevelTest, ClearingCountsLeavesTheCurrentWordAtOne)
{
    main().NextWord();
    main().NextWord(); // bamboo
    // One queued answer, yes, for the one confirmation the action asks.
    desktop.answers = {true};
    // Clearing sets every count in the set to 0 except the shown word's, which is set to 1: bamboo
    // gets 1 and the other 7 words get 0.
    main().ClearShowTimes_BtnClick();
    EXPECT_EQ(desktop.questions.size(), 1);
    EXPECT_EQ(db.value("bamboo", "ShowCount").toInt(), 1);
    EXPECT_EQ(db.count("IsInCET_4=True and ShowCount=0"), 7);
    EXPECT_EQ(shownWord(), "bamboo");
    EXPECT_EQ(main().windowTitle(), "CET-4 Word List - Lexomancer");
}

TEST_F(LevelTest, TheJumpBoxCodeAlsoOffersToClearLevels)
{
    // This text in the jump box makes the clear action ask a second question, about levels.
    control<QLineEdit>(main(), "JumpTo_Edt")->setText("DhpznSdnhFzdzn");
    desktop.answers = {false, true}; // counts no, levels yes
    main().ClearShowTimes_BtnClick();
    EXPECT_EQ(desktop.questions.size(), 2);
    // Clearing the levels sets every word of the list to C.
    EXPECT_EQ(db.count("IsInCET_4=True and LearnLevel<>'C'"), 0);
    EXPECT_EQ(db.value("book", "ShowCount").toInt(), 4) << "counts kept";
}

TEST_F(LevelTest, NothingIsClearedWhileTheMorphemeBrowserDrivesTheView)
{
    // While the morpheme tab drives the view, the clear action changes nothing, even with a yes
    // queued.
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Root_TS"));
    desktop.answers = {true};
    main().ClearWordLevel_BtnClick();
    EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "A");
}

} // namespace

namespace {

TEST_F(LevelTest, AUnitNarrowsTheSetToItsRange)
{
    // The unit file is written before start(), so the restarted program reads it. Unit 2 covers
    // the words from b to bz.
    QFile f(QDir(db.folder()).filePath("WordUnit.Ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[WordUnit]\nUnit 1=abandon-abstract\nUnit 2=b-bz\n");
    f.close();
    start();
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    // The menu holds the units followed by other items, and ends with Set Units...
    const QList<QAction *> items = control<QMenu>(main(), "WordUnit_PopMenu")->actions();
    ASSERT_GE(items.size(), 4);
    EXPECT_EQ(items[0]->text(), "Unit 1");
    EXPECT_EQ(items.last()->text(), "Set Units...");
    // items[1] is Unit 2. It adds the range 'b' <= Word and Word <= 'bz' to the set's SQL, which
    // leaves bamboo and book.
    items[1]->trigger();
    EXPECT_EQ(main().session().setCount(), 2) << "bamboo and book";
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_EQ(program->dm().Word_Q->sql(),
              wordSetSelectList(false) +
                  " and 1 = 1  and IsInCET_4=True  and  'b'<= Word  and  Word <= 'bz'order by word");
    // In a file set, choosing a unit is refused with one information message.
    main().session().setSelectType(kSelectFile);
    items[0]->trigger();
    EXPECT_EQ(desktop.infos.size(), 1);
}

} // namespace

namespace {

// Opens a word list file in which abandon has a Chinese meaning, book an English one, and zzyzx is
// a word the database lacks.
class FileSetTest : public MainTest {
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        studyWordListFile("mine.wdl", "; mine\nabandon|n. 放弃\nbook|a written work\nzzyzx - a place\n");
    }
};

TEST_F(FileSetTest, TheEntryMeaningReplacesTheDefinitionOnScreen)
{
    // With local definitions on, a Chinese entry meaning replaces the shown local meaning. With
    // them off, an English entry meaning replaces the English one. The record itself stays as it
    // was.
    control<QCheckBox>(main(), "UseLocalDefinition_Chk")->setChecked(true);
    main().UseLocalDefinition_ChkClick();
    EXPECT_EQ(control<QLabel>(main(), "Meanings_Lab")->text(), "n. 放弃") << "a Chinese meaning replaces the local definition";
    main().NextWord();
    EXPECT_EQ(control<QLabel>(main(), "Meanings_Lab")->text(), "n. 书；书籍") << "the local definition stays";
    control<QCheckBox>(main(), "UseLocalDefinition_Chk")->setChecked(false);
    main().UseLocalDefinition_ChkClick();
    EXPECT_EQ(control<QLabel>(main(), "Meanings_Lab")->text(), "a written work") << "an English meaning replaces the English one";
    EXPECT_EQ(db.value("book", "EnglishMeanings").toString(), "n. a written work") << "the record is unchanged";
    main().NextWord();
    EXPECT_EQ(shownWord(), "zzyzx") << "a word the database lacks is shown from its entry";
    EXPECT_EQ(control<QLabel>(main(), "Meanings_Lab")->text(), "a place");
    // The first caption line gives the position, the total and the percentage, here "3 of 3=100%".
    EXPECT_EQ(control<QLabel>(main(), "WordIndex_Lab")->text().section('\n', 0, 0), "3 of 3=100%");
}

TEST_F(FileSetTest, MovesBeepAtBothEndsAndJumpsFindWordsIgnoringCase)
{
    // Prior and First on the first entry each beep.
    main().PriorWord();
    main().FirstWord();
    EXPECT_EQ(desktop.beeps, 2);
    main().LastWordOfSet();
    EXPECT_EQ(shownWord(), "zzyzx");
    // Next past the last entry beeps, but Last on the last entry does not.
    main().NextWord();
    EXPECT_EQ(desktop.beeps, 3);
    main().LastWordOfSet();
    EXPECT_EQ(desktop.beeps, 3) << "Last shows the last entry again";
    // Jumps match words without regard to case and read a number as a position, so 2 goes to book.
    control<QLineEdit>(main(), "JumpTo_Edt")->setText("ABANDON");
    main().JumpToWord();
    EXPECT_EQ(shownWord(), "abandon");
    control<QLineEdit>(main(), "JumpTo_Edt")->setText("2");
    main().JumpToWord();
    EXPECT_EQ(shownWord(), "book");
    main().ApplyLetterFilter("B");
    EXPECT_EQ(desktop.infos.size(), 1) << "no letter filter in a file set";
}

} // namespace
