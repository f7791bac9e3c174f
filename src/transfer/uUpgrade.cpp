#include "transfer/uUpgrade.h"

#include "transfer/uTransferDM.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace lex::transfer {

namespace {

const QString kDatabase = QStringLiteral("Lexomancer.dll");

// Keeps what Lexmigrate's work would show in its window: the first problem.
class QuietUi : public TTransferUi {
public:
    void ShowInfo(const QString &) override {}
    void ShowWarning(const QString &text) override { note(text); }
    void ShowError(const QString &text) override { note(text); }
    void SetBusy(bool) override {}
    void ImportProgress(int, const QString &) override {}
    QString problem;

private:
    void note(const QString &text)
    {
        if (problem.isEmpty())
            problem = text;
    }
};

} // namespace

TUpgrade carryProgress(const QString &folder, const QString &newDatabase, const QDate &today)
{
    TUpgrade result;
    const QDir learner(folder);
    QTemporaryDir work(learner.filePath(QStringLiteral(".upgrade-XXXXXX")));
    if (!work.isValid()) {
        result.error = QStringLiteral("No room to work in \"%1\".").arg(QDir::toNativeSeparators(folder));
        return result;
    }
    const QDir w(work.path());
    w.mkpath(QStringLiteral("new"));
    const QString fresh = w.filePath(QStringLiteral("new/") + kDatabase);
    if (!QFile::copy(newDatabase, fresh)) {
        result.error = QStringLiteral("The new word database \"%1\" could not be copied.")
                           .arg(QDir::toNativeSeparators(newDatabase));
        return result;
    }
    QFile::setPermissions(fresh, QFile::permissions(fresh) | QFileDevice::WriteOwner);
    // Lexmigrate's own export, through its file, and its import of every
    // field.
    QuietUi ui;
    TDM dm(ui);
    const QString file = dm.OpenOldDatabase(folder) ? dm.ExportUserData(work.path()) : QString();
    const std::optional<TImportResult> carried =
        !file.isEmpty() && dm.LoadUserData(file)
            ? dm.ImportUserData(w.filePath(QStringLiteral("new")), TImportOptions{true, true, true, true, true})
            : std::nullopt;
    if (!carried) {
        result.error = ui.problem;
        return result;
    }
    result.words = carried->records;
    result.reviews = carried->reviews;
    result.showings = carried->showings;
    result.listed = carried->listed;
    // The old file (and what waits beside it) keeps a dated name; the new
    // one takes its place.
    QString backup = learner.filePath(QStringLiteral("Lexomancer-%1.dll").arg(today.toString(Qt::ISODate)));
    for (int n = 2; QFile::exists(backup); ++n)
        backup = learner.filePath(QStringLiteral("Lexomancer-%1-%2.dll").arg(today.toString(Qt::ISODate)).arg(n));
    const QString current = learner.filePath(kDatabase);
    if (!QFile::rename(current, backup)) {
        result.error = QStringLiteral("\"%1\" could not be renamed.").arg(QDir::toNativeSeparators(current));
        return result;
    }
    for (const char *suffix : {"-wal", "-shm"})
        if (QFile::exists(current + QLatin1String(suffix)))
            QFile::rename(current + QLatin1String(suffix), backup + QLatin1String(suffix));
    if (!QFile::rename(fresh, current)) {
        QFile::rename(backup, current); // as it was
        result.error = QStringLiteral("The new word database could not be put in place.");
        return result;
    }
    result.ok = true;
    result.backup = backup;
    return result;
}

} // namespace lex::transfer
