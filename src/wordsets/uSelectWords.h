#pragma once
// The word-set dialog: the learner picks a list of the database, a word
// list file or an intersection of lists, narrowed by conditions and put in
// an order. The main window creates it once and keeps it until exit, so
// the controls keep what the learner set between showings.

#include "wordsets/uWordListCounts.h"
#include "wordsets/uWordSetCondition.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class QWidget;

namespace lex {

// Where a word list file named as the dialog names it lies on disk:
// ".\WordList\name" is the word list folder of the program folder, a
// relative name is taken from the program folder, a full path as it is.
QString wordListFilePath(const QString &programFolder, const QString &fileName);

class TSelectWords_Frm : public QDialog
{
    Q_OBJECT

public:
    // listSet: the kept rows in their stored form (",11,12,"), or empty for all.
    // openUrl: opens a page in the learner's browser (the help page).
    TSelectWords_Frm(const QString &programFolder, const QString &listSet,
                     std::function<void(const QUrl &)> openUrl, QWidget *parent = nullptr);

    // Runs the dialog modally; true when "&OK" was pressed and the choice is
    // usable (a chosen file must exist).
    bool showSelection();

    // The results of the last accepted choice.
    int selectType() const { return m_selectType; }
    QString condition() const { return m_condition; } // last database condition
    QString fileName() const { return m_fileName; }
    QString wordSetTitle() const { return m_title; }
    bool greMark() const { return m_gre; }
    int listRow() const { return m_listRow; }

    // The learner's four list names: captions of the last four pairs of
    // " My Word Lists  " and the texts of list rows 15 to 18.
    void setUserListNames(const QStringList &names);
    // Sets the controls from a stored selection and lays the dialog out.
    // The word counts of the lists are taken afresh first. The list page
    // opens on the stored row unless it is known to have no words, then on
    // the row shown before, then on the first list with words. The
    // intersection page shows the stored intersection, or when the stored
    // set is none, the last intersection made in this dialog; a list or
    // file choice never ticks a pair.
    void restore(const QString &condition, int selectType, const QString &fileName, int listRow);

    // Where the word counts of the lists come from (one pass over the
    // words, see countWordLists); without it, or when it gives no counts,
    // the lists show their names alone.
    void setWordCounter(std::function<WordListCounts()> counter);
    // Takes the counts again and shows them beside the lists' names.
    void refreshWordCounts();
    // Words of a database list row as last counted; nullopt when not known.
    std::optional<int> wordCount(int row) const;
    // Whether the last accepted choice is a database list that is known to
    // have no words (its count was 0 when the dialog was shown).
    bool chosenListIsEmpty() const;

    void OK_BtnClick();
    void GREOp_LabDblClick(QLabel *label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A check box with the operator label and value box beside it.
    struct ConditionRow {
        QCheckBox *check = nullptr;
        QLabel *op = nullptr;
        QComboBox *value = nullptr;
    };

    // uSelectWordsLayout.cpp: building the controls and laying them out.
    void buildControls();
    QWidget *buildDatabasePage();
    QWidget *buildFilePage();
    QWidget *buildIntersectionPage();
    QGroupBox *buildPairGroup(const QString &title, std::initializer_list<int> pairs);
    QGroupBox *buildConditionGroup();
    QGroupBox *buildOrderGroup();
    ConditionRow addConditionRow(QGridLayout *grid, int row, int column, const QString &caption,
                                 const std::array<const char *, 3> &names, const QString &op,
                                 const QString &value);
    void layOutForMode();

    // uSelectWords.cpp: what the controls say and the handlers.
    int mode() const;
    WordSetChoice choice() const;
    QStringList fileEntries() const;
    void fillWordListFiles();
    void openHelpPage();
    void WordListFile_BtnClick();
    void DownloadFromCenter_LabClick();
    void showWordCounts();
    void showChosenCount();

    QString m_programFolder;
    bool m_intersectionHidden = false;
    std::function<void(const QUrl &)> m_openUrl;
    std::array<QString, kPairCount> m_pairCaptions;
    std::function<WordListCounts()> m_counter;
    WordListCounts m_counts;
    QString m_lastIntersection; // condition of the last intersection made

    // mode and pages
    QRadioButton *SelectList_Rdo = nullptr;
    QRadioButton *SelectFile_Rdo = nullptr;
    QRadioButton *SelectWords_Rdo = nullptr;
    QStackedWidget *Pages = nullptr;
    QWidget *SelectWordList_TS = nullptr;
    QWidget *SelectWordListFile_TS = nullptr;
    QWidget *SelectWords_TS = nullptr;
    // database page
    QComboBox *WordList_Cbo = nullptr;
    QLabel *WordCount_Lab = nullptr; // words of the list shown
    QToolButton *Help_Btn = nullptr;
    // file page
    QComboBox *WordListFileName_Cbo = nullptr;
    QToolButton *WordListFile_Btn = nullptr;
    QLabel *DownloadFromCenter_Lab = nullptr;
    // intersection page
    QCheckBox *SelectAll_Chk = nullptr;
    std::array<QCheckBox *, kPairCount> BookCheck{};
    std::array<QComboBox *, kPairCount> SelectCbo{};
    std::array<QGroupBox *, kPairCount> PairGroup_Of{};
    // conditions and order
    QGroupBox *Condition_Grp = nullptr;
    QCheckBox *Unit_Chk = nullptr;
    QComboBox *Unit_Cbo = nullptr;
    QCheckBox *HasBeenModified_Chk = nullptr;
    ConditionRow Length_Row, Count_Row, GRE_Row, FrequencyLevel_Row;
    QCheckBox *LearnLevel_Chk = nullptr;
    QComboBox *LearnLevel_Cbo = nullptr;
    QGroupBox *Order_Grp = nullptr;
    QButtonGroup *Order_Btns = nullptr;
    QPushButton *OK_Btn = nullptr;
    QPushButton *Cancel_Btn = nullptr;

    // results of the last accepted choice
    int m_selectType = kSelectDatabase;
    QString m_condition;
    QString m_fileName;
    QString m_title;
    bool m_gre = false;
    int m_listRow = -1;
};

} // namespace lex
