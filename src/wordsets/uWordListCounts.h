#pragma once
// How many words each list of the word-set dialog holds, and which list
// the dialog opens on. The counts come from one pass over the table Words.

#include <QHash>
#include <QList>
#include <QString>

namespace lex {

class Connection;
class SqliteDb;

// Words in each database list row, by row number. Empty when the counts
// are not known (no database).
using WordListCounts = QHash<int, int>;

// One query that counts the words of every database list row in one pass:
// column r counts the words the row's own clause selects.
QString wordListCountQuery();

// Runs that query; a failure is a DbError.
WordListCounts countWordLists(SqliteDb &db);
// Opens the connection if need be; without a usable database the counts
// are simply unknown (empty).
WordListCounts countWordLists(Connection &connection);

// "(4543)": a list's word count as the dialog shows it.
QString wordCountText(int count);
// "CET-4 Word List (4543)".
QString wordListCaption(const QString &name, int count);

// Whether the counts say the row has no words (unknown counts say nothing).
bool isKnownEmpty(const WordListCounts &counts, int row);

// The row the list page opens on, among the offered rows (in their
// order): the stored row when it is offered and not known to be empty;
// else the row shown now when it is not known to be empty; else the first
// offered row with words. -1 when none of these exists.
int openingListRow(int storedRow, int currentRow, const QList<int> &offered,
                   const WordListCounts &counts);

} // namespace lex
