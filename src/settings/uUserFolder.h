#pragma once
// The learner's own folder for a program installed where the learner may
// not write (a system install): the word database, the settings, the
// units and the word list, recording and picture folders live in
// $XDG_DATA_HOME/Lexomancer (~/.local/share/Lexomancer), made from the
// installed defaults at the first start. What the learner never changes
// (help, languages, sounds, the programs and the browser module) stays in
// the installed folder; the learner's folder links to it, so an upgrade
// brings the new ones and leaves the learner's files alone.

#include <QString>
#include <QStringList>

namespace lex {

// The files and folders that are the learner's own.
const QStringList &learnerEntries();

// $XDG_DATA_HOME/Lexomancer, or ~/.local/share/Lexomancer.
QString defaultUserFolder();

// Whether the process may create files in the folder.
bool folderIsWritable(const QString &folder);

struct TUserFolder {
    QString folder; // the learner's folder, ready; empty on failure
    QString error;  // what went wrong, in the learner's words
    QStringList copied; // the learner's entries taken from the installed defaults now
};

// Makes or completes the learner's folder beside the installed one: copies
// each learner entry the folder lacks (a file through a temporary one, so
// that a stopped copy leaves none half-written), keeps every one it has,
// and links every other entry of the installed folder.
TUserFolder prepareUserFolder(const QString &installed, const QString &userFolder);

} // namespace lex
