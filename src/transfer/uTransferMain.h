#pragma once
// Lexmigrate's window: the Export tab reads an old installation's word
// database and writes Lexomancer.udf; the Import tab reads such a file and
// merges it into a new installation's word database. The work itself is
// done by TDM; the window passes on what the learner chose and shows the
// results.

#include "language/uTexts.h"
#include "transfer/uTransferDM.h"

#include <QElapsedTimer>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace lex::transfer {

class TTransferDesktop;
class TUserDataModel;

class TMain_Frm : public QWidget, private TTransferUi {
    Q_OBJECT
public:
    explicit TMain_Frm(TTransferDesktop &desktop, QWidget *parent = nullptr);
    ~TMain_Frm() override;

    TDM &dm() { return m_dm; }

    // The name of the window's file in a language folder.
    static constexpr const char *kFormName = "Lexmigrate_Frm";

    // Speaks the interface language: its window file Lexmigrate_Frm.lng
    // (unless the language is the built-in English, as Lexomancer's own
    // windows do) and its texts for what the window and TDM compose.
    void UseLanguage(const QString &programFolder, const QString &language);
    // The texts of the title, the grid columns, the dialogs and the messages.
    void setTexts(const TTexts &texts);

    // Where a system install keeps the learner's files: the old and the new
    // installation's folder dialogs start there until a folder is chosen.
    void setLearnerFolder(const QString &folder) { m_learnerFolder = folder; }

    // One handler a user event.
    void FormCreate();
    void SelectOldDir_BtnClick();
    void UserDataOutDirSel_BtnClick();
    void Export_BtnClick();
    void UserDataFile_BtnClick();
    void SelectNewDir_BtnClick();
    void Import_BtnClick();

private:
    // uTransferMainLayout.cpp
    void buildControls();
    QWidget *buildExportTab();
    QWidget *buildImportTab();

    void applyTexts();

    // TTransferUi
    void ShowInfo(const QString &text) override;
    void ShowWarning(const QString &text) override;
    void ShowError(const QString &text) override;
    void SetBusy(bool busy) override;
    void ImportProgress(int recordNo, const QString &word) override;

    TImportOptions importOptions() const;
    // The folder a dialog starts in: the chosen one, else the learner's.
    QString startFolder(const QLineEdit *chosen) const;

    TTransferDesktop &m_desktop;
    TTexts m_texts;
    TDM m_dm;
    QElapsedTimer m_sinceRepaint;
    QString m_learnerFolder;

    QTabWidget *UserData_PC = nullptr;
    // Export tab
    QLineEdit *OldDir_Edt = nullptr;
    QPushButton *SelectOldDir_Btn = nullptr;
    QLabel *ExportCount_Lab = nullptr;
    QTableView *Export_DBGrid = nullptr;
    TUserDataModel *Export_Model = nullptr;
    QLineEdit *UserDataOutDir_Edt = nullptr;
    QPushButton *UserDataOutDirSel_Btn = nullptr;
    QPushButton *Export_Btn = nullptr;
    // Import tab
    QLineEdit *UserDataFile_Edt = nullptr;
    QPushButton *UserDataFile_Btn = nullptr;
    QTableView *Import_DBGrid = nullptr;
    TUserDataModel *Import_Model = nullptr;
    QGroupBox *Field_Grp = nullptr;
    QCheckBox *LearnLevel_Chk = nullptr;
    QCheckBox *ShowTimes_Chk = nullptr;
    QCheckBox *EnglishMeanings_Chk = nullptr;
    QCheckBox *NativeMeanings_Chk = nullptr;
    QCheckBox *MemoryHelp_Chk = nullptr;
    QLineEdit *NewDir_Edt = nullptr;
    QPushButton *SelectNewDir_Btn = nullptr;
    QPushButton *Import_Btn = nullptr;
    QLabel *ImportCount_Lab = nullptr;
};

} // namespace lex::transfer
