#pragma once
// At a start in the learner's own folder: a newer word database installed
// with the program is offered, and the learner's yes carries their
// progress into it. A no is remembered for that version. Both are for the
// program that holds the folder, before it opens the database.

#include <QDate>
#include <QString>

namespace lex {

class TDesktop;

// Finishes or undoes a carry that was stopped in the folder, and tells the
// learner which.
void finishInterruptedUpgrade(const QString &learnerFolder, TDesktop &desktop);

void offerNewerWordDatabase(const QString &installedFolder, const QString &learnerFolder, TDesktop &desktop,
                            const QDate &today);

} // namespace lex
