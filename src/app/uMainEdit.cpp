// The Edit tab (the current record's fields, marked as edited when typed
// into) and the List tab (the current set as a grid).

#include "app/uMain.h"
#include "data/uWordFields.h"
#include "widgets/uLazyIcon.h"
#include "widgets/uNamed.h"

#include "widgets/uDBControls.h"
#include "widgets/uDBGrid.h"
#include "settings/uSettings.h"
#include "data/uWordDM.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace lex {

void TMain_Frm::buildEditTab()
{
    // Rows: 0 morphemes, 1–4 the definitions, tips and examples, 5 the list boxes, 6 the
    // navigator.
    auto *grid = new QGridLayout(Edit_TS);
    // Each edit is named, bound to one field of Word_DS, given the keepsNavigationKeys property,
    // and reports typing to DoOnFieldChange so the record is marked as edited.
    auto edit = [this](const char *name, const char *field, const char *hint) {
        auto *e = named(new TDBEdit(Edit_TS), name);
        e->setToolTip(QString::fromLatin1(hint));
        e->setDataSource(m_dm.Word_DS, QString::fromLatin1(field));
        e->setProperty("keepsNavigationKeys", true);
        connect(e, &TDBEdit::edited, this, &TMain_Frm::DoOnFieldChange);
        return e;
    };
    MorphemeList_Lab = named(new QLabel(QStringLiteral("Morpheme :"), Edit_TS), "MorphemeList_Lab");
    // QLabel has no click signal, so the window filters the label's events to react to a click.
    MorphemeList_Lab->installEventFilter(this);
    MorphemeList_Lab->setToolTip(QStringLiteral("Click to show or hide the phonetic symbols and the edited mark"));
    auto *morphemes = new QHBoxLayout;
    // The six edits are assigned to their members inside the initializer list, so each is both
    // stored and added to the row in this order.
    for (TDBEdit *e : {FirstPrefix_DBEdit = edit("FirstPrefix_DBEdit", "Prefix", "First Prefix"),
                       SecondPrefix_DBEdit = edit("SecondPrefix_DBEdit", "Prefix_", "Second Prefix"),
                       FirstRoot_DBEdit = edit("FirstRoot_DBEdit", "Root", "First Root"),
                       SecondRoot_DBEdit = edit("SecondRoot_DBEdit", "Root_", "Second Root"),
                       FirstSuffix_DBEdit = edit("FirstSuffix_DBEdit", "Suffix_", "First Suffix"),
                       SecondSuffix_DBEdit = edit("SecondSuffix_DBEdit", "Suffix", "Second Suffix")})
        morphemes->addWidget(e);
    // The phonetic edit and the edited mark start hidden; MorphemeList_LabClick shows or hides
    // both together.
    PhoneticSymbol_DBEdit = edit("PhoneticSymbol_DBEdit", "PhoneticSymbol", "Phonetic Symbols");
    PhoneticSymbol_DBEdit->hide();
    IsChanged_DBText = named(new TDBText(Edit_TS), "IsChanged_DBText");
    IsChanged_DBText->setToolTip(QStringLiteral("Has Been Changed"));
    IsChanged_DBText->setDataSource(m_dm.Word_DS, WordField::IsChanged);
    IsChanged_DBText->hide();
    morphemes->addWidget(PhoneticSymbol_DBEdit);
    morphemes->addWidget(IsChanged_DBText);
    grid->addWidget(MorphemeList_Lab, 0, 0);
    grid->addLayout(morphemes, 0, 1);

    // An empty hint leaves these edits with an empty tooltip.
    EnglishMeanings_DBEdit = edit("EnglishMeanings_DBEdit", "EnglishMeanings", "");
    NativeMeanings_DBEdit = edit("NativeMeanings_DBEdit", "NativeMeanings", "");
    MemoryHelp_DBEdit = edit("MemoryHelp_DBEdit", "MemoryHelp", "");
    // The memo is built by hand because the lambda only makes one-line edits, but it gets the same
    // property and the same edited connection.
    Example_DBMemo = named(new TDBMemo(Edit_TS), "Example_DBMemo");
    Example_DBMemo->setDataSource(m_dm.Word_DS, WordField::ExampleItems);
    Example_DBMemo->setProperty("keepsNavigationKeys", true);
    connect(Example_DBMemo, &TDBMemo::edited, this, &TMain_Frm::DoOnFieldChange);
    grid->addWidget(named(new QLabel(QStringLiteral("English Definition :"), Edit_TS), "EnglishDefinition_Lab"), 1, 0);
    grid->addWidget(EnglishMeanings_DBEdit, 1, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("Local Definition :"), Edit_TS), "LocalDefinition_Lab"), 2, 0);
    grid->addWidget(NativeMeanings_DBEdit, 2, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("Remember Tips : "), Edit_TS), "RememberTips_Lab"), 3, 0);
    grid->addWidget(MemoryHelp_DBEdit, 3, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("Examples :"), Edit_TS), "Examples_Lab"), 4, 0, Qt::AlignTop);
    grid->addWidget(Example_DBMemo, 4, 1);
    // Only the examples row stretches, so extra height goes to the memo.
    grid->setRowStretch(4, 1);

    auto *lists = new QHBoxLayout;
    // List boxes are bound to their fields but not connected to DoOnFieldChange, so ticking one
    // does not set the edited mark.
    auto box = [this, lists](const char *name, const char *field, const QString &caption) {
        auto *c = named(new TDBCheckBox(caption, Edit_TS), name);
        c->setDataSource(m_dm.Word_DS, QString::fromLatin1(field));
        lists->addWidget(c);
        return c;
    };
    // Captions come from the learner's list names; a missing name yields an empty caption through
    // QList::value.
    UserList1_Chk = box("UserList1_Chk", "IsInUserList1", m_settings.UserListNames.value(0));
    UserList2_Chk = box("UserList2_Chk", "IsInUserList2", m_settings.UserListNames.value(1));
    UserList3_Chk = box("UserList3_Chk", "IsInUserList3", m_settings.UserListNames.value(2));
    UserList4_Chk = box("UserList4_Chk", "IsInUserList4", m_settings.UserListNames.value(3));
    // The boxes with fixed captions are not kept in members.
    box("IsInBarronEnglish_DBChk", "IsInBarronEnglish", QStringLiteral("GRE Barron"));
    box("IsInGMAT_DBChk", "IsInGMAT", QStringLiteral("GMAT"));
    box("IsInTOEFL_DBChk", "IsInTOEFL", QStringLiteral("TOEFL"));
    box("IsInSAT_DBCheckBox1", "IsInSAT5000Words", QStringLiteral("SAT"));
    box("DBCheckBox18", "IsInCET_4", QStringLiteral("CET_4"));
    box("DBCheckBox19", "IsInCET_6", QStringLiteral("CET_6"));
    lists->addStretch(1);
    // The list row spans both grid columns, under labels and fields alike.
    grid->addLayout(lists, 5, 0, 1, 2);

    // The navigator.
    auto *nav = named(new QWidget(Edit_TS), "Root_Nav");
    auto *navRow = new QHBoxLayout(nav);
    navRow->setContentsMargins(0, 0, 0, 0);
    struct Button {
        const char *name, *hint;
        QStyle::StandardPixmap icon;
        std::function<void()> action;
    };
    // The data set is looked up again on each click, so the buttons act on whatever Word_DS holds
    // at that moment.
    auto source = [this] { return m_dm.Word_DS->dataSet(); };
    const Button buttons[] = {
        {"NavFirst_Btn", "First word", QStyle::SP_MediaSkipBackward, [source] { source()->first(); }},
        {"NavPrior_Btn", "Prior word", QStyle::SP_MediaSeekBackward, [source] { source()->prior(); }},
        {"NavNext_Btn", "Next word", QStyle::SP_MediaSeekForward, [source] { source()->next(); }},
        {"NavLast_Btn", "Last word", QStyle::SP_MediaSkipForward, [source] { source()->last(); }},
        {"NavPost_Btn", "Post edit", QStyle::SP_DialogApplyButton, [source] { source()->post(); }},
        {"NavCancel_Btn", "Cancel edit", QStyle::SP_DialogCancelButton, [source] { source()->cancel(); }},
    };
    for (const Button &b : buttons) {
        auto *t = named(new QToolButton(nav), b.name);
        t->setIcon(LazyStandardIcon(b.icon));
        t->setToolTip(QString::fromLatin1(b.hint));
        // The action is copied out of the loop's element so the click lambda keeps its own copy
        // after the array is gone.
        const auto action = b.action;
        connect(t, &QToolButton::clicked, this, [this, action, source] {
            // Database errors are shown by guarded and the window goes on; with no open data set a
            // click does nothing.
            guarded([&] {
                if (source() && source()->isOpen())
                    action();
            });
        });
        navRow->addWidget(t);
    }
    navRow->addStretch(1);
    grid->addWidget(nav, 6, 0, 1, 2);
}

void TMain_Frm::buildListTab()
{
    auto *layout = new QVBoxLayout(WordList_TS);
    layout->setContentsMargins(2, 2, 2, 2);
    WordList_DBGrid = named(new TDBGrid(WordList_TS), "WordList_DBGrid");
    WordList_DBGrid->setDataSource(m_dm.Word_DS);
    QList<TGridColumn> columns = {
        {QString(), QStringLiteral("WordNo"), false, 50},
        {QStringLiteral("LearnLevel"), QStringLiteral("L. Level"), false, 60, true, Qt::AlignCenter},
        {QStringLiteral("Word"), QStringLiteral(" Word"), true, 130, true},
        {QStringLiteral("EnglishMeanings"), QStringLiteral(" English Definition"), false, 260},
        {QStringLiteral("NativeMeanings"), QStringLiteral(" Local Definition"), false, 200},
        {QStringLiteral("ShowCount"), QStringLiteral("L.Times"), false, 60, false, Qt::AlignRight | Qt::AlignVCenter},
    };
    WordList_DBGrid->setColumns(columns);
    // A click on a column title sorts the grid by that column.
    WordList_DBGrid->setSortable(true, [this](int column) { WordList_DBGridTitleClick(column); });
    // The grid asks for each row's colour through this callback, so rows are coloured by their own
    // level, not by the current record's.
    WordList_DBGrid->dataModel()->rowColour = [this](int row) { return WordList_DBGridDrawColumnCell(row); };
    layout->addWidget(WordList_DBGrid);
}

void TMain_Frm::WordList_DBGridTitleClick(int column) { WordList_DBGrid->sortByColumn(column); }

// An invalid QColor means no level colour is set. Levels starting with A, B or C each get their
// own colour and any other non-empty level gets black; for example "B2" takes the B colour.
QColor TMain_Frm::WordList_DBGridDrawColumnCell(int row) const
{
    const TDataSet *ds = m_dm.Word_DS->dataSet();
    // Without a LearnLevel field, or with no data set, no row is coloured.
    if (!ds || !ds->hasField(WordField::LearnLevel))
        return QColor();
    const QString level = ds->valueAt(row, ds->fieldIndex(QStringLiteral("LearnLevel"))).toString();
    if (level.isEmpty())
        return QColor();
    if (level.startsWith(QLatin1Char('A')))
        return QColor(0, 128, 0);
    if (level.startsWith(QLatin1Char('B')))
        return QColor(100, 100, 100);
    if (level.startsWith(QLatin1Char('C')))
        return QColor(238, 78, 0);
    return QColor(0, 0, 0);
}

void TMain_Frm::DoOnFieldChange()
{
    // Only typing marks a word as edited: moving merely shows another record.
    TDataSet *q = m_dm.Word_Q;
    // Only a record already being edited, whose IsChanged field can be written, gets the mark. A
    // record merely moved to stays in browse state and is left unmarked.
    if (q->state() == DataSetState::Edit && q->canModify(WordField::IsChanged))
        q->setValue(WordField::IsChanged, true);
}

void TMain_Frm::MorphemeList_LabClick()
{
    // Both controls take the opposite of the phonetic edit's visibility, so they always show or
    // hide together.
    const bool show = !PhoneticSymbol_DBEdit->isVisible();
    PhoneticSymbol_DBEdit->setVisible(show);
    IsChanged_DBText->setVisible(show);
}

} // namespace lex
