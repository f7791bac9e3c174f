/*
 * Handles the buttons of Lexmigrate's window: each asks the desktop for a folder or file, puts the
 * choice into its edit box with native separators, and hands the work to the TDM member. TDM
 * reports back through this window's TTransferUi overrides, which pass everything on to the
 * desktop. The grids are refilled from TDM's sets only after it succeeds.
 */
#include "transfer/uTransferMain.h"

#include "language/uLanguage.h"
#include "transfer/uTransferDesktop.h"
#include "transfer/uUserDataModel.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace lex::transfer {

namespace {
constexpr qint64 kRepaintEveryMs = 50;
const QString kVersion = QStringLiteral("1.1");
}

TMain_Frm::TMain_Frm(TTransferDesktop &desktop, QWidget *parent)
    : QWidget(parent), m_desktop(desktop), m_dm(*this)
{
    // buildControls must run first, because applyTexts sets titles on the two models and
    // FormCreate clears labels, and buildControls creates all of these.
    buildControls();
    applyTexts();
    FormCreate();
}

TMain_Frm::~TMain_Frm() = default;

void TMain_Frm::UseLanguage(const QString &programFolder, const QString &language)
{
    // The window file is applied only when LanguageAppliesAtStart allows it, but the texts are
    // loaded in every case, so the titles, columns and messages still follow the language.
    if (LanguageAppliesAtStart(language))
        ApplyLanguage(this, programFolder, language, QLatin1String(kFormName));
    setTexts(TTexts::load(programFolder, language));
}

void TMain_Frm::setTexts(const TTexts &texts)
{
    m_texts = texts;
    applyTexts();
}

void TMain_Frm::applyTexts()
{
    // TDM gets the same texts, so its messages match the window; both grids get the same six
    // column titles.
    m_dm.setTexts(m_texts);
    setWindowTitle(m_texts("TransferTitle").arg(kVersion));
    const QStringList titles = {m_texts("TransferColumnWord"),    m_texts("TransferColumnLevel"),
                                m_texts("TransferColumnTimes"),   m_texts("TransferColumnEnglish"),
                                m_texts("TransferColumnLocal"),   m_texts("TransferColumnTip")};
    Export_Model->setColumnTitles(titles);
    Import_Model->setColumnTitles(titles);
}

void TMain_Frm::FormCreate()
{
    ExportCount_Lab->clear();
    ImportCount_Lab->clear();
    UserData_PC->setCurrentIndex(0);
    // The window fits its contents, and starts large enough to read the grids.
    resize(sizeHint().expandedTo(QSize(760, 620)));
}

void TMain_Frm::SelectOldDir_BtnClick()
{
    const QString folder = m_desktop.chooseFolder(
        this, m_texts("TransferOldDirPrompt"), startFolder(OldDir_Edt));
    if (folder.isEmpty())
        return;
    OldDir_Edt->setText(QDir::toNativeSeparators(folder));
    // The folder stays in the edit box even when opening fails; the grid and count keep the
    // previous export set, which TDM also keeps on failure.
    if (!m_dm.OpenOldDatabase(folder))
        return;
    Export_DBGrid->setUpdatesEnabled(false);
    Export_Model->setUserData(m_dm.exportSet());
    Export_DBGrid->setUpdatesEnabled(true);
    ExportCount_Lab->setText(m_texts("TransferWords").arg(m_dm.exportSet().rows.size()));
}

void TMain_Frm::UserDataOutDirSel_BtnClick()
{
    const QString folder = m_desktop.chooseFolder(
        this, m_texts("TransferOutDirPrompt"), UserDataOutDir_Edt->text());
    if (!folder.isEmpty())
        UserDataOutDir_Edt->setText(QDir::toNativeSeparators(folder));
}

void TMain_Frm::Export_BtnClick()
{
    // A path typed in native form is converted back before TDM builds the file path from it.
    m_dm.ExportUserData(QDir::fromNativeSeparators(UserDataOutDir_Edt->text()));
}

void TMain_Frm::UserDataFile_BtnClick()
{
    const QString file = m_desktop.chooseFile(this, m_texts("TransferFileTitle"), m_texts("TransferFileFilter"),
                                              UserDataFile_Edt->text());
    if (file.isEmpty())
        return;
    UserDataFile_Edt->setText(QDir::toNativeSeparators(file));
    Import_DBGrid->setUpdatesEnabled(false);
    // A failed load clears the grid, matching TDM, which holds no loaded set after a failure.
    if (m_dm.LoadUserData(file))
        Import_Model->setUserData(m_dm.loadedSet());
    else
        Import_Model->clear();
    Import_DBGrid->setUpdatesEnabled(true);
}

void TMain_Frm::SelectNewDir_BtnClick()
{
    const QString folder = m_desktop.chooseFolder(
        this, m_texts("TransferNewDirPrompt"), startFolder(NewDir_Edt));
    if (!folder.isEmpty())
        NewDir_Edt->setText(QDir::toNativeSeparators(folder));
}

void TMain_Frm::Import_BtnClick()
{
    // The timer starts with the import, so the first forced repaint comes only after
    // kRepaintEveryMs has passed.
    m_sinceRepaint.start();
    m_dm.ImportUserData(QDir::fromNativeSeparators(NewDir_Edt->text()), importOptions());
}

QString TMain_Frm::startFolder(const QLineEdit *chosen) const
{
    return chosen->text().isEmpty() ? QDir::toNativeSeparators(m_learnerFolder) : chosen->text();
}

TImportOptions TMain_Frm::importOptions() const
{
    // The braces fill TImportOptions by position, so the boxes must be listed in the order of its
    // fields.
    return {LearnLevel_Chk->isChecked(), ShowTimes_Chk->isChecked(),
            EnglishMeanings_Chk->isChecked(), NativeMeanings_Chk->isChecked(),
            MemoryHelp_Chk->isChecked()};
}

void TMain_Frm::ShowInfo(const QString &text) { m_desktop.showInfo(this, text); }
void TMain_Frm::ShowWarning(const QString &text) { m_desktop.showWarning(this, text); }
void TMain_Frm::ShowError(const QString &text) { m_desktop.showError(this, text); }
void TMain_Frm::SetBusy(bool busy) { m_desktop.setBusy(busy); }

// The label follows every record; it is painted at once now and then, so a
// long import shows its progress without letting other commands in.
void TMain_Frm::ImportProgress(int recordNo, const QString &word)
{
    ImportCount_Lab->setText(QString::number(recordNo) + QStringLiteral("  ") + word);
    // Example: if records arrive every 2 ms, about 25 pass before 50 ms have elapsed, so roughly
    // every 25th record is painted; between repaints, only the label's text changes.
    if (m_sinceRepaint.elapsed() >= kRepaintEveryMs) {
        ImportCount_Lab->repaint();
        m_sinceRepaint.restart();
    }
}

} // namespace lex::transfer
