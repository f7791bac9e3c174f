// The main window: its start state, window behaviours, and choosing and
// opening word sets through the real word-set dialog.

#include "Controls.h"
#include "MainFixture.h"
#include "web/uWordWebPage.h"
#include "study/uStudySession.h"

#include "settings/uIniFile.h"
#include "tools/uExportPage.h"
#include "tools/uSearchPage.h"
#include "widgets/uDBControls.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include "app/uWindowBehaviour.h"

#include <QPlainTextEdit>
#include "data/uWordSql.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QComboBox>
#include <QDir>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace lex;
using lex::test::FakeDesktop;
using lex::test::MainTest;
using lex::test::TestDb;

namespace {

TEST_F(MainTest, StartsWithNoSetAndTheLastWordInTheGotoBox)
{
    // A saved last word is set before start() so the test can check that the start neither opens a
    // set for it nor shows it in the word panel.
    program->settings().LastWord = "abandon";
    // start() builds the main window; nothing before this line touches the window, so the settings
    // above are in place when it reads them.
    start();
    control<QLineEdit>(main(), "JumpTo_Edt")->setText("abandon");
    // FormActivate runs after the jump box holds text, so the checks below see what activation
    // does to that box: the cursor ends up after the text and nothing is selected.
    main().FormActivate();
    EXPECT_EQ(main().windowTitle(), "Lexomancer");
    EXPECT_TRUE(shownWord().isEmpty());
    EXPECT_TRUE(control<QLabel>(main(), "WordIndex_Lab")->text().isEmpty()) << "no position without a set";
    // With no set open, all four walking buttons (run, pause, prior, next) stay disabled; the
    // streamed object name says which one failed.
    for (QToolButton *b : {control<QToolButton>(main(), "Run_Btn"), control<QToolButton>(main(), "Pause_Btn"), control<QToolButton>(main(), "Prior_Btn"), control<QToolButton>(main(), "Next_Btn")})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // 7 is the length of "abandon", so the cursor sits at the end of the text.
    EXPECT_EQ(control<QLineEdit>(main(), "JumpTo_Edt")->cursorPosition(), 7);
    EXPECT_FALSE(control<QLineEdit>(main(), "JumpTo_Edt")->hasSelectedText());
    // The database connection stays closed until a set is chosen, so a missing database cannot
    // fail the start.
    EXPECT_FALSE(program->dm().isConnected()) << "start-up does not touch the database";

    // The captions are gathered in tab order so the comparison also checks their order, not only
    // their presence.
    QStringList captions;
    for (int i = 0; i < control<QTabWidget>(main(), "Word_PC")->count(); ++i)
        captions << control<QTabWidget>(main(), "Word_PC")->tabText(i);
    EXPECT_EQ(captions, (QStringList{"Property", "GRE", "Images", "RootWords", "Edit", "List", "Export",
                                     "Search", "Roots", "Settings", "Progress", "Practice", "About"}));
    // The Property tab is the page shown first.
    EXPECT_EQ(control<QTabWidget>(main(), "Word_PC")->currentWidget(), control<QWidget>(main(), "Property_TS"));
}

TEST_F(MainTest, ChoosingAListOpensItWithTitleCountAndFirstWord)
{
    // chooseList picks a named list in the real word-set dialog; selectWords runs that choice
    // while the modal dialog is open and then accepts it.
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    EXPECT_EQ(main().windowTitle(), "CET-4 Word List - Lexomancer");
    EXPECT_EQ(main().session().setCount(), 8);
    EXPECT_EQ(shownWord(), "abandon");
    // The index text is built from position and set size: word 1 of 8 gives 1/8 = 12.5%, and the
    // counter line shows one word shown so far.
    EXPECT_EQ(control<QLabel>(main(), "WordIndex_Lab")->text(), "1 of 8=12.5%\nCounter: 1");
    EXPECT_TRUE(control<QToolButton>(main(), "Run_Btn")->isEnabled());
    EXPECT_TRUE(control<QToolButton>(main(), "Next_Btn")->isEnabled());
    // Prior stays disabled on the first word, since there is nothing before it.
    EXPECT_FALSE(control<QToolButton>(main(), "Prior_Btn")->isEnabled());
    // The stored condition keeps the exact spacing it was built with, so this comparison fails on
    // any added or removed space.
    EXPECT_EQ(program->settings().LastWordSetCondition, " 1 = 1  and IsInCET_4=True order by word ");
    // The query is the shared select list followed by " and " and the same condition that was
    // stored above.
    EXPECT_EQ(program->dm().Word_Q->sql(),
              wordSetSelectList(false) + " and  1 = 1  and IsInCET_4=True order by word ");
    // Opening the set shows its first word, and that showing is written to the database at once.
    EXPECT_EQ(db.value("abandon", "ShowCount").toInt(), 1) << "the showing is counted";
    // The GRE tab is hidden for a CET-4 list.
    EXPECT_FALSE(control<QTabWidget>(main(), "Word_PC")->isTabVisible(control<QTabWidget>(main(), "Word_PC")->indexOf(control<QWidget>(main(), "TestItems_TS"))));
}

TEST_F(MainTest, IntersectionsSelectAllAndUnitLettersOpenTheRightWords)
{
    // Choosing books instead of a named list: books 1 and 3 are ticked, and book 3's combo is
    // switched to "Exclude", so the set is the words of book 1 that book 3 lacks.
    selectWords([](QDialog *d) {
        d->findChild<QRadioButton *>("SelectWords_Rdo")->click();
        d->findChild<QCheckBox *>("BookCheck_1")->setChecked(true);
        d->findChild<QCheckBox *>("BookCheck_3")->setChecked(true);
        d->findChild<QComboBox *>("SelectCbo_3")->setCurrentText("Exclude");
    });
    // The title names both ticked books in brackets, even the excluded one.
    EXPECT_EQ(main().windowTitle(), "(CET_4, TOEFL) - Lexomancer");
    EXPECT_EQ(wordsOfSet(), (QStringList{"abstract", "bamboo", "inspection", "o'clock", "yacht", "zoo"}));

    // The dialog keeps its last choices, so the books are unticked here before "select all" takes
    // over.
    selectWords([](QDialog *d) {
        d->findChild<QCheckBox *>("BookCheck_1")->setChecked(false);
        d->findChild<QCheckBox *>("BookCheck_3")->setChecked(false);
        d->findChild<QCheckBox *>("SelectAll_Chk")->setChecked(true);
        // With every word selected and the length box ticked, the title reads "All Words" and the
        // list is the nine words below.
        d->findChild<QCheckBox *>("WordLength_Chk")->setChecked(true);
    });
    EXPECT_EQ(main().windowTitle(), "All Words - Lexomancer");
    EXPECT_EQ(wordsOfSet(), (QStringList{"abandon", "abase", "abstract", "bamboo", "booking", "inspection",
                                         "o'clock", "spectator", "yacht"}));

    // The length box is unticked again so that only the unit letter narrows the set.
    selectWords([](QDialog *d) {
        d->findChild<QCheckBox *>("WordLength_Chk")->setChecked(false);
        d->findChild<QCheckBox *>("Unit_Chk")->setChecked(true);
        d->findChild<QComboBox *>("Unit_Cbo")->setCurrentText("B");
    });
    // Unit "B" yields exactly the three words listed, in order.
    EXPECT_EQ(wordsOfSet(), (QStringList{"bamboo", "book", "booking"}));
}

TEST_F(MainTest, CancellingTheDialogKeepsTheSet)
{
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    // The second call passes false, so the TOEFL choice is made in the dialog but not accepted;
    // title and count must still be those of CET-4.
    selectWords([](QDialog *d) { chooseList(d, "TOEFL Word List"); }, false);
    EXPECT_EQ(main().windowTitle(), "CET-4 Word List - Lexomancer");
    EXPECT_EQ(main().session().setCount(), 8);
}

TEST_F(MainTest, AMissingDatabaseIsReportedWithItsHelpPage)
{
    // Deleting the database file before the first choice makes opening the set fail.
    QFile::remove(db.dbPath());
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    // A single error message is expected; it names the library file, and one help page is opened
    // beside it.
    ASSERT_EQ(desktop.errors.size(), 1);
    EXPECT_TRUE(desktop.errors[0].contains("Lexomancer.dll")) << desktop.errors[0].toStdString();
    ASSERT_EQ(desktop.urls.size(), 1);
    // The help page is looked up in the Help folder beside the database, as a local file URL.
    EXPECT_EQ(desktop.urls[0], QUrl::fromLocalFile(QDir(db.folder()).filePath("Help/microsoft_jet_download.htm")));
    // After the failure no set is open, so the walking buttons stay disabled.
    EXPECT_EQ(main().session().setCount(), 0);
    EXPECT_FALSE(control<QToolButton>(main(), "Run_Btn")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(main(), "Next_Btn")->isEnabled());
}

TEST_F(MainTest, TheLetterFilterNarrowsTheSetAndAllGivesItBack)
{
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    // The letter filter rebuilds the query with a Word like clause; note the spacing differs from
    // the stored condition, and no space precedes "order by".
    main().ApplyLetterFilter("B");
    EXPECT_EQ(program->dm().Word_Q->sql(),
              wordSetSelectList(false) + " and 1 = 1  and IsInCET_4=True  and  Word like 'b%'order by word");
    // Only the two CET-4 words starting with b remain, and the first of them is shown.
    EXPECT_EQ(wordsOfSet(), (QStringList{"bamboo", "book"}));
    EXPECT_EQ(shownWord(), "bamboo");
    main().ApplyLetterFilter("ALL");
    EXPECT_EQ(wordsOfSet().size(), 8);
    // After "ALL" the stored condition is the one without a letter clause, so the filter is not
    // kept in the settings.
    EXPECT_EQ(program->settings().LastWordSetCondition, " 1 = 1  and IsInCET_4=True order by word ");

    // A set chosen from a file cannot be narrowed by letter: the filter shows one info message and
    // the eight words stay.
    main().session().setSelectType(kSelectFile);
    main().ApplyLetterFilter("C");
    EXPECT_EQ(desktop.infos.size(), 1);
    EXPECT_EQ(wordsOfSet().size(), 8);
}

TEST_F(MainTest, LeavingTheRootsTabShowsTheWordSetsWordAgain)
{
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    // Moving to the Roots tab rebinds the shared data source to the root-word query and disables
    // the level button.
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Root_TS"));
    EXPECT_EQ(program->dm().Word_DS->dataSet(), program->dm().RootWord_Q);
    EXPECT_FALSE(control<QToolButton>(main(), "WordLevel_Btn")->isEnabled());
    EXPECT_EQ(shownWord(), "abandon") << "the set's words stand in the panel until a class is chosen";
    // Going back to the Property tab rebinds the data source to the word query and enables the
    // level button again.
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Property_TS"));
    EXPECT_EQ(program->dm().Word_DS->dataSet(), program->dm().Word_Q);
    EXPECT_TRUE(control<QToolButton>(main(), "WordLevel_Btn")->isEnabled());
    EXPECT_EQ(shownWord(), "abandon");
}

TEST_F(MainTest, TheNavigationMenuStartsLexmigrateFromTheProgramFolder)
{
    // The action lives in the navigation panel's popup menu; triggering it starts the helper
    // program from the database folder, recorded by the fake desktop.
    control<QMenu>(main(), "NavPnl_PopupMenu")->findChild<QAction *>("Lexmigrate_MI")->trigger();
    EXPECT_EQ(desktop.started, QStringList{QDir(db.folder()).filePath("Lexmigrate")});
}

TEST_F(MainTest, F9OpensTheWordSetDialog)
{
    bool shown = false;
    // The zero-delay timer fires from inside the event loop of the modal dialog, so it finds the
    // dialog as the active modal widget and rejects it, letting the key handler return.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        shown = dialog != nullptr;
        if (dialog)
            dialog->reject();
    });
    // A key release, not a press, is sent, and to the jump box rather than the window.
    QKeyEvent key(QEvent::KeyRelease, Qt::Key_F9, Qt::NoModifier);
    QApplication::sendEvent(control<QLineEdit>(main(), "JumpTo_Edt"), &key);
    EXPECT_TRUE(shown);
}

TEST_F(MainTest, TheCaptionSwitchKeepsTheClientArea)
{
    // The geometry is kept so both switches can be compared with it: hiding the caption makes the
    // window frameless without moving or resizing it, and showing it restores the frame.
    const QRect before = main().geometry();
    control<QCheckBox>(main(), "ShowTitle_Chk")->click();
    // processEvents lets queued geometry work finish before the checks.
    QApplication::processEvents();
    EXPECT_TRUE(main().windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(main().geometry(), before);
    control<QCheckBox>(main(), "ShowTitle_Chk")->click();
    QApplication::processEvents();
    EXPECT_FALSE(main().windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(main().geometry(), before);
    // The time of the last switch equals the fake desktop's tick.
    EXPECT_EQ(main().titleSwitchTime(), desktop.tick);
}

TEST_F(MainTest, ExtensionModeShrinksAndGrowsByTheTabArea)
{
    // The sizes are taken before the switch; turning the mode off shrinks the window by the tab
    // area plus one splitter handle, e.g. 560 - 300 - 4 = 256 for a 300-high tab area and a
    // 4-pixel handle.
    const int height = main().height();
    const int tabs = control<QTabWidget>(main(), "Word_PC")->height();
    const int strip = control<QFrame>(main(), "MarkupWord_Pnl")->height();
    const int handle = control<QSplitter>(main(), "Splitter_Mid")->handleWidth();
    control<QCheckBox>(main(), "Extension_Chk")->click();
    QApplication::processEvents();
    EXPECT_EQ(main().height(), height - tabs - handle);
    // The word strip keeps its height through both switches, and on turning back the tab area gets
    // its old height.
    EXPECT_EQ(control<QFrame>(main(), "MarkupWord_Pnl")->height(), strip) << "the word strip keeps its height";
    EXPECT_FALSE(control<QTabWidget>(main(), "Word_PC")->isVisible());
    control<QCheckBox>(main(), "Extension_Chk")->click();
    QApplication::processEvents();
    EXPECT_EQ(main().height(), height);
    EXPECT_EQ(control<QTabWidget>(main(), "Word_PC")->height(), tabs);
}

TEST_F(MainTest, TheSavedHeightGivesCompactOrFullFormWithTheWholeStripOnTheScreen)
{
    const int strip = control<QFrame>(main(), "MarkupWord_Pnl")->height();
    // Compact height is the splitter's first pane plus its handle, the status line and 3 pixels.
    const int compact = 3 + control<QSplitter>(main(), "Splitter_Mid")->widget(0)->height() + control<QSplitter>(main(), "Splitter_Mid")->handleWidth() + control<QFrame>(main(), "PageBottom_Line")->height();
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().height();
    struct Case {
        int saved;
        bool full;
    };
    // Saved heights near the compact height open the compact form; 260, 560 and more than the
    // screen open the full form.
    for (const Case c : {Case{compact + 8, false}, Case{compact, false}, Case{260, true}, Case{560, true},
                         Case{screen + 700, true}}) {
        // The window is closed and the program dropped so the next start reads the rewritten ini
        // file.
        main().close();
        program.reset();
        TIniFile f;
        f.load(QDir(db.folder()).filePath("Lexomancer.Ini"));
        f.writeInteger("FormParam", "Width", 720);
        f.writeInteger("FormParam", "Height", c.saved);
        ASSERT_TRUE(f.save(QDir(db.folder()).filePath("Lexomancer.Ini")));
        start();
        // ApplyStartExtension applies the saved height to the freshly started window; it is called
        // explicitly after start().
        main().ApplyStartExtension();
        QApplication::processEvents();
        EXPECT_EQ(control<QCheckBox>(main(), "Extension_Chk")->isChecked(), c.full) << c.saved;
        EXPECT_EQ(control<QTabWidget>(main(), "Word_PC")->isVisible(), c.full) << c.saved;
        EXPECT_EQ(control<QFrame>(main(), "MarkupWord_Pnl")->height(), strip) << c.saved << ": the word strip keeps its height";
        // Even a saved height above the screen must give a window that fits it.
        EXPECT_LE(main().height(), screen) << c.saved;
        if (!c.full) {
            // A compact window never grows past its saved height.
            EXPECT_LE(main().height(), c.saved);
        }
        // F8 goes between exactly two heights.
        const int first = main().height();
        // F8 is sent to the sound box; each release switches between the two forms.
        QTest::keyRelease(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_F8);
        const int second = main().height();
        EXPECT_NE(second, first);
        // Three more presses alternate first, second, first, so F8 never reaches a third height.
        for (int i = 0; i < 3; ++i) {
            QTest::keyRelease(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_F8);
            EXPECT_EQ(main().height(), i % 2 == 0 ? first : second) << c.saved;
        }
        EXPECT_LE(std::max(first, second), screen);
    }
}

TEST_F(MainTest, ClosingWritesPendingChanges)
{
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    // A pending edit on the word query is left unposted; closing must write it.
    TDataSet *q = program->dm().Word_Q;
    q->edit();
    q->setValue("LearnLevel", "B");
    // close() returns true when the window really closed; no error and no question is raised on
    // the way.
    EXPECT_TRUE(main().close());
    EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "B");
    EXPECT_EQ(program->settings().LastWord, "abandon");
    EXPECT_TRUE(desktop.errors.isEmpty());
    EXPECT_TRUE(desktop.questions.isEmpty());
}

// A close that cannot write: the learner keeps the window open, retries,
// or closes anyway and the next start writes what waited.
class CloseFailureTest : public MainTest {
protected:
    // Leaves two changes unwritten: abandon's level is written at once, then a trigger makes every
    // update of Words fail, so abstract's mark and bamboo's showing wait in memory.
    void markAndLockOut()
    {
        selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
        ASSERT_EQ(db.value("abandon", "ShowCount").toInt(), 1);
        // Keys are released on the sound box, where the window's key handling picks them up.
        QTest::keyRelease(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_2); // abandon: Gray
        QTest::keyRelease(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_PageDown);
        ASSERT_EQ(db.value("abandon", "LearnLevel").toString(), "B");
        QTest::keyRelease(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_1); // abstract: Mastered, waiting
        // The trigger aborts every update of Words with the message "disk full", which the close
        // question must pass on.
        db.db().exec("CREATE TRIGGER refuse BEFORE UPDATE ON Words BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        QTest::keyRelease(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_PageDown); // bamboo: waits too
    }
    // The recovery file sits beside the database and holds what could not be written.
    QString recoveryFile() const { return QDir(db.folder()).filePath("Lexomancer-unsaved.json"); }
};

TEST_F(CloseFailureTest, KeepingTheWindowOpenIsTheDefaultAndLosesNothing)
{
    markAndLockOut();
    desktop.questions.clear();
    // Choices are consumed in order: 1 retries, which fails again and asks a second time; 0 keeps
    // the window open.
    desktop.choices = {1, 0}; // Retry (still failing), then keep the window open
    EXPECT_FALSE(main().close());
    EXPECT_TRUE(main().isVisible());
    ASSERT_EQ(desktop.questions.size(), 2);
    EXPECT_TRUE(desktop.questions[0].contains("disk full"));
    // Keeping the window open writes no recovery file, since nothing is lost yet.
    EXPECT_FALSE(QFile::exists(recoveryFile()));
    // With the trigger dropped the second close writes both waiting changes.
    db.db().exec("DROP TRIGGER refuse"); // room again
    EXPECT_TRUE(main().close());
    EXPECT_EQ(db.value("abstract", "LearnLevel").toString(), "A");
    EXPECT_EQ(db.value("bamboo", "ShowCount").toInt(), 1);
}

TEST_F(CloseFailureTest, ClosingAnywayKeepsWhatWaitsForTheNextStart)
{
    markAndLockOut();
    // Choice 2 closes anyway: the window closes, the waiting changes go to the recovery file and
    // the database keeps abstract's old level C.
    desktop.choices = {2}; // Close anyway
    EXPECT_TRUE(main().close());
    ASSERT_TRUE(QFile::exists(recoveryFile()));
    EXPECT_EQ(db.value("abstract", "LearnLevel").toString(), "C") << "not written yet";
    db.db().exec("DROP TRIGGER refuse");
    desktop.infos.clear();
    // The next start reads the recovery file, writes it to the now writable database and deletes
    // it.
    start();
    EXPECT_FALSE(QFile::exists(recoveryFile()));
    EXPECT_EQ(db.value("abstract", "LearnLevel").toString(), "A");
    EXPECT_EQ(db.value("bamboo", "ShowCount").toInt(), 1);
    // The mark is written into the ShowLog row of abstract's own showing, with the level after it,
    // and a Review row is added once.
    Statement log = db.db().prepare(QStringLiteral(
        "select count(*) from ShowLog where Word = 'abstract' and Marked = 1 and LevelAfter = 'A'"));
    ASSERT_TRUE(log.step());
    EXPECT_EQ(log.columnInt64(0), 1) << "the mark on its own showing's row";
    Statement review = db.db().prepare(QStringLiteral("select count(*) from Review where Word = 'abstract'"));
    ASSERT_TRUE(review.step());
    EXPECT_EQ(review.columnInt64(0), 1);
    ASSERT_FALSE(desktop.infos.isEmpty());
    EXPECT_TRUE(desktop.infos.last().contains("saved now")) << desktop.infos.last().toStdString();
}

TEST_F(CloseFailureTest, ARecoveryThatCannotBeWrittenYetStaysForTheStartAfter)
{
    markAndLockOut();
    desktop.choices = {2};
    EXPECT_TRUE(main().close());
    // The trigger is still in place, so this start cannot apply the recovery; the file stays and
    // an error says it will try again.
    start(); // the database still refuses
    EXPECT_TRUE(QFile::exists(recoveryFile()));
    ASSERT_FALSE(desktop.errors.isEmpty());
    EXPECT_TRUE(desktop.errors.last().contains("tries again")) << desktop.errors.last().toStdString();
    db.db().exec("DROP TRIGGER refuse");
    // Once the database accepts updates the following start applies and removes the file.
    start();
    EXPECT_FALSE(QFile::exists(recoveryFile()));
    EXPECT_EQ(db.value("abstract", "LearnLevel").toString(), "A");
}

TEST(WheelToKeys, EachNotchMovesAGridByOneRow)
{
    QTableWidget grid(10, 2);
    grid.show();
    grid.setCurrentCell(4, 0);
    // The filter is installed on the whole application, so it sees the grid's viewport events; it
    // is removed at the end because it lives on the stack.
    TWheelToKeys wheel;
    qApp->installEventFilter(&wheel);
    auto turn = [&](int delta) {
        const QPointF at(5, 5);
        // Each event carries only a vertical angle delta; 120 is one notch, negative moves down
        // the rows.
        QWheelEvent e(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &e);
    };
    turn(-120); // towards the learner
    EXPECT_EQ(grid.currentRow(), 5);
    // -240 is two notches, moving from row 5 to 7.
    turn(-240);
    EXPECT_EQ(grid.currentRow(), 7);
    turn(120);
    EXPECT_EQ(grid.currentRow(), 6);
    turn(60);
    // Each 60 is half a notch; the filter keeps the remainder, so two halves add up to one row up.
    turn(60); // two half notches make one
    EXPECT_EQ(grid.currentRow(), 5);
    qApp->removeEventFilter(&wheel);
}

} // namespace

namespace {

TEST_F(MainTest, TheExportTabWritesTheCurrentSet)
{
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Export_TS"));
    // Pattern "Word" writes one line per word; "None" turns off splitting into units, so the eight
    // CET-4 words give eight lines.
    main().exportPage().ExportPattern_Memo->setPlainText("Word");
    main().exportPage().ExportCountPerUnit_Cbo->setCurrentText("None");
    main().exportPage().Export_BtnClick();
    const QStringList lines = main().exportPage().Export_Memo->toPlainText().split('\n');
    EXPECT_EQ(lines.size(), 8);
    EXPECT_EQ(lines.first().trimmed(), "abandon");
    // Export walks the set without moving the shown word or raising its counter.
    EXPECT_FALSE(main().session().walking());
    EXPECT_EQ(shownWord(), "abandon") << "the word view stays where it was";
    EXPECT_EQ(main().session().shownWordCounter(), 1) << "walking the set to export shows no word";
    EXPECT_TRUE(control<QLabel>(main(), "WordIndex_Lab")->text().contains("Counter: 1")) << control<QLabel>(main(), "WordIndex_Lab")->text().toStdString();
}

TEST_F(MainTest, AChosenSetWithoutWordsIsRefusedAndTheOpenSetStays)
{
    // The empty file holds only a comment line, and is created before start() because the dialog
    // reads the folder's files when built.
    QDir(db.folder()).mkdir("WordList");
    QFile empty(QDir(db.folder()).filePath("WordList/empty.wdl"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.write("; nothing yet\n");
    empty.close();
    start(); // the dialog lists the folder's files
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    // The second word is shown so the checks can tell that a refused choice leaves the current
    // word in place.
    main().NextWord();
    const QString before = shownWord();
    const int count = main().session().setCount();
    struct Case {
        const char *what;
        std::function<void(QDialog *)> choose;
        const char *message;
    };
    // Each case makes a set with no words: an empty named list, a length of 15 no CET-4 word has,
    // and the comment-only file.
    const Case cases[] = {
        {"an empty list", [](QDialog *d) { chooseList(d, "GMAT Word List"); }, "This word set has no words"},
        {"conditions that leave nothing",
         [](QDialog *d) {
             chooseList(d, "CET-4 Word List");
             d->findChild<QCheckBox *>("WordLength_Chk")->setChecked(true);
             d->findChild<QComboBox *>("Length_Cbo")->setCurrentText("15");
         },
         "This word set has no words"},
        {"a word list file without words",
         [](QDialog *d) {
             d->findChild<QRadioButton *>("SelectFile_Rdo")->click();
             d->findChild<QComboBox *>("WordListFileName_Cbo")->setCurrentText("empty.wdl");
         },
         "This word set has no words: "},
    };
    for (const Case &c : cases) {
        desktop.infos.clear();
        selectWords(c.choose);
        // Every refusal shows exactly one info message; the failure text adds errors and title to
        // show what happened instead.
        ASSERT_EQ(desktop.infos.size(), 1) << c.what << " errors: " << desktop.errors.join("; ").toStdString() << " title: " << main().windowTitle().toStdString();
        EXPECT_TRUE(desktop.infos[0].startsWith(c.message)) << c.what << ": " << desktop.infos[0].toStdString();
        // A message ending in ": " is followed by the file name, so the file case also checks that
        // the name appears.
        if (QString(c.message).endsWith(": ")) {
            EXPECT_TRUE(desktop.infos[0].contains("empty.wdl")) << desktop.infos[0].toStdString();
        }
        EXPECT_EQ(shownWord(), before) << c.what;
        EXPECT_EQ(main().session().setCount(), count) << c.what;
        EXPECT_TRUE(control<QToolButton>(main(), "Run_Btn")->isEnabled()) << c.what;
    }
}

TEST_F(MainTest, AFileWordTheDatabaseLacksShowsNoDetailsOfAnotherWord)
{
    // The file lists a word the database has and one it lacks; the first shows its meaning.
    studyWordListFile("two.wdl", "book\nnosuchword\n");
    EXPECT_EQ(control<QPlainTextEdit>(main(), "EnglishMeanings_Memo")->toPlainText(), "n. a written work");
    main().NextWord();
    EXPECT_EQ(shownWord(), "nosuchword");
    // For the missing word both panes are empty rather than still showing book's text.
    EXPECT_EQ(control<QPlainTextEdit>(main(), "EnglishMeanings_Memo")->toPlainText(), "");
    EXPECT_EQ(control<QPlainTextEdit>(main(), "ExampleItems_Memo")->toPlainText(), "");
}

} // namespace

namespace {

TEST_F(MainTest, TheSearchTabSearchesTheWholeDatabase)
{
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Search_TS"));
    QLineEdit *edit = main().searchPage().SearchWord_Edt;
    // The wildcard pattern finds four words across the whole database, without opening the word
    // set's query.
    edit->setText("*oo*");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(main().searchPage().Fund_Lab->text(), "Found: 4 Words");
    EXPECT_FALSE(program->dm().Word_Q->isOpen()) << "the word set is untouched";
}

TEST_F(MainTest, TheImportDialogIsOfferedAndItsListNamesTakenBack)
{
    // The recorded dialogs are cleared because a dialog may already be recorded from start.
    desktop.dialogs.clear(); // without recordings the audio dialog came at start
    control<QPushButton>(main(), "ImportList_Btn")->click();
    EXPECT_EQ(desktop.dialogs, QStringList{"Import My Word List"});
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Edit_TS"));
    // After import the user list check box takes its caption from the imported name.
    EXPECT_EQ(control<TDBCheckBox>(main(), "UserList1_Chk")->text(), "My List 1");
}

} // namespace

namespace {

TEST_F(MainTest, TheImagesTabAsksBeforeGoingOnlineAndKeepsTheWordSet)
{
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    // The fake desktop answers no to the question asked before going online.
    desktop.answers = {false};
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "WordWeb_TS"));
    main().NextWord();
    EXPECT_EQ(shownWord(), "abstract");
    // On the Images tab the data source stays on the word query, and stepping on moves through the
    // set.
    EXPECT_EQ(program->dm().Word_DS->dataSet(), program->dm().Word_Q);
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Property_TS"));
    EXPECT_EQ(shownWord(), "abstract");
}

// An entry of a word list that the database lacks is still the word on
// show: the Images tab shows its own pictures, not those of the word before.
TEST_F(MainTest, TheImagesTabFollowsAWordListEntryTheDatabaseLacks)
{
    // One picture for each word, in a folder named by its first letter with the slot number in the
    // file name.
    const QDir images(QDir(db.folder()).filePath("WordImage"));
    for (const char *file : {"b/book_1.jpg", "n/nosuchword_2.jpg"}) {
        images.mkpath(QFileInfo(images.filePath(file)).path());
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(images.filePath(file), "JPG"));
    }
    studyWordListFile("two.wdl", "book\nnosuchword\n");
    // Two answers, since the online question may come once per word shown.
    desktop.answers = {false, false};
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "WordWeb_TS"));
    TWordImageSlots &slots_ = main().wordWebPage().imageSlots();
    // Book fills slot 1 only; after stepping to the missing word slot 1 is empty and slot 2 holds
    // its picture.
    EXPECT_FALSE(slots_.isEmpty(1));
    EXPECT_TRUE(slots_.isEmpty(2));
    main().NextWord();
    EXPECT_EQ(shownWord(), "nosuchword");
    EXPECT_TRUE(slots_.isEmpty(1));
    EXPECT_FALSE(slots_.isEmpty(2));
}

} // namespace

namespace {

// "Continue where I left off": a set chosen again opens at the word where
// the learner left it, without showing its first word on the way, and the
// next start opens the last set at its last word; without it both open at
// the first word, as always.
TEST_F(MainTest, ContinuingWhereTheLearnerLeftOffReopensEachSetAtItsWord)
{
    for (const bool continuing : {false, true}) {
        SCOPED_TRACE(continuing ? "continuing" : "from the first word");
        // setChecked then two clicks leaves the box as set, while the clicks write the setting.
        control<QCheckBox>(main(), "ContinueWhereLeftOff_Chk")->setChecked(continuing);
        control<QCheckBox>(main(), "ContinueWhereLeftOff_Chk")->click();
        control<QCheckBox>(main(), "ContinueWhereLeftOff_Chk")->click(); // a click writes the setting
        ASSERT_EQ(control<QCheckBox>(main(), "ContinueWhereLeftOff_Chk")->isChecked(), continuing);
        selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
        const QStringList words = wordsOfSet();
        ASSERT_GE(words.size(), 4);
        // The second round opens where the first left the set: two words on from there.
        const qsizetype at = words.indexOf(shownWord());
        ASSERT_EQ(at, continuing ? at : 0);
        ASSERT_LT(at + 2, words.size());
        // Two steps on, then another set is opened, so the CET-4 position must come from what was
        // saved for it.
        main().NextWord();
        main().NextWord();
        ASSERT_EQ(shownWord(), words[at + 2]);
        selectWords([](QDialog *d) { chooseList(d, "CET-6 Word List"); });
        // UpdateWordBatch writes pending showings so the database count read next is current.
        program->dm().UpdateWordBatch();
        const int firstShown = db.value(words[0], "ShowCount").toInt();
        selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
        EXPECT_EQ(shownWord(), continuing ? words[at + 2] : words[0]);
        program->dm().UpdateWordBatch();
        // Reopening at the saved word leaves the first word's count unchanged; opening from the
        // start adds one showing.
        EXPECT_EQ(db.value(words[0], "ShowCount").toInt(), firstShown + (continuing ? 0 : 1))
            << "reopened at its word, the set does not show its first word on the way";

        main().NextWord();
        const QString last = shownWord();
        // Closing writes the last set and word; start() creates the program again, which opens
        // that word only when continuing.
        main().close(); // the window closes and the program starts again
        start();
        EXPECT_EQ(main().CurrentWordText(), continuing ? last : QString()) << "the last set at its last word, at once";
        EXPECT_EQ(shownWord(), continuing ? last : QString());
    }
}

} // namespace
