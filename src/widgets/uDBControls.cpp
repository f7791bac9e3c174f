#include "widgets/uDBControls.h"

#include "data/uDataSource.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace lex {

namespace {

// Follows a field of a data source: reads it now and whenever the source's data change.
template <typename Control>
void followField(Control *control, QPointer<TDataSource> &source, QString &field, TDataSource *newSource,
                 const QString &newField)
{
    if (source)
        QObject::disconnect(source, nullptr, control, nullptr);
    source = newSource;
    field = newField;
    if (newSource)
        QObject::connect(newSource, &TDataSource::dataChanged, control, [control] { control->readRecord(); });
    control->readRecord();
}

// The current record of the source, when it has the field.
const TDataSet *recordOf(const TDataSource *source, const QString &field)
{
    const TDataSet *ds = source ? source->dataSet() : nullptr;
    return ds && ds->isOpen() && ds->recNo() > 0 && ds->hasField(field) ? ds : nullptr;
}

// Puts the current record into editing with the value. False when the source
// may not start an edit, has no record, or the record cannot take the value.
bool writeField(TDataSource *source, const QString &field, const QVariant &value)
{
    TDataSet *ds = source && source->autoEdit() ? source->dataSet() : nullptr;
    if (!ds || !ds->isOpen() || ds->recNo() == 0 || !ds->canModify(field))
        return false;
    try {
        ds->edit();
        ds->setValue(field, value);
        return true;
    } catch (const DbError &) {
        return false;
    }
}

} // namespace


TDBRadioGroup::TDBRadioGroup(const QString &title, const QStringList &items, const QStringList &values,
                             QWidget *parent)
    : QGroupBox(title, parent), m_values(values), m_group(new QButtonGroup(this))
{
    m_group->setExclusive(false); // so that no item can be selected too
    auto *layout = new QHBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], this);
        b->setFocusPolicy(Qt::TabFocus); // reached with Tab; a click leaves the focus where it was
        m_group->addButton(b, i);
        m_buttons << b;
        layout->addWidget(b);
    }
    layout->addStretch(1);
    connect(m_group, &QButtonGroup::idClicked, this, &TDBRadioGroup::onClicked);
}

QRadioButton *TDBRadioGroup::button(int index) const { return m_buttons.value(index); }

void TDBRadioGroup::setDataSource(TDataSource *source, const QString &field)
{
    followField(this, m_source, m_field, source, field);
}

void TDBRadioGroup::readRecord()
{
    const TDataSet *ds = recordOf(m_source, m_field);
    select(ds ? int(m_values.indexOf(ds->text(m_field).trimmed().toUpper())) : -1);
}

void TDBRadioGroup::select(int index)
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(i == index);
    if (index != m_index) {
        m_index = index;
        emit changed(index);
    }
}

void TDBRadioGroup::onClicked(int index)
{
    if (!writeField(m_source, m_field, m_values.value(index))) {
        select(m_index); // nothing changed: the buttons show the record again
        return;
    }
    select(index);
    emit clicked(index);
}

void TDBText::setDataSource(TDataSource *source, const QString &field)
{
    followField(this, m_source, m_field, source, field);
}

void TDBText::readRecord()
{
    const TDataSet *ds = recordOf(m_source, m_field);
    setText(ds ? ds->text(m_field) : QString());
}

TDBMemo::TDBMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, &TDBMemo::onTextChanged);
}

void TDBMemo::setDataSource(TDataSource *source, const QString &field)
{
    followField(this, m_source, m_field, source, field);
}

void TDBMemo::readRecord()
{
    if (m_writing)
        return; // our own change coming back
    const TDataSet *ds = recordOf(m_source, m_field);
    const QString text = ds ? ds->text(m_field) : QString();
    if (text == toPlainText())
        return;
    m_reading = true;
    setPlainText(text);
    m_reading = false;
}

void TDBMemo::onTextChanged()
{
    if (m_reading || isReadOnly())
        return;
    m_writing = true; // our own change must not come back into the box
    const bool written = writeField(m_source, m_field, toPlainText());
    m_writing = false;
    if (written)
        emit edited();
}

// ------------------------------------------------------------------ edit

TDBEdit::TDBEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &TDBEdit::onTextEdited);
}

void TDBEdit::setDataSource(TDataSource *source, const QString &field)
{
    followField(this, m_source, m_field, source, field);
}

void TDBEdit::readRecord()
{
    if (m_writing)
        return;
    const TDataSet *ds = recordOf(m_source, m_field);
    const QString text = ds ? ds->text(m_field) : QString();
    if (text != this->text()) {
        setText(text);
        setCursorPosition(0); // a new record shows from its start
    }
}

void TDBEdit::onTextEdited(const QString &text)
{
    m_writing = true;
    const bool written = writeField(m_source, m_field, text);
    m_writing = false;
    if (written)
        emit edited();
}

// ------------------------------------------------------------- check box

TDBCheckBox::TDBCheckBox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent)
{
    connect(this, &QCheckBox::clicked, this, &TDBCheckBox::onClicked);
}

void TDBCheckBox::setDataSource(TDataSource *source, const QString &field)
{
    followField(this, m_source, m_field, source, field);
}

void TDBCheckBox::setReadOnly(bool on)
{
    m_readOnly = on;
    setFocusPolicy(on ? Qt::NoFocus : Qt::StrongFocus);
}

void TDBCheckBox::readRecord()
{
    const TDataSet *ds = recordOf(m_source, m_field);
    setChecked(ds && ds->flag(m_field));
}

void TDBCheckBox::onClicked(bool checked)
{
    // Stored as 1 or 0, which the queries compare with True and False.
    if (!writeField(m_source, m_field, checked))
        readRecord();
}

} // namespace lex
