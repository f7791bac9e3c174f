/*
 * Runs the "Import My Word List" dialog. It keeps the four user-list names, loads list files into
 * the memo, and passes the memo's text to ImportWordList, then shows the count and report that
 * come back. The names are held in m_listNames, which the constructor pads or cuts to exactly
 * four, and they are indexed by listNo() - 1. The radio buttons' ids 1 to 4 choose which name the
 * edit shows and which one storeListName writes. Messages, the file choice and link opening go
 * through the optional callbacks, and Qt's own boxes and services are used wherever a callback is
 * empty.
 */
#include "tools/uWordImport.h"
#include "widgets/uFileDialogs.h"

#include "settings/uHandleIni.h"
#include "tools/uWordImportRun.h"
#include "wordsets/uForeignWordList.h"
#include "wordsets/uListEncoding.h"
#include "wordsets/uWordListFile.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace lex {

namespace {

// The text of a file in the encodings word lists come in; false, with the
// reason in error, when the file cannot be read.
bool readListText(const QString &path, QString &text, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    // A file in an encoding it cannot be read in is refused, never shown
    // as the wrong letters.
    const TListText decoded = DecodeListBytes(file.readAll(), path);
    if (!decoded.ok()) {
        error = decoded.error;
        return false;
    }
    text = decoded.text;
    // A list saved by another trainer comes in as one word and its meaning
    // a line, apart by a tab.
    if (const TListFormat format = DetectListFormat(path, text); format != TListFormat::Plain) {
        const TForeignListRead foreign = ReadForeignList(path, text, format);
        if (!foreign.ok()) {
            error = foreign.error;
            return false;
        }
        QStringList lines;
        for (const QString &entry : foreign.entries)
            lines << FileEntryWord(entry) + QLatin1Char('\t') + FileEntryMeaning(entry);
        text = lines.join(QLatin1Char('\n'));
    }
    return true;
}

QString programFileName()
{
    // Message boxes shown without a callback take the running program's file name as their title.
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

} // namespace

TWordImport_Frm::TWordImport_Frm(TWord_DM &dm, const QString &programFolder, const QString &settingsPath,
                                 const QString &language, const QStringList &listNames,
                                 TWordImportCallbacks callbacks, QWidget *parent)
    : QDialog(parent),
      m_dm(dm),
      m_programFolder(programFolder),
      m_settingsPath(settingsPath),
      m_listNames(listNames.mid(0, 4)),
      m_callbacks(std::move(callbacks))
{
    // Missing names are filled with defaults: given two names, lists 3 and 4 become "My List 3"
    // and "My List 4".
    while (m_listNames.size() < 4)
        m_listNames << QStringLiteral("My List %1").arg(m_listNames.size() + 1);
    buildControls();
    // Puts the name of list 1, which buildControls leaves checked, into the edit.
    UserListGroup_GrpClick();
    loadTips(language);
}

int TWordImport_Frm::listNo() const
{
    const int id = UserListGroup_Btns->checkedId();
    // With no button checked, checkedId is -1 and list 1 is used, which keeps m_listNames[listNo()
    // - 1] in range.
    return id >= 1 && id <= 4 ? id : 1;
}

void TWordImport_Frm::loadTips(const QString &language)
{
    // Without a language the tip memo stays empty.
    if (language.isEmpty())
        return;
    const QString path = QDir(m_programFolder)
                             .filePath(QStringLiteral("Languages/%1/ImportTip.lng").arg(language));
    QString text, error;
    // The tip file is read like a word list, so its encoding is detected the same way; a file that
    // is missing or cannot be read is passed over without a message.
    if (readListText(path, text, error))
        Tip_Memo->setPlainText(text);
}

bool TWordImport_Frm::eventFilter(QObject *watched, QEvent *event)
{
    // The link is a plain label, so a left-button release on it counts as the click; returning
    // true keeps the label itself from seeing the release.
    if (watched == MoreWordList_Lab && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        MoreWordList_LabClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TWordImport_Frm::information(const QString &message)
{
    if (m_callbacks.information)
        m_callbacks.information(message);
    else
        QMessageBox::information(this, programFileName(), message);
}

void TWordImport_Frm::showError(const QString &message)
{
    if (m_callbacks.showError)
        m_callbacks.showError(message);
    else
        QMessageBox::critical(this, programFileName(), message);
}

void TWordImport_Frm::storeListName()
{
    const QString name = WordListName_Edt->text().trimmed();
    // An empty name is reported and changes neither the dialog nor the settings, but the callers
    // carry on: Import still runs and Close still closes.
    if (name.isEmpty()) {
        information(tr("Word list name is still blank !"));
        return;
    }
    const int n = listNo();
    // The dialog's copy of the name changes even if writing it to the settings file then fails.
    m_listNames[n - 1] = name;
    QString error;
    if (!SaveUserListName(m_settingsPath, n, name, &error))
        showError(error);
}

void TWordImport_Frm::UserListGroup_GrpClick()
{
    // Switching lists throws away any edit that was not stored; names are stored only by Import
    // and Close.
    WordListName_Edt->setText(m_listNames[listNo() - 1]);
}

void TWordImport_Frm::NativeMeanings_ChkClick()
{
    // The two meaning boxes cannot both be checked, though both may be off; checking one clears
    // the other.
    if (NativeMeanings_Chk->isChecked())
        EnglishMeanings_Chk->setChecked(false);
}

void TWordImport_Frm::EnglishMeanings_ChkClick()
{
    if (EnglishMeanings_Chk->isChecked())
        NativeMeanings_Chk->setChecked(false);
}

void TWordImport_Frm::Import_BtnClick()
{
    NewWords_Memo->clear();
    // The caption is saved here because the cleared callback replaces it with "Cleared words: ",
    // and it has to be put back afterwards.
    const QString caption = ImportedWords_Lab->text();
    // The name is stored first, so its message box never waits inside the
    // import's transaction.
    storeListName();

    TImportOptions options;
    options.listNo = listNo();
    options.clearFirst = ClearBeforeImport_Chk->isChecked();
    options.overwrite = Override_Chk->isChecked();
    options.englishMeanings = EnglishMeanings_Chk->isChecked();
    options.nativeMeanings = NativeMeanings_Chk->isChecked();

    // The counter is drawn a few times a second, not for every line.
    QElapsedTimer sinceShown;
    sinceShown.start();
    TImportProgress progress;
    // These lambdas capture locals by reference, and they are used only during the ImportWordList
    // call below.
    progress.cleared = [&](int cleared) {
        ImportedWords_Lab->setText(tr("Cleared words: "));
        Process_Lab->setNum(cleared);
    };
    progress.counted = [&](int counted) {
        // The counter is redrawn at most once every 50 ms, so a line counted 20 ms after the last
        // one shown is skipped; the final count is set from the result afterwards.
        if (sinceShown.elapsed() < 50)
            return;
        ImportedWords_Lab->setText(caption);
        Process_Lab->setNum(counted);
        // User input is left out, so no click can act on the dialog while the transaction is open.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sinceShown.restart();
    };

    // The button stays disabled and the wait cursor stays on for the whole run; both are undone
    // before any message box appears.
    Import_Btn->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TImportResult result = ImportWordList(m_dm, WordList_Memo->toPlainText(), options, progress);
    QApplication::restoreOverrideCursor();
    Import_Btn->setEnabled(true);

    switch (result.status) {
    // For blank text, any clearing that was asked for has still been committed, and the counter
    // keeps showing "Cleared words:" with that count.
    case TImportResult::Status::NoText:
        information(tr("There is no word list to import!"));
        return;
    // The import was rolled back, so the counter is set to 0 instead of keeping the last count
    // drawn.
    case TImportResult::Status::Failed:
        ImportedWords_Lab->setText(caption);
        Process_Lab->setNum(0);
        showError(result.error);
        return;
    case TImportResult::Status::Imported:
        ImportedWords_Lab->setText(caption);
        Process_Lab->setNum(result.counted);
        // The report lists the new words and the rejected lines, one to a line.
        NewWords_Memo->setPlainText(result.report.join(QLatin1Char('\n')));
        return;
    }
}

void TWordImport_Frm::Close_BtnClick()
{
    // Because the name is stored before accept, a name that was edited but never imported is still
    // saved; an empty name is reported, but the dialog closes anyway.
    storeListName();
    accept();
}

void TWordImport_Frm::Load_BtnClick()
{
    const QString filter = tr("Word List Files (*.wdl);;Text Files (*.txt);;"
                              "Lists of Other Trainers (*.kvtml *.csv *.tsv *.txt);;Any File (*)");
    QString path;
    if (m_callbacks.chooseFile) {
        // The callback receives the same filter string the standard dialog would.
        path = m_callbacks.chooseFile(filter);
    } else {
        const QString lists = QDir(m_programFolder).filePath(QStringLiteral("WordList"));
        // The dialog starts in the program's WordList folder when it exists, and otherwise in the
        // learner's folder.
        path = ChooseOpenFile(this, tr("Load..."), QDir(lists).exists() ? lists : LearnersFolder(), filter);
    }
    if (path.isEmpty())
        return;
    QString text, error;
    if (!readListText(path, text, error)) {
        // The path is added to the message only when the reader's error does not already name it.
        showError(error.contains(QDir::toNativeSeparators(path))
                      ? error
                      : tr("The word list file \"%1\" cannot be read: %2").arg(QDir::toNativeSeparators(path), error));
        return;
    }
    // Loading replaces the memo's text; nothing is imported until Import is pressed.
    WordList_Memo->setPlainText(text);
}

void TWordImport_Frm::MoreWordList_LabClick()
{
    // The help page is a local file under the program folder, so it is opened as a file URL.
    const QUrl url = QUrl::fromLocalFile(QDir(m_programFolder).filePath(QStringLiteral("Help/WordListHelp.htm")));
    if (m_callbacks.openUrl)
        m_callbacks.openUrl(url);
    else
        QDesktopServices::openUrl(url);
}

} // namespace lex
