#pragma once
// The Property and GRE tabs: the learning level, counts, definition,
// examples with the word's forms in red, synonyms, tips and test items.
// The test items show on their own tab or in the examples' place.

#include <QObject>
#include <QString>

#include <functional>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QSpacerItem;
class QWidget;

namespace lex {

// The height of a text pane that holds `lines` lines of lineHeight pixels
// below its chrome (its frame and the text's top margin) and no more.
int WholeLinesHeight(int lines, int lineHeight, int chrome);

// The lines a pane under the examples (synonyms, tips) holds in a panel of
// panelHeight pixels: as many as a sixth of the panel holds, at least two.
int LowerPaneLines(int panelHeight, int lineHeight, int chrome);

class TDBMemo;
class TDBRadioGroup;
class TDBText;
class TPaneDragger;
class TWordFormHighlighter;
class TWord_DM;
struct TSettings;
struct TWordRecord;

struct TDetailContext {
    TWord_DM *dm = nullptr;
    // Says a pane's text (a double click on it).
    std::function<void(const QString &)> speak;
    // The level group shows another level (index 0 to 2; -1 none).
    std::function<void(int)> levelChanged;
    // The learner clicked a level in the group (index 0 to 2).
    std::function<void(int)> levelClicked;
    // Shows or hides the GRE tab.
    std::function<void(bool)> showTestItemsTab;
    // Fills the panes again from the current word.
    std::function<void()> refresh;
};

class TDetailPanes : public QObject {
    Q_OBJECT
public:
    // propertyTab, testItemsTab: the two tabs the panes fill; menuParent
    // owns the definition pane's menu.
    TDetailPanes(TDetailContext context, QWidget *propertyTab, QWidget *testItemsTab, QWidget *menuParent);

    // The record's texts; testItems: the test items too, headed by word.
    // No record: the panes show nothing of a word before.
    void RefreshDetailText(const TWordRecord &record, bool testItems, const QString &word);
    // The test items show in the Property tab now.
    bool testItemsInProperty() const;
    void PlaceTestItems(bool inProperty, bool gre);
    // The GRE counts and the synonyms show for GRE word lists only.
    void showGreParts(bool gre);

    void EnglishMeanings_labClick();
    void Example_LabClick();
    void Synonyms_LabClick();
    void MemoryHelp_LabClick();
    void TestItems_LabClick();
    void IncHeight_MIClick();
    void DecHeight_MIClick();
    void ChangeDefinitionHeight(int step);
    // A right click on the tips' label shows or hides the synonyms.
    void MemoryHelp_LabMouseUp();

    int definitionHeight() const;
    void setDefinitionHeight(int height);
    // The top of the examples pane in its panel. A top below the one the
    // panes above give it leaves room above the examples; a higher one
    // cannot be had (the examples never cover the definition).
    int examplesTop() const;
    void setExamplesTop(int top);
    // The five panes' fonts and colours, to and from the settings.
    void applyPaneLooks(const TSettings &settings);
    void gatherPaneLooks(TSettings &settings) const;
    // The panes with a "Font..." and "Color..." menu.
    QList<QWidget *> lookPanes() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPropertyTab();
    void buildTestItemsTab();
    QList<QPlainTextEdit *> panes() const;
    // The synonyms and tips in whole lines, more as the panel grows.
    void fitLowerPanes();
    // The test items in the Property tab stand where the examples are laid out.
    void coverExamples();
    // The examples' top with no room left above them.
    int packedExamplesTop() const;

    TDetailContext m_context;
    QWidget *Property_TS;
    QWidget *TestItems_TS;
    QWidget *m_menuParent;
    QWidget *WordLeft_Pnl = nullptr;
    QWidget *Example_Panel = nullptr;
    TDBRadioGroup *LearnLevel_Grp = nullptr;
    TDBText *GreTestCount_DBText = nullptr;
    QLabel *GRETestCount_Lab = nullptr;
    QLabel *EnglishMeanings_lab = nullptr;
    QPlainTextEdit *EnglishMeanings_Memo = nullptr;
    QLabel *Example_Lab = nullptr;
    QSpacerItem *m_examplesRoom = nullptr; // room left above the examples
    QPlainTextEdit *ExampleItems_Memo = nullptr;
    QLabel *TestItems_Lab = nullptr;
    QPlainTextEdit *TestItems_Memo = nullptr;
    QLabel *Synonyms_Lab = nullptr;
    TDBMemo *SynonymWords_DBMemo = nullptr;
    QLabel *MemoryHelp_Lab = nullptr;
    TDBMemo *MemoryHelp_DBMemo = nullptr;
    QMenu *EnglishMeanings_Pop = nullptr;
    TWordFormHighlighter *m_exampleForms = nullptr;
    TWordFormHighlighter *m_testForms = nullptr;
    TPaneDragger *m_testItemsDrag = nullptr;
};

} // namespace lex
