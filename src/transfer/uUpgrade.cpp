#include "transfer/uUpgrade.h"

#include "transfer/uTransferCommandLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace lex::transfer {

namespace {

const QString kDatabase = QStringLiteral("Lexomancer.dll");

int runQuiet(const QStringList &arguments, QString &said)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = runCommandLine(arguments, o, e);
    o.flush();
    e.flush();
    said = (out + err).trimmed();
    return code;
}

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
    QString said;
    if (runQuiet({QStringLiteral("--export"), folder, QStringLiteral("--to"), work.path()}, said) != kExitOk) {
        result.error = said;
        return result;
    }
    if (runQuiet({QStringLiteral("--import"), w.filePath(QStringLiteral("Lexomancer.udf")), QStringLiteral("--into"),
                  w.filePath(QStringLiteral("new")), QStringLiteral("--fields"),
                  QStringLiteral("level,count,english,local,tips")},
                 said) != kExitOk) {
        result.error = said;
        return result;
    }
    result.report = said;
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
