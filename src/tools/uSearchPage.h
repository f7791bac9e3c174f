#pragma once
// The "Search" tab: the whole word database searched by a word, a word
// pattern, a part of speech ("n.*") or a keyword of the local definition.
// The rows found fill a grid over the data module's Query_DS; the fields of
// the selected row are shown beside it.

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
class TWord_DM;

// A label showing one field of the current record of a data source.
class TDBFieldLabel : public QLabel {
    Q_OBJECT
public:
    explicit TDBFieldLabel(QWidget *parent = nullptr) : QLabel(parent) {}
    void setDataSource(TDataSource *source, const QString &field);

private:
    void readRecord();
    QPointer<TDataSource> m_source;
    QString m_field;
};

// A check box showing a yes/no field of the current record; the learner
// cannot change it.
class TDBReadOnlyCheck : public QCheckBox {
    Q_OBJECT
public:
    explicit TDBReadOnlyCheck(const QString &text, QWidget *parent = nullptr);
    void setDataSource(TDataSource *source, const QString &field);

protected:
    bool hitButton(const QPoint &) const override { return false; }

private:
    void readRecord();
    QPointer<TDataSource> m_source;
    QString m_field;
};

// What the page needs of the main window.
struct TSearchContext {
    TWord_DM *dm = nullptr;
    std::function<bool()> greMark;                   // GRE mark of the current set
    std::function<void(TDataSet *)> pronounceRecord; // says the current word of the dataset
    std::function<void(const QString &)> showError;  // the general error report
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
    TDBFieldLabel *WordFrequencyLevel_DBText = nullptr;
    TDBFieldLabel *ShowCount_DBText = nullptr;
    TDBFieldLabel *GREFrequency_DBText = nullptr;
    TDBReadOnlyCheck *Barron_DBChk = nullptr;
    TDBReadOnlyCheck *TaiSha_DBChk = nullptr;
    TDBReadOnlyCheck *Rainbow_DBChk = nullptr;
    TDBReadOnlyCheck *GMAT_DBChk = nullptr;
    TDBReadOnlyCheck *SAT_DBChk = nullptr;
    TDBReadOnlyCheck *TOEFL_DBChk = nullptr;
    TDBReadOnlyCheck *CET_6_DBChk = nullptr;
    TDBReadOnlyCheck *CET_4_DBChk = nullptr;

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
