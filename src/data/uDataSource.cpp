/*
 * Forwards a dataset's dataChanged to bound controls only while enabled; setDataSet rewires the
 * single connection and announces the swap, so controls reread at once.
 */
#include "data/uDataSource.h"

namespace lex {

TDataSource::TDataSource(TDataSet *dataSet, QObject *parent) : QObject(parent)
{
    setDataSet(dataSet);
}

void TDataSource::setDataSet(TDataSet *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    // Cuts the old set's link so only the current set feeds the controls.
    disconnect(m_link);
    m_dataSet = dataSet;
    if (dataSet)
        m_link = connect(dataSet, &TDataSet::dataChanged, this, [this] {
            if (m_enabled)
                emit dataChanged();
        });
    emit dataSetChanged();
    if (m_enabled)
        emit dataChanged();
}

void TDataSource::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    if (on)
        emit dataChanged();
}

} // namespace lex
