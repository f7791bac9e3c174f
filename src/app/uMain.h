#pragma once
// The main window: the word strip (position and switches on the left, the
// word view in the middle, the word-set buttons on the right) above the
// tabs of detail and tool pages.

#include "app/uRichWord.h"
#include "study/uWordRecord.h"
#include "settings/uSettings.h"

#include <QImage>
#include <QPointer>

#include <functional>
#include <memory>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolButton;
class QKeyEvent;
class QMouseEvent;


namespace lex {

class TDBGrid;
class TExportPage;
class TSearchPage;
class TWordWebPage;
class TDBMemo;
class TDataSet;
class TDBRadioGroup;
class TDBCheckBox;
class TDBEdit;
class TDBText;
class TPaneDragger;
class TPronouncer;
class TSpeech;
class TWordFormHighlighter;
class TDesktop;
class TFocusFrame;
class TMarkupLabel;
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

    // ---- controls, named as the interface-language files know them
    QFrame *Splitter = nullptr; // the bar along the top edge
    QWidget *WordNav_Pnl = nullptr;
    QLabel *WordIndex_Lab = nullptr;
    QCheckBox *ShowTitle_Chk = nullptr;
    QCheckBox *Extension_Chk = nullptr;
    QCheckBox *Sound_Chk = nullptr;
    QFrame *MarkupWord_Pnl = nullptr;
    TMarkupLabel *RichWord_Lab = nullptr;
    QLabel *PhoneticSymbol_Lab = nullptr;
    QLabel *LeftBracket_Lab = nullptr;
    QLabel *RightBracket_Lab = nullptr;
    QLabel *Meanings_Lab = nullptr;
    QLabel *Root1ShortMeanings_Lab = nullptr;
    QLabel *Root2ShortMeanings_Lab = nullptr;
    QWidget *WordSet_Pnl = nullptr;
    QToolButton *SelectWords_Btn = nullptr;
    QToolButton *Sound_Btn = nullptr;
    QToolButton *Run_Btn = nullptr;
    QToolButton *Pause_Btn = nullptr;
    QToolButton *Prior_Btn = nullptr;
    QToolButton *Next_Btn = nullptr;
    QToolButton *WordLevel_Btn = nullptr;
    QToolButton *Help_Btn = nullptr;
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
    QWidget *About_TS = nullptr;
    QLabel *About_Version_Lab = nullptr;
    QFrame *PageBottom_Line = nullptr;
    QMenu *NavPnl_PopupMenu = nullptr;
    QMenu *PreChar_PopMenu = nullptr;
    QMenu *WordUnit_PopMenu = nullptr;
    // Property and GRE tabs
    QWidget *WordLeft_Pnl = nullptr;
    QWidget *Example_Panel = nullptr;
    TDBRadioGroup *LearnLevel_Grp = nullptr;
    QLabel *LearnTimes_Lab = nullptr;
    TDBText *ShowTimes_DBText = nullptr;
    QLabel *FrequencyLevel_Lab = nullptr;
    TDBText *WordFrequencyLevel_DBText = nullptr;
    QLabel *GRETestCount_Lab = nullptr;
    TDBText *GreTestCount_DBText = nullptr;
    QLabel *EnglishMeanings_lab = nullptr;
    QPlainTextEdit *EnglishMeanings_Memo = nullptr;
    QLabel *Example_Lab = nullptr;
    QPlainTextEdit *ExampleItems_Memo = nullptr;
    QLabel *TestItems_Lab = nullptr;
    QPlainTextEdit *TestItems_Memo = nullptr;
    QLabel *Synonyms_Lab = nullptr;
    TDBMemo *SynonymWords_DBMemo = nullptr;
    QLabel *MemoryHelp_Lab = nullptr;
    TDBMemo *MemoryHelp_DBMemo = nullptr;
    QMenu *EnglishMeanings_Pop = nullptr;
    QCheckBox *TestItemsInProperty_Chk = nullptr;
    QGroupBox *FontColor_Grp = nullptr;
    QPushButton *WordFont_Btn = nullptr;
    QPushButton *MeaningsFont_Btn = nullptr;
    QPushButton *RootFont_Btn = nullptr;
    QPushButton *PhoneticSymbolFont_Btn = nullptr;
    QPushButton *PhoneticBracketFont_Btn = nullptr;
    QToolButton *ResetFonts_Btn = nullptr;
    QPushButton *WordBackgroundColor_Btn = nullptr;
    QPushButton *WordRootTextColor_Btn = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    // Settings tab
    QGroupBox *Run_GrpBox = nullptr;
    QComboBox *Speed_Cbo = nullptr;
    QComboBox *SoundTimes_Cbo = nullptr;
    QGroupBox *Show_Grp = nullptr;
    QCheckBox *ShowPhoneticSymbol_Chk = nullptr;
    QCheckBox *ShowRootDot_Chk = nullptr;
    QCheckBox *ShowWordMeanings_Chk = nullptr;
    QCheckBox *ShowRootMeanings_Chk = nullptr;
    QCheckBox *ShowWordLevelFrame_Chk = nullptr;
    QGroupBox *Word_Grp = nullptr;
    QCheckBox *UppercaseWord_Chk = nullptr;
    QCheckBox *UseLocalDefinition_Chk = nullptr;
    QCheckBox *DefinitionDelay_Chk = nullptr;
    QComboBox *DefinitionDelay_Cbo = nullptr;
    QGroupBox *Performance_Grp = nullptr;
    QCheckBox *Filter_Chk = nullptr;
    QComboBox *Filter_Cbo = nullptr;
    QGroupBox *WordMaintain_Grp = nullptr;
    QPushButton *ClearWordLevel_Btn = nullptr;
    QPushButton *ClearShowTimes_Btn = nullptr;
    // Roots and RootWords tabs
    QGroupBox *Morpheme_Grp = nullptr;
    QLabel *Jumpto_Label = nullptr;
    QLineEdit *RootJump_Edt = nullptr;
    TDBGrid *Root_DBGrid = nullptr;
    QTabWidget *RootPages_PC = nullptr;
    TDBGrid *RootWord_DBGrid = nullptr;
    TDBGrid *WordFactor_DBGrid = nullptr;
    TDBGrid *SameRootWord_DBGRID = nullptr;
    // Edit and List tabs
    QLabel *MorphemeList_Lab = nullptr;
    TDBEdit *FirstPrefix_DBEdit = nullptr;
    TDBEdit *SecondPrefix_DBEdit = nullptr;
    TDBEdit *FirstRoot_DBEdit = nullptr;
    TDBEdit *SecondRoot_DBEdit = nullptr;
    TDBEdit *FirstSuffix_DBEdit = nullptr;
    TDBEdit *SecondSuffix_DBEdit = nullptr;
    TDBEdit *EnglishMeanings_DBEdit = nullptr;
    TDBEdit *NativeMeanings_DBEdit = nullptr;
    TDBEdit *MemoryHelp_DBEdit = nullptr;
    TDBEdit *PhoneticSymbol_DBEdit = nullptr;
    TDBText *IsChanged_DBText = nullptr;
    TDBMemo *Example_DBMemo = nullptr;
    TDBCheckBox *UserList1_Chk = nullptr;
    TDBCheckBox *UserList2_Chk = nullptr;
    TDBCheckBox *UserList3_Chk = nullptr;
    TDBCheckBox *UserList4_Chk = nullptr;
    TDBGrid *WordList_DBGrid = nullptr;
    // Export and Search tabs, word maintenance
    TExportPage *ExportPage = nullptr;
    TSearchPage *SearchPage = nullptr;
    QPushButton *ImportList_Btn = nullptr;
    QGroupBox *Language_Grp = nullptr;
    QComboBox *Language_Cbo = nullptr;
    QLabel *Tipoftoday_Lab = nullptr;
    // Images tab
    TWordWebPage *WordWebPage = nullptr;
    // timers and the level frame
    QTimer *Word_Timer = nullptr;
    QTimer *Sound_Timer = nullptr;
    QTimer *DelayDefinition_Timer = nullptr;
    TFocusFrame *LevelFrame = nullptr;

    // ---- state
    // The learner's session: the set, its moves, levels and showings.
    TStudySession &session() const;
    int Position = 0;
    int PlaysCount = 0;
    int LowerPaneHeight = 0;
    qint64 TitleSwitchTime = 0;
    bool ChineseSystem = false;
    int WordListIndex = -1;
    QString WordListFileName;
    bool GreMark = false;
    QString WordSetTitle;
    QList<QPair<QString, QString>> WordUnits;
    int ReferencePanelHeight = 0;

    // ---- handlers by their known names; each hands the event on
    void FormShow();
    void FormClose();
    void Next_BtnClick();
    void Prior_BtnClick();
    void FirstWord_MIClick();
    void LastWord_MIClick();
    void PreChar_MIClick(const QString &caption);
    void Filter_ChkClick();
    void LearnLevel_GrpClick();
    void IncHeight_MIClick();
    void DecHeight_MIClick();
    // Label clicks showing or hiding their pane.
    void EnglishMeanings_labClick();
    void Example_LabClick();
    void Synonyms_LabClick();
    void MemoryHelp_LabClick();
    void TestItems_LabClick();
    // Clicks on the word panel's labels, passed on as clicks in the panel.
    void Meanings_LabMouseUp(QMouseEvent *event);
    void Root1ShortMeanings_LabMouseUp(QMouseEvent *event);
    void Root2ShortMeanings_LabMouseUp(QMouseEvent *event);
    // The Goto box keeps Enter, "+" and "-" as they are typed (true: kept).
    bool JumpTo_EdtKeyPress(const QKeyEvent *key);
    // Enter in the Goto box jumps (true: the key was used).
    bool JumpTo_EdtKeyUp(const QKeyEvent *key);
    bool RootJump_EdtKeyPress(const QKeyEvent *key);
    // A right click on the tab strip while the Images tab shows.
    void Word_PCMouseUp(const QPoint &at);
    void WordList_DBGridTitleClick(int column);
    // The colour a row of the word list is drawn in (none: the grid's own).
    QColor WordList_DBGridDrawColumnCell(int row) const;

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

    // ---- questions about the current set
    bool IsDatabaseSet() const;
    bool IsRootsTabShown() const;
    bool HasWords() const;
    bool AtSetEnd() const;
    QString CurrentWordText() const;
    int CountWordSet();

    // ---- the word view
    void RefreshWordView();
    void DrawWord();
    void DrawWord(const TWordRecord &record);
    void LayOutWordView(const TRichWord &word);
    void ClearWordView();
    void ShowPosition(int n = -1, int m = -1);
    void ShowPhoneticLine();
    void PlaceMarkupLabel();
    void MarkupWord_PnlResize();
    void ScaleWordView();
    void MarkupWord_PnlMouseUp(QMouseEvent *event);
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
    TRichWordFormat &wordFormat() { return m_format; }

    // ---- moving through the set
    void NextWord();
    void PriorWord();
    void FirstWord();
    void LastWordOfSet();
    void RestartRepetition();
    void Beep();
    void JumpToWord();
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
    void PronounceRecord(TDataSet *dataSet);
    void Sound_BtnClick();
    void Sound_ChkClick();
    bool CheckAudioFolder();
    QString audioFolder() const;
    void DoOnSpeakMemoDblClick(QPlainTextEdit *pane);

    // ---- detail panes
    void RefreshDetailText();
    void RefreshDetailText(const TWordRecord &record);
    void PlaceTestItems(bool inProperty);
    void TestItemsInProperty_ChkClick();
    void ChangeDefinitionHeight(int step);
    void MemoryHelp_LabMouseUp();
    void StartDefinitionDelay();

    // ---- the morpheme browser
    int MorphemeItem() const; // -1 before the first choice
    void Morpheme_GrpClick();
    void ListMorphemeGroups();
    void ShowMorphemeGroup();
    void RootWord_QAfterScroll();
    void RootJump_EdtKeyUp();
    void ListSameRootWords();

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
    void ClearShowTimes_BtnClick();
    void PlaySoundEffect(const QString &fileName);

    // ---- interface languages, help and tips
    QString CurrentInterfaceLanguage;
    void Language_CboChange();
    void OpenHelp();
    void Tipoftoday_LabClick();
    void offerTipAtStart();

    // ---- importing the learner's lists
    void ImportList_BtnClick();

    // ---- editing
    void DoOnFieldChange();
    void MorphemeList_LabClick();
    void setUserListNames(const QStringList &names);

    // ---- settings, fonts and colours
    QString settingsPath() const;
    void ApplySettingsAtStart();
    void GatherSettingsAtExit();
    void ApplyWordAreaFonts();
    void ApplyPaneFonts();
    void GatherPaneFonts();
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
    // After the window has its saved size: compact form when the tab area
    // would have 10 pixels or less.
    void ApplyStartExtension();
    // The height the window may have on its screen.
    int availableHeight() const;
    // The Roots, RootWords, Edit, List, Export and Search pages are built the first time
    // they are shown or used, in the language and with the settings of that
    // moment; their controls are null until then.
    void EnsurePage(QWidget *page);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    static constexpr int kWordStripHeight = 172; // the word strip as designed
    void buildLayout();
    void buildTabs();
    void buildPropertyTab();
    void buildTestItemsTab();
    bool detailEvent(QObject *watched, QEvent *event);
    void buildConfigTab();
    void buildRootTabs();
    void buildExportTab();
    void buildSearchTab();
    void buildWebTab();
    void buildEditTab();
    void buildListTab();
    void finishLazyPages(const QList<QWidget *> &pages);
    void initWordView();
    void applyWordViewSettings();
    void setLabelLook(QLabel *label, const QFont &font, const QColor &colour);
    void setWordBackground(const QColor &colour);
    void showReadable(QLabel *label);
    bool englishOnly() const;
    QList<TDBGrid *> localDefinitionGrids() const;
    void buildFontColorGroup(QGridLayout *grid);
    void chooseWordAreaFont(QWidget *sample, const FontParam &current, void (TMain_Frm::*setter)(const FontParam &),
                            bool refresh);
    void attachLookMenu(QWidget *control);
    QList<QPair<QPlainTextEdit *, QPair<FontParam *, quint32 *>>> paneLooks();
    void buildMenus();
    void buildTimers();
    bool keepsNavigationKeys(QWidget *focused) const;
    // A text box the learner types a value into (not a read-only pane).
    static bool isTypingInto(const QWidget *w);
    // Where the last key press went, for the release that follows it.
    void noteKeyPress(QObject *watched, const QKeyEvent *key);
    void connectControls();
    void Word_QAfterScroll();
    // Runs work; a database error is shown with its message and the window goes on.
    void guarded(const std::function<void()> &work);
    void showWaitCursor(bool on);

    TWord_DM &m_dm;
    std::unique_ptr<TStudySession> m_session;
    TSettings &m_settings;
    QString m_folder;
    TDesktop &m_desktop;
    TSoundPlayer &m_sound;
    TSpeech &m_speech;
    std::unique_ptr<TPronouncer> m_pronouncer;
    TWordFormHighlighter *m_exampleForms = nullptr;
    TWordFormHighlighter *m_testForms = nullptr;
    TPaneDragger *m_testItemsDrag = nullptr;
    bool m_activatedOnce = false;
    QImage m_levelImage; // the level button's picture
    TRichWordFormat m_format;
    QPointer<TSelectWords_Frm> m_selectWords;
    std::function<TSelectWords_Frm *()> m_makeSelectWords;
    TWindowDragger *m_dragger = nullptr;
    TDataSet *m_sourceBefore = nullptr;
    bool m_showingWord = false; // within the showing of a word
    int m_keyPressedElsewhere = 0;   // a key last pressed in a dialog or menu
    bool m_escapePressedHere = false; // the last Esc was pressed in this window
    int m_expandedHeight = 0;         // the height before F8 made the window compact
    int m_stripHeight = 0;            // the word strip's height then
    bool m_writeFailing = false;      // the learner was told that progress waits to be written
    bool m_toldReadOnly = false;      // ... that the words are read only
};

} // namespace lex
