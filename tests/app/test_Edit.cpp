// Editing the current record and the list grid of the set.

#include "Controls.h"
#include "MainFixture.h"
#include "study/uStudySession.h"

#include "settings/uContrast.h"

#include "widgets/uDBControls.h"
#include "widgets/uDBGrid.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QCheckBox>

using namespace lex;
using lex::test::MainTest;

namespace {

// Tests for the Edit tab and the word-list grid. Setup opens the CET-4 list and switches to the
// Edit tab. q() returns the main word dataset and cell() reads grid text through the model. The
// tests check four things: typing marks a word as changed and moving stores it, while moving alone
// or ticking a list box does not; Cancel drops an edit; the morpheme label reveals hidden fields;
// and the grid's numbering, colours, sorting and local-definition column behave as expected.
class EditTest : public MainTest {
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
        control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Edit_TS"));
    }
    TDataSet *q() { return program->dm().Word_Q; }
    QString cell(int row, int column)
    {
        return control<TDBGrid>(main(), "WordList_DBGrid")->model()->index(row, column).data().toString();
    }
};

TEST_F(EditTest, TypingMarksTheWordAsEditedAndMovingStoresIt)
{
    // Typing into the data-aware edit is enough to put the dataset into Edit. Moving on then posts
    // the text and sets IsChanged=1.
    QTest::keyClicks(control<TDBEdit>(main(), "NativeMeanings_DBEdit"), "v. to give up");
    EXPECT_EQ(q()->state(), DataSetState::Edit);
    main().NextWord();
    EXPECT_EQ(db.value("abandon", "NativeMeanings").toString(), "v. to give up");
    EXPECT_EQ(db.value("abandon", "IsChanged").toInt(), 1);

    // A later set of edited words finds it.
    selectWords([](QDialog *d) {
        chooseList(d, "CET-4 Word List");
        d->findChild<QCheckBox *>("HasBeenModified_Chk")->setChecked(true);
    });
    EXPECT_EQ(main().session().setCount(), 2) << "abandon and inspection";
}

TEST_F(EditTest, MovingAloneAndListBoxesLeaveTheEditedMark)
{
    // Moving back and forth without typing posts nothing, so only the already-marked word has
    // IsChanged set.
    main().NextWord();
    main().NextWord();
    main().PriorWord();
    EXPECT_EQ(db.count("IsChanged=True"), 1) << "only inspection, as before";
    // Ticking the user-list box stores IsInUserList2 but leaves IsChanged at 0. The total of 3
    // includes words already on that list.
    control<TDBCheckBox>(main(), "UserList2_Chk")->click();
    main().NextWord();
    EXPECT_EQ(db.value("abstract", "IsInUserList2").toInt(), 1);
    EXPECT_EQ(db.value("abstract", "IsChanged").toInt(), 0);
    EXPECT_EQ(db.count("IsInUserList2=True"), 3);
}

// Cancel puts back the stored empty tip and returns the dataset to Browse. The phonetic and
// IsChanged fields stay hidden until the morpheme label is clicked.
TEST_F(EditTest, CancelDropsTheEditAndMorphemeShowsTheHiddenFields)
{
    QTest::keyClicks(control<TDBEdit>(main(), "MemoryHelp_DBEdit"), "tip");
    main().findChild<QToolButton *>("NavCancel_Btn")->click();
    EXPECT_EQ(q()->text("MemoryHelp"), "");
    EXPECT_EQ(q()->state(), DataSetState::Browse);
    EXPECT_FALSE(control<TDBEdit>(main(), "PhoneticSymbol_DBEdit")->isVisibleTo(control<QWidget>(main(), "Edit_TS")));
    QTest::mouseClick(control<QLabel>(main(), "MorphemeList_Lab"), Qt::LeftButton);
    EXPECT_TRUE(control<TDBEdit>(main(), "PhoneticSymbol_DBEdit")->isVisibleTo(control<QWidget>(main(), "Edit_TS")));
    EXPECT_TRUE(control<TDBText>(main(), "IsChanged_DBText")->isVisibleTo(control<QWidget>(main(), "Edit_TS")));
}

// The grid has 8 rows: column 0 is a row number, column 1 a status and column 2 the word.
// "abandon" is drawn in green. The orange of a New word must reach a 4.5:1 contrast against the
// palette's Base colour while its red stays above twice its green. Number cells set no colour at
// all.
TEST_F(EditTest, TheListGridShowsNumbersLevelsAndSortsByTitle)
{
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "WordList_TS"));
    TDBGrid *grid = control<TDBGrid>(main(), "WordList_DBGrid");
    EXPECT_EQ(grid->model()->rowCount(), 8);
    EXPECT_EQ(cell(0, 0), "1");
    EXPECT_EQ(cell(0, 2), "abandon");
    EXPECT_EQ(grid->model()->index(0, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
    const QColor orange = grid->model()->index(1, 1).data(Qt::ForegroundRole).value<QColor>();
    EXPECT_GE(ContrastRatio(orange, QGuiApplication::palette().color(QPalette::Base)), 4.5) << "abstract is New";
    EXPECT_GT(orange.red(), 2 * orange.green()) << "still orange";
    EXPECT_FALSE(grid->model()->index(1, 0).data(Qt::ForegroundRole).isValid()) << "numbers stay black";

    // The first sort on the word column is ascending and the second is descending, putting "zoo"
    // on top. Row numbers stay 1..n because they follow position, not record.
    grid->sortByColumn(2);
    EXPECT_EQ(cell(0, 2), "abandon");
    grid->sortByColumn(2);
    EXPECT_EQ(cell(0, 2), "zoo") << "a second click sorts Z to A";
    EXPECT_EQ(cell(0, 0), "1");
    // Sorting by L.Times puts "book", shown four times, last, and the sorted column's header turns
    // bold. Asking to sort by the number column changes nothing.
    grid->sortByColumn(5); // L.Times
    EXPECT_EQ(cell(7, 2), "book") << "book has been shown four times";
    EXPECT_EQ(grid->model()->headerData(5, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(), true);
    grid->sortByColumn(0);
    EXPECT_EQ(cell(7, 2), "book") << "the number column does not sort";
}

TEST_F(EditTest, TheLocalDefinitionColumnFollowsTheLanguage)
{
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "WordList_TS"));
    control<QCheckBox>(main(), "UseLocalDefinition_Chk")->setChecked(false);
    // setChecked does not fire the click handler, so the handler is called directly. Column 4 is
    // hidden when the local definition is off and shown when it is on.
    main().UseLocalDefinition_ChkClick();
    EXPECT_TRUE(control<TDBGrid>(main(), "WordList_DBGrid")->isColumnHidden(4));
    control<QCheckBox>(main(), "UseLocalDefinition_Chk")->setChecked(true);
    main().UseLocalDefinition_ChkClick();
    EXPECT_FALSE(control<TDBGrid>(main(), "WordList_DBGrid")->isColumnHidden(4));
}

} // namespace
