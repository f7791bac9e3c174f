// The word-set dialog driven through its controls, shown modally offscreen.

#include "SelectWordsDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <vector>
#include <memory>

using namespace lex;
using namespace lex::test;

namespace {

class SelectWords : public ::testing::Test
{
protected:
    // Each call builds a separate dialog rooted at the fixture's temporary home, so files made by
    // addFile are the only ones it can find. Every URL the dialog asks to open is appended to
    // opened, and the tests compare that list afterwards.
    std::unique_ptr<Dialog> make(const QString &listSet = {})
    {
        return std::make_unique<Dialog>(home.path(), listSet,
                                        [this](const QUrl &url) { opened << url; });
    }
    // The parent folders are made first because opening a file inside a folder that does not exist
    // fails. The single line written makes every added file non-empty. The ASSERT_TRUE returns
    // only from this helper, not from the calling test.
    void addFile(const QString &relative)
    {
        // For "WordList/old.wdl/x.wdl" this creates a folder named old.wdl, which the file page is
        // expected not to list.
        QDir(home.path()).mkpath(QFileInfo(relative).path());
        QFile f(QDir(home.path()).filePath(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("abandon|to leave\n");
    }
    QTemporaryDir home;
    QList<QUrl> opened;
};

// Results are compared as exact text, spaces included, so this condition must match the dialog's
// output character for character; several tests expect it.
const QString kCet4 = QStringLiteral(" 1 = 1  and IsInCET_4=True order by word ");

TEST_F(SelectWords, OkTurnsTheControlsIntoAWordSet)
{
    const auto cet4 = [](Dialog &d) { choose(d, "WordList_Cbo", "CET-4 Word List"); };
    struct Case {
        const char *name;
        Setter set;
        Expect expect;
    };
    // The Expect values are the select type, the condition, the title, a flag (the file-page cases
    // call it gre) and the list row, in that order. A row of -1 means no list row, as for ordering
    // alone or an intersection.
    const Case cases[] = {
        {"CET-4", cet4, {0, kCet4, "CET-4 Word List", false, 4}},
        {"band 3", [](Dialog &d) { choose(d, "WordList_Cbo", "Word Frequency Band 3"); },
         {0, " 1 = 1  and WordFrequencyLevel=3 order by word ", "Word Frequency Band 3", false,
          21}},
        {"Redbook", [](Dialog &d) { choose(d, "WordList_Cbo", "GRE Redbook Word List"); },
         {0, " 1 = 1  and IsInRedBook=True order by word ", "GRE Redbook Word List", true, 14}},
        {"no row, Z--A", [](Dialog &d) { order(d, "Z--A"); },
         {0, " 1 = 1  order by word desc ", "", false, -1}},
        {"Word Length >= double-clicked twice",
         [&](Dialog &d) {
             // Start from CET-4, tick the length condition, then step its operator label twice;
             // the expected condition shows where the two steps leave it, at Length<=5.
             cet4(d);
             tick(d, "WordLength_Chk");
             doubleClick(d, "LengthOp_Lab");
             doubleClick(d, "LengthOp_Lab");
         },
         {0, " 1 = 1  and IsInCET_4=True and Length<=5 order by word ", "CET-4 Word List", false,
          4}},
        {"every condition",
         [&](Dialog &d) {
             // With every condition box ticked, each box adds its own clause to the expected text,
             // in the order the expected string shows.
             cet4(d);
             for (const char *box : {"Unit_Chk", "HasBeenModified_Chk", "WordLength_Chk",
                                     "ShowCount_Chk", "GRETestTimes_Chk", "FrequencyLevel_Chk",
                                     "LearnLevel_Chk"})
                 tick(d, box);
             // Unit "Q" becomes a range on the word, Word>'Q' and Word<'R', in the expected
             // condition.
             choose(d, "Unit_Cbo", "Q");
             choose(d, "Count_Cbo", "9");
             doubleClick(d, "GREOp_Lab");
             doubleClick(d, "FrequencyLevelOp_Lab");
             doubleClick(d, "CountOp_Lab");
             choose(d, "LearnLevel_Cbo", "Gray or New");
             // The "Reverse" order sorts by ReverseWord rather than by word.
             order(d, "Reverse");
         },
         {0,
          " 1 = 1  and IsInCET_4=True and Word>'Q' and Word<'R'  and IsChanged=True and Length>=5"
          " and ShowCount>=9 and GREFrequency=5 and WordFrequencyLevel>=2 and LearnLevel<>'A'"
          " order by ReverseWord ",
          "CET-4 Word List", false, 4}},
        {"CET_4 Include, TOEFL Exclude, Random",
         [&](Dialog &d) {
             cet4(d);
             // On the intersection page, pair 1 adds IsInCET_4=True and pair 3, set to Exclude,
             // adds IsInTOEFL=False. The title lists the pairs' names in brackets, the select type
             // is 2 and there is no list row.
             click(d, "SelectWords_Rdo");
             pair(d, 1, "Include");
             pair(d, 3, "Exclude");
             order(d, "Random");
         },
         {2, " 1 = 1  and IsInCET_4=True  and IsInTOEFL=False  order by rnd(RandomNo)",
          "(CET_4, TOEFL)", false, -1}},
        {"TaiSha and NCE-1",
         [](Dialog &d) {
             // Pairs 6 and 15 give TaiSha and NCE-1. As with the Redbook list, the expected flag
             // is true here.
             click(d, "SelectWords_Rdo");
             pair(d, 6, "Include");
             pair(d, 15, "Include");
         },
         {2, " 1 = 1  and IsInTaiSha=True  and IsInNCE_1=True  order by word ", "(TaiSha, NCE-1)",
          true, -1}},
        {"Select All with unit Z",
         [](Dialog &d) {
             // Ticking Select All drops the ticked pair from the expected condition, which starts
             // with "1=1" without spaces. Unit "Z" then gives only Word>'YY', and the title
             // becomes "All Words".
             click(d, "SelectWords_Rdo");
             pair(d, 6, "Include");
             tick(d, "SelectAll_Chk");
             tick(d, "Unit_Chk");
             choose(d, "Unit_Cbo", "Z");
         },
         {2, " 1=1  and Word>'YY'  order by word ", "All Words", false, -1}},
    };
    // Each case gets a fresh dialog, so no case's ticks or choices carry into the next.
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        auto d = make();
        // showAndPress reports whether the showing ended accepted; with the default button every
        // case here expects it to.
        EXPECT_TRUE(showAndPress(*d, k.set));
        expectResults(*d, k.expect);
    }
}

TEST_F(SelectWords, CancelKeepsTheResultsAndTheControlsKeepTheirState)
{
    auto d = make();
    // Before any showing is accepted, a dialog has no condition and no list row.
    EXPECT_EQ(d->condition(), QString());
    EXPECT_EQ(d->listRow(), -1);
    ASSERT_TRUE(showAndPress(*d, [](Dialog &dialog) { choose(dialog, "WordList_Cbo", "CET-4 Word List"); }));
    const Expect cet4{0, kCet4, "CET-4 Word List", false, 4};
    // A cancelled showing returns false and leaves the CET-4 results in place, even though the
    // combo was changed to TOEFL.
    EXPECT_FALSE(showAndPress(
        *d, [](Dialog &dialog) { choose(dialog, "WordList_Cbo", "TOEFL Word List"); }, "Cancel_Btn"));
    expectResults(*d, cet4);
    // Rejecting from inside the setter also counts as not accepted and changes no result.
    EXPECT_FALSE(showAndPress(*d, [](Dialog &dialog) { dialog.reject(); }, "Cancel_Btn"));
    expectResults(*d, cet4);
    // Cancel leaves the controls as the learner left them; only the results go back to the last
    // accepted choice.
    EXPECT_EQ(child<QComboBox>(*d, "WordList_Cbo")->currentText(), "TOEFL Word List");
}

TEST_F(SelectWords, AListSetKeepsItsRowsAndHidesTheIntersection)
{
    // The list set ",11,12," keeps only rows 11 and 12, and the dialog also offers "Due for
    // Review" with any list set.
    auto d = make(",11,12,");
    auto *list = child<QComboBox>(*d, "WordList_Cbo");
    QStringList offered;
    for (int i = 0; i < list->count(); ++i)
        offered << list->itemText(i);
    EXPECT_EQ(offered, QStringList({"GRE Barron Word List", "GRE TaiSha Word List", "Due for Review"}))
        << "the words due for review are offered with any list set";
    EXPECT_TRUE(child<QRadioButton>(*d, "SelectWords_Rdo")->isHidden());
    // The intersection radio is hidden and its page is not visible with a list set.
    EXPECT_FALSE(child<QWidget>(*d, "SelectWords_TS")->isVisibleTo(d.get()));
    // The learner's names go to rows outside the set, so the combo still holds three items.
    d->setUserListNames({"A", "B", "C", "D"}); // none of their rows is kept
    EXPECT_EQ(list->count(), 3);
    // Restoring an intersection type here falls back to the list page, with row 12 selected.
    d->restore("", kSelectIntersection, "", 12); // no intersection here: the list page
    EXPECT_EQ(list->currentText(), "GRE TaiSha Word List");
    EXPECT_TRUE(child<QRadioButton>(*d, "SelectList_Rdo")->isChecked());
    EXPECT_TRUE(
        showAndPress(*d, [](Dialog &dialog) { choose(dialog, "WordList_Cbo", "GRE TaiSha Word List"); }));
    expectResults(
        *d, {0, " 1 = 1  and IsInTaiSha=True order by word ", "GRE TaiSha Word List", true, 12});
}

TEST_F(SelectWords, TheLearnersListNamesNameRowsAndPairs)
{
    auto d = make();
    const QStringList names = {"Verbs", "GRE Extra", "Idioms", "Travel"};
    // The four names fill database rows 15 to 18 and pair boxes 9 to 12 in the same order. For
    // example, i = 1 puts "GRE Extra" on row 16 and on BookCheck_10.
    d->setUserListNames(names);
    auto *list = child<QComboBox>(*d, "WordList_Cbo");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list->itemText(list->findData(15 + i)), names[i]);
        EXPECT_EQ(child<QCheckBox>(*d, QStringLiteral("BookCheck_%1").arg(9 + i))->text(),
                  names[i]);
    }
    EXPECT_TRUE(showAndPress(*d, [](Dialog &dialog) { choose(dialog, "WordList_Cbo", "GRE Extra"); }));
    // Choosing the learner's second list gives the IsInUserList2 clause and list row 16.
    expectResults(*d, {0, " 1 = 1  and IsInUserList2=True order by word ", "GRE Extra", false, 16});
    EXPECT_TRUE(showAndPress(*d, [](Dialog &dialog) {
        click(dialog, "SelectWords_Rdo");
        // Excluding pair 10 gives the same column with =False, and the title is the pair's name in
        // brackets.
        pair(dialog, 10, "Exclude");
    }));
    expectResults(*d,
                  {2, " 1 = 1  and IsInUserList2=False  order by word ", "(GRE Extra)", true, -1});
}

TEST_F(SelectWords, AFreshDialogShowsAStoredUnitAgain)
{
    // Each letter is a round trip: the first dialog's accepted outputs are restored into a second
    // one, which must show the same unit and list again.
    for (const QString letter : {"A", "B", "Z"}) {
        SCOPED_TRACE(letter.toStdString());
        auto first = make();
        ASSERT_TRUE(showAndPress(*first, [&](Dialog &d) {
            choose(d, "WordList_Cbo", "CET-4 Word List");
            tick(d, "Unit_Chk");
            choose(d, "Unit_Cbo", letter);
        }));
        auto second = make();
        second->restore(first->condition(), first->selectType(), first->fileName(),
                        first->listRow());
        EXPECT_TRUE(child<QCheckBox>(*second, "Unit_Chk")->isChecked());
        EXPECT_EQ(child<QComboBox>(*second, "Unit_Cbo")->currentText(), letter);
        EXPECT_EQ(child<QComboBox>(*second, "WordList_Cbo")->currentText(), "CET-4 Word List");
        // Pressing OK with nothing changed must give back exactly the first dialog's condition, so
        // restore rebuilds every control the condition depends on.
        ASSERT_TRUE(showAndPress(*second, [](Dialog &) {}));
        EXPECT_EQ(second->condition(), first->condition());
    }
}

TEST_F(SelectWords, AFreshDialogShowsAStoredIntersectionAgain)
{
    auto d = make();
    // The condition text is read back into the pair boxes: pair 1 ticked as Include and pair 3
    // ticked as Exclude.
    d->restore(" 1 = 1  and IsInCET_4=True  and IsInTOEFL=False  order by rnd(RandomNo)",
               kSelectIntersection, "", -1);
    EXPECT_TRUE(child<QRadioButton>(*d, "SelectWords_Rdo")->isChecked());
    EXPECT_EQ(child<QStackedWidget>(*d, "Pages")->currentWidget()->objectName(), "SelectWords_TS");
    // Every other pair is unticked and its combo is left at Include.
    for (int n = 0; n < kPairCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(child<QCheckBox>(*d, QStringLiteral("BookCheck_%1").arg(n))->isChecked(),
                  n == 1 || n == 3);
        EXPECT_EQ(child<QComboBox>(*d, QStringLiteral("SelectCbo_%1").arg(n))->currentText(),
                  n == 3 ? "Exclude" : "Include");
    }
    EXPECT_EQ(child<QComboBox>(*d, "WordList_Cbo")->currentIndex(), -1); // no row to select
}

// Each step is one showing as the main window runs it: the dialog is
// restored from the stored selection, the learner sets it and presses a
// button, and an accepted choice becomes the stored selection.
TEST_F(SelectWords, TheIntersectionPageShowsOnlyTheLastIntersectionMade)
{
    const Setter cet4 = [](Dialog &d) { choose(d, "WordList_Cbo", "CET-4 Word List"); };
    const Setter cet6 = [](Dialog &d) { choose(d, "WordList_Cbo", "CET-6 Word List"); };
    const Setter file = [](Dialog &d) {
        click(d, "SelectFile_Rdo");
        child<QComboBox>(d, "WordListFileName_Cbo")->setEditText("a.wdl");
    };
    const Setter cet4NotToefl = [](Dialog &d) {
        click(d, "SelectWords_Rdo");
        pair(d, 1, "Include");
        pair(d, 3, "Exclude");
    };
    const Setter toefl = [](Dialog &d) {
        click(d, "SelectWords_Rdo");
        pair(d, 3, "Include");
    };
    const Setter untickCet4 = [](Dialog &d) {
        child<QCheckBox>(d, "BookCheck_1")->setChecked(false);
    };
    const Setter tickBarron = [](Dialog &d) { pair(d, 7, "Include"); };
    struct Step {
        Setter set;
        bool ok = true;
    };
    struct Case {
        const char *name;
        std::vector<Step> steps;
        std::map<int, bool> ticked; // pair -> Exclude; no other pair is ticked
    };
    // Each case runs its steps in order, then restores the last accepted values and checks the
    // pair boxes against ticked. For example, "a list after an intersection" keeps pairs 1 and 3
    // from the first step, although the CET-6 list was chosen last.
    const Case cases[] = {
        {"two list choices", {{cet4}, {cet6}}, {}},
        {"a list, then an intersection of its own", {{cet4}, {toefl}}, {{3, false}}},
        {"a list after an intersection", {{cet4NotToefl}, {cet6}}, {{1, false}, {3, true}}},
        {"a file after an intersection", {{cet4NotToefl}, {file}}, {{1, false}, {3, true}}},
        {"ticks of a cancelled showing", {{cet4NotToefl}, {tickBarron, false}},
         {{1, false}, {3, true}}},
        {"ticks of a cancelled showing after a list", {{cet4}, {tickBarron, false}}, {}},
        {"a pair taken out", {{cet4NotToefl}, {untickCet4}}, {{3, true}}},
    };
    // The file step is accepted only if a.wdl exists in the WordList folder under home.
    addFile("WordList/a.wdl");
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        auto d = make();
        QString condition, fileName;
        // These start values are those of a dialog with nothing yet accepted: the database type,
        // no condition, no file and no row.
        int selectType = kSelectDatabase, listRow = -1;
        for (const Step &step : k.steps) {
            // Every showing starts from the stored values, as the main window does.
            d->restore(condition, selectType, fileName, listRow);
            // A cancelled step leaves the stored values unchanged, so its ticks must not appear
            // after the final restore.
            if (showAndPress(*d, step.set, step.ok ? "OK_Btn" : "Cancel_Btn")) {
                // The main window keeps the last database condition for a file set.
                condition = d->condition();
                selectType = d->selectType();
                fileName = d->fileName();
                listRow = d->listRow();
            }
        }
        d->restore(condition, selectType, fileName, listRow);
        for (int n = 0; n < kPairCount; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(child<QCheckBox>(*d, QStringLiteral("BookCheck_%1").arg(n))->isChecked(),
                      k.ticked.count(n) == 1);
            if (k.ticked.count(n)) {
                EXPECT_EQ(child<QComboBox>(*d, QStringLiteral("SelectCbo_%1").arg(n))->currentText(),
                          k.ticked.at(n) ? "Exclude" : "Include");
            }
        }
    }
}

TEST_F(SelectWords, AStoredListTicksNoPairAndOkOnTheIntersectionGivesNoList)
{
    auto d = make();
    // A stored list condition ticks no pair, so accepting on the intersection page gives a bare
    // ordering, the title "()", type 2 and no row.
    d->restore(" 1 = 1  and IsInCET_6=True order by word ", kSelectDatabase, "", 5);
    ASSERT_TRUE(showAndPress(*d, [](Dialog &dialog) { click(dialog, "SelectWords_Rdo"); }));
    expectResults(*d, {2, " 1 = 1  order by word ", "()", false, -1});
}

TEST_F(SelectWords, TheFilePageOffersTheWordListFolder)
{
    // Only the wdl, kvtml and csv files directly inside WordList are expected in the box. The .txt
    // file, the folder named old.wdl and elsewhere.wdl outside WordList are left out.
    for (const char *name : {"WordList/b.wdl", "WordList/a.wdl", "WordList/GRE Barron.wdl",
                             "WordList/notes.txt", "WordList/old.wdl/x.wdl", "elsewhere.wdl",
                             "WordList/Week 1.kvtml", "WordList/kwordquiz.csv"})
        addFile(name);
    auto d = make();
    auto *files = child<QComboBox>(*d, "WordListFileName_Cbo");
    QStringList entries;
    for (int i = 0; i < files->count(); ++i)
        entries << files->itemText(i);
    // The expected order sorts names without regard to case: "kwordquiz" comes before "Week".
    EXPECT_EQ(entries, QStringList({"a.wdl", "b.wdl", "GRE Barron.wdl", "kwordquiz.csv", "Week 1.kvtml"}));

    // Accepting CET-4 first sets kCet4, which every file case below expects to keep while the
    // select type becomes 1.
    ASSERT_TRUE(showAndPress(*d, [](Dialog &dialog) { choose(dialog, "WordList_Cbo", "CET-4 Word List"); }));
    const QString full = QDir(home.path()).filePath("elsewhere.wdl");
    struct Case {
        QString text;
        bool accepted;
        QString fileName, title;
        bool gre;
    };
    // These cases depend on their order. A name from the box is stored as ".\\WordList\\" plus the
    // name, a full path is stored as given, and the title is always the bare file name. The
    // missing file is refused, so its expected results are those the case before it left.
    const Case cases[] = {
        {"b.wdl", true, ".\\WordList\\b.wdl", "b.wdl", false},
        {"GRE Barron.wdl", true, ".\\WordList\\GRE Barron.wdl", "GRE Barron.wdl", true},
        {full, true, full, "elsewhere.wdl", false},
        {"elsewhere.wdl", true, "elsewhere.wdl", "elsewhere.wdl", false}, // from the program folder
        {"missing.wdl", false, "elsewhere.wdl", "elsewhere.wdl", false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.text.toStdString());
        EXPECT_EQ(showAndPress(*d, [&](Dialog &dialog) {
                      click(dialog, "SelectFile_Rdo");
                      child<QComboBox>(dialog, "WordListFileName_Cbo")->setEditText(k.text);
                  }),
                  k.accepted);
        expectResults(*d, {1, kCet4, k.title, k.gre, -1});
        EXPECT_EQ(d->fileName(), k.fileName);
    }

    // A stored relative path selects the matching item in the box, while a full path is shown as
    // edit text.
    d->restore(kCet4, kSelectFile, ".\\WordList\\b.wdl", -1);
    EXPECT_EQ(files->currentIndex(), files->findText("b.wdl"));
    d->restore(kCet4, kSelectFile, full, -1);
    EXPECT_EQ(files->currentText(), full);
}

TEST_F(SelectWords, TheOpenButtonPutsTheChosenPathInTheBox)
{
    addFile("WordList/a.wdl");
    addFile("mine.wdl");
    auto d = make();
    choose(*d, "WordListFileName_Cbo", "a.wdl");
    QString startedIn, suffix;
    // The timer fires only once the modal file dialog's event loop runs inside the click below. It
    // records where that dialog started and its default suffix, then accepts it with a chosen
    // file.
    QTimer::singleShot(0, d.get(), [&] {
        auto *open = d->findChild<QFileDialog *>("WordListFile_Dlg");
        ASSERT_NE(open, nullptr);
        startedIn = open->directory().absolutePath();
        suffix = open->defaultSuffix();
        open->selectFile(QDir(home.path()).filePath("mine.wdl"));
        static_cast<QDialog *>(open)->accept(); // protected in QFileDialog
    });
    // This click blocks until the file dialog closes, so the captured values can be checked right
    // after it.
    click(*d, "WordListFile_Btn");
    EXPECT_EQ(startedIn, QDir(home.path()).absoluteFilePath("WordList")) << "the lists, not the database beside the program";
    EXPECT_EQ(suffix, "wdl");
    // The chosen file's full path goes into the box as typed text.
    EXPECT_EQ(child<QComboBox>(*d, "WordListFileName_Cbo")->currentText(),
              QDir(home.path()).filePath("mine.wdl"));
}

TEST_F(SelectWords, EachModeHasItsOwnLayout)
{
    struct Case {
        const char *radio;
        int selectType;
        const char *page;
        bool conditionsShown, linkShown;
    };
    const Case cases[] = {
        {"SelectList_Rdo", kSelectDatabase, "SelectWordList_TS", true, false},
        {"SelectFile_Rdo", kSelectFile, "SelectWordListFile_TS", false, true},
        {"SelectWords_Rdo", kSelectIntersection, "SelectWords_TS", true, false},
    };
    auto d = make();
    auto *pages = child<QStackedWidget>(*d, "Pages");
    const int comboHeight = child<QComboBox>(*d, "WordList_Cbo")->sizeHint().height();
    std::map<int, int> pageHeight, dialogHeight;
    // Each layout is reached once by clicking its radio and once by restore. The second pass
    // overwrites the height maps, so the heights compared below come from restore.
    for (bool byRestore : {false, true}) {
        for (const Case &k : cases) {
            SCOPED_TRACE(std::string(k.radio) + (byRestore ? " restored" : " clicked"));
            if (byRestore)
                d->restore("", k.selectType, "", -1);
            else
                click(*d, k.radio);
            EXPECT_EQ(pages->currentWidget()->objectName(), k.page);
            const auto shown = [&](const char *name) {
                return child<QWidget>(*d, name)->isVisibleTo(d.get());
            };
            // The condition and order groups are shown for lists and intersections but not for
            // files, and the link is shown only on the file page.
            EXPECT_EQ(shown("Condition_Grp"), k.conditionsShown);
            EXPECT_EQ(shown("Order_Grp"), k.conditionsShown);
            EXPECT_EQ(shown("DownloadFromCenter_Lab"), k.linkShown);
            pageHeight[k.selectType] = pages->height();
            dialogHeight[k.selectType] = d->height();
        }
    }
    // The list and file pages are both three combo rows high; the intersection page is taller, and
    // the file layout gives the lowest dialog of the three.
    EXPECT_EQ(pageHeight[kSelectDatabase], 3 * comboHeight);
    EXPECT_EQ(pageHeight[kSelectFile], 3 * comboHeight);
    EXPECT_GT(pageHeight[kSelectIntersection], pageHeight[kSelectDatabase]);
    EXPECT_GT(dialogHeight[kSelectIntersection], dialogHeight[kSelectDatabase]);
    EXPECT_GT(dialogHeight[kSelectDatabase], dialogHeight[kSelectFile]);
}

TEST_F(SelectWords, HelpButtonAndLinkOpenTheWordListHelpPage)
{
    auto d = make();
    click(*d, "Help_Btn");
    auto *link = child<QLabel>(*d, "DownloadFromCenter_Lab");
    // A press and then a release on the link together count as one click, so the help button and
    // the link each open the help page once.
    mouse(link, QEvent::MouseButtonPress);
    mouse(link, QEvent::MouseButtonRelease);
    // Both open the same local page under the home folder, which gives two equal entries in
    // opened.
    const QUrl page = QUrl::fromLocalFile(QDir(home.path()).filePath("Help/WordListHelp.htm"));
    EXPECT_EQ(opened, QList<QUrl>({page, page}));
    EXPECT_EQ(child<QToolButton>(*d, "Help_Btn")->toolTip(), "About Lexomancer Word Lists");
}

TEST_F(SelectWords, ChoosingALearningLevelShowsItAsTheHint)
{
    auto d = make();
    // After each choice, the combo's tooltip matches the chosen level's text.
    for (const QString level : {"Gray", "Mastered or New"}) {
        choose(*d, "LearnLevel_Cbo", level);
        EXPECT_EQ(child<QComboBox>(*d, "LearnLevel_Cbo")->toolTip(), level);
    }
}

} // namespace
