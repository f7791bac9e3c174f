#pragma once
// Writes the assembled rows into a new SQLite word database.

#include "uWordRow.h"

#include <QString>

namespace lex::build {

struct WriteCounts {
    int words = 0;
    int groups = 0;
    int factors = 0;
};

// Creates the file at `path` (replacing one left there) with the word
// database schema and the rows, all in one transaction, and leaves it as a
// single file with a rollback journal. Throws lex::DbError on failure.
WriteCounts writeWordDatabase(const QString &path, const WordDatabase &data);

} // namespace lex::build
