#pragma once
// The Settings tab: run pace, what the word view shows, the level filter,
// clearing a set's marks, importing lists, the interface language and the
// word area's fonts and colours. The page holds its controls; the window
// reads and sets them through the page and hears of the learner's changes
// by the page's signals.

#include <QObject>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QAbstractButton;
class QWidget;

namespace lex {

class TSettingsPage : public QObject {
    Q_OBJECT
public:
    enum class Box {
        ShowPhoneticSymbol,
        ShowRootDot,
        ShowWordMeanings,
        ShowRootMeanings,
        ShowWordLevelFrame,
        TestItemsInProperty,
        UppercaseWord,
        UseLocalDefinition,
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
    };

    // tab: the Settings tab the page fills.
    explicit TSettingsPage(QWidget *tab);

    bool checked(Box box) const;
    void setChecked(Box box, bool on);
    void setEnabled(Box box, bool on);

    int index(Choice choice) const;
    QString text(Choice choice) const;
    int count(Choice choice) const;
    int find(Choice choice, const QString &text) const;
    void setIndex(Choice choice, int index);
    void setEnabled(Choice choice, bool on);
    // New items without telling of a change.
    void setItems(Choice choice, const QStringList &items, int index);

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

private:
    void build();
    void buildFontColorGroup();
    QCheckBox *box(Box which) const;
    QComboBox *combo(Choice which) const;

    QWidget *Config_TS;
    QGridLayout *m_grid = nullptr;
    QList<QCheckBox *> m_boxes;   // by Box
    QList<QComboBox *> m_combos;  // by Choice
    QList<QAbstractButton *> m_buttons; // by Button
};

} // namespace lex
