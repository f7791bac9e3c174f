// Controls bound to a field: they show the current record's value after
// every move, and the learner's typing or clicking edits that record.

#include "TestDb.h"
#include "data/uDataSet.h"
#include "data/uDataSource.h"
#include "widgets/uDBControls.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace lex;
using lex::test::TestDb;

namespace {

// The controls are bound before the set is opened, so opening it shows the first record in every
// control.
class BoundControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.addStandardWords();
        conn.setPath(db.dbPath());
        // Ordering by Word fixes the record order that the move test walks through.
        ds.setSql("Select Word, EnglishMeanings, LearnLevel, ShowCount, IsInCET_4 from Words order by Word");
        edit.setDataSource(&source, "EnglishMeanings");
        box.setDataSource(&source, "IsInCET_4");
        level.setDataSource(&source, "LearnLevel");
        count.setDataSource(&source, "ShowCount");
        ds.open();
    }

    TestDb db;
    Connection conn;
    TDataSet ds{conn, "Word_Q"};
    TDataSource source{&ds};
    TDBEdit edit;
    TDBCheckBox box{QStringLiteral("CET_4")};
    // The stored letters A, B and C match the items Mastered, Gray and New. A field holding "B"
    // therefore selects item index 1.
    TDBRadioGroup level{QStringLiteral("Level"), {"Mastered", "Gray", "New"}, {"A", "B", "C"}};
    TDBText count;
};

TEST_F(BoundControls, FollowTheCurrentRecordThroughMoves)
{
    // The level column of each row is the radio index that the stored letter maps to.
    struct Row {
        const char *word, *meanings;
        bool cet4;
        int level;
        const char *count;
    };
    // abandon, abase, abstract, bamboo, book, in the set's order.
    const Row rows[] = {{"abandon", "v. give up", true, 0, "0"},
                        {"abase", "", false, 1, "0"},
                        {"abstract", "adj. not concrete", true, 2, "0"},
                        {"bamboo", "", true, 1, "0"},
                        {"book", "n. a written work", true, 2, "4"}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.word);
        ASSERT_EQ(ds.text("Word"), QString::fromUtf8(r.word));
        EXPECT_EQ(edit.text(), QString::fromUtf8(r.meanings));
        EXPECT_EQ(box.isChecked(), r.cet4);
        EXPECT_EQ(level.itemIndex(), r.level);
        EXPECT_EQ(count.text(), QString::fromUtf8(r.count));
        ds.next();
    }
    // Closing the set empties the edit and leaves the radio group with no item (index -1).
    ds.close();
    EXPECT_EQ(edit.text(), QString()) << "a closed set shows nothing";
    EXPECT_EQ(level.itemIndex(), -1);
}

TEST_F(BoundControls, TypingEditsTheRecordAndOnlyTypingSaysSo)
{
    // Counts edited signals, which the test expects only from typing, not from moving between
    // records.
    QSignalSpy typed(&edit, &TDBEdit::edited);
    ds.next();
    ds.first();
    EXPECT_EQ(typed.count(), 0) << "moves only show other records";
    // end(false) puts the cursor after the text without selecting it, so typing appends. Each of
    // the four typed characters emits edited once, and the first puts the set into Edit state.
    edit.end(false);
    QTest::keyClicks(&edit, " now");
    EXPECT_EQ(typed.count(), 4);
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    ds.post();
    EXPECT_EQ(db.value("abandon", "EnglishMeanings").toString(), "v. give up now");
}

TEST_F(BoundControls, ClicksSetTheFieldUnlessTheBoxIsReadOnly)
{
    // Clicking item 1 stores "B". Clicking the box unchecks it, because abandon starts with
    // IsInCET_4 set.
    level.button(1)->click();
    box.click();
    ds.post();
    EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "B");
    EXPECT_FALSE(db.value("abandon", "IsInCET_4").toBool());

    // A read-only box ignores the click: it stays unchecked and the set stays in Browse state.
    box.setReadOnly(true);
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_FALSE(box.isChecked()) << "a read-only box only shows the field";
    EXPECT_EQ(ds.state(), DataSetState::Browse);
}

TEST_F(BoundControls, NothingIsWrittenWhenTheSourceMayNotStartAnEdit)
{
    // With automatic editing off, neither typing nor clicking puts the set into Edit, and
    // LearnLevel keeps its stored "A".
    source.setAutoEdit(false);
    QTest::keyClicks(&edit, "x");
    level.button(2)->click();
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "A");
}

} // namespace
