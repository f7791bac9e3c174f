// The Images tab's pop-up menu of the window as the program makes it: it
// ends with the search sites of the settings, and choosing one looks the
// current word up there.

#include "Controls.h"
#include "MainFixture.h"
#include "settings/uIniFile.h"
#include "web/uBrowser.h"
#include "web/uBrowserEngine.h"
#include "web/uWordWebPage.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lex;
using lex::test::MainTest;

namespace {

// Tests for the site entries at the end of the Images tab's pop-up menu. The fixture makes two
// local dictionary folders, each holding an abandon.htm whose title is the site name. It copies
// the shipped settings without their RequestURL_ lines and adds the two folders as sites "First"
// and "Second", with site 0 current. siteItems() takes the menu entries after the last separator,
// and showsPageOf() waits for the browser to load a site's page. The test triggers each site and
// checks the check marks, the combo box, the tab caption and the page loaded.
class ImagesMenuTest : public MainTest {
protected:
    // Two dictionary folders as the search sites, so that a look-up needs
    // no internet.
    void fillDatabase() override
    {
        // The base filling runs first, so the standard words, "abandon" included, are in place
        // before the sites are written.
        MainTest::fillDatabase();
        for (const char *site : {"First", "Second"}) {
            QDir().mkpath(dictionary(site));
            QFile page(QDir(dictionary(site)).filePath("abandon.htm"));
            ASSERT_TRUE(page.open(QIODevice::WriteOnly));
            page.write(QByteArray("<html><head><title>") + site + "</title></head><body>abandon</body></html>");
        }
        // The shipped settings without their sites.
        QFile shipped(QStringLiteral(LEX_DIST_DIR "/Lexomancer.Ini"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        const QString ini = QDir(db.folder()).filePath("Lexomancer.Ini");
        QFile own(ini);
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        // In multiline mode, ^ matches at every line start, so every RequestURL_ entry is removed
        // and only the two sites added below remain.
        own.write(QString::fromUtf8(shipped.readAll())
                      .remove(QRegularExpression(QStringLiteral("^RequestURL_\\d+=.*\n"),
                                                 QRegularExpression::MultilineOption))
                      .toUtf8());
        own.close();
        TIniFile settings;
        ASSERT_TRUE(settings.load(ini));
        // Each entry is a caption, a space, then the address. The caption is the text the menu
        // item and the tab show.
        settings.writeString("SearchWordOnWeb", "RequestURL_1", "First " + dictionary("First"));
        settings.writeString("SearchWordOnWeb", "RequestURL_2", "Second " + dictionary("Second"));
        settings.writeString("Run", "CurrentRequestURLIndex", "0");
        ASSERT_TRUE(settings.save(ini));
    }
    QString dictionary(const QString &site) const { return QDir(dictionaries.path()).filePath(site); }

    // The items after the menu's last separator.
    QList<QAction *> siteItems()
    {
        const QList<QAction *> items = control<QMenu>(main(), "WordImages_Pop")->actions();
        QList<QAction *> sites;
        for (QAction *item : items) {
            if (item->isSeparator())
                sites.clear();
            else
                sites << item;
        }
        return sites;
    }

    QString imagesTabCaption()
    {
        auto *tabs = control<QTabWidget>(main(), "Word_PC");
        return tabs->tabText(tabs->indexOf(control<QWidget>(main(), "WordWeb_TS")));
    }

    // Waits until the browser shows the dictionary page of the site.
    bool showsPageOf(const QString &site)
    {
        TBrowser *browser = main().wordWebPage().browser();
        if (!browser)
            return false;
        const QUrl wanted = LocalPageUrl(QDir(dictionary(site)).filePath("abandon.htm"));
        QSignalSpy loaded(browser, &TBrowser::loadFinished);
        while (browser->location() != wanted || browser->isBusy())
            if (!loaded.wait(10000))
                return false;
        return browser->title() == site;
    }

    QTemporaryDir dictionaries;
};

TEST_F(ImagesMenuTest, TheMenuEndsWithTheSitesAndChoosingOneLooksTheWordUpThere)
{
    // The two sites appear in settings order as checkable items in one exclusive group. Neither
    // starts checked, but the tab caption already names site 0.
    const QList<QAction *> sites = siteItems();
    ASSERT_EQ(sites.size(), 2);
    EXPECT_EQ(sites[0]->text(), "First");
    EXPECT_EQ(sites[1]->text(), "Second");
    for (QAction *site : sites) {
        EXPECT_TRUE(site->isCheckable());
        EXPECT_FALSE(site->isChecked());
        ASSERT_NE(site->actionGroup(), nullptr);
        EXPECT_TRUE(site->actionGroup()->isExclusive());
        EXPECT_EQ(site->actionGroup(), sites[0]->actionGroup());
    }
    EXPECT_EQ(imagesTabCaption(), "First");

    // The set of the CET-4 list, at "abandon"; the Images tab need not show.
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    ASSERT_EQ(shownWord(), "abandon");
    // Triggering "Second" checks it alone and makes it the current site in both the page and the
    // combo box. The tab caption changes to "Second" and the browser loads that folder's page.
    sites[1]->trigger();
    EXPECT_TRUE(sites[1]->isChecked());
    EXPECT_FALSE(sites[0]->isChecked());
    EXPECT_EQ(main().wordWebPage().currentSiteIndex(), 1);
    EXPECT_EQ(control<QComboBox>(main(), "WordWeb_Cbo")->currentIndex(), 1);
    EXPECT_EQ(imagesTabCaption(), "Second");
    EXPECT_TRUE(showsPageOf("Second"));

    // Switching back to "First" reverses every one of these.
    sites[0]->trigger();
    EXPECT_TRUE(sites[0]->isChecked());
    EXPECT_FALSE(sites[1]->isChecked());
    EXPECT_EQ(control<QComboBox>(main(), "WordWeb_Cbo")->currentIndex(), 0);
    EXPECT_EQ(imagesTabCaption(), "First");
    EXPECT_TRUE(showsPageOf("First"));
}

} // namespace
