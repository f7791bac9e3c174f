#pragma once
// A read-only grid over the rows of a data source. The selected row is the
// dataset's current row: moving in the grid moves the dataset and back.

#include "data/uDataSource.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

#include <functional>

namespace lex {



struct TGridColumn {
    QString field; // empty: the row's number in the set
    QString title;
    bool bold = false;
    int width = 0; // 0: as the contents need
    bool coloured = false; // takes the row's colour (rowColour)
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(QObject *parent = nullptr);
    void setDataSource(TDataSource *source);
    TDataSource *dataSource() const { return m_source; }
    void setColumns(const QList<TGridColumn> &columns);
    const QList<TGridColumn> &columns() const { return m_columns; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Colours the coloured columns of a row, e.g. by learning level; an
    // invalid colour leaves the grid's own.
    std::function<QColor(int row)> rowColour;
    // The column whose title is shown in bold (the sorted one); -1 for none.
    void setBoldTitle(int column);

signals:
    void currentRowChanged(int row); // the dataset moved

private:
    void onDataChanged();

    QPointer<TDataSource> m_source;
    QList<TGridColumn> m_columns;
    QList<int> m_fieldIndex; // per column, in the dataset's current result
    int m_generation = -1;
    int m_rows = 0;
    int m_boldTitle = -1;
};

class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget *parent = nullptr);
    void setDataSource(TDataSource *source);
    void setColumns(const QList<TGridColumn> &columns);
    TDataSetModel *dataModel() const { return m_model; }
    void setColumnShown(const QString &field, bool shown);
    // Clicking a column's title sorts the rows in memory, ascending first,
    // then toggling; the sorted title is bold. onTitleClick, when given,
    // takes the click instead (and sorts by calling sortByColumn).
    void setSortable(bool on, std::function<void(int column)> onTitleClick = {});
    int sortedColumn() const { return m_sortedColumn; }
    bool sortedDescending() const { return m_sortDescending; }
    void sortByColumn(int column);

signals:
    // A move made in the grid failed in the database.
    void errorOccurred(const QString &message);
    // A row was opened (double click, or Enter): the word of its Word field.
    void wordChosen(const QString &word);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void followDataSet(int row);

    TDataSetModel *m_model;
    bool m_following = false;
    int m_sortedColumn = -1;
    bool m_sortDescending = false;
};

} // namespace lex
