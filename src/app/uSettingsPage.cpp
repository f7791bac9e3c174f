#include "app/uSettingsPage.h"

#include "widgets/uLazyIcon.h"
#include "widgets/uNamed.h"
#include "wordsets/uWordListTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace lex {

namespace {

template <typename E> int at(E e) { return static_cast<int>(e); }

} // namespace

TSettingsPage::TSettingsPage(QWidget *tab) : QObject(tab), Config_TS(tab)
{
    m_boxes.resize(at(Box::Filter) + 1);
    m_combos.resize(at(Choice::Language) + 1);
    m_buttons.resize(at(Button::ResetColors) + 1);
    build();
    for (int i = 0; i < m_boxes.size(); ++i)
        connect(m_boxes[i], &QCheckBox::clicked, this, [this, i] { emit boxClicked(static_cast<Box>(i)); });
    for (const Choice c : {Choice::Speed, Choice::SoundTimes, Choice::Filter})
        connect(combo(c), &QComboBox::currentIndexChanged, this, [this, c] { emit choiceChanged(c); });
    for (const Choice c : {Choice::DefinitionDelay, Choice::Language})
        connect(combo(c), &QComboBox::activated, this, [this, c] { emit choiceChanged(c); });
    for (int i = 0; i < m_buttons.size(); ++i)
        connect(m_buttons[i], &QAbstractButton::clicked, this, [this, i] { emit buttonClicked(static_cast<Button>(i)); });
}

void TSettingsPage::build()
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
    m_grid = new QGridLayout(page);

    auto *runGroup = named(new QGroupBox(QStringLiteral(" Run "), page), "Run_GrpBox");
    auto *run = new QGridLayout(runGroup);
    auto *speed = m_combos[at(Choice::Speed)] = named(new QComboBox(runGroup), "Speed_Cbo");
    for (const char *s : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "15", "20", "30", "40"})
        speed->addItem(QString::fromLatin1(s));
    speed->setCurrentText(QStringLiteral("3"));
    auto *times = m_combos[at(Choice::SoundTimes)] = named(new QComboBox(runGroup), "SoundTimes_Cbo");
    for (int i = 1; i <= 10; ++i)
        times->addItem(QString::number(i));
    run->addWidget(named(new QLabel(QStringLiteral("Speed:"), runGroup), "Speed_Lab"), 0, 0);
    run->addWidget(speed, 0, 1);
    run->addWidget(named(new QLabel(QStringLiteral("Sec./Word"), runGroup), "SpeedUnit_Lab"), 0, 2);
    run->addWidget(named(new QLabel(QStringLiteral("Sound:"), runGroup), "SoundTimes_Lab"), 1, 0);
    run->addWidget(times, 1, 1);
    run->addWidget(named(new QLabel(QStringLiteral("Times/Word"), runGroup), "SoundTimesUnit_Lab"), 1, 2);

    auto *showGroup = named(new QGroupBox(QStringLiteral(" Show "), page), "Show_Grp");
    auto *show = new QVBoxLayout(showGroup);
    auto check = [this](Box which, QWidget *parent, const char *name, const char *caption) {
        auto *c = m_boxes[at(which)] = named(new QCheckBox(QString::fromLatin1(caption), parent), name);
        return c;
    };
    check(Box::ShowPhoneticSymbol, showGroup, "ShowPhoneticSymbol_Chk", "Show Phonetic Symbols");
    check(Box::ShowRootDot, showGroup, "ShowRootDot_Chk", "Show Root Dot");
    check(Box::ShowWordMeanings, showGroup, "ShowWordMeanings_Chk", "Show Word Definition ");
    check(Box::ShowRootMeanings, showGroup, "ShowRootMeanings_Chk", "Show Root Definition ");
    check(Box::ShowWordLevelFrame, showGroup, "ShowWordLevelFrame_Chk", "Show Learning Level Frame")->setChecked(true);
    check(Box::TestItemsInProperty, showGroup, "TestItemsInProperty_Chk", "Show GRE In Property Tab")
        ->setToolTip(QStringLiteral("You may need expand the height of Property Tab to see GRE Test Items "));
    for (const Box b : {Box::ShowPhoneticSymbol, Box::ShowRootDot, Box::ShowWordMeanings, Box::ShowRootMeanings,
                        Box::ShowWordLevelFrame, Box::TestItemsInProperty})
        show->addWidget(box(b));

    auto *wordGroup = named(new QGroupBox(QStringLiteral(" Word "), page), "Word_Grp");
    auto *wordBox = new QGridLayout(wordGroup);
    check(Box::UppercaseWord, wordGroup, "UppercaseWord_Chk", "Uppercase Word");
    check(Box::UseLocalDefinition, wordGroup, "UseLocalDefinition_Chk", "Use Local Definition");
    check(Box::DefinitionDelay, wordGroup, "DefinitionDelay_Chk", "Delay def.'s display");
    auto *delay = m_combos[at(Choice::DefinitionDelay)] = named(new QComboBox(wordGroup), "DefinitionDelay_Cbo");
    for (const char *d : {"0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "4.0", "5.0", "6.0"})
        delay->addItem(QString::fromLatin1(d));
    wordBox->addWidget(box(Box::UppercaseWord), 0, 0, 1, 2);
    wordBox->addWidget(box(Box::UseLocalDefinition), 1, 0, 1, 2);
    wordBox->addWidget(box(Box::DefinitionDelay), 2, 0);
    wordBox->addWidget(delay, 2, 1);

    auto *performance = named(new QGroupBox(QStringLiteral(" Performance "), page), "Performance_Grp");
    auto *perf = new QHBoxLayout(performance);
    check(Box::Filter, performance, "Filter_Chk", "Filter")
        ->setToolTip(QStringLiteral("Only show words with learning level ..."));
    auto *filter = m_combos[at(Choice::Filter)] = named(new QComboBox(performance), "Filter_Cbo");
    filter->addItems(learnLevelNames());
    filter->setToolTip(QStringLiteral("Learn Level"));
    perf->addWidget(box(Box::Filter));
    perf->addWidget(filter, 1);

    auto *maintainGroup = named(new QGroupBox(QStringLiteral(" Word Maintenance "), page), "WordMaintain_Grp");
    auto *maintain = new QVBoxLayout(maintainGroup);
    auto push = [this](Button which, QWidget *parent, const char *name, const char *caption, const char *hint) {
        auto *b = named(new QPushButton(QString::fromLatin1(caption), parent), name);
        b->setToolTip(QString::fromLatin1(hint));
        m_buttons[at(which)] = b;
        return b;
    };
    maintain->addWidget(push(Button::ClearWordLevel, maintainGroup, "ClearWordLevel_Btn", "Clear Learning Level",
                             "Apply to current word set"));
    maintain->addWidget(push(Button::ClearShowTimes, maintainGroup, "ClearShowTimes_Btn", "Clear Learning Times",
                             "Apply to current word set"));
    maintain->addWidget(push(Button::ImportList, maintainGroup, "ImportList_Btn", "Import My Word List",
                             "Import my word list to lexomancer"));
    auto *languageGroup = named(new QGroupBox(QStringLiteral(" Language "), page), "Language_Grp");
    auto *language = new QHBoxLayout(languageGroup);
    auto *languages = m_combos[at(Choice::Language)] = named(new QComboBox(languageGroup), "Language_Cbo");
    languages->setToolTip(QStringLiteral("Interface Language"));
    language->addWidget(languages);

    buildFontColorGroup();
    m_grid->addWidget(runGroup, 0, 0);
    m_grid->addWidget(showGroup, 0, 1, 2, 1);
    m_grid->addWidget(wordGroup, 0, 2, 2, 1);
    m_grid->addWidget(performance, 1, 0);
    m_grid->addWidget(maintainGroup, 2, 0);
    m_grid->addWidget(languageGroup, 4, 0);
    m_grid->setRowStretch(5, 1);
    m_grid->setColumnStretch(3, 1);
}

void TSettingsPage::buildFontColorGroup()
{
    auto *group = named(new QGroupBox(QStringLiteral(" Font And Color "), m_grid->parentWidget()), "FontColor_Grp");
    auto *grid = new QGridLayout(group);
    struct Item {
        Button which;
        const char *name, *caption;
        int row, column;
    };
    const Item pushes[] = {
        {Button::WordFont, "WordFont_Btn", "Word", 0, 0},
        {Button::MeaningsFont, "MeaningsFont_Btn", "Word Definition", 0, 1},
        {Button::RootFont, "RootFont_Btn", "Root Definition", 0, 2},
        {Button::PhoneticSymbolFont, "PhoneticSymbolFont_Btn", "Phonetic Symbols", 1, 0},
        {Button::PhoneticBracketFont, "PhoneticBracketFont_Btn", "Phonetic Bracket", 1, 1},
        {Button::WordBackgroundColor, "WordBackgroundColor_Btn", "Background", 2, 0},
        {Button::WordRootTextColor, "WordRootTextColor_Btn", " Root Part ", 2, 1},
    };
    for (const Item &i : pushes) {
        auto *b = m_buttons[at(i.which)] = named(new QPushButton(QString::fromLatin1(i.caption), group), i.name);
        grid->addWidget(b, i.row, i.column);
    }
    const Item resets[] = {
        {Button::ResetFonts, "ResetFonts_Btn", "Reset Fonts with Default Values", 0, 3},
        {Button::ResetColors, "SpeedButton1", "Reset Colors with Default Values", 2, 3},
    };
    for (const Item &i : resets) {
        auto *b = named(new QToolButton(group), i.name);
        b->setIcon(LazyStandardIcon(QStyle::SP_BrowserReload));
        b->setToolTip(QString::fromLatin1(i.caption));
        m_buttons[at(i.which)] = b;
        grid->addWidget(b, i.row, i.column);
    }
    m_grid->addWidget(group, 3, 0, 1, 3);
}

void TSettingsPage::addSiteGroup(const std::function<QWidget *(QWidget *parent)> &make)
{
    m_grid->addWidget(make(m_grid->parentWidget()), 2, 1, 1, 2);
}

QCheckBox *TSettingsPage::box(Box which) const { return m_boxes[at(which)]; }

QComboBox *TSettingsPage::combo(Choice which) const { return m_combos[at(which)]; }

bool TSettingsPage::checked(Box which) const { return box(which)->isChecked(); }

void TSettingsPage::setChecked(Box which, bool on) { box(which)->setChecked(on); }

void TSettingsPage::setEnabled(Box which, bool on) { box(which)->setEnabled(on); }

int TSettingsPage::index(Choice which) const { return combo(which)->currentIndex(); }

QString TSettingsPage::text(Choice which) const { return combo(which)->currentText(); }

int TSettingsPage::count(Choice which) const { return combo(which)->count(); }

int TSettingsPage::find(Choice which, const QString &text) const
{
    return combo(which)->findText(text, Qt::MatchFixedString); // whole text, any case
}

void TSettingsPage::setIndex(Choice which, int index) { combo(which)->setCurrentIndex(index); }

void TSettingsPage::setEnabled(Choice which, bool on) { combo(which)->setEnabled(on); }

void TSettingsPage::setItems(Choice which, const QStringList &items, int index)
{
    QComboBox *c = combo(which);
    const QSignalBlocker quiet(c);
    c->clear();
    c->addItems(items);
    c->setCurrentIndex(index);
}

} // namespace lex
