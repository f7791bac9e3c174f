/*
 * Counts the words of every database list in one query over Words. It also builds the "(n)"
 * captions and picks which list row the dialog should open on.
 */
#include "wordsets/uWordListCounts.h"

#include "data/uConnection.h"
#include "wordsets/uWordListTables.h"

namespace lex {

QString wordListCountQuery()
{
    QStringList columns;
    for (const DatabaseListRow &row : databaseLists())
        columns << QStringLiteral("count(case when 1=1%1 then 1 end)")
                       .arg(databaseListClause(row.number));
    return QStringLiteral("select ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" from Words");
}

WordListCounts countWordLists(SqliteDb &db)
{
    WordListCounts counts;
    Statement st = db.prepare(wordListCountQuery());
    if (st.step())
        for (const DatabaseListRow &row : databaseLists())
            counts.insert(row.number, int(st.columnInt64(row.number)));
    return counts;
}

WordListCounts countWordLists(Connection &connection)
{
    try {
        return countWordLists(connection.open());
    } catch (const DbError &) {
        // On a database error the result is empty counts, so the lists show their names alone.
        return {};
    }
}

QString wordCountText(int count) { return QStringLiteral("(%1)").arg(count); }

QString wordListCaption(const QString &name, int count)
{
    return name + QLatin1Char(' ') + wordCountText(count);
}

bool isKnownEmpty(const WordListCounts &counts, int row)
{
    const auto at = counts.constFind(row);
    return at != counts.cend() && *at == 0;
}

// The stored row, then the current row, is used if it is offered and not known to be empty; a row
// with no count still passes. Otherwise the first offered row with a positive count is used. For
// example, if stored row 5 counts 0 and current row 3 is offered, the result is 3. When no row
// qualifies, the result is -1.
int openingListRow(int storedRow, int currentRow, const QList<int> &offered,
                   const WordListCounts &counts)
{
    for (const int row : {storedRow, currentRow})
        if (row >= 0 && offered.contains(row) && !isKnownEmpty(counts, row))
            return row;
    for (const int row : offered)
        if (counts.value(row) > 0)
            return row;
    return -1;
}

} // namespace lex
