#include "datasettablemodel.h"

#include "platform/os/errormessage.h"
#include "platform/report/displayformat.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace platform::ui {

using data::Field;
using data::FieldType;
using data::Value;

DatasetTableModel::DatasetTableModel(data::Dataset &dataset, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataset(dataset)
{
    collectColumns();
    m_dataset.addObserver(this);
}

DatasetTableModel::~DatasetTableModel()
{
    m_dataset.removeObserver(this);
}

void DatasetTableModel::collectColumns()
{
    m_columns.clear();
    for (int index = 0; index < m_dataset.fieldCount(); ++index) {
        if (m_dataset.field(index).visible())
            m_columns.append(index);
    }
}

Field *DatasetTableModel::field(int column) const
{
    if (column < 0 || column >= m_columns.size() || m_columns.at(column) >= m_dataset.fieldCount())
        return nullptr;
    return &m_dataset.field(m_columns.at(column));
}

int DatasetTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_dataset.recordCount();
}

int DatasetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

Value DatasetTableModel::valueAt(int row, const Field &field) const
{
    // The record being edited shows its edit buffer.
    if (m_dataset.state() == data::DatasetState::Edit && row == currentRow())
        return field.value();
    const data::Record &record = m_dataset.visibleRecord(row);
    const std::size_t column = std::size_t(field.column());
    return column < record.values.size() ? record.values[column] : Value();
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
    if (!index.isValid() || !shown || index.row() >= m_dataset.recordCount())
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

} // namespace

bool DatasetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Field *target = field(index.column());
    if (role != Qt::EditRole || !target || index.row() >= m_dataset.recordCount()
        || !(flags(index) & Qt::ItemIsEditable))
        return false;
    try {
        if (currentRow() != index.row())
            setCurrentRow(index.row());
        const bool startedHere = m_dataset.state() == data::DatasetState::Browse;
        if (startedHere)
            m_dataset.edit();
        try {
            const Value newValue = valueOf(value);
            if (newValue.kind() == Value::Kind::Text)
                target->setAsString(newValue.toString());
            else
                target->setValue(newValue);
            if (startedHere)
                m_dataset.post();
        } catch (...) {
            if (startedHere)
                m_dataset.cancel();
            throw;
        }
    } catch (const std::exception &error) {
        Q_EMIT editFailed(os::errorMessage(error));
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
    return m_dataset.recNo() - 1;
}

void DatasetTableModel::setCurrentRow(int row)
{
    if (row >= 0 && row != currentRow())
        m_dataset.setRecNo(row + 1);
}

void DatasetTableModel::datasetChanged(data::Dataset &)
{
    beginResetModel();
    collectColumns();
    endResetModel();
    Q_EMIT currentRowChanged(currentRow());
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

} // namespace platform::ui
