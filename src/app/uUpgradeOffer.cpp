/*
 * Offers a newer word database shipped with the program and carries the learner's progress into
 * it. offerNewerWordDatabase compares the versions of the shipped and the learner's databases and
 * skips the offer when that same version was declined. On yes it runs carryProgress under a wait
 * cursor and reports the counts or the error; on no it writes the version to a file in the
 * learner's folder. finishInterruptedUpgrade reports what was done with a carry left unfinished,
 * if there was one.
 */
#include "app/uUpgradeOffer.h"

#include "data/uDatabaseVersion.h"
#include "transfer/uUpgrade.h"
#include "widgets/uDesktop.h"
#include "widgets/uWaitCursor.h"

#include <QDir>
#include <QFile>

namespace lex {

namespace {

QString counted(int n, const char *one, const char *many)
{
    // The singular is used for exactly 1 only: counted(1, "word", "words") gives "1 word", and
    // counted(0, ...) gives "0 words".
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// What the learner is told once their progress went into the new database.
QString upgradeReport(const transfer::TUpgrade &done)
{
    return QStringLiteral("Your progress went into the new word database:\n"
                          "\u2022 the learning levels, show counts and edits of %1\n"
                          "\u2022 %2\n"
                          "\u2022 %3 in the log\n"
                          "\u2022 %4 in your own lists\n\n"
                          "Your old word database is kept as \"%5\".")
        .arg(counted(done.words, "word", "words"), counted(done.reviews, "review schedule", "review schedules"),
             counted(done.showings, "showing", "showings"), counted(done.listed, "word", "words"),
             QDir::toNativeSeparators(done.backup));
}

} // namespace

void finishInterruptedUpgrade(const QString &learnerFolder, TDesktop &desktop)
{
    const transfer::TRecovery recovery = transfer::recoverInterruptedCarry(learnerFolder);
    if (recovery.outcome != transfer::TRecovery::Outcome::None)
        desktop.showInformation(nullptr, QStringLiteral("Lexomancer"), recovery.message);
}

void offerNewerWordDatabase(const QString &installedFolder, const QString &learnerFolder, TDesktop &desktop,
                            const QDate &today)
{
    const QString database = QStringLiteral("Lexomancer.dll");
    const QString shipped = QDir(installedFolder).filePath(database);
    const int newer = databaseVersion(shipped);
    // The offer needs a strictly higher shipped version; equal versions, such as 7 and 7, return
    // here.
    if (newer <= databaseVersion(QDir(learnerFolder).filePath(database)))
        return;
    QFile declined(QDir(learnerFolder).filePath(QStringLiteral(".declined-word-database")));
    // The file holds the declined version as text. When it reads 8 and the shipped version is 8,
    // the learner is not asked again, but a shipped 9 asks anew.
    if (declined.open(QIODevice::ReadOnly) && declined.readAll().trimmed().toInt() == newer)
        return;
    // Closed so that the same QFile can be opened again for writing below.
    declined.close();
    const QString title = QStringLiteral("Lexomancer");
    if (!desktop.askYesNo(nullptr, title,
                          QStringLiteral("A newer word database came with this version of Lexomancer.\n\n"
                                         "Carry your progress into it? Your learning levels, show counts, review "
                                         "schedule, edited definitions, tips and own word lists go with you; your present word "
                                         "database is kept beside it under a dated name.\n\n"
                                         "With No, you keep studying with your present word database."))) {
        // Truncate replaces any earlier version, so only the latest declined version is kept.
        if (declined.open(QIODevice::WriteOnly | QIODevice::Truncate))
            declined.write(QByteArray::number(newer));
        return;
    }
    transfer::TUpgrade done;
    {
        // The cursor's scope ends before any message box, so the report shows with the normal
        // cursor.
        const TWaitCursor wait;
        done = transfer::carryProgress(learnerFolder, shipped, today);
    }
    if (!done.ok) {
        desktop.showError(nullptr, QStringLiteral("Your progress could not be carried into the new word database; "
                                                  "you keep studying with your present one.\n\n") +
                                       done.error);
        return;
    }
    desktop.showInformation(nullptr, title, upgradeReport(done));
}

} // namespace lex
