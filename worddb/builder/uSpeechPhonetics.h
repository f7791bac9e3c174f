#pragma once
// Phonetics from espeak-ng for words no other source has: the last resort,
// marked as such in the build report.

#include <QHash>
#include <QString>
#include <QStringList>

namespace lex::build {

// Runs `program` (espeak-ng) once over `words`, one a line, the American
// voice (en-us) or the British one (en-gb), IPA out; wordKey -> phonetics
// in the entries' style. Words whose output
// cannot be read are left out; a program that cannot be run gives nothing.
QHash<QString, QString> phoneticsBySpeech(const QString &program, const QStringList &words,
                                          bool british = false);

} // namespace lex::build
