#pragma once
// The main window: the word strip (position and switches on the left, the
// word view in the middle, the word-set buttons on the right) above the
// tabs of detail and tool pages.

#include "app/uRichWord.h"
#include "app/uWordView.h"
#include "app/uKeyMap.h"
#include "language/uTexts.h"
#include "study/uStudySession.h"
#include "study/uWordRecord.h"
#include "settings/uSettings.h"

#include <QImage>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QFrame;
class QTimer;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolButton;
class QKeyEvent;


namespace lex {

class TDBGrid;
class TSyncLink;
class TDetailPanes;
class TSettingsPage;
class TProgressPage;
class TPracticePage;
class TSpellingPage;
class TEditPage;
class TRootsPage;
class TWordListPage;
class TExportPage;
class TSearchPage;
class TWordWebPage;
class TDataSet;
class TPronouncer;
class TSpeech;
class TDesktop;
class TSelectWords_Frm;
class TSoundPlayer;
class TStudySession;
class TWindowDragger;
class TWord_DM;

class TMain_Frm : public QWidget {
    Q_OBJECT
public:
    TMain_Frm(TWord_DM &dm, TSettings &settings, const QString &programFolder, TDesktop &desktop,
              TSoundPlayer &sound, TSpeech &speech, QWidget *parent = nullptr);
    ~TMain_Frm() override;

    // The word-set dialog is made when it is first needed and lives until
    // exit; make: how it is made.
    void setSelectWordsDialog(std::function<TSelectWords_Frm *()> make);
    TSelectWords_Frm *selectWordsDialog();

    // ---- state
    // The learner's session: the set, its moves, levels and showings.
    TStudySession &session() const;
    // The word set is a GRE list: test items and counts show.
    bool greMark() const { return m_settings.WordListInGRE; }
    // The row of the word list chosen last in the word-set dialog.
    int wordListIndex() const { return m_settings.WordListIndex; }
    // When the title bar was last shown or hidden.
    qint64 titleSwitchTime() const { return TitleSwitchTime; }
    // The system speaks Chinese: the local definition columns show.
    void setChineseSystem(bool chinese) { ChineseSystem = chinese; }
    QString currentInterfaceLanguage() const { return m_settings.CurrentLanguage; }
    // The composed texts in the interface language.
    const TTexts &texts() const { return m_texts; }
    // The window title: the program's name after what is studied (a set's
    // title or a word shown on its own), in the interface language.
    void ShowWindowTitle(const QString &subject);

    // ---- handlers by their known names; each hands the event on
    void FormShow();
    // Writes what waits before the window closes; false when the learner
    // keeps the window open because it could not be written.
    bool FormClose();
    void Next_BtnClick();
    void Prior_BtnClick();
    void FirstWord_MIClick();
    void LastWord_MIClick();
    void PreChar_MIClick(const QString &caption);
    void Filter_ChkClick();
    void LearnLevel_GrpClick();
    // The Goto box keeps Enter, "+" and "-" as they are typed (true: kept).
    bool JumpTo_EdtKeyPress(const QKeyEvent *key);
    // Enter in the Goto box jumps (true: the key was used).
    bool JumpTo_EdtKeyUp(const QKeyEvent *key);
    // A right click on the tab strip while the Images tab shows.
    void Word_PCMouseUp(const QPoint &at);

    // ---- the word set
    void SelectWords_BtnClick();
    int OpenWordSet(const QString &condition);
    // Why the set just chosen in the word-set dialog has no word to show
    // ("This word set has no words", and for a file what is wrong with
    // it); empty when it has words.
    QString WhyChosenSetIsEmpty();
    QString BaseCondition() const;
    QString OrderClause() const;
    void ApplyLetterFilter(const QString &caption);
    void ApplyGreMark(bool gre);
    // Units: named alphabetical ranges of the set, from WordUnit.Ini.
    void BuildUnitMenu();
    void UnitNoList_MIClick(int index);
    void ApplyUnit(int index);
    void SetWordUnits_MIClick();

    // A word of a list (search results, a morpheme's or a root's words)
    // studied on its own; Back returns to the set and the word before.
    void OpenWordInStudyView(const QString &word);
    void Back_BtnClick();
    bool canGoBack() const { return m_back.has_value(); }

    // ---- questions about the current set
    bool IsDatabaseSet() const;
    bool IsRootsTabShown() const;
    bool HasWords() const;
    bool AtSetEnd() const;
    QString CurrentWordText() const;
    int CountWordSet();

    // ---- the word view
    // Paints the showing the session began.
    void WordShown(const TStudySession::TShown &shown);
    void RefreshWordView(const TWordRecord &record);
    void DrawWord();
    void DrawWord(const TWordRecord &record);
    void LayOutWordView(const TRichWord &word);
    void ClearWordView();
    void ShowPosition(int n = -1, int m = -1);
    void ShowPhoneticLine();
    void PhoneticSymbol_LabClick();
    void ShowPhoneticSymbol_ChkClick();
    void ShowRootDot_ChkClick();
    void UppercaseWord_ChkClick();
    void ShowWordMeanings_ChkClick();
    void ShowRootMeanings_ChkClick();
    void UseLocalDefinition_ChkClick();
    void SetDefinitionLanguage(bool englishOnly);
    void DefinitionDelay_ChkClick();
    void DefinitionDelay_CboClick();
    void DelayDefinition_TimerTimer();
    void PlainWordToggle();
    TRichWordFormat &wordFormat();
    // The word panel drew again at a new size; the learner clicked a part of it.
    void WordViewResized();
    void WordViewClicked(TWordView::Part part);
    bool IsSpellingTabShown() const;

    // ---- moving through the set
    void NextWord();
    void PriorWord();
    void FirstWord();
    void LastWordOfSet();
    void RestartRepetition();
    void Beep();
    void JumpToWord();
    // Jumps to the word or place; tellFailure: a beep and the Goto box
    // when there is none. True when it jumped.
    bool JumpToWord(const QString &text, bool tellFailure);
    // With "Continue where I left off": the last set at its last word.
    void ContinueAtStart();
    // Keeps the word on show as where the learner left the set.
    void RememberSetPosition();
    void CopyWord_MIClick();
    // ---- run mode
    void Run_BtnClick();
    void Pause_BtnClick();
    void Word_TimerTimer();
    void Sound_TimerTimer();
    // The run skips its ticks for now (it goes on by itself afterwards).
    bool runWaits() const;
    void Speed_CboChange();
    void setTimerIntervals(int secondsPerWord, int timesPerWord);
    // ---- file sets
    // Shows the file entry the session stands on; true when the database
    // has its word.
    bool ShowFileEntry();
    void LoadWordListFile();
    // ---- pronunciation
    void PronounceCurrentWord();
    // Says the word on show, with the sound switched on or off.
    void SayCurrentWord();
    void PronounceRecord(TDataSet *dataSet);
    void Sound_BtnClick();
    void Sound_ChkClick();
    bool CheckAudioFolder();
    QString audioFolder() const;

    // ---- detail panes
    void RefreshDetailText();
    void RefreshDetailText(const TWordRecord &record);
    void PlaceTestItems(bool inProperty);
    void TestItemsInProperty_ChkClick();
    void StartDefinitionDelay();

    // ---- the pages, each building its controls when first used
    TRootsPage &rootsPage() { return *m_roots; }
    TEditPage &editPage() { return *m_edit; }
    TWordListPage &wordListPage() { return *m_wordList; }
    TDetailPanes &detailPanes() { return *m_details; }
    TSettingsPage &settingsPage() { return *m_config; }
    TProgressPage &progressPage() { return *m_progress; }
    TSpellingPage &spellingPage() const; // among practicePages()
    const QList<TPracticePage *> &practicePages() const { return m_practice; }
    // The practice page whose tab is current; null on other tabs.
    TPracticePage *currentPracticePage() const;
    TExportPage &exportPage();
    TSearchPage &searchPage();
    TWordWebPage &wordWebPage() { return *WordWebPage; }

    // ---- learning levels
    void SetLearnLevel(QChar level);
    void UpdateLevelMarks(QChar level = QChar());
    void ColorLevelButton(const QColor &colour);
    void WordLevel_BtnClick();
    void LearnLevel_GrpChange(int index);
    void ShowWordLevelFrame_ChkClick();
    void ApplyLevelFilter();
    void ClearWordSetMarks(bool counts, bool levels);
    void ClearWordLevel_BtnClick();
    // Ctrl+Z: takes the last level mark, or a clearing just done, back.
    void Undo_Click();
    void ClearShowTimes_BtnClick();
    void PlaySoundEffect(const QString &fileName);

    // ---- interface languages, help and tips
    void Language_CboChange();
    // Shows every composed text again in the interface language.
    void ShowTextsInLanguage();
    void OpenHelp();
    void Tipoftoday_LabClick();
    // The About dialog: version, licence and the word database's credits.
    void AboutBox_LabClick();
    // ---- sync with the learner's other machines
    // Starts syncing through the folder of the settings, if one is set.
    void StartSync();
    // The learner chose a sync folder (empty: sync off).
    void ChangeSyncFolder(const QString &folder);
    void SyncFolder_BtnClick();
    // The open set shows what a merge round changed, at the word on show,
    // without counting a showing.
    void RefreshAfterSync();
    // A short note in the status strip.
    void ShowStatusNote(const QString &note);
    TSyncLink *syncLink() const { return m_sync.get(); }
    void offerTipAtStart();

    // ---- importing the learner's lists
    void ImportList_BtnClick();

    // ---- editing
    void setUserListNames(const QStringList &names);

    // ---- settings, fonts and colours
    QString settingsPath() const;
    void ApplySettingsAtStart();
    void GatherSettingsAtExit();
    void ApplyWordAreaFonts();
    void SetWordBackgroundColor(const QColor &colour);
    void SetWordRootTextColor(const QColor &colour);
    void SetWordFont(const FontParam &font);
    void SetWordMeaningsFont(const FontParam &font);
    void SetRootMeaningsFont(const FontParam &font);
    void SetPhoneticSymbolFont(const FontParam &font);
    void SetPhoneticBracketFont(const FontParam &font);
    void ResetWordAreaFonts();
    void ResetWordAreaColors();
    void WordFont_BtnClick();
    void MeaningsFont_BtnClick();
    void RootFont_BtnClick();
    void PhoneticSymbolFont_BtnClick();
    void PhoneticBracketFont_BtnClick();
    void WordBackgroundColor_BtnClick();
    void WordRootTextColor_BtnClick();

    // ---- Lexmigrate, beside the program
    void Lexmigrate_MIClick();

    // ---- window behaviours
    void ShowTitle_ChkClick();
    void Extension_ChkClick();
    void Word_PCChange(int index);
    void FormActivate();
    // Keys reach the window before its controls; true when a key was used.
    // target: the control the key went to (the focused one when not given).
    bool FormKeyUp(QKeyEvent *event, QWidget *target = nullptr);
    // The QAction of a learner action: what its keys do, and its keys.
    QAction *studyAction(TStudyAction action) const;
    // After the window has its saved size: compact form when the tab area
    // would have 10 pixels or less.
    void ApplyStartExtension();
    // The height the window may have on its screen.
    int availableHeight() const;
    // The Roots, RootWords, Edit, List, Export and Search pages are built the first time
    // they are shown or used, in the language and with the settings of that
    // moment.
    void EnsurePage(QWidget *page);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The word strip, the tabs, menus and timers, named as the
    // interface-language files know them; each page holds its own.
    QFrame *Splitter = nullptr; // the bar along the top edge
    QWidget *WordNav_Pnl = nullptr;
    QLabel *WordIndex_Lab = nullptr;
    QCheckBox *ShowTitle_Chk = nullptr;
    QCheckBox *Extension_Chk = nullptr;
    QCheckBox *Sound_Chk = nullptr;
    QWidget *WordSet_Pnl = nullptr;
    QToolButton *SelectWords_Btn = nullptr;
    QToolButton *Sound_Btn = nullptr;
    QToolButton *Run_Btn = nullptr;
    QToolButton *Pause_Btn = nullptr;
    QToolButton *Prior_Btn = nullptr;
    QToolButton *Next_Btn = nullptr;
    QToolButton *WordLevel_Btn = nullptr;
    QToolButton *Help_Btn = nullptr;
    QToolButton *Back_Btn = nullptr;
    QLineEdit *JumpTo_Edt = nullptr;
    QSplitter *Splitter_Mid = nullptr;
    QTabWidget *Word_PC = nullptr;
    QWidget *Property_TS = nullptr;
    QWidget *TestItems_TS = nullptr;
    QWidget *WordWeb_TS = nullptr;
    QWidget *RootWords_TS = nullptr;
    QWidget *Edit_TS = nullptr;
    QWidget *WordList_TS = nullptr;
    QWidget *Export_TS = nullptr;
    QWidget *Search_TS = nullptr;
    QWidget *Root_TS = nullptr;
    QWidget *Config_TS = nullptr;
    QWidget *Progress_TS = nullptr;
    // The practice modes, each a tab of Practice_PC on the Practice tab.
    QWidget *Practice_TS = nullptr;
    QTabWidget *Practice_PC = nullptr;
    QWidget *Spelling_TS = nullptr;
    QWidget *About_TS = nullptr;
    QLabel *About_Version_Lab = nullptr;
    QLabel *AboutBox_Lab = nullptr;
    QFrame *PageBottom_Line = nullptr;
    QMenu *NavPnl_PopupMenu = nullptr;
    QMenu *PreChar_PopMenu = nullptr;
    QMenu *WordUnit_PopMenu = nullptr;
    QLabel *Tipoftoday_Lab = nullptr;
    TWordView *m_view = nullptr; // MarkupWord_Pnl
    // timers
    QTimer *Word_Timer = nullptr;
    QTimer *Sound_Timer = nullptr;

    TExportPage *ExportPage = nullptr; // built when first shown
    TSearchPage *SearchPage = nullptr; // built when first shown
    TWordWebPage *WordWebPage = nullptr;

    // The state of the word strip and the run.
    int Position = 0;
    int PlaysCount = 0;
    int LowerPaneHeight = 0;
    qint64 TitleSwitchTime = 0;
    bool ChineseSystem = false;
    QString WordSetTitle;
    QString TitleSubject; // what the window title names
    bool m_askedAtFirstStart = false;
    QList<QPair<QString, QString>> WordUnits;

    static constexpr int kWordStripHeight = 172; // the word strip as designed
    void buildLayout();
    void buildTabs();
    void buildPages();
    void buildExportTab();
    void buildSearchTab();
    void buildWebTab();
    // The tab of a practice mode: the one named after it, or a new one
    // before About.
    QWidget *practiceTab(const QString &mode);
    // The practice pages follow the current tab, and the word view hides
    // the word while a mode on show wants it hidden.
    void PracticeTabChanged();
    void finishLazyPages(const QList<QWidget *> &pages);
    void applyWordViewSettings();
    bool englishOnly() const;
    QList<TDBGrid *> localDefinitionGrids() const;
    void chooseWordAreaFont(const FontParam &current, void (TMain_Frm::*setter)(const FontParam &), bool refresh);
    void buildMenus();
    void buildTimers();
    bool keepsNavigationKeys(QWidget *focused) const;
    // One QAction for each learner action, with its keys (uKeyMap).
    void buildActions();
    void runAction(TStudyAction action);
    QHash<TStudyAction, QAction *> m_actions;
    // A text box the learner types a value into (not a read-only pane).
    static bool isTypingInto(const QWidget *w);
    // Where the last key press went, for the release that follows it.
    void noteKeyPress(QObject *watched, const QKeyEvent *key);
    void connectControls();
    void connectSettingsPage();
    // Runs work; a database error is shown with its message and the window goes on.
    void guarded(const std::function<void()> &work);
    void showWaitCursor(bool on);

    TWord_DM &m_dm;
    std::unique_ptr<TStudySession> m_session;
    TRootsPage *m_roots = nullptr;
    TEditPage *m_edit = nullptr;
    TWordListPage *m_wordList = nullptr;
    TDetailPanes *m_details = nullptr;
    TSettingsPage *m_config = nullptr;
    TProgressPage *m_progress = nullptr;
    QList<TPracticePage *> m_practice; // the practice modes' pages, in tab order
    TSettings &m_settings;
    QString m_folder;
    TTexts m_texts;
    TDesktop &m_desktop;
    TSoundPlayer &m_sound;
    TSpeech &m_speech;
    std::unique_ptr<TPronouncer> m_pronouncer;
    std::unique_ptr<TSyncLink> m_sync;
    QTimer *m_noteTimer = nullptr; // clears the status strip's note
    bool m_activatedOnce = false;
    QImage m_levelImage; // the level button's picture
    QPointer<TSelectWords_Frm> m_selectWords;
    std::function<TSelectWords_Frm *()> m_makeSelectWords;
    TWindowDragger *m_dragger = nullptr;
    TDataSet *m_sourceBefore = nullptr;
    bool m_showingWord = false; // within the showing of a word
    int m_keyPressedElsewhere = 0;   // a key last pressed in a dialog or menu
    bool m_escapePressedHere = false; // the last Esc was pressed in this window
    int m_expandedHeight = 0;         // the height before F8 made the window compact
    int m_stripHeight = 0;            // the word strip's height then
    struct Release {
        const QKeyEvent *event = nullptr;
        int key = 0;
        quint64 time = 0;
        QPointer<QWidget> receiver; // the control it went to first
        bool used = false;
    } m_release; // the key release handled last, met again at each parent
    bool m_writeFailing = false;      // the learner was told that progress waits to be written
    bool m_toldReadOnly = false;      // ... that the words are read only
    // Where Back returns to from a word opened out of a list.
    struct BackPoint {
        QString sql;
        bool open = false;
        int recNo = 0;
        int selectType = 0;
        QStringList fileEntries;
        int filePos = 0;
        QString title;
    };
    std::optional<BackPoint> m_back;
};

} // namespace lex
