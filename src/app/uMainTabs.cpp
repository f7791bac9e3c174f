// The Property and Settings tabs of the main window: the parts that the
// study loop uses. The detail panes and the other settings join them.

#include "uMain.h"

#include "uDBControls.h"
#include "uWordListTables.h"
#include "uWordDM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lex {

namespace {

template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

void TMain_Frm::buildConfigTab()
{
    auto *grid = new QGridLayout(Config_TS);

    Run_GrpBox = named(new QGroupBox(QStringLiteral(" Run "), Config_TS), "Run_GrpBox");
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

    Show_Grp = named(new QGroupBox(QStringLiteral(" Show "), Config_TS), "Show_Grp");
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

    Word_Grp = named(new QGroupBox(QStringLiteral(" Word "), Config_TS), "Word_Grp");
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

    Performance_Grp = named(new QGroupBox(QStringLiteral(" Performance "), Config_TS), "Performance_Grp");
    auto *perf = new QHBoxLayout(Performance_Grp);
    Filter_Chk = named(new QCheckBox(QStringLiteral("Filter"), Performance_Grp), "Filter_Chk");
    Filter_Chk->setToolTip(QStringLiteral("Only show words with learning level ..."));
    Filter_Cbo = named(new QComboBox(Performance_Grp), "Filter_Cbo");
    Filter_Cbo->addItems(learnLevelNames());
    Filter_Cbo->setToolTip(QStringLiteral("Learn Level"));
    perf->addWidget(Filter_Chk);
    perf->addWidget(Filter_Cbo, 1);

    WordMaintain_Grp = named(new QGroupBox(QStringLiteral(" Word Maintenance "), Config_TS), "WordMaintain_Grp");
    auto *maintain = new QVBoxLayout(WordMaintain_Grp);
    ClearWordLevel_Btn = named(new QPushButton(QStringLiteral("Clear Learning Level"), WordMaintain_Grp),
                               "ClearWordLevel_Btn");
    ClearShowTimes_Btn = named(new QPushButton(QStringLiteral("Clear Learning Times"), WordMaintain_Grp),
                               "ClearShowTimes_Btn");
    for (QPushButton *b : {ClearWordLevel_Btn, ClearShowTimes_Btn}) {
        b->setToolTip(QStringLiteral("Apply to current word set"));
        maintain->addWidget(b);
    }

    grid->addWidget(Run_GrpBox, 0, 0);
    grid->addWidget(Show_Grp, 0, 1, 2, 1);
    grid->addWidget(Word_Grp, 0, 2, 2, 1);
    grid->addWidget(Performance_Grp, 1, 0);
    grid->addWidget(WordMaintain_Grp, 2, 0);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(3, 1);
}

void TMain_Frm::buildTimers()
{
    Word_Timer = named(new QTimer(this), "Word_Timer");
    Word_Timer->setInterval(3000);
    Sound_Timer = named(new QTimer(this), "Sound_Timer");
    Sound_Timer->setInterval(2600);
}

} // namespace lex
