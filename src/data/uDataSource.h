#pragma once
// Points the controls bound to it at one dataset, which can be swapped.

#include "data/uDataSet.h"

#include <QObject>
#include <QPointer>

namespace lex {

class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(TDataSet *dataSet = nullptr, QObject *parent = nullptr);

    TDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(TDataSet *dataSet);
    // Whether typing into a bound control may start an edit by itself.
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool on) { m_autoEdit = on; }
    // A disabled source stops feeding its controls; enabling it feeds them anew.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);

signals:
    void dataChanged();    // the dataset's row, values or state changed
    void dataSetChanged(); // the source now points at another dataset

private:
    QPointer<TDataSet> m_dataSet;
    QMetaObject::Connection m_link;
    bool m_autoEdit = true;
    bool m_enabled = true;
};

} // namespace lex
