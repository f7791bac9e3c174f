/*
 * Copies a statement's result into a flat, row-major cell array, with all text and blob bytes in
 * one buffer, and answers values by row and column. Callers may then add rows and patch values.
 */
#include "data/uResultTable.h"

#include <sqlite3.h>

#include <cstring>

namespace lex {

void ResultTable::clear()
{
    m_columns.clear();
    m_index.clear();
    m_cells.clear();
    // shrink_to_fit frees the memory of a large earlier result instead of keeping its capacity.
    m_cells.shrink_to_fit();
    m_text.clear();
    m_text.shrink_to_fit();
    m_rows = 0;
}

void ResultTable::fetch(Statement &st)
{
    clear();
    const int cols = st.columnCount();
    m_columns.reserve(cols);
    for (int c = 0; c < cols; ++c)
        m_columns.push_back({st.columnName(c), st.columnTable(c), st.columnOrigin(c)});
    // The first of equal names wins; a name with blanks ("Prefix_ ") also
    // answers without them.
    for (int c = cols - 1; c >= 0; --c)
        m_index.insert(m_columns[c].name.trimmed().toLower(), c);
    // Exact names go in after the trimmed ones and win: with column 0 "A " and column 1 "A", "a"
    // finds column 1 and "a " finds column 0.
    for (int c = cols - 1; c >= 0; --c)
        m_index.insert(m_columns[c].name.toLower(), c);

    sqlite3_stmt *h = st.handle();
    while (st.step()) {
        for (int c = 0; c < cols; ++c) {
            Cell cell{};
            switch (sqlite3_column_type(h, c)) {
            case SQLITE_INTEGER:
                cell.type = Integer;
                cell.i = sqlite3_column_int64(h, c);
                break;
            case SQLITE_FLOAT:
                cell.type = Float;
                cell.d = sqlite3_column_double(h, c);
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const bool text = sqlite3_column_type(h, c) == SQLITE_TEXT;
                const void *p = text ? static_cast<const void *>(sqlite3_column_text(h, c))
                                     : sqlite3_column_blob(h, c);
                const int n = sqlite3_column_bytes(h, c);
                cell.type = text ? Text : Blob;
                cell.size = std::uint32_t(n);
                // The offset is taken before growing; a zero-length value keeps an offset but
                // copies nothing.
                cell.offset = m_text.size();
                if (n > 0) {
                    m_text.resize(m_text.size() + size_t(n));
                    std::memcpy(m_text.data() + cell.offset, p, size_t(n));
                }
                break;
            }
            default:
                cell.type = Null;
            }
            m_cells.push_back(cell);
        }
        // Cell (r, c) sits at r * columnCount + c; with 3 columns, row 2 column 1 is cell 7.
        ++m_rows;
    }
}

int ResultTable::columnIndex(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

QVariant ResultTable::value(int row, int col) const
{
    const Cell &c = cell(row, col);
    switch (c.type) {
    case Integer:
        return QVariant(qint64(c.i));
    case Float:
        return QVariant(c.d);
    case Text:
        // Text is decoded from UTF-8 on each call, since the buffer holds raw bytes.
        return QVariant(QString::fromUtf8(m_text.data() + c.offset, qsizetype(c.size)));
    case Blob:
        return QVariant(QByteArray(m_text.data() + c.offset, qsizetype(c.size)));
    default:
        return QVariant();
    }
}

bool ResultTable::isNull(int row, int col) const { return cell(row, col).type == Null; }

int ResultTable::appendEmptyRow()
{
    for (size_t c = 0; c < m_columns.size(); ++c) {
        Cell cell{};
        cell.type = Null;
        m_cells.push_back(cell);
    }
    // Returns the number before incrementing, so on an empty table the first new row is 0.
    return m_rows++;
}

void ResultTable::setInteger(int row, int col, std::int64_t value)
{
    Cell &c = m_cells[size_t(row) * m_columns.size() + size_t(col)];
    c.type = Integer;
    // size is cleared so the cell no longer claims text bytes; the bytes it had stay unused in the
    // buffer.
    c.size = 0;
    c.i = value;
}

} // namespace lex
