#pragma once
// The journal of a carry into a newer word database (uUpgrade.h): the file
// ".Lexomancer-upgrade" in the learner's folder, written whole and synced
// (data/uSafeFile.h) as the carry reaches each step, and removed once the
// carry is done or undone.

#include <QString>

#include <optional>

namespace lex::transfer {

struct TCarryJournal {
    enum class Step {
        Begun,    // the work folder is made
        Filled,   // the new database in it is complete and on the disk
        BackedUp, // the old database also has its dated name, on the disk
    };
    Step step = Step::Begun;
    QString work;    // the work folder's name in the learner's folder
    QString backup;  // the old database's dated name; from Filled on
    int version = 0; // the new database's version; from Filled on
};

QString journalPathIn(const QString &folder);

bool writeJournal(const QString &folder, const TCarryJournal &journal, QString *error = nullptr);

// None when there is no journal. A journal that cannot be read, or one
// naming a file that is not a work folder or a dated database, reads as
// Begun with nothing named: nothing is then removed but the work folders.
std::optional<TCarryJournal> readJournal(const QString &folder);

bool removeJournal(const QString &folder);

// The work folders' names start so.
inline constexpr char kWorkFolderPrefix[] = ".upgrade-";

} // namespace lex::transfer
