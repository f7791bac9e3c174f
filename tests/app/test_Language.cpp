// The interface language, help and the tip of the day in the main window.

#include "Controls.h"
#include "MainFixture.h"
#include "settings/uIniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QChartView>
#include <QChart>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>

using namespace lex;
using lex::test::MainTest;

namespace {

// The fixture adds the language and help files to the standard words, so the language list offers
// Chinese and the help pages can be found.
class LanguageTest : public MainTest {
protected:
    void fillDatabase() override
    {
        db.addStandardWords();
        installLanguagesAndHelp();
    }
};

// The list names each language in its own words and keeps the folder name as item data. Switching
// to Chinese retranslates the tab captions, and switching back restores the English ones. After a
// restart Chinese is still chosen and the word-set dialog uses it too.
TEST_F(LanguageTest, PickingChineseShowsTheMainWindowInChineseAndItIsKept)
{
    QStringList languages, folders;
    // Display texts and folder names are gathered in list order, so the order is checked as well.
    for (int i = 0; i < control<QComboBox>(main(), "Language_Cbo")->count(); ++i) {
        languages << control<QComboBox>(main(), "Language_Cbo")->itemText(i);
        folders << control<QComboBox>(main(), "Language_Cbo")->itemData(i).toString();
    }
    EXPECT_EQ(languages, (QStringList{QString::fromUtf8("中文"), "English"})) << "each language in its own words";
    EXPECT_EQ(folders, (QStringList{"Chinese", "English"}));
    EXPECT_EQ(control<QComboBox>(main(), "Language_Cbo")->currentText(), "English");
    // The caption of the Config_TS tab is the sample text compared before and after each switch.
    const QString englishTab = control<QTabWidget>(main(), "Word_PC")->tabText(control<QTabWidget>(main(), "Word_PC")->indexOf(control<QWidget>(main(), "Config_TS")));

    // The index is changed and then Language_CboChange is called directly, so the switch happens
    // at this point in the test.
    control<QComboBox>(main(), "Language_Cbo")->setCurrentIndex(control<QComboBox>(main(), "Language_Cbo")->findData("Chinese"));
    main().Language_CboChange();
    const QString chineseTab = control<QTabWidget>(main(), "Word_PC")->tabText(control<QTabWidget>(main(), "Word_PC")->indexOf(control<QWidget>(main(), "Config_TS")));
    EXPECT_NE(chineseTab, englishTab);
    // The range 4E00–9FFF is the CJK Unified Ideographs block, so the caption must contain at
    // least one Chinese character.
    EXPECT_TRUE(chineseTab.contains(QRegularExpression("[\\x{4e00}-\\x{9fff}]"))) << chineseTab.toStdString();

    control<QComboBox>(main(), "Language_Cbo")->setCurrentIndex(control<QComboBox>(main(), "Language_Cbo")->findData("English"));
    main().Language_CboChange();
    EXPECT_EQ(control<QTabWidget>(main(), "Word_PC")->tabText(control<QTabWidget>(main(), "Word_PC")->indexOf(control<QWidget>(main(), "Config_TS"))), englishTab)
        << "the English files bring the English texts back";
    control<QComboBox>(main(), "Language_Cbo")->setCurrentIndex(control<QComboBox>(main(), "Language_Cbo")->findData("Chinese"));
    main().Language_CboChange();

    // start() starts the program again, which must read back the saved language and not fall back
    // to English.
    start(); // the language is remembered
    EXPECT_EQ(control<QComboBox>(main(), "Language_Cbo")->currentData().toString(), "Chinese");
    EXPECT_EQ(control<QTabWidget>(main(), "Word_PC")->tabText(control<QTabWidget>(main(), "Word_PC")->indexOf(control<QWidget>(main(), "Config_TS"))), chineseTab);
    // Here selectWords() gives the dialog itself; its English title is "Select Word List".
    const QString dialogTitle = program->selectWords().windowTitle();
    EXPECT_NE(dialogTitle, "Select Word List") << "the word-set dialog speaks Chinese too";
}

// Root_TS is shown for the first time only after the switch. Its morpheme radio buttons must
// already carry the Chinese texts and be visible.
TEST_F(LanguageTest, APageFirstShownAfterASwitchSpeaksTheNewLanguage)
{
    control<QComboBox>(main(), "Language_Cbo")->setCurrentIndex(control<QComboBox>(main(), "Language_Cbo")->findData("Chinese"));
    main().Language_CboChange();
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Root_TS"));
    // ASSERT, because the loop below would dereference a missing group.
    ASSERT_NE(control<QGroupBox>(main(), "Morpheme_Grp"), nullptr);
    QStringList items;
    for (const QRadioButton *b : control<QGroupBox>(main(), "Morpheme_Grp")->findChildren<QRadioButton *>())
        items << b->text();
    EXPECT_EQ(items, (QStringList{"前缀", "词根", "后缀"}));
    EXPECT_TRUE(control<QGroupBox>(main(), "Morpheme_Grp")->findChildren<QRadioButton *>().first()->isVisible());
}

// A lone F1 release on a check box opens the English help page. After the switch the Help button
// opens the Chinese page, which is always the last URL recorded.
TEST_F(LanguageTest, HelpOpensThePageOfTheLanguage)
{
    QTest::keyRelease(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_F1);
    ASSERT_EQ(desktop.urls.size(), 1);
    EXPECT_TRUE(desktop.urls[0].toLocalFile().endsWith("Help/LexomancerHelp_EN.htm"));
    control<QComboBox>(main(), "Language_Cbo")->setCurrentIndex(control<QComboBox>(main(), "Language_Cbo")->findData("Chinese"));
    main().Language_CboChange();
    control<QToolButton>(main(), "Help_Btn")->click();
    EXPECT_TRUE(desktop.urls.last().toLocalFile().endsWith("Help/LexomancerHelp_CN.htm"));
}

// The program is rebuilt from scratch. FormActivate is called by hand, and this first activation
// must offer the tip dialog. Clicking the tip label offers it again, and only it.
TEST_F(LanguageTest, TheTipOfTheDayIsOfferedAtTheFirstActivationAndOnRequest)
{
    QDir(db.folder()).mkdir("WordAudio");
    desktop.dialogs.clear();
    program.reset();
    start();
    main().FormActivate(); // the window became the active one
    EXPECT_TRUE(desktop.dialogs.contains("Tip of the day")) << desktop.dialogs.join(", ").toStdString();
    desktop.dialogs.clear();
    main().Tipoftoday_LabClick();
    EXPECT_EQ(desktop.dialogs, QStringList{"Tip of the day"});
}

} // namespace

namespace {

// The texts of the window a learner can read, each with the control that
// shows it: captions, titles, tab texts, tooltips, list items and menu items.
QList<QPair<QString, QString>> readableTexts(QWidget *window)
{
    // Each text is keyed by the control's objectName plus ".Caption", ".Hint" or ".Items", which
    // sameInEveryLanguage matches against.
    QList<QPair<QString, QString>> out;
    auto add = [&](const QObject *o, const QString &what, const QString &text) {
        // Blank texts and texts of spaces are skipped, so empty captions never count as English
        // left over.
        if (!text.trimmed().isEmpty())
            out.append({o->objectName() + what, text});
    };
    add(window, ".Caption", window->windowTitle());
    // findChildren searches the whole tree, so widgets on pages not shown are read too.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        add(w, ".Hint", w->toolTip());
        // A widget falls into one kind only. A tab caption is keyed by the page widget's name, not
        // by the tab widget's.
        if (auto *l = qobject_cast<QLabel *>(w))
            add(w, ".Caption", l->text());
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            add(w, ".Caption", b->text());
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            add(w, ".Caption", g->title());
        else if (auto *t = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < t->count(); ++i)
                add(t->widget(i), ".Caption", t->tabText(i));
        else if (auto *c = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < c->count(); ++i)
                add(w, ".Items", c->itemText(i));
        // Actions are read for every widget, whatever its kind, so menu and toolbar texts are
        // included.
        for (QAction *a : w->actions())
            add(a, ".Caption", a->text());
    }
    return out;
}

} // namespace

// Texts that read the same in every language: names of word lists and
// sites, keys, and the language list's own names.
bool sameInEveryLanguage(const QString &where, const QString &text)
{
    // A text is exempt only when, trimmed, it equals one of these names exactly; "CET-4 Word List"
    // as a whole is not on the list.
    static const QStringList names = {"CET_4", "CET_6", "TOEFL", "GMAT", "SAT", "GRE Barron", "Barron", "Rainbow",
                                      "TaiSha", "English", "Cambridge", "Dictionary", "Google", "Images", "Thesaurus",
                                      "Lexomancer", "CET-4", "NCE", "AWL", "NETEM"};
    if (names.contains(text.trimmed()))
        return true;
    // The learner's own list names and the sites' addresses are the learner's.
    // The word's own data (its meanings, its roots') and the lists' names.
    static const QRegularExpression data("^(UserList|BookCheck_|WordWeb_Cbo|MarkupWord_Pnl|Meanings_Lab|Root\\d\\w*Meanings_Lab|"
                                         "Definition_Lab|GRE_Lab|\\w+Option\\d_Btn|FillGapSentence_Lab|FillGapHint_Lab)");
    // The pattern is anchored at the start of the control's name. For example
    // "Root2Meanings_Lab.Caption" matches Root\d\w*Meanings_Lab, and "Meanings_Lab.Caption"
    // matches too.
    return where.contains(data);
}

// Every page of Word_PC and every practice mode is visited after the switch. Then no readable text
// of the main window or the word-set dialog may still be English. Chart titles, the window title
// and the word index label must contain Chinese.
TEST_F(LanguageTest, AfterASwitchToChineseNoEnglishTextIsLeftOnAnyPage)
{
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    // The dialog is created before the switch, so its retranslation is tested, not only dialogs
    // built later.
    main().selectWordsDialog(); // the dialog is made before the switch
    control<QComboBox>(main(), "Language_Cbo")->setCurrentIndex(control<QComboBox>(main(), "Language_Cbo")->findData("Chinese"));
    main().Language_CboChange();
    auto *pages = control<QTabWidget>(main(), "Word_PC");
    // Each page is made current and events are processed, so whatever runs on a page's first
    // showing has run before the texts are read.
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QApplication::processEvents();
    }
    // Each practice mode too.
    auto *modes = control<QTabWidget>(main(), "Practice_PC");
    pages->setCurrentWidget(control<QWidget>(main(), "Practice_TS"));
    for (int i = 0; i < modes->count(); ++i) {
        modes->setCurrentIndex(i);
        QApplication::processEvents();
    }
    // A text is reported when it has a run of three or more Latin letters, no Chinese character,
    // and no exemption. "OK" passes, "Next word" is reported, and a mixed text with one Chinese
    // character passes.
    const QRegularExpression english("[A-Za-z]{3,}"), chinese("[\\x{4e00}-\\x{9fff}]");
    QStringList left;
    for (QWidget *window : {static_cast<QWidget *>(&main()), static_cast<QWidget *>(main().selectWordsDialog())})
        for (const auto &[where, text] : readableTexts(window))
            if (text.contains(english) && !text.contains(chinese) && !sameInEveryLanguage(where, text))
                left << where + " = " + text;
    EXPECT_TRUE(left.isEmpty()) << left.join("\n").toStdString();
    for (QChartView *chart : main().findChildren<QChartView *>())
        EXPECT_TRUE(chart->chart()->title().contains(chinese)) << chart->chart()->title().toStdString();
    EXPECT_TRUE(main().windowTitle().contains(chinese)) << main().windowTitle().toStdString();
    EXPECT_TRUE(control<QLabel>(main(), "WordIndex_Lab")->text().contains(chinese));
}

namespace {

// The first start asks once, in the interface language, which language the
// meanings are shown in and whether to continue where the learner left off;
// the answers become the settings. Later starts ask nothing.
TEST_F(LanguageTest, TheFirstStartAsksForTheMeaningsLanguageOnceAndKeepsTheAnswers)
{
    // The whole first start is repeated once with each meanings answer, starting each time from a
    // fresh program.
    for (const bool chineseMeanings : {true, false}) {
        SCOPED_TRACE(chineseMeanings ? "Chinese meanings" : "English meanings");
        program.reset();
        // RunTimes 0 makes this a first start, and Chinese is the interface language. The settings
        // file is written before start() reads it.
        TIniFile ini;
        ASSERT_TRUE(ini.load(QDir(db.folder()).filePath("Lexomancer.Ini")));
        ini.writeInteger("Run", "RunTimes", 0);
        ini.writeString("Run", "CurrentLanguage", "Chinese");
        ASSERT_TRUE(ini.save(QDir(db.folder()).filePath("Lexomancer.Ini")));
        QStringList seen;
        desktop.dialogs.clear();
        // Each dialog shown passes through this callback, which records its button texts and, in
        // the welcome dialog, answers the two questions.
        desktop.onDialog = [&](QDialog *d) {
            for (const QAbstractButton *b : d->findChildren<QAbstractButton *>())
                seen << b->text();
            auto *meanings = d->findChild<QRadioButton *>(chineseMeanings ? "ChineseDefinitions_Rdo" : "EnglishDefinitions_Rdo");
            if (!meanings) // the notice of later starts asks nothing
                return 1;
            meanings->click();
            d->findChild<QCheckBox *>("ContinueWhereLeftOff_Chk")->setChecked(true);
            return 1;
        };
        start();
        main().FormActivate(); // when showing it did not activate the window
        // The first dialog of the start must be the Chinese welcome.
        ASSERT_EQ(desktop.dialogs.value(0), QString::fromUtf8("欢迎使用 Lexomancer"));
        EXPECT_TRUE(seen.contains(QString::fromUtf8("中文"))) << seen.join(", ").toStdString();
        // The meanings answer becomes UseLocalDefinition_Chk: checked for Chinese meanings,
        // unchecked for English.
        EXPECT_EQ(control<QCheckBox>(main(), "UseLocalDefinition_Chk")->isChecked(), chineseMeanings);
        EXPECT_TRUE(control<QCheckBox>(main(), "ContinueWhereLeftOff_Chk")->isChecked());
        // The window is closed so the answers are saved before the second start.
        main().close();
        desktop.dialogs.clear();
        start(); // the second start asks nothing
        main().FormActivate();
        EXPECT_FALSE(desktop.dialogs.contains(QString::fromUtf8("欢迎使用 Lexomancer")));
        EXPECT_EQ(control<QCheckBox>(main(), "UseLocalDefinition_Chk")->isChecked(), chineseMeanings);
        EXPECT_TRUE(control<QCheckBox>(main(), "ContinueWhereLeftOff_Chk")->isChecked());
        // The callback holds references to loop locals (`seen`, `chineseMeanings`), so it is
        // cleared before they go out of scope.
        desktop.onDialog = nullptr;
    }
}

} // namespace
