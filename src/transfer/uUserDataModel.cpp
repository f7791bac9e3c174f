/*
 * Shows the words of a TUserData as a flat grid with one row per record. setUserData copies the
 * set and maps each column, in the order TDM::userDataFields gives, to the index of the same-named
 * field, so a set with its fields in another order or lacking one still lines up.
 */
#include "transfer/uUserDataModel.h"

#include "transfer/uTransferDM.h"

namespace lex::transfer {

void TUserDataModel::setUserData(const TUserData &data)
{
    beginResetModel();
    m_data = data;
    m_fieldOfColumn.clear();
    for (const QString &field : TDM::userDataFields())
        m_fieldOfColumn.append(m_data.fieldIndex(field));
    endResetModel();
}

void TUserDataModel::clear() { setUserData(TUserData{}); }

void TUserDataModel::setColumnTitles(const QStringList &titles)
{
    m_titles = titles;
    // Only the header repaints; the cells are unchanged.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int TUserDataModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_data.rows.size());
}

int TUserDataModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(TDM::userDataFields().size());
}

QVariant TUserDataModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_data.rows.size() ||
        index.column() >= m_fieldOfColumn.size())
        return QVariant();
    const int field = m_fieldOfColumn[index.column()];
    // An absent field shows an empty cell.
    if (field < 0)
        return QVariant();
    const QVariant &v = m_data.rows[index.row()][field];
    return v.isNull() ? QVariant() : v;
}

QVariant TUserDataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < m_titles.size() ? QVariant(m_titles[section]) : QVariant();
}

} // namespace lex::transfer
