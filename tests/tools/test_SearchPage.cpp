// The Search tab, driven through its edit and grid.

#include "FakeDesktop.h"
#include "TestDb.h"
#include "widgets/uDBGrid.h"
#include "tools/uSearchPage.h"
#include "data/uWordDM.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace lex;
using lex::test::TestDb;

namespace {

// Counts the key presses that reach it, i.e. that a child did not keep.
class KeyCounter : public QWidget {
public:
    // Number of Return or keypad Enter presses that bubbled up past the page; the search edit is
    // expected to keep them, so this stays 0.
    int enterPresses = 0;

protected:
    // Counts both Return and keypad Enter and drops every other key without calling the base
    // class.
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            ++enterPresses;
    }
};

// Builds a database of the standard words plus three tagged extras, wires a TSearchContext whose
// callbacks read and write fixture fields, and places the page inside a KeyCounter so any key the
// edit lets through can be seen.
class SearchPageTest : public ::testing::Test {
protected:
    SearchPageTest()
    {
        using M = QMap<QString, QVariant>;
        db.addStandardWords();
        // preview exists to be found by "pre*", kingdom to show that "*ing" matches inside a word,
        // and bleak to be matched by its bare English definition "adj.".
        db.addWord("preview", M{{"IsInGMAT", true}});
        db.addWord("kingdom", M{{"IsInSAT5000Words", true}});
        db.addWord("bleak", M{{"EnglishMeanings", "adj."}, {"IsInBarronEnglish", true}});
        // Gives book a value for every field beside the grid plus a test item, which later tests
        // read back.
        db.db().exec("UPDATE Words SET TestItems='Which word means a written work?', GREFrequency=7, "
                     "WordFrequencyLevel=2, IsInTaiSha=1, IsInRainbowBible=1 WHERE Word='book'");
        TSearchContext context;
        context.dm = &dm;
        // Read at call time, so a test can change greMark between searches and the next search
        // sees the new value.
        context.greMark = [this] { return greMark; };
        // Keeps both the word and the dataset pointer, so a test can check which record and which
        // query were pronounced.
        context.pronounceRecord = [this](TDataSet *ds) { pronounced << ds->text("Word"); pronouncedSet = ds; };
        context.desktop = &desktop;
        // The page is a child of the KeyCounter, so key events the page does not accept propagate
        // to it.
        page = new TSearchPage(context, &parent);
        parent.resize(900, 500);
    }

    // Types like a user so the edit's own key handling runs; clearing first makes each call a
    // fresh search, and only the final Return starts it.
    void search(const QString &text)
    {
        page->SearchWord_Edt->clear();
        for (QChar ch : text) {
            if (ch.unicode() < 0x80)
                QTest::keyClick(page->SearchWord_Edt, ch.toLatin1());
            else // a character typed through an input method
                QTest::sendKeyEvent(QTest::Click, page->SearchWord_Edt, Qt::Key_unknown, QString(ch), {});
        }
        QTest::keyClick(page->SearchWord_Edt, Qt::Key_Return);
    }
    // Reads column 0 of every row and sorts the words, so expected lists need not follow the
    // query's row order.
    QStringList gridWords() const
    {
        QStringList words;
        const auto *model = page->SearchWord_DBGrid->model();
        for (int row = 0; row < model->rowCount(); ++row)
            words << model->index(row, 0).data().toString();
        words.sort();
        return words;
    }

    // Declared first because dm is built from its program file and members are constructed in
    // declaration order.
    TestDb db;
    TWord_DM dm{db.programFile()};
    bool greMark = false;
    test::FakeDesktop desktop;
    QStringList pronounced;
    // Bound to the fake desktop's list, so desktop must be declared before it; every error the
    // page reports lands here.
    QStringList &errors = desktop.errors;
    TDataSet *pronouncedSet = nullptr;
    KeyCounter parent;
    TSearchPage *page = nullptr;
};

TEST_F(SearchPageTest, ControlsCarryTheirNamesCaptionsAndHint)
{
    EXPECT_EQ(page->SearchWord_Edt->toolTip(),
              "e.g.:    book, *oo*,  pre*;   n.* ,  adj.* ;   even local characters  :)         then press the "
              "Enter key");
    EXPECT_TRUE(page->SearchWord_Edt->property("keepsNavigationKeys").toBool());
    struct Caption {
        const char *name, *text;
    };
    const Caption captions[] = {
        {"SearchScope_Lab", "Search in the total word set by Word, Word Pattern"},
        {"SearchLocalScope_Lab", "or  the keyword in Local Definition"},
        {"Fund_Lab", "Found: 0 words"},
        {"Barron_DBChk", "Barron"}, {"TaiSha_DBChk", "TaiSha"}, {"Rainbow_DBChk", "Rainbow"},
        {"GMAT_DBChk", "GMAT"},     {"SAT_DBChk", "SAT"},       {"TOEFL_DBChk", "TOEFL"},
        {"CET_6_DBChk", "CET_6"},   {"CET_4_DBChk", "CET_4"},
    };
    // ASSERT_NE ends the test on a missing name, so the casts below never see null; labels are
    // read as QLabel, everything else as QCheckBox.
    for (const Caption &c : captions) {
        const QWidget *w = page->findChild<QWidget *>(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        const QString text = w->inherits("QLabel") ? static_cast<const QLabel *>(w)->text()
                                                   : static_cast<const QCheckBox *>(w)->text();
        EXPECT_EQ(text, c.text) << c.name;
    }
    QStringList titles;
    for (int col = 0; col < 3; ++col)
        titles << page->SearchWord_DBGrid->model()->headerData(col, Qt::Horizontal).toString();
    EXPECT_EQ(titles, QStringList({"Word", "Local Definition", "English Definition"}));
    // These labels are matched by exact caption among all child labels rather than by object name.
    for (const char *caption : {"Frequency Band: ", "Show Times: ", "GRE Test Count:"}) {
        const auto labels = page->findChildren<QLabel *>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QLabel *l) { return l->text() == caption; }))
            << caption;
    }
}

TEST_F(SearchPageTest, EveryKindOfPatternFindsItsRows)
{
    struct Case {
        const char *typed;
        QStringList words;
    };
    // Each case clears the edit and searches again, so no results carry over; both the count label
    // and the sorted grid must match.
    const Case cases[] = {
        {"book", {"book"}},
        {"  book  ", {"book"}},
        {"BOOK", {"book"}},
        {"b?ok", {}},                                       // "?" is no wildcard without "*"
        {"*oo*", {"bamboo", "book", "booking", "zoo"}},
        {"pre*", {"preview"}},
        {"*ing", {"booking", "kingdom"}},                   // anywhere, not only at the end
        {"b?ok*", {"book", "booking"}},
        {"n.*", {"book", "booking"}},                       // part of speech of the English definition
        {"adj.", {"bleak"}},                                // the whole English definition
        {"书籍", {"book"}},                                  // keyword anywhere in the local definition
        {"竹", {"bamboo"}},
        {"o'clock", {"o'clock"}},
        {"   ", {}},                                        // blanks search for an empty word
    };
    for (const Case &c : cases) {
        search(QString::fromUtf8(c.typed));
        EXPECT_EQ(page->Fund_Lab->text(), QStringLiteral("Found: %1 Words").arg(c.words.size())) << c.typed;
        EXPECT_EQ(gridWords(), c.words) << c.typed;
    }
    // No pattern, including blanks and non-ASCII text, may report an error.
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(SearchPageTest, EnterInAnEmptyEditDoesNothing)
{
    // Empty text plus Return leaves the label at its initial caption and never opens the query.
    search("");
    EXPECT_EQ(page->Fund_Lab->text(), "Found: 0 words");
    EXPECT_FALSE(dm.Query_Q->isOpen());
}

TEST_F(SearchPageTest, OnlyEnterSearchesAndTheEditKeepsIt)
{
    QTest::keyClicks(page->SearchWord_Edt, "zoo");
    EXPECT_FALSE(dm.Query_Q->isOpen()) << "typing alone does not search";
    // Keypad Enter arrives as Key_Enter with KeypadModifier and must search just like Return.
    QTest::keyClick(page->SearchWord_Edt, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(page->Fund_Lab->text(), "Found: 1 Words");
    QTest::keyClick(page->SearchWord_Edt, Qt::Key_Return);
    // Neither key reached the parent, so the edit accepted both.
    EXPECT_EQ(parent.enterPresses, 0);
}

TEST_F(SearchPageTest, TheFieldsBesideTheGridFollowTheSelectedRow)
{
    // "b*" yields book, booking and bleak among its rows, the three records the cases step
    // through.
    search("b*");
    struct Case {
        const char *word, *band, *shows, *gre;
        bool barron, taiSha, rainbow, gmat, sat, toefl, cet6, cet4;
    };
    const Case cases[] = {
        {"book", "2", "4", "7", false, true, true, false, false, true, false, true},
        {"booking", "", "0", "0", false, false, false, false, false, false, true, false},
        {"bleak", "", "0", "0", true, false, false, false, false, false, false, false},
    };
    for (const Case &c : cases) {
        // locatePrefix moves the query's current record; the exact-word check guards against the
        // prefix "book" landing on "booking".
        ASSERT_TRUE(dm.Query_Q->locatePrefix("Word", c.word));
        ASSERT_EQ(dm.Query_Q->text("Word"), c.word);
        EXPECT_EQ(page->WordFrequencyLevel_DBText->text(), c.band) << c.word;
        EXPECT_EQ(page->ShowCount_DBText->text(), c.shows) << c.word;
        EXPECT_EQ(page->GREFrequency_DBText->text(), c.gre) << c.word;
        const bool boxes[] = {page->Barron_DBChk->isChecked(), page->TaiSha_DBChk->isChecked(),
                              page->Rainbow_DBChk->isChecked(), page->GMAT_DBChk->isChecked(),
                              page->SAT_DBChk->isChecked(),    page->TOEFL_DBChk->isChecked(),
                              page->CET_6_DBChk->isChecked(),  page->CET_4_DBChk->isChecked()};
        const bool expected[] = {c.barron, c.taiSha, c.rainbow, c.gmat, c.sat, c.toefl, c.cet6, c.cet4};
        // The indices follow the order of both arrays: Barron, TaiSha, Rainbow, GMAT, SAT, TOEFL,
        // CET_6, CET_4.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(boxes[i], expected[i]) << c.word << " box " << i;
    }
}

TEST_F(SearchPageTest, TheListBoxesCannotBeChangedByTheLearner)
{
    search("book");
    // Shown so the mouse clicks reach the boxes.
    parent.show();
    QTest::mouseClick(page->CET_4_DBChk, Qt::LeftButton);
    QTest::mouseClick(page->CET_6_DBChk, Qt::LeftButton);
    // book is in CET_4 and not in CET_6, so both clicks must leave the boxes and the stored flag
    // unchanged.
    EXPECT_TRUE(page->CET_4_DBChk->isChecked());
    EXPECT_FALSE(page->CET_6_DBChk->isChecked());
    EXPECT_TRUE(db.value("book", "IsInCET_4").toBool());
}

TEST_F(SearchPageTest, TheGreMarkOfTheCurrentSetDecidesWhetherTestItemsAreFetched)
{
    // Runs marked first, then unmarked, so the second search must drop the test items the first
    // one fetched.
    for (bool mark : {true, false}) {
        greMark = mark;
        search("book");
        // Relies on the test items being the query's last column; book's item from the fixture is
        // expected there only when the mark is set.
        const QVariant lastField = dm.Query_Q->value(dm.Query_Q->fieldCount() - 1); // the test items
        EXPECT_EQ(lastField.toString() == "Which word means a written work?", mark) << mark;
    }
}

TEST_F(SearchPageTest, AFailingSearchIsReportedAndKeepsTheGridAndCount)
{
    search("*oo*");
    // Points the connection at a file in a folder that does not exist, so the next search fails.
    dm.connection().setPath(QDir(db.folder()).filePath("missing/Lexomancer.dll"));
    search("book");
    // Exactly one non-empty error, while the label and grid still show the four "*oo*" rows.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(errors.first().isEmpty());
    EXPECT_EQ(page->Fund_Lab->text(), "Found: 4 Words");
    EXPECT_EQ(gridWords(), QStringList({"bamboo", "book", "booking", "zoo"}));
}

TEST_F(SearchPageTest, ClickingAResultPronouncesItsWord)
{
    search("*oo*");
    parent.show();
    auto *grid = page->SearchWord_DBGrid;
    // Clicks a cell of the second column; the click is expected to make that row current and
    // pronounce the word from its first column.
    const QModelIndex cell = grid->model()->index(2, 1);
    const QString word = grid->model()->index(2, 0).data().toString();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    EXPECT_EQ(pronounced, QStringList({word}));
    // The callback receives the search query object itself.
    EXPECT_EQ(pronouncedSet, dm.Query_Q);
    EXPECT_EQ(dm.Query_Q->text("Word"), word) << "the clicked row is the current one";
}

} // namespace
