/*
 * Data-aware widgets that show one field of the current record of a TDataSource's data set and
 * write the user's edits back into it. The text, memo, edit and check box keep a QPointer to their
 * source and the field's name. setDataSource drops the previous connection, follows dataChanged to
 * reread, and reads at once. Reading shows an empty or unchecked value unless the set is open, on
 * a record and has the field. Writing first checks canModify, then calls edit and setValue.
 */
#include "uDBControls.h"

#include "uDataSource.h"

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
    // Every connection from the old source to the control is removed, so after a switch the old
    // source no longer triggers rereads.
    if (source)
        QObject::disconnect(source, nullptr, control, nullptr);
    source = newSource;
    field = newField;
    if (newSource)
        QObject::connect(newSource, &TDataSource::dataChanged, control, [control] { control->readRecord(); });
    control->readRecord();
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
        b->setFocusPolicy(Qt::NoFocus);
        // The button's id is its item index: idClicked passes it to onClicked, and it also indexes
        // m_values.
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
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    m_field = field;
    if (source)
        connect(source, &TDataSource::dataChanged, this, &TDBRadioGroup::readRecord);
    readRecord();
}

void TDBRadioGroup::readRecord()
{
    const TDataSet *ds = m_source ? m_source->dataSet() : nullptr;
    int index = -1;
    if (ds && ds->isOpen() && ds->recNo() > 0 && ds->hasField(m_field))
        index = int(m_values.indexOf(ds->text(m_field).trimmed().toUpper()));
    select(index);
}

void TDBRadioGroup::select(int index)
{
    // Each button is checked by hand, which keeps at most one checked, since the group is not
    // exclusive.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(i == index);
    // changed fires only when the index really changes, not on every reread.
    if (index != m_index) {
        m_index = index;
        emit changed(index);
    }
}

void TDBRadioGroup::onClicked(int index)
{
    TDataSet *ds = m_source ? m_source->dataSet() : nullptr;
    if (!ds || !ds->isOpen() || ds->recNo() == 0 || !ds->canModify(m_field)) {
        select(m_index); // nothing to change: the buttons show the record again
        return;
    }
    ds->edit();
    // QList::value gives an empty string when there are fewer values than items.
    ds->setValue(m_field, m_values.value(index));
    select(index);
    // clicked is emitted only for a user click that was written to the record.
    emit clicked(index);
}

namespace {

const TDataSet *recordOf(const TDataSource *source, const QString &field)
{
    const TDataSet *ds = source ? source->dataSet() : nullptr;
    // Returns null unless the set is open, on a record and holds the field, so callers show an
    // empty value.
    return ds && ds->isOpen() && ds->recNo() > 0 && ds->hasField(field) ? ds : nullptr;
}

} // namespace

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
    // An equal text is skipped because setPlainText would reset the cursor and clear the undo
    // history.
    if (text == toPlainText())
        return;
    // m_reading stops onTextChanged, which setPlainText triggers, from writing the text straight
    // back.
    m_reading = true;
    setPlainText(text);
    m_reading = false;
}

void TDBMemo::onTextChanged()
{
    // Text is written only when the source edits on change (autoEdit) and the box is not
    // read-only.
    if (m_reading || isReadOnly() || !m_source || !m_source->autoEdit())
        return;
    TDataSet *ds = m_source->dataSet();
    if (!ds || !ds->isOpen() || ds->recNo() == 0 || !ds->canModify(m_field))
        return;
    const QString text = toPlainText();
    // m_writing holds off readRecord while the write's dataChanged comes back. It is cleared
    // before edited is emitted, so rereads caused by its receivers work again.
    m_writing = true;
    try {
        ds->edit();
        ds->setValue(m_field, text);
        m_writing = false;
        emit edited();
    } catch (const DbError &) {
        m_writing = false; // the record cannot take the text; the next move shows it again
    }
}

// ------------------------------------------------------------------ edit

TDBEdit::TDBEdit(QWidget *parent) : QLineEdit(parent)
{
    // textEdited fires only for the user's typing, not for setText, so readRecord's setText writes
    // nothing back.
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
    TDataSet *ds = m_source ? m_source->dataSet() : nullptr;
    if (!ds || !ds->isOpen() || ds->recNo() == 0 || !ds->canModify(m_field))
        return;
    m_writing = true;
    try {
        ds->edit();
        ds->setValue(m_field, text);
        m_writing = false;
        emit edited();
    } catch (const DbError &) {
        m_writing = false;
    }
}

// ------------------------------------------------------------- check box

TDBCheckBox::TDBCheckBox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent)
{
    // clicked fires only for user toggles, not for setChecked, so readRecord writes nothing back.
    connect(this, &QCheckBox::clicked, this, &TDBCheckBox::onClicked);
}

void TDBCheckBox::setDataSource(TDataSource *source, const QString &field)
{
    followField(this, m_source, m_field, source, field);
}

void TDBCheckBox::readRecord()
{
    const TDataSet *ds = recordOf(m_source, m_field);
    // With no record or no such field, the box shows unchecked.
    setChecked(ds && ds->flag(m_field));
}

void TDBCheckBox::onClicked(bool checked)
{
    TDataSet *ds = m_source ? m_source->dataSet() : nullptr;
    if (!ds || !ds->isOpen() || ds->recNo() == 0 || !ds->canModify(m_field)) {
        // Rereading undoes the toggle the user just made, which the record cannot take.
        readRecord();
        return;
    }
    try {
        ds->edit();
        ds->setValue(m_field, checked); // stored as 1 or 0, which the queries compare with True and False
    } catch (const DbError &) {
        // A failed write also restores the box from the record.
        readRecord();
    }
}

} // namespace lex
