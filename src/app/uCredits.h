#pragma once
// Who Lexomancer's word database owes its data to, as the package's
// copyright file lists them: the file is built into the program, so the
// About dialog credits exactly the sources the package names.

#include <QList>
#include <QString>

namespace lex {

struct TCredit {
    QString source;  // "skywind3000/ECDICT"
    QString licence; // "Expat"
    QString gives;   // what the database takes from it
};

// The sources listed in the Comment of the copyright file's paragraph for
// the word database: lines " - source (licence): what it gives", each
// continued on the lines indented below it. A source named without a
// licence in brackets keeps the whole line before the colon.
QList<TCredit> CreditsOf(const QString &copyrightText);

// The copyright file and the licence's full text built into the program.
QString BuiltInCopyright();
QString BuiltInLicence();

} // namespace lex
