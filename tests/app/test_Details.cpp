// The Property and GRE tabs, and saying the word.

#include "Controls.h"
#include "app/uDetailPanes.h"
#include "MainFixture.h"

#include "widgets/uDBControls.h"
#include "app/uPaneDrag.h"
#include "app/uWordAudio.h"
#include "app/uWordForms.h"

#include <QApplication>
#include <QMouseEvent>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace lex;
using lex::test::MainTest;

namespace {

// Tests for the main window's detail panes and for speaking the current word, run against a test
// database. The fixture adds the standard words and gives "abandon" example, test-item, synonym
// and tip text plus the Barron GRE flag. It also creates a WordAudio folder and opens the CET-4
// list, so every fixture test starts with "abandon" shown. Tests reach widgets by object name
// through control<T>() and check the word dataset, the database file and the words the speech
// recorder collected. The word-audio notice, word-form highlighting and pane-zone tests need no
// main window and use plain TEST.
class DetailsTest : public MainTest {
protected:
    void fillDatabase() override
    {
        // The UPDATE below changes only the "abandon" row. Setting IsInBarronEnglish=1 is what
        // places "abandon" in the GRE Barron list that the GRE tests open.
        db.addStandardWords();
        db.db().exec("UPDATE Words SET ExampleItems='She abandoned the car.\nabandon ship', "
                     "TestItems='Antonym (v.): keep', SynonymWords='give up', MemoryHelp='a + band + on', "
                     "IsInBarronEnglish=1 WHERE Word='abandon'");
        // Recordings are looked up in this folder. One test deletes it again to check what the
        // sound button and F10 do when there are no recordings.
        QDir(db.folder()).mkdir("WordAudio");
    }
    void SetUp() override
    {
        MainTest::SetUp();
        // Every fixture test begins on the CET-4 list. Its first record is "abandon" and the next
        // one is "abstract", and the tests rely on that order.
        selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    }
};

TEST_F(DetailsTest, ThePanesShowTheCurrentWord)
{
    EXPECT_EQ(control<QPlainTextEdit>(main(), "EnglishMeanings_Memo")->toPlainText(), "v. give up");
    EXPECT_EQ(control<QPlainTextEdit>(main(), "ExampleItems_Memo")->toPlainText(), "She abandoned the car.\nabandon ship");
    EXPECT_EQ(control<TDBMemo>(main(), "MemoryHelp_DBMemo")->toPlainText(), "a + band + on");
    EXPECT_EQ(control<TDBText>(main(), "ShowTimes_DBText")->text(), "1");
    EXPECT_EQ(control<TDBText>(main(), "WordFrequencyLevel_DBText")->text(), "3");
    // Moves to "abstract". The second check confirms that an empty tip clears the memo instead of
    // leaving the text of "abandon" in it.
    main().NextWord();
    EXPECT_EQ(control<QPlainTextEdit>(main(), "EnglishMeanings_Memo")->toPlainText(), "adj. not concrete");
    EXPECT_TRUE(control<TDBMemo>(main(), "MemoryHelp_DBMemo")->toPlainText().isEmpty());
}

TEST_F(DetailsTest, TypingATipEditsTheRecord)
{
    // Setting the text of the data-aware memo puts the dataset into Edit and writes the field
    // straight away, before any post.
    control<TDBMemo>(main(), "MemoryHelp_DBMemo")->setPlainText("ban + don");
    EXPECT_EQ(program->dm().Word_Q->state(), DataSetState::Edit);
    EXPECT_EQ(program->dm().Word_Q->text("MemoryHelp"), "ban + don");
    // Moving to another record posts the edit. The empty error list shows the post went through
    // without a reported failure.
    main().NextWord();
    EXPECT_EQ(desktop.errors, QStringList{});
    // Goes back to record 1, which is "abandon". Reading the database directly afterwards proves
    // the tip reached the file and not only the dataset.
    program->dm().Word_Q->setRecNo(1);
    EXPECT_EQ(program->dm().Word_Q->text("MemoryHelp"), "ban + don");
    EXPECT_EQ(db.value("abandon", "MemoryHelp").toString(), "ban + don");
}

TEST_F(DetailsTest, TheGreMarkSwitchesTestItemsSynonymsAndCount)
{
    QTabWidget *tabs = control<QTabWidget>(main(), "Word_PC");
    // With the CET-4 list there is no GRE mark, so the Test Items tab, the in-Property check box
    // and the synonyms are all unavailable.
    EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(control<QWidget>(main(), "TestItems_TS"))));
    EXPECT_FALSE(control<QCheckBox>(main(), "TestItemsInProperty_Chk")->isEnabled());
    EXPECT_FALSE(control<QLabel>(main(), "Synonyms_Lab")->isVisibleTo(control<QWidget>(main(), "Property_TS")));
    // Choosing the GRE Barron list turns the mark on, which shows the Test Items tab, the GRE test
    // count and the synonyms.
    selectWords([](QDialog *d) { chooseList(d, "GRE Barron Word List"); });
    EXPECT_TRUE(tabs->isTabVisible(tabs->indexOf(control<QWidget>(main(), "TestItems_TS"))));
    EXPECT_TRUE(control<QLabel>(main(), "GRETestCount_Lab")->isVisibleTo(control<QWidget>(main(), "Property_TS")));
    EXPECT_TRUE(control<TDBMemo>(main(), "SynonymWords_DBMemo")->isVisibleTo(control<QWidget>(main(), "Property_TS")));
    EXPECT_EQ(control<TDBMemo>(main(), "SynonymWords_DBMemo")->toPlainText(), "give up");

    // Checking the box moves the test-items memo into Example_Panel in place of the examples and
    // hides its own tab. In this spot the memo shows the word on its first line, followed by the
    // test items.
    control<QCheckBox>(main(), "TestItemsInProperty_Chk")->click();
    EXPECT_EQ(control<QPlainTextEdit>(main(), "TestItems_Memo")->parentWidget(), control<QWidget>(main(), "Example_Panel"));
    EXPECT_TRUE(control<QLabel>(main(), "TestItems_Lab")->isVisibleTo(control<QWidget>(main(), "Property_TS")));
    EXPECT_FALSE(control<QLabel>(main(), "Example_Lab")->isVisibleTo(control<QWidget>(main(), "Property_TS")));
    EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(control<QWidget>(main(), "TestItems_TS"))));
    EXPECT_EQ(control<QPlainTextEdit>(main(), "TestItems_Memo")->toPlainText(), "abandon\nAntonym (v.): keep");
    // The choice is stored in the settings, not only in the widgets.
    EXPECT_TRUE(program->settings().ShowTestItemInProperty);

    // A second click undoes the move: the memo goes back to its own tab and the tab is shown
    // again.
    control<QCheckBox>(main(), "TestItemsInProperty_Chk")->click();
    EXPECT_EQ(control<QPlainTextEdit>(main(), "TestItems_Memo")->parentWidget(), control<QWidget>(main(), "TestItems_TS"));
    EXPECT_TRUE(tabs->isTabVisible(tabs->indexOf(control<QWidget>(main(), "TestItems_TS"))));

    // Re-checks the box and then clears the GRE mark. Clearing it unchecks the box, returns the
    // memo to its tab and hides that tab.
    control<QCheckBox>(main(), "TestItemsInProperty_Chk")->click();
    main().ApplyGreMark(false);
    EXPECT_FALSE(control<QCheckBox>(main(), "TestItemsInProperty_Chk")->isChecked());
    EXPECT_EQ(control<QPlainTextEdit>(main(), "TestItems_Memo")->parentWidget(), control<QWidget>(main(), "TestItems_TS"));
    EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(control<QWidget>(main(), "TestItems_TS"))));
}

// The limits are checked against the current height, not the result. At 180 a +20 step is refused,
// but 179 grows to 199. At 40 a -20 step is refused, but 41 shrinks to 21. A height of 60 simply
// grows to 80.
TEST_F(DetailsTest, TheDefinitionPaneGrowsAndShrinksWithinLimits)
{
    struct Case {
        int height, step, result;
    };
    for (const Case &c : {Case{180, 20, 180}, Case{179, 20, 199}, Case{40, -20, 40}, Case{41, -20, 21},
                          Case{60, 20, 80}}) {
        control<QPlainTextEdit>(main(), "EnglishMeanings_Memo")->setFixedHeight(c.height);
        main().detailPanes().ChangeDefinitionHeight(c.step);
        EXPECT_EQ(control<QPlainTextEdit>(main(), "EnglishMeanings_Memo")->height(), c.result) << c.height << " " << c.step;
    }
}

// A right click on the tips label flips whether the synonyms are shown, whatever they were before.
// A left click on the Example label hides the examples memo.
TEST_F(DetailsTest, ARightClickOnTipsTogglesTheSynonyms)
{
    const bool before = control<TDBMemo>(main(), "SynonymWords_DBMemo")->isVisibleTo(control<QWidget>(main(), "Property_TS"));
    QTest::mouseClick(control<QLabel>(main(), "MemoryHelp_Lab"), Qt::RightButton);
    EXPECT_NE(control<TDBMemo>(main(), "SynonymWords_DBMemo")->isVisibleTo(control<QWidget>(main(), "Property_TS")), before);
    QTest::mouseClick(control<QLabel>(main(), "Example_Lab"), Qt::LeftButton);
    EXPECT_FALSE(control<QPlainTextEdit>(main(), "ExampleItems_Memo")->isVisibleTo(control<QWidget>(main(), "Property_TS")));
}

// Speed 3 is expected to set the sound timer to 867 ms. With three repeats, Run says the word once
// at once, two timer ticks add the other two, and the timer then stops itself, so a further tick
// says nothing.
TEST_F(DetailsTest, EachWordIsSaidTheChosenNumberOfTimes)
{
    control<QComboBox>(main(), "Speed_Cbo")->setCurrentText("3");
    control<QComboBox>(main(), "SoundTimes_Cbo")->setCurrentText("3");
    EXPECT_EQ(control<QTimer>(main(), "Sound_Timer")->interval(), 867);
    speech.said.clear();
    main().Run_BtnClick();
    EXPECT_EQ(speech.said, QStringList{"abandon"}) << "said at once";
    main().Sound_TimerTimer();
    main().Sound_TimerTimer();
    EXPECT_EQ(speech.said.size(), 3);
    EXPECT_FALSE(control<QTimer>(main(), "Sound_Timer")->isActive());
    main().Sound_TimerTimer();
    EXPECT_EQ(speech.said.size(), 3);

    speech.said.clear();
    // The word timer moves to the next word. The refresh says it once and restarts the sound timer
    // for the remaining repeats, and Pause stops that timer.
    main().Word_TimerTimer(); // the next word: said once by the refresh
    EXPECT_EQ(speech.said, QStringList{"abstract"});
    EXPECT_TRUE(control<QTimer>(main(), "Sound_Timer")->isActive());
    main().Pause_BtnClick();
    EXPECT_FALSE(control<QTimer>(main(), "Sound_Timer")->isActive());
}

// With the sound box unchecked, neither F10 nor moving to "abstract" speaks. The sound button
// still says the current word.
TEST_F(DetailsTest, TheSoundSwitchSilencesKeysButNotTheButton)
{
    control<QCheckBox>(main(), "Sound_Chk")->setChecked(false);
    speech.said.clear();
    QTest::keyRelease(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_F10);
    main().NextWord();
    EXPECT_TRUE(speech.said.isEmpty());
    control<QToolButton>(main(), "Sound_Btn")->click();
    EXPECT_EQ(speech.said, QStringList{"abstract"});
}

// With no WordAudio folder, both the button and F10 fall back to speech, say "abandon" each time
// and open no dialog. The dialog list is cleared first so that an earlier tip of the day does not
// count.
TEST_F(DetailsTest, WithoutAnAudioFolderTheSoundButtonAndF10SayTheWord)
{
    QDir(db.folder()).rmdir("WordAudio");
    speech.said.clear();
    desktop.dialogs.clear(); // the tip of the day may have been offered at start
    control<QToolButton>(main(), "Sound_Btn")->click();
    QTest::keyRelease(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_F10);
    EXPECT_TRUE(desktop.dialogs.isEmpty());
    EXPECT_EQ(speech.said, (QStringList{"abandon", "abandon"}));
}

// Both help pages are created in a temporary program folder so the link can resolve to an existing
// file. For each interface language, the test loads the shipped texts and checks the caption, a
// local link to the "audio" section of that language's page, the speech-engine phrase, and the
// WordAudio path in native separators. It also checks that the notice never mentions a download or
// a Zip file.
TEST(WordAudioNotice, SaysWhereRecordingsGoInTheInterfaceLanguageAndLinksToTheHelpSection)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("Help");
    for (const char *page : {"Help/LexomancerHelp_EN.htm", "Help/LexomancerHelp_CN.htm"}) {
        QFile f(QDir(folder.path()).filePath(page));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char *language, *page, *caption, *phrase;
    };
    for (const Case &c : {Case{"English", "LexomancerHelp_EN.htm", "Word Audio", "speech engine"},
                          Case{"Chinese", "LexomancerHelp_CN.htm", "单词录音", "语音引擎"}}) {
        const TTexts texts = TTexts::load(LEX_DIST_DIR, c.language);
        TWordAudio_Frm notice(folder.path(), c.language, texts, {});
        EXPECT_EQ(notice.windowTitle(), QString::fromUtf8(c.caption));
        const QUrl link = notice.linkAddress();
        EXPECT_TRUE(link.isLocalFile());
        EXPECT_EQ(link.fragment(), "audio") << link.toString().toStdString();
        EXPECT_TRUE(QFileInfo(link.toLocalFile()).isFile()) << link.toString().toStdString();
        EXPECT_TRUE(link.toLocalFile().endsWith(c.page));
        QString all;
        for (const QLabel *l : notice.findChildren<QLabel *>())
            all += l->text() + "\n";
        EXPECT_TRUE(all.contains(QString::fromUtf8(c.phrase))) << c.language;
        EXPECT_TRUE(all.contains(QDir::toNativeSeparators(QDir(folder.path()).filePath("WordAudio")))) << c.language;
        EXPECT_FALSE(all.contains("download", Qt::CaseInsensitive));
        EXPECT_FALSE(all.contains("Zip"));
    }
}

// A double click on the examples viewport speaks the whole pane, line break included, as one
// string.
TEST_F(DetailsTest, ADoubleClickOnThePaneSaysAllItsText)
{
    speech.said.clear();
    QTest::mouseDClick(control<QPlainTextEdit>(main(), "ExampleItems_Memo")->viewport(), Qt::LeftButton);
    EXPECT_EQ(speech.said, QStringList{"She abandoned the car.\nabandon ship"});
}

// Walks every text block and reads the format ranges on its layout, which is where the highlighter
// leaves its formatting. It collects each range drawn in red as the matching substring of the
// block.
QStringList redWords(QPlainTextEdit &pane)
{
    QStringList out;
    for (QTextBlock b = pane.document()->begin(); b.isValid(); b = b.next())
        for (const QTextLayout::FormatRange &r : b.layout()->formats())
            if (r.format.foreground().color() == Qt::red)
                out << b.text().mid(r.start, r.length);
    return out;
}

// Keywords are the trimmed word in upper case plus ING, S and ED, added without spelling rules
// ("MAKEING", "BOXS"), and a blank word gives none. Matching ignores case and takes whole words
// only: "made", "boxes" and "running" stay black, "run" in "run-up" is red, and "RUN" and "Runs"
// match "Run".
TEST(WordForms, KeywordsAndTheWordsColouredRed)
{
    EXPECT_EQ(WordFormKeywords("make"), (QStringList{"MAKE", "MAKEING", "MAKES", "MAKED"}));
    EXPECT_EQ(WordFormKeywords(" box "), (QStringList{"BOX", "BOXING", "BOXS", "BOXED"}));
    EXPECT_TRUE(WordFormKeywords("  ").isEmpty());
    struct Case {
        const char *word, *text;
        QStringList red;
    };
    for (const Case &c : {Case{"make", "She makes it; we made it", {"makes"}},
                          Case{"box", "boxes and boxed", {"boxed"}},
                          Case{"run", "the run-up", {"run"}},
                          Case{"Run", "RUN, running and Runs", {"RUN", "Runs"}}}) {
        QPlainTextEdit pane;
        TWordFormHighlighter forms(pane.document());
        pane.setPlainText(c.text);
        forms.setKeywords(WordFormKeywords(c.word));
        EXPECT_EQ(redWords(pane), c.red) << c.word;
    }
}

} // namespace

namespace {

// In a 200x100 pane, the corner pixels (0,0) and (199,99) are Corner zones. Points 5 px in from a
// side fall in that side's edge zone. (11,11) and the centre belong to no zone.
TEST(PaneZones, CornersMoveEdgesResize)
{
    const QSize size(200, 100);
    struct Case {
        QPoint p;
        PaneZone zone;
    };
    for (const Case &c : {Case{{0, 0}, PaneZone::Corner}, Case{{199, 99}, PaneZone::Corner},
                          Case{{5, 50}, PaneZone::Left}, Case{{195, 50}, PaneZone::Right},
                          Case{{100, 3}, PaneZone::Top}, Case{{100, 95}, PaneZone::Bottom},
                          Case{{100, 50}, PaneZone::None}, Case{{11, 11}, PaneZone::None}})
        EXPECT_EQ(paneZoneAt(c.p, size), c.zone) << c.p.x() << "," << c.p.y();
}

// After the test items move into the Property tab, a press 4 px in from the top-left corner and a
// drag of (30,20) moves the pane from (10,10) to (40,30) at the same size. A press on the right
// edge and a drag of 50 then widens it from 200 to 250 without moving it. Points are mapped into
// viewport coordinates because that is where the events are delivered.
TEST_F(DetailsTest, TheTestItemsInThePropertyTabMoveByACornerAndSizeByAnEdge)
{
    selectWords([](QDialog *d) { chooseList(d, "GRE Barron Word List"); });
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Property_TS"));
    control<QCheckBox>(main(), "TestItemsInProperty_Chk")->click();
    QPlainTextEdit *pane = control<QPlainTextEdit>(main(), "TestItems_Memo");
    pane->setGeometry(10, 10, 200, 100);
    QWidget *view = pane->viewport();
    const QPoint corner = view->mapFrom(pane, QPoint(4, 4));
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, corner);
    // The move event is built by hand so that it carries the held left button, which marks it as a
    // drag rather than a hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(corner + QPoint(30, 20)), QPointF(view->mapToGlobal(corner + QPoint(30, 20))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, corner + QPoint(30, 20));
    EXPECT_EQ(pane->geometry(), QRect(40, 30, 200, 100));

    const QPoint right = view->mapFrom(pane, QPoint(195, 50));
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, right);
    QMouseEvent grow(QEvent::MouseMove, QPointF(right + QPoint(50, 0)), QPointF(view->mapToGlobal(right + QPoint(50, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &grow);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, right + QPoint(50, 0));
    EXPECT_EQ(pane->geometry(), QRect(40, 30, 250, 100));
}

} // namespace
