#pragma once
// The rows of a query result, stored compactly: one cell descriptor per
// value and all text in one buffer, so fetching a large set costs little
// more than stepping through it.

#include "data/uSqlite.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace lex {

struct ResultColumn {
    QString name;   // as the query names it
    QString table;  // table it was read from; empty for an expression
    QString origin; // column of that table
};

class ResultTable {
public:
    void clear();
    // Reads every remaining row of the statement.
    void fetch(Statement &st);

    int rowCount() const { return m_rows; }
    int columnCount() const { return int(m_columns.size()); }
    const std::vector<ResultColumn> &columns() const { return m_columns; }
    int columnIndex(const QString &name) const; // without regard to case; -1

    QVariant value(int row, int col) const;
    bool isNull(int row, int col) const;
    // Appends a row of nulls and returns its number.
    int appendEmptyRow();
    // Replaces one value with a number, as the file now holds it.
    void setInteger(int row, int col, std::int64_t value);

private:
    enum Type : std::uint8_t { Null, Integer, Float, Text, Blob };
    struct Cell {
        Type type;
        std::uint32_t size;
        union {
            std::int64_t i;
            double d;
            std::uint64_t offset;
        };
    };
    const Cell &cell(int row, int col) const { return m_cells[size_t(row) * m_columns.size() + col]; }

    std::vector<ResultColumn> m_columns;
    QHash<QString, int> m_index; // lower-case names, also without blanks
    std::vector<Cell> m_cells;
    std::vector<char> m_text;
    int m_rows = 0;
};

} // namespace lex
