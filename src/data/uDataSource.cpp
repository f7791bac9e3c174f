#include "uDataSource.h"

namespace lex {

TDataSource::TDataSource(TDataSet *dataSet, QObject *parent) : QObject(parent)
{
    setDataSet(dataSet);
}

void TDataSource::setDataSet(TDataSet *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    disconnect(m_link);
    m_dataSet = dataSet;
    if (dataSet)
        m_link = connect(dataSet, &TDataSet::dataChanged, this, &TDataSource::dataChanged);
    emit dataSetChanged();
    emit dataChanged();
}

} // namespace lex
