// The Property and Settings tabs of the main window: the parts that the
// study loop uses. The detail panes and the other settings join them.

#include "app/uMain.h"
#include "study/uStudySession.h"
#include "widgets/uLazyIcon.h"
#include "widgets/uNamed.h"

#include "widgets/uDBControls.h"
#include "widgets/uDBGrid.h"
#include "widgets/uDesktop.h"
#include "tools/uExportPage.h"
#include "language/uLanguage.h"
#include "tools/uSearchPage.h"
#include "web/uWordWebPage.h"
#include "wordsets/uWordListTables.h"
#include "data/uWordDM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lex {

void TMain_Frm::buildConfigTab()
{
    // The settings scroll, so the tabs need little room when the window is small.
    auto *outer = new QVBoxLayout(Config_TS);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = named(new QScrollArea(Config_TS), "Config_Scroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    QWidget *const page = named(new QWidget(scroll), "Config_Page");
    scroll->setWidget(page);
    auto *grid = new QGridLayout(page);

    Run_GrpBox = named(new QGroupBox(QStringLiteral(" Run "), page), "Run_GrpBox");
    auto *run = new QGridLayout(Run_GrpBox);
    Speed_Cbo = named(new QComboBox(Run_GrpBox), "Speed_Cbo");
    for (const char *s : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "15", "20", "30", "40"})
        Speed_Cbo->addItem(QString::fromLatin1(s));
    Speed_Cbo->setCurrentText(QStringLiteral("3"));
    SoundTimes_Cbo = named(new QComboBox(Run_GrpBox), "SoundTimes_Cbo");
    for (int i = 1; i <= 10; ++i)
        SoundTimes_Cbo->addItem(QString::number(i));
    run->addWidget(named(new QLabel(QStringLiteral("Speed:"), Run_GrpBox), "Speed_Lab"), 0, 0);
    run->addWidget(Speed_Cbo, 0, 1);
    run->addWidget(named(new QLabel(QStringLiteral("Sec./Word"), Run_GrpBox), "SpeedUnit_Lab"), 0, 2);
    run->addWidget(named(new QLabel(QStringLiteral("Sound:"), Run_GrpBox), "SoundTimes_Lab"), 1, 0);
    run->addWidget(SoundTimes_Cbo, 1, 1);
    run->addWidget(named(new QLabel(QStringLiteral("Times/Word"), Run_GrpBox), "SoundTimesUnit_Lab"), 1, 2);

    Show_Grp = named(new QGroupBox(QStringLiteral(" Show "), page), "Show_Grp");
    auto *show = new QVBoxLayout(Show_Grp);
    ShowPhoneticSymbol_Chk = named(new QCheckBox(QStringLiteral("Show Phonetic Symbols"), Show_Grp),
                                   "ShowPhoneticSymbol_Chk");
    ShowRootDot_Chk = named(new QCheckBox(QStringLiteral("Show Root Dot"), Show_Grp), "ShowRootDot_Chk");
    ShowWordMeanings_Chk = named(new QCheckBox(QStringLiteral("Show Word Definition "), Show_Grp),
                                 "ShowWordMeanings_Chk");
    ShowRootMeanings_Chk = named(new QCheckBox(QStringLiteral("Show Root Definition "), Show_Grp),
                                 "ShowRootMeanings_Chk");
    ShowWordLevelFrame_Chk = named(new QCheckBox(QStringLiteral("Show Learning Level Frame"), Show_Grp),
                                   "ShowWordLevelFrame_Chk");
    ShowWordLevelFrame_Chk->setChecked(true);
    TestItemsInProperty_Chk = named(new QCheckBox(QStringLiteral("Show GRE In Property Tab"), Show_Grp),
                                    "TestItemsInProperty_Chk");
    TestItemsInProperty_Chk->setToolTip(
        QStringLiteral("You may need expand the height of Property Tab to see GRE Test Items "));
    for (QCheckBox *c : {ShowPhoneticSymbol_Chk, ShowRootDot_Chk, ShowWordMeanings_Chk, ShowRootMeanings_Chk,
                         ShowWordLevelFrame_Chk, TestItemsInProperty_Chk})
        show->addWidget(c);

    Word_Grp = named(new QGroupBox(QStringLiteral(" Word "), page), "Word_Grp");
    auto *wordBox = new QGridLayout(Word_Grp);
    UppercaseWord_Chk = named(new QCheckBox(QStringLiteral("Uppercase Word"), Word_Grp), "UppercaseWord_Chk");
    UseLocalDefinition_Chk = named(new QCheckBox(QStringLiteral("Use Local Definition"), Word_Grp),
                                   "UseLocalDefinition_Chk");
    DefinitionDelay_Chk = named(new QCheckBox(QStringLiteral("Delay def.'s display"), Word_Grp),
                                "DefinitionDelay_Chk");
    DefinitionDelay_Cbo = named(new QComboBox(Word_Grp), "DefinitionDelay_Cbo");
    for (const char *d : {"0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "4.0", "5.0", "6.0"})
        DefinitionDelay_Cbo->addItem(QString::fromLatin1(d));
    wordBox->addWidget(UppercaseWord_Chk, 0, 0, 1, 2);
    wordBox->addWidget(UseLocalDefinition_Chk, 1, 0, 1, 2);
    wordBox->addWidget(DefinitionDelay_Chk, 2, 0);
    wordBox->addWidget(DefinitionDelay_Cbo, 2, 1);

    Performance_Grp = named(new QGroupBox(QStringLiteral(" Performance "), page), "Performance_Grp");
    auto *perf = new QHBoxLayout(Performance_Grp);
    Filter_Chk = named(new QCheckBox(QStringLiteral("Filter"), Performance_Grp), "Filter_Chk");
    Filter_Chk->setToolTip(QStringLiteral("Only show words with learning level ..."));
    Filter_Cbo = named(new QComboBox(Performance_Grp), "Filter_Cbo");
    Filter_Cbo->addItems(learnLevelNames());
    Filter_Cbo->setToolTip(QStringLiteral("Learn Level"));
    perf->addWidget(Filter_Chk);
    perf->addWidget(Filter_Cbo, 1);

    WordMaintain_Grp = named(new QGroupBox(QStringLiteral(" Word Maintenance "), page), "WordMaintain_Grp");
    auto *maintain = new QVBoxLayout(WordMaintain_Grp);
    ClearWordLevel_Btn = named(new QPushButton(QStringLiteral("Clear Learning Level"), WordMaintain_Grp),
                               "ClearWordLevel_Btn");
    ClearShowTimes_Btn = named(new QPushButton(QStringLiteral("Clear Learning Times"), WordMaintain_Grp),
                               "ClearShowTimes_Btn");
    for (QPushButton *b : {ClearWordLevel_Btn, ClearShowTimes_Btn}) {
        b->setToolTip(QStringLiteral("Apply to current word set"));
        maintain->addWidget(b);
    }
    ImportList_Btn = named(new QPushButton(QStringLiteral("Import My Word List"), WordMaintain_Grp), "ImportList_Btn");
    Language_Grp = named(new QGroupBox(QStringLiteral(" Language "), page), "Language_Grp");
    auto *language = new QHBoxLayout(Language_Grp);
    Language_Cbo = named(new QComboBox(Language_Grp), "Language_Cbo");
    Language_Cbo->setToolTip(QStringLiteral("Interface Language"));
    language->addWidget(Language_Cbo);
    ImportList_Btn->setToolTip(QStringLiteral("Import my word list to lexomancer"));
    maintain->addWidget(ImportList_Btn);

    buildFontColorGroup(grid);
    grid->addWidget(Run_GrpBox, 0, 0);
    grid->addWidget(Show_Grp, 0, 1, 2, 1);
    grid->addWidget(Word_Grp, 0, 2, 2, 1);
    grid->addWidget(Performance_Grp, 1, 0);
    grid->addWidget(WordMaintain_Grp, 2, 0);
    grid->addWidget(Language_Grp, 4, 0);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(3, 1);
}

void TMain_Frm::buildFontColorGroup(QGridLayout *grid)
{
    FontColor_Grp = named(new QGroupBox(QStringLiteral(" Font And Color "), grid->parentWidget()), "FontColor_Grp");
    auto *box = new QGridLayout(FontColor_Grp);
    auto button = [this](const char *name, const char *caption) {
        auto *b = named(new QPushButton(QString::fromLatin1(caption), FontColor_Grp), name);
        return b;
    };
    WordFont_Btn = button("WordFont_Btn", "Word");
    MeaningsFont_Btn = button("MeaningsFont_Btn", "Word Definition");
    RootFont_Btn = button("RootFont_Btn", "Root Definition");
    PhoneticSymbolFont_Btn = button("PhoneticSymbolFont_Btn", "Phonetic Symbols");
    PhoneticBracketFont_Btn = button("PhoneticBracketFont_Btn", "Phonetic Bracket");
    WordBackgroundColor_Btn = button("WordBackgroundColor_Btn", "Background");
    WordRootTextColor_Btn = button("WordRootTextColor_Btn", " Root Part ");
    ResetFonts_Btn = named(new QToolButton(FontColor_Grp), "ResetFonts_Btn");
    ResetFonts_Btn->setIcon(LazyStandardIcon(QStyle::SP_BrowserReload));
    ResetFonts_Btn->setToolTip(QStringLiteral("Reset Fonts with Default Values"));
    SpeedButton1 = named(new QToolButton(FontColor_Grp), "SpeedButton1");
    SpeedButton1->setIcon(LazyStandardIcon(QStyle::SP_BrowserReload));
    SpeedButton1->setToolTip(QStringLiteral("Reset Colors with Default Values"));
    box->addWidget(WordFont_Btn, 0, 0);
    box->addWidget(MeaningsFont_Btn, 0, 1);
    box->addWidget(RootFont_Btn, 0, 2);
    box->addWidget(ResetFonts_Btn, 0, 3);
    box->addWidget(PhoneticSymbolFont_Btn, 1, 0);
    box->addWidget(PhoneticBracketFont_Btn, 1, 1);
    box->addWidget(WordBackgroundColor_Btn, 2, 0);
    box->addWidget(WordRootTextColor_Btn, 2, 1);
    box->addWidget(SpeedButton1, 2, 3);
    grid->addWidget(FontColor_Grp, 3, 0, 1, 3);
}

void TMain_Frm::EnsurePage(QWidget *page)
{
    if ((page == Root_TS || page == RootWords_TS) && !Root_DBGrid) {
        buildRootTabs();
        for (TDBGrid *grid : {Root_DBGrid, RootWord_DBGrid, WordFactor_DBGrid, SameRootWord_DBGRID})
            attachLookMenu(grid);
        finishLazyPages({Root_TS, RootWords_TS});
    } else if (page == Export_TS && !ExportPage) {
        buildExportTab();
        finishLazyPages({Export_TS});
    } else if (page == Search_TS && !SearchPage) {
        buildSearchTab();
        finishLazyPages({Search_TS});
    } else if (page == Edit_TS && !Example_DBMemo) {
        buildEditTab();
        attachLookMenu(Example_DBMemo);
        finishLazyPages({Edit_TS});
    } else if (page == WordList_TS && !WordList_DBGrid) {
        buildListTab();
        attachLookMenu(WordList_DBGrid);
        finishLazyPages({WordList_TS});
    }
}

void TMain_Frm::finishLazyPages(const QList<QWidget *> &pages)
{
    // The columns of local definitions follow the setting.
    SetDefinitionLanguage(!m_settings.UseLocalDefinition);
    if (LanguageAppliesAtStart(CurrentInterfaceLanguage))
        for (QWidget *page : pages)
            ApplyLanguage(page, m_folder, CurrentInterfaceLanguage, QStringLiteral("Main_Frm"));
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
    context.setBusy = [this](bool busy) { m_session->setWalking(busy); };
    context.orderClause = [this] { return OrderClause(); };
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
    context.greMark = [this] { return GreMark; };
    context.pronounceRecord = [this](TDataSet *ds) { PronounceRecord(ds); };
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
    context.settings = &m_settings;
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
    auto *grid = Config_TS->findChild<QGridLayout *>();
    if (QWidget *page = Config_TS->findChild<QWidget *>(QStringLiteral("Config_Page")))
        if (auto *pageGrid = qobject_cast<QGridLayout *>(page->layout()))
            grid = pageGrid;
    if (grid)
        grid->addWidget(WordWebPage->createSearchSiteGroup(grid->parentWidget()), 2, 1, 1, 2);
}

void TMain_Frm::buildTimers()
{
    Word_Timer = named(new QTimer(this), "Word_Timer");
    Word_Timer->setInterval(3000);
    Sound_Timer = named(new QTimer(this), "Sound_Timer");
    Sound_Timer->setInterval(2600);
}

} // namespace lex
