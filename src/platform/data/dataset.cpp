/*
 * Implements an in-memory table with a cursor. Rows are shared records held in a store, and a
 * cloned cursor shares that store while keeping its own view, position and edit buffer. Field
 * reads and writes go through the dataset, which chooses between the row being calculated or
 * filtered, the edit buffer and the current record. A post moves the buffer into the store, logs
 * the change and passes it to a virtual hook that can still refuse it. Changes to the store raise
 * its version, and a cursor whose view carries another version rebuilds it from filter and index
 * when it is next read.
 */
#include "dataset.h"

#include "brazilian.h"
#include "platform/os/errormessage.h"

#include <algorithm>
#include <limits>

namespace platform::data {

namespace {

// Handed out by reference wherever a column lies beyond the values a row holds, so readers need
// neither a copy nor a special case.
const Value nullValue;

bool isCalculatedKind(FieldKind kind)
{
    return kind == FieldKind::Calculated || kind == FieldKind::InternalCalc;
}

// The name users know a field by: its caption, else its name.
QString captionOf(const FieldDef &definition)
{
    return definition.displayLabel.isEmpty() ? definition.name : definition.displayLabel;
}

// The range is tested in 64 bits before the value is accepted, and both limits are allowed: for a
// SmallInt 32767 passes and 32768 throws. The refusal also carries the number and limits as data,
// beside the finished message.
Value checkedInteger(const Value &value, qint64 minimum, qint64 maximum, const QString &caption)
{
    const qint64 number = value.toInt64();
    if (number < minimum || number > maximum)
        throw DatasetError(
            QStringLiteral("%1 não é um valor válido para o campo \"%2\": a faixa permitida é de %3 a %4")
                .arg(number)
                .arg(caption)
                .arg(minimum)
                .arg(maximum),
            { DatasetRefusal::OutOfRange, caption, number, minimum, maximum });
    return Value(number);
}

// The refusal of a value that a field of this type cannot read.
DatasetRefusal unreadableRefusal(FieldType type)
{
    switch (type) {
    case FieldType::Date:
    case FieldType::DateTime:
        return DatasetRefusal::InvalidDate;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Bcd:
        return DatasetRefusal::InvalidNumber;
    // Time, Boolean, text and blob fields end here, so an unreadable time is reported as Other and
    // not as InvalidDate.
    default:
        return DatasetRefusal::Other;
    }
}

bool isIntegerType(FieldType type)
{
    return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::LargeInt;
}

// The decimals a numeric field holds; -1: any (a floating-point field).
int decimalsOf(const FieldDef &definition)
{
    if (isIntegerType(definition.type))
        return 0;
    if (definition.type == FieldType::Bcd)
        return definition.scale;
    // The scale in the field definition is not consulted for a currency field; the type's own
    // fixed scale applies.
    if (definition.type == FieldType::Currency)
        return Currency::scale;
    return -1;
}

// Text given to a numeric field is read as a Brazilian user types it; what the field cannot hold is refused by its
// caption: a text that is no number, a fraction for a field of whole numbers, a fraction finer than the field's
// decimals (never rounded).
QString typedNumberFor(const FieldDef &definition, const QString &text)
{
    // The code below relies on the result using '.' as its decimal point whatever the user typed,
    // and on an empty result meaning that no number could be read.
    const QString number = brazil::typedNumber(text);
    const bool whole = isIntegerType(definition.type);
    const qsizetype point = number.indexOf(u'.');
    QString fraction = point >= 0 ? number.sliced(point + 1) : QString();
    // Trailing zeros do not count as decimals. "1.500" leaves "5" and fits a field with one
    // decimal, and "2.000" leaves nothing and is accepted by a field of whole numbers.
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    const QString caption = captionOf(definition);
    if (number.isEmpty() || (whole && !fraction.isEmpty())) {
        throw DatasetError(
            QStringLiteral("Campo \"%1\": '%2' não é um %3 válido")
                .arg(caption, text.trimmed(), whole ? QStringLiteral("valor inteiro") : QStringLiteral("número")),
            { DatasetRefusal::InvalidNumber, caption });
    }
    // With two decimals allowed, "1.234" leaves the three digits "234" and is refused. A
    // floating-point field reports -1 and skips the test.
    if (const int decimals = decimalsOf(definition); decimals >= 0 && fraction.size() > decimals) {
        throw DatasetError(QStringLiteral("Campo \"%1\": '%2' tem mais casas decimais do que as %3 do campo")
                               .arg(caption, text.trimmed())
                               .arg(decimals),
            { DatasetRefusal::InvalidNumber, caption });
    }
    // At this point the fraction of a whole number can only consist of zeros, so cutting it loses
    // nothing: "12.00" becomes "12".
    return whole && point >= 0 ? number.left(point) : number;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------- Params

Param *Params::find(const QString &name)
{
    // As in Dataset::findField: names of another length never match, and the name as written is compared exactly
    // before its case is folded.
    for (Param &param : m_items) {
        if (param.name.size() == name.size()
            && (param.name == name || param.name.compare(name, Qt::CaseInsensitive) == 0))
            return &param;
    }
    return nullptr;
}

// The search changes nothing, so the cast merely lets both overloads share one loop.
const Param *Params::find(const QString &name) const
{
    return const_cast<Params *>(this)->find(name);
}

Param &Params::byName(const QString &name)
{
    if (Param *param = find(name))
        return *param;
    throw DatasetError(QStringLiteral("Parameter '%1' not found").arg(name));
}

// A name already present in any letter case returns the existing parameter with its value and type
// as they are; the type passed in is then ignored. The reference points into the list, so a later
// add may move the parameter away from it.
Param &Params::add(const QString &name, FieldType type)
{
    if (Param *existing = find(name))
        return *existing;
    m_items.append(Param { name, Value(), type, Param::Direction::Input });
    return m_items.last();
}

// ----------------------------------------------------------------------------------------------------------- Field

Field::Field(Dataset &dataset, FieldDef definition, int column)
    : m_dataset(dataset)
    , m_definition(std::move(definition))
    , m_column(column)
{
}

bool Field::isCalculated() const
{
    return isCalculatedKind(m_definition.kind);
}

// A field stores no value itself. It only knows its column, and the dataset decides which row that
// column is read from at this moment.
Value Field::value() const
{
    return m_dataset.currentValue(m_column);
}

// Gives the value as it was fetched. If 10 was fetched, 12 posted and 15 is now in the edit
// buffer, value() gives 15 and this gives 10. While a calculation or filter has redirected reads
// there is no older version to offer, so it answers like value().
Value Field::oldValue() const
{
    if (m_dataset.m_readTarget || !m_dataset.m_current)
        return value();
    const Record &record = *m_dataset.m_current;
    if (!record.original.empty() && std::size_t(m_column) < record.original.size())
        return record.original[std::size_t(m_column)];
    // A record inserted here was never fetched, so its data fields have no old value. Calculated
    // fields still return what the record holds.
    if (record.status == UpdateStatus::Inserted && !isCalculated())
        return Value();
    // Reads the stored record and not the buffer, so during the first edit of a fetched record
    // this is still the fetched value.
    return record.values[std::size_t(m_column)];
}

// Inside an onCalcFields handler the value goes straight into the row being calculated, with no
// state check, recalculation or notification. Otherwise it goes into the edit buffer and needs
// Edit or Insert state.
void Field::setValue(const Value &value)
{
    if (m_dataset.m_calcTarget) {
        (*m_dataset.m_calcTarget)[std::size_t(m_column)] = coerce(value);
        return;
    }
    if (m_dataset.m_state != DatasetState::Edit && m_dataset.m_state != DatasetState::Insert)
        throw DatasetError(QStringLiteral("Dataset not in edit or insert mode"));
    // The read-only mark counts only while m_checkReadOnly is set. A calculated field is refused
    // regardless, because its value may only come from the handler.
    if ((m_definition.readOnly && m_dataset.m_checkReadOnly) || isCalculated())
        throw DatasetError(QStringLiteral("O campo \"%1\" não pode ser alterado").arg(captionOf(m_definition)));
    // If coerce refuses the value it throws before the assignment, so the buffer and the modified
    // flag stay as they were.
    m_dataset.bufferValue(m_column) = coerce(value);
    m_dataset.m_modified = true;
    // Calculated columns are refreshed before observers are told, so that they read results
    // matching the new value.
    m_dataset.calculateFields(m_dataset.m_buffer);
    m_dataset.notifyRecordChanged(this);
}

QString Field::asString() const
{
    return value().toString();
}

// Unlike setValue with a text value, this first reads the text the way a user types it, so numbers
// in local notation are understood and excess decimals refused.
void Field::setAsString(const QString &text)
{
    setValue(typedValue(m_definition, text));
}

// Empty text clears a field that does not hold text to null. Numbers are normalised here, while
// dates, times and booleans pass on as text and are read later by coerceValue.
Value typedValue(const FieldDef &definition, const QString &text)
{
    if (text.isEmpty() && !isTextType(definition.type))
        return Value();
    if (isNumeric(definition.type))
        return Value(typedNumberFor(definition, text));
    return Value(text);
}

Value Field::coerce(const Value &value) const
{
    return coerceValue(m_definition, value);
}

// Converts a value to the type of its column, so that what setValue stores matches the field
// definition. Null passes through for every type. Conversion failures leave as a DatasetError that
// names the field by its caption.
Value coerceValue(const FieldDef &definition, const Value &value)
{
    if (value.isNull())
        return value;
    try {
        switch (definition.type) {
        case FieldType::String:
        case FieldType::FixedChar: {
            // Text that already fits is returned unchanged. Longer text is cut without an error:
            // with size 3, "ABCD" becomes "ABC". A size of zero or less means no limit.
            if (value.kind() == Value::Kind::Text
                && (definition.size <= 0 || value.toString().size() <= definition.size))
                return value;
            const QString text = value.toString();
            return Value(definition.size > 0 ? text.left(definition.size) : text);
        }
        case FieldType::Memo:
            return value.kind() == Value::Kind::Text ? value : Value(value.toString());
        case FieldType::Blob:
            return Value(value.toBytes());
        case FieldType::SmallInt:
            return checkedInteger(
                value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), captionOf(definition));
        case FieldType::Integer:
            return checkedInteger(
                value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), captionOf(definition));
        case FieldType::LargeInt:
            return Value(value.toInt64());
        case FieldType::Boolean:
            return Value(value.toBool());
        case FieldType::Float:
            return Value(value.toDouble());
        case FieldType::Currency:
            return Value(value.toDecimal(Currency::scale));
        case FieldType::Bcd:
            return Value(value.toDecimal(definition.scale));
        case FieldType::Date:
            return Value(value.toDate());
        case FieldType::Time:
            return Value(value.toTime());
        case FieldType::DateTime:
            return Value(value.toDateTime());
        case FieldType::Unknown:
            return value;
        }
    } catch (const DatasetError &) {
        // Stands ahead of the general handler so that a refusal that already names the field and
        // its limits, like the one from checkedInteger, is not wrapped a second time.
        throw;
    } catch (const std::exception &error) {
        const QString caption = captionOf(definition);
        throw DatasetError(QStringLiteral("Campo \"%1\": %2").arg(caption, os::errorMessage(error)),
            { unreadableRefusal(definition.type), caption });
    }
    return value;
}

// --------------------------------------------------------------------------------------------------------- Dataset

Dataset::Dataset(QString name)
    : m_name(std::move(name))
{
}

// The list is copied and emptied first, so an observer may call removeObserver while being told.
// Derived parts of the dataset are already gone by now, and close() is not called, so no close
// events fire.
Dataset::~Dataset()
{
    const QList<DatasetObserver *> observers = m_observers;
    m_observers.clear();
    for (DatasetObserver *observer : observers)
        observer->datasetDestroyed(*this);
}

// Fields added here are persistent: they survive close() and are matched to the data by name at
// the next open. The column given now is provisional, since createFields assigns the real one.
// Each Field is allocated on its own, so the returned reference stays valid as more are added.
Field &Dataset::addField(const FieldDef &definition)
{
    if (active())
        throw DatasetError(QStringLiteral("Cannot perform this operation on an open dataset"));
    m_persistentFields = true;
    m_fieldsByName.clear();
    m_fields.push_back(std::make_unique<Field>(*this, definition, int(m_fields.size())));
    return *m_fields.back();
}

void Dataset::checkActive() const
{
    if (m_state == DatasetState::Inactive)
        throw DatasetError(QStringLiteral("Operação impossível com os dados fechados"), { DatasetRefusal::Closed });
}

void Dataset::fire(const Event &event)
{
    if (event)
        event(*this);
}

// doOpen supplies field definitions and rows, then fields are bound to columns, calculated values
// filled in and the cursor placed on the first row. If doOpen or createFields throws, the store is
// dropped and the dataset is still Inactive, as the state changes only afterwards.
void Dataset::open()
{
    if (active())
        return;
    fire(m_events.beforeOpen);
    doBeforeOpen();
    m_store = std::make_shared<RecordStore>();
    // This value marks the view as stale: it differs from the store's version, so the next
    // ensureView rebuilds. The same mark is used wherever the order or filter changes.
    m_viewVersion = ~quint64(0);
    try {
        doOpen();
        m_store->fieldDefs = m_fieldDefs;
        createFields();
    } catch (...) {
        m_store.reset();
        throw;
    }
    m_state = DatasetState::Browse;
    // Runs before setPosition builds the view, so a filter or an index may use calculated columns.
    // It also widens each loaded row to make room for them.
    for (const RecordPtr &record : m_store->rows)
        calculateFields(record->values);
    ++m_store->version;
    doFieldsCreated();
    m_current.reset();
    setPosition(0);
    fire(m_events.afterOpen);
    doAfterOpen();
    notifyChanged();
}

// Closes any open data and opens again with m_creatingDataset raised for just the duration of
// open(). The flag is lowered on failure too, so that a later plain open is not taken for a
// creation.
void Dataset::createDataset()
{
    close();
    m_creatingDataset = true;
    try {
        open();
    } catch (...) {
        m_creatingDataset = false;
        throw;
    }
    m_creatingDataset = false;
}

// Makes a field for one definition before opening and returns the existing one if there is one. It
// does not mark the fields as persistent, so unless addField did, the next open() discards this
// object and creates new ones; do not keep the reference across it.
Field &Dataset::createField(const QString &fieldDefName)
{
    if (Field *existing = findField(fieldDefName))
        return *existing;
    for (int index = 0; index < m_fieldDefs.size(); ++index) {
        if (m_fieldDefs.at(index).name.compare(fieldDefName, Qt::CaseInsensitive) == 0) {
            m_fieldsByName.clear();
            m_fields.push_back(std::make_unique<Field>(*this, m_fieldDefs.at(index), index));
            return *m_fields.back();
        }
    }
    throw DatasetError(QStringLiteral("Field '%1' not found").arg(fieldDefName));
}

void Dataset::doOpen()
{
    // A plain in-memory table opens empty over its field definitions.
}

// An edit in progress is discarded, not posted. The hook doClose still sees the store and the old
// state, as both are reset after it. Index and filter settings stay and apply again at the next
// open.
void Dataset::close()
{
    if (!active())
        return;
    fire(m_events.beforeClose);
    doClose();
    m_state = DatasetState::Inactive;
    // Releases only this cursor's share; a cloned cursor keeps the records alive and goes on
    // working.
    m_store.reset();
    m_view.clear();
    m_appended.clear();
    m_viewVersion = ~quint64(0); // the next store starts its versions again
    m_current.reset();
    m_editing.reset();
    m_buffer.clear();
    m_position = -1;
    m_eof = m_bof = true;
    // Pointers and references to non-persistent fields end here, and the name cache must go with
    // them because it holds raw pointers.
    if (!m_persistentFields) {
        m_fieldsByName.clear();
        m_fields.clear();
    }
    fire(m_events.afterClose);
    notifyChanged();
}

// Empties the table without logging or delete events. The deleted list and the log go as well, so
// afterwards there is nothing to undo and delta() is empty.
void Dataset::emptyDataset()
{
    checkActive();
    if (m_state != DatasetState::Browse)
        cancel();
    m_store->rows.clear();
    m_store->deleted.clear();
    m_store->log.clear();
    ++m_store->version;
    m_current.reset();
    setPosition(0);
    notifyChanged();
}

// Data columns take the positions of the field definitions and calculated persistent fields follow
// them: with 5 definitions and 2 calculated fields, the latter get columns 5 and 6. Persistent
// data fields may be fewer than the definitions or in another order, because they are matched by
// name; one without a definition makes the open fail.
void Dataset::createFields()
{
    int column = int(m_fieldDefs.size());
    if (!m_persistentFields) {
        m_fieldsByName.clear();
        m_fields.clear();
        for (int index = 0; index < m_fieldDefs.size(); ++index)
            m_fields.push_back(std::make_unique<Field>(*this, m_fieldDefs.at(index), index));
        return;
    }
    for (auto &field : m_fields) {
        if (field->isCalculated()) {
            field->m_column = column++;
            continue;
        }
        const auto definition = std::find_if(m_fieldDefs.cbegin(), m_fieldDefs.cend(), [&](const FieldDef &candidate) {
            return candidate.name.compare(field->fieldName(), Qt::CaseInsensitive) == 0;
        });
        if (definition == m_fieldDefs.cend())
            throw DatasetError(QStringLiteral("%1: Field '%2' not found").arg(m_name, field->fieldName()));
        field->m_column = int(definition - m_fieldDefs.cbegin());
    }
}

void Dataset::loadRows(std::vector<std::vector<Value>> &&rows)
{
    m_store->rows.reserve(m_store->rows.size() + rows.size());
    for (auto &values : rows)
        addRow(std::move(values));
}

// The serial records the order in which rows arrived, which cancelUpdates and revertRecord use to
// restore it. Neither the version nor the calculated columns are touched here; open() takes care
// of both once doOpen has returned.
void Dataset::addRow(std::vector<Value> &&values)
{
    auto record = std::make_shared<Record>();
    record->values = std::move(values);
    record->serial = m_store->nextSerial++;
    m_store->rows.push_back(std::move(record));
}

Field *Dataset::findField(const QString &name) const
{
    // A record loop asks for the same few names on every record.
    if (const auto known = m_fieldsByName.constFind(name); known != m_fieldsByName.cend())
        return *known;
    // Names of another length never match (case folding keeps the length): most are passed over without comparing
    // their characters, and the name as written is compared exactly before its case is folded.
    for (const auto &field : m_fields) {
        const QString &fieldName = field->definition().name;
        if (fieldName.size() == name.size()
            && (fieldName == name || fieldName.compare(name, Qt::CaseInsensitive) == 0)) {
            // Stored under the spelling that was asked for, so each spelling costs one search.
            // Names that are not found are not remembered. Code that replaces m_fields must clear
            // this cache first.
            m_fieldsByName.insert(name, field.get());
            return field.get();
        }
    }
    return nullptr;
}

Field &Dataset::fieldByName(const QString &name) const
{
    if (Field *field = findField(name))
        return *field;
    throw DatasetError(QStringLiteral("%1: Field '%2' not found").arg(m_name, name));
}

// Values -------------------------------------------------------------------------------------------------------

int Dataset::calculatedColumnCount() const
{
    return int(
        std::count_if(m_fields.cbegin(), m_fields.cend(), [](const auto &field) { return field->isCalculated(); }));
}

// Widens the row to cover all columns, then lets the handler fill the calculated ones. Without a
// handler or without calculated fields only the widening takes place.
void Dataset::calculateFields(std::vector<Value> &values)
{
    const std::size_t width = std::size_t(m_fieldDefs.size() + calculatedColumnCount());
    if (values.size() < width)
        values.resize(width);
    if (!m_events.onCalcFields || width == std::size_t(m_fieldDefs.size()))
        return;
    // Blanked first, so that a field the handler does not set this time becomes null and does not
    // keep its previous result.
    for (const auto &field : m_fields) {
        if (field->isCalculated())
            values[std::size_t(field->column())] = Value();
    }
    // The previous targets are saved and put back, not simply set to null, so a calculation that
    // starts inside another redirect leaves the outer one intact. The exception path must restore
    // them too, or later reads would go to a row that may no longer exist.
    const std::vector<Value> *previousRead = m_readTarget;
    std::vector<Value> *previousCalc = m_calcTarget;
    m_readTarget = &values;
    m_calcTarget = &values;
    try {
        m_events.onCalcFields(*this);
    } catch (...) {
        m_readTarget = previousRead;
        m_calcTarget = previousCalc;
        throw;
    }
    m_readTarget = previousRead;
    m_calcTarget = previousCalc;
}

Value &Dataset::bufferValue(int column)
{
    if (m_buffer.size() <= std::size_t(column))
        m_buffer.resize(std::size_t(column) + 1);
    return m_buffer[std::size_t(column)];
}

// A redirect by a filter or calculation comes first, then the edit buffer, then the current
// record. With no source, or a column beyond the row, the answer is null. The reference points
// into the row, so it must not be kept past a change to that row.
const Value &Dataset::currentValue(int column) const
{
    const std::vector<Value> *values = nullptr;
    if (m_readTarget)
        values = m_readTarget;
    else if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        values = &m_buffer;
    else if (m_current)
        values = &m_current->values;
    if (!values || std::size_t(column) >= values->size())
        return nullValue;
    return (*values)[std::size_t(column)];
}

// View and navigation ------------------------------------------------------------------------------------------

bool Dataset::matchesFilter(const RecordPtr &record)
{
    // The predicate reads fields through this dataset as usual. Pointing m_readTarget at the
    // candidate's values makes those reads see that row without moving the cursor, even while
    // another record is in the edit buffer.
    if (!m_filtered || !m_filterPredicate)
        return true;
    const std::vector<Value> *previous = m_readTarget;
    m_readTarget = &record->values;
    bool accepted = false;
    try {
        accepted = m_filterPredicate(*this);
    } catch (...) {
        m_readTarget = previous;
        throw;
    }
    m_readTarget = previous;
    return accepted;
}

namespace {

// The order of an index, with the common cases (texts, integers) compared without conversions.
class IndexOrder
{
public:
    struct Key
    {
        std::size_t column;
        bool descending;
        Qt::CaseSensitivity sensitivity;
    };

    explicit IndexOrder(std::vector<Key> keys)
        : m_keys(std::move(keys))
    {
    }

    // The first key that differs decides. Records equal in all keys give false both ways, as the
    // standard sorts require, and so keep their relative order under a stable sort.
    bool operator()(const RecordPtr &a, const RecordPtr &b) const
    {
        for (const Key &key : m_keys) {
            const int order = compare(valueIn(*a, key.column), valueIn(*b, key.column), key.sensitivity);
            if (order != 0)
                return key.descending ? order > 0 : order < 0;
        }
        return false;
    }

private:
    static const Value &valueIn(const Record &record, std::size_t column)
    {
        return column < record.values.size() ? record.values[column] : nullValue;
    }

    // Two texts or two integers are compared directly; nulls, other types and mixed pairs go to
    // Value::compare.
    static int compare(const Value &a, const Value &b, Qt::CaseSensitivity sensitivity)
    {
        if (const QString *left = a.textIf()) {
            if (const QString *right = b.textIf())
                return QString::compare(*left, *right, sensitivity);
        } else if (const qint64 *left = a.integerIf()) {
            // Compared and not subtracted, since the difference of two 64-bit numbers need not fit
            // the int result.
            if (const qint64 *right = b.integerIf())
                return *left < *right ? -1 : (*left > *right ? 1 : 0);
        }
        return Value::compare(a, b, sensitivity == Qt::CaseInsensitive);
    }

    std::vector<Key> m_keys;
};

} // namespace

// Field names are resolved to columns once, so the comparisons do no name lookups. A name that no
// field has throws here, before any sorting begins.
std::function<bool(const RecordPtr &, const RecordPtr &)> Dataset::indexOrder() const
{
    std::vector<IndexOrder::Key> keys;
    for (const IndexField &indexField : m_index) {
        const Field &field = fieldByName(indexField.name);
        keys.push_back({ std::size_t(field.column()), indexField.descending,
            indexField.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive });
    }
    return IndexOrder(std::move(keys));
}

// Keeps the view of this cursor current after one posted record instead of building it again: an appended record
// goes to its place (in an indexed view, with the other appended records when the view is next read by position),
// an edited one stays unless the filter drops it. Orders that an edit may change are rebuilt.
bool Dataset::updateViewAfterPost(const RecordPtr &record, bool inserted, bool appended, bool viewWasCurrent)
{
    // True is returned only when the record waits in m_appended, so its position is not known yet.
    // False means either that the view is up to date or that its version was left behind, in which
    // case the next ensureView rebuilds it.
    if (!viewWasCurrent)
        return false;
    const bool visible = matchesFilter(record);
    bool waits = false;
    if (inserted) {
        if (visible) {
            // A record inserted between others may belong anywhere in the view, so its place is
            // left to a rebuild.
            if (!appended)
                return false;
            if (m_index.isEmpty()) {
                m_view.push_back(record);
            } else {
                // Deferring spares work in import loops: 1000 appended records cost one sort and
                // merge when the view is next read by position, not one per record.
                m_appended.push_back(record);
                waits = true;
            }
        }
    } else {
        if (!m_index.isEmpty())
            return false;
        if (!visible)
            m_view.erase(std::remove(m_view.begin(), m_view.end(), record), m_view.end());
    }
    // Marks the view as matching the store. Without this the next read would rebuild it and the
    // work above would be wasted.
    m_viewVersion = m_store->version;
    return waits;
}

void Dataset::rebuildView() const
{
    // The view is a cache filled on demand by const readers. The cast is needed because
    // matchesFilter redirects m_readTarget for a moment.
    auto *self = const_cast<Dataset *>(this);
    m_view.clear();
    m_appended.clear();
    if (!m_store)
        return;
    m_view.reserve(m_store->rows.size());
    for (const RecordPtr &record : m_store->rows) {
        if (self->matchesFilter(record))
            m_view.push_back(record);
    }
    // The view starts in natural order and the sort is stable, so records with equal keys stay in
    // natural order.
    if (!m_index.isEmpty())
        std::stable_sort(m_view.begin(), m_view.end(), indexOrder());
    m_viewVersion = m_store->version;
}

// Each appended record after the records of equal key already in the view and after those appended before it, as
// placing them one by one would.
void Dataset::placeAppended() const
{
    if (m_appended.empty())
        return;
    // The merge takes from the view first on equal keys. With keys 1, 3, 3 in the view and 3, 2
    // appended, the result is 1, 2, 3, 3, 3 with the appended 3 last. Records wait here only under
    // an index, so there is always an order to apply.
    const auto order = indexOrder();
    std::stable_sort(m_appended.begin(), m_appended.end(), order);
    std::vector<RecordPtr> merged;
    merged.reserve(m_view.size() + m_appended.size());
    std::merge(std::make_move_iterator(m_view.begin()), std::make_move_iterator(m_view.end()),
        std::make_move_iterator(m_appended.begin()), std::make_move_iterator(m_appended.end()),
        std::back_inserter(merged), order);
    m_view = std::move(merged);
    m_appended.clear();
}

void Dataset::ensureViewVersion() const
{
    if (m_store && m_viewVersion != m_store->version)
        rebuildView();
}

void Dataset::ensureView() const
{
    ensureViewVersion();
    placeAppended();
}

// Counts the records that pass the filter. Waiting records are added as a number without being
// placed, so asking for the count during a run of appends does not trigger a merge. A record still
// being inserted is not included.
int Dataset::recordCount() const
{
    if (!active())
        return 0;
    ensureViewVersion();
    return int(m_view.size() + m_appended.size());
}

// Numbered from 1. Zero means closed, inserting, no current record, or a current record that the
// view does not show.
int Dataset::recNo() const
{
    if (!active() || m_state == DatasetState::Insert)
        return 0;
    ensureView();
    if (!m_current)
        return 0;
    // The remembered position is tried first and trusted only if it still holds the current
    // record; otherwise the view is searched.
    if (m_position >= 0 && std::size_t(m_position) < m_view.size() && m_view[std::size_t(m_position)] == m_current)
        return m_position + 1;
    const auto found = std::find(m_view.cbegin(), m_view.cend(), m_current);
    return found == m_view.cend() ? 0 : int(found - m_view.cbegin()) + 1;
}

// A post that leaves its record waiting sets m_position to -1, and this finds the place when it is
// first needed. The result stays -1 if the view does not show the record.
int Dataset::resolvedPosition()
{
    if (m_position < 0 && m_current) {
        ensureView();
        const auto found = std::find(m_view.cbegin(), m_view.cend(), m_current);
        if (found != m_view.cend())
            m_position = int(found - m_view.cbegin());
    }
    return m_position;
}

// Moves without firing events and brings any number into range: after the last of 5 records is
// deleted, position 4 becomes 3. Both end marks are cleared here, so a caller that wants one set
// must do so afterwards.
void Dataset::setPosition(int position)
{
    ensureView();
    if (m_view.empty()) {
        m_position = -1;
        m_current.reset();
        m_eof = m_bof = true;
        return;
    }
    m_position = std::clamp(position, 0, int(m_view.size()) - 1);
    m_current = m_view[std::size_t(m_position)];
    m_bof = m_eof = false;
}

// A beforeScroll handler that throws stops the move, because the position has not changed yet.
void Dataset::scrollTo(int position)
{
    fire(m_events.beforeScroll);
    setPosition(position);
    fire(m_events.afterScroll);
    notifyScrolled();
}

void Dataset::first()
{
    checkActive();
    checkBrowseMode();
    scrollTo(0);
    // Set after scrollTo, which clears both marks. In a view with one record m_eof stays false, so
    // a loop until the end still visits that record.
    m_bof = true;
    m_eof = m_view.empty();
}

void Dataset::last()
{
    checkActive();
    checkBrowseMode();
    ensureView();
    scrollTo(int(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.empty();
}

void Dataset::next()
{
    moveBy(1);
}

void Dataset::prior()
{
    moveBy(-1);
}

// Returns the distance actually moved. In a view of 10 records standing on the 8th, moveBy(5) aims
// at index 12, stops at index 9, sets m_eof and returns 2.
int Dataset::moveBy(int distance)
{
    checkActive();
    checkBrowseMode();
    ensureView();
    if (m_view.empty()) {
        m_eof = m_bof = true;
        return 0;
    }
    const int from = std::max(recNo() - 1, 0);
    const int target = from + distance;
    if (distance > 0 && target >= int(m_view.size())) {
        // Already on the last record there is no scroll and no event, only the end mark. This is
        // how a loop over next() ends, with the last record still current.
        if (from != int(m_view.size()) - 1)
            scrollTo(int(m_view.size()) - 1);
        m_eof = true;
        m_bof = false;
        return int(m_view.size()) - 1 - from;
    }
    if (distance < 0 && target < 0) {
        if (from != 0)
            scrollTo(0);
        m_bof = true;
        m_eof = false;
        return -from;
    }
    if (distance != 0)
        scrollTo(target);
    m_eof = m_bof = false;
    return distance;
}

void Dataset::setRecNo(int recNo)
{
    checkActive();
    checkBrowseMode();
    // Ensured after a pending edit was posted, since that post can change how many records the
    // view holds. A number outside the view is ignored.
    ensureView();
    if (recNo >= 1 && recNo <= int(m_view.size()))
        scrollTo(recNo - 1);
}

// The row counts from 0 while the message counts from 1. The reference is good only as long as
// something still holds the record; visibleRecordPtr shares ownership instead.
const Record &Dataset::visibleRecord(int row) const
{
    ensureView();
    if (row < 0 || std::size_t(row) >= m_view.size())
        throw DatasetError(QStringLiteral("Record %1 out of range").arg(row + 1));
    return *m_view[std::size_t(row)]; // no copy of the pointer: reports read every row this way
}

RecordPtr Dataset::visibleRecordPtr(int row) const
{
    ensureView();
    if (row < 0 || std::size_t(row) >= m_view.size())
        throw DatasetError(QStringLiteral("Record %1 out of range").arg(row + 1));
    return m_view[std::size_t(row)];
}

RecordPtr Dataset::currentRecordPtr() const
{
    return m_current;
}

// Editing ------------------------------------------------------------------------------------------------------

void Dataset::checkBrowseMode()
{
    // Called before the cursor moves or the order changes. An edit in progress is posted, even
    // with nothing modified, and if the post throws, the caller's move does not happen.
    checkActive();
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert) {
        post();
        return;
    }
    // Heard even with controls disabled, like updateData: the input belongs to the record being left.
    for (DatasetObserver *observer : QList<DatasetObserver *>(m_observers))
        observer->leavingRecord(*this);
}

void Dataset::append()
{
    checkBrowseMode();
    beginInsert(-1);
}

// A negative position means the end of the table. Buffer and state are prepared before onNewRecord
// and doNewRecord so that these can set defaults through the fields. m_current keeps the record
// that was current, to which cancel returns.
void Dataset::beginInsert(int naturalPosition)
{
    fire(m_events.beforeInsert);
    m_insertPosition = naturalPosition;
    m_buffer.assign(std::size_t(m_fieldDefs.size() + calculatedColumnCount()), Value());
    m_editing.reset();
    m_state = DatasetState::Insert;
    fire(m_events.onNewRecord);
    doNewRecord();
    m_modified = false; // the defaults alone do not make a record worth posting
    calculateFields(m_buffer);
    fire(m_events.afterInsert);
    notifyChanged();
}

// The new record goes before the current one in natural order, whatever index is active. In an
// empty dataset there is no such record, so it is appended.
void Dataset::insert()
{
    checkBrowseMode();
    // insertingRow reads m_position, which may still be -1 after an append under an index.
    resolvedPosition();
    const RecordPtr before = m_current;
    beginInsert(before ? int(naturalPosition(before)) : -1);
}

// The row at which a view can show the record being typed: after the last one for an append,
// otherwise at the place of the record it is inserted before. It is -1 when nothing is being
// inserted.
int Dataset::insertingRow() const
{
    if (m_state != DatasetState::Insert)
        return -1;
    return m_insertPosition < 0 ? recordCount() : std::clamp(m_position, 0, recordCount());
}

// Repeated calls keep the running edit and its buffer. In an empty dataset this becomes an insert.
void Dataset::edit()
{
    checkActive();
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        return;
    if (isEmpty()) {
        insert();
        return;
    }
    fire(m_events.beforeEdit);
    m_editing = m_current;
    // Edits work on this copy, so the stored record, and with it what cloned cursors show, does
    // not change until the post.
    m_buffer = m_current->values;
    m_state = DatasetState::Edit;
    m_modified = false;
    fire(m_events.afterEdit);
    notifyRecordChanged(nullptr);
}

// Must run while the state is still Edit or Insert, because only then do field values come from
// the buffer. The first empty required field stops the post.
void Dataset::checkRequiredFields()
{
    if (!m_checkRequired)
        return;
    for (const auto &field : m_fields) {
        if (field->required() && !field->isCalculated() && field->isNull())
            throw DatasetError(QStringLiteral("O campo \"%1\" deve ser preenchido").arg(field->displayLabel()),
                { DatasetRefusal::RequiredField, field->displayLabel() });
    }
}

// A linear search by pointer, not by content. A record that is not among the live rows gives the
// number of rows, which is no valid index.
std::size_t Dataset::naturalPosition(const RecordPtr &record) const
{
    const auto found = std::find(m_store->rows.cbegin(), m_store->rows.cend(), record);
    return std::size_t(found - m_store->rows.cbegin());
}

// Copies the state that undo has to restore, so for an edit or a delete it must be called before
// the record changes. With wasLive false, undoing means taking the record out again. Nothing is
// pushed while logging is off, so a caller that rolls back must pop under the same condition.
void Dataset::pushLog(const RecordPtr &record, bool wasLive, std::size_t rowPosition)
{
    if (!m_logChanges)
        return;
    m_store->log.push_back({ record, record->values, record->original, record->status, wasLive, rowPosition });
}

// Puts the buffer into the store and then calls doPostRecord, which therefore sees the record
// already in place. If the hook throws, store and log are rolled back, and the buffer and state
// remain, so that the user can correct the input and post again.
RecordPtr Dataset::storeEditedRecord()
{
    checkRequiredFields();
    calculateFields(m_buffer);
    RecordPtr record;
    if (m_state == DatasetState::Insert) {
        record = std::make_shared<Record>();
        record->values = m_buffer;
        record->serial = m_store->nextSerial++;
        record->status = m_logChanges ? UpdateStatus::Inserted : UpdateStatus::Unmodified;
        auto &rows = m_store->rows;
        // Limited to the current number of rows, because a cursor sharing the store may have
        // removed some since the insert began.
        const std::size_t position
            = m_insertPosition < 0 ? rows.size() : std::min(std::size_t(m_insertPosition), rows.size());
        rows.insert(rows.begin() + std::ptrdiff_t(position), record);
        pushLog(record, false, position);
        try {
            doPostRecord(record, UpdateStatus::Inserted);
        } catch (...) {
            // Looked up again by pointer, as the hook may have changed the rows and made the
            // earlier position wrong.
            m_store->rows.erase(std::find(m_store->rows.begin(), m_store->rows.end(), record));
            if (m_logChanges)
                m_store->log.pop_back();
            throw;
        }
    } else {
        record = m_editing;
        const std::vector<Value> previousValues = record->values;
        const std::vector<Value> previousOriginal = record->original;
        const UpdateStatus previousStatus = record->status;
        if (m_logChanges)
            pushLog(record, true, naturalPosition(record));
        // Only the first change saves the fetched values. With 10 fetched, 12 posted and then 15
        // posted, original stays 10. A record inserted here keeps the status Inserted however
        // often it is edited.
        if (m_logChanges && record->status == UpdateStatus::Unmodified) {
            record->original = record->values;
            record->status = UpdateStatus::Modified;
        }
        record->values = m_buffer;
        try {
            doPostRecord(record, previousStatus);
        } catch (...) {
            record->values = previousValues;
            record->original = previousOriginal;
            record->status = previousStatus;
            if (m_logChanges)
                m_store->log.pop_back();
            throw;
        }
    }
    return record;
}

void Dataset::post()
{
    checkActive();
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        return;
    // Lets controls hand over input they still hold, before beforePost and the required-field
    // check look at the buffer. This happens even while controls are disabled.
    for (DatasetObserver *observer : QList<DatasetObserver *>(m_observers))
        observer->updateData(*this);
    fire(m_events.beforePost);
    doBeforePost();
    RecordPtr record;
    try {
        record = storeEditedRecord();
    } catch (const std::exception &error) {
        // The handler is informed but cannot swallow the failure: the exception goes on, and the
        // dataset stays in Edit or Insert.
        if (m_events.onPostError)
            m_events.onPostError(*this, error);
        throw;
    }
    // Must be read before the version is raised. If another cursor changed the store in the
    // meantime the two already differ, and patching the view would miss that change.
    const bool viewWasCurrent = m_viewVersion == m_store->version;
    ++m_store->version;
    const bool inserted = m_state == DatasetState::Insert;
    m_state = DatasetState::Browse;
    m_modified = false;
    m_editing.reset();
    m_buffer.clear();
    if (updateViewAfterPost(record, inserted, m_insertPosition < 0, viewWasCurrent)) {
        // On the appended record; its position is found when the view is next read by position.
        m_current = record;
        m_position = -1;
        m_bof = m_eof = false;
        fire(m_events.afterPost);
        notifyChanged();
        return;
    }
    ensureView();
    int shownAt = -1;
    // The likely places come first: an edited record usually stays at its position and an appended
    // one is last, so the linear search is the last resort.
    if (!inserted && m_position >= 0 && std::size_t(m_position) < m_view.size()
        && m_view[std::size_t(m_position)] == record)
        shownAt = m_position;
    else if (inserted && !m_view.empty() && m_view.back() == record)
        shownAt = int(m_view.size()) - 1;
    else if (const auto found = std::find(m_view.cbegin(), m_view.cend(), record); found != m_view.cend())
        shownAt = int(found - m_view.cbegin());
    // If the filter hides the posted record, the cursor stays at the same position, now on
    // whichever record has taken it.
    setPosition(shownAt < 0 ? resolvedPosition() : shownAt);
    fire(m_events.afterPost);
    notifyChanged();
}

// The store needs no repair, since the edit lived only in the buffer. The cursor returns to the
// record it stood on before.
void Dataset::cancel()
{
    checkActive();
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        return;
    fire(m_events.beforeCancel);
    m_state = DatasetState::Browse;
    m_modified = false;
    m_editing.reset();
    m_buffer.clear();
    setPosition(resolvedPosition());
    fire(m_events.afterCancel);
    notifyChanged();
}

void Dataset::remove()
{
    checkActive();
    // A record being inserted is not in the store yet, so deleting it just abandons the insert. An
    // edit in progress is abandoned too, but then the stored record is deleted as well.
    if (m_state == DatasetState::Insert) {
        cancel();
        return;
    }
    if (m_state == DatasetState::Edit)
        cancel();
    if (!m_current)
        throw DatasetError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    fire(m_events.beforeDelete);
    const RecordPtr record = m_current;
    const int previousPosition = resolvedPosition();
    const std::size_t position = naturalPosition(record);
    const UpdateStatus previousStatus = record->status;
    pushLog(record, true, position);
    m_store->rows.erase(m_store->rows.begin() + std::ptrdiff_t(position));
    // A record inserted here and never applied simply disappears. Others are kept with status
    // Deleted so that delta() can report them; with logging off nothing is kept.
    const bool keepAsDeleted = m_logChanges && previousStatus != UpdateStatus::Inserted;
    if (keepAsDeleted) {
        record->status = UpdateStatus::Deleted;
        m_store->deleted.push_back(record);
    }
    try {
        doDeleteRecord(record);
    } catch (...) {
        // The hook refused the delete, so status, deleted list, row position and log go back to
        // what they were.
        record->status = previousStatus;
        if (keepAsDeleted)
            m_store->deleted.pop_back();
        m_store->rows.insert(m_store->rows.begin() + std::ptrdiff_t(position), record);
        if (m_logChanges)
            m_store->log.pop_back();
        throw;
    }
    const bool viewWasCurrent = m_viewVersion == m_store->version;
    ++m_store->version;
    if (viewWasCurrent) {
        // The record may still be waiting among the appended ones. Placing those first makes the
        // view the only list to remove it from.
        placeAppended();
        if (m_position >= 0 && std::size_t(m_position) < m_view.size() && m_view[std::size_t(m_position)] == record)
            m_view.erase(m_view.begin() + m_position);
        else
            m_view.erase(std::remove(m_view.begin(), m_view.end(), record), m_view.end());
        m_viewVersion = m_store->version;
    }
    m_current.reset();
    // The record after the deleted one has moved up into this position. If the last one was
    // deleted, the cursor lands on the new last record.
    setPosition(previousPosition);
    fire(m_events.afterDelete);
    fire(m_events.afterScroll);
    notifyChanged();
}

// Values are matched to fields by position, and a calculated field uses up its value without
// storing it: for fields A, a calculated one and B, the values 1, 2, 3 give A=1 and B=3. Surplus
// values are ignored and fields without a value keep their defaults.
void Dataset::appendRecord(const QList<Value> &values)
{
    append();
    try {
        for (int index = 0; index < values.size() && index < fieldCount(); ++index) {
            if (!field(index).isCalculated())
                field(index).setValue(values.at(index));
        }
        post();
    } catch (...) {
        // Unlike a plain post, a failure here does not leave the insert open. If the record had
        // already been posted when the exception came, cancel does nothing.
        cancel();
        throw;
    }
}

// Change log ---------------------------------------------------------------------------------------------------

int Dataset::changeCount() const
{
    // Counts records, not edits: a record posted three times counts once. An edit still in the
    // buffer is not included.
    if (!m_store)
        return 0;
    const auto changedRows = std::count_if(m_store->rows.cbegin(), m_store->rows.cend(),
        [](const RecordPtr &record) { return record->status != UpdateStatus::Unmodified; });
    return int(changedRows + std::ptrdiff_t(m_store->deleted.size()));
}

UpdateStatus Dataset::updateStatus() const
{
    if (m_state == DatasetState::Insert)
        return UpdateStatus::Inserted;
    return m_current ? m_current->status : UpdateStatus::Unmodified;
}

// Makes the present values the new starting point. Without log, deleted list and original values,
// neither undo nor cancelUpdates can go back past this call.
void Dataset::commitUpdates()
{
    if (!m_store)
        return;
    for (const RecordPtr &record : m_store->rows) {
        record->status = UpdateStatus::Unmodified;
        record->original.clear();
    }
    m_store->deleted.clear();
    m_store->log.clear();
    ++m_store->version;
}

// Takes back the newest logged change. An insert is removed from the rows, a delete is put back,
// and an edit only needs its values restored. An edit in progress is cancelled first and does not
// count as the change to undo. False means the log was empty.
bool Dataset::undoLastChange(bool followChange)
{
    checkActive();
    if (m_state != DatasetState::Browse)
        cancel();
    if (m_store->log.empty())
        return false;
    RecordStore::LogEntry entry = std::move(m_store->log.back());
    m_store->log.pop_back();
    RecordPtr record = entry.record;
    auto &rows = m_store->rows;
    const auto live = std::find(rows.begin(), rows.end(), record);
    if (!entry.wasLive) {
        if (live != rows.end())
            rows.erase(live);
    } else if (live == rows.end()) {
        // The old position is limited to the current number of rows, which may have fallen since
        // the delete.
        rows.insert(rows.begin() + std::ptrdiff_t(std::min(entry.rowPosition, rows.size())), record);
        auto &deleted = m_store->deleted;
        deleted.erase(std::remove(deleted.begin(), deleted.end(), record), deleted.end());
    }
    record->values = std::move(entry.values);
    record->original = std::move(entry.original);
    record->status = entry.status;
    ++m_store->version;
    ensureView();
    const auto shown = std::find(m_view.cbegin(), m_view.cend(), record);
    // With followChange the cursor goes to the restored record if the view shows it; otherwise it
    // keeps its position number.
    if (followChange && shown != m_view.cend())
        setPosition(int(shown - m_view.cbegin()));
    else
        setPosition(resolvedPosition());
    notifyChanged();
    return true;
}

// First unwinds the log from newest to oldest, then sweeps up whatever the log did not cover. At
// the end no record is marked as changed.
void Dataset::cancelUpdates()
{
    if (!active())
        return;
    if (m_state != DatasetState::Browse)
        cancel();
    while (!m_store->log.empty())
        undoLastChange(false);
    // Changes made while the log was off cannot be undone one by one: put back the fetched values.
    auto &rows = m_store->rows;
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                   [](const RecordPtr &record) { return record->status == UpdateStatus::Inserted; }),
        rows.end());
    for (const RecordPtr &record : m_store->deleted) {
        // The status is only a stopgap: the loop below restores the values of these records and
        // sets them to Unmodified together with the others.
        record->status = UpdateStatus::Modified;
        rows.push_back(record);
    }
    m_store->deleted.clear();
    for (const RecordPtr &record : rows) {
        if (!record->original.empty())
            record->values = record->original;
        record->original.clear();
        record->status = UpdateStatus::Unmodified;
    }
    // Deleted records were put back at the end. Sorting by serial returns all rows to the order in
    // which they arrived.
    std::sort(rows.begin(), rows.end(), [](const RecordPtr &a, const RecordPtr &b) { return a->serial < b->serial; });
    ++m_store->version;
    setPosition(resolvedPosition());
    notifyChanged();
}

void Dataset::revertRecord()
{
    checkActive();
    if (m_state != DatasetState::Browse)
        cancel();
    // Passes a copy of the pointer. The overload takes a reference and calls setPosition, which
    // reassigns m_current, so passing m_current itself would change the argument underway.
    if (m_current)
        revertRecord(RecordPtr(m_current));
}

void Dataset::revertRecord(const RecordPtr &record)
{
    checkActive();
    if (m_state != DatasetState::Browse)
        cancel();
    auto &rows = m_store->rows;
    if (record->status == UpdateStatus::Inserted) {
        const auto live = std::find(rows.begin(), rows.end(), record);
        if (live != rows.end())
            rows.erase(live);
    } else if (record->status == UpdateStatus::Modified) {
        record->values = record->original;
        record->original.clear();
        record->status = UpdateStatus::Unmodified;
    } else if (record->status == UpdateStatus::Deleted) {
        auto &deleted = m_store->deleted;
        deleted.erase(std::remove(deleted.begin(), deleted.end(), record), deleted.end());
        // original is empty if the record was deleted without being edited first; its values are
        // then still the fetched ones.
        if (!record->original.empty())
            record->values = record->original;
        record->original.clear();
        record->status = UpdateStatus::Unmodified;
        // Back among the rows that were fetched before it, in fetch order.
        const auto before = std::find_if(
            rows.begin(), rows.end(), [&](const RecordPtr &row) { return row->serial > record->serial; });
        // With serials 1, 2, 4, 5 among the rows, a record with serial 3 goes in before 4. If none
        // is greater it goes to the end.
        rows.insert(before, record);
    }
    auto &log = m_store->log;
    // Entries for this record must go, or a later undo would bring back a state that was just
    // reverted. The changes of other records can still be undone.
    log.erase(std::remove_if(
                  log.begin(), log.end(), [&](const RecordStore::LogEntry &entry) { return entry.record == record; }),
        log.end());
    ++m_store->version;
    setPosition(resolvedPosition());
    notifyChanged();
}

// Changed live records come first in natural order, then the deleted ones in the order they were
// deleted; this is not the order of the changes. The records are shared and not copied, so
// markApplied can be called with these same pointers.
std::vector<RecordPtr> Dataset::delta() const
{
    std::vector<RecordPtr> changed;
    if (!m_store)
        return changed;
    for (const RecordPtr &record : m_store->rows) {
        if (record->status != UpdateStatus::Unmodified)
            changed.push_back(record);
    }
    changed.insert(changed.end(), m_store->deleted.cbegin(), m_store->deleted.cend());
    return changed;
}

// Settles a single record: a deleted one is forgotten, another one becomes Unmodified with its
// present values as the base. Its log entries go too, so the change can no longer be undone. The
// cursor does not move and observers are not told.
void Dataset::markApplied(const RecordPtr &record)
{
    if (record->status == UpdateStatus::Deleted) {
        auto &deleted = m_store->deleted;
        deleted.erase(std::remove(deleted.begin(), deleted.end(), record), deleted.end());
    } else {
        record->status = UpdateStatus::Unmodified;
        record->original.clear();
    }
    auto &log = m_store->log;
    log.erase(std::remove_if(
                  log.begin(), log.end(), [&](const RecordStore::LogEntry &entry) { return entry.record == record; }),
        log.end());
    ++m_store->version;
}

// Order, filter, search ----------------------------------------------------------------------------------------

void Dataset::setIndexFieldNames(const QString &names)
{
    // "CODIGO; NOME" gives two ascending, case-sensitive keys; blanks around names are dropped. An
    // empty text restores natural order.
    QList<IndexField> fields;
    for (const QString &name : names.split(u';', Qt::SkipEmptyParts))
        fields.append(IndexField { name.trimmed(), false, false });
    changeIndex(fields, names, {});
}

void Dataset::setIndex(const QList<IndexField> &fields)
{
    changeIndex(fields, {}, {});
}

// The order and the name it was given by (field names or index name), set together before anyone hears of it.
void Dataset::changeIndex(const QList<IndexField> &fields, const QString &fieldNamesText, const QString &indexName)
{
    if (active()) {
        // Checked before anything is replaced, so an unknown name throws with the old order still
        // in force. On a closed dataset the names are taken as they are and looked up when a view
        // is sorted.
        for (const IndexField &indexField : fields)
            fieldByName(indexField.name);
        checkBrowseMode();
    }
    m_index = fields;
    m_indexFieldNamesText = fieldNamesText;
    m_indexName = indexName;
    m_viewVersion = ~quint64(0);
    if (active()) {
        setPosition(0);
        notifyChanged();
    }
}

void Dataset::clearIndexDefs()
{
    m_indexDefs.clear();
    // An order chosen by index name falls with its definition. An order given by field names does
    // not depend on the definitions and stays.
    if (!m_indexName.isEmpty())
        setIndex({});
}

const IndexDef *Dataset::findIndexDef(const QString &name) const
{
    for (const IndexDef &definition : m_indexDefs) {
        if (definition.name.compare(name, Qt::CaseInsensitive) == 0)
            return &definition;
    }
    return nullptr;
}

void Dataset::setIndexName(const QString &name)
{
    if (name.isEmpty()) {
        setIndex({});
        return;
    }
    const IndexDef *definition = findIndexDef(name);
    if (!definition)
        throw DatasetError(QStringLiteral("Index '%1' not found").arg(name));
    QList<IndexField> fields;
    for (const QString &fieldName : definition->fields.split(u';', Qt::SkipEmptyParts))
        fields.append(IndexField { fieldName.trimmed(), definition->descending, false });
    // Passes the spelling from the definition and not the caller's. The fields were copied out, so
    // later changes to the definitions do not alter the active order.
    changeIndex(fields, {}, definition->name);
}

// A predicate set directly has no text, so the old text is cleared. The view is marked stale even
// while filtering is off, but only an active filter moves the cursor to the first record.
void Dataset::setFilterPredicate(RecordFilter predicate)
{
    m_filterPredicate = std::move(predicate);
    m_filterText.clear();
    m_viewVersion = ~quint64(0);
    if (active() && m_filtered) {
        checkBrowseMode();
        setPosition(0);
        notifyChanged();
    }
}

void Dataset::setFilterText(const QString &text)
{
    // Compiled before the current filter is touched, so a text that makes compileFilter throw
    // leaves that filter in place. Blank text gives an empty predicate, which accepts every
    // record.
    RecordFilter predicate = text.trimmed().isEmpty() ? RecordFilter() : compileFilter(text);
    setFilterPredicate(std::move(predicate));
    // Set last, because setFilterPredicate clears it.
    m_filterText = text;
}

void Dataset::setFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    // A pending edit is posted while the old setting still applies, and if that post fails the
    // setting does not change.
    if (active())
        checkBrowseMode();
    m_filtered = filtered;
    m_viewVersion = ~quint64(0);
    if (active()) {
        setPosition(0);
        notifyChanged();
    }
}

namespace {

QList<Field *> fieldsNamed(const Dataset &dataset, const QString &names)
{
    QList<Field *> fields;
    for (const QString &name : names.split(u';', Qt::SkipEmptyParts))
        fields.append(&dataset.fieldByName(name.trimmed()));
    return fields;
}

// Letter case and partial keys matter only for stored text: "1.1" as a partial key matches
// "1.1.02". A wanted null goes to the exact comparison and is not treated as a prefix.
bool valueMatches(const Value &stored, const Value &wanted, bool caseInsensitive, bool partialKey)
{
    if (stored.kind() == Value::Kind::Text && !wanted.isNull() && (caseInsensitive || partialKey)) {
        const Qt::CaseSensitivity sensitivity = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString text = wanted.toString();
        return partialKey ? stored.toString().startsWith(text, sensitivity)
                          : stored.toString().compare(text, sensitivity) == 0;
    }
    return Value::compare(stored, wanted) == 0;
}

} // namespace

// Searches the view from the top and moves only on a match, with scroll events. A pending edit is
// posted first, even if nothing is then found. Fields beyond the given values are compared with
// null.
bool Dataset::locate(const QString &fieldNames, const QList<Value> &values, bool caseInsensitive, bool partialKey)
{
    checkActive();
    checkBrowseMode();
    const QList<Field *> fields = fieldsNamed(*this, fieldNames);
    ensureView();
    for (std::size_t row = 0; row < m_view.size(); ++row) {
        const Record &record = *m_view[row];
        bool matches = true;
        for (int index = 0; index < fields.size() && matches; ++index) {
            const std::size_t column = std::size_t(fields.at(index)->column());
            matches = valueMatches(column < record.values.size() ? record.values[column] : nullValue,
                index < values.size() ? values.at(index) : nullValue, caseInsensitive, partialKey);
        }
        if (matches) {
            scrollTo(int(row));
            return true;
        }
    }
    return false;
}

// Finds a value without moving the cursor, posting or firing scroll events. It reads the stored
// records that pass the filter, not the edit buffer, and compares exactly. Null can mean either no
// match or a match whose result field is null.
Value Dataset::lookup(const QString &keyFields, const QList<Value> &keyValues, const QString &resultField)
{
    checkActive();
    const QList<Field *> fields = fieldsNamed(*this, keyFields);
    const Field &result = fieldByName(resultField);
    ensureView();
    for (const RecordPtr &record : m_view) {
        bool matches = true;
        for (int index = 0; index < fields.size() && matches; ++index)
            matches = Value::compare(record->values[std::size_t(fields.at(index)->column())],
                          index < keyValues.size() ? keyValues.at(index) : nullValue)
                == 0;
        if (matches)
            return record->values[std::size_t(result.column())];
    }
    return Value();
}

// Opens this dataset on the source's store without calling doOpen or firing the open events.
// Records, log and version are then shared, so a change through one cursor reaches the other when
// its view is next read, although only the changing cursor's observers are notified.
void Dataset::cloneCursor(Dataset &source, bool keepSettings)
{
    source.checkActive();
    close();
    m_store = source.m_store;
    m_fieldDefs = source.m_fieldDefs;
    m_fieldsByName.clear();
    m_fields.clear();
    // New Field objects are needed because each is tied to its own dataset, but the columns must
    // be the same since both read the same rows.
    for (const auto &field : source.m_fields)
        m_fields.push_back(std::make_unique<Field>(*this, field->definition(), field->column()));
    m_persistentFields = source.m_persistentFields;
    m_events.onCalcFields = source.m_events.onCalcFields;
    if (keepSettings) {
        m_index = source.m_index;
        m_indexFieldNamesText = source.m_indexFieldNamesText;
        m_indexDefs = source.m_indexDefs;
        m_indexName = source.m_indexName;
        m_filterPredicate = source.m_filterPredicate;
        m_filterText = source.m_filterText;
        m_filtered = source.m_filtered;
    } else {
        m_index.clear();
        m_indexFieldNamesText.clear();
        m_indexDefs.clear();
        m_indexName.clear();
        m_filterPredicate = nullptr;
        m_filterText.clear();
        m_filtered = false;
    }
    m_state = DatasetState::Browse;
    m_viewVersion = ~quint64(0);
    setPosition(0);
    notifyChanged();
}

// Observers ----------------------------------------------------------------------------------------------------

void Dataset::addObserver(DatasetObserver *observer)
{
    // Registered once only, so an observer hears each event once. The list does not own its
    // observers; they must be removed before they are destroyed.
    if (!m_observers.contains(observer))
        m_observers.append(observer);
}

void Dataset::removeObserver(DatasetObserver *observer)
{
    m_observers.removeAll(observer);
}

void Dataset::enableControls()
{
    // Disabling nests: after two disables the first call here brings the count to 1 and stays
    // silent, and the second reaches 0 and sends a single notification for everything missed.
    // Surplus calls are ignored.
    if (m_controlsDisabled > 0 && --m_controlsDisabled == 0)
        notifyChanged();
}

void Field::setVisible(bool visible)
{
    if (m_definition.visible == visible)
        return;
    m_definition.visible = visible;
    // Learnt only at the next change of a row, the new columns would reset a grid in the middle of an edit.
    m_dataset.notifyChanged();
}

void Dataset::notifyChanged()
{
    if (m_controlsDisabled > 0)
        return;
    // Runs over a copy of the list, so observers may add or remove themselves while being told.
    for (DatasetObserver *observer : QList<DatasetObserver *>(m_observers))
        observer->datasetChanged(*this);
}

// A null field means that the whole record is concerned, as when an edit begins.
void Dataset::notifyRecordChanged(Field *field)
{
    if (m_controlsDisabled > 0)
        return;
    for (DatasetObserver *observer : QList<DatasetObserver *>(m_observers))
        observer->recordChanged(*this, field);
}

void Dataset::notifyScrolled()
{
    if (m_controlsDisabled > 0)
        return;
    for (DatasetObserver *observer : QList<DatasetObserver *>(m_observers))
        observer->scrolled(*this);
}

} // namespace platform::data
