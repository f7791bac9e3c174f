// Preferences survive a restart; fonts and colours of the word area.

#include "Controls.h"
#include "MainFixture.h"

#include "app/uMarkupLabel.h"
#include "app/uSettingsPage.h"
#include "settings/uHandleIni.h"
#include "settings/uIniFile.h"
#include "web/uSaveWordImages.h"
#include "web/uWordWebPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace lex;
using lex::test::MainTest;

namespace {

// These tests check what the program writes to Lexomancer.Ini in the database folder and what it
// reads back. Between runs the fixture's program.reset() ends the program and start() begins a new
// one, and the tests edit the file in between with TIniFile. file() loads a fresh copy on each
// call, so every read sees the disk as it is at that moment, after the last exit. The tests cover
// preferences, fonts and colours kept across restarts, unknown keys kept, reset buttons, pane
// fonts, a file that cannot be written, settings taken when pages are built, the audio folder, the
// tip box, and the settings page's boxes and lists, which both show and write TSettings fields.
class SettingsTest : public MainTest {
protected:
    QString ini() { return QDir(db.folder()).filePath("Lexomancer.Ini"); }
    TIniFile file()
    {
        TIniFile f;
        f.load(ini());
        return f;
    }
};

TEST_F(SettingsTest, PreferencesAndTheLastSetSurviveARestart)
{
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    // After one step the shown word is abstract. The jump box shows it again after the restart.
    main().NextWord();
    control<QComboBox>(main(), "Speed_Cbo")->setCurrentText("15");
    control<QCheckBox>(main(), "ShowRootDot_Chk")->click();
    control<QCheckBox>(main(), "UppercaseWord_Chk")->click();
    // The fixture's desktop hands these back as the answers of the next font and colour dialogs,
    // so the font button needs no user.
    desktop.nextFont = QFont("DejaVu Serif", 40);
    desktop.nextColour = QColor(10, 20, 30);
    control<QPushButton>(main(), "WordFont_Btn")->click();
    main().close();
    start(); // destroys the old window, which writes the file, then starts anew

    EXPECT_EQ(program->settings().RunTimes, 2);
    EXPECT_EQ(control<QComboBox>(main(), "Speed_Cbo")->currentText(), "15");
    // A speed of 15 seconds per word gives a 15 × 1000 = 15000 ms timer.
    EXPECT_EQ(control<QTimer>(main(), "Word_Timer")->interval(), 15000);
    EXPECT_FALSE(control<QCheckBox>(main(), "ShowRootDot_Chk")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(main(), "UppercaseWord_Chk")->isChecked());
    EXPECT_EQ(main().wordFormat().face, "DejaVu Serif");
    EXPECT_EQ(main().wordFormat().baseSize, 40);
    EXPECT_EQ(main().wordFormat().colours[0], QColor(10, 20, 30));
    EXPECT_EQ(control<QLineEdit>(main(), "JumpTo_Edt")->text(), "abstract");
    EXPECT_EQ(program->settings().LastWordSetCondition, "1 = 1  and IsInCET_4=True order by word")
        << "values are trimmed";
    // The stored font entry carries the face, the size and the red, green and blue values from the
    // chosen colour.
    EXPECT_EQ(file().readString("FontAndColor", "WordFont", ""), "(0,DejaVu Serif,40,10,20,30,-)");

    // Enter in the jump box reopens that set at that word.
    QTest::keyClick(control<QLineEdit>(main(), "JumpTo_Edt"), Qt::Key_Return);
    // The uppercase box was ticked before the restart, so the word appears in capitals.
    EXPECT_EQ(shownWord(), "ABSTRACT");
}

TEST_F(SettingsTest, UnknownKeysStayInTheFile)
{
    // The program is ended first so that its exit write is already on disk before the file is
    // edited. The second reset makes the new program write the file again, and the checks show
    // that this rewrite keeps both an unknown key in a known section and a whole unknown section.
    program.reset();
    TIniFile f = file();
    f.writeString("Run", "SomethingNew", "kept");
    f.writeString("Elsewhere", "Key", "also kept");
    ASSERT_TRUE(f.save(ini()));
    start();
    program.reset();
    EXPECT_EQ(file().readString("Run", "SomethingNew", ""), "kept");
    EXPECT_EQ(file().readString("Elsewhere", "Key", ""), "also kept");
}

TEST_F(SettingsTest, ResetsBringBackTheDesignedLook)
{
    desktop.nextColour = QColor(200, 0, 0);
    control<QPushButton>(main(), "WordBackgroundColor_Btn")->click();
    EXPECT_EQ(control<QFrame>(main(), "MarkupWord_Pnl")->palette().color(QPalette::Window), QColor(200, 0, 0));
    // SpeedButton1 brings the word panel back to a black background and sets colours[2] to yellow.
    control<QToolButton>(main(), "SpeedButton1")->click();
    EXPECT_EQ(control<QFrame>(main(), "MarkupWord_Pnl")->palette().color(QPalette::Window), QColor(0, 0, 0));
    EXPECT_EQ(main().wordFormat().colours[2], QColor(255, 255, 0));

    desktop.nextFont = QFont("DejaVu Sans", 20);
    desktop.nextColour = QColor(1, 2, 3);
    control<QPushButton>(main(), "MeaningsFont_Btn")->click();
    EXPECT_EQ(control<QLabel>(main(), "Meanings_Lab")->font().pointSize(), 20);
    // The font reset restores the meanings label to Verdana at 11 points.
    control<QToolButton>(main(), "ResetFonts_Btn")->click();
    EXPECT_EQ(control<QLabel>(main(), "Meanings_Lab")->font().family(), "Verdana");
    EXPECT_EQ(control<QLabel>(main(), "Meanings_Lab")->font().pointSize(), 11);
}

TEST_F(SettingsTest, PanesKeepTheirDesignedLookUntilTheFileGivesOne)
{
    program.reset();
    TIniFile f = file();
    // Both colours are (0,0,255) here, and the font entry given with them is not applied: the memo
    // keeps its designed size.
    f.writeString("FontAndColor", "DefinitionColor", "(0,0,255)");
    f.writeString("FontAndColor", "TipsColor", "(0,0,255)");
    f.writeString("FontAndColor", "DefinitionFont", "(0,DejaVu Serif,30,0,0,0,-)");
    ASSERT_TRUE(f.save(ini()));
    start();
    EXPECT_EQ(control<QPlainTextEdit>(main(), "EnglishMeanings_Memo")->font().pixelSize(), 16)
        << "the designed Verdana 16 pixels";
    program.reset();
    f = file(); // the panes' looks were written at exit
    // After the exit write, TipsColor is white and the same font entry is given again; this time
    // the memo takes it.
    f.writeString("FontAndColor", "TipsColor", "(255,255,255)");
    f.writeString("FontAndColor", "DefinitionFont", "(0,DejaVu Serif,30,0,0,0,-)");
    ASSERT_TRUE(f.save(ini()));
    start();
    EXPECT_EQ(control<QPlainTextEdit>(main(), "EnglishMeanings_Memo")->font().family(), "DejaVu Serif");
}

// The panes' designed fonts are sized in pixels: the file keeps the size
// they are drawn at, and the panes look the same after any number of
// restarts, the examples' fixed pitch included.
TEST_F(SettingsTest, PaneFontsLookTheSameAfterRestarts)
{
    auto looks = [this] {
        QList<std::tuple<QString, int, bool>> out;
        for (const char *name : {"EnglishMeanings_Memo", "ExampleItems_Memo"}) {
            // QFontInfo reports the font actually resolved, so the comparison is between what is
            // drawn, not what was asked for.
            const QFontInfo info(control<QPlainTextEdit>(main(), name)->font());
            out.append({name, info.pixelSize(), info.fixedPitch()});
        }
        return out;
    };
    program.reset();
    TIniFile f = file();
    f.writeString("FontAndColor", "DefinitionColor", "(0,0,255)"); // no look given: the designed one
    f.writeString("FontAndColor", "TipsColor", "(0,0,255)");
    ASSERT_TRUE(f.save(ini()));
    start();
    const auto designed = looks();
    program.reset();
    // After a run with the designed look, every pane font key has been written with a positive
    // size.
    for (const char *key : {"DefinitionFont", "ExamplesFont", "TestItemsFont", "SynonymsFont", "TipsFont"})
        EXPECT_GT(ParseFontParam(file().readString("FontAndColor", key, "")).size, 0) << key;
    // Two more restarts, each reading and then rewriting the file, must not make the panes drift.
    // Pixel sizes may differ by one from rounding, and fixed pitch must match exactly.
    start();
    program.reset();
    start();
    const auto after = looks();
    for (int i = 0; i < designed.size(); ++i) {
        EXPECT_NEAR(std::get<1>(after[i]), std::get<1>(designed[i]), 1) << std::get<0>(designed[i]).toStdString();
        EXPECT_EQ(std::get<2>(after[i]), std::get<2>(designed[i])) << std::get<0>(designed[i]).toStdString();
    }
}

TEST_F(SettingsTest, ASettingsFileThatCannotBeWrittenIsReported)
{
    program.reset();
    QFile::remove(ini());
    // A folder with the file's name makes the save at exit fail. The error reported must name the
    // file.
    QDir(db.folder()).mkdir("Lexomancer.Ini"); // a folder where the file should be
    start();
    program.reset();
    ASSERT_FALSE(desktop.errors.isEmpty());
    EXPECT_TRUE(desktop.errors.last().contains("Lexomancer.Ini")) << desktop.errors.last().toStdString();
}

TEST_F(SettingsTest, EveryPageTakesTheSettingsOfTheFileWhenItIsBuilt)
{
    program.reset();
    const QString images = QDir(db.folder()).filePath("MyPictures");
    QDir().mkpath(images);
    TIniFile f = file();
    f.writeString("Run", "ForWhat", "GRE Edition");
    f.writeBool("Run", "WordListInGRE", true);
    f.writeBool("Run", "ShowTestItemInProperty", true);
    f.writeInteger("Run", "CurrentRequestURLIndex", 2);
    // The stored folder ends in a slash. cleanPath below removes it before the paths are compared.
    f.writeString("Run", "WordImageDirectory", images + "/");
    ASSERT_TRUE(f.save(ini()));
    start();

    EXPECT_EQ(control<QLabel>(main(), "About_Version_Lab")->text(), "Version " LEX_VERSION "    GRE Edition");
    EXPECT_TRUE(main().greMark());
    EXPECT_TRUE(control<QLabel>(main(), "GRETestCount_Lab")->isVisibleTo(&main()));
    EXPECT_TRUE(control<QCheckBox>(main(), "TestItemsInProperty_Chk")->isChecked());
    EXPECT_TRUE(control<QLabel>(main(), "TestItems_Lab")->isVisibleTo(&main()))
        << "the test items stand in the Property tab";
    // The five search sites come from the file's SearchWordOnWeb section.
    ASSERT_EQ(main().wordWebPage().sites().size(), 5) << "the search sites of the file";
    EXPECT_EQ(main().wordWebPage().currentSiteIndex(), 2);
    EXPECT_EQ(QDir::cleanPath(main().wordWebPage().imageSlots().imageDirectory()), QDir::cleanPath(images));

    // A favourite site is added after the learner's own, never over them.
    const QString first = file().readString("SearchWordOnWeb", "RequestURL_1", "");
    ASSERT_FALSE(first.isEmpty());
    // The new site is written as RequestURL_6, after the five already there, and RequestURL_1
    // keeps its value.
    ASSERT_TRUE(main().wordWebPage().AddSearchURLToIni("Mine https://example.org/?q="));
    EXPECT_EQ(file().readString("SearchWordOnWeb", "RequestURL_1", ""), first);
    EXPECT_EQ(file().readString("SearchWordOnWeb", "RequestURL_6", "").trimmed(), "Mine https://example.org/?q=");
}

TEST_F(SettingsTest, TheAudioFolderIsKeptAsSetAndResolvedAtEachUse)
{
    // Empty: the folder beside the program, looked at anew each time.
    main().close();
    program.reset();
    // The default "x" tells an empty stored value apart from a missing key.
    EXPECT_EQ(file().readString("Run", "WordAudioDirectory", "x"), "") << "not written as a resolved path";

    start();
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    const QString recording = QDir(db.folder()).filePath("WordAudio/a/abandon.wav");
    QDir().mkpath(QFileInfo(recording).path());
    // Opening the file for writing creates it empty. The temporary QFile closes it at the end of
    // the line.
    QFile(recording).open(QIODevice::WriteOnly);
    sound.played.clear();
    control<QToolButton>(main(), "Sound_Btn")->click();
    EXPECT_EQ(sound.played, QStringList{recording}) << "a recording added while the program runs";

    // A folder that is gone (a copied installation) gives way to the one beside the program.
    program->settings().WordAudioDirectory = "/nowhere/WordWave/";
    sound.played.clear();
    control<QToolButton>(main(), "Sound_Btn")->click();
    EXPECT_EQ(sound.played, QStringList{recording});
}

TEST_F(SettingsTest, TheTipBoxStartsAsTheLearnerLeftIt)
{
    struct Case {
        bool saved;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        program->settings().ShowTipAtStartUp = c.saved;
        // The flag starts as the opposite of the expected value, so a dialog without the box fails
        // the check instead of passing it by default.
        bool shownTicked = !c.saved;
        desktop.onDialog = [&](QDialog *d) {
            if (auto *box = d->findChild<QCheckBox *>("ShowAtStartUp_Chk"))
                shownTicked = box->isChecked();
            // Returning 0 closes the dialog without the learner's choice.
            return 0;
        };
        main().Tipoftoday_LabClick();
        EXPECT_EQ(shownTicked, c.saved);
        EXPECT_EQ(program->settings().ShowTipAtStartUp, c.saved) << "opening a tip changes nothing";
    }
}

// ---- The page's boxes and lists show the record and write into it ----

TEST_F(SettingsTest, EachSettingBoxShowsItsFieldAndAClickWritesIt)
{
    struct Case {
        const char *box;
        // A pointer to member lets one loop check every box against its own field.
        bool TSettings::*field;
    };
    const Case cases[] = {
        {"ShowPhoneticSymbol_Chk", &TSettings::ShowPhoneticSymbol},
        {"AmericanPhonetic_Chk", &TSettings::AmericanPhonetic},
        {"ShowRootDot_Chk", &TSettings::ShowRootDot},
        {"ShowWordMeanings_Chk", &TSettings::ShowWordMeanings},
        {"ShowRootMeanings_Chk", &TSettings::ShowRootMeanings},
        {"ShowWordLevelFrame_Chk", &TSettings::ShowWordLevelFrame},
        {"TestItemsInProperty_Chk", &TSettings::ShowTestItemInProperty},
        {"UppercaseWord_Chk", &TSettings::UppercaseWord},
        {"UseLocalDefinition_Chk", &TSettings::UseLocalDefinition},
    };
    // The test items' box is enabled only with the GRE mark on.
    main().ApplyGreMark(true); // the test items' box is enabled
    TSettings &s = program->settings();
    for (const Case &c : cases) {
        auto *box = control<QCheckBox>(main(), c.box);
        // True, false, then true again catches a box that stays at either value or that can only
        // be set once.
        for (const bool on : {true, false, true}) {
            s.*c.field = on;
            main().settingsPage().showSettings();
            EXPECT_EQ(box->isChecked(), on) << c.box;
        }
        // The last value shown was true, so the first click clears the field and the second click
        // sets it again.
        box->click();
        EXPECT_FALSE(s.*c.field) << c.box;
        box->click();
        EXPECT_TRUE(s.*c.field) << c.box;
    }
}

TEST_F(SettingsTest, EachSettingListShowsItsFieldAndAChoiceWritesIt)
{
    struct Case {
        const char *list;
        int TSettings::*field;
        int value;
        const char *shown; // empty: no choice
    };
    const Case cases[] = {
        {"Speed_Cbo", &TSettings::SpeedSecondsPerWord, 20, "20"},
        {"Speed_Cbo", &TSettings::SpeedSecondsPerWord, 11, ""}, // not a speed of the list
        {"SoundTimes_Cbo", &TSettings::SoundTimesPerWord, 4, "4"},
        {"SoundTimes_Cbo", &TSettings::SoundTimesPerWord, 0, ""}, // silent
        {"DefinitionDelay_Cbo", &TSettings::DefinitionShowDealyIndex, 3, "2.0"},
        {"DefinitionDelay_Cbo", &TSettings::DefinitionShowDealyIndex, -1, ""},
    };
    TSettings &s = program->settings();
    for (const Case &c : cases) {
        s.*c.field = c.value;
        main().settingsPage().showSettings();
        EXPECT_EQ(control<QComboBox>(main(), c.list)->currentText(), c.shown) << c.list << " " << c.value;
        EXPECT_EQ(s.*c.field, c.value) << c.list << " " << c.value << ": showing changes nothing";
    }
    // The last case shown had index -1, which leaves the delay box unticked.
    EXPECT_FALSE(control<QCheckBox>(main(), "DefinitionDelay_Chk")->isChecked()) << "no delay chosen";

    // Setting a list's text writes the field directly, without an activated signal.
    control<QComboBox>(main(), "Speed_Cbo")->setCurrentText("30");
    EXPECT_EQ(s.SpeedSecondsPerWord, 30);
    control<QComboBox>(main(), "SoundTimes_Cbo")->setCurrentText("7");
    EXPECT_EQ(s.SoundTimesPerWord, 7);

    auto *delay = control<QComboBox>(main(), "DefinitionDelay_Cbo");
    auto choose = [](QComboBox *list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index); // as the learner's choice
    };
    choose(delay, 5);
    // Choosing a delay while its box is unticked leaves the field at -1. Once the box is ticked,
    // the same choice is stored as 5.
    EXPECT_EQ(s.DefinitionShowDealyIndex, -1) << "a delay counts only while its box is ticked";
    control<QCheckBox>(main(), "DefinitionDelay_Chk")->click();
    choose(delay, 5);
    EXPECT_EQ(s.DefinitionShowDealyIndex, 5);

    auto *language = control<QComboBox>(main(), "Language_Cbo");
    // "ENGLISH" matches the item "English" whatever its case. Choosing the second item then writes
    // its text, "Chinese", over the unknown value "Klingon".
    main().settingsPage().setItems(TSettingsPage::Choice::Language, {"English", "Chinese"}, -1);
    s.CurrentLanguage = "ENGLISH";
    main().settingsPage().showSettings();
    EXPECT_EQ(language->currentIndex(), 0) << "matched whatever its case";
    s.CurrentLanguage = "Klingon";
    choose(language, 1);
    EXPECT_EQ(s.CurrentLanguage, "Chinese");
}

} // namespace
