// The morpheme browser: groups of one class in the current set, the words
// built on the chosen group, and the words that share the current word's root.

#include "app/uMain.h"
#include "widgets/uWaitCursor.h"
#include "data/uWordFields.h"
#include "study/uStudySession.h"
#include "widgets/uNamed.h"

#include "widgets/uDBGrid.h"
#include "data/uDataSource.h"
#include "widgets/uDesktop.h"
#include "tools/uMorphemeQueries.h"
#include "data/uWordDM.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace lex {

// Builds two pages. Root_TS gets a top row with the class choice and the jump box, and below it
// the group grid beside a two-tab widget that holds the group's words and its morphemes.
// RootWords_TS gets the grid of words that share the current word's root. The last two steps hook
// the data module's scroll callbacks, which chain the grids together during a run.
void TMain_Frm::buildRootTabs()
{
    auto *page = new QVBoxLayout(Root_TS);
    auto *top = new QHBoxLayout;
    Morpheme_Grp = named(new QGroupBox(QStringLiteral(" Morpheme "), Root_TS), "Morpheme_Grp");
    Morpheme_Grp->setToolTip(QStringLiteral("Only the words  in the current word set you select  are listed."));
    auto *items = new QHBoxLayout(Morpheme_Grp);
    auto *group = new QButtonGroup(Morpheme_Grp);
    group->setObjectName(QStringLiteral("Morpheme_Grp_Items"));
    int id = 0;
    // Buttons get ids 0, 1 and 2 in caption order. MorphemeItem returns these ids, and
    // RootJump_EdtKeyUp relies on 2 meaning the Suffix button.
    for (const char *caption : {"Prefix", "Root", "Suffix"}) {
        auto *b = new QRadioButton(QString::fromLatin1(caption), Morpheme_Grp);
        b->setObjectName(QStringLiteral("Morpheme_Grp_%1").arg(id));
        group->addButton(b, id++);
        items->addWidget(b);
    }
    // The clicked id is ignored here; Morpheme_GrpClick reads the choice again through
    // MorphemeItem.
    connect(group, &QButtonGroup::idClicked, this, [this] { guarded([&] { Morpheme_GrpClick(); }); });
    Jumpto_Label = named(new QLabel(QStringLiteral("Goto Morpheme: "), Root_TS), "Jumpto_Label");
    RootJump_Edt = named(new QLineEdit(Root_TS), "RootJump_Edt");
    RootJump_Edt->setToolTip(QStringLiteral("Type a character or a morpheme, then press the Enter key"));
    RootJump_Edt->setProperty("keepsNavigationKeys", true);
    // With the filter installed, the window's eventFilter sees the edit's key events before the
    // edit does.
    RootJump_Edt->installEventFilter(this);
    top->addWidget(Morpheme_Grp);
    top->addWidget(Jumpto_Label);
    top->addWidget(RootJump_Edt);
    top->addStretch(1);
    page->addLayout(top);

    auto *body = new QHBoxLayout;
    Root_DBGrid = named(new TDBGrid(Root_TS), "Root_DBGrid");
    Root_DBGrid->setDataSource(m_dm.Root_DS);
    Root_DBGrid->setColumns({{QStringLiteral("FactorString"), QStringLiteral("MorphemeGroups"), true, 110},
                             {QStringLiteral("NativeMeanings"), QStringLiteral("Local Definition"), false, 110},
                             {QStringLiteral("EnglishMeanings"), QStringLiteral("English Definition")}});
    RootPages_PC = named(new QTabWidget(Root_TS), "RootPages_PC");
    RootWord_DBGrid = named(new TDBGrid(RootPages_PC), "RootWord_DBGrid");
    RootWord_DBGrid->setToolTip(QStringLiteral("You can let the root words run by clicking the Run button"));
    RootWord_DBGrid->setDataSource(m_dm.RootWord_DS);
    RootWord_DBGrid->setColumns({{QStringLiteral("Word"), QStringLiteral("Word"), true, 110},
                                 {QStringLiteral("NativeMeanings"), QStringLiteral("Local Definition"), false, 110},
                                 {QStringLiteral("EnglishMeanings"), QStringLiteral("English Definition"), false, 160},
                                 {QStringLiteral("Prefix"), QStringLiteral("Prefix")},
                                 {QStringLiteral("Prefix_"), QStringLiteral("Prefix_")},
                                 {QStringLiteral("Root"), QStringLiteral("Root")},
                                 {QStringLiteral("Root_"), QStringLiteral("Root_")},
                                 {QStringLiteral("Suffix_"), QStringLiteral("Suffix_")},
                                 {QStringLiteral("Suffix"), QStringLiteral("Suffix")}});
    WordFactor_DBGrid = named(new TDBGrid(RootPages_PC), "WordFactor_DBGrid");
    WordFactor_DBGrid->setDataSource(m_dm.RootFactor_DS);
    WordFactor_DBGrid->setColumns({{QStringLiteral("Factor"), QStringLiteral("Morphemes")}});
    RootPages_PC->addTab(RootWord_DBGrid, QStringLiteral("Word"));
    RootPages_PC->addTab(WordFactor_DBGrid, QStringLiteral("Morpheme"));
    // The stretch factors split the width 2:3 between the group list and the word and morpheme
    // tabs.
    body->addWidget(Root_DBGrid, 2);
    body->addWidget(RootPages_PC, 3);
    // Stretch 1 gives the grids all the height the top row leaves over.
    page->addLayout(body, 1);

    auto *same = new QVBoxLayout(RootWords_TS);
    SameRootWord_DBGRID = named(new TDBGrid(RootWords_TS), "SameRootWord_DBGRID");
    SameRootWord_DBGRID->setDataSource(m_dm.SameRootWord_DS);
    SameRootWord_DBGRID->setColumns({{QStringLiteral("Word"), QStringLiteral("Word"), true, 130},
                                     {QStringLiteral("NativeMeanings"), QStringLiteral("Local Definition"), false, 160},
                                     {QStringLiteral("EnglishMeanings"), QStringLiteral("English Definition")}});
    same->addWidget(SameRootWord_DBGRID);

    for (TDBGrid *g : {Root_DBGrid, RootWord_DBGrid, WordFactor_DBGrid, SameRootWord_DBGRID})
        connect(g, &TDBGrid::errorOccurred, this, [this](const QString &m) { m_desktop.showError(this, m); });
    // Moving in Root_Q loads that group's words through ShowMorphemeGroup. Moving in RootWord_Q
    // runs RootWord_QAfterScroll, which steps Root_Q on when the words run out, so a run walks
    // group after group.
    m_dm.onRootAfterScroll = [this] { guarded([&] { ShowMorphemeGroup(); }); };
    m_dm.onRootWordAfterScroll = [this] { guarded([&] { RootWord_QAfterScroll(); }); };
}

// Returns 0 for Prefix, 1 for Root and 2 for Suffix. It returns -1 before the page is built, and
// also when no button is checked, because QButtonGroup::checkedId gives -1 then. The group is
// found by the object name that buildRootTabs gave it.
int TMain_Frm::MorphemeItem() const
{
    if (!Morpheme_Grp)
        return -1;
    const auto *group = Morpheme_Grp->findChild<QButtonGroup *>(QStringLiteral("Morpheme_Grp_Items"));
    return group ? group->checkedId() : -1;
}

void TMain_Frm::Morpheme_GrpClick()
{
    ListMorphemeGroups();
    // Run is enabled only while Pause is disabled, so the buttons of a run in progress are left
    // alone.
    if (!Pause_Btn->isEnabled())
        Run_Btn->setEnabled(true);
}

void TMain_Frm::ListMorphemeGroups()
{
    // The page is built first so that Morpheme_Grp and the queries' grids exist before they are
    // read.
    EnsurePage(Root_TS);
    const int item = MorphemeItem();
    // With no class chosen, all three queries are closed so that no grid keeps rows of an earlier
    // class.
    if (item < 0) {
        m_dm.Root_Q->close();
        m_dm.RootFactor_Q->close();
        m_dm.RootWord_Q->close();
        return;
    }
    const TWaitCursor wait;
    m_dm.Root_Q->close();
    m_dm.Root_Q->setSql(morphemeGroupsQuery(item, BaseCondition()));
    m_dm.Root_Q->open();
    // For example, 42 groups give the tooltip "The Count of Related Morpheme Groups : 42".
    Jumpto_Label->setToolTip(QStringLiteral("The Count of Related Morpheme Groups : %1").arg(m_dm.Root_Q->recordCount()));
}

void TMain_Frm::ShowMorphemeGroup()
{
    TDataSet *groups = m_dm.Root_Q;
    // Past the last group there is no group to show again: a run ends there.
    if (!groups->isOpen() || groups->isEmpty() || groups->eof())
        return;
    // The override cursor is restored on both paths; the catch rethrows, so the error still
    // reaches the guarded caller.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const qint64 id = groups->integer(QStringLiteral("GroupID"));
        const QString field = morphemeFieldOfClass(groups->text(QStringLiteral("Class")));
        QString base = BaseCondition();
        // A condition made only of spaces becomes an empty string before it reaches
        // morphemeWordsQuery.
        if (base.trimmed().isEmpty())
            base.clear();
        m_dm.RootWord_Q->setSql(morphemeWordsQuery(field, id, base));
        m_dm.RootWord_Q->open();
        m_dm.RootFactor_Q->setSql(morphemeFactorsQuery(id));
        m_dm.RootFactor_Q->open();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // During a run (Word_Timer active), a group with no words moves Root_Q on. The move fires this
    // handler again for the next group, and this repeats until a group has words or Root_Q reaches
    // eof. Skipped groups never update the position display.
    if (Word_Timer->isActive() && m_dm.RootWord_Q->isEmpty()) {
        groups->next(); // a run skips groups without words
        return;
    }
    // For example, the third of 42 groups shows as ShowPosition(3, 42).
    ShowPosition(groups->recNo(), groups->recordCount());
}

void TMain_Frm::RootWord_QAfterScroll()
{
    TDataSet *words = m_dm.RootWord_Q;
    // Past the last word of a group, Root_Q moves to the next group, and its after-scroll handler
    // loads that group's words.
    if (words->eof()) {
        m_dm.Root_Q->next();
        return;
    }
    // Only when the study view's source is this word query does scrolling count, draw and
    // pronounce the word. Otherwise browsing leaves the study view as it is.
    if (m_dm.Word_DS->dataSet() == words) {
        m_session->countShowing();
        DrawWord();
        PronounceCurrentWord();
    }
}

void TMain_Frm::RootJump_EdtKeyUp()
{
    EnsurePage(Root_TS);
    QString text = RootJump_Edt->text();
    // For the Suffix class a leading '-' is added, so typing "ing" searches for "-ing". This
    // happens before the empty check, so an empty box is searched as "-".
    if (MorphemeItem() == 2 && !text.startsWith(QLatin1Char('-')))
        text.prepend(QLatin1Char('-'));
    if (text.isEmpty() || !m_dm.Root_Q->isOpen())
        return;
    // The search matches the start of FactorString, and it beeps when no group begins with the
    // text.
    if (!m_dm.Root_Q->locatePrefix(QStringLiteral("FactorString"), text))
        Beep();
}

void TMain_Frm::ListSameRootWords()
{
    EnsurePage(Root_TS);
    // This works only while the study view shows Word_Q itself and that query is open.
    if (m_dm.Word_DS->dataSet() != m_dm.Word_Q || !m_dm.Word_Q->isOpen())
        return;
    // A recNo of 0 or less means there is no current record, so the root stays empty.
    const QString root =
        m_dm.Word_Q->recNo() > 0 ? m_dm.Word_Q->text(WordField::Root).trimmed() : QString();
    // The query is closed before the empty-root check, so a word without a root leaves the grid
    // empty rather than showing the last word's list.
    m_dm.SameRootWord_Q->close();
    if (root.isEmpty())
        return;
    m_dm.SameRootWord_Q->setSql(sameRootWordsQuery(root));
    m_dm.SameRootWord_Q->open();
}

} // namespace lex
