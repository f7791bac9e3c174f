#pragma once
// At a start in the learner's own folder: a newer word database installed
// with the program is offered, and the learner's yes carries their
// progress into it. A no is remembered for that version.

#include <QDate>
#include <QString>

namespace lex {

class TDesktop;

void offerNewerWordDatabase(const QString &installedFolder, const QString &learnerFolder, TDesktop &desktop,
                            const QDate &today);

} // namespace lex
