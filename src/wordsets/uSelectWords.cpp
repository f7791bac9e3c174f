// The word-set dialog: what its controls say, the handlers of its buttons
// and labels, and restoring the controls from a stored selection.

#include "wordsets/uSelectWords.h"
#include "widgets/uFileDialogs.h"

#include "wordsets/uWordListCountDelegate.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>

namespace lex {

namespace {

// A caption shown as it is written: "&" in a learner's list name is no shortcut.
QString plainCaption(const QString &text)
{
    // The text is copied, then each & is doubled: "R&D" becomes "R&&D", which Qt shows as R&D with
    // no shortcut.
    return QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

// A name that starts with the prefix is resolved under programFolder/WordList: the prefix followed
// by "a.wdl" gives "<programFolder>/WordList/a.wdl". An absolute name comes back from
// QDir::filePath as it is.
QString wordListFilePath(const QString &programFolder, const QString &fileName)
{
    const QString prefix = wordListFolderPrefix();
    if (fileName.startsWith(prefix))
        return QDir(programFolder).filePath(QStringLiteral("WordList/") +
                                            fileName.mid(prefix.size()));
    // The program folder stands for the current folder of a relative name.
    return QDir(programFolder).filePath(fileName);
}

TSelectWords_Frm::TSelectWords_Frm(const QString &programFolder, const QString &listSet,
                                   std::function<void(const QUrl &)> openUrl, QWidget *parent)
    : QDialog(parent), m_programFolder(programFolder), m_intersectionHidden(!listSet.isEmpty()),
      m_openUrl(std::move(openUrl))
{
    setObjectName(QStringLiteral("TSelectWords_Frm"));
    // Every pair starts with its built-in caption; setUserListNames may later replace the
    // user-list captions.
    for (int n = 0; n < kPairCount; ++n)
        m_pairCaptions[size_t(n)] = intersectionPairs()[size_t(n)].caption;
    buildControls();

    // Each item keeps its database row number as data. findData, choice() and the word counts look
    // items up by that number, not by position.
    for (const DatabaseListRow &row : databaseLists())
        if (listSetKeeps(listSet, row.number))
            WordList_Cbo->addItem(row.entry, row.number);
    // No list is chosen at first; restore() picks one.
    WordList_Cbo->setCurrentIndex(-1);
    fillWordListFiles();

    // The combo box is filled and cleared before this connection is made, so showChosenCount does
    // not run during the filling.
    connect(WordList_Cbo, &QComboBox::currentIndexChanged, this,
            &TSelectWords_Frm::showChosenCount);
    connect(OK_Btn, &QPushButton::clicked, this, &TSelectWords_Frm::OK_BtnClick);
    connect(Cancel_Btn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Help_Btn, &QToolButton::clicked, this, &TSelectWords_Frm::openHelpPage);
    connect(WordListFile_Btn, &QToolButton::clicked, this,
            &TSelectWords_Frm::WordListFile_BtnClick);
    // A radio switch emits toggled twice, once off and once on; acting only on the "on" signal
    // lays out the dialog once.
    for (QRadioButton *radio : {SelectList_Rdo, SelectFile_Rdo, SelectWords_Rdo})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                layOutForMode();
        });
    layOutForMode();
}

bool TSelectWords_Frm::showSelection() { return exec() == QDialog::Accepted; }

int TSelectWords_Frm::mode() const
{
    // The file radio comes first. A checked words radio with the intersection hidden falls through
    // to the database mode.
    if (SelectFile_Rdo->isChecked())
        return kSelectFile;
    if (SelectWords_Rdo->isChecked() && !m_intersectionHidden)
        return kSelectIntersection;
    return kSelectDatabase;
}

QStringList TSelectWords_Frm::fileEntries() const
{
    // The texts of all items, in combo-box order, whether or not one is chosen.
    QStringList entries;
    for (int i = 0; i < WordListFileName_Cbo->count(); ++i)
        entries << WordListFileName_Cbo->itemText(i);
    return entries;
}

void TSelectWords_Frm::fillWordListFiles()
{
    // Only file names are added, sorted without regard to case. No item is chosen, so the edit
    // text starts empty.
    const QDir folder(QDir(m_programFolder).filePath(QStringLiteral("WordList")));
    // Lists saved by other trainers are offered beside the learner's own.
    WordListFileName_Cbo->addItems(folder.entryList({QStringLiteral("*.wdl"), QStringLiteral("*.kvtml"),
                                                     QStringLiteral("*.csv"), QStringLiteral("*.tsv")},
                                                    QDir::Files, QDir::Name | QDir::IgnoreCase));
    WordListFileName_Cbo->setCurrentIndex(-1);
}

void TSelectWords_Frm::setUserListNames(const QStringList &names)
{
    // At most four names are used, fewer if fewer are given. Name i goes to pair
    // kFirstUserListPair + i and to the list item whose data is kFirstUserListRow + i.
    for (int i = 0; i < 4 && i < names.size(); ++i) {
        const int pair = kFirstUserListPair + i;
        // The raw name is stored as the caption; only the check box text is escaped, because a
        // check box treats & as a shortcut.
        m_pairCaptions[size_t(pair)] = names[i];
        BookCheck[size_t(pair)]->setText(plainCaption(names[i]));
        const int at = WordList_Cbo->findData(kFirstUserListRow + i);
        if (at >= 0)
            WordList_Cbo->setItemText(at, names[i]);
    }
}

WordSetChoice TSelectWords_Frm::choice() const
{
    WordSetChoice c;
    c.mode = mode();
    // The list row and its text are set only when an item is chosen.
    if (const int at = WordList_Cbo->currentIndex(); at >= 0) {
        c.listRow = WordList_Cbo->itemData(at).toInt();
        c.listRowText = WordList_Cbo->itemText(at);
    }
    c.selectAll = SelectAll_Chk->isChecked();
    for (int n = 0; n < kPairCount; ++n) {
        auto &p = c.pairs[size_t(n)];
        p.checked = BookCheck[size_t(n)]->isChecked();
        // Index 1 of a pair's combo box means exclude; any other index means include.
        p.exclude = SelectCbo[size_t(n)]->currentIndex() == 1;
        p.visible = !PairGroup_Of[size_t(n)]->isHidden();
        p.caption = m_pairCaptions[size_t(n)];
    }
    c.unit = Unit_Chk->isChecked();
    c.unitLetter = Unit_Cbo->currentText().at(0);
    c.modified = HasBeenModified_Chk->isChecked();
    const auto box = [](const ConditionRow &r) {
        return ConditionBox{r.check->isChecked(), r.op->text(), r.value->currentText()};
    };
    c.length = box(Length_Row);
    c.showCount = box(Count_Row);
    c.greTimes = box(GRE_Row);
    c.frequency = box(FrequencyLevel_Row);
    c.level = LearnLevel_Chk->isChecked();
    c.levelIndex = LearnLevel_Cbo->currentIndex();
    // checkedId is -1 when no order button is checked.
    c.order = Order_Btns->checkedId();
    c.fileText = WordListFileName_Cbo->currentText();
    c.fileEntries = fileEntries();
    return c;
}

void TSelectWords_Frm::OK_BtnClick()
{
    // The whole choice is taken from the controls at the moment OK is pressed.
    const WordSetResult r = buildWordSet(choice());
    // A file that is not there ends the dialog as if it had been cancelled.
    if (r.selectType == kSelectFile &&
        !QFileInfo(wordListFilePath(m_programFolder, r.fileName)).isFile()) {
        reject();
        return;
    }
    m_selectType = r.selectType;
    // The last intersection changes only in intersection mode, and the stored condition only when
    // the result has one; otherwise both keep their earlier values.
    if (r.selectType == kSelectIntersection)
        m_lastIntersection = r.condition;
    if (r.hasCondition)
        m_condition = r.condition;
    m_fileName = r.fileName;
    m_title = r.title;
    m_gre = r.gre;
    m_listRow = r.listRow;
    accept();
}

void TSelectWords_Frm::GREOp_LabDblClick(QLabel *label)
{
    // The label's operator is replaced by whatever nextOperator gives for its current text.
    label->setText(nextOperator(label->text()));
}

bool TSelectWords_Frm::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    // The download label reacts to a left-button release. Any other watched label reacts to a
    // double click, and each handled event is consumed by returning true.
    if (label == DownloadFromCenter_Lab) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            DownloadFromCenter_LabClick();
            return true;
        }
    } else if (label && event->type() == QEvent::MouseButtonDblClick) {
        GREOp_LabDblClick(label);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TSelectWords_Frm::openHelpPage()
{
    const QUrl page = QUrl::fromLocalFile(
        QDir(m_programFolder).filePath(QStringLiteral("Help/WordListHelp.htm")));
    // An opener handed to the constructor takes priority over the desktop's default handler.
    if (m_openUrl)
        m_openUrl(page);
    else
        QDesktopServices::openUrl(page);
}

// There is no word list web site to send the learner to; the help page
// explains the word list files and where they live.
void TSelectWords_Frm::DownloadFromCenter_LabClick() { openHelpPage(); }

void TSelectWords_Frm::WordListFile_BtnClick()
{
    const QString text = WordListFileName_Cbo->currentText();
    QFileDialog dialog(this, tr("Open"));
    dialog.setObjectName(QStringLiteral("WordListFile_Dlg"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({tr("Word List Files (*.wdl)"), tr("Text Files (*.txt)"),
                           tr("Lists of Other Trainers (*.kvtml *.csv *.tsv *.txt)"), tr("Any Files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("wdl"));
    KeepFilesClosed(dialog);
    // The lists' own folder, never the program folder with the database.
    dialog.setDirectory(QDir(m_programFolder).filePath(QStringLiteral("WordList")));
    // Backslashes become slashes so that QFileInfo finds the bare name on every platform:
    // "WordList\a.wdl" preselects "a.wdl".
    const QString path = QString(text).replace(QLatin1Char('\\'), QLatin1Char('/'));
    dialog.selectFile(QFileInfo(path).fileName());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        WordListFileName_Cbo->setEditText(dialog.selectedFiles().first());
}

void TSelectWords_Frm::restore(const QString &condition, int selectType, const QString &fileName,
                               int listRow)
{
    // The counts are fetched first so that openingListRow and the grey items below see the current
    // numbers.
    refreshWordCounts();
    const RestoredWordSet r = restoreWordSet(condition, selectType, fileName, listRow,
                                             fileEntries(), m_lastIntersection);
    m_lastIntersection = r.intersection;
    for (int n = 0; n < kPairCount; ++n) {
        const auto &exclude = r.pairs[size_t(n)];
        // A pair is checked when the restored value is present, and it shows exclude only when
        // that value is true.
        BookCheck[size_t(n)]->setChecked(exclude.has_value());
        SelectCbo[size_t(n)]->setCurrentIndex(exclude.value_or(false) ? 1 : 0);
    }
    // With no unit letter, the unit controls stay as they were.
    if (r.unitLetter) {
        Unit_Cbo->setCurrentText(QString(*r.unitLetter));
        Unit_Chk->setChecked(true);
    }
    // Without the intersection mode a stored intersection opens the list page.
    const int m = r.mode == kSelectIntersection && m_intersectionHidden ? kSelectDatabase : r.mode;
    QRadioButton *radio = m == kSelectFile           ? SelectFile_Rdo
                          : m == kSelectIntersection ? SelectWords_Rdo
                                                     : SelectList_Rdo;
    radio->setChecked(true);
    // The row numbers of the offered lists, in item order. shown passes the row currently
    // displayed, or -1 when none is.
    QList<int> offered;
    for (int i = 0; i < WordList_Cbo->count(); ++i)
        offered << WordList_Cbo->itemData(i).toInt();
    const int shown = WordList_Cbo->currentIndex();
    const int opening =
        openingListRow(r.listRow, shown >= 0 ? offered[shown] : -1, offered, m_counts);
    // When openingListRow gives -1, the current list choice is left as it is.
    if (opening >= 0)
        WordList_Cbo->setCurrentIndex(WordList_Cbo->findData(opening));
    // A stored file name that matches an item exactly selects that item; any other name is typed
    // into the edit field.
    if (const int at = WordListFileName_Cbo->findText(r.fileText); at >= 0)
        WordListFileName_Cbo->setCurrentIndex(at);
    else
        WordListFileName_Cbo->setEditText(r.fileText);
    layOutForMode();
}

void TSelectWords_Frm::setWordCounter(std::function<WordListCounts()> counter)
{
    // The new counter takes effect only at the next refreshWordCounts.
    m_counter = std::move(counter);
}

void TSelectWords_Frm::refreshWordCounts()
{
    // Without a counter, the counts and their display stay as they were.
    if (!m_counter)
        return;
    m_counts = m_counter();
    showWordCounts();
}

std::optional<int> TSelectWords_Frm::wordCount(int row) const
{
    const auto at = m_counts.constFind(row);
    // A row with no entry in the counts gives nullopt, meaning its count is unknown.
    return at == m_counts.cend() ? std::nullopt : std::optional<int>(*at);
}

bool TSelectWords_Frm::chosenListIsEmpty() const
{
    // Only a list chosen in database mode can be known empty, judged by the row stored by the last
    // OK.
    return m_selectType == kSelectDatabase && isKnownEmpty(m_counts, m_listRow);
}

// The counts live in their own item roles, apart from the item texts that
// the learner's list names and the language files replace.
void TSelectWords_Frm::showWordCounts()
{
    const QBrush grey = WordList_Cbo->palette().brush(QPalette::Disabled, QPalette::Text);
    for (int i = 0; i < WordList_Cbo->count(); ++i) {
        const std::optional<int> count = wordCount(WordList_Cbo->itemData(i).toInt());
        WordList_Cbo->setItemData(i, count ? QVariant(*count) : QVariant(),
                                  WordListCountDelegate::CountRole);
        // An optional that is empty does not equal 0, so a row with an unknown count stays in its
        // normal colour; only a known count of 0 is greyed.
        WordList_Cbo->setItemData(i, count == 0 ? QVariant(grey) : QVariant(),
                                  Qt::ForegroundRole);
    }
    // The popup is wide enough for the names with their counts.
    QAbstractItemView *popup = WordList_Cbo->view();
    // The popup is as wide as its widest item, plus a scroll bar and a frame on each side.
    popup->setMinimumWidth(popup->sizeHintForColumn(0) +
                           popup->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                           2 * popup->frameWidth());
    // The label under the box is brought up to date with the new count of the current item.
    showChosenCount();
}

void TSelectWords_Frm::showChosenCount()
{
    const int at = WordList_Cbo->currentIndex();
    const QVariant count =
        at >= 0 ? WordList_Cbo->itemData(at, WordListCountDelegate::CountRole) : QVariant();
    WordCount_Lab->setText(count.isValid() ? wordCountText(count.toInt()) : QString());
    // The label is greyed only for a known count of 0; an unknown count shows no text, and the
    // label stays enabled.
    WordCount_Lab->setEnabled(!count.isValid() || count.toInt() > 0);
}

} // namespace lex
