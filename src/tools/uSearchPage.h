#pragma once
// The "Search" tab: the whole word database searched by a word, a word
// pattern, a part of speech ("n.*") or a keyword of the local definition.
// The rows found fill a grid over the data module's Query_DS; the fields of
// the selected row are shown beside it.

#include "widgets/uDBControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QModelIndex;

namespace lex {

class TDataSet;
class TDataSource;
class TDBGrid;
class TDesktop;
class TWord_DM;

// What the page needs of the main window.
struct TSearchContext {
    TWord_DM *dm = nullptr;
    TDesktop *desktop = nullptr;                     // the general error report
    std::function<bool()> greMark;                   // GRE mark of the current set
    std::function<void(TDataSet *)> pronounceRecord; // says the current word of the dataset
    std::function<void(const QString &)> openWord;   // a found word opened in the study view
};

class TSearchPage : public QWidget {
    Q_OBJECT
public:
    explicit TSearchPage(TSearchContext context, QWidget *parent = nullptr);

    QLabel *SearchScope_Lab = nullptr;      // "Search in the total word set by ..."
    QLabel *SearchLocalScope_Lab = nullptr; // "or  the keyword in Local Definition"
    QLineEdit *SearchWord_Edt = nullptr;
    TDBGrid *SearchWord_DBGrid = nullptr;
    QLabel *Fund_Lab = nullptr;
    TDBText *WordFrequencyLevel_DBText = nullptr;
    TDBText *ShowCount_DBText = nullptr;
    TDBText *GREFrequency_DBText = nullptr;
    TDBCheckBox *Barron_DBChk = nullptr;
    TDBCheckBox *TaiSha_DBChk = nullptr;
    TDBCheckBox *Rainbow_DBChk = nullptr;
    TDBCheckBox *GMAT_DBChk = nullptr;
    TDBCheckBox *SAT_DBChk = nullptr;
    TDBCheckBox *TOEFL_DBChk = nullptr;
    TDBCheckBox *CET_6_DBChk = nullptr;
    TDBCheckBox *CET_4_DBChk = nullptr;

public slots:
    // Returns true when the key was Enter, which the edit then swallows.
    bool SearchWord_EdtKeyPress(int key);
    void SearchWord_EdtKeyUp(int key);
    void SearchWord_DBGridCellClick(const QModelIndex &index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();

    TSearchContext m_context;
};

} // namespace lex
