/*
 * Builds the scrolling Config tab of check boxes, lists and buttons, held in vectors indexed by
 * the Box, Choice and Button enums, and ties some of them to a TSettings. BoxFields and
 * ChoiceFields pair a control with a settings member; bind stores the settings and showSettings
 * copies their values into those controls. A user's click or choice calls keepBox or keepChoice to
 * write the value back before the matching signal is emitted, so handlers already see the new
 * setting. Controls outside the tables only emit signals, and the owner reads them through
 * checked, index and text. setItems refills a list without signals.
 */
#include "app/uSettingsPage.h"

#include "settings/uSettingsTable.h"
#include "widgets/uLazyIcon.h"
#include "widgets/uNamed.h"
#include "wordsets/uWordListTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QDir>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace lex {

namespace {

// An enum value as the index into m_boxes, m_combos or m_buttons.
template <typename E> int at(E e) { return static_cast<int>(e); }

using Box = TSettingsPage::Box;
using Choice = TSettingsPage::Choice;

// The boxes that show a setting of their own.
struct BoxField {
    Box box;
    // A bool member of TSettings. It is read and written through the entry that SettingEntryOf
    // returns for it, by way of that entry's flag.
    bool TSettings::*field;
};
// Box::DefinitionDelay and Box::Filter are not listed, so their ticks are not stored through this
// table; the delay box follows its list through the gate.
const BoxField BoxFields[] = {
    {Box::ShowPhoneticSymbol, &TSettings::ShowPhoneticSymbol},
    {Box::AmericanPhonetic, &TSettings::AmericanPhonetic},
    {Box::ShowRootDot, &TSettings::ShowRootDot},
    {Box::ShowWordMeanings, &TSettings::ShowWordMeanings},
    {Box::ShowRootMeanings, &TSettings::ShowRootMeanings},
    {Box::ShowWordLevelFrame, &TSettings::ShowWordLevelFrame},
    {Box::TestItemsInProperty, &TSettings::ShowTestItemInProperty},
    {Box::UppercaseWord, &TSettings::UppercaseWord},
    {Box::UseLocalDefinition, &TSettings::UseLocalDefinition},
    {Box::ContinueWhereLeftOff, &TSettings::ContinueWhereLeftOff},
};

// The lists that show a setting, and how.
enum class Shows {
    NumberAsText,  // the item's text is the number
    NumberByIndex, // the first item is the value `first`; no item is first - 1
    Text,          // the item's text, matched whatever its case
};
struct ChoiceField {
    Choice choice;
    Shows shows;
    // Exactly one of number or text is set; entryOf picks the entry by whichever is non-null.
    int TSettings::*number = nullptr;
    QString TSettings::*text = nullptr;
    int first = 0;
    // A box that must be ticked for a choice of the list to count; it is
    // ticked when the list shows a choice.
    std::optional<Box> gate = std::nullopt;
};
// SoundTimes has first 1, so item 0 is one time; DefinitionDelay has first 0, so the stored value
// is the item index. Choice::Filter is not listed and is never stored here.
const ChoiceField ChoiceFields[] = {
    {Choice::Speed, Shows::NumberAsText, &TSettings::SpeedSecondsPerWord},
    {Choice::SoundTimes, Shows::NumberByIndex, &TSettings::SoundTimesPerWord, nullptr, 1},
    {Choice::DefinitionDelay, Shows::NumberByIndex, &TSettings::DefinitionShowDealyIndex, nullptr, 0,
     Box::DefinitionDelay},
    {Choice::Language, Shows::Text, nullptr, &TSettings::CurrentLanguage},
};

// An item's value: what the list was given, which its shown text may put
// in other words (a language shows its name in itself).
QString valueAt(const QComboBox *c, int i)
{
    // An index out of range, such as -1 for no current item, gives an empty value.
    if (i < 0 || i >= c->count())
        return QString();
    const QVariant value = c->itemData(i);
    // Items given data by setItems report that data. Items added as text alone have none, so their
    // text is the value.
    return value.isValid() ? value.toString() : c->itemText(i);
}

const ChoiceField *choiceField(Choice which)
{
    for (const ChoiceField &f : ChoiceFields)
        if (f.choice == which)
            return &f;
    // Null for a choice outside the table, such as Filter; keepChoice then stores nothing.
    return nullptr;
}

const TSettingEntry &entryOf(const ChoiceField &f)
{
    return f.number ? *SettingEntryOf(f.number) : *SettingEntryOf(f.text);
}

} // namespace

TSettingsPage::TSettingsPage(QWidget *tab) : QObject(tab), Config_TS(tab)
{
    // The sizes assume Filter, Language and SyncFolder are the highest values of their enums;
    // build fills every slot before the connections below dereference them.
    m_boxes.resize(at(Box::Filter) + 1);
    m_combos.resize(at(Choice::Language) + 1);
    m_buttons.resize(at(Button::SyncFolder) + 1);
    build();
    for (int i = 0; i < m_boxes.size(); ++i)
        connect(m_boxes[i], &QCheckBox::clicked, this, [this, i] {
            // Stored first, so a handler of boxClicked reads the new value from the settings.
            keepBox(static_cast<Box>(i));
            emit boxClicked(static_cast<Box>(i));
        });
    const auto changed = [this](Choice c) {
        return [this, c] {
            keepChoice(c);
            emit choiceChanged(c);
        };
    };
    // These lists use currentIndexChanged, which also fires when showSettings sets an index. For
    // Speed a value the list lacks gives no text, and keepChoice then leaves the setting alone.
    for (const Choice c : {Choice::Speed, Choice::SoundTimes, Choice::Filter})
        connect(combo(c), &QComboBox::currentIndexChanged, this, changed(c));
    // activated fires only on a user's choice, so showing the settings never writes the delay or
    // the language back.
    for (const Choice c : {Choice::DefinitionDelay, Choice::Language})
        connect(combo(c), &QComboBox::activated, this, changed(c));
    for (int i = 0; i < m_buttons.size(); ++i)
        connect(m_buttons[i], &QAbstractButton::clicked, this, [this, i] { emit buttonClicked(static_cast<Button>(i)); });
}

void TSettingsPage::build()
{
    // The settings scroll, so the tabs need little room when the window is small.
    auto *outer = new QVBoxLayout(Config_TS);
    // No margins around the scroll area, so the settings fill the tab to its edges.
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
    // Set before any connection exists, so this default triggers no store.
    speed->setCurrentText(QStringLiteral("3"));
    auto *times = m_combos[at(Choice::SoundTimes)] = named(new QComboBox(runGroup), "SoundTimes_Cbo");
    const TSettingEntry &timesRange = entryOf(*choiceField(Choice::SoundTimes));
    // Items run from the entry's range, starting no lower than first. With min 0, max 5 and first
    // 1 the list is "1" to "5", and index 2 stands for 3.
    for (int i = std::max(timesRange.min, choiceField(Choice::SoundTimes)->first); i <= timesRange.max; ++i)
        times->addItem(QString::number(i));
    run->addWidget(named(new QLabel(QStringLiteral("Speed:"), runGroup), "Speed_Lab"), 0, 0);
    run->addWidget(speed, 0, 1);
    run->addWidget(named(new QLabel(QStringLiteral("Sec./Word"), runGroup), "SpeedUnit_Lab"), 0, 2);
    run->addWidget(named(new QLabel(QStringLiteral("Sound:"), runGroup), "SoundTimes_Lab"), 1, 0);
    run->addWidget(times, 1, 1);
    run->addWidget(named(new QLabel(QStringLiteral("Times/Word"), runGroup), "SoundTimesUnit_Lab"), 1, 2);

    auto *showGroup = named(new QGroupBox(QStringLiteral(" Show "), page), "Show_Grp");
    auto *show = new QVBoxLayout(showGroup);
    // Stores the box at its enum index and returns it, so a tooltip or default tick can be chained
    // onto the call.
    auto check = [this](Box which, QWidget *parent, const char *name, const char *caption) {
        auto *c = m_boxes[at(which)] = named(new QCheckBox(QString::fromLatin1(caption), parent), name);
        return c;
    };
    check(Box::ShowPhoneticSymbol, showGroup, "ShowPhoneticSymbol_Chk", "Show Phonetic Symbols");
    check(Box::AmericanPhonetic, showGroup, "AmericanPhonetic_Chk", "American Phonetic Symbols")
        ->setToolTip(QStringLiteral("Show the American transcription instead of the British one"));
    check(Box::ShowRootDot, showGroup, "ShowRootDot_Chk", "Show Root Dot");
    check(Box::ShowWordMeanings, showGroup, "ShowWordMeanings_Chk", "Show Word Definition ");
    check(Box::ShowRootMeanings, showGroup, "ShowRootMeanings_Chk", "Show Root Definition ");
    // Ticked until a bound settings object says otherwise.
    check(Box::ShowWordLevelFrame, showGroup, "ShowWordLevelFrame_Chk", "Show Learning Level Frame")->setChecked(true);
    check(Box::TestItemsInProperty, showGroup, "TestItemsInProperty_Chk", "Show GRE In Property Tab")
        ->setToolTip(QStringLiteral("You may need expand the height of Property Tab to see GRE Test Items "));
    for (const Box b : {Box::ShowPhoneticSymbol, Box::AmericanPhonetic, Box::ShowRootDot, Box::ShowWordMeanings, Box::ShowRootMeanings,
                        Box::ShowWordLevelFrame, Box::TestItemsInProperty})
        show->addWidget(box(b));

    auto *wordGroup = named(new QGroupBox(QStringLiteral(" Word "), page), "Word_Grp");
    auto *wordBox = new QGridLayout(wordGroup);
    check(Box::UppercaseWord, wordGroup, "UppercaseWord_Chk", "Uppercase Word");
    check(Box::UseLocalDefinition, wordGroup, "UseLocalDefinition_Chk", "Use Local Definition");
    check(Box::DefinitionDelay, wordGroup, "DefinitionDelay_Chk", "Delay def.'s display");
    check(Box::ContinueWhereLeftOff, wordGroup, "ContinueWhereLeftOff_Chk", "Continue where I left off")
        ->setToolTip(QStringLiteral("At start, open the last word set at its last word; a set chosen again "
                                    "opens at the word where you left it"));
    auto *delay = m_combos[at(Choice::DefinitionDelay)] = named(new QComboBox(wordGroup), "DefinitionDelay_Cbo");
    // Stored by index: "0.5" is 0 and "2.0" is 3.
    for (const char *d : {"0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "4.0", "5.0", "6.0"})
        delay->addItem(QString::fromLatin1(d));
    wordBox->addWidget(box(Box::UppercaseWord), 0, 0, 1, 2);
    wordBox->addWidget(box(Box::UseLocalDefinition), 1, 0, 1, 2);
    wordBox->addWidget(box(Box::DefinitionDelay), 2, 0);
    wordBox->addWidget(delay, 2, 1);
    wordBox->addWidget(box(Box::ContinueWhereLeftOff), 3, 0, 1, 2);

    auto *performance = named(new QGroupBox(QStringLiteral(" Performance "), page), "Performance_Grp");
    auto *perf = new QHBoxLayout(performance);
    // The Filter box and list are not in the tables; their state reaches the owner only through
    // signals and the getters.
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

    // Progress kept in step with the learner's other machines through a
    // folder a sync engine (Syncthing, Nextcloud) shares between them.
    auto *syncGroup = named(new QGroupBox(QStringLiteral(" Sync "), page), "Sync_Grp");
    auto *syncRow = new QHBoxLayout(syncGroup);
    auto *syncLabel = named(new QLabel(QStringLiteral("Sync Folder :"), syncGroup), "SyncFolder_Lab");
    SyncFolder_Edt = named(new QLineEdit(syncGroup), "SyncFolder_Edt");
    SyncFolder_Edt->setToolTip(QStringLiteral("A folder your sync engine shares between your computers; "
                                              "empty: your progress stays on this one"));
    SyncFolder_Edt->setAccessibleName(QStringLiteral("Sync Folder"));
    syncLabel->setBuddy(SyncFolder_Edt);
    auto *syncBrowse = named(new QPushButton(QStringLiteral("..."), syncGroup), "SyncFolder_Btn");
    syncBrowse->setFixedWidth(32);
    syncBrowse->setToolTip(QStringLiteral("Choose the sync folder"));
    syncBrowse->setAccessibleName(QStringLiteral("Choose the sync folder"));
    m_buttons[at(Button::SyncFolder)] = syncBrowse;
    syncRow->addWidget(syncLabel);
    syncRow->addWidget(SyncFolder_Edt, 1);
    syncRow->addWidget(syncBrowse);
    // editingFinished also fires when focus leaves. Only a text the user changed emits, and
    // clearing the flag keeps the same edit from emitting twice.
    connect(SyncFolder_Edt, &QLineEdit::editingFinished, this, [this] {
        if (SyncFolder_Edt->isModified()) {
            SyncFolder_Edt->setModified(false);
            emit syncFolderEdited(SyncFolder_Edt->text().trimmed());
        }
    });

    buildFontColorGroup();
    // Row 2, columns 1 and 2 stay free for addSiteGroup; the font and colour group takes row 3.
    // The stretch on row 5 and column 3 keeps the groups packed at the top left.
    m_grid->addWidget(syncGroup, 4, 1, 1, 2);
    m_grid->addWidget(runGroup, 0, 0);
    m_grid->addWidget(showGroup, 0, 1, 2, 1);
    m_grid->addWidget(wordGroup, 0, 2, 2, 1);
    m_grid->addWidget(performance, 1, 0);
    m_grid->addWidget(maintainGroup, 2, 0);
    m_grid->addWidget(languageGroup, 4, 0);
    m_grid->setRowStretch(5, 1);
    m_grid->setColumnStretch(3, 1);
}

// Returns the text as shown, trimmed, with the native separators setSyncFolder put in.
QString TSettingsPage::syncFolder() const { return SyncFolder_Edt->text().trimmed(); }

void TSettingsPage::setSyncFolder(const QString &folder)
{
    SyncFolder_Edt->setText(QDir::toNativeSeparators(folder));
    // A folder set by the program is not marked modified, so the next editingFinished does not
    // report it as the user's edit.
    SyncFolder_Edt->setModified(false);
}

void TSettingsPage::buildFontColorGroup()
{
    // Parented to the scrolled page, the widget m_grid lays out.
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
    // The two reset buttons are icon-only tool buttons; their captions become tooltips.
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
    // make receives the scrolled page as parent; its widget takes row 2 across columns 1 and 2.
    m_grid->addWidget(make(m_grid->parentWidget()), 2, 1, 1, 2);
}

void TSettingsPage::bind(TSettings &settings)
{
    // Only the pointer is kept, so the settings must outlive the page or be bound again. The
    // controls show them at once.
    m_settings = &settings;
    showSettings();
}

void TSettingsPage::showSettings()
{
    // Before bind there is nothing to show.
    if (!m_settings)
        return;
    const TSettings &s = *m_settings;
    for (const BoxField &f : BoxFields)
        box(f.box)->setChecked(s.*SettingEntryOf(f.field)->flag);
    for (const ChoiceField &f : ChoiceFields) {
        QComboBox *const c = combo(f.choice);
        const TSettingEntry &entry = entryOf(f);
        int index = -1;
        switch (f.shows) {
        case Shows::NumberAsText:
            // The exact text of the number; a value the list does not offer gives -1.
            index = c->findText(QString::number(s.*entry.number));
            break;
        case Shows::NumberByIndex:
            // Stored value less first: SoundTimes 3 with first 1 gives index 2.
            index = s.*entry.number - f.first;
            break;
        case Shows::Text:
            // There is no break, so when several items match in any case, the last of them is
            // shown.
            for (int i = 0; i < c->count(); ++i)
                if (valueAt(c, i).compare(s.*entry.text, Qt::CaseInsensitive) == 0)
                    index = i;
            break;
        }
        // An index out of range clears the list's choice instead of showing a wrong item.
        c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
        if (f.gate)
            box(*f.gate)->setChecked(c->currentIndex() >= 0);
    }
}

void TSettingsPage::keepBox(Box which)
{
    if (!m_settings)
        return;
    // Boxes not in BoxFields store nothing.
    for (const BoxField &f : BoxFields)
        if (f.box == which)
            m_settings->*SettingEntryOf(f.field)->flag = checked(which);
}

void TSettingsPage::keepChoice(Choice which)
{
    const ChoiceField *const f = choiceField(which);
    // With its gate box unticked, a choice in the list is not stored.
    if (!m_settings || !f || (f->gate && !checked(*f->gate)))
        return;
    const TSettingEntry &entry = entryOf(*f);
    QComboBox *const c = combo(which);
    switch (f->shows) {
    case Shows::NumberAsText: {
        // A list that shows no number (a value of the file it does not
        // offer) leaves the setting as it is.
        bool ok = false;
        const int value = c->currentText().toInt(&ok);
        // A number outside the entry's min and max is not stored.
        if (ok && value >= entry.min && value <= entry.max)
            entry.setNumber(*m_settings, value);
        break;
    }
    case Shows::NumberByIndex:
        // With no current item this stores first - 1, the value that showSettings turns back into
        // no item.
        entry.setNumber(*m_settings, c->currentIndex() + f->first);
        break;
    case Shows::Text:
        // The item's value, not its shown name; with no current item it is empty.
        entry.readText(*m_settings, valueAt(c, c->currentIndex()));
        break;
    }
}

QCheckBox *TSettingsPage::box(Box which) const { return m_boxes[at(which)]; }

QComboBox *TSettingsPage::combo(Choice which) const { return m_combos[at(which)]; }

bool TSettingsPage::checked(Box which) const { return box(which)->isChecked(); }

void TSettingsPage::setChecked(Box which, bool on) { box(which)->setChecked(on); }

void TSettingsPage::setEnabled(Box which, bool on) { box(which)->setEnabled(on); }

int TSettingsPage::index(Choice which) const { return combo(which)->currentIndex(); }

// Like the setting, this is the item's value rather than its shown name.
QString TSettingsPage::text(Choice which) const { return valueAt(combo(which), combo(which)->currentIndex()); }

int TSettingsPage::count(Choice which) const { return combo(which)->count(); }

int TSettingsPage::find(Choice which, const QString &text) const
{
    const QComboBox *c = combo(which);
    // Returns the first match, whereas showSettings keeps the last.
    for (int i = 0; i < c->count(); ++i)
        if (valueAt(c, i).compare(text, Qt::CaseInsensitive) == 0) // whole text, any case
            return i;
    return -1;
}

void TSettingsPage::setIndex(Choice which, int index) { combo(which)->setCurrentIndex(index); }

void TSettingsPage::setEnabled(Choice which, bool on) { combo(which)->setEnabled(on); }

void TSettingsPage::setItems(Choice which, const QStringList &items, int index, const QStringList &shown)
{
    QComboBox *c = combo(which);
    // Signals are blocked, so clearing, refilling and choosing the index neither store nor emit.
    const QSignalBlocker quiet(c);
    c->clear();
    for (qsizetype i = 0; i < items.size(); ++i)
        c->addItem(shown.value(i, items[i]), items[i]);
    c->setCurrentIndex(index);
}

} // namespace lex
