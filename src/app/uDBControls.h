#pragma once
// Controls bound to a field of the current record of a data source.

#include <QGroupBox>
#include <QPointer>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace lex {

class TDataSource;

// A group of radio buttons showing which of its values the field holds.
// A click puts the record into editing with the clicked value.
class TDBRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TDBRadioGroup(const QString &title, const QStringList &items, const QStringList &values,
                  QWidget *parent = nullptr);
    void setDataSource(TDataSource *source, const QString &field);

    int itemIndex() const { return m_index; } // -1: no item
    QRadioButton *button(int index) const;

signals:
    void changed(int index); // by a click or because the record changed
    void clicked(int index); // by the learner

private:
    void readRecord();
    void select(int index);
    void onClicked(int index);

    QStringList m_values;
    QButtonGroup *m_group;
    QList<QRadioButton *> m_buttons;
    QPointer<TDataSource> m_source;
    QString m_field;
    int m_index = -1;
};

} // namespace lex
