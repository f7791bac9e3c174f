// The controls of the word-set dialog and how they are laid out for each mode.

#include "wordsets/uSelectWords.h"
#include "widgets/uLazyIcon.h"
#include "wordsets/uWordListCountDelegate.h"

#include "settings/uContrast.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace lex {

namespace {

// Builds a fixed-choice box. setCurrentText selects the item whose text matches current; when none
// matches, the box stays on the first item that addItems made current.
QComboBox *valueBox(const char *name, const QStringList &items, const QString &current)
{
    auto *box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    box->setCurrentText(current);
    return box;
}

// Twenty-one entries, "0" to "20", so a default such as "5" is found at index 5.
QStringList numbersUpTo20()
{
    QStringList numbers;
    for (int i = 0; i <= 20; ++i)
        numbers << QString::number(i);
    return numbers;
}

} // namespace

// Builds every control from top to bottom: the mode buttons, the stacked pages, the condition and
// order groups side by side, then the link and the buttons. It reads m_intersectionHidden and,
// through buildPairGroup, m_pairCaptions, so both must be set before it runs.
void TSelectWords_Frm::buildControls()
{
    setWindowTitle(tr("Select Word List"));
    auto *top = new QVBoxLayout(this);
    // The dialog always takes the size its contents ask for, so its height
    // follows the page area when the mode changes.
    top->setSizeConstraint(QLayout::SetFixedSize);

    SelectList_Rdo = new QRadioButton(tr("Select Word List From Database"));
    SelectList_Rdo->setObjectName(QStringLiteral("SelectList_Rdo"));
    SelectFile_Rdo = new QRadioButton(tr("Select Word List From File"));
    SelectFile_Rdo->setObjectName(QStringLiteral("SelectFile_Rdo"));
    SelectWords_Rdo = new QRadioButton(tr("Select Word List From Intersection"));
    SelectWords_Rdo->setObjectName(QStringLiteral("SelectWords_Rdo"));
    // The database list is the mode that stays ticked until another one is picked.
    SelectList_Rdo->setChecked(true);
    auto *modes = new QHBoxLayout;
    modes->addWidget(SelectList_Rdo);
    modes->addWidget(SelectFile_Rdo);
    modes->addWidget(SelectWords_Rdo);
    modes->addStretch(1);
    top->addLayout(modes);

    // layOutForMode switches pages with setCurrentWidget, so nothing depends on page indexes, and
    // the intersection page may be left out of the stack.
    Pages = new QStackedWidget;
    Pages->setObjectName(QStringLiteral("Pages"));
    Pages->addWidget(SelectWordList_TS = buildDatabasePage());
    Pages->addWidget(SelectWordListFile_TS = buildFilePage());
    // The intersection page is built even when hidden, so its check boxes, value boxes and group
    // pointers exist in both cases.
    SelectWords_TS = buildIntersectionPage();
    if (m_intersectionHidden) {
        // Kept out of the page area so it neither shows nor widens the dialog.
        SelectWords_TS->setParent(this);
        SelectWords_TS->hide();
        SelectWords_Rdo->hide();
    } else {
        Pages->addWidget(SelectWords_TS);
    }
    top->addWidget(Pages);

    auto *lower = new QHBoxLayout;
    lower->addWidget(buildConditionGroup(), 1);
    lower->addWidget(buildOrderGroup());
    top->addLayout(lower);

    // This is a plain label styled as a link. Its clicks reach the dialog through the event filter
    // installed below, not through a link handler.
    DownloadFromCenter_Lab =
        new QLabel(tr("Download more word lists from Lexomancer Word List Center "));
    DownloadFromCenter_Lab->setObjectName(QStringLiteral("DownloadFromCenter_Lab"));
    QFont linkFont = DownloadFromCenter_Lab->font();
    linkFont.setUnderline(true);
    DownloadFromCenter_Lab->setFont(linkFont);
    QPalette linkColours = DownloadFromCenter_Lab->palette();
    linkColours.setColor(QPalette::WindowText, ReadableOn(Qt::blue, linkColours.color(QPalette::Window)));
    DownloadFromCenter_Lab->setPalette(linkColours);
    DownloadFromCenter_Lab->setCursor(Qt::PointingHandCursor);
    DownloadFromCenter_Lab->installEventFilter(this);

    OK_Btn = new QPushButton(tr("&OK"));
    OK_Btn->setObjectName(QStringLiteral("OK_Btn"));
    // As the default button, OK is pressed by Enter anywhere in the dialog.
    OK_Btn->setDefault(true);
    Cancel_Btn = new QPushButton(tr("Cancel"));
    Cancel_Btn->setObjectName(QStringLiteral("Cancel_Btn"));
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(OK_Btn, QDialogButtonBox::AcceptRole);
    buttons->addButton(Cancel_Btn, QDialogButtonBox::RejectRole);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(DownloadFromCenter_Lab);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    top->addLayout(bottom);
}

// One labelled line holds the list box, the word count of the shown list and the help button.
QWidget *TSelectWords_Frm::buildDatabasePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("SelectWordList_TS"));
    WordList_Cbo = new QComboBox;
    WordList_Cbo->setObjectName(QStringLiteral("WordList_Cbo"));
    WordList_Cbo->setPlaceholderText(tr("(choose a list)"));
    // The delegate is owned by the box and changes only how rows are drawn, so the item text stays
    // the bare list name.
    WordList_Cbo->setItemDelegate(new WordListCountDelegate(WordList_Cbo));
    WordCount_Lab = new QLabel;
    WordCount_Lab->setObjectName(QStringLiteral("WordCount_Lab"));
    Help_Btn = new QToolButton;
    Help_Btn->setObjectName(QStringLiteral("Help_Btn"));
    Help_Btn->setToolTip(tr("About Lexomancer Word Lists"));
    Help_Btn->setText(QStringLiteral("?"));
    Help_Btn->setIcon(LazyStandardIcon(QStyle::SP_MessageBoxQuestion));
    Help_Btn->setAutoRaise(true);
    auto *label = new QLabel(tr("Word List:"));
    label->setObjectName(QStringLiteral("WordList_Lab"));
    label->setBuddy(WordList_Cbo);

    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    // Rows 0 and 2 stretch around the single row 1. When layOutForMode makes the page taller than
    // that row, the line sits in the middle; column 1 stretches so the box takes the spare width.
    grid->setRowStretch(0, 1);
    grid->addWidget(label, 1, 0);
    grid->addWidget(WordList_Cbo, 1, 1);
    grid->addWidget(WordCount_Lab, 1, 2);
    grid->addWidget(Help_Btn, 1, 3);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget *TSelectWords_Frm::buildFilePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("SelectWordListFile_TS"));
    WordListFileName_Cbo = new QComboBox;
    WordListFileName_Cbo->setObjectName(QStringLiteral("WordListFileName_Cbo"));
    // The box is editable so a path can be typed. NoInsert keeps typed text out of the item list
    // when Enter is pressed.
    WordListFileName_Cbo->setEditable(true);
    WordListFileName_Cbo->setInsertPolicy(QComboBox::NoInsert);
    WordListFile_Btn = new QToolButton;
    WordListFile_Btn->setObjectName(QStringLiteral("WordListFile_Btn"));
    WordListFile_Btn->setToolTip(tr("Open..."));
    WordListFile_Btn->setText(QStringLiteral("..."));
    WordListFile_Btn->setIcon(LazyStandardIcon(QStyle::SP_DirOpenIcon));
    WordListFile_Btn->setAutoRaise(true);
    auto *label = new QLabel(tr("Word List File:"));
    label->setObjectName(QStringLiteral("WordListFile_Lab"));
    label->setBuddy(WordListFileName_Cbo);

    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setRowStretch(0, 1);
    grid->addWidget(label, 1, 0);
    grid->addWidget(WordListFileName_Cbo, 1, 1);
    grid->addWidget(WordListFile_Btn, 1, 2);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget *TSelectWords_Frm::buildIntersectionPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("SelectWords_TS"));
    SelectAll_Chk = new QCheckBox(tr("Select All  ( >20000 Words )"));
    SelectAll_Chk->setObjectName(QStringLiteral("SelectAll_Chk"));

    auto *groups = new QHBoxLayout;
    // Each list gives pair numbers in display order, and those numbers index intersectionPairs(),
    // m_pairCaptions and the three pointer arrays. Across the three calls, 0 to 18 appear once
    // each, so every one of those array slots is filled.
    QGroupBox *second =
        buildPairGroup(tr(" English as Second Language "), {15, 16, 17, 18, 1, 2, 14, 3});
    QGroupBox *advanced = buildPairGroup(tr(" Advanced English "), {13, 4, 0, 7, 6, 8, 5});
    QGroupBox *mine = buildPairGroup(tr(" My Word Lists  "), {9, 10, 11, 12});
    second->setObjectName(QStringLiteral("SecondLanguage_Grp"));
    advanced->setObjectName(QStringLiteral("AdvancedEnglish_Grp"));
    mine->setObjectName(QStringLiteral("MyWordLists_Grp"));
    groups->addWidget(second);
    groups->addWidget(advanced);
    groups->addWidget(mine);
    // "Select All" takes every word, so the pairs have no say while it is ticked.
    for (QGroupBox *g : {second, advanced, mine})
        connect(SelectAll_Chk, &QCheckBox::toggled, g, &QWidget::setDisabled);

    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(SelectAll_Chk);
    v->addLayout(groups);
    return page;
}

// Adds one row per pair number: a check box captioned from m_pairCaptions and an Include/Exclude
// box. Before the first pair whose entry has gre set, it adds one bold "GRE" heading across both
// columns, and later GRE pairs in the group share it. For example, if the third pair is the first
// GRE one, rows 0 and 1 hold pairs, row 2 holds the heading and the third pair takes row 3. The
// widgets are stored by pair number, not by position.
QGroupBox *TSelectWords_Frm::buildPairGroup(const QString &title, std::initializer_list<int> pairs)
{
    auto *box = new QGroupBox(title);
    auto *grid = new QGridLayout(box);
    int row = 0;
    bool greLabelShown = false;
    for (const int n : pairs) {
        if (intersectionPairs()[size_t(n)].gre && !greLabelShown) {
            auto *gre = new QLabel(tr("GRE"));
            gre->setObjectName(QStringLiteral("GRE_Lab"));
            QFont bold = gre->font();
            bold.setBold(true);
            gre->setFont(bold);
            grid->addWidget(gre, row++, 0, 1, 2);
            greLabelShown = true;
        }
        auto *check = new QCheckBox(m_pairCaptions[size_t(n)]);
        check->setObjectName(QStringLiteral("BookCheck_%1").arg(n));
        auto *choice = new QComboBox;
        choice->setObjectName(QStringLiteral("SelectCbo_%1").arg(n));
        choice->addItems({tr("Include"), tr("Exclude")});
        choice->setEnabled(false);
        // The choice starts disabled to match the unticked box; from here on it is enabled exactly
        // while its box is ticked.
        connect(check, &QCheckBox::toggled, choice, &QWidget::setEnabled);
        grid->addWidget(check, row, 0);
        grid->addWidget(choice, row, 1);
        ++row;
        BookCheck[size_t(n)] = check;
        SelectCbo[size_t(n)] = choice;
        PairGroup_Of[size_t(n)] = box;
    }
    // A stretch below the last row keeps the rows at the top when the groups differ in length.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(0, 1);
    return box;
}

// Puts a check box, an operator label and a value box in three columns starting at column; names
// gives their object names in that order. The operator is plain label text, and double-clicks on
// it reach the dialog's event filter.
TSelectWords_Frm::ConditionRow
TSelectWords_Frm::addConditionRow(QGridLayout *grid, int row, int column, const QString &caption,
                                  const std::array<const char *, 3> &names, const QString &op,
                                  const QString &value)
{
    ConditionRow r;
    r.check = new QCheckBox(caption);
    r.check->setObjectName(QLatin1String(names[0]));
    r.op = new QLabel(op);
    r.op->setObjectName(QLatin1String(names[1]));
    r.op->setAlignment(Qt::AlignCenter);
    r.op->setFrameShape(QFrame::StyledPanel);
    // The label is wide enough for ">=" plus 12 px, so it keeps its width whichever comparison it
    // shows.
    r.op->setMinimumWidth(r.op->fontMetrics().horizontalAdvance(QStringLiteral(">=")) + 12);
    r.op->setToolTip(tr("Double-click to change the comparison"));
    r.op->installEventFilter(this);
    // The values run from "0" to "20"; a default outside that range leaves the box on "0".
    r.value = valueBox(names[2], numbersUpTo20(), value);
    grid->addWidget(r.check, row, column);
    grid->addWidget(r.op, row, column + 1);
    grid->addWidget(r.value, row, column + 2);
    return r;
}

// Columns 0–1 hold the letter, edited and learning-level conditions, and column 2 is a 12 px gap.
// Columns 3–5 hold the four compared rows in rows 0–3, and row 4 stretches so those rows stay at
// the top.
QGroupBox *TSelectWords_Frm::buildConditionGroup()
{
    Condition_Grp = new QGroupBox(tr(" Condition "));
    Condition_Grp->setObjectName(QStringLiteral("Condition_Grp"));
    auto *grid = new QGridLayout(Condition_Grp);

    // Left: the word itself and its learning; right: the counted values.
    Unit_Chk = new QCheckBox(tr("Initial Letter"));
    Unit_Chk->setObjectName(QStringLiteral("Unit_Chk"));
    QStringList letters;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters << QString(QLatin1Char(c));
    Unit_Cbo = valueBox("Unit_Cbo", letters, QStringLiteral("A"));
    grid->addWidget(Unit_Chk, 0, 0);
    grid->addWidget(Unit_Cbo, 0, 1, Qt::AlignLeft);

    HasBeenModified_Chk = new QCheckBox(tr("Has Been Edited "));
    HasBeenModified_Chk->setObjectName(QStringLiteral("HasBeenModified_Chk"));
    grid->addWidget(HasBeenModified_Chk, 1, 0, 1, 2);

    LearnLevel_Chk = new QCheckBox(tr("Learning Level"));
    LearnLevel_Chk->setObjectName(QStringLiteral("LearnLevel_Chk"));
    // The first learning level is the default. The tooltip is set once here and then follows every
    // change of the shown text.
    LearnLevel_Cbo = valueBox("LearnLevel_Cbo", learnLevelNames(), learnLevelNames().first());
    LearnLevel_Cbo->setToolTip(LearnLevel_Cbo->currentText());
    connect(LearnLevel_Cbo, &QComboBox::currentTextChanged, LearnLevel_Cbo,
            &QWidget::setToolTip);
    grid->addWidget(LearnLevel_Chk, 2, 0);
    grid->addWidget(LearnLevel_Cbo, 2, 1);

    grid->setColumnMinimumWidth(2, 12);
    Length_Row = addConditionRow(grid, 0, 3, tr("Word Length"), {"WordLength_Chk", "LengthOp_Lab", "Length_Cbo"},
                                 QStringLiteral(">="), QStringLiteral("5"));
    Count_Row = addConditionRow(grid, 1, 3, tr("Show Times"), {"ShowCount_Chk", "CountOp_Lab", "Count_Cbo"},
                                QStringLiteral("<="), QStringLiteral("5"));
    GRE_Row = addConditionRow(grid, 2, 3, tr("GRE Test Times"), {"GRETestTimes_Chk", "GREOp_Lab", "GRETestTimes_Cbo"},
                              QStringLiteral(">="), QStringLiteral("5"));
    FrequencyLevel_Row = addConditionRow(grid, 3, 3, tr("Frequency Band"),
                                         {"FrequencyLevel_Chk", "FrequencyLevelOp_Lab", "FrequencyLevel_Cbo"},
                                         QStringLiteral("<="), QStringLiteral("2"));
    grid->setRowStretch(4, 1);
    return Condition_Grp;
}

// Each radio button's id in Order_Btns equals its index in orderNames(), so the checked id is the
// index of the chosen order. button(0) needs orderNames() to have at least one entry.
QGroupBox *TSelectWords_Frm::buildOrderGroup()
{
    Order_Grp = new QGroupBox(tr(" Order "));
    Order_Grp->setObjectName(QStringLiteral("Order_Grp"));
    Order_Btns = new QButtonGroup(Order_Grp);
    auto *v = new QVBoxLayout(Order_Grp);
    for (int i = 0; i < orderNames().size(); ++i) {
        auto *item = new QRadioButton(orderNames()[i]);
        item->setObjectName(QStringLiteral("Order_Rdo_%1").arg(i));
        Order_Btns->addButton(item, i);
        v->addWidget(item);
    }
    Order_Btns->button(0)->setChecked(true);
    v->addStretch(1);
    return Order_Grp;
}

// Shows the page for mode() and sizes the dialog to it; any mode other than file or intersection
// shows the database page.
void TSelectWords_Frm::layOutForMode()
{
    const int m = mode();
    QWidget *page = m == kSelectFile           ? SelectWordListFile_TS
                    : m == kSelectIntersection ? SelectWords_TS
                                               : SelectWordList_TS;
    Pages->setCurrentWidget(page);
    // A list or a file needs one line; the pairs need the whole page.
    const int height = m == kSelectIntersection ? page->sizeHint().height()
                                                : 3 * WordList_Cbo->sizeHint().height();
    Pages->setFixedHeight(height);
    // In file mode only the file line and the download link show, because the conditions and order
    // apply only to the other two modes.
    Condition_Grp->setVisible(m != kSelectFile);
    Order_Grp->setVisible(m != kSelectFile);
    DownloadFromCenter_Lab->setVisible(m == kSelectFile);
    // Activating the layout first lets the fixed-size constraint account for the new page height
    // and the hidden groups before adjustSize resizes the dialog.
    layout()->activate();
    adjustSize();
}

} // namespace lex
