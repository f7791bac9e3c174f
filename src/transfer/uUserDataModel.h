#pragma once
// The grid model of an export set or a loaded set: the six fields of a
// user data file (TDM::userDataFields) as columns under the titles the
// window gives, one row a record. An empty value shows as an empty cell.

#include "transfer/uUserDataFile.h"

#include <QAbstractTableModel>

namespace lex::transfer {

class TUserDataModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows a copy of data; clear() shows no rows.
    void setUserData(const TUserData &data);
    void clear();
    // The column titles, in the order of the fields.
    void setColumnTitles(const QStringList &titles);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    TUserData m_data;
    QList<int> m_fieldOfColumn; // field index of each column, -1 when absent
    QStringList m_titles;
};

} // namespace lex::transfer
