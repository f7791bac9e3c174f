// The interface language, help and the tip of the day in the main window.

#include "Controls.h"
#include "MainFixture.h"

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

using namespace lex;
using lex::test::MainTest;

namespace {

class LanguageTest : public MainTest {
protected:
    void fillDatabase() override
    {
        db.addStandardWords();
        // An installation's language folders.
        for (const char *folder : {"Languages/Chinese", "Languages/English", "Help"}) {
            const QString from = QStringLiteral(LEX_DIST_DIR "/") + folder;
            const QString to = QDir(db.folder()).filePath(QString::fromLatin1(folder));
            QDir().mkpath(to);
            for (const QString &f : QDir(from).entryList(QDir::Files))
                QFile::copy(from + '/' + f, to + '/' + f);
        }
    }
};

TEST_F(LanguageTest, PickingChineseShowsTheMainWindowInChineseAndItIsKept)
{
    QStringList languages;
    for (int i = 0; i < control<QComboBox>(main(), "Language_Cbo")->count(); ++i)
        languages << control<QComboBox>(main(), "Language_Cbo")->itemText(i);
    EXPECT_EQ(languages, (QStringList{"Chinese", "English"}));
    EXPECT_EQ(control<QComboBox>(main(), "Language_Cbo")->currentText(), "English");
    const QString englishTab = control<QTabWidget>(main(), "Word_PC")->tabText(control<QTabWidget>(main(), "Word_PC")->indexOf(control<QWidget>(main(), "Config_TS")));

    control<QComboBox>(main(), "Language_Cbo")->setCurrentText("Chinese");
    main().Language_CboChange();
    const QString chineseTab = control<QTabWidget>(main(), "Word_PC")->tabText(control<QTabWidget>(main(), "Word_PC")->indexOf(control<QWidget>(main(), "Config_TS")));
    EXPECT_NE(chineseTab, englishTab);
    EXPECT_TRUE(chineseTab.contains(QRegularExpression("[\\x{4e00}-\\x{9fff}]"))) << chineseTab.toStdString();

    control<QComboBox>(main(), "Language_Cbo")->setCurrentText("English");
    main().Language_CboChange();
    EXPECT_EQ(control<QTabWidget>(main(), "Word_PC")->tabText(control<QTabWidget>(main(), "Word_PC")->indexOf(control<QWidget>(main(), "Config_TS"))), englishTab)
        << "the English files bring the English texts back";
    control<QComboBox>(main(), "Language_Cbo")->setCurrentText("Chinese");
    main().Language_CboChange();

    start(); // the language is remembered
    EXPECT_EQ(control<QComboBox>(main(), "Language_Cbo")->currentText(), "Chinese");
    EXPECT_EQ(control<QTabWidget>(main(), "Word_PC")->tabText(control<QTabWidget>(main(), "Word_PC")->indexOf(control<QWidget>(main(), "Config_TS"))), chineseTab);
    const QString dialogTitle = program->selectWords().windowTitle();
    EXPECT_NE(dialogTitle, "Select Word List") << "the word-set dialog speaks Chinese too";
}

TEST_F(LanguageTest, APageFirstShownAfterASwitchSpeaksTheNewLanguage)
{
    control<QComboBox>(main(), "Language_Cbo")->setCurrentText("Chinese");
    main().Language_CboChange();
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Root_TS"));
    ASSERT_NE(control<QGroupBox>(main(), "Morpheme_Grp"), nullptr);
    QStringList items;
    for (const QRadioButton *b : control<QGroupBox>(main(), "Morpheme_Grp")->findChildren<QRadioButton *>())
        items << b->text();
    EXPECT_EQ(items, (QStringList{"前缀", "词根", "后缀"}));
    EXPECT_TRUE(control<QGroupBox>(main(), "Morpheme_Grp")->findChildren<QRadioButton *>().first()->isVisible());
}

TEST_F(LanguageTest, HelpOpensThePageOfTheLanguage)
{
    QTest::keyRelease(control<QCheckBox>(main(), "Sound_Chk"), Qt::Key_F1);
    ASSERT_EQ(desktop.urls.size(), 1);
    EXPECT_TRUE(desktop.urls[0].toLocalFile().endsWith("Help/LexomancerHelp_EN.htm"));
    control<QComboBox>(main(), "Language_Cbo")->setCurrentText("Chinese");
    main().Language_CboChange();
    control<QToolButton>(main(), "Help_Btn")->click();
    EXPECT_TRUE(desktop.urls.last().toLocalFile().endsWith("Help/LexomancerHelp_CN.htm"));
}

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
