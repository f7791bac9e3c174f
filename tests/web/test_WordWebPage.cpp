// The Images tab without pages: sites, the online question, the menu and
// the picture slots on screen.

#include "WebFixture.h"
#include "web/uImagesPanel.h"
#include "web/uWordImageFiles.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace lex;

namespace {

// An entry is either "Name URL" or a bare URL. For the bare third one, the chooser and menu show
// "collinsdictionary", taken from its host.
const QStringList Sites = {
    "Images https://www.google.com/search?tbm=isch&q=",
    "Cambridge https://dictionary.cambridge.org/search/direct/?datasetsearch=english&q=",
    "https://www.collinsdictionary.com/search/?q=",
};

} // namespace

using WordWebPageTest = WebPageTest;

TEST_F(WordWebPageTest, TheCurrentSiteNamesTheTab)
{
    const struct {
        int index;
        QString caption;
        int current;
    } cases[] = {{0, "Images", 0}, {1, "Cambridge", 1}, {-3, "Images", 0}, {7, "Images", 0}};
    for (const auto &c : cases) {
        makePage(Sites, c.index);
        EXPECT_EQ(tabCaption, c.caption) << c.index;
        EXPECT_EQ(page->currentSiteIndex(), c.current) << c.index;
    }
    page->SelectSearchSite(-1);
    EXPECT_EQ(page->currentSiteIndex(), 0);
}

TEST_F(WordWebPageTest, ChoosingASiteLoadsNothing)
{
    makePage(Sites, 0);
    // The group is created without a parent, so the unique_ptr owns and deletes it.
    std::unique_ptr<QWidget> group(page->createSearchSiteGroup(nullptr));
    auto *chooser = group->findChild<QComboBox *>("WordWeb_Cbo");
    ASSERT_TRUE(chooser);
    EXPECT_EQ(group->objectName(), "SearchWord_Grp");
    EXPECT_EQ(chooser->count(), 3);
    EXPECT_EQ(chooser->itemText(2), "collinsdictionary");
    EXPECT_EQ(chooser->toolTip(), "Search word on www.google.com");
    chooser->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for a choice made by the user,
    // so the test emits it to stand for one. The choice renames the tab, updates the tooltip and
    // the stored index, and creates no browser.
    emit chooser->activated(1);
    EXPECT_EQ(tabCaption, "Cambridge");
    EXPECT_EQ(chooser->toolTip(), "Search word on dictionary.cambridge.org");
    EXPECT_EQ(settings.CurrentRequestURLIndex, 1);
    EXPECT_EQ(page->browser(), nullptr);
}

TEST_F(WordWebPageTest, TheMenuEndsWithOneRadioItemPerSite)
{
    makePage(Sites, 0);
    QStringList texts;
    for (QAction *action : page->popupMenu()->actions())
        texts.append(action->isSeparator() ? "-" : action->text());
    // The menu ends with one item per site, in list order, after the fixed items and separators.
    EXPECT_EQ(texts, QStringList({"Show Images Panel", "Show Web Browser", "-", "Allow Choosing Images", "-",
                                  "Open Word Images Library", "Open Lexomancer Home Page", "-", "Remove This Image",
                                  "Reload This Image From Cache", "-", "Stop Loading Web Page", "-",
                                  "Copy Word To Clipboard", "-", "Images", "Cambridge", "collinsdictionary"}));
    // No site item is checked after the first build. Building the menu again must replace the site
    // items rather than append them, so the count is unchanged.
    for (QAction *site : page->SiteMenu_Group->actions())
        EXPECT_FALSE(site->isChecked());
    page->BuildSiteMenu();
    EXPECT_EQ(page->popupMenu()->actions().size(), texts.size());
}

TEST_F(WordWebPageTest, TheLearnerIsAskedUntilTheAnswerIsYes)
{
    makePage(Sites, 0);
    // Each step sets the connection the fixture reports and the learner's answer. With none
    // reported, or a reported false, a "no" asks again each time. After a "yes", the page stays
    // online and asks nothing more, even when the next answer would be "no".
    const struct {
        std::optional<bool> connection;
        bool answer, online;
        int questions;
    } steps[] = {
        {std::nullopt, false, false, 1},
        {false, false, false, 2},
        {std::nullopt, true, true, 3},
        {std::nullopt, false, true, 3},
    };
    for (const auto &s : steps) {
        connection = s.connection;
        answerYes = s.answer;
        EXPECT_EQ(page->IsOnlineOrConfirmed(), s.online);
        EXPECT_EQ(questions.size(), s.questions);
    }
    EXPECT_EQ(questions.first(), "Online ?");
}

TEST_F(WordWebPageTest, AReportedConnectionAsksNothing)
{
    makePage(Sites, 0);
    connection = true;
    EXPECT_TRUE(page->IsOnlineOrConfirmed());
    EXPECT_TRUE(page->onlineFlag());
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(WordWebPageTest, OfflineTheTabSearchesOnlyWithoutInternetImages)
{
    // With internet images on and the learner answering no, showing the tab asks once and neither
    // it nor a word change creates a browser. Once that setting is off, the tab asks again but
    // still opens the word's local dictionary file.
    QTemporaryDir dict;
    QFile(dict.filePath("apple.htm")).open(QIODevice::WriteOnly);
    makePage({"Dict " + dict.path()}, 0);
    page->ImagesTabShown();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(page->browser(), nullptr);
    page->CurrentWordChanged();
    EXPECT_EQ(page->browser(), nullptr);
    settings.UseInternetGoogleImages = false;
    page->ImagesTabShown();
    EXPECT_EQ(questions.size(), 2);
    ASSERT_NE(page->browser(), nullptr);
    EXPECT_TRUE(waitForPage(QDir(dict.path()).filePath("apple.htm")));
}

TEST_F(WordWebPageTest, AnAddedSiteIsStoredAndChosenAtOnce)
{
    // The ini already holds RequestURL_1, so the added site is written as RequestURL_2.
    QFile ini(folder.filePath("Lexomancer.Ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[SearchWordOnWeb]\nRequestURL_1=Images https://www.google.com/search?tbm=isch&q=\n");
    ini.close();
    // The typed entry holds a LEXOMANCER placeholder. The expected stored site has the name
    // lower-cased and the placeholder's parameter moved to the end with an empty value:
    // "...s?&lang=en&term=".
    typedEntry = "mySite http://www.example.com/s?term=LEXOMANCER&lang=en";
    makePage(Sites.mid(0, 1), 0);
    std::unique_ptr<QWidget> group(page->createSearchSiteGroup(nullptr));
    auto *chooser = group->findChild<QComboBox *>("WordWeb_Cbo");
    group->findChild<QPushButton *>("AddMyFavorite_Btn")->click();
    EXPECT_EQ(prompts, QStringList({"Add a Site for Search"}));
    EXPECT_EQ(messages, QStringList({"Added. You can use it now!"}));
    EXPECT_EQ(page->sites().last(), (TSearchSite{"mysite", "http://www.example.com/s?&lang=en&term="}));
    EXPECT_EQ(chooser->itemText(chooser->count() - 1), "mysite");
    EXPECT_EQ(settings.SearchSites.last(), "mysite http://www.example.com/s?&lang=en&term=");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("RequestURL_2= mysite http://www.example.com/s?&lang=en&term="));
    // A blank entry is refused and nothing is added.
    EXPECT_FALSE(page->AddSearchURLToIni("  "));
}

TEST_F(WordWebPageTest, SlotsAreLaidOutOnThePanel)
{
    // Every slot keeps the 150x150 box at top 11, whatever the width, and an empty slot shows the
    // empty frame colour. The panel height of 172 equals 11 above, 150 for the box and 11 below.
    makePage(Sites, 0);
    TImagesPanel *panel = page->WordImages_Pnl;
    const struct {
        int width, slot, left;
    } cases[] = {{743, 1, 41}, {743, 4, 551}, {600, 1, -30}};
    for (const auto &c : cases) {
        panel->resize(c.width, panel->height());
        EXPECT_EQ(panel->picture(c.slot)->geometry(), QRect(c.left, 11, 150, 150)) << c.width;
        EXPECT_EQ(panel->frame(c.slot)->colour(), TSlotFrame::EmptyColour);
    }
    EXPECT_EQ(panel->height(), 172);
    panel->resize(743, panel->height());
    QTemporaryDir cache;
    // The chosen picture goes into slot 1 and is laid out like the 400x300 case of the layout
    // tests. Its frame turns to the full colour.
    page->imageSlots().ChooseImageFromCache(word, writePicture(cache.filePath("p.png"), {400, 300}, "PNG"));
    EXPECT_EQ(panel->WordImg_1->geometry(), QRect(41, 30, 150, 112));
    EXPECT_EQ(panel->WordImgBox_1->geometry(), QRect(40, 29, 152, 114));
    EXPECT_EQ(panel->WordImgBox_1->colour(), TSlotFrame::FullColour);
}

TEST_F(WordWebPageTest, DraggingAndRemovingPlaySoundsAndMoveFiles)
{
    makePage(Sites, 0);
    QTemporaryDir cache;
    const QString images = settings.WordImageDirectory;
    // The picture lands in slot 1. Dragging it onto slot 3 plays the select sound and moves the
    // file.
    page->imageSlots().ChooseImageFromCache(word, writePicture(cache.filePath("p.jpg"), {40, 40}, "JPG"));
    emit page->WordImages_Pnl->swapRequested(3, 1);
    EXPECT_EQ(sounds, QStringList({"SelectImage.wav"}));
    EXPECT_TRUE(QFile::exists(WordImagePath(images, word, 3)));
    EXPECT_FALSE(QFile::exists(WordImagePath(images, word, 1)));
    emit page->WordImages_Pnl->removeRequested(1);
    EXPECT_EQ(sounds.size(), 1); // an empty slot has nothing to remove
    emit page->WordImages_Pnl->removeRequested(3);
    EXPECT_EQ(sounds.last(), "RemoveImage.wav");
    EXPECT_FALSE(QFile::exists(WordImagePath(images, word, 3)));
}

TEST_F(WordWebPageTest, TheMenuOffersWhatTheSlotAllows)
{
    makePage(Sites, 0);
    QTemporaryDir cache;
    page->imageSlots().ChooseImageFromCache(word, writePicture(cache.filePath("p.jpg"), {40, 40}, "JPG"));
    // Slot 1 is reloaded from its file, so it has nothing to reload from. The next choice fills
    // slot 2 from the cache, so slot 2 can be reloaded. Slot 3 is empty, and slot 0 is no slot at
    // all, so both offer neither item.
    page->ShowWordImages(word); // from the file: no source to reload from
    page->imageSlots().ChooseImageFromCache(word, writePicture(cache.filePath("q.jpg"), {40, 40}, "JPG"));
    const struct {
        int slot;
        bool remove, reload;
    } cases[] = {{1, true, false}, {2, true, true}, {3, false, false}, {0, false, false}};
    for (const auto &c : cases) {
        page->popupMenuAt(QPoint(10, 10), c.slot);
        EXPECT_EQ(page->RemoveWordImage_MI->isEnabled(), c.remove) << c.slot;
        EXPECT_EQ(page->ReloadWordImage_MI->isEnabled(), c.reload) << c.slot;
        page->popupMenu()->hide();
    }
    // Triggering this item hides the browser. With the browser hidden, the menu no longer enables
    // Show Word Images.
    page->WebBrowserVisible_MI->trigger();
    page->popupMenuAt(QPoint(10, 10));
    EXPECT_FALSE(page->ShowWordImages_MI->isEnabled());
    EXPECT_FALSE(page->Word_WB->isVisible());
    page->popupMenu()->hide();
}

TEST_F(WordWebPageTest, WithTheBrowserHiddenNothingIsSearched)
{
    // The browser is hidden before searching, so no browser is created and the address is never
    // requested.
    makePage({"Find http://127.0.0.1:9/find?q="}, 0);
    page->WebBrowserVisible_MI->trigger();
    page->SearchCurrentWordOnWeb(word);
    EXPECT_EQ(page->browser(), nullptr);
}

TEST_F(WordWebPageTest, PicturesOfTheWordNowShownComeBack)
{
    makePage(Sites, 0);
    QTemporaryDir cache;
    // The picture is saved for pear while apple is shown, so apple's slot 1 stays empty. Showing
    // the tab again after the word becomes pear reads pear's file back into slot 1 and its
    // picture.
    page->imageSlots().ChooseImageFromCache("pear", writePicture(cache.filePath("p.jpg"), {40, 40}, "JPG"));
    page->ShowWordImages("apple");
    EXPECT_TRUE(page->imageSlots().isEmpty(1));
    word = "pear";
    page->ImagesTabShown();
    EXPECT_FALSE(page->imageSlots().isEmpty(1));
    EXPECT_FALSE(page->WordImages_Pnl->WordImg_1->pixmap().isNull());
}
