// Editing a dataset and writing its changes to the database file.

#include "data/uDataSet.h"

#include <algorithm>

namespace lex {

namespace {

QString quoted(const QString &name) { return quotedIdentifier(name); }

} // namespace

void TDataSet::edit()
{
    checkOpen();
    // A second call during an edit keeps the values already typed.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    if (m_cur < 0)
        throw DbError(QStringLiteral("%1: There is no current record to edit.").arg(m_name));
    if (m_keyCol < 0)
        throw DbError(QStringLiteral("%1: The records of this query cannot be changed.").arg(m_name));
    m_buffer.clear();
    m_modified = false;
    m_state = DataSetState::Edit;
    notify();
}

void TDataSet::append()
{
    checkBrowseMode();
    if (m_keyCol < 0)
        throw DbError(QStringLiteral("%1: Records cannot be added to this query.").arg(m_name));
    // The new row is added at the end of the table, the order and the view, whatever the sort or
    // filter, and becomes current.
    const int row = m_table.appendEmptyRow();
    m_order.push_back(row);
    m_view.push_back(row);
    RowEdit re;
    re.inserted = true;
    m_edits[row] = re;
    m_cur = int(m_view.size()) - 1;
    m_eof = m_bof = false;
    ++m_generation;
    m_buffer.clear();
    m_modified = false;
    m_state = DataSetState::Insert;
    notify();
}

void TDataSet::setValue(const QString &field, const QVariant &value)
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw DbError(QStringLiteral("%1: Dataset not in edit or insert mode.").arg(m_name));
    if (!canModify(field))
        throw DbError(QStringLiteral("%1: Field '%2' cannot be modified.").arg(m_name, field));
    // Values wait in m_buffer by column; the row itself changes only on post.
    m_buffer.insert(fieldIndex(field), value);
    m_modified = true;
    notify();
}

void TDataSet::cancel()
{
    if (m_state == DataSetState::Insert) {
        const int row = m_view[size_t(m_cur)];
        m_edits.erase(row);
        // The inserted row is removed everywhere it was added by append.
        m_order.erase(std::remove(m_order.begin(), m_order.end(), row), m_order.end());
        m_view.erase(m_view.begin() + m_cur);
        // The cursor stays at the same index, or steps back when the removed row was last: with
        // three rows left after removing index 3, m_cur becomes 2; with none left it is -1.
        m_cur = std::min(m_cur, int(m_view.size()) - 1);
        m_eof = m_bof = m_view.empty();
        ++m_generation;
    }
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        m_buffer.clear();
        m_modified = false;
        m_state = DataSetState::Browse;
        notify();
    }
}

void TDataSet::mergeBuffer()
{
    const int row = m_view[size_t(m_cur)];
    RowEdit &re = m_edits[row];
    // On the first change of a stored row's key the key it has in the file is kept, so the UPDATE
    // can still find the row.
    if (!re.inserted && !re.savedKey.isValid() && m_buffer.contains(m_keyCol))
        re.savedKey = m_table.value(row, m_keyCol);
    for (auto it = m_buffer.cbegin(); it != m_buffer.cend(); ++it) {
        re.values.insert(it.key(), it.value());
        if (!re.dirty.contains(it.key()))
            re.dirty.append(it.key());
    }
    // A row waits for writing when it is new or has columns changed since the last write.
    re.pending = re.inserted || !re.dirty.isEmpty();
}

void TDataSet::post()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    // An edit with nothing typed ends like cancel.
    if (m_state == DataSetState::Edit && !m_modified) {
        cancel();
        return;
    }
    const int row = m_view[size_t(m_cur)];
    // The row's edit record as it was, to be restored if the immediate write fails; state and
    // buffer stay, so the typed values are not lost.
    const auto before = m_edits.find(row) != m_edits.end() ? m_edits[row] : RowEdit{};
    mergeBuffer();
    // With cached updates the row only waits for updateBatch.
    if (!m_cached) {
        try {
            writeRows({row});
        } catch (...) {
            m_edits[row] = before; // stays in edit mode with the values typed
            throw;
        }
    }
    m_buffer.clear();
    m_modified = false;
    m_state = DataSetState::Browse;
    notify();
}

int TDataSet::pendingCount() const
{
    return int(std::count_if(m_edits.begin(), m_edits.end(),
                             [](const auto &e) { return e.second.pending; }));
}

void TDataSet::updateBatch() { updateBatch({}); }

void TDataSet::discardPending()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        post();
    // The changed values stay in m_edits, so the rows still show them; they just no longer wait to
    // be written.
    for (auto &[row, re] : m_edits)
        re.pending = false;
}

std::vector<TDataSet::PendingRow> TDataSet::pendingRows() const
{
    std::vector<PendingRow> out;
    const auto &cols = m_table.columns();
    for (const auto &[row, re] : m_edits) {
        if (!re.pending || (re.dirty.isEmpty() && !re.inserted))
            continue;
        PendingRow p;
        if (!re.inserted)
            p.key = keyInFile(row);
        for (int c : re.dirty)
            p.fields.insert(cols[size_t(c)].origin, re.values.value(c));
        out.push_back(std::move(p));
    }
    return out;
}

void TDataSet::updateBatch(const std::function<void(SqliteDb &)> &alsoWrite)
{
    if (!isOpen())
        return;
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        post();
    std::vector<int> rows;
    for (const auto &[row, re] : m_edits)
        if (re.pending)
            rows.push_back(row);
    // Work of the caller's runs in a transaction even when no row waits.
    if (!rows.empty() || alsoWrite)
        writeRows(rows, alsoWrite);
}

void TDataSet::setStoredInteger(const QString &field, qint64 value)
{
    const int row = recNo() > 0 ? m_view[size_t(m_cur)] : -1;
    const int col = fieldIndex(field);
    if (row < 0 || col < 0)
        return;
    m_table.setInteger(row, col, value);
    const auto it = m_edits.find(row);
    if (it != m_edits.end() && !it->second.dirty.contains(col))
        it->second.values.remove(col); // an older value of ours no longer counts
    notify();
}

QVariant TDataSet::keyInFile(int row) const
{
    const auto it = m_edits.find(row);
    if (it != m_edits.end() && it->second.savedKey.isValid())
        return it->second.savedKey;
    return m_table.value(row, m_keyCol);
}

void TDataSet::writeRows(const std::vector<int> &rows, const std::function<void(SqliteDb &)> &alsoWrite)
{
    SqliteDb &db = m_connection.db();
    const auto &cols = m_table.columns();
    QStringList missing;
    {
        // If any statement or alsoWrite throws, the block is left without commit and the
        // bookkeeping below is skipped, so the rows stay pending.
        Transaction tx(db);
        for (int row : rows) {
            const RowEdit &re = m_edits[row];
            if (re.inserted) {
                QStringList names, marks;
                for (int c : re.dirty) {
                    names << quoted(cols[size_t(c)].origin);
                    // Parameters are numbered ?1, ?2, … in the order of dirty, and bound in that
                    // same order below.
                    marks << QStringLiteral("?%1").arg(marks.size() + 1);
                }
                const QString sql =
                    names.isEmpty()
                        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_baseTable))
                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(quoted(m_baseTable), names.join(QLatin1Char(',')),
                                   marks.join(QLatin1Char(',')));
                // The statement is kept per SQL text, so rows changing the same columns reuse it.
                Statement &st = db.cached(sql);
                int i = 1;
                for (int c : re.dirty)
                    st.bind(i++, re.values.value(c));
                st.run();
            } else {
                if (re.dirty.isEmpty())
                    continue;
                QStringList sets;
                for (int c : re.dirty)
                    sets << QStringLiteral("%1=?%2").arg(quoted(cols[size_t(c)].origin)).arg(sets.size() + 1);
                Statement &st = db.cached(QStringLiteral("UPDATE %1 SET %2 WHERE %3=?%4")
                                              .arg(quoted(m_baseTable), sets.join(QLatin1Char(',')),
                                                   quoted(m_keyName))
                                              .arg(sets.size() + 1));
                int i = 1;
                for (int c : re.dirty)
                    st.bind(i++, re.values.value(c));
                const QVariant key = keyInFile(row);
                st.bind(i, key);
                st.run();
                // No changed row means no record had that key; the others are still committed and
                // all rows count as written before the error names the missing keys.
                if (db.changes() == 0)
                    missing << key.toString();
            }
        }
        if (alsoWrite)
            alsoWrite(db);
        tx.commit();
    }
    for (int row : rows) {
        RowEdit &re = m_edits[row];
        re.inserted = false;
        re.pending = false;
        re.dirty.clear();
        // The current key becomes the saved one, so a later change of the key is looked up by this
        // value.
        re.savedKey = cellValue(row, m_keyCol);
    }
    if (!missing.isEmpty())
        throw DbError(QStringLiteral("These records were no longer in the database, so their "
                                     "changes could not be saved: %1")
                          .arg(missing.join(QStringLiteral(", "))));
}

void TDataSet::disableControls() { ++m_disableCount; }

void TDataSet::enableControls()
{
    // Calls nest: only the last enableControls emits, and only once, if something changed while
    // disabled.
    if (m_disableCount > 0 && --m_disableCount == 0 && m_changedWhileDisabled) {
        m_changedWhileDisabled = false;
        emit dataChanged();
    }
}

} // namespace lex
