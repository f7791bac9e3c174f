// The dialog "Import My Word List", driven through its controls.

#include "TestDb.h"
#include "settings/uHandleIni.h"
#include "settings/uSettings.h"
#include "data/uWordDM.h"
#include "tools/uWordImport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace lex;
using lex::test::TestDb;

namespace {

// Adds the standard words, writes an English tip file into the language folder the form reads, and
// shows the form so mouse clicks reach its controls.
class WordImportTest : public ::testing::Test {
protected:
    WordImportTest()
    {
        db.addStandardWords();
        QDir(db.folder()).mkpath("Languages/English");
        // Read by the form for the language "English"; other tests ask for languages that have no
        // such folder.
        writeFile("Languages/English/ImportTip.lng", QString("Tips for importing:\nOne word a line.").toUtf8());
        form = makeForm("English");
        form->show();
    }

    // Each callback records into a fixture list instead of opening a dialog or browser; list 3 is
    // given a blank name so an empty name edit can be checked.
    std::unique_ptr<TWordImport_Frm> makeForm(const QString &language)
    {
        TWordImportCallbacks callbacks;
        callbacks.information = [this](const QString &m) { informations << m; };
        callbacks.showError = [this](const QString &m) { errors << m; };
        // Records the offered filter and returns chosenFile; with chosenFile empty, Load is
        // expected to leave the memo as it was.
        callbacks.chooseFile = [this](const QString &filter) {
            filters << filter;
            return chosenFile;
        };
        callbacks.openUrl = [this](const QUrl &url) { urls << url; };
        return std::make_unique<TWordImport_Frm>(dm, db.folder(), settingsPath(), language,
                                                 QStringList({"Verbs", "Travel", "", "Exam"}), callbacks);
    }
    // Settings sit beside the database; the file exists only once a list name has been stored.
    QString settingsPath() const { return QDir(db.folder()).filePath("Lexomancer.Ini"); }
    // Writes raw bytes so the encoding tests control every byte of the file.
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = QDir(db.folder()).filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // Reads the names back from disk into a fresh TSettings, so a name counts only once written;
    // lists never written come back as "My List n".
    QStringList storedNames() const
    {
        TSettings s;
        ReadSettings(settingsPath(), s);
        return s.UserListNames;
    }
    // Replaces the whole memo before clicking Import, so each call imports only the given lines.
    void importText(const QString &text)
    {
        form->WordList_Memo->setPlainText(text);
        QTest::mouseClick(form->Import_Btn, Qt::LeftButton);
    }
    // Lists are numbered 1 to 4 as on screen, while the radio button array is 0-based.
    void chooseList(int n) { QTest::mouseClick(form->UserList_Rbn[n - 1], Qt::LeftButton); }

    // Declared before dm because dm is built from its program file.
    TestDb db;
    TWord_DM dm{db.programFile()};
    QStringList informations, errors, filters;
    QList<QUrl> urls;
    QString chosenFile;
    // Declared last, so it is destroyed first, while dm and the lists its callbacks write to still
    // exist.
    std::unique_ptr<TWordImport_Frm> form;
};

TEST_F(WordImportTest, ControlsCarryTheirCaptionsAndHints)
{
    EXPECT_EQ(form->windowTitle(), "Import My Word List");
    EXPECT_EQ(form->UserListGroup_Grp->title(), " Import To ");
    QStringList items;
    for (QRadioButton *b : form->UserList_Rbn)
        items << b->text();
    EXPECT_EQ(items, QStringList({"My List 1", "My List 2", "My List 3", "My List 4"}));
    // List 1 is selected when the form opens.
    EXPECT_TRUE(form->UserList_Rbn[0]->isChecked());
    struct Text {
        const char *name, *text, *hint;
    };
    const Text texts[] = {
        {"WordListName_Lab", "Set Word List Name As:", ""},
        {"ClearBeforeImport_Chk", "Empty the old words in this user list before importing", ""},
        {"NativeMeanings_Chk", "Use followed brief definition as Local Definition",
         "Local Definition is the definition of a word in your mother language"},
        {"EnglishMeanings_Chk", "Use followed brief definition as English Definition", ""},
        {"Override_Chk", "Override old definition", ""},
        {"WordList_Lab", "Word List (One Word Record Per Line) :", ""},
        {"Load_Btn", "Load...", ""},
        {"Import_Btn", "&Import", ""},
        {"Close_Btn", "&Close", ""},
        {"ImportedWords_Lab", "Imported Words:  ", ""},
        {"Process_Lab", "0", ""},
        {"NewWords_Lab", "New words to Lexomancer", "They have been appended to Lexomancer word base now"},
    };
    for (const Text &t : texts) {
        const QWidget *w = form->findChild<QWidget *>(t.name);
        ASSERT_NE(w, nullptr) << t.name;
        const QString text = w->inherits("QLabel") ? static_cast<const QLabel *>(w)->text()
                                                   : static_cast<const QAbstractButton *>(w)->text();
        EXPECT_EQ(text, t.text) << t.name;
        // A label with a buddy is checked through its buddy, whose tooltip holds the hint; other
        // widgets carry their own tooltip.
        const QWidget *hinted = w->inherits("QLabel") && static_cast<const QLabel *>(w)->buddy()
                                    ? static_cast<const QLabel *>(w)->buddy()
                                    : w;
        EXPECT_EQ(hinted->toolTip(), t.hint) << t.name;
    }
    // Only the phrase is required, so the label may hold further text or markup around it.
    EXPECT_TRUE(form->MoreWordList_Lab->text().contains("More word lists?"));
    EXPECT_EQ(form->MoreWordList_Lab->toolTip(), "Download your word lists from Lexomancer Word List Center");
    EXPECT_TRUE(form->Tip_Memo->isReadOnly());
}

TEST_F(WordImportTest, TipsComeFromTheLanguageFolder)
{
    EXPECT_EQ(form->Tip_Memo->toPlainText(), "Tips for importing:\nOne word a line.");
    // A language without a tip file, or no language at all, yields an empty tip.
    EXPECT_EQ(makeForm("Deutsch")->Tip_Memo->toPlainText(), "");
    EXPECT_EQ(makeForm("")->Tip_Memo->toPlainText(), "");
}

TEST_F(WordImportTest, TheNameEditShowsTheChosenListsName)
{
    // The form opens on list 1, so the edit starts with that list's name.
    EXPECT_EQ(form->WordListName_Edt->text(), "Verbs");
    const char *expected[] = {"Verbs", "Travel", "", "Exam"};
    // Visits the lists out of order so every click changes the list; list 3 must show its blank
    // name as an empty edit.
    for (int n : {4, 2, 3, 1}) {
        chooseList(n);
        EXPECT_EQ(form->listNo(), n);
        EXPECT_EQ(form->WordListName_Edt->text(), expected[n - 1]) << n;
    }
}

TEST_F(WordImportTest, TheDefinitionBoxesExcludeEachOther)
{
    QCheckBox *native = form->NativeMeanings_Chk, *english = form->EnglishMeanings_Chk;
    // Each case gives the boxes clicked in order and the expected native and English states; e.g.
    // english, english, native ticks English, unticks it, then ticks native, leaving only native
    // on.
    const std::vector<std::pair<std::vector<QCheckBox *>, std::pair<bool, bool>>> cases = {
        {{native}, {true, false}},
        {{native, english}, {false, true}},
        {{english, native}, {true, false}},
        {{native, native}, {false, false}},
        {{english, english, native}, {true, false}},
    };
    for (const auto &[clicks, expected] : cases) {
        // Reset before each case so no case depends on the one before.
        native->setChecked(false);
        english->setChecked(false);
        for (QCheckBox *box : clicks)
            QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(native->isChecked(), expected.first);
        EXPECT_EQ(english->isChecked(), expected.second);
    }
}

TEST_F(WordImportTest, ImportFillsTheReportAndTheCounter)
{
    chooseList(2);
    QTest::mouseClick(form->EnglishMeanings_Chk, Qt::LeftButton);
    // Line by line: abandon exists, zzyzx is new, "; note" is a comment, "|no word" has no word
    // and is rejected, and "quark - a particle" splits at " - " into a new word and its English
    // definition.
    importText("abandon|to give up\nzzyzx|a place\n; note\n|no word\nquark - a particle");
    // The report holds new words and rejected lines in text order; abandon is absent because it
    // already existed.
    EXPECT_EQ(form->NewWords_Memo->toPlainText(), "zzyzx\nGot Word Faild: |no word\nquark");
    // Three counted lines, abandon, zzyzx and quark; the comment and the rejected line are not
    // counted.
    EXPECT_EQ(form->Process_Lab->text(), "3");
    // Without clearing, the counter label keeps its import caption.
    EXPECT_EQ(form->ImportedWords_Lab->text(), "Imported Words:  ");
    EXPECT_EQ(db.value("quark", "EnglishMeanings").toString(), "a particle");
    // Five: the two words already in list 2, as the rollback test below shows, plus the three
    // imported.
    EXPECT_EQ(db.count("IsInUserList2=True"), 5);
    EXPECT_TRUE(informations.isEmpty());
    EXPECT_TRUE(errors.isEmpty());

    // zoo already exists, so the report stays empty and the counter drops to 1.
    importText("zoo"); // a second import empties the report first
    EXPECT_EQ(form->NewWords_Memo->toPlainText(), "");
    EXPECT_EQ(form->Process_Lab->text(), "1");
}

TEST_F(WordImportTest, ListNamesAreStoredAtOnce)
{
    chooseList(3);
    form->WordListName_Edt->setText("  Science  ");
    // The name is trimmed and written at Import, not only when the dialog closes.
    importText("zoo");
    EXPECT_EQ(storedNames().at(2), "Science");
    EXPECT_EQ(form->listNames(), QStringList({"Verbs", "Travel", "Science", "Exam"}));

    chooseList(4);
    form->WordListName_Edt->setText("Final exam");
    // Close stores the name of the selected list 4 and accepts the dialog.
    QTest::mouseClick(form->Close_Btn, Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Lists 1 and 2 were never written, so the file keeps their default names while the form keeps
    // the names it was given.
    EXPECT_EQ(storedNames(), QStringList({"My List 1", "My List 2", "Science", "Final exam"}));
    EXPECT_EQ(form->listNames(), QStringList({"Verbs", "Travel", "Science", "Final exam"}));
    EXPECT_TRUE(informations.isEmpty());
}

TEST_F(WordImportTest, ABlankNameIsReportedAndTheImportStillRuns)
{
    chooseList(2);
    form->WordListName_Edt->setText("   ");
    importText("zzyzx");
    // The blank name is reported but does not stop the import.
    EXPECT_EQ(informations, QStringList({"Word list name is still blank !"}));
    EXPECT_EQ(db.value("zzyzx", "IsInUserList2").toInt(), 1);
    // Nothing reaches the settings file, and the form keeps list 2's previous name.
    EXPECT_FALSE(QFile::exists(settingsPath()));
    EXPECT_EQ(form->listNames().at(1), "Travel");
}

TEST_F(WordImportTest, BlankTextIsReportedAfterTheListWasEmptied)
{
    chooseList(2);
    form->ClearBeforeImport_Chk->setChecked(true);
    // Text of only blanks and line breaks counts as no text.
    importText("  \n ");
    EXPECT_EQ(informations, QStringList({"There is no word list to import!"}));
    EXPECT_EQ(db.count("IsInUserList2=True"), 0);
    // After emptying, the label switches to "Cleared words: " and the counter shows the 2 words
    // removed from list 2, though nothing was imported.
    EXPECT_EQ(form->ImportedWords_Lab->text(), "Cleared words: ");
    EXPECT_EQ(form->Process_Lab->text(), "2");

    form->ClearBeforeImport_Chk->setChecked(false);
    // Without clearing, empty text only repeats the message.
    importText("");
    EXPECT_EQ(informations.size(), 2);
    EXPECT_EQ(informations.last(), "There is no word list to import!");
}

TEST_F(WordImportTest, ADatabaseFailureIsReportedAndNothingIsImported)
{
    // The trigger aborts the insert of boom, the second line, after zzyzx was already handled.
    db.db().exec("CREATE TRIGGER refuse_boom BEFORE INSERT ON Words WHEN NEW.Word = 'boom' "
                 "BEGIN SELECT RAISE(ABORT, 'boom is refused'); END");
    chooseList(2);
    // Clearing is ticked so the test also shows the emptying being undone.
    form->ClearBeforeImport_Chk->setChecked(true);
    importText("zzyzx\nboom\nzebra");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("boom is refused"));
    // After the failure the report and counter stay empty and no line of the text is kept.
    EXPECT_EQ(form->NewWords_Memo->toPlainText(), "");
    EXPECT_EQ(form->Process_Lab->text(), "0");
    EXPECT_EQ(db.count("Word='zzyzx'"), 0);
    EXPECT_EQ(db.count("IsInUserList2=True"), 2) << "the emptying is undone too";
}

TEST_F(WordImportTest, LoadReadsTheChosenFileInItsEncoding)
{
    form->WordList_Memo->setPlainText("old text");
    // With no file chosen, Load leaves the memo as it was; the offered filter is still recorded.
    chosenFile.clear();
    QTest::mouseClick(form->Load_Btn, Qt::LeftButton);
    EXPECT_EQ(form->WordList_Memo->toPlainText(), "old text") << "cancelled";
    ASSERT_EQ(filters.size(), 1);
    EXPECT_EQ(filters.first(), "Word List Files (*.wdl);;Text Files (*.txt);;"
                               "Lists of Other Trainers (*.kvtml *.csv *.tsv *.txt);;Any File (*)");

    // The same text is stored as GB18030, as UTF-8, and as UTF-8 behind a byte order mark; each
    // must load back to identical characters.
    const QString text = QString::fromUtf8("abandon|放弃\nbook|书籍");
    QStringEncoder gb("GB18030");
    struct Case {
        const char *file;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"gb.wdl", gb.encode(text)},
        {"utf8.txt", text.toUtf8()},
        {"bom.txt", "\xEF\xBB\xBF" + text.toUtf8()},
    };
    for (const Case &c : cases) {
        chosenFile = writeFile(c.file, c.bytes);
        QTest::mouseClick(form->Load_Btn, Qt::LeftButton);
        EXPECT_EQ(form->WordList_Memo->toPlainText(), text) << c.file;
    }
    EXPECT_TRUE(errors.isEmpty());

    // A path that does not exist is reported by name and leaves the memo holding the last loaded
    // text.
    chosenFile = QDir(db.folder()).filePath("missing.wdl");
    QTest::mouseClick(form->Load_Btn, Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("missing.wdl"));
    EXPECT_EQ(form->WordList_Memo->toPlainText(), text);
}

// A list from another trainer comes in as one word and its meaning a line;
// its title and column lines are no words, and a broken file is named.
TEST_F(WordImportTest, LoadTakesAListOfAnotherTrainerWithoutItsHeaderLines)
{
    // The title and author lines, the blank line and the column heading line are dropped; the
    // quoted meaning keeps its comma, and a tab separates each word from its meaning.
    chosenFile = writeFile("kwordquiz.csv", "Title:,My words\nAuthor:,Me\n\nEnglish,Chinese\nabandon,\"give up, leave\"\n"
                                            "book,书\n");
    QTest::mouseClick(form->Load_Btn, Qt::LeftButton);
    EXPECT_EQ(form->WordList_Memo->toPlainText(), QString::fromUtf8("abandon\tgive up, leave\nbook\t书"));
    EXPECT_TRUE(errors.isEmpty());
    // The entries element is never closed, so the XML is broken and must be reported by name
    // without touching the memo.
    chosenFile = writeFile("broken.kvtml", "<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\">\n<entries>\n</kvtml>\n");
    QTest::mouseClick(form->Load_Btn, Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("broken.kvtml")) << errors.first().toStdString();
    EXPECT_EQ(form->WordList_Memo->toPlainText(), QString::fromUtf8("abandon\tgive up, leave\nbook\t书"));
    // Russian in windows-1251: no letters it could be read as, so no wrong ones.
    chosenFile = writeFile("russian.txt", QByteArray("book\t\xea\xed\xe8\xe3\xe0\nhouse\t\xe4\xee\xec\n"));
    // Refused with an error naming the file, and the memo still holds the CSV text.
    QTest::mouseClick(form->Load_Btn, Qt::LeftButton);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors.last().contains("russian.txt")) << errors.last().toStdString();
    EXPECT_EQ(form->WordList_Memo->toPlainText(), QString::fromUtf8("abandon\tgive up, leave\nbook\t书"));
}

TEST_F(WordImportTest, TheMoreListsLinkOpensTheWordListHelp)
{
    // The link label opens the local help page through the openUrl callback.
    QTest::mouseClick(form->MoreWordList_Lab, Qt::LeftButton);
    EXPECT_EQ(urls, QList<QUrl>({QUrl::fromLocalFile(QDir(db.folder()).filePath("Help/WordListHelp.htm"))}));
}

} // namespace
