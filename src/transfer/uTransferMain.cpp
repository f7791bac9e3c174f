#include "transfer/uTransferMain.h"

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
}

TMain_Frm::TMain_Frm(TTransferDesktop &desktop, QWidget *parent)
    : QWidget(parent), m_desktop(desktop), m_dm(*this)
{
    buildControls();
    FormCreate();
}

TMain_Frm::~TMain_Frm() = default;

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
        this, QStringLiteral("Lexomancer Old Version Directory : "), startFolder(OldDir_Edt));
    if (folder.isEmpty())
        return;
    OldDir_Edt->setText(QDir::toNativeSeparators(folder));
    if (!m_dm.OpenOldDatabase(folder))
        return;
    Export_DBGrid->setUpdatesEnabled(false);
    Export_Model->setUserData(m_dm.exportSet());
    Export_DBGrid->setUpdatesEnabled(true);
    ExportCount_Lab->setText(QString::number(m_dm.exportSet().rows.size()) +
                             QStringLiteral(" words"));
}

void TMain_Frm::UserDataOutDirSel_BtnClick()
{
    const QString folder = m_desktop.chooseFolder(
        this, QStringLiteral("User Data File Output Directory :"), UserDataOutDir_Edt->text());
    if (!folder.isEmpty())
        UserDataOutDir_Edt->setText(QDir::toNativeSeparators(folder));
}

void TMain_Frm::Export_BtnClick()
{
    m_dm.ExportUserData(QDir::fromNativeSeparators(UserDataOutDir_Edt->text()));
}

void TMain_Frm::UserDataFile_BtnClick()
{
    const QString file = m_desktop.chooseFile(
        this, QStringLiteral("User Learning Information File"),
        QStringLiteral("Lexomancer User Data File (*.udf);;Any File (*)"),
        UserDataFile_Edt->text());
    if (file.isEmpty())
        return;
    UserDataFile_Edt->setText(QDir::toNativeSeparators(file));
    Import_DBGrid->setUpdatesEnabled(false);
    if (m_dm.LoadUserData(file))
        Import_Model->setUserData(m_dm.loadedSet());
    else
        Import_Model->clear();
    Import_DBGrid->setUpdatesEnabled(true);
}

void TMain_Frm::SelectNewDir_BtnClick()
{
    const QString folder = m_desktop.chooseFolder(
        this, QStringLiteral("Lexomancer New Version Directory : "), startFolder(NewDir_Edt));
    if (!folder.isEmpty())
        NewDir_Edt->setText(QDir::toNativeSeparators(folder));
}

void TMain_Frm::Import_BtnClick()
{
    m_sinceRepaint.start();
    m_dm.ImportUserData(QDir::fromNativeSeparators(NewDir_Edt->text()), importOptions());
}

QString TMain_Frm::startFolder(const QLineEdit *chosen) const
{
    return chosen->text().isEmpty() ? QDir::toNativeSeparators(m_learnerFolder) : chosen->text();
}

TImportOptions TMain_Frm::importOptions() const
{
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
    if (m_sinceRepaint.elapsed() >= kRepaintEveryMs) {
        ImportCount_Lab->repaint();
        m_sinceRepaint.restart();
    }
}

} // namespace lex::transfer
