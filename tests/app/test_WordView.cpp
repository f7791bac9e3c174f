// The word view in the main window: the word cut into morphemes, the
// definition, the root meanings and the clicks in the panel.

#include "Controls.h"
#include "app/uRootsPage.h"
#include "MainFixture.h"

#include "settings/uContrast.h"
#include "widgets/uDBGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace lex;
using lex::test::MainTest;

namespace {

// Fixture for the word view: it rewrites two of the standard words, adds a root group for bamboo,
// and opens the main window on inspection after first visiting bamboo.
class WordViewTest : public MainTest {
protected:
    void fillDatabase() override
    {
        db.addStandardWords();
        // Suffix_ holds 'ion' while Suffix is emptied. The doubled quote in the SQL literal stores
        // a single apostrophe, which the clicks test reads back as ɪn'spɛkʃən. Inspection gets
        // both a local and an English definition so the language tests have something to switch
        // between.
        db.db().exec("UPDATE Words SET Suffix_='ion', Suffix=NULL, PhoneticSymbol='ɪn''spɛkʃən', "
                     "NativeMeanings='n. 检查', EnglishMeanings='n. a formal or official examination' "
                     "WHERE Word='inspection'");
        // The ampersand near the start of bamboo's local definition is there for the language
        // test, which checks that it is shown literally.
        db.db().exec("UPDATE Words SET Root_='bamb', NativeMeanings='R&D 竹子' WHERE Word='bamboo'");
        // Group 6, spelled bamb, has the meaning cane. That meaning is what the second-root label
        // shows when bamboo is on screen.
        db.addGroup(6, "bamb", "R", {"bamb"}, "cane");
    }
    void SetUp() override
    {
        MainTest::SetUp();
        // Moving to bamboo and then to inspection shows inspection as a change of word. The
        // root-group test repeats this pair after each change to the rows.
        go("bamboo");
        go("inspection");
    }
    void go(const QString &word)
    {
        // The word is typed into the jump box and JumpToWord is run, as the learner would do it.
        control<QLineEdit>(main(), "JumpTo_Edt")->setText(word);
        main().JumpToWord();
    }
    // The runs are read afresh at each call, so a call made right after a checkbox click sees the
    // redrawn word.
    QList<TMarkupRun> runs() { return control<TMarkupLabel>(main(), "RichWord_Lab")->runs(); }
    void click(QWidget *w, QPoint at = QPoint(2, 2))
    {
        // The default point (2, 2) is in the clicked widget's own coordinates, just inside its
        // top-left corner.
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    }
};

TEST_F(WordViewTest, TheWordIsCutIntoColouredMorphemesWithDots)
{
    QStringList texts;
    for (const TMarkupRun &r : runs())
        texts << r.text;
    // Prefix, root and suffix come out with a dot run between each pair, which makes five runs.
    EXPECT_EQ(texts, (QStringList{"in", ".", "spect", ".", "ion"}));
    EXPECT_EQ(runs()[0].colour, QColor(Qt::white));
    EXPECT_EQ(runs()[2].colour, QColor(Qt::yellow));
    // The dots take the root's yellow, not the word's white.
    EXPECT_EQ(runs()[1].colour, QColor(Qt::yellow));
    EXPECT_TRUE(runs()[0].font.bold());
    EXPECT_EQ(control<QLabel>(main(), "Root1ShortMeanings_Lab")->text(), "to look");
    // The label holds only the meaning, while the tooltip also lists every spelling of the root's
    // group.
    EXPECT_EQ(control<QLabel>(main(), "Root1ShortMeanings_Lab")->toolTip(), "spec, spect = to look");

    // Each of these clicks redraws the word at once, so the runs read on the next line already
    // reflect it.
    control<QCheckBox>(main(), "UppercaseWord_Chk")->click();
    EXPECT_EQ(runs()[2].text, "SPECT");
    control<QCheckBox>(main(), "ShowRootDot_Chk")->click();
    // With the dots off, only the three morphemes remain.
    EXPECT_EQ(runs().size(), 3) << "no dots";
}

// Where the word data names the root's group, the meaning under the root is
// that group's alone, not every group's of the same spelling.
TEST_F(WordViewTest, TheRootShowsTheMeaningOfItsOwnGroup)
{
    // Group 7 shares the factor spect, so spect now belongs to two groups: group 2 (to look) and
    // group 7 (to hope).
    db.addGroup(7, "spect2", "R", {"spect"}, "to hope");
    // With RootGroupID NULL, both groups' meanings are joined with "; ". Group 7 or group 2 alone
    // gives only that group's meaning.
    for (const auto &[group, meaning] : {std::pair<const char *, const char *>{"NULL", "to look; to hope"},
                                         std::pair<const char *, const char *>{"7", "to hope"},
                                         std::pair<const char *, const char *>{"2", "to look"}}) {
        db.db().exec(QStringLiteral("UPDATE Words SET RootGroupID=%1 WHERE Word='inspection'").arg(group));
        go("bamboo");
        go("inspection");
        EXPECT_EQ(control<QLabel>(main(), "Root1ShortMeanings_Lab")->text(), meaning) << group;
    }
    // A database older than the group columns shows every group's meaning.
    db.db().exec("ALTER TABLE Words DROP COLUMN RootGroupID");
    go("bamboo");
    go("inspection");
    EXPECT_EQ(control<QLabel>(main(), "Root1ShortMeanings_Lab")->text(), "to look; to hope");
}

TEST_F(WordViewTest, TheDefinitionFollowsTheLanguageChoice)
{
    // English is the default definition, drawn in a regular weight.
    EXPECT_EQ(control<QLabel>(main(), "Meanings_Lab")->text(), "n. a formal or official examination");
    EXPECT_FALSE(control<QLabel>(main(), "Meanings_Lab")->font().bold());
    control<QCheckBox>(main(), "UseLocalDefinition_Chk")->click();
    EXPECT_EQ(control<QLabel>(main(), "Meanings_Lab")->text(), "n. 检查");
    EXPECT_TRUE(control<QLabel>(main(), "Meanings_Lab")->font().bold());
    // The tooltip holds the local definition, then a blank line, then the English one.
    EXPECT_EQ(control<QLabel>(main(), "Meanings_Lab")->toolTip(), "n. 检查\n\nn. a formal or official examination")
        << "the whole definition shown, then the English one";
    // The checkbox writes its state straight through to the program settings.
    EXPECT_TRUE(program->settings().UseLocalDefinition);
    go("bamboo"); // a local definition with an ampersand near its start
    EXPECT_EQ(control<QLabel>(main(), "Meanings_Lab")->text(), "R&D 竹子") << "shown as it is, not doubled";
}

TEST_F(WordViewTest, TwoRootsSitEitherSideOfTheCentreAndOneIsCentred)
{
    // c is the horizontal centre of the word label, in the panel's coordinates.
    const int c = control<TMarkupLabel>(main(), "RichWord_Lab")->x() + control<TMarkupLabel>(main(), "RichWord_Lab")->width() / 2;
    QLabel *r1 = control<QLabel>(main(), "Root1ShortMeanings_Lab");
    // With a single root, its label's centre lies exactly on the word's centre.
    EXPECT_EQ(r1->x() + r1->width() / 2, c) << "one root, centred";
    go("bamboo"); // roots "" and "bamb": a second root only
    QLabel *r2 = control<QLabel>(main(), "Root2ShortMeanings_Lab");
    EXPECT_EQ(r2->text(), "cane");
    // The second root's label starts 15 px to the right of the word's centre.
    EXPECT_EQ(r2->x(), c + 15);
    // The first root's label stays at least 5 px from the left edge.
    EXPECT_GE(r1->x(), 5);
    // Both root labels sit on one row below the definition.
    EXPECT_GT(r1->y(), control<QLabel>(main(), "Meanings_Lab")->y() + control<QLabel>(main(), "Meanings_Lab")->height());
    EXPECT_EQ(r1->y(), r2->y());
}

TEST_F(WordViewTest, ClicksHideAndShowThePartsOfTheView)
{
    QWidget *panel = control<QFrame>(main(), "MarkupWord_Pnl");
    // This point is 20 px from the panel's left edge and 10 px below the phonetics, where no label
    // was hit in the clicks that follow.
    const QPoint belowPhonetics(20, control<QLabel>(main(), "PhoneticSymbol_Lab")->y() + control<QLabel>(main(), "PhoneticSymbol_Lab")->height() + 10);
    // A click there hides the word, and a second click at the same point shows it again.
    click(panel, belowPhonetics);
    EXPECT_FALSE(control<TMarkupLabel>(main(), "RichWord_Lab")->isVisible()) << "do I know this word?";
    click(panel, belowPhonetics);
    EXPECT_TRUE(control<TMarkupLabel>(main(), "RichWord_Lab")->isVisible());

    // A click on the definition hides it and also unticks its checkbox.
    click(panel, control<QLabel>(main(), "Meanings_Lab")->geometry().center());
    EXPECT_FALSE(control<QCheckBox>(main(), "ShowWordMeanings_Chk")->isChecked());
    EXPECT_FALSE(control<QLabel>(main(), "Meanings_Lab")->isVisible());

    control<QCheckBox>(main(), "ShowPhoneticSymbol_Chk")->click(); // the shipped settings show them
    EXPECT_FALSE(control<QLabel>(main(), "PhoneticSymbol_Lab")->isVisible());
    // While the phonetic label is hidden, a click one pixel into the left bracket's column, at the
    // phonetics' height, turns them back on.
    click(panel, QPoint(control<QLabel>(main(), "LeftBracket_Lab")->x() + 1, control<QLabel>(main(), "PhoneticSymbol_Lab")->y() + 2));
    EXPECT_TRUE(control<QCheckBox>(main(), "ShowPhoneticSymbol_Chk")->isChecked());
    EXPECT_TRUE(control<QLabel>(main(), "PhoneticSymbol_Lab")->isVisible());
    EXPECT_EQ(control<QLabel>(main(), "PhoneticSymbol_Lab")->text(), "ɪn'spɛkʃən");
    // Clicking the visible phonetic label itself turns them off again.
    click(control<QLabel>(main(), "PhoneticSymbol_Lab"));
    EXPECT_FALSE(control<QCheckBox>(main(), "ShowPhoneticSymbol_Chk")->isChecked());
}

TEST_F(WordViewTest, F12DrawsThePlainWordAndBack)
{
    // Releasing F12 toggles plain drawing. The first release gives three runs with no dots, all in
    // the word colour, and turns root meanings off. The second release restores all five runs.
    QTest::keyRelease(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_F12);
    EXPECT_EQ(runs().size(), 3);
    EXPECT_EQ(runs()[1].colour, QColor(Qt::white)) << "roots in the word colour";
    EXPECT_FALSE(control<QCheckBox>(main(), "ShowRootMeanings_Chk")->isChecked());
    QTest::keyRelease(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_F12);
    EXPECT_EQ(runs().size(), 5);
    EXPECT_EQ(runs()[2].colour, QColor(Qt::yellow));
}

TEST_F(WordViewTest, TheDefinitionAppearsAfterItsDelay)
{
    control<QComboBox>(main(), "DefinitionDelay_Cbo")->setCurrentIndex(3); // 2.0 s
    // NextWord hides the definition and starts the delay timer with the chosen 2000 ms.
    main().NextWord();
    EXPECT_FALSE(control<QLabel>(main(), "Meanings_Lab")->isVisible());
    EXPECT_TRUE(control<QTimer>(main(), "DelayDefinition_Timer")->isActive());
    EXPECT_EQ(control<QTimer>(main(), "DelayDefinition_Timer")->interval(), 2000);
    // The timeout slot is called directly instead of waiting two real seconds.
    main().DelayDefinition_TimerTimer();
    EXPECT_TRUE(control<QLabel>(main(), "Meanings_Lab")->isVisible());
    control<QCheckBox>(main(), "DefinitionDelay_Chk")->click();
    // Unticking the delay stores -1 as the delay index.
    EXPECT_EQ(program->settings().DefinitionShowDealyIndex, -1);
    control<QCheckBox>(main(), "DefinitionDelay_Chk")->click();
    // Ticking the delay again selects 1.0, not the 2.0 chosen before it.
    EXPECT_EQ(control<QComboBox>(main(), "DefinitionDelay_Cbo")->currentText(), "1.0");
}

TEST_F(WordViewTest, InARunTheDefinitionComesWithinHalfThePace)
{
    control<QComboBox>(main(), "DefinitionDelay_Cbo")->setCurrentIndex(3); // 2.0 s
    control<QComboBox>(main(), "Speed_Cbo")->setCurrentText("1");
    // Starting a run and driving one word-timer tick by hand shows the next word under the run's
    // pace.
    main().Run_BtnClick();
    main().Word_TimerTimer();
    // Under the run, the 2000 ms choice is cut to 500 ms.
    EXPECT_EQ(control<QTimer>(main(), "DelayDefinition_Timer")->interval(), 500);
    main().Pause_BtnClick();
    main().NextWord();
    // Once paused, NextWord goes back to the chosen 2000 ms.
    EXPECT_EQ(control<QTimer>(main(), "DelayDefinition_Timer")->interval(), 2000) << "the learner's own delay outside a run";
}

TEST_F(WordViewTest, LocalDefinitionColumnsFollowTheLanguageOnAChineseSystem)
{
    main().setChineseSystem(true);
    // On a Chinese system, false leaves column 1 of the roots grid shown and true hides it.
    main().SetDefinitionLanguage(false);
    EXPECT_FALSE(main().rootsPage().isBuilt()) << "the Roots page is built when first shown";
    // Showing the Root_TS tab builds the page. Only after that does Root_DBGrid exist.
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Root_TS"));
    ASSERT_NE(control<TDBGrid>(main(), "Root_DBGrid"), nullptr);
    // The setting made before the page existed still reaches the grid when it is built.
    EXPECT_FALSE(control<TDBGrid>(main(), "Root_DBGrid")->isColumnHidden(1)) << "a page built later takes the setting";
    main().SetDefinitionLanguage(true);
    EXPECT_TRUE(control<TDBGrid>(main(), "Root_DBGrid")->isColumnHidden(1));
    // Off a Chinese system, column 1 stays hidden even with false.
    main().setChineseSystem(false);
    main().SetDefinitionLanguage(false);
    EXPECT_TRUE(control<TDBGrid>(main(), "Root_DBGrid")->isColumnHidden(1));
}

// Pixels of a picture that pass a test.
int pixelsWhere(const QImage &image, const std::function<bool(const QColor &)> &like)
{
    // Each pixel adds 1 when the test holds and 0 when it does not.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += like(image.pixelColor(x, y));
    return n;
}

// Yellow means red and green above 200 with blue below 90. White means all three channels above
// 220.
bool yellowish(const QColor &c) { return c.red() > 200 && c.green() > 200 && c.blue() < 90; }
bool whitish(const QColor &c) { return c.red() > 220 && c.green() > 220 && c.blue() > 220; }

TEST_F(WordViewTest, PaintsTheWordWhiteWithItsRootInYellowOnThePanelsBackground)
{
    control<QCheckBox>(main(), "UseLocalDefinition_Chk")->click();
    // Grabbing the label renders it, so the colours are checked as actually painted, not as stored
    // in the runs.
    const QImage word = control<TMarkupLabel>(main(), "RichWord_Lab")->grab().toImage();
    // Each colour needs more than 40 pixels, counting every pixel of the label.
    EXPECT_GT(pixelsWhere(word, yellowish), 40) << "spect, the root";
    EXPECT_GT(pixelsWhere(word, whitish), 40) << "in, ion";
    // Left of the word, the panel's own colour.
    const QImage panel = control<QFrame>(main(), "MarkupWord_Pnl")->grab().toImage();
    const QColor background = control<QFrame>(main(), "MarkupWord_Pnl")->palette().color(QPalette::Window);
    // The point 8 px in, at the height of the word's centre, must equal the panel's Window colour
    // exactly.
    EXPECT_EQ(panel.pixelColor(8, control<TMarkupLabel>(main(), "RichWord_Lab")->geometry().center().y()).rgb(), background.rgb());
}

TEST_F(WordViewTest, ALongDefinitionWrapsInsideThePanelAndTheWholeTextIsInItsTooltip)
{
    const QString longText = "n. the act of examining something closely, as for mistakes, or an official "
                             "examination of a place, with a view to finding what is wrong and putting it right";
    // The long text goes into abstract's English definition. Reselecting the CET-4 list then
    // reloads it into the view.
    db.db().exec(QStringLiteral("UPDATE Words SET EnglishMeanings='%1' WHERE Word='abstract'").arg(longText));
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); }); // read anew
    go("abstract");
    QLabel *definition = control<QLabel>(main(), "Meanings_Lab");
    // Wrapping puts at least one line break into the label's text.
    EXPECT_GE(definition->text().count('\n'), 1) << "more than one line";
    EXPECT_GE(definition->x(), 0);
    EXPECT_LE(definition->x() + definition->width(), control<QFrame>(main(), "MarkupWord_Pnl")->width()) << "not cut at the right";
    EXPECT_LE(definition->y() + definition->height(), control<QFrame>(main(), "MarkupWord_Pnl")->height()) << "not cut at the bottom";
    // The tooltip keeps the whole text, exactly as stored.
    EXPECT_EQ(definition->toolTip(), longText);

    // The position caption is never clipped, however long the set.
    main().ShowPosition(2896, 10367);
    // The caption's preferred width must fit within its actual width for a position as large as
    // 2896 of 10367.
    EXPECT_LE(control<QLabel>(main(), "WordIndex_Lab")->sizeHint().width(), control<QLabel>(main(), "WordIndex_Lab")->width());
}

// British phonetics by default; the American ones when the learner asks,
// where the word has them and the database knows them.
class PhoneticsTest : public WordViewTest {
protected:
    void fillDatabase() override
    {
        WordViewTest::fillDatabase();
        // Inspection gets different British and American forms, while bamboo gets no American
        // form.
        db.db().exec("UPDATE Words SET PhoneticSymbol='ɪnˈspekʃ(ə)n', PhoneticSymbolUS='ɪnˈspɛkʃən' "
                     "WHERE Word='inspection'");
        db.db().exec("UPDATE Words SET PhoneticSymbol='bæmˈbuː', PhoneticSymbolUS=NULL WHERE Word='bamboo'");
    }
};

TEST_F(PhoneticsTest, TheLearnerChoosesBritishOrAmericanPhonetics)
{
    // setChecked does not emit clicked, so the click handler is called by hand to apply the
    // setting.
    control<QCheckBox>(main(), "ShowPhoneticSymbol_Chk")->setChecked(true);
    main().ShowPhoneticSymbol_ChkClick();
    auto *american = control<QCheckBox>(main(), "AmericanPhonetic_Chk");
    // shown jumps to a word and returns the phonetics then on display.
    const auto shown = [&](const char *word) {
        go(word);
        return control<QLabel>(main(), "PhoneticSymbol_Lab")->text();
    };
    EXPECT_FALSE(american->isChecked());
    EXPECT_EQ(shown("inspection"), "ɪnˈspekʃ(ə)n");
    american->click();
    EXPECT_TRUE(program->settings().AmericanPhonetic);
    // Switching to American redraws the current word without a new jump.
    EXPECT_EQ(control<QLabel>(main(), "PhoneticSymbol_Lab")->text(), "ɪnˈspɛkʃən") << "at once";
    EXPECT_EQ(shown("bamboo"), "bæmˈbuː") << "no American one: the British one";
    // A database older than the American column shows the British ones.
    db.db().exec("ALTER TABLE Words DROP COLUMN PhoneticSymbolUS");
    EXPECT_EQ(shown("inspection"), "ɪnˈspekʃ(ə)n");
    // With the column gone, ticking American still gives the British form.
    american->click();
    EXPECT_EQ(shown("inspection"), "ɪnˈspekʃ(ə)n");
}

TEST_F(WordViewTest, AWordWithoutPhoneticsShowsNoBrackets)
{
    control<QCheckBox>(main(), "ShowPhoneticSymbol_Chk")->setChecked(true);
    main().ShowPhoneticSymbol_ChkClick();
    EXPECT_TRUE(control<QLabel>(main(), "LeftBracket_Lab")->isVisible()) << "inspection has phonetics";
    go("bamboo");
    // Bamboo has no phonetics stored, so both brackets are hidden.
    EXPECT_FALSE(control<QLabel>(main(), "LeftBracket_Lab")->isVisible());
    EXPECT_FALSE(control<QLabel>(main(), "RightBracket_Lab")->isVisible());
    go("inspection");
    ASSERT_TRUE(control<QLabel>(main(), "LeftBracket_Lab")->isVisible());
    // The Roots tab before a morpheme class is chosen keeps the word on
    // show, with its brackets.
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Root_TS"));
    EXPECT_TRUE(control<QLabel>(main(), "LeftBracket_Lab")->isVisible());
    EXPECT_TRUE(control<QLabel>(main(), "RightBracket_Lab")->isVisible());
}

// Fixture that runs the word view under a dark application palette and puts the former palette
// back afterwards.
class DarkDesktopTest : public WordViewTest {
protected:
    void SetUp() override
    {
        m_before = QApplication::palette();
        QPalette dark;
        // The Window, Base and Button roles are set to dark grey 43, and the three text roles to
        // light grey 230.
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            dark.setColor(role, QColor(43, 43, 43));
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            dark.setColor(role, QColor(230, 230, 230));
        // The palette is set before the base SetUp, so the main window is built under it.
        QApplication::setPalette(dark);
        WordViewTest::SetUp();
    }
    void TearDown() override
    {
        WordViewTest::TearDown();
        // The former palette is restored only after the base teardown, so later tests start with
        // it.
        QApplication::setPalette(m_before);
    }
    QPalette m_before;
};

TEST_F(DarkDesktopTest, EveryTextKeepsItsContrast)
{
    const QColor panel = control<QFrame>(main(), "MarkupWord_Pnl")->palette().color(QPalette::Window);
    // Each label's text colour is measured against the panel's Window colour and must reach a
    // ratio of at least 4.5.
    for (QLabel *l : {control<QLabel>(main(), "Root1ShortMeanings_Lab"), control<QLabel>(main(), "PhoneticSymbol_Lab"), control<QLabel>(main(), "Meanings_Lab")})
        EXPECT_GE(ContrastRatio(l->palette().color(QPalette::WindowText), panel), 4.5) << l->objectName().toStdString();
    // Each memo's Text colour is measured against its own Base colour.
    for (QWidget *pane : {static_cast<QWidget *>(control<QPlainTextEdit>(main(), "EnglishMeanings_Memo")), static_cast<QWidget *>(control<QPlainTextEdit>(main(), "ExampleItems_Memo"))})
        EXPECT_GE(ContrastRatio(pane->palette().color(QPalette::Text), pane->palette().color(QPalette::Base)), 4.5)
            << pane->objectName().toStdString();
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "WordList_TS"));
    QAbstractItemModel *grid = control<TDBGrid>(main(), "WordList_DBGrid")->model();
    for (int row = 0; row < grid->rowCount(); ++row) {
        // Only rows whose column 2 carries a foreground colour are checked, and each is compared
        // with the application's Base colour.
        const QVariant colour = grid->index(row, 2).data(Qt::ForegroundRole);
        if (colour.isValid()) {
            EXPECT_GE(ContrastRatio(colour.value<QColor>(), QApplication::palette().color(QPalette::Base)), 4.5)
                << row;
        }
    }
}

} // namespace
