#pragma once
// Controls bound to a field of the current record of a data source.

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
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

    void readRecord();

signals:
    void changed(int index); // by a click or because the record changed
    void clicked(int index); // by the learner

private:
    void select(int index);
    void onClicked(int index);

    QStringList m_values;
    QButtonGroup *m_group;
    QList<QRadioButton *> m_buttons;
    QPointer<TDataSource> m_source;
    QString m_field;
    int m_index = -1;
};

// A label showing a field of the current record.
class TDBText : public QLabel {
    Q_OBJECT
public:
    explicit TDBText(QWidget *parent = nullptr) : QLabel(parent) {}
    void setDataSource(TDataSource *source, const QString &field);

    void readRecord(); // shows the field of the current record

private:
    QPointer<TDataSource> m_source;
    QString m_field;
};

// A text box showing a field of the current record. Unless read-only,
// typing puts the record into editing with the new text.
class TDBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget *parent = nullptr);
    void setDataSource(TDataSource *source, const QString &field);
    QString field() const { return m_field; }

signals:
    // The learner changed the text (not a move to another record).
    void edited();

public:
    void readRecord();

private:
    void onTextChanged();
    QPointer<TDataSource> m_source;
    QString m_field;
    bool m_reading = false;
    bool m_writing = false;
};

// A one-line text box bound to a field; typing edits the record.
class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget *parent = nullptr);
    void setDataSource(TDataSource *source, const QString &field);

signals:
    void edited(); // the learner typed

public:
    void readRecord();

private:
    void onTextEdited(const QString &text);
    QPointer<TDataSource> m_source;
    QString m_field;
    bool m_writing = false;
};

// A check box bound to a yes/no field; ticking it edits the record. A
// read-only one only shows the field: it takes no focus and no click.
class TDBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TDBCheckBox(const QString &caption, QWidget *parent = nullptr);
    void setDataSource(TDataSource *source, const QString &field);
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }

    void readRecord();

protected:
    bool hitButton(const QPoint &pos) const override { return !m_readOnly && QCheckBox::hitButton(pos); }

private:
    void onClicked(bool checked);
    QPointer<TDataSource> m_source;
    QString m_field;
    bool m_readOnly = false;
};

} // namespace lex
