// The main window's pop-up menus, fonts chosen by a double click, and
// pages that fit the window as it is.

#include "Controls.h"
#include "MainFixture.h"

#include "settings/uHandleIni.h"
#include "settings/uIniFile.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace lex;
using lex::test::MainTest;

namespace {

class MenusTest : public MainTest {
protected:
    // The help pages are installed along with the languages; the home page test later checks that
    // the page it opens exists on disk, which depends on this step.
    void fillDatabase() override
    {
        db.addStandardWords();
        installLanguagesAndHelp();
    }
    void chooseLanguage(const QString &language)
    {
        // The chooser names a language in its own words; the item's data is its folder.
        auto *languages = control<QComboBox>(main(), "Language_Cbo");
        // The language is looked up by folder first; if no item carries that data, findText tries
        // the caption instead, so either form works. If neither matches, the index is -1 and the
        // chooser is left with no selection.
        const int byFolder = languages->findData(language);
        languages->setCurrentIndex(byFolder >= 0 ? byFolder : languages->findText(language));
        // The handler is called directly so the menus are relabelled before the caller reads them.
        main().Language_CboChange();
    }
    // A right click on the control; picks the item of its pop-up menu
    // with that caption. Returns the name of the menu that opened.
    QString pickFromMenu(QWidget *control, const QString &caption)
    {
        QString menuName;
        // The zero-interval single-shot timer fires only once an event loop runs, so its lambda
        // acts while the menu opened by the click below is on screen.
        QTimer pick; // gone with this call, also when no menu opens
        pick.setSingleShot(true);
        QObject::connect(&pick, &QTimer::timeout, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // A failed ASSERT inside the lambda only returns from the lambda; menuName stays
            // empty, so the caller's comparison of the menu name fails instead.
            ASSERT_NE(menu, nullptr);
            menuName = menu->objectName();
            // If several actions share the caption, the last one becomes active; if none does,
            // Return acts on whatever action the menu already had active.
            for (QAction *a : menu->actions())
                if (a->text() == caption)
                    menu->setActiveAction(a);
            // Return triggers the active action and closes the menu, which lets the click below
            // finish.
            QTest::keyClick(menu, Qt::Key_Return);
        });
        pick.start(0);
        // A memo's mouse events arrive at its viewport.
        auto *area = qobject_cast<QAbstractScrollArea *>(control);
        QWidget *target = area ? area->viewport() : control;
        // The position is local to the target, and (4, 4) lies inside it; the global position is
        // derived from the same point.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), target->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(target, &click);
        return menuName;
    }
    // The settings file sits in the database folder; the tests read or rewrite it only after
    // program.reset().
    QString ini() { return QDir(db.folder()).filePath("Lexomancer.Ini"); }
};

TEST_F(MenusTest, TheNavigationMenuEndsWithTheHomePageInTheLanguageChosen)
{
    struct Case {
        const char *language, *caption, *page;
    };
    // Each case gives the language, the caption the fourth item must show, and the help page's
    // path relative to the database folder.
    for (const Case &c : {Case{"English", "Lexomancer Home Page", "Help/LexomancerHelp_EN.htm"},
                          Case{"Chinese", "Lexomancer 主页", "Help/LexomancerHelp_CN.htm"}}) {
        chooseLanguage(c.language);
        QStringList names;
        // The order is compared by object name, so the same list holds in both languages and the
        // home page must come last.
        for (QAction *a : control<QMenu>(main(), "NavPnl_PopupMenu")->actions())
            names << a->objectName();
        EXPECT_EQ(names, (QStringList{"FirstWord_MI", "LastWord_MI", "Lexmigrate_MI", "HomePage_MI"}));
        // value(3) gives null when the menu has fewer than four actions, which the next line
        // reports instead of crashing.
        QAction *home = control<QMenu>(main(), "NavPnl_PopupMenu")->actions().value(3);
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->text(), QString::fromUtf8(c.caption));
        // Cleared so that only the URL asked for by this trigger is counted, not one left from the
        // previous language.
        desktop.urls.clear();
        home->trigger();
        ASSERT_EQ(desktop.urls.size(), 1) << c.language;
        EXPECT_EQ(desktop.urls[0], QUrl::fromLocalFile(QDir(db.folder()).filePath(c.page))) << c.language;
        // The page must really be on disk, not just be named in the link.
        EXPECT_TRUE(QFile::exists(desktop.urls[0].toLocalFile()));
    }
}

// The synonyms keep their font in the settings file; the export memos
// keep theirs until exit.
TEST_F(MenusTest, ADoubleClickChoosesTheFontOfTheSynonymsAndTheExportMemos)
{
    // kept says whether the memo's chosen font must still be there after the program restarts.
    struct Case {
        const char *memo;
        bool kept;
    };
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    QTest::mouseClick(control<QLabel>(main(), "MemoryHelp_Lab"), Qt::RightButton); // shows the synonyms
    // The Export page is made current so the two export memos are on the visible page.
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Export_TS"));
    const QFont chosen("DejaVu Serif", 23);
    for (const Case &c :
         {Case{"SynonymWords_DBMemo", true}, Case{"ExportPattern_Memo", false}, Case{"Export_Memo", false}}) {
        auto *memo = control<QPlainTextEdit>(main(), c.memo);
        const QFont before = memo->font();
        // With no font queued, the double click must leave the memo's font as it was.
        desktop.nextFont.reset(); // cancelled
        QTest::mouseDClick(memo->viewport(), Qt::LeftButton);
        EXPECT_EQ(memo->font(), before) << c.memo;
        desktop.nextFont = chosen;
        // The colour chosen with the font goes to the memo's text colour, the Text role of its
        // palette.
        desktop.nextColour = QColor(0, 0, 160);
        QTest::mouseDClick(memo->viewport(), Qt::LeftButton);
        EXPECT_EQ(memo->font().family(), "DejaVu Serif") << c.memo;
        EXPECT_EQ(memo->font().pointSize(), 23) << c.memo;
        EXPECT_EQ(memo->palette().color(QPalette::Text), QColor(0, 0, 160)) << c.memo;
    }

    // Ending the program comes before reading the file, so the settings are written by then.
    program.reset();
    TIniFile f;
    f.load(ini());
    // Only the synonyms' font is looked up in the file; ParseFontParam splits the stored value and
    // its face is compared.
    EXPECT_EQ(ParseFontParam(f.readString("FontAndColor", "SynonymsFont", "")).face, "DejaVu Serif");
    start();
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Export_TS"));
    for (const Case &c :
         {Case{"SynonymWords_DBMemo", true}, Case{"ExportPattern_Memo", false}, Case{"Export_Memo", false}})
        EXPECT_EQ(control<QPlainTextEdit>(main(), c.memo)->font().family() == "DejaVu Serif", c.kept) << c.memo;
}

TEST_F(MenusTest, EveryBoundBoxOfTheEditTabHasTheFontAndColorMenu)
{
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    control<QTabWidget>(main(), "Word_PC")->setCurrentWidget(control<QWidget>(main(), "Edit_TS"));
    desktop.nextFont = QFont("DejaVu Sans Mono", 17);
    desktop.nextColour = QColor(10, 120, 30);
    for (const char *name : {"FirstPrefix_DBEdit", "SecondPrefix_DBEdit", "FirstRoot_DBEdit", "SecondRoot_DBEdit",
                             "FirstSuffix_DBEdit", "SecondSuffix_DBEdit", "EnglishMeanings_DBEdit",
                             "NativeMeanings_DBEdit", "MemoryHelp_DBEdit", "PhoneticSymbol_DBEdit", "Example_DBMemo"}) {
        QWidget *box = control<QWidget>(main(), name);
        ASSERT_NE(box, nullptr);
        // The phonetic symbol box alone is expected hidden; it still gets the menu, since the
        // context menu event is sent to it directly.
        EXPECT_EQ(box->isVisible(), box->objectName() != "PhoneticSymbol_DBEdit") << name;
        // Font and colour both come from the one Memo_PopupMenu, which every box in the list
        // shares.
        EXPECT_EQ(pickFromMenu(box, "Font..."), "Memo_PopupMenu") << name;
        EXPECT_EQ(box->font().family(), "DejaVu Sans Mono") << name;
        EXPECT_EQ(box->font().pointSize(), 17) << name;
        EXPECT_EQ(pickFromMenu(box, "Color..."), "Memo_PopupMenu") << name;
        // Here the colour goes to the Base role, the box's background, unlike the double click on
        // the memos, which sets Text.
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(10, 120, 30)) << name;
    }
    // None of the eleven boxes may report an error while its font or colour is picked.
    EXPECT_TRUE(desktop.errors.isEmpty());
}

// Whether the window opens at its saved width or at the one it finds at
// a first start.
TEST_F(MenusTest, OpeningAnyTabKeepsTheWindowsWidth)
{
    // A saved width of 720 must be restored exactly; with 0 the program chooses its own width,
    // which is only read and then held against every tab.
    for (const int saved : {720, 0}) {
        program.reset();
        TIniFile f;
        f.load(ini());
        f.writeInteger("FormParam", "Width", saved);
        // The height goes with the width: 560 beside 720, and 0 beside 0.
        f.writeInteger("FormParam", "Height", saved ? 560 : 0);
        ASSERT_TRUE(f.save(ini()));
        start();
        selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
        const int width = main().width();
        if (saved) {
            ASSERT_EQ(width, saved);
        }
        auto *tabs = control<QTabWidget>(main(), "Word_PC");
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget *page = tabs->widget(i);
            tabs->setCurrentIndex(i);
            // Pending layout is processed so that the width read below already reflects the newly
            // shown page.
            QApplication::processEvents();
            EXPECT_EQ(main().width(), width) << saved << " " << page->objectName().toStdString();
            // Each page's minimum width must fit the window as it is; otherwise showing that page
            // would make the window grow.
            EXPECT_LE(page->minimumSizeHint().width(), width) << saved << " " << page->objectName().toStdString();
        }
    }
}

// The page that the main window opens when the word database cannot be
// opened: a learner who installed the package has no source folder, and
// one who built from the source runs what the README says.
TEST(DatabaseHelpPage, TellsPackageUsersAndSourceBuildersWhatApplies)
{
    // An unreadable file gives an empty string, which the assertions below reject.
    auto read = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const QString page = read(QStringLiteral(LEX_DIST_DIR "/Help/microsoft_jet_download.htm"));
    const QString readme = read(QStringLiteral(LEX_DIST_DIR "/../README.md"));
    ASSERT_FALSE(page.isEmpty());
    ASSERT_FALSE(readme.isEmpty());
    // Matches "bash scripts/" followed by word characters, dots and hyphens, e.g. "bash
    // scripts/build.sh".
    const QRegularExpression command(QStringLiteral("bash scripts/[\\w.-]+"));
    QStringList commands;
    for (const QRegularExpressionMatch &m : command.globalMatch(page))
        commands << m.captured();
    EXPECT_FALSE(commands.isEmpty()) << "the command for a build from the source";
    for (const QString &c : commands)
        EXPECT_TRUE(readme.contains(c + QLatin1Char(' '))) << c.toStdString() << " is not one of the README's commands";
    // The package's own folders, where nothing needs building.
    EXPECT_TRUE(page.contains(QLatin1String("/usr/lib/lexomancer")));
    EXPECT_TRUE(page.contains(QLatin1String("~/.local/share/Lexomancer")));
}

} // namespace
