/*
 * Builds the word window's Edit and List tabs lazily. Each page object exists from the start, and
 * ensureBuilt creates its controls once, on first use, then passes the tab to the context's built
 * callback. Controls bind to fields of the data module's Word_DS. Typing into an edit box or the
 * examples memo calls DoOnFieldChange, which sets IsChanged while the query is in Edit state. The
 * Edit page's navigator buttons run data set moves through the context's guarded wrapper, and the
 * List page shows the set in a sortable grid with rows coloured by learning level.
 */
#include "app/uEditPages.h"

#include "data/uDataSource.h"
#include "data/uWordDM.h"
#include "data/uWordFields.h"
#include "widgets/uDBControls.h"
#include "widgets/uDBGrid.h"
#include "widgets/uLazyIcon.h"
#include "widgets/uLookMenu.h"
#include "widgets/uNamed.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace lex {

TEditPage::TEditPage(TEditPageContext context, QWidget *tab)
    : QObject(tab), m_context(std::move(context)), Edit_TS(tab)
{
}

// m_built is set before build runs, so a call that re-enters ensureBuilt during building returns
// at once instead of building twice.
void TEditPage::ensureBuilt()
{
    if (m_built)
        return;
    m_built = true;
    build();
    // "Font..." and "Color..." on every memo and edit box bound to a field.
    for (QWidget *w : Edit_TS->findChildren<QWidget *>())
        if (qobject_cast<TDBEdit *>(w) || qobject_cast<TDBMemo *>(w))
            attachLookMenu(w, *m_context.desktop);
    if (m_context.built)
        m_context.built({Edit_TS});
}

void TEditPage::build()
{
    // The lambdas below capture this reference and outlive build, so the data module must outlive
    // the page's controls.
    TWord_DM &dm = *m_context.dm;
    // The page scrolls rather than widen the window when it is narrower
    // than the controls.
    auto *outer = new QVBoxLayout(Edit_TS);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = named(new QScrollArea(Edit_TS), "Edit_Scroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    QWidget *page = named(new QWidget, "Edit_Pnl");

    auto *grid = new QGridLayout(page);
    // A screen reader calls each box by its hint or by the label beside it.
    auto edit = [this, page, &dm](const char *name, const char *field, const char *hint) {
        auto *e = named(new TDBEdit(page), name);
        e->setToolTip(QString::fromLatin1(hint));
        e->setAccessibleName(QString::fromLatin1(hint));
        e->setDataSource(dm.Word_DS, QString::fromLatin1(field));
        e->setProperty("keepsNavigationKeys", true);
        connect(e, &TDBEdit::edited, this, [&dm] { DoOnFieldChange(dm); });
        return e;
    };
    MorphemeList_Lab = named(new QLabel(QStringLiteral("Morpheme :"), page), "MorphemeList_Lab");
    // Clicks on the label are taken through eventFilter, since a QLabel has no click signal.
    MorphemeList_Lab->installEventFilter(this);
    MorphemeList_Lab->setToolTip(QStringLiteral("Click to show or hide the phonetic symbols and the edited mark"));
    auto *morphemes = new QHBoxLayout;
    for (TDBEdit *e : {edit("FirstPrefix_DBEdit", "Prefix", "First Prefix"),
                       edit("SecondPrefix_DBEdit", "Prefix_", "Second Prefix"),
                       edit("FirstRoot_DBEdit", "Root", "First Root"), edit("SecondRoot_DBEdit", "Root_", "Second Root"),
                       edit("FirstSuffix_DBEdit", "Suffix_", "First Suffix"),
                       edit("SecondSuffix_DBEdit", "Suffix", "Second Suffix")})
        morphemes->addWidget(e);
    PhoneticSymbol_DBEdit = edit("PhoneticSymbol_DBEdit", "PhoneticSymbol", "Phonetic Symbols");
    // The box is hidden at first; MorphemeList_LabClick shows or hides it together with the edited
    // mark.
    PhoneticSymbol_DBEdit->hide();
    IsChanged_DBText = named(new TDBText(page), "IsChanged_DBText");
    IsChanged_DBText->setToolTip(QStringLiteral("Has Been Changed"));
    IsChanged_DBText->setDataSource(dm.Word_DS, WordField::IsChanged);
    IsChanged_DBText->hide();
    morphemes->addWidget(PhoneticSymbol_DBEdit);
    morphemes->addWidget(IsChanged_DBText);
    grid->addWidget(MorphemeList_Lab, 0, 0);
    grid->addLayout(morphemes, 0, 1);

    Example_DBMemo = named(new TDBMemo(page), "Example_DBMemo");
    Example_DBMemo->setDataSource(dm.Word_DS, WordField::ExampleItems);
    Example_DBMemo->setProperty("keepsNavigationKeys", true);
    connect(Example_DBMemo, &TDBMemo::edited, this, [&dm] { DoOnFieldChange(dm); });
    grid->addWidget(named(new QLabel(QStringLiteral("English Definition :"), page), "EnglishDefinition_Lab"), 1, 0);
    // An empty hint leaves the tooltip and accessible name empty. These boxes get their accessible
    // names from the table further down.
    grid->addWidget(edit("EnglishMeanings_DBEdit", "EnglishMeanings", ""), 1, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("Local Definition :"), page), "LocalDefinition_Lab"), 2, 0);
    grid->addWidget(edit("NativeMeanings_DBEdit", "NativeMeanings", ""), 2, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("Remember Tips : "), page), "RememberTips_Lab"), 3, 0);
    grid->addWidget(edit("MemoryHelp_DBEdit", "MemoryHelp", ""), 3, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("Examples :"), page), "Examples_Lab"), 4, 0, Qt::AlignTop);
    grid->addWidget(Example_DBMemo, 4, 1);
    grid->setRowStretch(4, 1);
    // Boxes built with an empty hint get their accessible names here, looked up by object name.
    // The names in this table must match those given above, or findChild returns null.
    const QPair<const char *, const char *> unlabelled[] = {
        {"EnglishMeanings_DBEdit", "English definition"}, {"NativeMeanings_DBEdit", "Local definition"},
        {"MemoryHelp_DBEdit", "Remember tips"}, {"Example_DBMemo", "Examples"}};
    for (const auto &[name, said] : unlabelled)
        page->findChild<QWidget *>(QLatin1String(name))->setAccessibleName(QString::fromLatin1(said));

    // The learner's lists on one row, the published ones on the next.
    auto *ownLists = new QHBoxLayout;
    auto *publishedLists = new QHBoxLayout;
    auto box = [page, &dm](QHBoxLayout *row, const char *name, const char *field, const QString &caption) {
        auto *c = named(new TDBCheckBox(caption, page), name);
        c->setDataSource(dm.Word_DS, QString::fromLatin1(field));
        row->addWidget(c);
        return c;
    };
    // Without a userListNames callback the list is empty, and value() then yields an empty caption
    // for each of the four boxes.
    const QStringList names = m_context.userListNames ? m_context.userListNames() : QStringList();
    // m_userLists keeps the four boxes in list order, and setUserListNames matches names to them
    // by that index.
    m_userLists = {box(ownLists, "UserList1_Chk", "IsInUserList1", names.value(0)),
                   box(ownLists, "UserList2_Chk", "IsInUserList2", names.value(1)),
                   box(ownLists, "UserList3_Chk", "IsInUserList3", names.value(2)),
                   box(ownLists, "UserList4_Chk", "IsInUserList4", names.value(3))};
    ownLists->addStretch(1);
    box(publishedLists, "IsInBarronEnglish_DBChk", "IsInBarronEnglish", QStringLiteral("GRE Barron"));
    box(publishedLists, "IsInGMAT_DBChk", "IsInGMAT", QStringLiteral("GMAT"));
    box(publishedLists, "IsInTOEFL_DBChk", "IsInTOEFL", QStringLiteral("TOEFL"));
    box(publishedLists, "IsInSAT_DBCheckBox1", "IsInSAT5000Words", QStringLiteral("SAT"));
    box(publishedLists, "DBCheckBox18", "IsInCET_4", QStringLiteral("CET_4"));
    box(publishedLists, "DBCheckBox19", "IsInCET_6", QStringLiteral("CET_6"));
    publishedLists->addStretch(1);
    grid->addLayout(ownLists, 5, 0, 1, 2);
    grid->addLayout(publishedLists, 6, 0, 1, 2);

    // The navigator.
    auto *nav = named(new QWidget(page), "Root_Nav");
    auto *navRow = new QHBoxLayout(nav);
    navRow->setContentsMargins(0, 0, 0, 0);
    struct Button {
        const char *name, *hint;
        QStyle::StandardPixmap icon;
        // Each button holds a pointer to a TDataSet member, so one connect loop serves all six
        // actions.
        void (TDataSet::*action)();
    };
    const Button buttons[] = {
        {"NavFirst_Btn", "First word", QStyle::SP_MediaSkipBackward, &TDataSet::first},
        {"NavPrior_Btn", "Prior word", QStyle::SP_MediaSeekBackward, &TDataSet::prior},
        {"NavNext_Btn", "Next word", QStyle::SP_MediaSeekForward, &TDataSet::next},
        {"NavLast_Btn", "Last word", QStyle::SP_MediaSkipForward, &TDataSet::last},
        {"NavPost_Btn", "Post edit", QStyle::SP_DialogApplyButton, &TDataSet::post},
        {"NavCancel_Btn", "Cancel edit", QStyle::SP_DialogCancelButton, &TDataSet::cancel},
    };
    for (const Button &b : buttons) {
        auto *t = named(new QToolButton(nav), b.name);
        t->setIcon(LazyStandardIcon(b.icon));
        t->setToolTip(QString::fromLatin1(b.hint));
        t->setAccessibleName(QString::fromLatin1(b.hint));
        // The member pointer is copied out of b and captured by value, because b is a loop
        // reference that is gone by the time of the click.
        const auto action = b.action;
        connect(t, &QToolButton::clicked, this, [this, action, &dm] {
            m_context.guarded([&] {
                TDataSet *source = dm.Word_DS->dataSet();
                // The move runs only on an attached, open data set; otherwise the click does
                // nothing.
                if (source && source->isOpen())
                    (source->*action)();
            });
        });
        navRow->addWidget(t);
    }
    navRow->addStretch(1);
    grid->addWidget(nav, 7, 0, 1, 2);

    // Last, so that it shows the controls as it shows the page.
    scroll->setWidget(page);
    // The viewport and page are left unfilled so that the tab's own background shows through.
    scroll->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
}

bool TEditPage::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on the label toggles the fields, and that event is consumed. All
    // other events pass on unchanged.
    if (watched == MorphemeList_Lab && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        MorphemeList_LabClick();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TEditPage::DoOnFieldChange(TWord_DM &dm)
{
    TDataSet *q = dm.Word_Q;
    // The flag is set only in Edit state, so moving to another record never marks a word.
    // canModify skips the write when the field can't take it.
    if (q->state() == DataSetState::Edit && q->canModify(WordField::IsChanged))
        q->setValue(WordField::IsChanged, true);
}

void TEditPage::MorphemeList_LabClick()
{
    ensureBuilt();
    // The phonetic box's visibility decides both controls, so they stay in step: one click shows
    // both, the next hides both.
    const bool show = !PhoneticSymbol_DBEdit->isVisible();
    PhoneticSymbol_DBEdit->setVisible(show);
    IsChanged_DBText->setVisible(show);
}

void TEditPage::setUserListNames(const QStringList &names)
{
    // The loop stops at the shorter list, so extra names are ignored and unnamed boxes keep their
    // captions. Before build m_userLists is empty, so the call changes nothing.
    for (int i = 0; i < m_userLists.size() && i < names.size(); ++i)
        m_userLists[i]->setText(names[i]);
}

// ------------------------------------------------------------------ List

TWordListPage::TWordListPage(TWordListPageContext context, QWidget *tab)
    : QObject(tab), m_context(std::move(context)), WordList_TS(tab)
{
}

void TWordListPage::ensureBuilt()
{
    if (m_built)
        return;
    m_built = true;
    build();
    // The look menu is attached here because the grid exists only after build.
    attachLookMenu(WordList_DBGrid, *m_context.desktop);
    if (m_context.built)
        m_context.built({WordList_TS});
}

void TWordListPage::build()
{
    auto *layout = new QVBoxLayout(WordList_TS);
    layout->setContentsMargins(2, 2, 2, 2);
    WordList_DBGrid = named(new TDBGrid(WordList_TS), "WordList_DBGrid");
    WordList_DBGrid->setAccessibleName(QStringLiteral("Words of the set"));
    WordList_DBGrid->setDataSource(m_context.dm->Word_DS);
    // showLocalDefinition finds the NativeMeanings column by its field name, so that name must
    // stay as it is here.
    const QList<TGridColumn> columns = {
        {QString(), QStringLiteral("WordNo"), false, 50},
        {QStringLiteral("LearnLevel"), QStringLiteral("L. Level"), false, 60, true, Qt::AlignCenter},
        {QStringLiteral("Word"), QStringLiteral(" Word"), true, 130, true},
        {QStringLiteral("EnglishMeanings"), QStringLiteral(" English Definition"), false, 260},
        {QStringLiteral("NativeMeanings"), QStringLiteral(" Local Definition"), false, 200},
        {QStringLiteral("ShowCount"), QStringLiteral("L.Times"), false, 60, false, Qt::AlignRight | Qt::AlignVCenter},
    };
    WordList_DBGrid->setColumns(columns);
    // A title click goes through WordList_DBGridTitleClick, which builds the page if needed and
    // sorts on that column.
    WordList_DBGrid->setSortable(true, [this](int column) { WordList_DBGridTitleClick(column); });
    // The grid model asks for each row's colour while drawing, and an invalid QColor keeps the
    // grid's own colour.
    WordList_DBGrid->dataModel()->rowColour = [this](int row) { return WordList_DBGridDrawColumnCell(row); };
    layout->addWidget(WordList_DBGrid);
}

void TWordListPage::showLocalDefinition(bool shown)
{
    // Before build there is no grid, so the call does nothing, and the setting isn't kept for
    // later.
    if (m_built)
        WordList_DBGrid->setColumnShown(QStringLiteral("NativeMeanings"), shown);
}

void TWordListPage::WordList_DBGridTitleClick(int column)
{
    ensureBuilt();
    WordList_DBGrid->sortByColumn(column);
}

QColor TWordListPage::WordList_DBGridDrawColumnCell(int row) const
{
    const TDataSet *ds = m_context.dm->Word_DS->dataSet();
    // Without a data set or a LearnLevel field, the result is an invalid colour, which means the
    // default.
    if (!ds || !ds->hasField(WordField::LearnLevel))
        return QColor();
    // The value is read by row, not from the current record, so each drawn row gets its own
    // colour. Only the first letter counts, so "A2" and "A" look alike, and any other non-empty
    // level is black.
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

} // namespace lex
