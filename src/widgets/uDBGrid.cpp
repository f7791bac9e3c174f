/*
 * Shows a data source's dataset as a read-only table. TDataSetModel turns the dataset's rows and
 * the given columns into cells, and TDBGrid shows that model and keeps its current row in step
 * with the dataset's current record. The model listens to the source. When the dataset's
 * generation or row count differs from what it last saw, it resets and looks up each column's
 * field index again; otherwise it only repaints. After each change it reports the dataset's record
 * as a row, which the grid follows without writing back, while a row chosen in the grid moves the
 * dataset.
 */
#include "widgets/uDBGrid.h"

#include "data/uDataSource.h"

#include "settings/uContrast.h"

#include <QGuiApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>

namespace lex {

TDataSetModel::TDataSetModel(QObject *parent) : QAbstractTableModel(parent) {}

void TDataSetModel::setDataSource(TDataSource *source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &TDataSource::dataChanged, this, &TDataSetModel::onDataChanged);
        // Marks the cached generation as unseen, so the next onDataChanged resets the model and
        // looks up the field indexes again instead of only repainting.
        connect(source, &TDataSource::dataSetChanged, this, [this] { m_generation = -1; });
    }
    m_generation = -1;
    onDataChanged();
}

void TDataSetModel::setColumns(const QList<TGridColumn> &columns)
{
    // The reset lets views drop the old column count; clearing the generation makes the following
    // onDataChanged rebuild m_fieldIndex for the new columns.
    beginResetModel();
    m_columns = columns;
    m_generation = -1;
    endResetModel();
    onDataChanged();
}

void TDataSetModel::onDataChanged()
{
    const TDataSet *ds = m_source ? m_source->dataSet() : nullptr;
    // -2 when there is no dataset, which differs from the -1 mark, so losing the dataset still
    // resets the model to zero rows.
    const int generation = ds ? ds->generation() : -2;
    const int rows = ds && ds->isOpen() ? ds->recordCount() : 0;
    // Example: with 20 rows and an unchanged generation, nothing is reset and only the 20 rows are
    // repainted; a new generation or a 21st row resets the model.
    if (generation != m_generation || rows != m_rows) {
        beginResetModel();
        m_generation = generation;
        m_rows = rows;
        m_fieldIndex.clear();
        for (const TGridColumn &c : m_columns)
            m_fieldIndex << (ds ? ds->fieldIndex(c.field) : -1);
        endResetModel();
    } else if (rows > 0) {
        // The source's signal names no row, so every cell is marked changed.
        emit dataChanged(index(0, 0), index(rows - 1, int(m_columns.size()) - 1));
    }
    // The dataset counts records from 1, so recNo 3 is row 2; recNo 0 gives -1, which
    // followDataSet ignores.
    if (ds && ds->isOpen())
        emit currentRowChanged(ds->recNo() - 1);
}

int TDataSetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }

int TDataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TDataSetModel::data(const QModelIndex &index, int role) const
{
    const TDataSet *ds = m_source ? m_source->dataSet() : nullptr;
    // m_fieldIndex is filled only on a reset, so a column outside it has no value yet.
    if (!ds || !index.isValid() || index.column() >= m_fieldIndex.size())
        return QVariant();
    const TGridColumn &column = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole: {
        if (column.field.isEmpty())
            return index.row() + 1;
        const QVariant v = ds->valueAt(index.row(), m_fieldIndex[index.column()]);
        // simplified() turns line breaks and runs of spaces into single spaces, so a value fits
        // the grid's single line.
        return v.isNull() ? QVariant() : QVariant(v.toString().simplified());
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment);
    case Qt::ToolTipRole:
        // The tooltip gives the value as stored, line breaks included.
        return column.field.isEmpty() ? QVariant() : ds->valueAt(index.row(), m_fieldIndex[index.column()]);
    case Qt::FontRole:
        if (m_columns[index.column()].bold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return QVariant();
    case Qt::ForegroundRole:
        if (rowColour && column.coloured) {
            const QColor c = rowColour(index.row());
            if (c.isValid()) // readable on the desktop's palette, light or dark
                return ReadableOn(c, QGuiApplication::palette().color(QPalette::Base));
        }
        return QVariant();
    default:
        return QVariant();
    }
}

void TDataSetModel::setBoldTitle(int column)
{
    m_boldTitle = column;
    // std::max keeps the range valid (0 to 0) when there are no columns.
    emit headerDataChanged(Qt::Horizontal, 0, std::max(int(m_columns.size()) - 1, 0));
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::FontRole && orientation == Qt::Horizontal && section == m_boldTitle) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section < m_columns.size() ? QVariant(m_columns[section].title) : QVariant();
    return section + 1;
}

// -------------------------------------------------------------------- grid

TDBGrid::TDBGrid(QWidget *parent) : QTableView(parent), m_model(new TDataSetModel(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    // Rows keep a fixed height of the font's height plus 4 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    setWordWrap(false);
    connect(m_model, &TDataSetModel::currentRowChanged, this, &TDBGrid::followDataSet);
    connect(this, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        const TDataSet *ds = m_model->dataSource() ? m_model->dataSource()->dataSet() : nullptr;
        // Looks up Word in the dataset itself, not among the grid's columns, so it works even when
        // that column is hidden or absent.
        const int col = ds && ds->isOpen() ? ds->fieldIndex(QStringLiteral("Word")) : -1;
        if (col >= 0 && index.isValid())
            emit wordChosen(ds->valueAt(index.row(), col).toString());
    });
}

void TDBGrid::setDataSource(TDataSource *source) { m_model->setDataSource(source); }

void TDBGrid::setColumns(const QList<TGridColumn> &columns)
{
    m_model->setColumns(columns);
    // A set width still shows the whole title, with room for the sort mark.
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics title(bold);
    // Example: width 60 with a title 50 pixels wide in bold gives max(60, 78) = 78. Columns with
    // width 0 are left as they are.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].width > 0)
            setColumnWidth(i, std::max(columns[i].width, title.horizontalAdvance(columns[i].title) + 28));
}

void TDBGrid::setColumnShown(const QString &field, bool shown)
{
    const auto &cols = m_model->columns();
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].field.compare(field, Qt::CaseInsensitive) == 0)
            setColumnHidden(i, !shown);
}

void TDBGrid::setSortable(bool on, std::function<void(int)> onTitleClick)
{
    horizontalHeader()->setSectionsClickable(on);
    horizontalHeader()->setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Drops any earlier handler first, so calling this again never stacks two handlers.
    disconnect(horizontalHeader(), &QHeaderView::sectionClicked, this, nullptr);
    if (!on)
        return;
    if (onTitleClick)
        connect(horizontalHeader(), &QHeaderView::sectionClicked, this, std::move(onTitleClick));
    else
        connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TDBGrid::sortByColumn);
}

void TDBGrid::sortByColumn(int column)
{
    TDataSource *source = m_model->dataSource();
    TDataSet *ds = source ? source->dataSet() : nullptr;
    if (!ds || !ds->isOpen() || column < 0 || column >= m_model->columns().size())
        return;
    const QString field = m_model->columns()[column].field;
    if (field.isEmpty())
        return; // the row numbers have no field
    // Ascending first; a further click on the same title toggles, until the
    // set is queried again.
    const bool descending = ds->sortField().compare(field, Qt::CaseInsensitive) == 0 && ds->sortAscending();
    try {
        ds->sortBy(field, !descending);
    } catch (const DbError &e) {
        // On failure the bold title and the stored sort stay as they were.
        emit errorOccurred(e.message());
        return;
    }
    m_sortedColumn = column;
    m_sortDescending = descending;
    m_model->setBoldTitle(column);
}

void TDBGrid::followDataSet(int row)
{
    if (row < 0 || row >= m_model->rowCount() || currentIndex().row() == row)
        return;
    // Stops currentChanged from writing this move back to the dataset it came from.
    m_following = true;
    // Keeps the current column, or column 0 when there is none.
    setCurrentIndex(m_model->index(row, std::max(currentIndex().column(), 0)));
    m_following = false;
}

void TDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // A move between columns of the same row leaves the dataset where it is.
    if (m_following || !current.isValid() || current.row() == previous.row())
        return;
    TDataSource *source = m_model->dataSource();
    TDataSet *ds = source ? source->dataSet() : nullptr;
    if (ds && ds->isOpen() && ds->recNo() != current.row() + 1) {
        try {
            ds->setRecNo(current.row() + 1);
        } catch (const DbError &e) {
            emit errorOccurred(e.message());
        }
    }
}

} // namespace lex
