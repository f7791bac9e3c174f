// The pages on the main window's tabs: made with the window, built when
// first shown or used (but for the detail panes and the settings, which
// the study loop needs at once), and wired to the window's handlers.

#include "app/uMain.h"
#include "app/uDetailPanes.h"
#include "app/uEditPages.h"
#include "app/uProgressPage.h"
#include "app/uPracticeModes.h"
#include "app/uSpellingPage.h"
#include "app/uPronunciation.h"
#include "app/uSettingsPage.h"
#include "app/uRootsPage.h"
#include "study/uStudySession.h"
#include "widgets/uLazyIcon.h"
#include "widgets/uNamed.h"
#include "widgets/uTabFocus.h"

#include "widgets/uDBControls.h"
#include "widgets/uDBGrid.h"
#include "widgets/uDesktop.h"
#include "tools/uExportPage.h"
#include "language/uLanguage.h"
#include "tools/uSearchPage.h"
#include "web/uWordWebPage.h"
#include "wordsets/uWordListTables.h"
#include "data/uWordDM.h"

#include <QKeyEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace lex {

// Makes each page object from a context of callbacks, so the pages reach the window only through
// these lambdas. Each `built` callback goes to finishLazyPages after a page makes its widgets, and
// `guard` routes handlers through guarded. The practice pages come last, and then the tab-change
// handler is connected.
void TMain_Frm::buildPages()
{
    auto built = [this](const QList<QWidget *> &pages) { finishLazyPages(pages); };
    auto guard = [this](const std::function<void()> &work) { guarded(work); };

    TRootsContext roots;
    roots.dm = &m_dm;
    roots.desktop = &m_desktop;
    roots.baseCondition = [this] { return BaseCondition(); };
    // A run is the same test ShowMorphemeGroup uses: Word_Timer is active.
    roots.running = [this] { return Word_Timer->isActive(); };
    roots.showPosition = [this](int n, int m) { ShowPosition(n, m); };
    roots.wordShown = [this] { m_session->rootWordShown(); };
    // This applies the same Run-button rule as Morpheme_GrpClick.
    roots.classChosen = [this] {
        if (!Pause_Btn->isEnabled())
            Run_Btn->setEnabled(true);
    };
    roots.guarded = guard;
    roots.built = built;
    roots.openWord = [this](const QString &word) { OpenWordInStudyView(word); };
    m_roots = new TRootsPage(std::move(roots), Root_TS, RootWords_TS);

    TEditPageContext edit;
    edit.dm = &m_dm;
    edit.desktop = &m_desktop;
    edit.userListNames = [this] { return m_settings.UserListNames; };
    edit.guarded = guard;
    edit.built = built;
    m_edit = new TEditPage(std::move(edit), Edit_TS);

    TWordListPageContext list;
    list.dm = &m_dm;
    list.desktop = &m_desktop;
    list.built = built;
    m_wordList = new TWordListPage(std::move(list), WordList_TS);

    TDetailContext details;
    details.dm = &m_dm;
    details.speak = [this](const QString &text) { m_pronouncer->SpeakText(text); };
    details.levelChanged = [this](int index) { LearnLevel_GrpChange(index); };
    details.levelClicked = [this](int index) {
        LearnLevel_GrpClick();
        // The index becomes a letter from 'A' on; for example, index 2 rates the showing word 'C'.
        m_session->rateShowing(QChar(char16_t(u'A' + index)));
    };
    // Shows or hides the TestItems tab at its current index in Word_PC.
    details.showTestItemsTab = [this](bool shown) { Word_PC->setTabVisible(Word_PC->indexOf(TestItems_TS), shown); };
    details.refresh = [this] { RefreshDetailText(); };
    m_details = new TDetailPanes(std::move(details), Property_TS, TestItems_TS, this);

    m_config = new TSettingsPage(Config_TS);

    TProgressContext progress;
    progress.dm = &m_dm;
    // Today's date comes from the study log's clock.
    progress.today = [this] { return m_dm.studyLog().now().date(); };
    progress.built = built;
    progress.userListNames = [this] { return m_settings.UserListNames; };
    progress.texts = &m_texts;
    m_progress = new TProgressPage(std::move(progress), Progress_TS);

    TPracticeContext practice;
    practice.tab = [this](const QString &mode) { return practiceTab(mode); };
    practice.session = [this]() -> TStudySession & { return session(); };
    practice.say = [this] { SayCurrentWord(); };
    // Returns false both when the session could not move, which also beeps, and when AtSetEnd
    // holds after the move.
    practice.next = [this] {
        RestartRepetition();
        const bool moved = session().move(TStudySession::Move::Next);
        if (!moved)
            Beep();
        return moved && !AtSetEnd();
    };
    practice.guarded = guard;
    practice.built = built;
    practice.texts = &m_texts;
    practice.localMeanings = [this] { return bool(m_settings.UseLocalDefinition); };
    m_practice = makePracticePages(practice);
    connect(Practice_PC, &QTabWidget::currentChanged, this, [this] { guarded([&] { PracticeTabChanged(); }); });
}

// Finds the tab by the name mode + "_TS", for example "Spelling_TS". A repeated call returns the
// same tab, and Spelling_TS is set only when that tab is first made.
QWidget *TMain_Frm::practiceTab(const QString &mode)
{
    const QString name = mode + QStringLiteral("_TS");
    for (int i = 0; i < Practice_PC->count(); ++i)
        if (Practice_PC->widget(i)->objectName() == name)
            return Practice_PC->widget(i);
    auto *tab = new QWidget(Practice_PC);
    tab->setObjectName(name);
    Practice_PC->addTab(tab, PracticeCaption(mode));
    if (mode == QLatin1String("Spelling"))
        Spelling_TS = tab;
    return tab;
}

// Returns a page only while Word_PC shows the Practice tab and one page owns Practice_PC's current
// tab; otherwise it returns nullptr.
TPracticePage *TMain_Frm::currentPracticePage() const
{
    if (Word_PC->currentWidget() != Practice_TS)
        return nullptr;
    for (TPracticePage *page : m_practice)
        if (page->tab() == Practice_PC->currentWidget())
            return page;
    return nullptr;
}

// Returns the first page that qobject_cast accepts as a TSpellingPage, and throws logic_error when
// there is none.
TSpellingPage &TMain_Frm::spellingPage() const
{
    for (TPracticePage *page : m_practice)
        if (auto *spelling = qobject_cast<TSpellingPage *>(page))
            return *spelling;
    throw std::logic_error("the window has no Spelling page");
}

void TMain_Frm::PracticeTabChanged()
{
    TPracticePage *current = currentPracticePage();
    // Every other page is switched off before the current one is switched on, so at most one page
    // is current at the end.
    for (TPracticePage *page : m_practice)
        if (page != current)
            page->setCurrent(false);
    const bool hidden = current && current->mode().hidesWord();
    const bool meanings = current && current->mode().hidesMeanings();
    // The view is touched only when a quiz flag changes. Leaving a hidden state brings back the
    // settings' parts: the phonetic line once the word shows, root meanings once both word and
    // meanings show, and the definition only if meanings had been hidden.
    if (m_view->quizMode() != hidden || m_view->quizMeanings() != meanings) {
        const bool meaningsWere = m_view->quizMeanings();
        m_view->setQuizMode(hidden, meanings);
        if (!hidden)
            ShowPhoneticLine();
        if (!hidden && !meanings)
            m_view->setRootMeaningsShown(m_settings.ShowRootMeanings);
        if (meaningsWere && !meanings)
            m_view->setDefinitionShown(m_settings.ShowWordMeanings);
    }
    if (current)
        current->setCurrent(true);
}

TExportPage &TMain_Frm::exportPage()
{
    EnsurePage(Export_TS);
    // EnsurePage sets ExportPage, so the pointer is set here.
    return *ExportPage;
}

TSearchPage &TMain_Frm::searchPage()
{
    EnsurePage(Search_TS);
    return *SearchPage;
}

void TMain_Frm::EnsurePage(QWidget *page)
{
    // Export and Search are built once, guarded by their null pointers. The other pages'
    // ensureBuilt calls are made on every visit, and Root_TS also gets RootTabShown each time.
    if (page == Root_TS || page == RootWords_TS) {
        m_roots->ensureBuilt();
        // Before the tab change turns the word source to the browser's words.
        if (page == Root_TS)
            m_roots->RootTabShown();
    } else if (page == Export_TS && !ExportPage) {
        buildExportTab();
        finishLazyPages({Export_TS});
    } else if (page == Search_TS && !SearchPage) {
        buildSearchTab();
        finishLazyPages({Search_TS});
    } else if (page == Edit_TS) {
        m_edit->ensureBuilt();
    } else if (page == WordList_TS) {
        m_wordList->ensureBuilt();
    } else if (page == Progress_TS) {
        m_progress->ensureBuilt();
    }
    // The Practice tab's modes are made with it.
    for (TPracticePage *practice : m_practice)
        if (practice->tab() == page || page == Practice_TS)
            practice->ensureBuilt();
}

// Runs after pages made their widgets late. It applies the definition columns and the interface
// language, and then passes Tab focus on through each page.
void TMain_Frm::finishLazyPages(const QList<QWidget *> &pages)
{
    // The columns of local definitions follow the setting.
    SetDefinitionLanguage(!m_settings.UseLocalDefinition);
    if (LanguageAppliesAtStart(m_settings.CurrentLanguage))
        for (QWidget *page : pages)
            ApplyLanguage(page, m_folder, m_settings.CurrentLanguage, QStringLiteral("Main_Frm"));
    for (QWidget *page : pages)
        passTabOn(page);
    // A page on show shows at once what was just put into it, but for the
    // controls hidden on purpose.
    for (QWidget *page : pages)
        if (page->isVisible())
            for (QWidget *child : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide))
                    child->show();
}

void TMain_Frm::buildExportTab()
{
    TExportContext context;
    context.dm = &m_dm;
    // Marks the session as walking while an export is busy.
    context.setBusy = [this](bool busy) { m_session->setWalking(busy); };
    context.orderClause = [this] { return OrderClause(); };
    context.setName = [this] { return WordSetTitle; };
    context.desktop = &m_desktop;
    ExportPage = named(new TExportPage(context, Export_TS), "ExportPage");
    auto *layout = new QVBoxLayout(Export_TS);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(ExportPage);
}

void TMain_Frm::buildSearchTab()
{
    TSearchContext context;
    context.dm = &m_dm;
    context.greMark = [this] { return m_settings.WordListInGRE; };
    context.pronounceRecord = [this](TDataSet *ds) { PronounceRecord(ds); };
    context.openWord = [this](const QString &word) { guarded([&] { OpenWordInStudyView(word); }); };
    context.desktop = &m_desktop;
    SearchPage = named(new TSearchPage(context, Search_TS), "SearchPage");
    auto *layout = new QVBoxLayout(Search_TS);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(SearchPage);
}

void TMain_Frm::buildWebTab()
{
    TWordWebContext context;
    context.programFolder = m_folder;
    // The product page is the help page of the interface language.
    context.homePage = HelpPage(m_folder, m_settings.CurrentLanguage);
    context.settings = &m_settings;
    // Gives an empty word while the set has no words.
    context.currentWord = [this] { return HasWords() ? CurrentWordText() : QString(); };
    context.imagesTabShown = [this] { return Word_PC->currentWidget() == WordWeb_TS; };
    context.playSoundEffect = [this](const QString &file) { PlaySoundEffect(file); };
    context.desktop = &m_desktop;
    context.forwardKey = [this](QKeyEvent *key) { guarded([&] { FormKeyUp(key, Sound_Chk); }); };
    context.setTabCaption = [this](const QString &caption) {
        Word_PC->setTabText(Word_PC->indexOf(WordWeb_TS), caption);
    };
    WordWebPage = named(new TWordWebPage(context, WordWeb_TS), "WordWebPage");
    auto *layout = new QVBoxLayout(WordWeb_TS);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WordWebPage);
    // The site chooser sits with the other settings.
    m_config->addSiteGroup([this](QWidget *parent) { return WordWebPage->createSearchSiteGroup(parent); });
    // The sites of the pop-up menu: those of the settings read at start.
    WordWebPage->BuildSiteMenu();
}

// These intervals hold only until setTimerIntervals applies the settings' speed and sound counts.
void TMain_Frm::buildTimers()
{
    Word_Timer = named(new QTimer(this), "Word_Timer");
    Word_Timer->setInterval(3000);
    Sound_Timer = named(new QTimer(this), "Sound_Timer");
    Sound_Timer->setInterval(2600);
}

} // namespace lex
