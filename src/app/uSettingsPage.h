#pragma once
// The Settings tab: run pace, what the word view shows, the level filter,
// clearing a set's marks, importing lists, the interface language and the
// word area's fonts and colours. The page holds its controls; the window
// reads and sets them through the page and hears of the learner's changes
// by the page's signals. The boxes and lists that show a setting are bound
// to its row of the settings table (bind).

#include <QObject>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QAbstractButton;
class QWidget;

class QLineEdit;

namespace lex {

struct TSettings;

class TSettingsPage : public QObject {
    Q_OBJECT
public:
    enum class Box {
        ShowPhoneticSymbol,
        AmericanPhonetic,
        ShowRootDot,
        ShowWordMeanings,
        ShowRootMeanings,
        ShowWordLevelFrame,
        TestItemsInProperty,
        UppercaseWord,
        UseLocalDefinition,
        ContinueWhereLeftOff,
        DefinitionDelay,
        Filter,
    };
    enum class Choice { Speed, SoundTimes, DefinitionDelay, Filter, Language };
    enum class Button {
        ClearWordLevel,
        ClearShowTimes,
        ImportList,
        WordFont,
        MeaningsFont,
        RootFont,
        PhoneticSymbolFont,
        PhoneticBracketFont,
        ResetFonts,
        WordBackgroundColor,
        WordRootTextColor,
        ResetColors,
        SyncFolder, // the sync folder's "..." button
    };

    // tab: the Settings tab the page fills.
    explicit TSettingsPage(QWidget *tab);

    // Binds the boxes and lists that show a setting to the record: each
    // shows its field now, and each change the learner makes is written into
    // the field, kept to its range, before the page's signal tells of it.
    // The Language list takes its items first (setItems). settings outlives
    // the page.
    void bind(TSettings &settings);
    // Shows the bound fields as the record holds them now. The lists tell
    // of a change as setIndex does; the boxes do not.
    void showSettings();

    bool checked(Box box) const;
    void setChecked(Box box, bool on);
    void setEnabled(Box box, bool on);

    int index(Choice choice) const;
    // The value of the chosen item: for the language list the folder's
    // name, whatever name the list shows for it.
    QString text(Choice choice) const;
    int count(Choice choice) const;
    int find(Choice choice, const QString &text) const;
    void setIndex(Choice choice, int index);
    void setEnabled(Choice choice, bool on);
    // New items without telling of a change; shown: the texts the list
    // shows for them, when they differ from the items.
    void setItems(Choice choice, const QStringList &items, int index, const QStringList &shown = {});

    // The sync folder the page shows (empty: sync is off).
    QString syncFolder() const;
    void setSyncFolder(const QString &folder);

    // Puts a group of the web page (its search sites) beside the others;
    // make is given the parent for it.
    void addSiteGroup(const std::function<QWidget *(QWidget *parent)> &make);

signals:
    // The learner clicked a box.
    void boxClicked(lex::TSettingsPage::Box box);
    // Speed, Sound times and Filter: any change of the choice; Definition
    // delay and Language: a choice the learner made.
    void choiceChanged(lex::TSettingsPage::Choice choice);
    void buttonClicked(lex::TSettingsPage::Button button);
    // The learner typed a sync folder (or emptied the box).
    void syncFolderEdited(const QString &folder);

private:
    void build();
    void buildFontColorGroup();
    QCheckBox *box(Box which) const;
    QComboBox *combo(Choice which) const;
    // Writes what a bound control shows into its field.
    void keepBox(Box which);
    void keepChoice(Choice which);

    QWidget *Config_TS;
    QGridLayout *m_grid = nullptr;
    QList<QCheckBox *> m_boxes;   // by Box
    QList<QComboBox *> m_combos;  // by Choice
    QList<QAbstractButton *> m_buttons; // by Button
    QLineEdit *SyncFolder_Edt = nullptr;
    TSettings *m_settings = nullptr;    // bound; not owned
};

} // namespace lex
