/*
 * Main study window: the constructor wires the data module, study session, settings, desktop
 * services and pronouncer into the widgets, then installs an application-wide event filter so that
 * key releases anywhere in this window are turned into study actions before the controls act on
 * them. Each entry of studyActions becomes one QAction; key releases trigger those through
 * FormKeyUp and actionForKey, while the onPress entries work as ordinary window shortcuts.
 * Handlers run inside guarded, so database and standard exceptions end up as error messages rather
 * than leaving the window. Closing writes the pending word batch, with retry, recovery-file and
 * keep-open choices, before sync finishes and the database is checkpointed.
 */
#include "app/uMain.h"
#include "app/uSyncLink.h"
#include "app/uWordView.h"
#include "app/uDetailPanes.h"
#include "app/uEditPages.h"
#include "app/uProgressPage.h"
#include "app/uPracticePage.h"
#include "app/uSettingsPage.h"
#include "app/uRootsPage.h"
#include "widgets/uLookMenu.h"
#include "widgets/uNamed.h"
#include "widgets/uTabFocus.h"
#include "data/uWordFields.h"

#include "study/uStudySession.h"

#include "app/FocusFrame.h"
#include "widgets/uDBControls.h"
#include "widgets/uDBGrid.h"
#include "language/uLanguage.h"
#include "tools/uWordImport.h"
#include "web/uWordWebPage.h"
#include "widgets/uDesktop.h"
#include "app/uLevelButton.h"
#include "app/uKeyMap.h"
#include "app/uPronunciation.h"
#include "wordsets/uSelectWords.h"
#include "settings/uSettings.h"
#include "data/uWordDM.h"
#include "data/uRecoveryFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QLocale>
#include <QAbstractSpinBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace lex {

TMain_Frm::TMain_Frm(TWord_DM &dm, TSettings &settings, const QString &programFolder,
                     TDesktop &desktop, TSoundPlayer &sound, TSpeech &speech, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_session(std::make_unique<TStudySession>(dm)), m_settings(settings), m_folder(programFolder),
      m_texts(TTexts::load(programFolder, settings.CurrentLanguage)), m_desktop(desktop),
      m_sound(sound), m_speech(speech), m_pronouncer(std::make_unique<TPronouncer>(sound, speech))
{
    // The session asks the window for the file entry through this callback rather than holding a
    // pointer to the form.
    m_session->showFileEntry = [this] { return ShowFileEntry(); };
    // The widgets exist only after buildLayout, so every step below that touches a control must
    // come after it.
    buildLayout();
    applyWordViewSettings();
    m_levelImage = makeLevelButtonImage();
    WordLevel_Btn->setIcon(QPixmap::fromImage(m_levelImage));
    UpdateLevelMarks(QLatin1Char('B'));
    ChineseSystem = QLocale::system().language() == QLocale::Chinese;
    // Read once the layout exists; Extension_ChkClick uses it as the height to give the tabs back.
    LowerPaneHeight = Word_PC->height();
    ApplyGreMark(m_settings.WordListInGRE);
    if (m_settings.ForWhat.contains(QLatin1String("GRE")))
        Word_PC->setTabVisible(Word_PC->indexOf(TestItems_TS), true);
    JumpTo_Edt->setText(m_settings.LastWord);
    FormShow();
    connectControls();
    passTabOn(this);
    BuildUnitMenu();
    ApplySettingsAtStart();
    ShowTextsInLanguage();
    ContinueAtStart();
    StartSync();
    // Installed last, so key events reach only a fully built window; the destructor removes it
    // first.
    qApp->installEventFilter(this);
}

// Sets the browsing flag on each call, so every caller gets a session whose moves match the tab on
// show at that moment.
TStudySession &TMain_Frm::session() const
{
    // Moves walk the morpheme browser's words while its tab shows.
    m_session->setBrowsingRoots(IsRootsTabShown());
    return *m_session;
}

TMain_Frm::~TMain_Frm()
{
    // Removed before the settings are gathered, so no key event reaches the form while it is being
    // torn down.
    qApp->removeEventFilter(this);
    GatherSettingsAtExit();
}

void TMain_Frm::setSelectWordsDialog(std::function<TSelectWords_Frm *()> make)
{
    m_makeSelectWords = std::move(make);
}

TSelectWords_Frm *TMain_Frm::selectWordsDialog()
{
    // The factory runs only on the first call made after it has been set; later calls return the
    // same dialog.
    if (!m_selectWords && m_makeSelectWords)
        m_selectWords = m_makeSelectWords();
    return m_selectWords;
}

// Wraps every handler: a DbError shows its own message, any other std::exception its what() text
// read as local 8-bit. The wait cursor is dropped first, so the message box is not shown under a
// busy cursor.
void TMain_Frm::guarded(const std::function<void()> &work)
{
    try {
        work();
    } catch (const DbError &e) {
        showWaitCursor(false);
        m_desktop.showError(this, e.message());
    } catch (const std::exception &e) {
        showWaitCursor(false);
        m_desktop.showError(this, QString::fromLocal8Bit(e.what()));
    }
}

void TMain_Frm::showWaitCursor(bool on)
{
    // Showing pushes one override cursor; hiding pops every override on the stack, so nested calls
    // that turned it on are all undone at once.
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
}

void TMain_Frm::connectControls()
{
    connect(SelectWords_Btn, &QToolButton::clicked, this, [this] { guarded([&] { SelectWords_BtnClick(); }); });
    connect(ShowTitle_Chk, &QCheckBox::clicked, this, &TMain_Frm::ShowTitle_ChkClick);
    connect(Extension_Chk, &QCheckBox::clicked, this, &TMain_Frm::Extension_ChkClick);
    connect(Word_PC, &QTabWidget::currentChanged, this, [this](int i) { guarded([&] { Word_PCChange(i); }); });
    m_session->wordShown = [this](const TStudySession::TShown &shown) { WordShown(shown); };
    // Connects any signal to a member handler through guarded; handler is captured by value, and
    // the work lambda runs at once inside guarded.
    auto on = [this](auto *sender, auto signal, void (TMain_Frm::*handler)()) {
        connect(sender, signal, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
    };
    on(Run_Btn, &QToolButton::clicked, &TMain_Frm::Run_BtnClick);
    on(Pause_Btn, &QToolButton::clicked, &TMain_Frm::Pause_BtnClick);
    on(Prior_Btn, &QToolButton::clicked, &TMain_Frm::Prior_BtnClick);
    on(Next_Btn, &QToolButton::clicked, &TMain_Frm::Next_BtnClick);
    on(Sound_Btn, &QToolButton::clicked, &TMain_Frm::Sound_BtnClick);
    for (QWidget *w : m_details->lookPanes())
        attachLookMenu(w, m_desktop);
    on(WordLevel_Btn, &QToolButton::clicked, &TMain_Frm::WordLevel_BtnClick);
    on(Word_Timer, &QTimer::timeout, &TMain_Frm::Word_TimerTimer);
    on(Sound_Timer, &QTimer::timeout, &TMain_Frm::Sound_TimerTimer);
    on(Help_Btn, &QToolButton::clicked, &TMain_Frm::OpenHelp);
    on(Back_Btn, &QToolButton::clicked, &TMain_Frm::Back_BtnClick);
    on(Tipoftoday_Lab, &QLabel::linkActivated, &TMain_Frm::Tipoftoday_LabClick);
    on(AboutBox_Lab, &QLabel::linkActivated, &TMain_Frm::AboutBox_LabClick);
    // Menu items are found by objectName in the navigation panel's menu.
    on(NavPnl_PopupMenu->findChild<QAction *>(QStringLiteral("FirstWord_MI")), &QAction::triggered,
       &TMain_Frm::FirstWord_MIClick);
    on(NavPnl_PopupMenu->findChild<QAction *>(QStringLiteral("LastWord_MI")), &QAction::triggered,
       &TMain_Frm::LastWord_MIClick);
    on(NavPnl_PopupMenu->findChild<QAction *>(QStringLiteral("Lexmigrate_MI")), &QAction::triggered,
       &TMain_Frm::Lexmigrate_MIClick);
    // Lexomancer has no web site of its own: its home page is the manual that comes with it.
    on(NavPnl_PopupMenu->findChild<QAction *>(QStringLiteral("HomePage_MI")), &QAction::triggered,
       &TMain_Frm::OpenHelp);
    buildActions();
    // The data source at start; Word_PCChange compares against the source of the moment in the
    // same way.
    m_sourceBefore = m_dm.Word_DS->dataSet();

    connectSettingsPage();
    connect(m_view, &TWordView::resized, this, [this] { guarded([&] { WordViewResized(); }); });
    connect(m_view, &TWordView::clicked, this, [this](TWordView::Part part) { guarded([&] { WordViewClicked(part); }); });
    // A right-click on the left half of the word view opens the prefix menu, otherwise the
    // word-unit menu.
    connect(m_view, &TWordView::menuWanted, this, [this](const QPoint &at, bool leftHalf) {
        (leftHalf ? PreChar_PopMenu : WordUnit_PopMenu)->popup(at);
    });
    Word_PC->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_PC->tabBar(), &QWidget::customContextMenuRequested, this, &TMain_Frm::Word_PCMouseUp);
    WordSet_Pnl->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(WordSet_Pnl, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { NavPnl_PopupMenu->popup(WordSet_Pnl->mapToGlobal(p)); });
}

void TMain_Frm::connectSettingsPage()
{
    using Box = TSettingsPage::Box;
    using Choice = TSettingsPage::Choice;
    using Button = TSettingsPage::Button;
    connect(m_config, &TSettingsPage::boxClicked, this, [this](Box box) {
        using Handler = void (TMain_Frm::*)();
        // Built once, on the first click, and shared by all later clicks.
        static const QHash<Box, Handler> handlers = {
            {Box::ShowPhoneticSymbol, &TMain_Frm::ShowPhoneticSymbol_ChkClick},
            {Box::AmericanPhonetic, &TMain_Frm::ShowPhoneticLine},
            {Box::ShowRootDot, &TMain_Frm::ShowRootDot_ChkClick},
            {Box::ShowWordMeanings, &TMain_Frm::ShowWordMeanings_ChkClick},
            {Box::ShowRootMeanings, &TMain_Frm::ShowRootMeanings_ChkClick},
            {Box::ShowWordLevelFrame, &TMain_Frm::ShowWordLevelFrame_ChkClick},
            {Box::TestItemsInProperty, &TMain_Frm::TestItemsInProperty_ChkClick},
            {Box::UppercaseWord, &TMain_Frm::UppercaseWord_ChkClick},
            {Box::UseLocalDefinition, &TMain_Frm::UseLocalDefinition_ChkClick},
            {Box::DefinitionDelay, &TMain_Frm::DefinitionDelay_ChkClick},
            {Box::Filter, &TMain_Frm::Filter_ChkClick},
        };
        // A box that only keeps its setting has no handler.
        if (const Handler handler = handlers.value(box))
            guarded([&] { (this->*handler)(); });
    });
    connect(m_config, &TSettingsPage::choiceChanged, this, [this](Choice choice) {
        guarded([&] {
            switch (choice) {
            case Choice::Speed:
            // Speed and SoundTimes both go to the same handler, which reads both choices.
            case Choice::SoundTimes:
                Speed_CboChange();
                break;
            case Choice::DefinitionDelay:
                DefinitionDelay_CboClick();
                break;
            case Choice::Filter:
                Filter_ChkClick();
                break;
            case Choice::Language:
                Language_CboChange();
                break;
            }
        });
    });
    connect(m_config, &TSettingsPage::buttonClicked, this, [this](Button button) {
        using Handler = void (TMain_Frm::*)();
        static const QHash<Button, Handler> handlers = {
            {Button::ClearWordLevel, &TMain_Frm::ClearWordLevel_BtnClick},
            {Button::ClearShowTimes, &TMain_Frm::ClearShowTimes_BtnClick},
            {Button::ImportList, &TMain_Frm::ImportList_BtnClick},
            {Button::WordFont, &TMain_Frm::WordFont_BtnClick},
            {Button::MeaningsFont, &TMain_Frm::MeaningsFont_BtnClick},
            {Button::RootFont, &TMain_Frm::RootFont_BtnClick},
            {Button::PhoneticSymbolFont, &TMain_Frm::PhoneticSymbolFont_BtnClick},
            {Button::PhoneticBracketFont, &TMain_Frm::PhoneticBracketFont_BtnClick},
            {Button::ResetFonts, &TMain_Frm::ResetWordAreaFonts},
            {Button::WordBackgroundColor, &TMain_Frm::WordBackgroundColor_BtnClick},
            {Button::WordRootTextColor, &TMain_Frm::WordRootTextColor_BtnClick},
            {Button::ResetColors, &TMain_Frm::ResetWordAreaColors},
            {Button::SyncFolder, &TMain_Frm::SyncFolder_BtnClick},
        };
        // Each button runs its handler through guarded, like the boxes.
        guarded([&] { (this->*handlers.value(button))(); });
    });
    connect(m_config, &TSettingsPage::syncFolderEdited, this,
            [this](const QString &folder) { guarded([&] { ChangeSyncFolder(folder); }); });
}

void TMain_Frm::ImportList_BtnClick()
{
    TWordImportCallbacks callbacks;
    callbacks.information = [this](const QString &m) { m_desktop.showInformation(this, m_texts("ProgramTitle"), m); };
    callbacks.showError = [this](const QString &m) { m_desktop.showError(this, m); };
    callbacks.openUrl = [this](const QUrl &url) { m_desktop.openUrl(url); };
    // The dialog runs modally; the list names it ends with are read back after it closes.
    TWordImport_Frm dialog(m_dm, m_folder, settingsPath(), m_settings.CurrentLanguage, m_settings.UserListNames,
                           callbacks, this);
    if (LanguageAppliesAtStart(m_settings.CurrentLanguage))
        ApplyLanguage(&dialog, m_folder, m_settings.CurrentLanguage, QStringLiteral("WordImport_Frm"));
    m_desktop.execDialog(&dialog);
    setUserListNames(dialog.listNames());
    // The program folder becomes the current folder again once the import is over.
    QDir::setCurrent(m_folder);
}

void TMain_Frm::Lexmigrate_MIClick()
{
    // The helper program is looked for in the program folder; the error names its path with the
    // platform's separators.
    const QString path = QDir(m_folder).filePath(QStringLiteral("Lexmigrate"));
    if (!m_desktop.startProgram(path))
        m_desktop.showError(this, m_texts("LexmigrateNotStarted").arg(QDir::toNativeSeparators(path)));
}

// ------------------------------------------------------------------ events

bool TMain_Frm::JumpTo_EdtKeyPress(const QKeyEvent *key)
{
    // Kept for jumping and moving.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->text() == QLatin1String("+") ||
           key->text() == QLatin1String("-");
}

bool TMain_Frm::JumpTo_EdtKeyUp(const QKeyEvent *key)
{
    // Only Enter or Return with some text in the box jumps; any other release goes on to its
    // normal handling.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || JumpTo_Edt->text().isEmpty())
        return false;
    // After the jump the keys study the word again: keypad digits mark it
    // instead of typing into the box.
    Sound_Chk->setFocus();
    // Returning true consumes the release, so the box itself does nothing more with the Enter.
    guarded([&] { JumpToWord(); });
    return true;
}

void TMain_Frm::Word_PCMouseUp(const QPoint &at)
{
    if (Word_PC->currentWidget() == WordWeb_TS)
        WordWebPage->popupMenuAt(Word_PC->tabBar()->mapToGlobal(at));
}

bool TMain_Frm::event(QEvent *e)
{
    // Handled before the base class sees the event; the activation itself still goes on.
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(e);
}

bool TMain_Frm::eventFilter(QObject *watched, QEvent *e)
{
    // Every key press in the application is noted, including those in dialogs and menus, so that
    // FormKeyUp can tell whose release it sees.
    if (e->type() == QEvent::KeyPress)
        noteKeyPress(watched, static_cast<QKeyEvent *>(e));
    // Enter, + and - pressed in the Goto box are swallowed so the box never types them; their
    // release is what acts.
    if (watched == JumpTo_Edt && e->type() == QEvent::KeyPress && JumpTo_EdtKeyPress(static_cast<QKeyEvent *>(e)))
        return true;
    // Keys of this window reach it before its controls.
    if (e->type() == QEvent::KeyRelease) {
        // Qt passes a release that a control ignores on to each parent, and this filter sees each
        // delivery. The check just below matches the same event pointer, key and timestamp
        // reaching an ancestor of the first receiver, and it returns the first verdict, so a check
        // box inside a panel acts once, not twice.
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w->window() == this && w->isWidgetType() && !static_cast<QKeyEvent *>(e)->isAutoRepeat()) {
            auto *key = static_cast<QKeyEvent *>(e);
            // A release the focused control leaves alone passes on to each
            // of its parents: it is one key, handled once.
            if (m_release.event == key && m_release.key == key->key() && m_release.time == key->timestamp() &&
                m_release.receiver && w != m_release.receiver && w->isAncestorOf(m_release.receiver))
                return m_release.used;
            // The first delivery of this release is recorded before any handling, so a nested
            // delivery during the handler still matches it.
            m_release = {key, key->key(), key->timestamp(), w, false};
            // The release of a key whose press closed a dialog or a menu
            // belongs to that dialog or menu.
            if (std::exchange(m_keyPressedElsewhere, 0) == key->key())
                return m_release.used = true;
            // A release the focused control left alone goes on to its
            // parents: it is still that control's key.
            QWidget *focus = QApplication::focusWidget();
            // When the release is delivered to an ancestor of the focused control, the focused
            // control is the one judged; otherwise the receiver itself.
            QWidget *target = focus && focus != w && w->isAncestorOf(focus) ? focus : w;
            bool used = false;
            guarded([&] { used = FormKeyUp(key, target); });
            // The Goto box gets its Enter only when no study action took the key.
            if (!used && target == JumpTo_Edt)
                used = JumpTo_EdtKeyUp(key);
            m_release.used = used;
            return used;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void TMain_Frm::noteKeyPress(QObject *watched, const QKeyEvent *key)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || key->isAutoRepeat())
        return;
    const bool here = w->window() == this;
    // A non-repeat press in another window records its key, and a press here clears it. The next
    // release of that key in this window is then treated as belonging to the dialog or menu it
    // closed.
    m_keyPressedElsewhere = here ? 0 : key->key();
    if (key->key() == Qt::Key_Escape)
        m_escapePressedHere = here;
}

// Only editable text-like widgets count as typing; a read-only box lets the digits mark and say
// the word.
bool TMain_Frm::isTypingInto(const QWidget *w)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(w))
        return !line->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return !plain->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(w))
        return !rich->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
        return !spin->isReadOnly();
    return false;
}

bool TMain_Frm::keepsNavigationKeys(QWidget *focused) const
{
    // Text boxes marked so keep Page Up, Page Down, + and - for typing.
    return focused && focused->property("keepsNavigationKeys").toBool();
}

void TMain_Frm::buildActions()
{
    for (const TActionInfo &info : studyActions()) {
        // Each table entry gets one QAction, parented to the window and kept in m_actions under
        // its action, so FormKeyUp can trigger it.
        auto *action = new QAction(QString::fromLatin1(info.text), this);
        action->setObjectName(QString::fromLatin1(info.name));
        // The keys are set on every action so that menus and tips show them. Only actions added to
        // the window below act on their shortcuts.
        action->setShortcuts(info.keys);
        // The study keys are read at their release (FormKeyUp); only the
        // window's own shortcuts act on the press.
        if (info.onPress)
            addAction(action);
        connect(action, &QAction::triggered, this, [this, which = info.action] { guarded([&] { runAction(which); }); });
        m_actions.insert(info.action, action);
    }
}

QAction *TMain_Frm::studyAction(TStudyAction action) const { return m_actions.value(action); }

void TMain_Frm::runAction(TStudyAction action)
{
    using A = TStudyAction;
    switch (action) {
    case A::Next:
        NextWord();
        break;
    case A::Prior:
        PriorWord();
        break;
    case A::First:
        FirstWord();
        break;
    case A::Last:
        LastWordOfSet();
        break;
    case A::MarkMastered:
    case A::MarkGray:
    case A::MarkNew:
        // MarkMastered, MarkGray and MarkNew follow each other in the enum, so the offsets 0, 1
        // and 2 become 'A', 'B' and 'C'; for example, MarkNew gives 'A' + 2, which is 'C'.
        SetLearnLevel(QChar(char16_t(u'A' + (int(action) - int(A::MarkMastered)))));
        break;
    case A::Say:
        PronounceCurrentWord();
        break;
    case A::Run:
        Run_BtnClick();
        break;
    case A::Stop:
        Pause_BtnClick();
        break;
    case A::SelectWords:
        SelectWords_BtnClick();
        break;
    case A::Help:
        OpenHelp();
        break;
    case A::CopyWord:
        CopyWord_MIClick();
        break;
    case A::ToggleCompact:
        // The box is flipped before its handler runs, because the handler reads the box's new
        // state.
        Extension_Chk->setChecked(!Extension_Chk->isChecked());
        Extension_ChkClick();
        break;
    case A::ToggleMeanings:
        // As with the compact toggle, the settings box changes first and its handler then reads
        // it.
        m_config->setChecked(TSettingsPage::Box::ShowWordMeanings,
                             !m_config->checked(TSettingsPage::Box::ShowWordMeanings));
        ShowWordMeanings_ChkClick();
        break;
    case A::PlainWord:
        PlainWordToggle();
        break;
    case A::Back:
        Back_BtnClick();
        break;
    case A::Undo:
        Undo_Click();
        break;
    case A::Goto:
        // To the Goto box from anywhere in the window, to type a word.
        JumpTo_Edt->setFocus(Qt::ShortcutFocusReason);
        JumpTo_Edt->selectAll();
        break;
    }
}

bool TMain_Frm::FormKeyUp(QKeyEvent *event, QWidget *target)
{
    // Without a target, the widget with the focus is the one judged.
    QWidget *focused = target ? target : QApplication::focusWidget();
    // Returns false even after minimizing, so the focused control still gets the Esc.
    if (event->key() == Qt::Key_Escape) {
        // Only an Esc pressed here too: one that closed a dialog is not ours.
        if (std::exchange(m_escapePressedHere, false))
            showMinimized();
        return false;
    }
    TKeyFocus focus;
    // Typing is worked out before the practice page is asked, because the page's claim depends on
    // it.
    focus.typing = isTypingInto(focused);
    // The practice page on show takes its own keys first.
    if (TPracticePage *practice = currentPracticePage(); practice && practice->claimsKey(*event, focus.typing)) {
        practice->handleKey(*event);
        return true;
    }
    // The remaining focus facts only matter for actionForKey, so they are gathered after the
    // practice page has passed on the key.
    focus.keepsNavigation = keepsNavigationKeys(focused);
    focus.checkBox = qobject_cast<QCheckBox *>(focused) != nullptr;
    focus.list = qobject_cast<QComboBox *>(focused) != nullptr;
    const std::optional<TKeyUse> use = actionForKey(event->key(), event->modifiers(), focus);
    if (!use)
        return false;
    // The focus moves to the study view before the action runs, so after the action the keys study
    // the word again instead of going to the control.
    if (use->refocus)
        Sound_Chk->setFocus();
    // Every TStudyAction has an entry in studyActions, so buildActions has stored an action for
    // it.
    m_actions.value(use->action)->trigger();
    return true;
}

void TMain_Frm::FormActivate()
{
    // Each activation puts the focus back on the study view and the Goto caret at the end of its
    // text, with nothing selected.
    Sound_Chk->setFocus();
    JumpTo_Edt->deselect();
    JumpTo_Edt->setCursorPosition(int(JumpTo_Edt->text().size()));
    // The tip is offered only while m_activatedOnce is false.
    if (!m_activatedOnce)
        guarded([&] { offerTipAtStart(); });
}

void TMain_Frm::closeEvent(QCloseEvent *event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

void TMain_Frm::FormShow() { Word_PC->setCurrentWidget(Property_TS); }

bool TMain_Frm::FormClose()
{
    // An empty current word leaves the saved LastWord as it was.
    const QString word = CurrentWordText();
    if (!word.isEmpty())
        m_settings.LastWord = word;
    RememberSetPosition();
    // The learner's last changes never vanish: a write that fails is tried
    // again, or the window stays open, or what waits goes into a recovery
    // file that the next start writes into the database.
    QString keptError;
    // The loop repeats the write for Retry and after a recovery file fails to be written. Choice 0
    // (keep open) cancels the close; 1 retries; 2 closes. The first time, 2 writes the recovery
    // file. If that write fails, keptError holds its reason, the save is tried again, and on a new
    // failure button 2 becomes "close and lose", which closes with no file.
    for (;;) {
        try {
            // Another program's lock is waited for a moment, not for long.
            std::optional<ShortBusyWait> wait;
            // The wait object lives only for this try block, so it covers just this one write.
            if (m_dm.isConnected())
                wait.emplace(m_dm.connection().db(), 1500);
            m_dm.UpdateWordBatch();
            break;
        } catch (const DbError &e) {
            const QString file = QDir::toNativeSeparators(recoveryPathFor(m_dm.databasePath()));
            QString question =
                m_texts("SaveFailed").arg(WriteFailureReason(e, m_dm.databasePath()));
            QStringList buttons{m_texts("KeepWindowOpen"), m_texts("Retry")};
            if (keptError.isEmpty()) {
                question += m_texts("SaveFailedAdvice").arg(file);
                buttons << m_texts("CloseAnyway");
            } else {
                question += m_texts("SaveFailedKeptToo").arg(file, keptError);
                buttons << m_texts("CloseAndLose");
            }
            const int choice = m_desktop.askChoice(this, m_texts("ProgramTitle"), question, buttons);
            // Retry goes back to the top and tries the write again.
            if (choice == 1)
                continue;
            if (choice != 2)
                return false;
            // With keptError already set, the learner chose to close without a recovery file; on
            // success the loop ends with nothing left over.
            if (!keptError.isEmpty() || WriteRecoveryFile(m_dm, &keptError)) {
                keptError.clear();
                break;
            }
        }
    }
    // Sync finishes only after the batch is written, so it carries this session's last marks.
    if (m_sync)
        m_sync->finish(); // the other machines have this session, and this one theirs
    // The checkpoint comes last, after every write of the close.
    if (m_dm.isConnected())
        m_dm.Checkpoint(); // a copy of the database file alone has the whole session
    return true;
}

// ------------------------------------------------------ window behaviours

void TMain_Frm::ShowTitle_ChkClick()
{
    // Recorded when the title bar is switched; it is read by code elsewhere.
    TitleSwitchTime = m_desktop.ticks();
    // The client area stays where it is on the screen.
    const QRect client = geometry();
    const bool visible = isVisible();
    // Changing a window flag hides a visible window, so the geometry is set back and the window
    // shown again.
    setWindowFlag(Qt::FramelessWindowHint, !ShowTitle_Chk->isChecked());
    setGeometry(client);
    if (visible)
        show();
}

void TMain_Frm::Extension_ChkClick()
{
    const int handle = Splitter_Mid->handleWidth();
    if (Extension_Chk->isChecked()) {
        if (Word_PC->isVisible())
            return;
        // A remembered height of 10 or less would leave the tabs no room, so 200 is used instead.
        if (LowerPaneHeight <= 10)
            LowerPaneHeight = 200;
        const int strip = m_stripHeight > 0 ? m_stripHeight : kWordStripHeight;
        // Back to the height the window had before it was made compact, or
        // room for the tabs when it started compact.
        const int lower = std::max(LowerPaneHeight, Word_PC->minimumSizeHint().height());
        // Either the height saved when the window went compact, or the current height plus room
        // for the tabs and the handle; for example, 120 + 200 + 5 gives 325, then capped by the
        // screen.
        const int target = m_expandedHeight > 0 ? m_expandedHeight : height() + lower + handle;
        m_expandedHeight = 0;
        Word_PC->show();
        // The splitter places the tabs and their handle now, not later
        // over the strip's height.
        QCoreApplication::sendPostedEvents(Splitter_Mid, QEvent::LayoutRequest);
        layout()->activate();
        resize(width(), std::min(target, availableHeight()));
        layout()->invalidate();
        layout()->activate();
        // The strip gets its remembered height and the tabs the rest, never less than 0.
        Splitter_Mid->setSizes({strip, std::max(Splitter_Mid->height() - strip - handle, 0)});
    } else {
        if (Word_PC->isHidden())
            return;
        // The parts as they stand at this height, even before a resize has
        // reached them.
        layout()->invalidate();
        layout()->activate();
        // These heights are saved before the tabs hide, so expanding can restore them.
        m_expandedHeight = height();
        LowerPaneHeight = Word_PC->height();
        const int strip = m_stripHeight = Splitter_Mid->sizes().value(0);
        Word_PC->hide();
        // The splitter tells its new minimum only later: ask for it now.
        Splitter_Mid->updateGeometry();
        layout()->invalidate();
        // The window then shrinks by all the splitter's height except the strip; for example, 500
        // - 400 + 80 gives 180.
        layout()->activate();
        // The word strip keeps its height; only the tabs go.
        resize(width(), height() - Splitter_Mid->height() + strip);
    }
}

int TMain_Frm::availableHeight() const
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return QWIDGETSIZE_MAX;
    // The frame the window system adds stays on the screen too.
    const int frame = frameGeometry().height() - geometry().height();
    // Never less than the window's own minimum height, even on a small screen.
    return std::max(s->availableGeometry().height() - std::max(frame, 0), minimumSizeHint().height());
}

void TMain_Frm::ApplyStartExtension()
{
    // The saved height decides, not the height the window could take: a
    // window left compact starts compact.
    const int wanted = std::min(m_settings.Height > 0 ? m_settings.Height : height(), availableHeight());
    // What is left for the tabs once the fixed parts are taken off; for example, 300 - 150 - 80 -
    // 5 - 2 leaves 63, which is more than 10, so the window starts expanded.
    const int rest = wanted - Splitter->height() - kWordStripHeight - Splitter_Mid->handleWidth() -
                     PageBottom_Line->height();
    Extension_Chk->setChecked(rest > 10);
    if (rest <= 10) {
        LowerPaneHeight = std::max(rest, 0);
        Word_PC->hide();
        Splitter_Mid->updateGeometry();
        layout()->invalidate();
        layout()->activate();
        resize(width(), height() - Splitter_Mid->height() + kWordStripHeight);
    } else {
        // Room for the whole strip and the tabs at their smallest.
        const int least = wanted - rest + Word_PC->minimumSizeHint().height();
        // Never smaller than the strip plus the tabs at their smallest, and never taller than the
        // screen allows.
        resize(width(), std::min(std::max(wanted, least), availableHeight()));
    }
    // The word strip keeps its height; the tabs take the rest.
    layout()->activate();
    Splitter_Mid->setSizes({kWordStripHeight, std::max(Splitter_Mid->height() - kWordStripHeight, 0)});
}

void TMain_Frm::Word_PCChange(int index)
{
    QWidget *page = Word_PC->widget(index);
    // The practice pages first: the rest asks them as they then stand.
    PracticeTabChanged();
    EnsurePage(page);
    // The web tab only loads its images; the data source and the word view stay as they were.
    if (page == WordWeb_TS) {
        WordWebPage->ImagesTabShown();
        return;
    }
    if (page == Progress_TS) {
        // What was done until now, written first so that the page has it all.
        m_dm.UpdateWordBatch();
        m_progress->refresh();
    }
    // On the roots tab the level button is disabled and the word source is switched to the
    // root-word query, with the data link disabled.
    WordLevel_Btn->setEnabled(page != Root_TS);
    TDataSet *before = m_dm.Word_DS->dataSet();
    if (page == Root_TS) {
        m_dm.Word_DS->setEnabled(false);
        m_dm.Word_DS->setDataSet(m_dm.RootWord_Q);
    } else {
        if (before != m_dm.Word_Q)
            m_dm.Word_DS->setDataSet(m_dm.Word_Q);
        m_dm.Word_DS->setEnabled(true);
    }
    TDataSet *source = m_dm.Word_DS->dataSet();
    if (source->isOpen() && page == RootWords_TS)
        m_roots->ListSameRootWords();
    if (source->isOpen() && page == TestItems_TS)
        RefreshDetailText();
    // Only when the source really changed is the word view cleared and redrawn, and then only from
    // an open source.
    if (source != before) {
        ClearWordView();
        if (source->isOpen())
            DrawWord();
        // While the study is not running (Pause disabled), Run is enabled only when the new source
        // is open and has at least one record.
        if (!Pause_Btn->isEnabled())
            Run_Btn->setEnabled(source->isOpen() && source->recordCount() > 0);
    }
    // The position is shown on every tab change except the web tab, which returned earlier.
    ShowPosition();
}

} // namespace lex
