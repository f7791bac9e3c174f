/*
 * Builds the search tab's widgets and runs a search when Enter is released in the edit. The grid,
 * the three field labels and the eight read-only check boxes are all bound to the data module's
 * Query_DS, so they show whatever rows the data module's search leaves there. The number of rows
 * found is then read from Query_Q for Fund_Lab. The edit's key events pass through eventFilter,
 * which hands presses to SearchWord_EdtKeyPress and non-repeated releases to SearchWord_EdtKeyUp.
 * Everything the page does outside itself, such as opening a word, pronouncing it or reporting an
 * error, goes through the TSearchContext it was given.
 */
#include "tools/uSearchPage.h"

#include "widgets/uNamed.h"

#include "widgets/uDBGrid.h"
#include "widgets/uDesktop.h"
#include "data/uDataSource.h"
#include "data/uSqlite.h"
#include "data/uWordDM.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace lex {

namespace {

// Both the main Return key and the keypad Enter count, so either one starts a search.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

// ------------------------------------------------------------------ page

TSearchPage::TSearchPage(TSearchContext context, QWidget *parent)
    : QWidget(parent), m_context(std::move(context))
{
    buildControls();
}

void TSearchPage::buildControls()
{
    // Without a data module every data control is bound to null, so the page is built but stays
    // empty; the slots below check dm for the same case.
    TDataSource *source = m_context.dm ? m_context.dm->Query_DS : nullptr;

    SearchScope_Lab = named(new QLabel(tr("Search in the total word set by Word, Word Pattern"), this),
                            "SearchScope_Lab");
    SearchLocalScope_Lab = named(new QLabel(tr("or  the keyword in Local Definition"), this),
                                 "SearchLocalScope_Lab");
    SearchWord_Edt = named(new QLineEdit(this), "SearchWord_Edt");
    SearchWord_Edt->setAccessibleName(QStringLiteral("Search for"));
    SearchWord_Edt->setToolTip(tr("e.g.:    book, *oo*,  pre*;   n.* ,  adj.* ;   even local characters  :)"
                                  "         then press the Enter key"));
    SearchWord_Edt->setProperty("keepsNavigationKeys", true);
    // Filtering the edit's events lets the page swallow Enter's press and run the search on its
    // release (see eventFilter).
    SearchWord_Edt->installEventFilter(this);

    SearchWord_DBGrid = named(new TDBGrid(this), "SearchWord_DBGrid");

    SearchWord_DBGrid->setAccessibleName(QStringLiteral("Words found"));
    SearchWord_DBGrid->setDataSource(source);
    // Of the three columns only Word passes true, and the English column is given a width of 0.
    SearchWord_DBGrid->setColumns({{QStringLiteral("Word"), tr("Word"), true, 140},
                                   {QStringLiteral("NativeMeanings"), tr("Local Definition"), false, 220},
                                   {QStringLiteral("EnglishMeanings"), tr("English Definition"), false, 0}});
    connect(SearchWord_DBGrid, &QAbstractItemView::clicked, this, &TSearchPage::SearchWord_DBGridCellClick);
    // openWord is optional; when the main window gave none, a chosen word is dropped.
    connect(SearchWord_DBGrid, &TDBGrid::wordChosen, this, [this](const QString &word) {
        if (m_context.openWord)
            m_context.openWord(word);
    });
    // Unlike the other context members, desktop is used without a check, so it must be set before
    // the grid can report an error.
    connect(SearchWord_DBGrid, &TDBGrid::errorOccurred, this, [this](const QString &message) {
        m_context.desktop->showError(this, message);
    });

    Fund_Lab = named(new QLabel(tr("Found: 0 words"), this), "Fund_Lab");

    // Each text label shows one field of the current row of the shared source.
    auto fieldLabel = [&](const char *name, const QString &field) {
        auto *label = named(new TDBText(this), name);
        label->setDataSource(source, field);
        return label;
    };
    WordFrequencyLevel_DBText = fieldLabel("WordFrequencyLevel_DBText", QStringLiteral("WordFrequencyLevel"));
    ShowCount_DBText = fieldLabel("ShowCount_DBText", QStringLiteral("ShowCount"));
    GREFrequency_DBText = fieldLabel("GREFrequency_DBText", QStringLiteral("GREFrequency"));

    auto *lists = named(new QGroupBox(this), "SearchLists_Grp");
    auto *listGrid = new QGridLayout(lists);
    int item = 0;
    // item counts the boxes placed so far and lays them out two to a row: item 0 goes to (0,0), 1
    // to (0,1), 2 to (1,0), and the eighth box, CET_4, to (3,1).
    auto check = [&](const char *name, const QString &caption, const QString &field) {
        auto *box = named(new TDBCheckBox(caption, lists), name);
        // Read-only, so each box only shows whether the current row is in that list.
        box->setReadOnly(true);
        box->setDataSource(source, field);
        listGrid->addWidget(box, item / 2, item % 2);
        ++item;
        return box;
    };
    Barron_DBChk = check("Barron_DBChk", tr("Barron"), QStringLiteral("IsInBarronEnglish"));
    TaiSha_DBChk = check("TaiSha_DBChk", tr("TaiSha"), QStringLiteral("IsInTaiSha"));
    Rainbow_DBChk = check("Rainbow_DBChk", tr("Rainbow"), QStringLiteral("IsInRainbowBible"));
    GMAT_DBChk = check("GMAT_DBChk", tr("GMAT"), QStringLiteral("IsInGMAT"));
    SAT_DBChk = check("SAT_DBChk", tr("SAT"), QStringLiteral("IsInSAT5000Words"));
    TOEFL_DBChk = check("TOEFL_DBChk", tr("TOEFL"), QStringLiteral("IsInTOEFL"));
    CET_6_DBChk = check("CET_6_DBChk", tr("CET_6"), QStringLiteral("IsInCET_6"));
    CET_4_DBChk = check("CET_4_DBChk", tr("CET_4"), QStringLiteral("IsInCET_4"));

    auto *fields = new QFormLayout;
    // Named, so that a language file can give their captions.
    fields->addRow(named(new QLabel(tr("Frequency Band: ")), "SearchFrequency_Lab"), WordFrequencyLevel_DBText);
    fields->addRow(named(new QLabel(tr("Show Times: ")), "SearchShowTimes_Lab"), ShowCount_DBText);
    fields->addRow(named(new QLabel(tr("GRE Test Count:")), "SearchGRECount_Lab"), GREFrequency_DBText);

    auto *side = new QVBoxLayout;
    side->addWidget(Fund_Lab);
    side->addLayout(fields);
    side->addWidget(lists);
    side->addStretch(1);

    auto *scope = new QVBoxLayout;
    scope->setSpacing(0);
    scope->addWidget(SearchScope_Lab);
    scope->addWidget(SearchLocalScope_Lab);
    auto *top = new QHBoxLayout;
    top->addLayout(scope);
    top->addWidget(SearchWord_Edt, 1);

    auto *body = new QHBoxLayout;
    body->addWidget(SearchWord_DBGrid, 1);
    body->addLayout(side);

    // Because this layout is given the page, it becomes the page's own layout, and the nested
    // layouts are reparented as they are added.
    auto *page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addLayout(body, 1);
}

// Only the edit's events are handled. For a key press the returned value decides whether the edit
// sees it, so Enter is swallowed while other keys type as usual. Auto-repeated releases are
// ignored, so holding Enter down searches only once.
bool TSearchPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SearchWord_Edt) {
        if (event->type() == QEvent::KeyPress)
            return SearchWord_EdtKeyPress(static_cast<QKeyEvent *>(event)->key());
        if (event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!key->isAutoRepeat())
                SearchWord_EdtKeyUp(key->key());
        }
    }
    // Every other event, including the edit's releases, goes on to the default filter and so still
    // reaches the edit.
    return QWidget::eventFilter(watched, event);
}

bool TSearchPage::SearchWord_EdtKeyPress(int key)
{
    return isEnter(key);
}

void TSearchPage::SearchWord_EdtKeyUp(int key)
{
    // The emptiness test comes before trimming, so text made only of blanks is still passed on, as
    // an empty string.
    if (!isEnter(key) || SearchWord_Edt->text().isEmpty() || !m_context.dm)
        return;
    try {
        // greMark is optional; when it is absent the search is made with false.
        m_context.dm->SearchWords(SearchWord_Edt->text().trimmed(), m_context.greMark && m_context.greMark());
    } catch (const DbError &e) {
        m_context.desktop->showError(this, e.message());
        return;
    }
    // The count comes from Query_Q after the search, for example "Found: 12 Words".
    Fund_Lab->setText(tr("Found: %1 Words").arg(m_context.dm->Query_Q->recordCount()));
}

void TSearchPage::SearchWord_DBGridCellClick(const QModelIndex &index)
{
    // Nothing is pronounced for a click on an empty spot, for a query that is closed, or while no
    // record is current (recNo below 1).
    TDataSet *ds = m_context.dm ? m_context.dm->Query_Q : nullptr;
    if (!index.isValid() || !ds || !ds->isOpen() || ds->recNo() < 1)
        return;
    if (m_context.pronounceRecord)
        m_context.pronounceRecord(ds);
}

} // namespace lex
