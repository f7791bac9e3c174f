#pragma once
// A dataset: the rows of one SQL query held in memory, with a current row,
// moves, a record filter, an in-memory sort and editing. Edits are written
// at once, or kept until updateBatch() writes them all in one transaction.
//
// End of set: next() on the last row does not move; it marks the set as
// past its end (eof()) and still reports the move once, so the last row is
// shown again. A further next() does nothing.

#include "data/uConnection.h"
#include "data/uResultTable.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <map>
#include <functional>
#include <vector>

namespace lex {

enum class DataSetState { Inactive, Browse, Edit, Insert };

class TDataSet : public QObject {
    Q_OBJECT
public:
    TDataSet(Connection &connection, QString name, QObject *parent = nullptr);
    ~TDataSet() override;

    QString name() const { return m_name; }

    // ---- query
    void setSql(const QString &sql);
    QString sql() const { return m_sql; }
    // Values for ":Name" parameters of the SQL text.
    void setParam(const QString &name, const QVariant &value);
    // Posted edits wait for updateBatch() instead of being written at once.
    void setCachedUpdates(bool on) { m_cached = on; }
    bool cachedUpdates() const { return m_cached; }

    // Runs the query and fetches every row. On failure the set stays
    // closed and the DbError is passed on.
    void open();
    // Writes waiting edits first; if that fails the set stays open.
    void close();
    bool isOpen() const { return m_state != DataSetState::Inactive; }
    DataSetState state() const { return m_state; }

    // ---- position
    int recordCount() const { return int(m_view.size()); }
    int recNo() const; // 1-based; 0 when there is no row
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return m_view.empty(); }

    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance); // returns the rows actually moved
    void setRecNo(int recNo);
    // Makes current the first row whose field begins with text, without
    // regard to case. Returns whether one was found; no move otherwise.
    bool locatePrefix(const QString &field, const QString &text);

    // ---- filter: "Field = 'X'" or "Field <> 'X'" (also <, >, <=, >=),
    // applied to the fetched rows without running the query again. It stays
    // on the dataset across reopening while filtered() is on.
    void setFilter(const QString &filter);
    QString filter() const { return m_filter; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }

    // ---- in-memory sort; an empty field restores the query's order
    void sortBy(const QString &field, bool ascending);
    QString sortField() const { return m_sortField; } // empty: the query's order
    bool sortAscending() const { return m_sortAscending; }

    // ---- fields of the current row
    int fieldCount() const { return m_table.columnCount(); }
    QStringList fieldNames() const;
    int fieldIndex(const QString &field) const; // -1 when absent
    bool hasField(const QString &field) const { return fieldIndex(field) >= 0; }
    QVariant value(int col) const;
    QVariant value(const QString &field) const; // throws when absent
    // A value of any row of the view (0-based), without moving.
    QVariant valueAt(int row, int col) const;
    // Grows whenever the rows change as a whole (open, close, filter, sort,
    // a row added or dropped), so views know to read them all again.
    int generation() const { return m_generation; }
    QString text(const QString &field) const;   // null gives ""
    qint64 integer(const QString &field) const; // null gives 0
    bool flag(const QString &field) const;
    bool isNull(const QString &field) const;
    bool canModify(const QString &field) const;

    // ---- editing
    void edit();
    void append();
    void setValue(const QString &field, const QVariant &value);
    void post();
    void cancel();
    bool isModified() const { return m_modified; }
    int pendingCount() const; // posted rows not yet written
    // The posted rows not yet written, to be kept elsewhere when the file
    // cannot take them: the row's key in the file (null for a row not in
    // the file yet) and each changed field with its value.
    struct PendingRow {
        QVariant key;
        QVariantMap fields;
    };
    std::vector<PendingRow> pendingRows() const;
    // Forgets the rows waiting to be written (kept elsewhere by the caller).
    void discardPending();
    QString baseTable() const { return m_baseTable; }
    QString keyName() const { return m_keyName; }
    // Posts an open edit, then writes every waiting row in one
    // transaction. On failure nothing is written and the rows stay waiting.
    void updateBatch();
    // The same, with more work of the caller's in the same transaction:
    // either all of it is written, or none of it and the changes wait.
    void updateBatch(const std::function<void(SqliteDb &)> &alsoWrite);
    // A number of the current row as the file now holds it, after a write
    // made outside this set (a count kept by the database itself): shown,
    // never written back.
    void setStoredInteger(const QString &field, qint64 value);

    // ---- controls that follow the data
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

signals:
    // The current row, its values, the state or the whole result changed.
    void dataChanged();
    // After every move, including the one that opening a set makes.
    void afterScroll();

private:
    struct RowEdit {
        QHash<int, QVariant> values; // current values that differ from the fetch
        QList<int> dirty;            // columns changed since the last write
        bool inserted = false;       // not in the file yet
        bool pending = false;        // waiting for a write
        QVariant savedKey;           // key in the file when it was changed
    };

    void checkOpen() const;
    void checkBrowseMode();
    void moveTo(int viewIndex, bool eof, bool bof);
    void notify();
    void rebuildView();
    void refilter();
    void showFirstRow(); // rebuilds the view and moves to its first row
    bool rowPassesFilter(int row) const;
    QVariant cellValue(int row, int col) const;
    QVariant keyInFile(int row) const;
    void writeRows(const std::vector<int> &rows, const std::function<void(SqliteDb &)> &alsoWrite = {});
    void mergeBuffer();
    void resolveBaseTable();

    Connection &m_connection;
    QString m_name;
    QString m_sql;
    QHash<QString, QVariant> m_params;
    bool m_cached = false;

    ResultTable m_table;
    std::vector<int> m_order; // physical rows in query or sort order
    std::vector<int> m_view;  // m_order less the rows the filter hides
    int m_cur = -1;           // index into m_view
    bool m_eof = true;
    bool m_bof = true;
    DataSetState m_state = DataSetState::Inactive;

    std::map<int, RowEdit> m_edits; // by physical row
    QHash<int, QVariant> m_buffer;  // values set in the open edit
    bool m_modified = false;

    QString m_baseTable; // table the editable columns come from
    int m_keyCol = -1;   // its key column in the result
    QString m_keyName;

    QString m_filter;
    bool m_filtered = false;
    struct Condition {
        int col = -1;
        QString op;
        QVariant value;
    } m_condition;

    QString m_sortField;
    bool m_sortAscending = true;

    int m_generation = 0;
    int m_disableCount = 0;
    bool m_changedWhileDisabled = false;
};

// Keeps the controls bound to a dataset still for its lifetime: while a
// query is replaced or a set is walked without showing its rows. With
// `keepRow`, the dataset goes back to the row it stood on at the end, however
// the walk ends (a failure while going back is dropped: the one that ended
// the walk is the one to report).
class TControlsStill {
public:
    explicit TControlsStill(TDataSet *ds, bool keepRow = false)
        : m_ds(ds), m_recNo(ds && keepRow ? ds->recNo() : 0)
    {
        if (m_ds)
            m_ds->disableControls();
    }
    ~TControlsStill()
    {
        if (!m_ds)
            return;
        try {
            if (m_recNo > 0)
                m_ds->setRecNo(m_recNo);
        } catch (...) {
        }
        m_ds->enableControls();
    }
    TControlsStill(const TControlsStill &) = delete;
    TControlsStill &operator=(const TControlsStill &) = delete;

private:
    TDataSet *m_ds;
    int m_recNo;
};

} // namespace lex
