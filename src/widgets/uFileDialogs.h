#pragma once
// File dialogs that never open the files they list. A dialog that looks
// into files to choose their icons would open and close the word
// database, and closing any descriptor of a file drops every lock this
// process holds on it (POSIX locks belong to the process): SQLite's own
// locks would be gone while the words are open, and another program could
// write under them. These dialogs show plain icons and look at names only.

#include <QString>

class QFileDialog;
class QWidget;

namespace lex {

// Makes a dialog built by hand list files without opening them.
void KeepFilesClosed(QFileDialog &dialog);

// The file chosen, or empty when cancelled. startIn: a folder or a file.
QString ChooseSaveFile(QWidget *parent, const QString &title, const QString &startIn, const QString &filter);
QString ChooseOpenFile(QWidget *parent, const QString &title, const QString &startIn, const QString &filter);

// Where a file the learner saves is offered first: their documents folder,
// or their home folder while they have none.
QString LearnersFolder();

} // namespace lex
