// The Export tab's saving of the current set as a list for other
// trainers: its words and meanings as CSV or kvtml.

#include "tools/uExportPage.h"

#include "data/uSafeFile.h"
#include "data/uSqlite.h"
#include "data/uWordDM.h"
#include "tools/uExport.h"
#include "widgets/uDesktop.h"

#include <QFileInfo>

namespace lex {

void TExportPage::ExportCsv_BtnClick()
{
    saveList(TListFile::Csv);
}

void TExportPage::ExportKvtml_BtnClick()
{
    saveList(TListFile::Kvtml);
}

void TExportPage::saveList(TListFile kind)
{
    TWord_DM *dm = m_context.dm;
    // These are the same guards as for an export: nothing happens during a run, without a data
    // module, or when neither the set nor the search results are open, and no dialog is shown.
    if (m_running || !dm || (!dm->Word_Q->isOpen() && !dm->Query_Q->isOpen()))
        return;
    const bool kvtml = kind == TListFile::Kvtml;
    QString fileName =
        m_context.desktop->chooseSaveFile(this, kvtml ? QStringLiteral("Save as KVTML") : QStringLiteral("Save as CSV"),
                                          QLatin1String(kvtml ? kKvtmlFileFilter : kCsvFileFilter));
    if (fileName.isEmpty())
        return;
    // Other trainers, and this one, know a list by its extension.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += kvtml ? QStringLiteral(".kvtml") : QStringLiteral(".csv");
    // openSource comes after the dialog, so a cancelled dialog leaves the bound controls as they
    // were; the switch is undone after the walk.
    TDataSet *source = openSource();
    if (!source)
        return;

    const std::function<void(bool)> setBusy = m_context.setBusy;
    if (setBusy)
        setBusy(true);
    QList<TListWord> words;
    QString failure;
    try {
        words = ExportListWords(*source);
    } catch (const DbError &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    if (setBusy)
        setBusy(false);
    dm->Word_DS->setDataSet(dm->Word_Q);
    // A failed read writes no file.
    if (!failure.isEmpty())
        return showError(failure);

    // A set name of only blanks counts as none, so the title falls back to the file name without
    // its extension; "verbs.kvtml" gives "verbs".
    QString title = m_context.setName ? m_context.setName().trimmed() : QString();
    if (title.isEmpty())
        title = QFileInfo(fileName).completeBaseName();
    QString error;
    if (!WriteWholeFile(fileName, kvtml ? WriteKvtmlList(words, title) : WriteCsvList(words, title), &error))
        showError(error);
}

} // namespace lex
