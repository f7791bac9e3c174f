// The Images tab's pop-up menu, the picture slots and the page's hooks.

#include "web/uWordWebPage.h"

#include "widgets/uDesktop.h"

#include "web/uBrowser.h"
#include "web/uImagesPanel.h"
#include "web/uPageKeys.h"
#include "web/uPictureCache.h"
#include "settings/uSettings.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace lex {

void TWordWebPage::buildMenu()
{
    WordImages_Pop = new QMenu(this);
    WordImages_Pop->setObjectName(QStringLiteral("WordImages_Pop"));
    const auto item = [this](const char *name, const QString &text, void (TWordWebPage::*handler)(),
                             bool checkable = false) {
        QAction *action = WordImages_Pop->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(checkable);
        // Every checkable item starts out checked, so the panel, the browser and picture choosing
        // are all on from the start.
        action->setChecked(checkable);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    ShowWordImages_MI = item("ShowWordImages_MI", tr("Show Images Panel"), &TWordWebPage::ShowWordImages_MIClick, true);
    WebBrowserVisible_MI =
        item("WebBrowserVisible_MI", tr("Show Web Browser"), &TWordWebPage::WebBrowserVisible_MIClick, true);
    WordImages_Pop->addSeparator();
    AllowSelectWordImages_MI = item("AllowSelectWordImages_MI", tr("Allow Choosing Images"),
                                    &TWordWebPage::AllowSelectWordImages_MIClick, true);
    WordImages_Pop->addSeparator();
    OpenWordImagesLibrary_MI = item("OpenWordImagesLibrary_MI", tr("Open Word Images Library"),
                                    &TWordWebPage::OpenWordImagesLibrary_MIClick);
    LexomancerHomePage_MI =
        item("LexomancerHomePage_MI", tr("Open Lexomancer Home Page"), &TWordWebPage::LexomancerHomePage_MIClick);
    WordImages_Pop->addSeparator();
    RemoveWordImage_MI = item("RemoveWordImage_MI", tr("Remove This Image"), &TWordWebPage::RemoveWordImage_MIClick);
    ReloadWordImage_MI =
        item("ReloadWordImage_MI", tr("Reload This Image From Cache"), &TWordWebPage::ReloadWordImage_MIClick);
    WordImages_Pop->addSeparator();
    StopLoadingWebPage_MI =
        item("StopLoadingWebPage_MI", tr("Stop Loading Web Page"), &TWordWebPage::StopLoadingWebPage_MIClick);
    WordImages_Pop->addSeparator();
    CopyWord_MI = item("CopyWord_MI", tr("Copy Word To Clipboard"), &TWordWebPage::CopyWord_MIClick);
    // Shown on the item; the main window answers the key itself.
    CopyWord_MI->setShortcut(QKeySequence(Qt::Key_F2));
    // With a widget shortcut context, F2 fires only while the menu item's widget has focus;
    // elsewhere the key is left to the main window.
    CopyWord_MI->setShortcutContext(Qt::WidgetShortcut);
    WordImages_Pop->addSeparator();
    SiteMenu_Group = new QActionGroup(this);
    SiteMenu_Group->setExclusive(true);
    // The item states are recomputed each time just before the menu opens, using m_menuSlot as set
    // by popupMenuAt.
    connect(WordImages_Pop, &QMenu::aboutToShow, this, &TWordWebPage::WordImages_PopPopup);
    // The picture the menu was opened on is forgotten once its item has run.
    connect(WordImages_Pop, &QMenu::aboutToHide, this,
            [this] { QTimer::singleShot(0, this, [this] { m_menuSlot = 0; }); });
}

void TWordWebPage::BuildSiteMenu()
{
    // Deleting the previous site actions takes them off the menu, so calling this again does not
    // add duplicates.
    for (QAction *old : SiteMenu_Group->actions())
        delete old;
    for (int i = 0; i < m_sites.size(); ++i) {
        // The combo's text is used when the combo has that row; otherwise the site's name from
        // m_sites is used.
        const QString text = WordWeb_Cbo && i < WordWeb_Cbo->count() ? WordWeb_Cbo->itemText(i) : m_sites[i].name;
        QAction *action = WordImages_Pop->addAction(text);
        action->setData(i);
        action->setCheckable(true);
        action->setChecked(false);
        SiteMenu_Group->addAction(action);
        connect(action, &QAction::triggered, this, [this, action] { OnSiteMenuItemClick(action); });
    }
}

void TWordWebPage::OnSiteMenuItemClick(QAction *item)
{
    item->setChecked(true);
    const int index = item->data().toInt();
    if (WordWeb_Cbo)
        WordWeb_Cbo->setCurrentIndex(index);
    // The index is read back from the combo when there is one, so the page follows what the combo
    // actually shows.
    SelectSearchSite(WordWeb_Cbo ? WordWeb_Cbo->currentIndex() : index);
    if (m_browser)
        m_browser->stop();
    // The stop runs before the new search so that the old site's page stops loading.
    SearchCurrentWordOnWeb(word());
}

void TWordWebPage::popupMenuAt(const QPoint &globalPos, int slot)
{
    m_menuSlot = slot;
    WordImages_Pop->popup(globalPos);
}

void TWordWebPage::WordImages_PopPopup()
{
    // Each visibility item is disabled while the other one is unchecked, so the panel and the
    // browser cannot both be hidden; for example, with the panel hidden, the browser item cannot
    // be clicked.
    WebBrowserVisible_MI->setEnabled(ShowWordImages_MI->isChecked());
    ShowWordImages_MI->setEnabled(WebBrowserVisible_MI->isChecked());
    const bool onPicture = m_menuSlot >= 1 && m_menuSlot <= SlotCount;
    // Remove needs a picture in the slot; reload needs a source recorded for the slot, which the
    // cache reload uses.
    RemoveWordImage_MI->setEnabled(onPicture && !m_slots.isEmpty(m_menuSlot));
    ReloadWordImage_MI->setEnabled(onPicture && !m_slots.source(m_menuSlot).isEmpty());
    LexomancerHomePage_MI->setEnabled(m_context.homePage.isValid());
}

void TWordWebPage::InitSlots()
{
    m_slots.ClearSlots();
    WordImages_Pnl->setFixedHeight(ImagesPanelHeight);
    m_choosing = true;
}

void TWordWebPage::ShowWordImages_MIClick()
{
    const bool shown = ShowWordImages_MI->isChecked();
    WordImages_Pnl->setVisible(shown);
    // Picture choosing follows the panel's visibility, replacing whatever "Allow Choosing Images"
    // had set.
    m_choosing = shown;
    if (m_browser)
        m_browser->setPanelVisible(shown);
    if (shown) {
        WordImages_Pnl->setFixedHeight(ImagesPanelHeight);
        // With no imagesTabShown callback, the pictures are loaded anyway.
        if (!m_context.imagesTabShown || m_context.imagesTabShown())
            ShowWordImages(word());
    }
}

void TWordWebPage::AllowSelectWordImages_MIClick()
{
    // This sets only the flag; the hooks already attached to the page are left as they are until
    // the next load.
    m_choosing = AllowSelectWordImages_MI->isChecked();
}

void TWordWebPage::WebBrowserVisible_MIClick()
{
    const bool shown = WebBrowserVisible_MI->isChecked();
    Word_WB->setVisible(shown);
    WordImages_Pnl->setFrameStyle(shown ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
}

void TWordWebPage::OpenWordImagesLibrary_MIClick()
{
    m_context.desktop->openUrl(QUrl::fromLocalFile(m_slots.imageDirectory()));
}

void TWordWebPage::LexomancerHomePage_MIClick()
{
    if (m_context.homePage.isValid())
        ensureBrowser()->navigate(m_context.homePage);
}

void TWordWebPage::StopLoadingWebPage_MIClick()
{
    // The browser is created if it does not exist yet, so the item always has a page to clear.
    TBrowser *browser = ensureBrowser();
    browser->stop();
    // Loading about:blank empties the view after the stop.
    browser->navigate(QUrl(QStringLiteral("about:blank")));
}

void TWordWebPage::CopyWord_MIClick()
{
    QApplication::clipboard()->setText(word());
}

// ------------------------------------------------------------------ slots

void TWordWebPage::RemoveSlotImage(int slot)
{
    if (m_slots.RemoveSlotImage(word(), slot))
        play(QStringLiteral("RemoveImage.wav"));
}

void TWordWebPage::DoOnImageDragDrop(int targetSlot, int draggedSlot)
{
    // Dropping a picture onto its own slot changes nothing, so no sound is played.
    if (targetSlot == draggedSlot)
        return;
    play(QStringLiteral("SelectImage.wav"));
    m_slots.SwapSlots(word(), targetSlot, draggedSlot);
}

void TWordWebPage::RemoveWordImage_MIClick()
{
    if (m_menuSlot >= 1 && m_menuSlot <= SlotCount)
        RemoveSlotImage(m_menuSlot);
}

void TWordWebPage::ReloadWordImage_MIClick()
{
    if (m_menuSlot < 1 || m_menuSlot > SlotCount)
        return;
    // The source is read before the reload so that the error names the picture that was asked for.
    const QString source = m_slots.source(m_menuSlot);
    if (m_slots.ReloadSlotFromCache(word(), m_menuSlot) == TWordImageSlots::TReload::Unreadable)
        m_context.desktop->showError(this, tr("The picture \"%1\" cannot be read.").arg(source));
}

// ------------------------------------------------------------- page hooks

// The picture is taken from the page that shows it, as the page has it;
// only a picture the page cannot give is fetched again (see TPictureCache).
// It belongs to the word that was current at the click. Having it may take
// a while, and the learner may move on meanwhile: the slots shown then
// belong to the new word, so the picture only goes into a file of its own
// word.
void TWordWebPage::OnPageClick(const QString &src, int width, int height)
{
    // Clicks are ignored while the panel is hidden and for pictures that IsChoosablePicture
    // rejects by their width and height.
    if (src.isEmpty() || !ShowWordImages_MI->isChecked() || !IsChoosablePicture(width, height))
        return;
    // The word is captured now because the learner may move on before the picture arrives.
    const QString clickedWord = word();
    if (clickedWord.isEmpty())
        return;
    const QUrl picture(src);
    const QUrl page = m_browser ? m_browser->location() : QUrl();
    if (!MayTakePicture(picture, page))
        return;
    const TPageClick click = m_browser ? m_browser->lastClick() : TPageClick();
    // The page's own bytes are waited for only when the click was on a picture the page shows and
    // the click's src matches; otherwise the picture is taken at once with no page bytes.
    if (click.shown && click.src == src) {
        m_browser->whenPictureFromPage(click.id, [this, clickedWord, picture, page](const QByteArray &shown) {
            takeClickedPicture(clickedWord, picture, page, true, shown);
        });
        return;
    }
    takeClickedPicture(clickedWord, picture, page, false, {});
}

void TWordWebPage::takeClickedPicture(const QString &clickedWord, const QUrl &picture, const QUrl &page,
                                      bool shown, const QByteArray &fromPage)
{
    TPictureCache &cache = pictureCache();
    TPictureSources sources;
    if (m_browser) {
        cache.setUserAgent(m_browser->userAgent());
        // fromPage is empty when the page gave nothing, and the cache then turns to its other
        // sources.
        sources.fromPage = [fromPage] { return fromPage; };
        if (shown)
            sources.asPage = [browser = m_browser, picture, referrer = PageReferrer(page, picture)](int timeoutMs) {
                // The browser is captured as a QPointer copy, so a fetch after the browser has
                // gone returns empty bytes.
                return browser ? browser->fetchAsPage(picture, referrer, MaxPictureBytes, timeoutMs) : QByteArray();
            };
    }
    const QString file = cache.take(picture, page, sources);
    // An empty path means the cache could not get the picture; no sound is played and no slot
    // changes.
    if (file.isEmpty())
        return;
    play(QStringLiteral("SelectImage.wav"));
    // If the word is still current, the shown slots take the picture; otherwise it goes only into
    // the files of the word that was clicked.
    if (word() == clickedWord)
        m_slots.ChooseImageFromCache(clickedWord, file);
    else
        m_slots.StoreImageForWord(clickedWord, file);
}

void TWordWebPage::OnPageKeyUp(int keyCode)
{
    const int key = QtKeyOfPageKey(keyCode);
    // 0 means the page key has no Qt key that maps to it.
    if (!key || !m_context.forwardKey)
        return;
    // The event is built on the stack and is valid only during the forwardKey call; the keypad
    // modifier marks it as coming from the keypad.
    QKeyEvent event(QEvent::KeyRelease, key, Qt::KeypadModifier);
    m_context.forwardKey(&event);
}

} // namespace lex
