/*
 * Fills the Roots and RootWords tabs with grids on the data module's datasets, building the
 * controls only at first use (ensureBuilt, guarded by m_built). Choosing a class runs
 * ListMorphemeGroups, which reopens Root_Q. Each scroll of Root_Q calls ShowMorphemeGroup through
 * dm.onRootAfterScroll, which reopens RootWord_Q and RootFactor_Q for that group. Scrolling
 * RootWord_Q past its end moves Root_Q on, which is how a run passes from group to group. Every
 * reaction to the data module or a control goes through m_context.guarded, and the two scroll
 * callbacks capture this, so the destructor removes them.
 */
#include "app/uRootsPage.h"

#include "data/uDataSet.h"
#include "data/uDataSource.h"
#include "data/uWordDM.h"
#include "data/uWordFields.h"
#include "tools/uMorphemeQueries.h"
#include "widgets/uDBGrid.h"
#include "widgets/uDesktop.h"
#include "widgets/uLookMenu.h"
#include "widgets/uNamed.h"
#include "widgets/uWaitCursor.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lex {

// Parented to rootTab, so the page is deleted with that tab. No control exists yet; build waits
// for ensureBuilt.
TRootsPage::TRootsPage(TRootsContext context, QWidget *rootTab, QWidget *rootWordsTab)
    : QObject(rootTab), m_context(std::move(context)), Root_TS(rootTab), RootWords_TS(rootWordsTab)
{
}

TRootsPage::~TRootsPage()
{
    // The scroll callbacks installed by build capture this; clearing them keeps the data module
    // from calling into a destroyed page. Before build they were never set.
    if (m_built) {
        m_context.dm->onRootAfterScroll = nullptr;
        m_context.dm->onRootWordAfterScroll = nullptr;
    }
}

void TRootsPage::ensureBuilt()
{
    if (m_built)
        return;
    // The flag is set before build runs, so any call back into ensureBuilt during build or the
    // built callback returns at once instead of building twice.
    m_built = true;
    build();
    for (TDBGrid *grid : {Root_DBGrid, RootWord_DBGrid, WordFactor_DBGrid, SameRootWord_DBGRID})
        attachLookMenu(grid, *m_context.desktop);
    // The built callback receives both tabs once all controls exist, so every new control can take
    // the interface language.
    if (m_context.built)
        m_context.built({Root_TS, RootWords_TS});
}

void TRootsPage::build()
{
    TWord_DM &dm = *m_context.dm;
    auto *page = new QVBoxLayout(Root_TS);
    auto *top = new QHBoxLayout;
    Morpheme_Grp = named(new QGroupBox(QStringLiteral(" Morpheme "), Root_TS), "Morpheme_Grp");
    Morpheme_Grp->setToolTip(QStringLiteral("Only the words  in the current word set you select  are listed."));
    auto *items = new QHBoxLayout(Morpheme_Grp);
    // Button ids 0, 1 and 2 are the values MorphemeItem returns for Prefix, Root and Suffix. No
    // button starts checked, so checkedId is -1 until the first choice.
    m_items = new QButtonGroup(Morpheme_Grp);
    m_items->setObjectName(QStringLiteral("Morpheme_Grp_Items"));
    int id = 0;
    for (const char *caption : {"Prefix", "Root", "Suffix"}) {
        auto *b = new QRadioButton(QString::fromLatin1(caption), Morpheme_Grp);
        b->setObjectName(QStringLiteral("Morpheme_Grp_%1").arg(id));
        m_items->addButton(b, id++);
        items->addWidget(b);
    }
    // idClicked fires on every click, also on the button already chosen, so clicking it again
    // lists the groups afresh.
    connect(m_items, &QButtonGroup::idClicked, this, [this] { m_context.guarded([&] { Morpheme_GrpClick(); }); });
    Jumpto_Label = named(new QLabel(QStringLiteral("Goto Morpheme: "), Root_TS), "Jumpto_Label");
    RootJump_Edt = named(new QLineEdit(Root_TS), "RootJump_Edt");
    RootJump_Edt->setAccessibleName(QStringLiteral("Go to morpheme"));
    RootJump_Edt->setToolTip(QStringLiteral("Type a character or a morpheme, then press the Enter key"));
    RootJump_Edt->setProperty("keepsNavigationKeys", true);
    // The filter below takes Enter away from the line edit and acts on its release.
    RootJump_Edt->installEventFilter(this);
    top->addWidget(Morpheme_Grp);
    top->addWidget(Jumpto_Label);
    top->addWidget(RootJump_Edt);
    top->addStretch(1);
    page->addLayout(top);

    auto *body = new QHBoxLayout;
    Root_DBGrid = named(new TDBGrid(Root_TS), "Root_DBGrid");
    Root_DBGrid->setAccessibleName(QStringLiteral("Morphemes"));
    Root_DBGrid->setDataSource(dm.Root_DS);
    Root_DBGrid->setColumns({{QStringLiteral("FactorString"), QStringLiteral("MorphemeGroups"), true, 110},
                             {QStringLiteral("NativeMeanings"), QStringLiteral("Local Definition"), false, 110},
                             {QStringLiteral("EnglishMeanings"), QStringLiteral("English Definition")}});
    RootPages_PC = named(new QTabWidget(Root_TS), "RootPages_PC");
    RootWord_DBGrid = named(new TDBGrid(RootPages_PC), "RootWord_DBGrid");
    RootWord_DBGrid->setAccessibleName(QStringLiteral("Words of the morpheme"));
    RootWord_DBGrid->setToolTip(QStringLiteral("You can let the root words run by clicking the Run button"));
    RootWord_DBGrid->setDataSource(dm.RootWord_DS);
    RootWord_DBGrid->setColumns({{QStringLiteral("Word"), QStringLiteral("Word"), true, 110},
                                 {QStringLiteral("NativeMeanings"), QStringLiteral("Local Definition"), false, 110},
                                 {QStringLiteral("EnglishMeanings"), QStringLiteral("English Definition"), false, 160},
                                 {QStringLiteral("Prefix"), QStringLiteral("Prefix")},
                                 {QStringLiteral("Prefix_"), QStringLiteral("Prefix 2")},
                                 {QStringLiteral("Root"), QStringLiteral("Root")},
                                 {QStringLiteral("Root_"), QStringLiteral("Root 2")},
                                 {QStringLiteral("Suffix_"), QStringLiteral("Suffix 2")},
                                 {QStringLiteral("Suffix"), QStringLiteral("Suffix")}});
    WordFactor_DBGrid = named(new TDBGrid(RootPages_PC), "WordFactor_DBGrid");
    WordFactor_DBGrid->setAccessibleName(QStringLiteral("Morphemes of the word"));
    WordFactor_DBGrid->setDataSource(dm.RootFactor_DS);
    WordFactor_DBGrid->setColumns({{QStringLiteral("Factor"), QStringLiteral("Morphemes")}});
    RootPages_PC->addTab(RootWord_DBGrid, QStringLiteral("Word"));
    RootPages_PC->addTab(WordFactor_DBGrid, QStringLiteral("Morpheme"));
    body->addWidget(Root_DBGrid, 2);
    body->addWidget(RootPages_PC, 3);
    page->addLayout(body, 1);

    auto *same = new QVBoxLayout(RootWords_TS);
    SameRootWord_DBGRID = named(new TDBGrid(RootWords_TS), "SameRootWord_DBGRID");
    SameRootWord_DBGRID->setAccessibleName(QStringLiteral("Words of the same root"));
    SameRootWord_DBGRID->setDataSource(dm.SameRootWord_DS);
    SameRootWord_DBGRID->setColumns({{QStringLiteral("Word"), QStringLiteral("Word"), true, 130},
                                     {QStringLiteral("NativeMeanings"), QStringLiteral("Local Definition"), false, 160},
                                     {QStringLiteral("EnglishMeanings"), QStringLiteral("English Definition")}});
    same->addWidget(SameRootWord_DBGRID);

    // A grid's error is shown against the window that holds that grid.
    for (TDBGrid *g : {Root_DBGrid, RootWord_DBGrid, WordFactor_DBGrid, SameRootWord_DBGRID})
        connect(g, &TDBGrid::errorOccurred, this,
                [this, g](const QString &m) { m_context.desktop->showError(g->window(), m); });
    // Only the group's words and the same-root words open a word; the morpheme grids do not.
    for (TDBGrid *g : {RootWord_DBGrid, SameRootWord_DBGRID})
        connect(g, &TDBGrid::wordChosen, this, [this](const QString &word) {
            // openWord is optional; without it a chosen word does nothing.
            if (m_context.openWord)
                m_context.guarded([&] { m_context.openWord(word); });
        });
    // Both handlers run inside guarded, so a database error raised while reacting to a scroll is
    // shown instead of passing back into the data module.
    dm.onRootAfterScroll = [this] { m_context.guarded([&] { ShowMorphemeGroup(); }); };
    dm.onRootWordAfterScroll = [this] { m_context.guarded([&] { RootWord_QAfterScroll(); }); };
}

QList<TDBGrid *> TRootsPage::definitionGrids() const
{
    // Before build every grid pointer is null, so nothing is returned. WordFactor_DBGrid has no
    // local definition column and is never listed.
    if (!m_built)
        return {};
    return {Root_DBGrid, RootWord_DBGrid, SameRootWord_DBGRID};
}

bool TRootsPage::eventFilter(QObject *watched, QEvent *event)
{
    // A press of Enter is consumed so the line edit never sees it; other keys go on to the edit.
    if (watched == RootJump_Edt && event->type() == QEvent::KeyPress)
        return RootJump_EdtKeyPress(static_cast<QKeyEvent *>(event));
    if (watched == RootJump_Edt && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Auto-repeat releases are ignored, so holding Enter down jumps once.
        if (!key->isAutoRepeat() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            m_context.guarded([&] { RootJump_EdtKeyUp(); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Before build there is no button group, so -1 is returned as for no choice.
int TRootsPage::MorphemeItem() const { return m_items ? m_items->checkedId() : -1; }

void TRootsPage::Morpheme_GrpClick()
{
    ListMorphemeGroups();
    if (m_context.classChosen)
        m_context.classChosen();
}

void TRootsPage::ListMorphemeGroups()
{
    // May be called before the Roots tab has been shown, so the controls are built first.
    ensureBuilt();
    TWord_DM &dm = *m_context.dm;
    const int item = MorphemeItem();
    // Without a chosen class, all three queries are closed and their grids stay empty.
    if (item < 0) {
        dm.Root_Q->close();
        dm.RootFactor_Q->close();
        dm.RootWord_Q->close();
        return;
    }
    const TWaitCursor wait;
    dm.Root_Q->close();
    // The groups query is built from the class index and the current word set's condition.
    dm.Root_Q->setSql(morphemeGroupsQuery(item, m_context.baseCondition()));
    dm.Root_Q->open();
    if (dm.Root_Q->isEmpty()) {
        // No group: no group's words nor morphemes either.
        dm.RootFactor_Q->close();
        dm.RootWord_Q->close();
    }
    // The count of groups found is shown as the jump label's tooltip.
    Jumpto_Label->setToolTip(QStringLiteral("The Count of Related Morpheme Groups : %1").arg(dm.Root_Q->recordCount()));
}

void TRootsPage::ShowMorphemeGroup()
{
    TWord_DM &dm = *m_context.dm;
    TDataSet *groups = dm.Root_Q;
    // Past the last group there is no group to show again: a run ends there.
    if (!groups->isOpen() || groups->isEmpty() || groups->eof())
        return;
    {
        const TWaitCursor wait;
        // The group's id and class pick the morpheme field and rows for its words; the morphemes
        // are chosen by id alone.
        const qint64 id = groups->integer(QStringLiteral("GroupID"));
        const QString field = morphemeFieldOfClass(groups->text(QStringLiteral("Class")));
        QString base = m_context.baseCondition();
        // A condition of blanks only is passed on as empty.
        if (base.trimmed().isEmpty())
            base.clear();
        dm.RootWord_Q->setSql(morphemeWordsQuery(field, id, base, dm.HasRootGroups()));
        dm.RootWord_Q->open();
        dm.RootFactor_Q->setSql(morphemeFactorsQuery(id));
        dm.RootFactor_Q->open();
    }
    // During a run, a group without words shows no position; moving the cursor to the next group
    // hands the run on to that group.
    if (m_context.running() && dm.RootWord_Q->isEmpty()) {
        groups->next(); // a run skips groups without words
        return;
    }
    // The position is the group's record number over the count, e.g. "3 / 40".
    m_context.showPosition(groups->recNo(), groups->recordCount());
}

void TRootsPage::RootWord_QAfterScroll()
{
    TWord_DM &dm = *m_context.dm;
    TDataSet *words = dm.RootWord_Q;
    // Moving past the last word of a group advances the groups cursor, which carries a run into
    // the next group.
    if (words->eof()) {
        if (dm.Root_Q->isOpen()) // the set's own words have no next group
            dm.Root_Q->next();
        return;
    }
    // Only when the word view's data source is this query is the study view told that one of its
    // words is now shown.
    if (dm.Word_DS->dataSet() == words)
        m_context.wordShown();
}

void TRootsPage::RootTabShown()
{
    ensureBuilt();
    if (MorphemeItem() >= 0)
        return; // the chosen group's words stay
    TWord_DM &dm = *m_context.dm;
    TDataSet *set = dm.Word_Q;
    TDataSet *words = dm.RootWord_Q;
    words->close();
    // With the set closed or no current record, the browser's words stay closed.
    if (!set->isOpen() || set->recNo() <= 0)
        return;
    // The same query and filter give the same rows in the same order.
    words->setSql(set->sql());
    words->setFilter(set->filter());
    words->setFiltered(set->filtered());
    words->open();
    if (!set->sortField().isEmpty())
        words->sortBy(set->sortField(), set->sortAscending());
    const QString word = set->text(WordField::Word);
    const int column = words->fieldIndex(WordField::Word);
    // Fast path: the same record number, checked by the word's text. recNo is 1-based and valueAt
    // 0-based, so record 5 is row 4.
    if (set->recNo() <= words->recordCount() && words->valueAt(set->recNo() - 1, column).toString() == word) {
        words->setRecNo(set->recNo());
        return;
    }
    // Otherwise the first row holding the word is taken. When none holds it, the cursor stays
    // where open left it.
    for (int row = 0; row < words->recordCount(); ++row)
        if (words->valueAt(row, column).toString() == word) {
            words->setRecNo(row + 1);
            return;
        }
}

bool TRootsPage::RootJump_EdtKeyPress(const QKeyEvent *key)
{
    // Static: Enter is kept from the edit and nothing else is, whatever the state of the page.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

void TRootsPage::RootJump_EdtKeyUp()
{
    ensureBuilt();
    TWord_DM &dm = *m_context.dm;
    QString text = RootJump_Edt->text();
    // For class 2 (Suffix) a leading '-' is added, so "ness" is looked up as "-ness". This comes
    // before the empty test, so an empty entry there looks up "-".
    if (MorphemeItem() == 2 && !text.startsWith(QLatin1Char('-')))
        text.prepend(QLatin1Char('-'));
    if (text.isEmpty() || !dm.Root_Q->isOpen())
        return;
    // A text that begins no FactorString beeps, and the groups cursor does not move.
    if (!dm.Root_Q->locatePrefix(QStringLiteral("FactorString"), text))
        m_context.desktop->beep();
}

void TRootsPage::ListSameRootWords()
{
    ensureBuilt();
    TWord_DM &dm = *m_context.dm;
    // Acts only while the word view shows Word_Q and that query is open.
    if (dm.Word_DS->dataSet() != dm.Word_Q || !dm.Word_Q->isOpen())
        return;
    // With no current record the root counts as empty; the same-root list is then closed and left
    // so.
    const QString root = dm.Word_Q->recNo() > 0 ? dm.Word_Q->text(WordField::Root).trimmed() : QString();
    dm.SameRootWord_Q->close();
    if (root.isEmpty())
        return;
    // The same-root query takes the root text together with the first group id returned for the
    // current word.
    const qint64 group = dm.RootGroups(dm.Word_Q->text(WordField::Word))[0];
    dm.SameRootWord_Q->setSql(sameRootWordsQuery(root, group));
    dm.SameRootWord_Q->open();
}

} // namespace lex
