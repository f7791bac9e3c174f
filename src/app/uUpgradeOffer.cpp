#include "app/uUpgradeOffer.h"

#include "data/uDatabaseVersion.h"
#include "transfer/uUpgrade.h"
#include "widgets/uDesktop.h"
#include "widgets/uWaitCursor.h"

#include <QDir>
#include <QFile>

namespace lex {

void offerNewerWordDatabase(const QString &installedFolder, const QString &learnerFolder, TDesktop &desktop,
                            const QDate &today)
{
    const QString database = QStringLiteral("Lexomancer.dll");
    const QString shipped = QDir(installedFolder).filePath(database);
    const int newer = databaseVersion(shipped);
    if (newer <= databaseVersion(QDir(learnerFolder).filePath(database)))
        return;
    QFile declined(QDir(learnerFolder).filePath(QStringLiteral(".declined-word-database")));
    if (declined.open(QIODevice::ReadOnly) && declined.readAll().trimmed().toInt() == newer)
        return;
    declined.close();
    const QString title = QStringLiteral("Lexomancer");
    if (!desktop.askYesNo(nullptr, title,
                          QStringLiteral("A newer word database came with this version of Lexomancer.\n\n"
                                         "Carry your progress into it? Your learning levels, show counts, review "
                                         "schedule, edited definitions, tips and own word lists go with you; your present word "
                                         "database is kept beside it under a dated name.\n\n"
                                         "With No, you keep studying with your present word database."))) {
        if (declined.open(QIODevice::WriteOnly | QIODevice::Truncate))
            declined.write(QByteArray::number(newer));
        return;
    }
    transfer::TUpgrade done;
    {
        const TWaitCursor wait;
        done = transfer::carryProgress(learnerFolder, shipped, today);
    }
    if (!done.ok) {
        desktop.showError(nullptr, QStringLiteral("Your progress could not be carried into the new word database; "
                                                  "you keep studying with your present one.\n\n") +
                                       done.error);
        return;
    }
    desktop.showInformation(nullptr, title,
                            done.report + QStringLiteral("\n\nYour old word database is kept as \"%1\".")
                                              .arg(QDir::toNativeSeparators(done.backup)));
}

} // namespace lex
