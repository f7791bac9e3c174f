// The morpheme browser on the Roots tab and the RootWords list.

#include "Controls.h"
#include "MainFixture.h"

#include "data/uSqlite.h"
#include "study/uStudySession.h"
#include "widgets/uDBGrid.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace lex;
using lex::test::MainTest;

namespace {

// Each test starts with the "CET-4 Word List" set open and then drives the Roots tab. Choosing a
// morpheme class with chooseClass fills Root_Q with the groups that have a word in the current
// set, RootWord_Q with the current group's words and RootFactor_Q with that group's spellings. The
// tests check the generated SQL, the lists, Next and Run moving across groups, jumping to a group,
// and the RootWords tab, which searches the whole database. SharedSpellingTest adds two groups
// spelt "cur" to check that a word lists under its own group.
class RootsTest : public MainTest {
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        // Every test begins with the CET-4 set open, which is where the IsInCET_4=True filter in
        // the expected SQL comes from.
        selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    }
    void chooseClass(int item)
    {
        control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Root_TS"));
        // The radio buttons are found by the name Morpheme_Grp_<item>: item 0 gives Factor=Prefix,
        // 1 gives Class 'R' with Factor=Root, and 2 reaches suffix groups such as "-ion".
        control<QGroupBox>(main(), "Morpheme_Grp")
            ->findChild<QRadioButton *>(QStringLiteral("Morpheme_Grp_%1").arg(item))
            ->click();
    }
    QStringList column(TDataSet *ds, const QString &field)
    {
        // Reads one field of every record as text, in record order. A set with no records gives an
        // empty list.
        QStringList out;
        for (int i = 0; i < ds->recordCount(); ++i)
            out << ds->valueAt(i, ds->fieldIndex(field)).toString();
        return out;
    }
    TWord_DM &dm() { return program->dm(); }
};

TEST_F(RootsTest, ListsTheGroupsOfTheCurrentSetAndTheirWords)
{
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Root_TS"));
    // Showing the tab alone opens nothing: the group list is filled only by choosing a class.
    EXPECT_FALSE(dm().Root_Q->isOpen()) << "nothing before the first choice";
    chooseClass(1);
    // The exact text is pinned, double spaces included. The inner select keeps only groups that
    // have a word meeting the set condition.
    EXPECT_EQ(dm().Root_Q->sql(),
              "Select distinct  G.GroupID,G.FactorString,G.Class,G.EnglishMeanings,G.NativeMeanings  from "
              "FactorGroup G,WordFactor F where F.GroupID=G.GroupID  and  Class = 'R'  and   G.GroupID in "
              "(Select Distinct GroupID from WordFactor ,Words  where 1 = 1  and IsInCET_4=True  and  Factor=Root  )");
    EXPECT_EQ(column(dm().Root_Q, "FactorString"), (QStringList{"spec, spect", "band"}));
    // The tooltip gives the number of groups in Root_Q, here the two above.
    EXPECT_EQ(control<QLabel>(main(), "Jumpto_Label")->toolTip(), "The Count of Related Morpheme Groups : 2");
    EXPECT_EQ(column(dm().RootWord_Q, "Word"), QStringList{"inspection"}) << "spectator is no CET-4 word";
    EXPECT_EQ(column(dm().RootFactor_Q, "Factor"), (QStringList{"spec", "spect"}));
    EXPECT_EQ(shownWord(), "inspection");
    // Only the label's first line is compared. Inspection is word 1 of the 2 the browser offers
    // across both groups, so 1/2 shows as 50%.
    EXPECT_EQ(control<QLabel>(main(), "WordIndex_Lab")->text().section('\n', 0, 0), "1 of 2=50%");

    // Next past the group's last word goes on with the next group.
    main().NextWord();
    EXPECT_EQ(dm().Root_Q->text("FactorString"), "band");
    EXPECT_EQ(shownWord(), "abandon");
    EXPECT_TRUE(control<QToolButton>(main(), "Run_Btn")->isEnabled());

    // Each word the browser showed was counted, and its showing logged, as
    // the counter says.
    EXPECT_EQ(db.value("inspection", "ShowCount").toInt(), 1);
    // The counter is 3 because inspection was counted once and abandon twice, and ShowLog holds
    // one row per showing.
    EXPECT_EQ(db.value("abandon", "ShowCount").toInt(), 2) << "once in the set, once in the browser";
    EXPECT_EQ(main().session().shownWordCounter(), 3);
    Statement log = db.db().prepare(QStringLiteral("select count(*) from ShowLog"));
    ASSERT_TRUE(log.step());
    EXPECT_EQ(log.columnInt64(0), 3);
}

TEST_F(RootsTest, EveryColumnTitleIsWholeAndTellsItsColumnApart)
{
    chooseClass(1);
    for (const char *name : {"Root_DBGrid", "RootWord_DBGrid"}) {
        auto *grid = control<TDBGrid>(main(), name);
        QFont bold = grid->horizontalHeader()->font();
        bold.setBold(true);
        QStringList titles;
        // Each column's header title is collected so that duplicates can be found after the loop.
        for (int i = 0; i < grid->model()->columnCount(); ++i) {
            const QString title = grid->model()->headerData(i, Qt::Horizontal).toString();
            titles << title;
            // The last column takes what room is left.
            if (!grid->isColumnHidden(i) && i + 1 < grid->model()->columnCount()) {
                EXPECT_GE(grid->columnWidth(i), QFontMetrics(bold).horizontalAdvance(title)) << title.toStdString();
            }
        }
        // A repeated title makes the set smaller than the list.
        EXPECT_EQ(QSet<QString>(titles.begin(), titles.end()).size(), titles.size()) << titles.join(", ").toStdString();
    }
}

TEST_F(RootsTest, AClosedSetWithNoStoredConditionListsEveryGroup)
{
    // With no open set and no stored condition, the inner select falls back to "where 1=1", and
    // class 0 filters on Factor=Prefix alone.
    program->dm().Word_Q->close();
    program->settings().LastWordSetCondition.clear();
    chooseClass(0);
    EXPECT_TRUE(dm().Root_Q->sql().endsWith("where 1=1 and  Factor=Prefix  )"));
    EXPECT_EQ(column(dm().Root_Q, "FactorString"), QStringList{"in-"});
}

TEST_F(RootsTest, JumpsToAGroupBySuffixWithoutItsDash)
{
    chooseClass(2);
    control<QLineEdit>(main(), "RootJump_Edt")->setText("io");
    // "io" finds "-ion" although the group's string starts with a dash. A hit does not beep; the
    // miss "xyz" below beeps exactly once.
    QTest::keyClick(control<QLineEdit>(main(), "RootJump_Edt"), Qt::Key_Return);
    EXPECT_EQ(dm().Root_Q->text("FactorString"), "-ion");
    EXPECT_EQ(desktop.beeps, 0);
    control<QLineEdit>(main(), "RootJump_Edt")->setText("xyz");
    QTest::keyClick(control<QLineEdit>(main(), "RootJump_Edt"), Qt::Key_Return);
    EXPECT_EQ(desktop.beeps, 1);
}

TEST_F(RootsTest, ARunSkipsAGroupWithoutWordsAndStopsAfterTheLast)
{
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Root_TS"));
    chooseClass(1);
    // The set changes after the list was made: only "band" still has words.
    program->settings().LastWordSetCondition = " 1 = 1  and IsInTOEFL=True and LearnLevel='A' ";
    main().Run_BtnClick();
    // While the run is going, the first group is "band", not the wordless "spec, spect" group.
    dm().Root_Q->first();
    EXPECT_EQ(dm().Root_Q->text("FactorString"), "band");
    EXPECT_EQ(shownWord(), "abandon");
    // The timer fires once on the last word of the last group, and the run stops instead of
    // wrapping around.
    main().Word_TimerTimer(); // past the last word of the last group
    EXPECT_FALSE(control<QTimer>(main(), "Word_Timer")->isActive()) << "the run ends after the last group";
}

TEST_F(RootsTest, AGroupWithoutWordsChosenByHandIsShownEmpty)
{
    chooseClass(1);
    program->settings().LastWordSetCondition = " 1 = 1  and IsInTOEFL=True and LearnLevel='A' ";
    // Without a run, moving to the wordless group by hand keeps it current and leaves its word
    // list empty.
    dm().Root_Q->first();
    EXPECT_EQ(dm().Root_Q->text("FactorString"), "spec, spect");
    EXPECT_EQ(dm().RootWord_Q->recordCount(), 0);
}

TEST_F(RootsTest, TheRootWordsTabListsTheWholeDatabaseByTheFirstRoot)
{
    control<QLineEdit>(main(), "JumpTo_Edt")->setText("inspection");
    main().JumpToWord();
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "RootWords_TS"));
    // The list includes spectator, which is not a CET-4 word, because this tab ignores the current
    // set.
    EXPECT_EQ(column(dm().SameRootWord_Q, "Word"), (QStringList{"inspection", "spectator"}));
    main().PriorWord(); // bamboo has no root
    // Moving back to a word without a root closes the query and leaves the grid empty.
    EXPECT_FALSE(dm().SameRootWord_Q->isOpen());
    EXPECT_EQ(control<TDBGrid>(main(), "SameRootWord_DBGRID")->model()->rowCount(), 0);
}

// Two groups spelt "cur": the word data names which one each root is of.
class SharedSpellingTest : public RootsTest {
protected:
    void fillDatabase() override
    {
        // Groups 10 and 11 share the spelling "cur". Current is tied to 10 and accurate to 11,
        // while curio has the root but no RootGroupID, so it belongs with either group.
        RootsTest::fillDatabase();
        using M = QMap<QString, QVariant>;
        db.addGroup(10, "cur, curs", "R", {"cur", "curs"}, "to run", "跑");
        db.addGroup(11, "cur2, cure", "R", {"cur", "cure"}, "care", "关心");
        db.addWord("current", M{{"IsInCET_4", true}, {"Root", "cur"}, {"RootGroupID", 10}, {"Suffix", "ent"}});
        db.addWord("accurate", M{{"IsInCET_4", true}, {"Root", "cur"}, {"RootGroupID", 11}, {"Suffix", "ate"}});
        db.addWord("curio", M{{"IsInCET_4", true}, {"Root", "cur"}});
    }
    // Moves the group list to the group, which shows its words.
    bool showGroup(qint64 id)
    {
        TDataSet *groups = dm().Root_Q;
        for (int i = 0; i < groups->recordCount(); ++i)
            if (groups->valueAt(i, groups->fieldIndex("GroupID")).toLongLong() == id) {
                // setRecNo counts from 1, so row i is record i + 1. An id that is missing returns
                // false, and the caller's ASSERT then stops the test.
                groups->setRecNo(i + 1);
                return true;
            }
        return false;
    }
};

TEST_F(SharedSpellingTest, AGroupListsItsOwnWordsAndThoseOfNoNamedGroup)
{
    // The RootWords tab keeps to the shown word's group...
    control<QLineEdit>(main(), "JumpTo_Edt")->setText("accurate");
    main().JumpToWord();
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "RootWords_TS"));
    // Accurate belongs to group 11, so current from group 10 is left out and curio, which names no
    // group, is kept.
    EXPECT_EQ(column(dm().SameRootWord_Q, "Word"), (QStringList{"accurate", "curio"}));

    // ...and so does each group on the Roots tab.
    chooseClass(1);
    ASSERT_TRUE(showGroup(10));
    EXPECT_EQ(column(dm().RootWord_Q, "Word"), (QStringList{"current", "curio"}));
    ASSERT_TRUE(showGroup(11));
    EXPECT_EQ(column(dm().RootWord_Q, "Word"), (QStringList{"accurate", "curio"}));
}

} // namespace
