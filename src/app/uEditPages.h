#pragma once
// The Edit tab (the current record's fields, marked as edited when typed
// into) and the List tab (the current set as a grid). Each page is made
// with the window and builds its controls the first time it is used.

#include <QColor>
#include <QObject>
#include <QStringList>

#include <functional>

class QLabel;
class QWidget;

namespace lex {

class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBText;
class TDesktop;
class TWord_DM;

struct TEditPageContext {
    TWord_DM *dm = nullptr;
    TDesktop *desktop = nullptr;
    // The names of the learner's four lists, as they stand when built.
    std::function<QStringList()> userListNames;
    std::function<void(const std::function<void()> &)> guarded;
    // The controls were just built: they take the interface language.
    std::function<void(const QList<QWidget *> &)> built;
};

class TEditPage : public QObject {
    Q_OBJECT
public:
    TEditPage(TEditPageContext context, QWidget *tab);

    void ensureBuilt();
    bool isBuilt() const { return m_built; }

    // Typing into a field marks the word as edited; moving merely shows
    // another record.
    static void DoOnFieldChange(TWord_DM &dm);
    // Shows or hides the phonetic symbols and the edited mark.
    void MorphemeList_LabClick();
    // The captions of the learner's four lists (the page keeps them for
    // when it is built).
    void setUserListNames(const QStringList &names);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();

    TEditPageContext m_context;
    QWidget *Edit_TS;
    bool m_built = false;
    QLabel *MorphemeList_Lab = nullptr;
    TDBEdit *PhoneticSymbol_DBEdit = nullptr;
    TDBText *IsChanged_DBText = nullptr;
    TDBMemo *Example_DBMemo = nullptr;
    QList<TDBCheckBox *> m_userLists; // UserList1_Chk .. UserList4_Chk
};

struct TWordListPageContext {
    TWord_DM *dm = nullptr;
    TDesktop *desktop = nullptr;
    std::function<void(const QList<QWidget *> &)> built;
};

class TWordListPage : public QObject {
    Q_OBJECT
public:
    TWordListPage(TWordListPageContext context, QWidget *tab);

    void ensureBuilt();
    bool isBuilt() const { return m_built; }

    void WordList_DBGridTitleClick(int column);
    // The colour a row is drawn in, after its learning level (none: the
    // grid's own).
    QColor WordList_DBGridDrawColumnCell(int row) const;
    // The local definition column follows the setting (once built).
    void showLocalDefinition(bool shown);

private:
    void build();

    TWordListPageContext m_context;
    QWidget *WordList_TS;
    bool m_built = false;
    TDBGrid *WordList_DBGrid = nullptr;
};

} // namespace lex
