#pragma once
// The morpheme browser on two tabs: Roots (the groups of one class in the
// current set, the words built on the chosen group and its morphemes) and
// RootWords (the words sharing the current word's root). The page is made
// with the window and builds its controls the first time it is used.

#include <QObject>
#include <QString>

#include <functional>

class QButtonGroup;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

namespace lex {

class TDBGrid;
class TDesktop;
class TWord_DM;

struct TRootsContext {
    TWord_DM *dm = nullptr;
    TDesktop *desktop = nullptr;
    // The current word set's condition, for the groups and their words.
    std::function<QString()> baseCondition;
    // A run is going through the groups.
    std::function<bool()> running;
    // Shows "n / m" in the word strip.
    std::function<void(int, int)> showPosition;
    // A word of the chosen group stands in the word view now.
    std::function<void()> wordShown;
    // A morpheme class was chosen.
    std::function<void()> classChosen;
    // Runs work, showing a database error instead of passing it on.
    std::function<void(const std::function<void()> &)> guarded;
    // The controls were just built: they take the interface language.
    std::function<void(const QList<QWidget *> &)> built;
    // A word of a list opened in the study view.
    std::function<void(const QString &)> openWord;
};

class TRootsPage : public QObject {
    Q_OBJECT
public:
    // rootTab, rootWordsTab: the two tabs the page fills.
    TRootsPage(TRootsContext context, QWidget *rootTab, QWidget *rootWordsTab);
    ~TRootsPage() override;

    void ensureBuilt();
    bool isBuilt() const { return m_built; }
    // The Roots tab is coming into view, before the study view turns to
    // the browser's words. Until a morpheme class is chosen those are the
    // words of the current set, at the word on show, so the study view goes
    // on showing that word.
    void RootTabShown();

    // Prefix, Root or Suffix: 0, 1 or 2; -1 before the first choice.
    int MorphemeItem() const;
    void Morpheme_GrpClick();
    void ListMorphemeGroups();
    void ShowMorphemeGroup();
    void RootWord_QAfterScroll();
    // Enter is kept for the jump (true: kept).
    static bool RootJump_EdtKeyPress(const QKeyEvent *key);
    void RootJump_EdtKeyUp();
    void ListSameRootWords();
    // The grids built so far that show a local definition column.
    QList<TDBGrid *> definitionGrids() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();

    TRootsContext m_context;
    QWidget *Root_TS;
    QWidget *RootWords_TS;
    bool m_built = false;
    QGroupBox *Morpheme_Grp = nullptr;
    QButtonGroup *m_items = nullptr;
    QLabel *Jumpto_Label = nullptr;
    QLineEdit *RootJump_Edt = nullptr;
    TDBGrid *Root_DBGrid = nullptr;
    QTabWidget *RootPages_PC = nullptr;
    TDBGrid *RootWord_DBGrid = nullptr;
    TDBGrid *WordFactor_DBGrid = nullptr;
    TDBGrid *SameRootWord_DBGRID = nullptr;
};

} // namespace lex
