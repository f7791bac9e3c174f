#pragma once
// The dialog "Import My Word List": fills one of the learner's four word
// lists from text, adding the words the database lacks, and renames the
// list. The import itself is uWordImportRun; this is its window.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace lex {

class TWord_DM;

// What the dialog needs of the main window. Empty ones fall back to a
// message box, the standard open dialog and the desktop's browser.
struct TWordImportCallbacks {
    std::function<void(const QString &)> information; // an information box
    std::function<void(const QString &)> showError;   // the general error report
    // Load...: the chosen file, or empty when cancelled. filter is in the
    // form "Word List Files (*.wdl);;Text Files (*.txt);;Any File (*)".
    std::function<QString(const QString &filter)> chooseFile;
    std::function<void(const QUrl &)> openUrl;
};

class TWordImport_Frm : public QDialog {
    Q_OBJECT
public:
    // listNames: the names of lists 1 to 4. The tips are read from
    // <programFolder>/Languages/<language>/ImportTip.lng; list names are
    // written to the settings file as soon as they are stored.
    TWordImport_Frm(TWord_DM &dm, const QString &programFolder, const QString &settingsPath,
                    const QString &language, const QStringList &listNames,
                    TWordImportCallbacks callbacks = {}, QWidget *parent = nullptr);

    // The four list names, with those stored while the dialog was open.
    QStringList listNames() const { return m_listNames; }
    // The chosen list, 1 to 4.
    int listNo() const;

    QGroupBox *UserListGroup_Grp = nullptr;
    QButtonGroup *UserListGroup_Btns = nullptr;
    QRadioButton *UserList_Rbn[4] = {};
    QLabel *WordListName_Lab = nullptr;
    QLineEdit *WordListName_Edt = nullptr;
    QCheckBox *ClearBeforeImport_Chk = nullptr;
    QCheckBox *NativeMeanings_Chk = nullptr;
    QCheckBox *EnglishMeanings_Chk = nullptr;
    QCheckBox *Override_Chk = nullptr;
    QLabel *WordList_Lab = nullptr;
    QPlainTextEdit *WordList_Memo = nullptr;
    QPushButton *Load_Btn = nullptr;
    QLabel *MoreWordList_Lab = nullptr;
    QPushButton *Import_Btn = nullptr;
    QPushButton *Close_Btn = nullptr;
    QLabel *ImportedWords_Lab = nullptr;
    QLabel *Process_Lab = nullptr;
    QLabel *NewWords_Lab = nullptr;
    QPlainTextEdit *NewWords_Memo = nullptr;
    QPlainTextEdit *Tip_Memo = nullptr;

public slots:
    void Import_BtnClick();
    void Close_BtnClick();
    void Load_BtnClick();
    void UserListGroup_GrpClick();
    void NativeMeanings_ChkClick();
    void EnglishMeanings_ChkClick();
    void MoreWordList_LabClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void loadTips(const QString &language);
    // Stores the edit's text as the chosen list's name, in the dialog and
    // in the settings file; an empty edit is reported and stores nothing.
    void storeListName();
    void information(const QString &message);
    void showError(const QString &message);

    TWord_DM &m_dm;
    QString m_programFolder;
    QString m_settingsPath;
    QStringList m_listNames;
    TWordImportCallbacks m_callbacks;
};

} // namespace lex
