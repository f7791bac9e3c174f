#pragma once
// A read-only grid over the rows of a data source. The selected row is the
// dataset's current row: moving in the grid moves the dataset and back.

#include "uDataSource.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

#include <functional>

namespace lex {



struct TGridColumn {
    QString field;
    QString title;
    bool bold = false;
    int width = 0; // 0: as the contents need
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

    // Colours a row, e.g. by learning level; empty for the grid's own.
    std::function<QColor(int row)> rowColour;

signals:
    void currentRowChanged(int row); // the dataset moved

private:
    void onDataChanged();

    QPointer<TDataSource> m_source;
    QList<TGridColumn> m_columns;
    QList<int> m_fieldIndex; // per column, in the dataset's current result
    int m_generation = -1;
    int m_rows = 0;
};

class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget *parent = nullptr);
    void setDataSource(TDataSource *source);
    void setColumns(const QList<TGridColumn> &columns);
    TDataSetModel *dataModel() const { return m_model; }
    void setColumnShown(const QString &field, bool shown);

signals:
    // A move made in the grid failed in the database.
    void errorOccurred(const QString &message);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void followDataSet(int row);

    TDataSetModel *m_model;
    bool m_following = false;
};

} // namespace lex
