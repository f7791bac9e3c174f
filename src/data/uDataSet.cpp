/*
 * Holds one query's fetched rows in a ResultTable and shows them through two index layers: m_order
 * lists physical rows in query or sort order, m_view keeps those of m_order that pass the filter,
 * and m_cur is an index into m_view. Moves, filtering and sorting only rearrange these index
 * vectors and never touch the rows. Values are read through cellValue, where posted edits in
 * m_edits override fetched cells, and through value, which puts the open edit's buffer on top.
 * open also decides which single base table and key column make rows editable. Each change of
 * position or content goes through notify, which holds dataChanged back while controls are
 * disabled.
 */
#include "data/uDataSet.h"

#include <QRegularExpression>

#include <algorithm>

namespace lex {

TDataSet::TDataSet(Connection &connection, QString name, QObject *parent)
    : QObject(parent), m_connection(connection), m_name(std::move(name))
{
}

TDataSet::~TDataSet() = default;

void TDataSet::setSql(const QString &sql) { m_sql = sql; }

void TDataSet::setParam(const QString &name, const QVariant &value)
{
    // A name without a leading colon gets one, so setParam("Id", 1) and setParam(":Id", 1) fill
    // the same entry, matching the ":Name" form in the SQL text.
    m_params.insert(name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name, value);
}

void TDataSet::checkOpen() const
{
    if (m_state == DataSetState::Inactive)
        throw DbError(QStringLiteral("%1: Cannot perform this operation on a closed dataset.").arg(m_name));
}

// ------------------------------------------------------------- open, close

void TDataSet::open()
{
    // Waiting changes go first; then the new rows replace the old ones only
    // once they have all been read, so a failing query leaves the set as it was.
    if (isOpen()) {
        // An open edit is posted or cancelled before the query runs again.
        checkBrowseMode();
        // If writing the waiting rows throws, open stops here before any query runs, so the set
        // stays open with its old rows and edits.
        if (pendingCount() > 0)
            updateBatch();
    }
    SqliteDb &db = m_connection.open();
    ResultTable table;
    {
        Statement st = db.prepare(m_sql);
        // Parameters the SQL does not mention are skipped, so one set of values can serve several
        // queries.
        for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
            if (st.hasParameter(it.key()))
                st.bind(it.key(), it.value());
        table.fetch(st);
    }

    // Only after every row has been fetched are the old rows and edits replaced; any pending ones
    // were written above.
    m_table = std::move(table);
    m_edits.clear();
    m_buffer.clear();
    m_modified = false;
    resolveBaseTable();
    // Positions start as the identity (position i holds physical row i), which is the query's
    // order, so any earlier sort is dropped.
    m_order.resize(size_t(m_table.rowCount()));
    for (int i = 0; i < m_table.rowCount(); ++i)
        m_order[size_t(i)] = i;
    m_sortField.clear();
    m_state = DataSetState::Browse;
    // The new query may have other columns, so the filter column is resolved again below.
    m_condition.col = -1;
    if (!m_filter.isEmpty()) {
        // Resolve the filter against the new columns without moving; a
        // query without the filtered field shows all its rows.
        const bool filtered = m_filtered;
        // With m_filtered briefly false, setFilter does not call refilter and move; showFirstRow
        // below builds the view once. If the field is missing the throw is swallowed and
        // m_condition.col stays -1, which rowPassesFilter treats as no filter.
        m_filtered = false;
        try {
            setFilter(QString(m_filter));
        } catch (const DbError &) {
        }
        m_filtered = filtered;
    }
    showFirstRow();
}

void TDataSet::close()
{
    if (!isOpen())
        return;
    // If post or updateBatch throws, the set is left open with its rows and edits.
    if (m_state != DataSetState::Browse)
        post();
    if (pendingCount() > 0)
        updateBatch();
    m_state = DataSetState::Inactive;
    // The generation grows so views bound to the set read it all again.
    ++m_generation;
    m_table.clear();
    m_order.clear();
    m_view.clear();
    m_edits.clear();
    m_buffer.clear();
    m_cur = -1;
    m_eof = m_bof = true;
    m_baseTable.clear();
    m_keyCol = -1;
    notify();
}

// Rows are editable only when every column that has a source table comes from the same table and
// that table's primary key is among the columns. For "SELECT Id, Word FROM Words" with Id as the
// key, the base table is Words and m_keyCol is 0; a join over two tables, or a table without a key
// name, leaves m_keyCol at -1, so edit and append throw. Computed columns (no table) do not count.
void TDataSet::resolveBaseTable()
{
    m_baseTable.clear();
    m_keyCol = -1;
    m_keyName.clear();
    QString table;
    for (const ResultColumn &c : m_table.columns()) {
        if (c.table.isEmpty())
            continue;
        if (table.isEmpty())
            table = c.table;
        else if (c.table.compare(table, Qt::CaseInsensitive) != 0)
            return; // a join: read only
    }
    if (table.isEmpty())
        return;
    const QString key = m_connection.db().primaryKeyOf(table);
    if (key.isEmpty())
        return;
    const auto &cols = m_table.columns();
    for (size_t i = 0; i < cols.size(); ++i) {
        if (cols[i].origin.compare(key, Qt::CaseInsensitive) == 0 &&
            cols[i].table.compare(table, Qt::CaseInsensitive) == 0) {
            m_baseTable = table;
            m_keyCol = int(i);
            m_keyName = key;
            return;
        }
    }
}

// -------------------------------------------------------------------- moves

int TDataSet::recNo() const { return m_cur < 0 ? 0 : m_cur + 1; }

void TDataSet::notify()
{
    // While controls are disabled the change is only remembered; enableControls emits one
    // dataChanged for it.
    if (m_disableCount > 0)
        m_changedWhileDisabled = true;
    else
        emit dataChanged();
}

void TDataSet::moveTo(int viewIndex, bool eof, bool bof)
{
    m_cur = viewIndex;
    m_eof = eof;
    m_bof = bof;
    notify();
    // afterScroll is emitted even when the index stays the same, as when next() stands on the last
    // row.
    emit afterScroll();
}

void TDataSet::checkBrowseMode()
{
    checkOpen();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        // An edit with nothing typed is cancelled, but an insert is always posted, so an appended
        // row is kept even when empty. If post throws, the move that called this does not happen.
        if (m_modified || m_state == DataSetState::Insert)
            post();
        else
            cancel();
    }
}

void TDataSet::first()
{
    checkBrowseMode();
    if (!m_view.empty())
        moveTo(0, false, true);
}

void TDataSet::last()
{
    checkBrowseMode();
    // The last row is a row like any other: only a move beyond it marks the end.
    if (!m_view.empty())
        moveTo(int(m_view.size()) - 1, false, false);
}

void TDataSet::next() { moveBy(1); }

void TDataSet::prior() { moveBy(-1); }

// Example with five rows and m_cur 3: moveBy(4) aims at 7, lands on 4 with eof set and returns 1;
// a further forward move returns 0. With m_cur 2, moveBy(-5) lands on 0 with bof set and returns
// -2. On the last row, next() returns 0 yet still calls moveTo to mark eof.
int TDataSet::moveBy(int distance)
{
    checkBrowseMode();
    if (m_view.empty() || distance == 0)
        return 0;
    const int last = int(m_view.size()) - 1;
    if (distance > 0) {
        if (m_eof)
            return 0;
        const int target = m_cur + distance;
        if (target > last) {
            const int moved = last - m_cur;
            moveTo(last, true, false);
            return moved;
        }
        moveTo(target, false, false);
        return distance;
    }
    // first() sets bof, so prior() right after it returns 0 without a move.
    if (m_bof)
        return 0;
    const int target = m_cur + distance;
    if (target < 0) {
        const int moved = -m_cur;
        moveTo(0, false, true);
        return moved;
    }
    moveTo(target, false, false);
    return distance;
}

void TDataSet::setRecNo(int recNo)
{
    checkBrowseMode();
    // A number outside 1..recordCount is ignored without a move.
    if (recNo >= 1 && recNo <= int(m_view.size()))
        moveTo(recNo - 1, false, false);
}

bool TDataSet::locatePrefix(const QString &field, const QString &text)
{
    checkBrowseMode();
    const int col = fieldIndex(field);
    if (col < 0)
        throw DbError(QStringLiteral("%1: Field '%2' not found.").arg(m_name, field));
    // Rows are scanned in view order, so the first match depends on the sort and filter; an empty
    // text matches the first row.
    for (size_t i = 0; i < m_view.size(); ++i) {
        const QString v = cellValue(m_view[i], col).toString();
        if (v.startsWith(text, Qt::CaseInsensitive)) {
            moveTo(int(i), false, false);
            return true;
        }
    }
    return false;
}

// ------------------------------------------------------------ filter, sort

void TDataSet::setFilter(const QString &filter)
{
    // Accepts one field, optionally in brackets, one operator, and either a quoted string with ''
    // standing for a quote or a plain number, as in "[Level] >= 2" or "Word = 'it''s'".
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*\[?(\w+)\]?\s*(<>|<=|>=|=|<|>)\s*(?:'((?:[^']|'')*)'|(-?\d+(?:\.\d+)?))\s*$)"));
    m_filter = filter;
    m_condition = Condition{};
    if (!filter.trimmed().isEmpty()) {
        const auto m = re.match(filter);
        if (!m.hasMatch())
            throw DbError(QStringLiteral("%1: The filter \"%2\" cannot be read.").arg(m_name, filter));
        m_condition.op = m.captured(2);
        // The matched alternative fixes the value's type: text stays a QString and a number
        // becomes a double, and rowPassesFilter picks its comparison from that type.
        if (m.capturedStart(3) >= 0)
            m_condition.value = m.captured(3).replace(QLatin1String("''"), QLatin1String("'"));
        else
            m_condition.value = m.captured(4).toDouble();
        // On a closed set the column stays unresolved (-1) until open resolves it.
        if (isOpen()) {
            m_condition.col = fieldIndex(m.captured(1));
            if (m_condition.col < 0)
                throw DbError(QStringLiteral("%1: Field '%2' not found.").arg(m_name, m.captured(1)));
        }
    }
    if (isOpen() && m_filtered)
        refilter();
}

void TDataSet::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    m_filtered = on;
    if (isOpen())
        refilter();
}

void TDataSet::refilter()
{
    checkBrowseMode();
    // Every change of filter returns the position to the first visible row.
    showFirstRow();
}

void TDataSet::showFirstRow()
{
    rebuildView();
    if (m_view.empty()) {
        m_cur = -1;
        m_eof = m_bof = true;
        notify();
    } else {
        moveTo(0, false, true);
    }
}

bool TDataSet::rowPassesFilter(int row) const
{
    // A numeric condition compares both sides as doubles, so a text cell "3" passes "Level >= 2";
    // a text condition compares without regard to case. A null cell passes no operator, not even
    // <>.
    if (!m_filtered || m_condition.col < 0)
        return true;
    const QVariant v = cellValue(row, m_condition.col);
    int cmp;
    if (m_condition.value.typeId() == QMetaType::Double) {
        if (v.isNull())
            return false;
        const double a = v.toDouble(), b = m_condition.value.toDouble();
        cmp = a < b ? -1 : (a > b ? 1 : 0);
    } else {
        if (v.isNull())
            return false; // a comparison with nothing is never true
        cmp = v.toString().compare(m_condition.value.toString(), Qt::CaseInsensitive);
    }
    const QString &op = m_condition.op;
    if (op == QLatin1String("="))
        return cmp == 0;
    if (op == QLatin1String("<>"))
        return cmp != 0;
    if (op == QLatin1String("<"))
        return cmp < 0;
    if (op == QLatin1String(">"))
        return cmp > 0;
    if (op == QLatin1String("<="))
        return cmp <= 0;
    return cmp >= 0;
}

void TDataSet::rebuildView()
{
    // The generation grows on every rebuild, so views reread all rows.
    ++m_generation;
    m_view.clear();
    m_view.reserve(m_order.size());
    for (int row : m_order)
        if (rowPassesFilter(row))
            m_view.push_back(row);
}

void TDataSet::sortBy(const QString &field, bool ascending)
{
    checkBrowseMode();
    // The physical row under the cursor is kept, so the same row stays current after the sort.
    const int currentRow = m_cur >= 0 ? m_view[size_t(m_cur)] : -1;
    if (field.isEmpty()) {
        // Ascending physical indices are the query's order, with appended rows after the fetched
        // ones.
        std::sort(m_order.begin(), m_order.end());
    } else {
        const int col = fieldIndex(field);
        if (col < 0)
            throw DbError(QStringLiteral("%1: Field '%2' not found.").arg(m_name, field));
        // Keys are read once per row, indexed by physical row, including any posted edit.
        std::vector<QVariant> keys(size_t(m_table.rowCount()));
        for (int row : m_order)
            keys[size_t(row)] = cellValue(row, col);
        auto less = [&](int a, int b) {
            const QVariant &x = keys[size_t(a)], &y = keys[size_t(b)];
            // Nulls come first ascending and last descending, since descending swaps the
            // arguments.
            if (x.isNull() || y.isNull())
                return x.isNull() && !y.isNull(); // empty values first
            // If either side is text, both compare as text without case; otherwise both compare as
            // doubles.
            if (x.typeId() == QMetaType::QString || y.typeId() == QMetaType::QString)
                return x.toString().compare(y.toString(), Qt::CaseInsensitive) < 0;
            return x.toDouble() < y.toDouble();
        };
        // Resetting to query order first makes the stable sorts keep rows with equal keys in query
        // order, whatever the previous sort was.
        std::sort(m_order.begin(), m_order.end());
        if (ascending)
            std::stable_sort(m_order.begin(), m_order.end(), less);
        else
            std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) { return less(b, a); });
    }
    m_sortField = field;
    m_sortAscending = ascending;
    rebuildView();
    m_cur = -1;
    for (size_t i = 0; i < m_view.size(); ++i)
        if (m_view[i] == currentRow)
            m_cur = int(i);
    // If the filter hides the former current row, or there was none, the first row becomes
    // current.
    if (m_cur < 0 && !m_view.empty())
        m_cur = 0;
    // eof and bof are set only for an empty view; no afterScroll is emitted by a sort.
    m_eof = m_view.empty();
    m_bof = m_view.empty();
    notify();
}

// ------------------------------------------------------------------ fields

QStringList TDataSet::fieldNames() const
{
    QStringList out;
    for (const ResultColumn &c : m_table.columns())
        out << c.name;
    return out;
}

int TDataSet::fieldIndex(const QString &field) const { return m_table.columnIndex(field); }

QVariant TDataSet::cellValue(int row, int col) const
{
    // A posted change overrides the fetched cell, so written and waiting edits both show.
    const auto it = m_edits.find(row);
    if (it != m_edits.end()) {
        const auto v = it->second.values.constFind(col);
        if (v != it->second.values.cend())
            return v.value();
    }
    return m_table.value(row, col);
}

QVariant TDataSet::value(int col) const
{
    // With no current row or an out-of-range column the result is an invalid QVariant.
    if (m_cur < 0 || col < 0 || col >= m_table.columnCount())
        return QVariant();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        const auto v = m_buffer.constFind(col);
        if (v != m_buffer.cend())
            return v.value();
    }
    return cellValue(m_view[size_t(m_cur)], col);
}

QVariant TDataSet::valueAt(int row, int col) const
{
    // row is a view position, not a physical row.
    if (row < 0 || row >= int(m_view.size()) || col < 0 || col >= m_table.columnCount())
        return QVariant();
    if (row == m_cur)
        return value(col); // the open edit shows
    return cellValue(m_view[size_t(row)], col);
}

QVariant TDataSet::value(const QString &field) const
{
    const int col = fieldIndex(field);
    if (col < 0)
        throw DbError(QStringLiteral("%1: Field '%2' not found.").arg(m_name, field));
    return value(col);
}

QString TDataSet::text(const QString &field) const { return value(field).toString(); }
qint64 TDataSet::integer(const QString &field) const { return value(field).toLongLong(); }

bool TDataSet::flag(const QString &field) const
{
    const QVariant v = value(field);
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        // Text counts as true when it reads "True" in any case or a nonzero integer; "yes" gives
        // false.
        return s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || s.toLongLong() != 0;
    }
    return v.toLongLong() != 0;
}

bool TDataSet::isNull(const QString &field) const { return value(field).isNull(); }

bool TDataSet::canModify(const QString &field) const
{
    const int col = fieldIndex(field);
    if (col < 0 || m_keyCol < 0)
        return false;
    const ResultColumn &c = m_table.columns()[size_t(col)];
    // Only columns read straight from the base table can change; computed columns and columns of
    // other tables cannot.
    return !c.origin.isEmpty() && c.table.compare(m_baseTable, Qt::CaseInsensitive) == 0;
}

} // namespace lex
