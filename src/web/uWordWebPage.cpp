/*
 * Builds the Images tab from a vertical splitter, with the images panel above and the browser area
 * below, and runs the web search for the current word. The browser is created only on first use,
 * and its signals drive the loading label, the picture-choosing hooks and the page message boxes.
 * The list of sites, m_sites, runs parallel to the combo box items and to settings->SearchSites,
 * while settings->CurrentRequestURLIndex holds the chosen site. Boxes raised by a page go through
 * m_dialogGate, which is reset on each navigation and released when a box closes.
 */
#include "web/uWordWebPage.h"

#include "widgets/uDesktop.h"

#include "web/uBrowser.h"
#include "settings/uHandleIni.h"
#include "web/uImagesPanel.h"
#include "web/uOnline.h"
#include "web/uPictureCache.h"
#include "web/uRendererProcess.h"
#include "web/uSearchSiteGroup.h"
#include "settings/uSettings.h"
#include "web/uWebFillForm.h"
#include "web/uWordImageFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace lex {

namespace {

const QString SettingsFileName = QStringLiteral("Lexomancer.Ini");

} // namespace

// m_context is declared before m_slots, so it has already been moved in when m_slots' initialiser
// reads it. ResolveImageDirectory may rewrite settings->WordImageDirectory to the default folder.
TWordWebPage::TWordWebPage(TWordWebContext context, QWidget *parent)
    : QWidget(parent), m_context(std::move(context)),
      m_slots(ResolveImageDirectory(m_context.settings->WordImageDirectory, m_context.programFolder))
{
    setObjectName(QStringLiteral("WordWeb_Page"));
    m_sites = SplitSiteEntries(m_context.settings->SearchSites);
    buildControls();
    buildMenu();
    // Each slot change repaints that slot in the panel and is then passed on through slotChanged.
    m_slots.changed = [this](int slot) {
        WordImages_Pnl->showPicture(slot, m_slots.picture(slot));
        emit slotChanged(slot);
    };
    // Start-up of the site chooser: a negative index becomes 0.
    int index = m_context.settings->CurrentRequestURLIndex;
    // For example, a stored index of 7 with three sites becomes 0; with no sites, -1 is passed,
    // and SelectSearchSite then writes nothing.
    if (index < 0 || index >= m_sites.size())
        index = 0;
    SelectSearchSite(m_sites.isEmpty() ? -1 : index);
}

TWordWebPage::~TWordWebPage() = default;

void TWordWebPage::buildControls()
{
    WordWeb_Splitter = new QSplitter(Qt::Vertical, this);
    WordWeb_Splitter->setObjectName(QStringLiteral("WordWeb_Splitter"));
    WordWeb_Splitter->setChildrenCollapsible(false);
    WordImages_Pnl = new TImagesPanel(WordWeb_Splitter);
    WordImages_Pnl->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Loading_Lab = WordImages_Pnl->Loading_Lab;
    Word_WB = new QWidget(WordWeb_Splitter);
    Word_WB->setObjectName(QStringLiteral("Word_WB"));
    auto *browserLayout = new QVBoxLayout(Word_WB);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    WordWeb_Splitter->addWidget(WordImages_Pnl);
    WordWeb_Splitter->addWidget(Word_WB);
    // The stretch factor goes to index 1, the browser area, so extra height goes to the page
    // rather than to the pictures.
    WordWeb_Splitter->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WordWeb_Splitter);

    connect(WordImages_Pnl, &TImagesPanel::swapRequested, this, &TWordWebPage::DoOnImageDragDrop);
    connect(WordImages_Pnl, &TImagesPanel::removeRequested, this, &TWordWebPage::RemoveSlotImage);
    connect(WordImages_Pnl, &TImagesPanel::menuRequested, this,
            [this](int slot, const QPoint &pos) { popupMenuAt(pos, slot); });
}

QString TWordWebPage::word() const
{
    // With no callback the word is empty, and the callers treat that as nothing to search or
    // store.
    return m_context.currentWord ? m_context.currentWord() : QString();
}

void TWordWebPage::play(const QString &sound) const
{
    if (m_context.playSoundEffect)
        m_context.playSoundEffect(sound);
}

TPictureCache &TWordWebPage::pictureCache()
{
    // The cache is created on first use with this page as its Qt parent, which deletes it along
    // with the page.
    if (!m_cache)
        m_cache = new TPictureCache(QDir(m_context.programFolder).filePath(QStringLiteral("WebCache")), this);
    return *m_cache;
}

TBrowser *TWordWebPage::ensureBrowser()
{
    if (m_browser)
        return m_browser;
    // Earlier versions kept the pages' cookies and storage here; the
    // browser now keeps nothing of them between runs.
    QDir(QDir(m_context.programFolder).filePath(QStringLiteral("WebCache/Engine"))).removeRecursively();
    m_browser = new TBrowser(Word_WB, this);
    connect(m_browser, &TBrowser::created, this, [this] {
        QWidget *view = m_browser->view();
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // A right click on the page opens the same menu with slot 0, so the picture items stay
        // disabled.
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint &pos) { popupMenuAt(view->mapToGlobal(pos), 0); });
    });
    connect(m_browser, &TBrowser::loadStarted, this, &TWordWebPage::Word_WBBeforeNavigate2);
    connect(m_browser, &TBrowser::statusTextChanged, this, &TWordWebPage::Word_WBStatusTextChange);
    connect(m_browser, &TBrowser::loadFinished, this, &TWordWebPage::Word_WBDocumentComplete);
    connect(m_browser, &TBrowser::loadProgress, this, &TWordWebPage::Word_WBCommandStateChange);
    connect(m_browser, &TBrowser::pageClicked, this, &TWordWebPage::OnPageClick);
    connect(m_browser, &TBrowser::pageKeyUp, this, &TWordWebPage::OnPageKeyUp);
    connect(m_browser, &TBrowser::pageDialog, this, &TWordWebPage::OnPageDialog);
    connect(m_browser, &TBrowser::rendererEnded, this, &TWordWebPage::OnRendererEnded);
    return m_browser;
}

// ----------------------------------------------------------------- search

void TWordWebPage::ImagesTabShown()
{
    const QString current = word();
    ShowWordImages(current);
    // IsOnlineOrConfirmed is evaluated first, so the learner may be asked about the connection
    // before the setting is looked at.
    if (IsOnlineOrConfirmed() || !m_context.settings->UseInternetGoogleImages)
        SearchCurrentWordOnWeb(current);
}

void TWordWebPage::CurrentWordChanged()
{
    if (!m_context.imagesTabShown || !m_context.imagesTabShown())
        return;
    const QString current = word();
    ShowWordImages(current);
    // Unlike ImagesTabShown, this only checks the flag and never asks, so moving through words
    // raises no question.
    if (m_online)
        SearchCurrentWordOnWeb(current);
}

void TWordWebPage::SearchCurrentWordOnWeb(const QString &word)
{
    const QString requestUrl = currentRequestURL();
    if (!WebBrowserVisible_MI->isChecked() || word.isEmpty() || requestUrl.isEmpty())
        return;
    // A site whose address is no web address or folder is never opened;
    // the learner is told once a run which one, to mend it.
    const QString problem = SiteAddressProblem(requestUrl);
    if (!problem.isEmpty()) {
        const int index = currentSiteIndex();
        if (!m_refusedSites.contains(index)) {
            m_refusedSites.append(index);
            m_context.desktop->showError(
                this, tr("The search site \"%1\" in %2 is not used: %3\n"
                         "Double click the \"Search Web\" group on the Settings tab to mend it.")
                          .arg(m_sites[index].name, SettingsFileName, problem));
        }
        return;
    }
    TBrowser *browser = ensureBrowser();
    // A page still loading is stopped so that its later events do not mix with the new search.
    if (browser->isBusy())
        browser->stop();
    switch (RequestKindOf(requestUrl)) {
    case TRequestKind::Query:
        browser->navigate(AddressOf(QueryURLFor(requestUrl, word)));
        break;
    case TRequestKind::LocalFolder: {
        const QString file = ExistingLocalFile(requestUrl, word);
        // Nothing is opened when the folder holds no file for the word, and the previous page
        // stays on show.
        if (!file.isEmpty())
            browser->navigateLocalFile(QFileInfo(file).absoluteFilePath());
        break;
    }
    case TRequestKind::SearchPage: {
        const TSearchForm form = SearchFormOf(requestUrl);
        // An empty field name and an empty control name mean the form's first text box and every
        // submit control of the form; the result is not used.
        FillAndSubmitForm(*browser, form.formNumber, QString(), word, QString(), form.pageUrl);
        break;
    }
    }
}

void TWordWebPage::ShowWordImages(const QString &word)
{
    if (!ShowWordImages_MI->isChecked())
        return;
    // The slots are cleared first so that pictures of the previous word do not stay in slots the
    // new word has no files for.
    m_slots.ClearSlots();
    m_slots.LoadStoredImages(word);
}

bool TWordWebPage::IsOnlineOrConfirmed()
{
    if (m_online)
        return true;
    const std::optional<bool> present =
        m_context.connectionPresent ? m_context.connectionPresent() : SystemReportsOnline();
    // A nullopt answer counts as offline, so the learner is asked.
    if (present.value_or(false)) {
        m_online = true;
        return true;
    }
    const QString question = tr("You can not search current word on web because  \n"
                                "your computer is offline now.\n"
                                "Are your computer is online now?");
    // Once true, m_online stays true for the rest of the run; a "no" leaves it false, so the
    // question can come again on the next call.
    m_online = m_context.desktop->askYesNo(this, tr("Online ?"), question);
    return m_online;
}

// ------------------------------------------------------------------ sites

int TWordWebPage::currentSiteIndex() const
{
    return m_context.settings->CurrentRequestURLIndex;
}

QString TWordWebPage::currentRequestURL() const
{
    const int index = currentSiteIndex();
    return index >= 0 && index < m_sites.size() ? m_sites[index].url.trimmed() : QString();
}

void TWordWebPage::SelectSearchSite(int index)
{
    if (index < 0)
        return;
    m_context.settings->CurrentRequestURLIndex = index;
    // An index past the list is still stored, but the caption and hint stay as they were.
    if (index < m_sites.size()) {
        m_caption = m_sites[index].name;
        if (m_context.setTabCaption)
            m_context.setTabCaption(m_caption);
        m_chooserHint = tr("Search word on ") + HostOfURL(m_sites[index].url);
        // WordWeb_Cbo is a QPointer, so this check also covers a Settings group that was never
        // created or has been deleted.
        if (WordWeb_Cbo)
            WordWeb_Cbo->setToolTip(m_chooserHint);
    }
}

void TWordWebPage::WordWeb_CboChange(int index)
{
    SelectSearchSite(index);
}

QWidget *TWordWebPage::createSearchSiteGroup(QWidget *parent)
{
    auto *group = new TSearchSiteGroup(parent);
    SearchWord_Grp = group;
    WordWeb_Cbo = group->WordWeb_Cbo;
    for (const TSearchSite &site : std::as_const(m_sites))
        WordWeb_Cbo->addItem(site.name);
    // Items are added in m_sites order, so combo index i and site i stay the same. activated,
    // unlike currentIndexChanged, fires only on the learner's choice, not on setCurrentIndex calls
    // made in code.
    WordWeb_Cbo->setCurrentIndex(m_sites.isEmpty() ? -1 : currentSiteIndex());
    WordWeb_Cbo->setToolTip(m_chooserHint);
    connect(WordWeb_Cbo, &QComboBox::activated, this, &TWordWebPage::WordWeb_CboChange);
    connect(group->AddMyFavorite_Btn, &QPushButton::clicked, this, &TWordWebPage::AddMyFavorite_BtnClick);
    connect(group, &TSearchSiteGroup::doubleClicked, this, &TWordWebPage::SearchWord_GrpDblClick);
    return group;
}

void TWordWebPage::AddMyFavorite_BtnClick()
{
    const QString example = QStringLiteral("http://www.example.com/search?q=Lexomancer");
    const QString prompt = tr("Input the URL that search the word \"Lexomancer\"\n"
                              "in your favorite web site. It may seems like \n") +
                           example + QStringLiteral("\n") + tr("or") +
                           QStringLiteral("\nhttp://www.example.com/search\n") +
                           tr("You can even give it a name like") + QStringLiteral("\nmySite ") + example;
    const QString title = tr("Add a Site for Search");
    // An input box that is cancelled returns an empty string, which the check below treats as
    // nothing to add.
    const QString answer = (m_context.inputText ? m_context.inputText(title, prompt)
                                                : QInputDialog::getText(this, title, prompt))
                               .trimmed();
    if (answer.isEmpty())
        return;
    QString problem;
    const bool added = AddSearchURLToIni(NormalizeSearchURL(answer), &problem);
    QString report = added ? tr("Added. You can use it now!") : tr("AddSearchURLToIni Failed!");
    if (!problem.isEmpty())
        report += QLatin1Char('\n') + problem;
    m_context.desktop->showInformation(this, QStringLiteral("Lexomancer"), report);
}

bool TWordWebPage::AddSearchURLToIni(const QString &entry, QString *problem)
{
    if (entry.trimmed().isEmpty())
        return false;
    const TSearchSite site = SplitSiteEntry(entry);
    if (site.url.isEmpty())
        return false;
    if (const QString why = SiteAddressProblem(site.url); !why.isEmpty()) {
        if (problem)
            *problem = why;
        return false;
    }
    // The site is appended to the list, to the settings and to the combo box together, so their
    // indexes stay parallel.
    m_sites.append(site);
    m_context.settings->SearchSites.append(entry.trimmed());
    if (WordWeb_Cbo)
        WordWeb_Cbo->addItem(site.name);
    QString error;
    const QString path = QDir(m_context.programFolder).filePath(SettingsFileName);
    // A failed write to the file is reported, but true is still returned because the site can
    // already be used in this run.
    if (!lex::AddSearchURLToIni(path, entry, int(m_sites.size()), &error))
        m_context.desktop->showError(this, error);
    return true;
}

void TWordWebPage::SearchWord_GrpDblClick()
{
    m_context.desktop->openUrl(QUrl::fromLocalFile(QDir(m_context.programFolder).filePath(SettingsFileName)));
}

// ---------------------------------------------------------- browser events

void TWordWebPage::Word_WBBeforeNavigate2()
{
    // A page's box goes with the page; the next page may show one of its own.
    if (m_pageBox)
        m_pageBox->close();
    // The gate is reset for the new page, so boxes the old page raised no longer count against it.
    m_dialogGate.pageChanged();
    Loading_Lab->show();
    // repaint paints the label at once, instead of on a later pass of the event loop.
    Loading_Lab->repaint();
}

void TWordWebPage::Word_WBStatusTextChange(const QString &text)
{
    Loading_Lab->setToolTip(text);
}

void TWordWebPage::Word_WBDocumentComplete(bool)
{
    // The site's address is tested, not the loaded page's. For example, an address with "Images"
    // in it, together with AutoScrollGooglePage, scrolls the result page.
    if (currentRequestURL().contains(QLatin1String("image"), Qt::CaseInsensitive) &&
        m_context.settings->AutoScrollGooglePage)
        m_browser->scrollImagesPage();
    Loading_Lab->hide();
    if (m_choosing)
        m_browser->attachPageHandlers(ShowWordImages_MI->isChecked());
}

// While a page loads, its pictures can already be chosen.
void TWordWebPage::Word_WBCommandStateChange()
{
    // An empty location means nothing has been loaded yet, so there is no page to hook.
    if (m_browser->isBusy() && m_choosing && !m_browser->location().isEmpty())
        m_browser->attachPageHandlers(ShowWordImages_MI->isChecked());
}

// ------------------------------------------------------------ page boxes

void TWordWebPage::OnPageDialog(const TPageDialog &dialog)
{
    if (m_dialogGate.admit())
        showPageMessage(PageDialogTitle(dialog), PageDialogText(dialog));
}

void TWordWebPage::OnRendererEnded(TRendererEnd why)
{
    Loading_Lab->hide();
    if (why == TRendererEnd::TooLarge && m_dialogGate.admit())
        showPageMessage(tr("Lexomancer"), tr("The web page was closed: it took more memory than a page may "
                                             "(%1 GB).").arg(MaxRendererBytes >> 30));
}

// Not modal: the learner can go on, move to the next word or close the
// window while it shows.
void TWordWebPage::showPageMessage(const QString &title, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("PageMessage_Box"));
    box->setWindowModality(Qt::NonModal);
    // Qt deletes the box when it closes, and the QPointer m_pageBox then reads as null.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Plain text keeps text supplied by the page from being read as rich text.
    box->setTextFormat(Qt::PlainText);
    // Releasing the gate when the box finishes lets the next page box be admitted.
    connect(box, &QMessageBox::finished, this, [this] { m_dialogGate.closed(); });
    m_pageBox = box;
    box->show();
}

} // namespace lex
