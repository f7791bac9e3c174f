// The word-set dialog with the word counts of its lists: what it shows,
// which list it opens on, and what it tells about an empty choice.

#include "SelectWordsDriver.h"
#include "TestDb.h"

#include "data/uConnection.h"
#include "language/uLanguage.h"
#include "wordsets/uWordListCountDelegate.h"

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace lex;
using namespace lex::test;

namespace {

// The text the list's popup draws for an item.
struct DrawnText : WordListCountDelegate {
    // The delegate's initStyleOption is protected, so this subclass calls it for the item at index
    // at, in the combo's model column. The text it returns is what the popup draws, count
    // included, not the item's own text.
    QString of(const QComboBox *list, int at) const
    {
        QStyleOptionViewItem option;
        initStyleOption(&option, list->model()->index(at, list->modelColumn()));
        return option.text;
    }
};

class SelectWordsCounts : public ::testing::Test
{
protected:
    // These three words give CET-4 two words (abandon, bamboo), TOEFL two (abandon, spectator) and
    // Barron one (spectator); every other list has none.
    SelectWordsCounts()
    {
        const QVariant T = true;
        db.addWord("abandon", {{"IsInCET_4", T}, {"IsInTOEFL", T}});
        db.addWord("bamboo", {{"IsInCET_4", T}});
        db.addWord("spectator", {{"IsInTOEFL", T}, {"IsInBarronEnglish", T}});
    }
    // A dialog counting the test database, as the program makes it.
    std::unique_ptr<Dialog> make(const QString &listSet = {})
    {
        auto d = std::make_unique<Dialog>(home.path(), listSet, [](const QUrl &) {});
        // The counter queries the test database each time it is called; the dialog takes counts at
        // restore.
        d->setWordCounter([this] { return countWordLists(connection); });
        return d;
    }
    QComboBox *list(Dialog &d) { return child<QComboBox>(d, "WordList_Cbo"); }
    // Maps a database list row to its combo index through the item data, since rows and combo
    // indexes need not match.
    int at(Dialog &d, int row) { return list(d)->findData(row); }
    QString countShown(Dialog &d) { return child<QLabel>(d, "WordCount_Lab")->text(); }

    TestDb db;
    // Members are built in the order declared, so db exists before connection opens its path.
    Connection connection{db.dbPath()};
    QTemporaryDir home;
};

TEST_F(SelectWordsCounts, EachListShowsItsCountBesideItsUnchangedName)
{
    auto d = make();
    // Restoring takes the counts that the popup and the label below show.
    d->restore("", kSelectDatabase, "", 0);
    QComboBox *lists = list(*d);
    ASSERT_EQ(lists->count(), kDatabaseListCount);
    EXPECT_NE(dynamic_cast<WordListCountDelegate *>(lists->itemDelegate()), nullptr);
    const DrawnText drawn;
    struct Case {
        int row;
        QString name;
        int count;
    };
    const Case cases[] = {
        {0, "NCE-1 Word List", 0},
        {4, "CET-4 Word List", 2},
        {7, "TOEFL Word List", 2},
        {11, "GRE Barron Word List", 1},
        {28, "Word Frequency Band 10", 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.row);
        const int i = at(*d, k.row);
        // The item text stays the bare name, so lookups by name still work; the count is added
        // only when drawn.
        EXPECT_EQ(lists->itemText(i), k.name) << "the name others look the list up by";
        EXPECT_EQ(lists->findText(k.name), i);
        EXPECT_EQ(drawn.of(lists, i), QStringLiteral("%1 (%2)").arg(k.name).arg(k.count));
        // Here rows 4 and 7 show two words, row 11 shows one, and rows 0 and 28 show none.
        EXPECT_EQ(d->wordCount(k.row), std::optional<int>(k.count));
        // An empty list is drawn grey.
        EXPECT_EQ(lists->itemData(i, Qt::ForegroundRole).isValid(), k.count == 0);
    }
    auto *count = child<QLabel>(*d, "WordCount_Lab");
    for (const Case &k : cases) {
        lists->setCurrentIndex(at(*d, k.row));
        // The label shows the current list's count in brackets and is disabled when the count is
        // zero.
        EXPECT_EQ(count->text(), QStringLiteral("(%1)").arg(k.count)) << k.row;
        EXPECT_EQ(count->isEnabled(), k.count > 0) << k.row;
    }
}

TEST_F(SelectWordsCounts, OpensOnTheLastChoiceElseOnTheFirstListWithWords)
{
    struct Case {
        const char *name;
        int selectType, listRow;
        QString opens, count;
    };
    // An empty stored row, row 0 or 15, moves the dialog to the first list with words, which is
    // CET-4. Row 11 keeps Barron because it holds one word, and an intersection or a file also
    // opens on CET-4.
    const Case cases[] = {
        {"the settings' first start (row 0, NCE-1, empty)", kSelectDatabase, 0,
         "CET-4 Word List", "(2)"},
        {"the last choice", kSelectDatabase, 11, "GRE Barron Word List", "(1)"},
        {"an empty last choice", kSelectDatabase, 15, "CET-4 Word List", "(2)"},
        {"an intersection", kSelectIntersection, -1, "CET-4 Word List", "(2)"},
        {"a file", kSelectFile, -1, "CET-4 Word List", "(2)"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        auto d = make();
        d->restore("", k.selectType, "", k.listRow);
        click(*d, "SelectList_Rdo");
        EXPECT_EQ(list(*d)->currentText(), k.opens);
        EXPECT_EQ(countShown(*d), k.count);
    }

    // With a list set the first list with words is found among its rows.
    auto kept = make(",0,11,12,");
    // Row 0 of this list set is empty, so the first kept row with words is 11, Barron.
    kept->restore("", kSelectDatabase, "", 0);
    EXPECT_EQ(list(*kept)->currentText(), "GRE Barron Word List");
}

TEST_F(SelectWordsCounts, CountsAreTakenAgainAtEachRestore)
{
    auto d = make();
    d->restore("", kSelectDatabase, "", 4);
    EXPECT_EQ(d->wordCount(0), std::optional<int>(0));
    // The new word is counted only at the next restore, which now keeps row 0 because it is no
    // longer empty.
    db.addWord("lesson", {{"IsInNCE_1", true}});
    d->restore("", kSelectDatabase, "", 0);
    EXPECT_EQ(d->wordCount(0), std::optional<int>(1));
    EXPECT_EQ(list(*d)->currentText(), "NCE-1 Word List") << "it has words now";
    EXPECT_EQ(countShown(*d), "(1)");
    EXPECT_FALSE(list(*d)->itemData(at(*d, 0), Qt::ForegroundRole).isValid()) << "no longer grey";
}

TEST_F(SelectWordsCounts, NamesFromLanguageFilesAndTheLearnerKeepTheCounts)
{
    auto d = make();
    d->restore("", kSelectDatabase, "", 4);
    QStringList names;
    for (int row = 0; row < kDatabaseListCount; ++row)
        names << QStringLiteral("\"Liste %1\"").arg(row);
    // Names from a language file replace the item names, and the drawn count is still added after
    // them.
    ASSERT_TRUE(ApplyLngLine(d.get(), "WordList_Cbo.Items=" + names.join(',')));
    d->setUserListNames({"Verbs", "Idioms", "Travel", "Food"});
    const DrawnText drawn;
    QComboBox *lists = list(*d);
    EXPECT_EQ(drawn.of(lists, at(*d, 4)), "Liste 4 (2)");
    EXPECT_EQ(drawn.of(lists, at(*d, 0)), "Liste 0 (0)");
    EXPECT_EQ(drawn.of(lists, at(*d, 15)), "Verbs (0)");
    // The learner's list on row 15 has no words, so it is drawn grey.
    EXPECT_TRUE(lists->itemData(at(*d, 15), Qt::ForegroundRole).isValid());
    EXPECT_EQ(countShown(*d), "(2)");
    ASSERT_TRUE(showAndPress(*d, [](Dialog &) {}));
    // The title is taken from the item text, so it has no count in it.
    EXPECT_EQ(d->wordSetTitle(), "Liste 4") << "the title is the name without its count";
}

TEST_F(SelectWordsCounts, TellsWhetherTheChosenListIsKnownToBeEmpty)
{
    struct Case {
        const char *name;
        Setter set;
        bool empty;
    };
    // Emptiness is reported only for a chosen list whose count is zero, even when more conditions
    // narrow it further. The intersection with pair 15 counts as not empty, although that list
    // holds no words.
    const Case cases[] = {
        {"an empty list", [](Dialog &d) { choose(d, "WordList_Cbo", "NCE-1 Word List"); }, true},
        {"a list with words", [](Dialog &d) { choose(d, "WordList_Cbo", "CET-4 Word List"); },
         false},
        {"an empty list narrowed further",
         [](Dialog &d) {
             choose(d, "WordList_Cbo", "NCE-2 Word List");
             tick(d, "HasBeenModified_Chk");
         },
         true},
        {"an intersection",
         [](Dialog &d) {
             click(d, "SelectWords_Rdo");
             pair(d, 15, "Include");
         },
         false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        auto d = make();
        // Each case opens on CET-4 before the setter changes it.
        d->restore("", kSelectDatabase, "", 4);
        ASSERT_TRUE(showAndPress(*d, k.set));
        EXPECT_EQ(d->chosenListIsEmpty(), k.empty);
    }
}

TEST_F(SelectWordsCounts, WithoutADatabaseTheListsShowTheirNamesAlone)
{
    // Both with no counter and with a counter whose connection has no database file, the dialog
    // has no counts.
    for (const bool withCounter : {false, true}) {
        SCOPED_TRACE(withCounter ? "a counter that finds no database" : "no counter");
        Dialog d(home.path(), {}, [](const QUrl &) {});
        Connection none(home.filePath("missing.dll"));
        if (withCounter)
            d.setWordCounter([&none] { return countWordLists(none); });
        d.restore("", kSelectDatabase, "", 0);
        QComboBox *lists = child<QComboBox>(d, "WordList_Cbo");
        // With no counts, the stored row 0 is kept as stored and its item is drawn with its name
        // alone.
        EXPECT_EQ(lists->currentText(), "NCE-1 Word List") << "the stored row, as before";
        EXPECT_EQ(DrawnText().of(lists, 0), "NCE-1 Word List");
        EXPECT_EQ(child<QLabel>(d, "WordCount_Lab")->text(), "");
        // The label stays empty and wordCount gives no value, not zero.
        EXPECT_EQ(d.wordCount(0), std::nullopt);
        ASSERT_TRUE(showAndPress(d, [](Dialog &) {}));
        expectResults(d, {0, " 1 = 1  and IsInNCE_1=True order by word ", "NCE-1 Word List",
                          false, 0});
        // When no count is known, the chosen list is not reported as empty.
        EXPECT_FALSE(d.chosenListIsEmpty());
    }
}

} // namespace
