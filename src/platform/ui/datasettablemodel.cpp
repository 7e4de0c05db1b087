#include "datasettablemodel.h"

#include "platform/os/errormessage.h"
#include "platform/report/displayformat.h"

#include <QDate>
#include <QDateTime>
#include <QScopedValueRollback>
#include <QTime>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace platform::ui {

using data::Field;
using data::FieldType;
using data::Value;

DatasetTableModel::DatasetTableModel(data::Dataset &dataset, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataset(dataset)
{
    m_columns = visibleColumns();
    m_rows = shownRecords();
    m_store = m_dataset.store();
    m_dataset.addObserver(this);
}

DatasetTableModel::~DatasetTableModel()
{
    if (!m_datasetGone)
        m_dataset.removeObserver(this);
}

void DatasetTableModel::datasetDestroyed(data::Dataset &)
{
    // No signal: whoever is connected may be going away with the dataset. The views ask again for nothing.
    m_datasetGone = true;
    m_rows.clear();
    m_columns.clear();
}

QList<int> DatasetTableModel::visibleColumns() const
{
    QList<int> columns;
    for (int index = 0; index < m_dataset.fieldCount(); ++index) {
        if (m_dataset.field(index).visible())
            columns.append(index);
    }
    return columns;
}

std::vector<data::RecordPtr> DatasetTableModel::shownRecords() const
{
    std::vector<data::RecordPtr> rows;
    if (!m_dataset.active())
        return rows;
    const int count = m_dataset.recordCount();
    rows.reserve(std::size_t(count) + 1);
    for (int row = 0; row < count; ++row)
        rows.push_back(m_dataset.visibleRecordPtr(row));
    if (const int inserting = m_dataset.insertingRow(); inserting >= 0)
        rows.insert(rows.begin() + std::min(inserting, count), data::RecordPtr());
    return rows;
}

Field *DatasetTableModel::field(int column) const
{
    if (column < 0 || column >= m_columns.size() || m_columns.at(column) >= m_dataset.fieldCount())
        return nullptr;
    return &m_dataset.field(m_columns.at(column));
}

Field *DatasetTableModel::fieldAt(const QModelIndex &index)
{
    const auto *model = qobject_cast<const DatasetTableModel *>(index.model());
    return model ? model->field(index.column()) : nullptr;
}

int DatasetTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DatasetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

Value DatasetTableModel::valueAt(int row, const Field &field) const
{
    const data::RecordPtr &record = m_rows.at(std::size_t(row));
    // The record being inserted or edited shows its edit buffer.
    if (!record)
        return m_dataset.state() == data::DatasetState::Insert ? field.value() : Value();
    if (m_dataset.state() == data::DatasetState::Edit && record == m_dataset.currentRecordPtr())
        return field.value();
    const std::size_t column = std::size_t(field.column());
    return column < record->values.size() ? record->values[column] : Value();
}

Value DatasetTableModel::valueAt(int row, const QString &fieldName) const
{
    const Field *field = !m_datasetGone && m_dataset.active() ? m_dataset.findField(fieldName) : nullptr;
    if (!field || row < 0 || std::size_t(row) >= m_rows.size())
        return Value();
    return valueAt(row, *field);
}

QString DatasetTableModel::displayText(const data::FieldDef &definition, const Value &value)
{
    if (definition.type == FieldType::Memo)
        return QStringLiteral("(MEMO)");
    if (definition.type == FieldType::Blob)
        return QStringLiteral("(BLOB)");
    return report::formatValue(value, definition.type, definition.displayFormat);
}

QVariant DatasetTableModel::data(const QModelIndex &index, int role) const
{
    const Field *shown = field(index.column());
    if (!index.isValid() || !shown || index.row() >= rowCount())
        return {};
    const Value value = valueAt(index.row(), *shown);
    switch (role) {
    case Qt::DisplayRole:
        return displayText(shown->definition(), value);
    case Qt::EditRole: {
        if (shown->dataType() == FieldType::Memo)
            return value.toString();
        // Edited as read: the display mask is for reading only.
        data::FieldDef asRead = shown->definition();
        asRead.displayFormat.clear();
        return displayText(asRead, value);
    }
    case Qt::ToolTipRole:
        // The whole text of a cell too narrow for it (a memo's text itself).
        return shown->dataType() == FieldType::Memo ? value.toString() : displayText(shown->definition(), value);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            (data::isNumeric(shown->dataType()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

namespace {

Value valueOf(const QVariant &variant)
{
    switch (variant.typeId()) {
    case QMetaType::UnknownType:
        return Value();
    case QMetaType::Bool:
        return Value(variant.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return Value(variant.toLongLong());
    case QMetaType::Double:
        return Value(variant.toDouble());
    case QMetaType::QDate:
        return Value(variant.toDate());
    case QMetaType::QTime:
        return Value(variant.toTime());
    case QMetaType::QDateTime:
        return Value(variant.toDateTime());
    case QMetaType::QByteArray:
        return Value(variant.toByteArray());
    default:
        return Value(variant.toString());
    }
}

// A text typed into a date cell that is no date: said in the user's words, with the column's title.
bool invalidDate(const Field &target, const Value &value)
{
    if (target.dataType() != data::FieldType::Date || value.kind() != Value::Kind::Text)
        return false;
    try {
        value.toDate();
        return false;
    } catch (const std::invalid_argument &) {
        return true;
    }
}

} // namespace

bool DatasetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Field *target = field(index.column());
    if (role != Qt::EditRole || !target || index.row() >= rowCount() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The grid's cell is being written: it is not asked for its input again when the edit is posted.
    const QScopedValueRollback writing(m_writing, true);
    try {
        Value newValue = valueOf(value);
        // A typed entry as the field takes it (an empty one clears a field that is not text).
        if (newValue.kind() == Value::Kind::Text)
            newValue = data::typedValue(target->definition(), newValue.toString());
        if (invalidDate(*target, newValue)) {
            Q_EMIT editFailed(
                QStringLiteral("Data inválida em \"%1\": %2").arg(target->displayLabel(), newValue.toString()), index);
            return false;
        }
        // A cell left as it was changes nothing (an editor the grid opened on a row it only passed through).
        if (target->coerce(newValue) == valueAt(index.row(), *target))
            return true;
        if (currentRow() != index.row())
            setCurrentRow(index.row());
        const bool startedHere = m_dataset.state() == data::DatasetState::Browse;
        if (startedHere)
            m_dataset.edit();
        try {
            target->setValue(newValue);
            if (startedHere)
                m_dataset.post();
        } catch (...) {
            if (startedHere)
                m_dataset.cancel();
            throw;
        }
    } catch (const std::exception &error) {
        Q_EMIT editFailed(os::errorMessage(error), index);
        return false;
    }
    return true;
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    const Field *shown = field(section);
    return shown ? QVariant(shown->displayLabel()) : QVariant();
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex &index) const
{
    const Field *shown = field(index.column());
    if (!index.isValid() || !shown)
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!shown->readOnly() && !shown->isCalculated() && shown->dataType() != FieldType::Blob)
        result |= Qt::ItemIsEditable;
    return result;
}

int DatasetTableModel::currentRow() const
{
    if (m_datasetGone || !m_dataset.active())
        return -1;
    const data::RecordPtr current
        = m_dataset.state() == data::DatasetState::Insert ? data::RecordPtr() : m_dataset.currentRecordPtr();
    if (!current && m_dataset.state() != data::DatasetState::Insert)
        return -1;
    const int guess = m_dataset.recNo() - 1;
    if (guess >= 0 && std::size_t(guess) < m_rows.size() && m_rows[std::size_t(guess)] == current)
        return guess;
    const auto found = std::find(m_rows.cbegin(), m_rows.cend(), current);
    return found == m_rows.cend() ? -1 : int(found - m_rows.cbegin());
}

void DatasetTableModel::setCurrentRow(int row)
{
    if (m_datasetGone || row < 0 || std::size_t(row) >= m_rows.size() || !m_dataset.active())
        return;
    const data::RecordPtr target = m_rows[std::size_t(row)];
    if (!target) // the record being inserted is already the current one
        return;
    if (m_dataset.state() == data::DatasetState::Browse && target == m_dataset.currentRecordPtr())
        return;
    if (m_dataset.state() == data::DatasetState::Insert && !m_dataset.modified())
        m_dataset.cancel();
    else
        m_dataset.checkBrowseMode();
    // Posting may have moved the rows: the target is found again by its record.
    const int count = m_dataset.recordCount();
    int position = row < count && m_dataset.visibleRecordPtr(row) == target ? row : -1;
    for (int candidate = 0; position < 0 && candidate < count; ++candidate) {
        if (m_dataset.visibleRecordPtr(candidate) == target)
            position = candidate;
    }
    if (position >= 0 && position != m_dataset.recNo() - 1)
        m_dataset.setRecNo(position + 1);
}

void DatasetTableModel::reset()
{
    beginResetModel();
    m_columns = visibleColumns();
    m_rows = shownRecords();
    m_store = m_dataset.store();
    endResetModel();
}

void DatasetTableModel::datasetChanged(data::Dataset &)
{
    const std::shared_ptr<data::RecordStore> store = m_dataset.store();
    if (!store || store != m_store.lock() || visibleColumns() != m_columns)
        reset();
    else
        follow(shownRecords());
    Q_EMIT currentRowChanged(currentRow());
}

void DatasetTableModel::follow(std::vector<data::RecordPtr> rows)
{
    // A posted insert takes the place of the row that showed it while it was typed.
    if (m_dataset.state() != data::DatasetState::Insert) {
        const auto shownInsert = std::find(m_rows.begin(), m_rows.end(), data::RecordPtr());
        const data::RecordPtr current = m_dataset.currentRecordPtr();
        if (shownInsert != m_rows.end() && current
            && std::find(m_rows.cbegin(), m_rows.cend(), current) == m_rows.cend()
            && std::find(rows.cbegin(), rows.cend(), current) != rows.cend())
            *shownInsert = current;
    }
    if (rows != m_rows) {
        removeRowsNotIn(rows);
        reorderAs(rows);
        insertRowsOf(rows);
    }
    if (!m_rows.empty() && !m_columns.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, int(m_columns.size()) - 1));
}

void DatasetTableModel::removeRowsNotIn(const std::vector<data::RecordPtr> &rows)
{
    const std::unordered_set<const data::Record *> kept = [&] {
        std::unordered_set<const data::Record *> records;
        for (const data::RecordPtr &record : rows)
            records.insert(record.get());
        return records;
    }();
    // From the last row up, one signal for each run of removed rows.
    for (int last = int(m_rows.size()) - 1; last >= 0;) {
        if (kept.count(m_rows[std::size_t(last)].get())) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !kept.count(m_rows[std::size_t(first - 1)].get()))
            --first;
        beginRemoveRows({}, first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }
}

void DatasetTableModel::reorderAs(const std::vector<data::RecordPtr> &rows)
{
    std::unordered_map<const data::Record *, int> shown;
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        shown.emplace(m_rows[row].get(), int(row));
    std::vector<data::RecordPtr> ordered;
    ordered.reserve(m_rows.size());
    for (const data::RecordPtr &record : rows) {
        if (shown.count(record.get()))
            ordered.push_back(record);
    }
    if (ordered == m_rows)
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::unordered_map<const data::Record *, int> moved;
    for (std::size_t row = 0; row < ordered.size(); ++row)
        moved.emplace(ordered[row].get(), int(row));
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &old : before)
        after.append(index(moved.at(m_rows[std::size_t(old.row())].get()), old.column()));
    m_rows = std::move(ordered);
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void DatasetTableModel::insertRowsOf(const std::vector<data::RecordPtr> &rows)
{
    // The rows shown are those of `rows` in the same order, some missing: each missing run goes in at its place,
    // up to the next row shown.
    std::size_t row = 0;
    while (row < rows.size()) {
        const bool shownNext = row < m_rows.size();
        if (shownNext && m_rows[row] == rows[row]) {
            ++row;
            continue;
        }
        std::size_t end = row;
        while (end < rows.size() && !(shownNext && rows[end] == m_rows[row]))
            ++end;
        beginInsertRows({}, int(row), int(end) - 1);
        m_rows.insert(m_rows.begin() + std::ptrdiff_t(row), rows.begin() + std::ptrdiff_t(row),
            rows.begin() + std::ptrdiff_t(end));
        endInsertRows();
        row = end;
    }
}

void DatasetTableModel::recordChanged(data::Dataset &, data::Field *)
{
    const int row = currentRow();
    if (row >= 0 && !m_columns.isEmpty())
        Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

void DatasetTableModel::scrolled(data::Dataset &)
{
    Q_EMIT currentRowChanged(currentRow());
}

void DatasetTableModel::updateData(data::Dataset &)
{
    if (!m_writing)
        Q_EMIT pendingInputWanted();
}

void DatasetTableModel::leavingRecord(data::Dataset &)
{
    if (!m_writing)
        Q_EMIT pendingInputWanted();
}

} // namespace platform::ui
