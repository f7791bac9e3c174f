#pragma once
// The Images tab: the current word looked up on the chosen search site in
// an embedded browser, and the images panel above it with up to four
// pictures per word, chosen by clicking pictures on the pages found.
// Also makes the "Search Web" group for the Settings tab.
//
// The page sits below the main window and takes what it needs of it as
// callbacks (TWordWebContext).

#include "web/uBrowser.h"
#include "web/uPageDialogs.h"
#include "web/uSaveWordImages.h"
#include "web/uSearchSites.h"

#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QActionGroup;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QSplitter;

namespace lex {

struct TSettings;
class TBrowser;
class TImagesPanel;
class TPictureCache;
class TSearchSiteGroup;

class TDesktop;

struct TWordWebContext {
    QString programFolder;
    TSettings *settings = nullptr;                        // the main window's; outlives the page
    std::function<QString()> currentWord;                 // the current word; empty when none or no set is open
    std::function<bool()> imagesTabShown;                 // the Images tab is the active page
    std::function<void(const QString &)> playSoundEffect; // "SelectImage.wav", "RemoveImage.wav"
    TDesktop *desktop = nullptr; // message boxes, questions, and opening files, folders and pages
    std::function<void(QKeyEvent *)> forwardKey;          // page key-ups (keypad) go to the main window
    std::function<void(const QString &)> setTabCaption;   // the Images tab takes the site's name
    // Optional. Empty inputText: a standard input box; empty homePage: the
    // menu item is disabled; empty connectionPresent: the system is asked.
    std::function<QString(const QString &title, const QString &prompt)> inputText;
    QUrl homePage;
    std::function<std::optional<bool>()> connectionPresent;
};

class TWordWebPage : public QWidget {
    Q_OBJECT
public:
    explicit TWordWebPage(TWordWebContext context, QWidget *parent = nullptr);
    ~TWordWebPage() override;

    // --- called by the main window
    void InitSlots();     // at start
    void BuildSiteMenu(); // at the very end of start-up
    // The Images tab became the active page: the stored pictures of the
    // current word, then the web search when online (or confirmed), or
    // anyway when UseInternetGoogleImages is off.
    void ImagesTabShown();
    // After every move of the current word: while the Images tab is active,
    // its pictures, then the web search once the online test has passed.
    void CurrentWordChanged();
    // The parts of the two above.
    void SearchCurrentWordOnWeb(const QString &word);
    void ShowWordImages(const QString &word); // only while the images panel is shown
    bool IsOnlineOrConfirmed();
    bool onlineFlag() const { return m_online; }
    QWidget *createSearchSiteGroup(QWidget *parent);
    QMenu *popupMenu() const { return WordImages_Pop; } // for a right click on the tab strip
    void popupMenuAt(const QPoint &globalPos, int slot = 0);

    // --- sites
    void SelectSearchSite(int index);
    // False, with the reason in problem, when the entry names no site or
    // its address may not be used (see SiteAddressProblem).
    bool AddSearchURLToIni(const QString &entry, QString *problem = nullptr);
    const QList<TSearchSite> &sites() const { return m_sites; }
    int currentSiteIndex() const;
    QString currentRequestURL() const; // trimmed; empty when there is none
    QString caption() const { return m_caption; }

    // --- parts
    TBrowser *browser() const { return m_browser; } // null until first used
    TBrowser *ensureBrowser();
    TWordImageSlots &imageSlots() { return m_slots; }
    TPictureCache &pictureCache();
    bool choosingImages() const { return m_choosing; }
    // The box showing what the page on display said, while it is open.
    QMessageBox *pageMessageBox() const { return m_pageBox; }

    QSplitter *WordWeb_Splitter = nullptr;
    TImagesPanel *WordImages_Pnl = nullptr;
    QWidget *Word_WB = nullptr; // the browser area; the view goes in when first used
    QLabel *Loading_Lab = nullptr;
    QMenu *WordImages_Pop = nullptr;
    QAction *ShowWordImages_MI = nullptr;
    QAction *WebBrowserVisible_MI = nullptr;
    QAction *AllowSelectWordImages_MI = nullptr;
    QAction *OpenWordImagesLibrary_MI = nullptr;
    QAction *LexomancerHomePage_MI = nullptr;
    QAction *RemoveWordImage_MI = nullptr;
    QAction *ReloadWordImage_MI = nullptr;
    QAction *StopLoadingWebPage_MI = nullptr;
    QAction *CopyWord_MI = nullptr;
    QActionGroup *SiteMenu_Group = nullptr;
    QPointer<TSearchSiteGroup> SearchWord_Grp;
    QPointer<QComboBox> WordWeb_Cbo;

    // --- handlers
    void OnSiteMenuItemClick(QAction *item);
    void WordWeb_CboChange(int index);
    void AddMyFavorite_BtnClick();
    void SearchWord_GrpDblClick();
    void StopLoadingWebPage_MIClick();
    void WebBrowserVisible_MIClick();
    void WordImages_PopPopup();
    void LexomancerHomePage_MIClick();
    void ShowWordImages_MIClick();
    void AllowSelectWordImages_MIClick();
    void OpenWordImagesLibrary_MIClick();
    void RemoveWordImage_MIClick();
    void ReloadWordImage_MIClick();
    void CopyWord_MIClick();
    void OnPageClick(const QString &src, int width, int height);
    void OnPageKeyUp(int keyCode);
    void RemoveSlotImage(int slot);
    void DoOnImageDragDrop(int targetSlot, int draggedSlot);

signals:
    void slotChanged(int slot); // a slot's picture changed

private:
    void buildControls();
    void buildMenu();
    void Word_WBBeforeNavigate2();
    void Word_WBStatusTextChange(const QString &text);
    void Word_WBDocumentComplete(bool ok);
    void Word_WBCommandStateChange();
    void OnPageDialog(const TPageDialog &dialog);
    void OnRendererEnded(TRendererEnd why);
    void showPageMessage(const QString &title, const QString &text);
    // The picture of a click, once the page has given what it holds of
    // it (fromPage; shown: the page shows the picture).
    void takeClickedPicture(const QString &clickedWord, const QUrl &picture, const QUrl &page, bool shown,
                            const QByteArray &fromPage);
    QString word() const;
    void play(const QString &sound) const;

    TWordWebContext m_context;
    TWordImageSlots m_slots;
    QList<TSearchSite> m_sites;
    QPointer<TBrowser> m_browser;
    TPictureCache *m_cache = nullptr;
    QString m_caption;
    QString m_chooserHint;
    bool m_online = false;
    bool m_choosing = true;
    int m_menuSlot = 0; // the picture slot the menu was opened on; 0 for none
    TPageDialogGate m_dialogGate;
    QPointer<QMessageBox> m_pageBox;
    QList<int> m_refusedSites; // sites whose unusable address the learner was told of
};

} // namespace lex
