// A learner's day with the whole program on a fresh installation: the
// shipped word database and settings, the real windows driven by keys and
// clicks, then the files read back to see what the day left in them.

#include "Controls.h"
#include "FakeDesktop.h"
#include "study/uStudySession.h"
#include "FakeMedia.h"
#include "FreshInstall.h"

#include "widgets/uDBControls.h"
#include "tools/uExportPage.h"
#include "app/uMarkupLabel.h"
#include "settings/uIniFile.h"
#include "app/uMain.h"
#include "tools/uSearchPage.h"
#include "app/uStartup.h"
#include "data/uWordDM.h"
#include "tools/uWordImport.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <map>
#include <memory>

using namespace lex;
using namespace lex::test;

namespace {

// Looks for the name as a plain substring of this process's memory map, so a fragment such as
// "texttospeech_" matches any mapped file whose path contains it.
bool libraryLoaded(const char *name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// Each test gets its own fresh installation and fake desktop, sound and speech; start() can be
// called twice, so one test can run two program sessions over the same files.
class LearnersDayTest : public ::testing::Test {
protected:
    void start()
    {
        // The old program object is destroyed before the new one is built, so two of them never
        // exist at once over the same installation.
        program.reset();
        program = std::make_unique<TProgram>(ProgramLocation{install.folder(), install.programFile()}, desktop,
                                             &sound, &speech);
        main().show();
        QApplication::processEvents();
    }
    void exitProgram()
    {
        // The window is closed before the program is destroyed; the checks after this call expect
        // the last level and the settings to be in the files by then.
        main().close();
        program.reset();
    }
    TMain_Frm &main() { return program->mainForm(); }
    TDataSet &set() { return *program->dm().Word_Q; }

    // A key pressed and released where the main window's keyboard focus
    // is, as a learner types it.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // When no control has focus the key goes to the window itself, so its shortcuts can still
        // receive it.
        QWidget *target = main().focusWidget() ? main().focusWidget() : &main();
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    // KeypadModifier makes the key come from the number pad, the way the + and - moves and the
    // level keys are pressed below.
    void keypad(int key) { press(key, Qt::KeypadModifier); }

    // F9, then the word-set dialog worked through its controls and OK.
    void chooseWordSet(const QString &entryContaining, const QString &order)
    {
        bool worked = false;
        // The zero timer runs inside the modal dialog's own event loop once F9 opens it. A failed
        // ASSERT only leaves the lambda, so worked stays false and the check after the key press
        // fails.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "F9 opens the word-set dialog";
            dialog->findChild<QRadioButton *>("SelectList_Rdo")->click();
            auto *lists = dialog->findChild<QComboBox *>("WordList_Cbo");
            // MatchContains lets callers pass part of an entry's text, such as "My List 2".
            const int entry = lists->findText(entryContaining, Qt::MatchContains);
            ASSERT_GE(entry, 0) << entryContaining.toStdString();
            lists->setCurrentIndex(entry);
            // The order is picked by its visible text, such as "Random" or "A--Z".
            for (QRadioButton *item : dialog->findChildren<QRadioButton *>())
                if (item->objectName().startsWith("Order_Rdo_") && item->text() == order)
                    item->click();
            dialog->findChild<QPushButton *>("OK_Btn")->click();
            worked = true;
        });
        press(Qt::Key_F9);
        ASSERT_TRUE(worked);
    }

    // The word on show, as the word view draws it, and its showing counted.
    QString shown()
    {
        QString text;
        // Runs that are only "." are dropped and case is ignored, so the drawn text can be
        // compared with the stored word.
        for (const TMarkupRun &run : control<TMarkupLabel>(main(), "RichWord_Lab")->runs())
            if (run.text != QLatin1String("."))
                text += run.text;
        const QString word = set().text("Word");
        EXPECT_EQ(text.compare(word, Qt::CaseInsensitive), 0) << "the view shows the current row";
        return word;
    }
    // Tallies one expected showing of the current word; each step that brings a word on show calls
    // it, and at the end each ShowCount must equal this tally.
    void countShowing() { ++showings[shown()]; }

    FreshInstall install;
    FakeDesktop desktop;
    FakeSound sound;
    FakeSpeech speech;
    std::unique_ptr<TProgram> program;
    std::map<QString, int> showings; // what the learner has been shown, and how often
};

TEST_F(LearnersDayTest, AStudySessionLeavesEveryCountLevelListAndSettingInTheFiles)
{
    // On a fresh installation no word has been shown, so every count checked later comes from this
    // day alone.
    ASSERT_EQ(install.scalar("select count(*) from Words where ShowCount <> 0").toInt(), 0);
    // The CET-4 list comes from the exam lists beside the repository; a
    // database built without them has the frequency bands instead.
    QString listEntry = "CET-4 Word List";
    // This is the fallback when the database has no CET-4 flags.
    int listSize = install.scalar("select count(*) from Words where IsInCET_4").toInt();
    if (listSize == 0) {
        listEntry = "Word Frequency Band 1";
        listSize = install.scalar("select count(*) from Words where WordFrequencyLevel = 1").toInt();
    }
    // With over 500 words, the 40 rows read below exist, and a random order is very unlikely to
    // come out sorted.
    ASSERT_GT(listSize, 500);
    // Words not at level C before the day; keypad 1 and 2 give A and B, and 3 gives C, so exactly
    // two more are expected at the end.
    const int learntBefore = install.scalar("select count(*) from Words where LearnLevel <> 'C'").toInt();

    // ---- first start: an empty window; nothing heavy is loaded yet
    start();
    EXPECT_EQ(main().windowTitle(), "Lexomancer");
    EXPECT_FALSE(control<QToolButton>(main(), "Run_Btn")->isEnabled());
    EXPECT_TRUE(control<QLineEdit>(main(), "JumpTo_Edt")->text().isEmpty());
    // Loading is deferred: no database connection, browser engine or speech engine until something
    // needs it.
    EXPECT_FALSE(program->dm().isConnected()) << "the database opens with the first set";
    EXPECT_FALSE(libraryLoaded("libQt6WebEngineCore")) << "the browser engine waits for the Images tab";
    EXPECT_FALSE(libraryLoaded("texttospeech_")) << "the speech engine waits for the first word spoken";
    EXPECT_TRUE(speech.said.isEmpty());
    EXPECT_EQ(desktop.dialogs, QStringList{"Welcome to Lexomancer"})
        << "the first start asks its questions and, without recordings, explains where they go";

    // ---- F9: the CET-4 list in random order
    chooseWordSet(listEntry, "Random");
    // recNo counts from 1, so a new set starts on its first word.
    ASSERT_EQ(main().session().setCount(), listSize);
    EXPECT_EQ(set().recNo(), 1);
    // valueAt reads rows without moving the cursor, so no extra showing is counted.
    QStringList order; // read as the grid reads rows, without moving to them
    for (int row = 0; row < 40; ++row)
        order << set().valueAt(row, set().fieldIndex("Word")).toString();
    QStringList sorted = order;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_NE(order, sorted) << "a random order";
    EXPECT_TRUE(control<QToolButton>(main(), "Run_Btn")->isEnabled());
    // Opening the set shows its first word, which is a showing.
    countShowing();

    // ---- keypad + three times, - once
    for (int i = 0; i < 3; ++i) {
        keypad(Qt::Key_Plus);
        countShowing();
    }
    // Three presses from row 1 reach row 4; minus then goes back to row 3, the word order[2],
    // already shown once by the second press.
    EXPECT_EQ(set().recNo(), 4);
    keypad(Qt::Key_Minus);
    EXPECT_EQ(set().recNo(), 3);
    countShowing();
    EXPECT_EQ(showings[order[2]], 2) << "the word shown again is counted again";

    // ---- two words on the timer, then stop
    press(Qt::Key_F5);
    ASSERT_TRUE(control<QTimer>(main(), "Word_Timer")->isActive());
    EXPECT_FALSE(control<QToolButton>(main(), "Run_Btn")->isEnabled());
    for (int i = 0; i < 2; ++i) {
        // The timer's slot is called directly, so each call moves exactly one word: from row 3,
        // two calls reach row 5.
        main().Word_TimerTimer();
        countShowing();
    }
    press(Qt::Key_F6);
    EXPECT_FALSE(control<QTimer>(main(), "Word_Timer")->isActive());
    // F6 stops the run without moving: the word stays at row 5.
    EXPECT_EQ(set().recNo(), 5);

    // ---- levels with keypad 1 to 3 on three words
    std::map<QString, QString> levels;
    // Key 1 marks row 5; for keys 2 and 3 the test first moves on, so rows 5, 6 and 7 get A, B and
    // C.
    for (int key : {Qt::Key_1, Qt::Key_2, Qt::Key_3}) {
        if (key != Qt::Key_1) {
            keypad(Qt::Key_Plus);
            countShowing();
        }
        keypad(key);
        // 'A' plus the key's distance from Key_1: Key_2 gives 'B', Key_3 gives 'C'.
        levels[shown()] = QString(QChar(u'A' + (key - Qt::Key_1)));
    }
    // The row-7 word, the one marked with keypad 3.
    const QString seventh = shown();

    // ---- search "*tion"
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Search_TS"));
    QTest::keyClicks(main().searchPage().SearchWord_Edt, "*tion");
    QTest::keyClick(main().searchPage().SearchWord_Edt, Qt::Key_Return);
    // A pattern that begins with * finds the text anywhere in the word.
    const int tion = install.scalar("select count(*) from Words where Word like '%tion%'").toInt();
    ASSERT_GT(tion, 100);
    EXPECT_EQ(main().searchPage().Fund_Lab->text(), QStringLiteral("Found: %1 Words").arg(tion));

    // ---- a three-line list imported into My List 2
    const QStringList imported = {"abandon", "ability", "zyzzyvax"};
    // For the import dialog the callback picks the second user-list button (index 1), pastes the
    // three lines and imports; other dialogs are left alone.
    desktop.onDialog = [&](QDialog *dialog) {
        auto *import = qobject_cast<TWordImport_Frm *>(dialog);
        if (!import)
            return 0;
        import->UserList_Rbn[1]->click();
        import->WordList_Memo->setPlainText(imported.join('\n'));
        import->Import_Btn->click();
        return 0;
    };
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Config_TS"));
    control<QPushButton>(main(), "ImportList_Btn")->click();
    // Cleared, so later dialogs are not handled by the import callback.
    desktop.onDialog = nullptr;
    EXPECT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('\n').toStdString();
    // The shipped database lacks zyzzyvax, so exactly one row means it was added, and only once.
    EXPECT_EQ(install.scalar("select count(*) from Words where Word = 'zyzzyvax'").toInt(), 1)
        << "a word the database lacked is added";

    // ---- two more words ticked into My List 2 on the Edit tab
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Edit_TS"));
    QStringList ticked;
    for (int i = 0; i < 2; ++i) {
        if (i > 0) {
            keypad(Qt::Key_Plus);
            countShowing();
        }
        // Each word must start unticked, so the click adds it to the list.
        ASSERT_FALSE(control<TDBCheckBox>(main(), "UserList2_Chk")->isChecked());
        control<TDBCheckBox>(main(), "UserList2_Chk")->click();
        ticked << shown();
    }

    // ---- My List 2 as the word set, its words exported and saved
    chooseWordSet("My List 2", "A--Z");
    // The expected set: imported plus ticked words, duplicates dropped, sorted case-insensitively
    // as the A--Z order shows them.
    QStringList myList = imported + ticked;
    myList.removeDuplicates();
    myList.sort(Qt::CaseInsensitive);
    ASSERT_EQ(main().session().setCount(), myList.size());
    EXPECT_EQ(shown(), myList.first());
    countShowing();

    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Export_TS"));
    // With no units and the pattern "WordNo Word", each line is a number and a word, such as "1
    // abandon".
    main().exportPage().ExportCountPerUnit_Cbo->setCurrentText("None");
    main().exportPage().ExportPattern_Memo->setPlainText("WordNo Word");
    main().exportPage().Export_Btn->click();
    // The save path is set before Save is clicked; the saved file at this path is then read back.
    desktop.saveFile = install.path("My List 2.txt");
    main().exportPage().Save_Btn->click();
    QFile saved(desktop.saveFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString exported = QString::fromUtf8(saved.readAll());
    QStringList rows;
    for (const QString &line : exported.split('\n', Qt::SkipEmptyParts))
        rows << line.simplified();
    QStringList expectedRows;
    for (int i = 0; i < myList.size(); ++i)
        expectedRows << QStringLiteral("%1 %2").arg(i + 1).arg(myList[i]);
    // simplified() collapses the spacing, so only the numbers and words in order are compared.
    EXPECT_EQ(rows, expectedRows);
    // The export walks the set but leaves the cursor, and counts no showing.
    EXPECT_EQ(set().recNo(), 1) << "the export leaves the current word where it was";

    // ---- the interface in Chinese and back
    const QString settingsTab = control<QTabWidget>(main(), "Word_PC")->tabText(control<QTabWidget>(main(), "Word_PC")->indexOf(control<QWidget>(main(), "Config_TS")));
    for (const QString language : {"Chinese", "English"}) {
        control<QComboBox>(main(), "Language_Cbo")->setCurrentIndex(control<QComboBox>(main(), "Language_Cbo")->findData(language));
        // setCurrentIndex alone does not emit activated, so the test emits it to make the program
        // switch language.
        emit control<QComboBox>(main(), "Language_Cbo")->activated(control<QComboBox>(main(), "Language_Cbo")->currentIndex());
        const QString tab = control<QTabWidget>(main(), "Word_PC")->tabText(control<QTabWidget>(main(), "Word_PC")->indexOf(control<QWidget>(main(), "Config_TS")));
        // The range U+4E00 to U+9FFF holds the common Chinese characters, so one match shows the
        // tab was translated.
        if (language == "Chinese")
            EXPECT_TRUE(tab.contains(QRegularExpression("[\\x{4e00}-\\x{9fff}]"))) << tab.toStdString();
        else
            EXPECT_EQ(tab, settingsTab);
    }

    // Read before exit, while the program object still exists.
    const int listRow = main().wordListIndex();
    exitProgram();

    // ---- the database: every showing, level and list flag of the day
    for (const auto &[word, count] : showings)
        EXPECT_EQ(install.field(word, "ShowCount").toInt(), count) << word.toStdString();
    // Only the words the learner saw have a count, one row per distinct word in the tally.
    EXPECT_EQ(install.scalar("select count(*) from Words where ShowCount <> 0").toInt(), int(showings.size()))
        << "no other word was counted (the export counted nothing)";
    for (const auto &[word, level] : levels)
        EXPECT_EQ(install.field(word, "LearnLevel").toString(), level) << word.toStdString();
    // Keypad 3 set C on the seventh word; it must be stored, not lost, when the program closes.
    EXPECT_EQ(install.field(seventh, "LearnLevel").toString(), "C") << "the level set last is written at exit";
    // Two more: the A and B words; C is the default level, so it adds none.
    EXPECT_EQ(install.scalar("select count(*) from Words where LearnLevel <> 'C'").toInt(), learntBefore + 2)
        << "no other word's level changed";
    for (const QString &word : myList)
        EXPECT_EQ(install.field(word, "IsInUserList2").toInt(), 1) << word.toStdString();
    EXPECT_EQ(install.scalar("select count(*) from Words where IsInUserList2").toInt(), myList.size());

    // ---- the settings file
    TIniFile ini;
    ASSERT_TRUE(ini.load(install.settingsFile()));
    // The first session's exit writes RunTimes 1; the second start below raises it to 2.
    EXPECT_EQ(ini.readInteger("Run", "RunTimes", -1), 1);
    EXPECT_EQ(ini.readString("Run", "LastWord", {}), myList.first());
    EXPECT_TRUE(ini.readString("Run", "LastWordSetCondition", {}).contains("IsInUserList2"));
    EXPECT_EQ(ini.readString("Run", "CurrentLanguage", {}), "English");
    EXPECT_EQ(ini.readInteger("Run", "SelectType", -1), 0);
    EXPECT_GT(listRow, 0);
    EXPECT_EQ(ini.readInteger("Run", "WordListIndex", -1), listRow) << "the list chosen last";

    // ---- the next day: Enter in the Goto box reopens the set at the last word
    start();
    // The next start fills the Goto box with the last word but does not connect the database yet.
    EXPECT_EQ(control<QLineEdit>(main(), "JumpTo_Edt")->text(), myList.first());
    EXPECT_FALSE(program->dm().isConnected());
    control<QLineEdit>(main(), "JumpTo_Edt")->setFocus();
    QTest::keyClick(control<QLineEdit>(main(), "JumpTo_Edt"), Qt::Key_Return);
    EXPECT_EQ(main().session().setCount(), myList.size());
    EXPECT_EQ(shown(), myList.first());
    // Read while the program is still running, so the count must already be in the database, one
    // above the first day's tally.
    EXPECT_EQ(install.field(myList.first(), "ShowCount").toInt(), showings[myList.first()] + 1)
        << "the showing is written at once";
    exitProgram();
    ASSERT_TRUE(ini.load(install.settingsFile()));
    // Each session's exit adds one to RunTimes.
    EXPECT_EQ(ini.readInteger("Run", "RunTimes", -1), 2);
}

} // namespace
