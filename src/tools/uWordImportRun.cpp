/*
 * Imports a word list with no window. ImportWordList opens one transaction, empties the chosen
 * list first if asked, splits the text at every kind of line break and gives the lines to
 * importLines. importLines parses each line and hands the word to the data module. The commit
 * comes only after every line has been handled, and a DbError at any step turns the whole result
 * into Failed, carrying the database's message.
 */
#include "tools/uWordImportRun.h"

#include "data/uSqlite.h"
#include "data/uWordDM.h"
#include "wordsets/uWordListFile.h"

#include <QRegularExpression>

namespace lex {

bool isBlankWordList(const QString &text)
{
    return text.trimmed().isEmpty();
}

namespace {

// Imports the lines into the open transaction; throws DbError on failure.
void importLines(TWord_DM &dm, const QStringList &lines, const TImportOptions &options,
                 const TImportProgress &progress, TImportResult &result)
{
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        // Blank lines and lines starting with ';' are skipped without being counted or reported.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        QString word, meaning;
        // The grammar refuses a word holding a control character, so that
        // none reaches the database; such a line is reported like any other.
        if (!ParseWordListLine(line, word, meaning) || word.isEmpty()) {
            result.report << kRejectedLinePrefix + line;
            continue;
        }
        // A line is counted before the data module's call, whatever that call returns; only a
        // return of 1 puts the word in the report as new.
        ++result.counted;
        const QString english = options.englishMeanings ? meaning : QString();
        const QString local = options.nativeMeanings ? meaning : QString();
        if (dm.ImportListWord(word, options.listNo, options.overwrite, english, local) == 1)
            result.report << word;
        if (progress.counted)
            progress.counted(result.counted);
    }
    // The hint is added whenever the report is not empty and no meaning was used, even when the
    // report holds only rejected lines.
    if (!result.report.isEmpty() && !options.englishMeanings && !options.nativeMeanings)
        result.report << QString() << kAddDefinitionsHint;
}

} // namespace

TImportResult ImportWordList(TWord_DM &dm, const QString &text, const TImportOptions &options,
                             const TImportProgress &progress)
{
    TImportResult result;
    try {
        Transaction transaction(dm.connection().open());
        if (options.clearFirst) {
            result.cleared = dm.ClearUserList(options.listNo);
            if (progress.cleared)
                progress.cleared(result.cleared);
        }
        if (isBlankWordList(text)) {
            result.status = TImportResult::Status::NoText;
        } else {
            // \r\n is tried before \r, so a Windows line end makes one break, not two.
            static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
            importLines(dm, text.split(lineBreak), options, progress, result);
        }
        transaction.commit();
        if (dm.onBatchWritten) // whoever keeps a copy of the learner's record hears of it
            dm.onBatchWritten();
    } catch (const DbError &e) {
        const int cleared = result.cleared;
        result = TImportResult();
        result.status = TImportResult::Status::Failed;
        // After a rollback nothing has been cleared: -1 (not asked) stays -1, and any count
        // becomes 0.
        result.cleared = cleared < 0 ? -1 : 0;
        result.error = e.message();
    }
    return result;
}

} // namespace lex
