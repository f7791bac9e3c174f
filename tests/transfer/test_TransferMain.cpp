// Lexmigrate's window: its controls, and an export and an import driven
// through its handlers with the dialogs answered by the test.

#include "FakeDesktop.h"
#include "TransferFixture.h"
#include "data/uFolderLock.h"
#include "transfer/uTransferDesktop.h"
#include "transfer/uTransferMain.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace lex::transfer::test {
namespace {

class TransferWindowTest : public TransferTest {
protected:
    // Looks a control up by object name at any depth. A missing name is reported by that name
    // without stopping the test, and the caller still gets nullptr.
    template <typename T>
    T *control(const char *name)
    {
        T *c = window.findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // text and gridRows use the result without a check, so the name must exist.
    QString text(const char *name) { return control<QLabel>(name)->text(); }
    int gridRows(const char *name) { return control<QTableView>(name)->model()->rowCount(); }

    FakeDesktop desktop;
    // Declared after desktop so that desktop is built first; the window keeps using it for its
    // dialogs and messages.
    TMain_Frm window{desktop};
};

// A control's object name and the caption it is expected to show, as UTF-8.
struct Caption {
    const char *name;
    const char *text;
};

void PrintTo(const Caption &c, std::ostream *os) { *os << c.name; }

// Each instance gets its own fixture, so every caption is read from a freshly built window.
class WindowCaption : public TransferWindowTest, public ::testing::WithParamInterface<Caption> {};

TEST_P(WindowCaption, ShowsItsText)
{
    QWidget *w = control<QWidget>(GetParam().name);
    ASSERT_NE(w, nullptr);
    QString shown;
    // Only labels, buttons and group boxes are read; any other widget leaves shown empty.
    if (auto *l = qobject_cast<QLabel *>(w))
        shown = l->text();
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        shown = b->text();
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        shown = g->title();
    EXPECT_EQ(shown, QString::fromUtf8(GetParam().text));
}

// The "&" in the button texts is Qt's shortcut marker and stays part of the text. Both count
// labels stay empty until something is read.
INSTANTIATE_TEST_SUITE_P(
    Controls, WindowCaption,
    ::testing::Values(
        Caption{"Title_Lab", "Lexomancer Learning Information Transfer"},
        Caption{"OldDir_Lab", "Lexomancer Old Version Directory : "},
        Caption{"UserDataOutDir_Lab", "User Learning Information File Output Directory ( "
                                      "Lexomancer.udf will be created and put here ) :"},
        Caption{"ExportGrid_Lab", "User Learning Information :"},
        Caption{"Export_Btn", " &Export"},
        Caption{"UserDataFile_Lab", "User Learning Information File ( SELECT Lexomancer.udf you "
                                    "exported just now ) :"},
        Caption{"ImportGrid_Lab", "User Learning Information :"},
        Caption{"Field_Grp", " Select Fields "},
        Caption{"LearnLevel_Chk", "Learn Level"},
        Caption{"ShowTimes_Chk", "Show Times"},
        Caption{"EnglishMeanings_Chk", "English Definition"},
        Caption{"NativeMeanings_Chk", "Local Definition"},
        Caption{"MemoryHelp_Chk", "Memory Help"},
        Caption{"NewDir_Lab", "Lexomancer New Version Directory : "},
        Caption{"Import_Btn", " &Import"},
        Caption{"ExportCount_Lab", ""},
        Caption{"ImportCount_Lab", ""}),
    [](const auto &param) { return std::string(param.param.name); });

TEST_F(TransferWindowTest, StartsOnTheExportTabWithTheDefaultFields)
{
    // The title is the title label's text with " 1.1" after it.
    EXPECT_EQ(window.windowTitle(), "Lexomancer Learning Information Transfer 1.1");
    auto *pages = control<QTabWidget>("UserData_PC");
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(pages->tabText(0), "1.  Export  ");
    EXPECT_EQ(pages->tabText(1), "2.  Import  ");
    // The default fields: LearnLevel and ShowTimes checked, the two definitions and MemoryHelp
    // not.
    EXPECT_TRUE(control<QCheckBox>("LearnLevel_Chk")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("ShowTimes_Chk")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("EnglishMeanings_Chk")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("NativeMeanings_Chk")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("MemoryHelp_Chk")->isChecked());
    for (const char *name : {"OldDir_Edt", "UserDataOutDir_Edt", "UserDataFile_Edt", "NewDir_Edt"})
        EXPECT_NE(control<QLineEdit>(name), nullptr);
    for (const char *name : {"SelectOldDir_Btn", "UserDataOutDirSel_Btn", "UserDataFile_Btn",
                             "SelectNewDir_Btn"})
        EXPECT_NE(control<QPushButton>(name), nullptr);
    // The grid columns show the field names rather than the captions, and both grids have the same
    // six.
    const QStringList columns = {"Word", "LearnLevel", "ShowTimes", "EnglishMeanings",
                                 "LocalMeanings", "MemoryHelp"};
    for (const char *grid : {"Export_DBGrid", "Import_DBGrid"}) {
        QAbstractItemModel *m = control<QTableView>(grid)->model();
        // Asserting the count first stops the test before columns[c] could go past the list.
        ASSERT_EQ(m->columnCount(), columns.size());
        for (int c = 0; c < columns.size(); ++c)
            EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), columns[c]);
    }
}

TEST_F(TransferWindowTest, HintsExplainTheButtonsAndFields)
{
    EXPECT_EQ(control<QPushButton>("Export_Btn")->toolTip(),
              "Export user data in old version to a file : Lexomancer.udf");
    EXPECT_EQ(control<QPushButton>("Import_Btn")->toolTip(), "Import user data from a file ");
    EXPECT_EQ(control<QCheckBox>("EnglishMeanings_Chk")->toolTip(),
              "Do not check it if you did not modify the English Definition of words in Lexomancer");
    // Only the start is checked, because the tooltip goes on beyond it.
    EXPECT_TRUE(control<QLabel>("Title_Lab")->toolTip().startsWith("Transfer your learning information such as LearnLevel"));
}

TEST_F(TransferWindowTest, ExportThenImportThroughTheHandlers)
{
    addOldWords();
    addNewWords();
    // Taken in order: old.folder() by SelectOldDir, then out.path() by the output folder dialog.
    desktop.answers = {old.folder(), out.path()};
    window.SelectOldDir_BtnClick();
    window.UserDataOutDirSel_BtnClick();
    EXPECT_EQ(desktop.prompts, (QStringList{"Lexomancer Old Version Directory :",
                                            "User Data File Output Directory :"}));
    // Choosing the old folder alone reads the words into the count and the grid, before any
    // export.
    EXPECT_EQ(text("ExportCount_Lab"), "3 words");
    EXPECT_EQ(gridRows("Export_DBGrid"), 3);
    window.Export_BtnClick();
    const QString file = QDir(out.path()).filePath("Lexomancer.udf");
    EXPECT_EQ(desktop.infos, QStringList{"User Data File has been saved to " +
                                         QDir::toNativeSeparators(file)});

    // The new list takes the place of the used answers: first the exported file, then the new
    // installation folder.
    desktop.answers = {file, fresh.folder()};
    window.UserDataFile_BtnClick();
    window.SelectNewDir_BtnClick();
    EXPECT_EQ(control<QLineEdit>("UserDataFile_Edt")->text(), QDir::toNativeSeparators(file));
    EXPECT_EQ(gridRows("Import_DBGrid"), 3);
    EXPECT_TRUE(desktop.filters.last().startsWith("Lexomancer User Data File (*.udf)"));
    // MemoryHelp is added to the fields checked by default, so the memory help is carried as well.
    control<QCheckBox>("MemoryHelp_Chk")->setChecked(true);
    window.Import_BtnClick();

    EXPECT_EQ(text("ImportCount_Lab"), "3  ab");
    EXPECT_EQ(desktop.infos.last(),
              "User data has been imported to Lexomancer new version in\n" + fresh.folder());
    EXPECT_EQ(newValue("abandon", "LearnLevel"), QVariant("A"));
    EXPECT_EQ(newValue("abandon", "MemoryHelp"), QVariant("a + band"));
    EXPECT_EQ(newValue("abandon", "EnglishMeanings"), QVariant("v. leave behind"));
    EXPECT_EQ(newValue("ab", "ReverseWord"), QVariant("ba"));
    EXPECT_TRUE(desktop.warnings.isEmpty());
    EXPECT_TRUE(desktop.errors.isEmpty());
    // Every busy state begun during export and import was ended again.
    EXPECT_EQ(desktop.busyDepth, 0);
}

TEST_F(TransferWindowTest, AFolderWithoutTheDatabaseKeepsTheCountAndGrid)
{
    addOldWords();
    desktop.answers = {old.folder(), out.path()};
    window.SelectOldDir_BtnClick();
    // The second answer, out.path(), holds no word database. The edit takes it anyway, but the
    // count and grid keep what the first folder gave.
    window.SelectOldDir_BtnClick();

    EXPECT_EQ(desktop.warnings, QStringList{kNotInstallation});
    EXPECT_EQ(control<QLineEdit>("OldDir_Edt")->text(), QDir::toNativeSeparators(out.path()));
    EXPECT_EQ(text("ExportCount_Lab"), "3 words");
    EXPECT_EQ(gridRows("Export_DBGrid"), 3);
}

TEST_F(TransferWindowTest, AnEmptyOldDatabaseReadsZeroWords)
{
    old.addWord("unseen");
    desktop.answers = {old.folder()};
    window.SelectOldDir_BtnClick();
    // The count and the grid agree at zero for this database.
    EXPECT_EQ(text("ExportCount_Lab"), "0 words");
    EXPECT_EQ(gridRows("Export_DBGrid"), 0);
}

TEST_F(TransferWindowTest, CancelledDialogsChangeNothing)
{
    // No answers are queued, so each dialog comes back cancelled.
    window.SelectOldDir_BtnClick();
    window.UserDataOutDirSel_BtnClick();
    window.UserDataFile_BtnClick();
    window.SelectNewDir_BtnClick();
    for (const char *name : {"OldDir_Edt", "UserDataOutDir_Edt", "UserDataFile_Edt", "NewDir_Edt"})
        EXPECT_TRUE(control<QLineEdit>(name)->text().isEmpty()) << name;
    EXPECT_TRUE(desktop.warnings.isEmpty());
    EXPECT_TRUE(desktop.errors.isEmpty());
}

TEST_F(TransferWindowTest, TheInstallationDialogsStartInTheLearnersFolderUntilOneIsChosen)
{
    addOldWords();
    window.setLearnerFolder(fresh.folder());
    // The three empty answers cancel the later dialogs, but each dialog's start folder is still
    // recorded.
    desktop.answers = {old.folder(), QString(), QString(), QString()};
    window.SelectOldDir_BtnClick();
    window.SelectNewDir_BtnClick();
    window.SelectOldDir_BtnClick();
    window.UserDataOutDirSel_BtnClick();
    const QString learner = QDir::toNativeSeparators(fresh.folder());
    // The first two dialogs start in the learner's folder. Once a folder is chosen, the next
    // SelectOldDir starts there, and the output folder dialog starts with no folder at all.
    EXPECT_EQ(desktop.starts, (QStringList{learner, learner, QDir::toNativeSeparators(old.folder()), QString()}));
}

TEST_F(TransferWindowTest, AFileThatIsNotUserDataEmptiesTheImportGridAndImportWarns)
{
    addOldWords();
    addNewWords();
    exportAndLoad();
    const QString file = QDir(out.path()).filePath("Lexomancer.udf");
    const QString other = QDir(out.path()).filePath("picture.png");
    // A few bytes that are not user data, under a name the error must mention.
    writeBytes(other, QByteArray("\x89PNG\r\n\x1a\n", 8));
    desktop.answers = {file, other, fresh.folder()};
    window.UserDataFile_BtnClick();
    ASSERT_EQ(gridRows("Import_DBGrid"), 3);
    // The second file fails to read, which empties the grid that the first file filled.
    window.UserDataFile_BtnClick();
    window.SelectNewDir_BtnClick();
    const auto before = dumpWords(fresh);
    window.Import_BtnClick();

    ASSERT_EQ(desktop.errors.size(), 1);
    EXPECT_TRUE(desktop.errors[0].contains("picture.png"));
    EXPECT_EQ(gridRows("Import_DBGrid"), 0);
    EXPECT_EQ(desktop.warnings, QStringList{"Please load user data file first!"});
    // The new database is compared whole with what it held before the refused import.
    EXPECT_EQ(dumpWords(fresh), before);
}

TEST_F(TransferWindowTest, AnImportIntoAFolderThatLexomancerHoldsIsRefused)
{
    addOldWords();
    addNewWords();
    exportAndLoad();
    const auto before = dumpWords(fresh);
    // The test holds the folder's lock file; tryLock(0) returns at once instead of waiting.
    QLockFile open(TFolderLock::fileIn(fresh.folder())); // as a Lexomancer open there holds it
    ASSERT_TRUE(open.tryLock(0));
    desktop.answers = {QDir(out.path()).filePath("Lexomancer.udf"), fresh.folder()};
    window.UserDataFile_BtnClick();
    window.SelectNewDir_BtnClick();
    window.Import_BtnClick();

    EXPECT_EQ(desktop.errors, QStringList{QStringLiteral("Lexomancer is open on \"%1\". Close it first, then "
                                                         "import again; nothing was imported.")
                                              .arg(QDir::toNativeSeparators(fresh.folder()))});
    // Refusing leaves every word of the new database as it was.
    EXPECT_EQ(dumpWords(fresh), before);
}

TEST_F(TransferWindowTest, ExportAndImportOutOfTurnWarn)
{
    // On a fresh window, with nothing chosen, export and import each warn once, in call order.
    window.Export_BtnClick();
    window.Import_BtnClick();
    EXPECT_EQ(desktop.warnings, (QStringList{"Please select Lexomancer old version directory first !",
                                             "Please load user data file first!"}));
}

} // namespace
} // namespace lex::transfer::test
