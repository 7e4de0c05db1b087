#pragma once

#include "fielddef.h"
#include "value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace platform::data {

class Dataset;
class Field;

enum class DatasetState { Inactive, Browse, Edit, Insert };

enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// The refusals a caller may word its own way (the application's error handler does); any other is Other.
enum class DatasetRefusal { Other, RequiredField, InvalidDate, InvalidNumber, OutOfRange, Closed };

// What a refusal is about besides its message.
struct DatasetRefusalDetail
{
    DatasetRefusal refusal = DatasetRefusal::Other;
    // The caption of the field refused; empty when none is.
    QString caption;
    // OutOfRange: the value given and the bounds allowed.
    qint64 value = 0;
    qint64 minimum = 0;
    qint64 maximum = 0;
};

// Raised for misuse of a dataset (no current record, unknown field, value that does not fit, ...).
class DatasetError : public std::runtime_error
{
public:
    explicit DatasetError(const QString &message, DatasetRefusalDetail detail = {})
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_detail(std::move(detail))
    {
    }
    QString message() const { return m_message; }
    const DatasetRefusalDetail &detail() const { return m_detail; }

private:
    QString m_message;
    DatasetRefusalDetail m_detail;
};

// One stored row: current values, the values it had when fetched (for the change log), its update status.
struct Record
{
    std::vector<Value> values;
    std::vector<Value> original; // empty while unmodified or inserted
    UpdateStatus status = UpdateStatus::Unmodified;
    quint64 serial = 0; // insertion order, the natural order of the rows
};
using RecordPtr = std::shared_ptr<Record>;

// A query or command parameter.
struct Param
{
    enum class Direction { Input, Output, InputOutput };
    QString name;
    Value value;
    FieldType type = FieldType::Unknown;
    Direction direction = Direction::Input;
};

class Params
{
public:
    Param *find(const QString &name);
    const Param *find(const QString &name) const;
    // The named parameter; DatasetError when there is none.
    Param &byName(const QString &name);
    Param &add(const QString &name, FieldType type = FieldType::Unknown);
    void setValue(const QString &name, const Value &value) { byName(name).value = value; }
    void clear() { m_items.clear(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    int count() const { return int(m_items.size()); }
    QList<Param> &items() { return m_items; }
    const QList<Param> &items() const { return m_items; }

private:
    QList<Param> m_items;
};

// Rows shared by a dataset and its clones.
struct RecordStore
{
    FieldDefs fieldDefs; // the stored columns (data fields)
    std::vector<RecordPtr> rows; // live rows in natural order, deleted ones excluded
    std::vector<RecordPtr> deleted;
    quint64 nextSerial = 1;
    quint64 version = 0; // bumped on every change so cursors rebuild their views

    struct LogEntry
    {
        RecordPtr record;
        std::vector<Value> values;
        std::vector<Value> original;
        UpdateStatus status;
        bool wasLive; // the record was among the rows before the change
        std::size_t rowPosition;
    };
    std::vector<LogEntry> log; // undo steps, newest last
};

// Something that shows a dataset (a grid model, a data-aware control).
class DatasetObserver
{
public:
    virtual ~DatasetObserver() = default;
    // Rows, order, fields or state changed: show everything again.
    virtual void datasetChanged(Dataset &dataset) = 0;
    // Only the current record's values changed (edit in progress or posted).
    virtual void recordChanged(Dataset &dataset, Field *field) { datasetChanged(dataset); }
    // The cursor moved.
    virtual void scrolled(Dataset &dataset) { datasetChanged(dataset); }
    // A post is about to run: write what is still pending in the control into its field.
    virtual void updateData(Dataset &dataset) { }
    // In browse state, the cursor is about to leave the current record or the rows to change (a move, a new
    // order or filter, a new record, a save): a control holding input for the record writes it now, as an edit
    // of its own. In edit or insert state the post that comes first asks through updateData.
    virtual void leavingRecord(Dataset &dataset) { }
    // The dataset is being destroyed: the observer lets go of it (it is removed from the observers already).
    virtual void datasetDestroyed(Dataset &dataset) { }
};

struct IndexField
{
    QString name;
    bool descending = false;
    bool caseInsensitive = false;
};

// A named index: its fields ("A;B") and whether they are in descending order.
struct IndexDef
{
    QString name;
    QString fields;
    bool descending = false;
};

// Typed access to one field of the current record (or the edit buffer while editing).
class Field
{
public:
    Field(Dataset &dataset, FieldDef definition, int column);

    Dataset &dataset() const { return m_dataset; }
    const FieldDef &definition() const { return m_definition; }
    QString fieldName() const { return m_definition.name; }
    FieldType dataType() const { return m_definition.type; }
    FieldKind fieldKind() const { return m_definition.kind; }
    int size() const { return m_definition.size; }
    void setSize(int size) { m_definition.size = size; }
    bool required() const { return m_definition.required; }
    void setRequired(bool required) { m_definition.required = required; }
    bool readOnly() const { return m_definition.readOnly; }
    void setReadOnly(bool readOnly) { m_definition.readOnly = readOnly; }
    ProviderFlags providerFlags() const { return m_definition.providerFlags; }
    void setProviderFlags(ProviderFlags flags) { m_definition.providerFlags = flags; }
    QString displayLabel() const
    {
        return m_definition.displayLabel.isEmpty() ? m_definition.name : m_definition.displayLabel;
    }
    void setDisplayLabel(const QString &label) { m_definition.displayLabel = label; }
    QString displayFormat() const { return m_definition.displayFormat; }
    void setDisplayFormat(const QString &mask) { m_definition.displayFormat = mask; }
    bool visible() const { return m_definition.visible; }
    // The grids over the dataset show the new set of columns at once.
    void setVisible(bool visible);
    // Index into the record's values.
    int column() const { return m_column; }
    bool isCalculated() const;

    Value value() const;
    void setValue(const Value &value);
    // The value the record had when it was fetched (its current value when unchanged).
    Value oldValue() const;
    bool isNull() const { return value().isNull(); }
    void clear() { setValue(Value()); }

    QString asString() const;
    qint64 asLargeInt() const { return value().toInt64(); }
    int asInteger() const { return value().toInt(); }
    double asFloat() const { return value().toDouble(); }
    Currency asCurrency() const { return value().toCurrency(); }
    QDateTime asDateTime() const { return value().toDateTime(); }
    QDate asDate() const { return value().toDate(); }
    bool asBoolean() const { return value().toBool(); }

    void setAsString(const QString &text);
    void setAsLargeInt(qint64 number) { setValue(number); }
    void setAsInteger(int number) { setValue(number); }
    void setAsFloat(double number) { setValue(number); }
    void setAsCurrency(Currency amount) { setValue(amount); }
    void setAsDateTime(const QDateTime &moment) { setValue(moment); }
    void setAsDate(QDate date) { setValue(date); }
    void setAsBoolean(bool flag) { setValue(flag); }

    // Converts a value to this field's type (DatasetError when it does not fit; texts are cut to the size).
    Value coerce(const Value &value) const;

private:
    friend class Dataset;

    Dataset &m_dataset;
    FieldDef m_definition;
    int m_column;
};

// An in-memory table with a cursor: the common base of queries and client datasets. Rows are held in a record
// store (shared by clones); each dataset has its own order (index), filter, position and state.
class Dataset
{
public:
    using Event = std::function<void(Dataset &)>;
    using RecordFilter = std::function<bool(Dataset &)>;

    struct Events
    {
        Event beforeOpen, afterOpen, beforeClose, afterClose;
        Event beforeInsert, afterInsert, onNewRecord;
        Event beforeEdit, afterEdit, beforePost, afterPost, beforeCancel, afterCancel;
        Event beforeDelete, afterDelete, beforeScroll, afterScroll;
        Event onCalcFields;
        // A post failed (required field, refused write); the error goes on to the caller afterwards.
        std::function<void(Dataset &, const std::exception &)> onPostError;
    };

    explicit Dataset(QString name = {});
    virtual ~Dataset();
    Dataset(const Dataset &) = delete;
    Dataset &operator=(const Dataset &) = delete;

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    Events &events() { return m_events; }

    // Definitions of the stored columns; set before createDataset(), filled by open() in subclasses.
    FieldDefs &fieldDefs() { return m_fieldDefs; }
    const FieldDefs &fieldDefs() const { return m_fieldDefs; }
    // Persistent fields: added before open, they fix the fields the dataset shows (calculated ones included).
    Field &addField(const FieldDef &definition);
    bool hasPersistentFields() const { return m_persistentFields; }
    virtual Params &params() { return m_params; }

    // Lifecycle.
    void open();
    void close();
    bool active() const { return m_state != DatasetState::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    // Opens an empty table over fieldDefs().
    void createDataset();
    // A field object for a field definition that has none yet (datasets with persistent fields); DatasetError
    // "Field '<name>' not found" when there is no such definition.
    Field &createField(const QString &fieldDefName);
    DatasetState state() const { return m_state; }
    // Drops every row, without change log (the table stays open).
    void emptyDataset();

    // Fields.
    int fieldCount() const { return int(m_fields.size()); }
    Field &field(int index) const { return *m_fields.at(std::size_t(index)); }
    Field *findField(const QString &name) const;
    // Case-insensitive; DatasetError "Field '<name>' not found" when missing.
    Field &fieldByName(const QString &name) const;
    Value fieldValue(const QString &name) const { return fieldByName(name).value(); }

    // Navigation over the visible rows (after filter, in index order).
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const;
    // 1-based position of the current record, 0 when there is none.
    int recNo() const;
    void setRecNo(int recNo);

    // Editing.
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void remove(); // deletes the current row
    void checkBrowseMode();
    void appendRecord(const QList<Value> &values);
    // A field of the record being edited or inserted was set since edit() or the new record's defaults.
    bool modified() const { return m_modified; }
    // Where a grid shows the record being inserted: at the current row for insert(), after the last one for
    // append(); -1 outside insert.
    int insertingRow() const;

    // Checks on post and assignment; data-access options can switch them off.
    bool checkRequired() const { return m_checkRequired; }
    void setCheckRequired(bool check) { m_checkRequired = check; }
    bool checkReadOnly() const { return m_checkReadOnly; }
    void setCheckReadOnly(bool check) { m_checkReadOnly = check; }

    // Change log.
    int changeCount() const;
    UpdateStatus updateStatus() const;
    bool updatesPending() const { return changeCount() > 0; }
    bool logChanges() const { return m_logChanges; }
    void setLogChanges(bool log) { m_logChanges = log; }
    // Accepts every change: the rows become unmodified and the log is cleared.
    void commitUpdates();
    // Reverts every change not yet committed.
    void cancelUpdates();
    // Reverts the newest change; false when there is none.
    bool undoLastChange(bool followChange = true);
    // Reverts the changes of the current record.
    void revertRecord();
    // Reverts the changes of one record of the change log; a deleted record comes back.
    void revertRecord(const RecordPtr &record);
    // The changed rows with their status and original values, deleted rows included.
    std::vector<RecordPtr> delta() const;
    // Marks one changed record as applied (after its INSERT/UPDATE/DELETE succeeded).
    void markApplied(const RecordPtr &record);

    // Order and filter.
    void setIndexFieldNames(const QString &names); // "A;B", ascending
    QString indexFieldNames() const { return m_indexFieldNamesText; }
    void setIndex(const QList<IndexField> &fields);
    const QList<IndexField> &index() const { return m_index; }
    // Named index definitions, one of which the index name makes current. The index name, the index field names
    // and setIndex() replace one another.
    const QList<IndexDef> &indexDefs() const { return m_indexDefs; }
    void addIndexDef(const IndexDef &definition) { m_indexDefs.append(definition); }
    // Drops every definition; when one of them was current the rows go back to natural order.
    void clearIndexDefs();
    // The definition of that name (case-insensitive); nullptr when there is none.
    const IndexDef *findIndexDef(const QString &name) const;
    QString indexName() const { return m_indexName; }
    // Orders the rows by a definition; empty: natural order. DatasetError "Index '<name>' not found".
    void setIndexName(const QString &name);
    void setFilterPredicate(RecordFilter predicate);
    // The filter language of client datasets: comparisons, LIKE with % and _, IS [NOT] NULL, AND/OR/NOT, brackets.
    void setFilterText(const QString &text);
    QString filterText() const { return m_filterText; }
    void setFiltered(bool filtered);
    bool filtered() const { return m_filtered; }

    // Searching: positions on the first visible row whose fields equal the values (case-insensitive and partial
    // match on texts when asked). Semicolon-separated field names.
    bool locate(
        const QString &fieldNames, const QList<Value> &values, bool caseInsensitive = false, bool partialKey = false);
    Value lookup(const QString &keyFields, const QList<Value> &keyValues, const QString &resultField);

    // Shares this dataset's rows with another cursor; the clone starts in natural order without filter.
    void cloneCursor(Dataset &source, bool keepSettings = false);

    // Observers and disabled controls: while controls are disabled observers hear nothing; enabling them again
    // tells them everything changed.
    void addObserver(DatasetObserver *observer);
    void removeObserver(DatasetObserver *observer);
    void disableControls() { ++m_controlsDisabled; }
    void enableControls();
    bool controlsDisabled() const { return m_controlsDisabled > 0; }

    // Direct row access for models and writers: the visible row at a position and the value of a field in it.
    const Record &visibleRecord(int row) const;
    RecordPtr visibleRecordPtr(int row) const;
    RecordPtr currentRecordPtr() const;
    std::shared_ptr<RecordStore> store() const { return m_store; }

protected:
    // Subclasses fill fieldDefs() and the rows; the base creates the fields afterwards.
    virtual void doOpen();
    virtual void doClose() { }
    // Hooks around the events, for interposed classes: called right after the event of the same name.
    virtual void doBeforeOpen() { }
    virtual void doAfterOpen() { }
    virtual void doFieldsCreated() { }
    virtual void doNewRecord() { }
    virtual void doBeforePost() { }
    // A row was posted; datasets that write at once (not cached) do it here. Throwing keeps the edit open.
    virtual void doPostRecord(const RecordPtr &record, UpdateStatus previousStatus) { }
    virtual void doDeleteRecord(const RecordPtr &record) { }
    // True while createDataset() opens the table empty (doOpen fetches nothing then).
    bool creatingDataset() const { return m_creatingDataset; }
    // Appends fetched rows (values in fieldDefs() order).
    void loadRows(std::vector<std::vector<Value>> &&rows);
    void addRow(std::vector<Value> &&values);
    void checkActive() const;
    void checkRequiredFields();
    void notifyChanged();
    void notifyRecordChanged(Field *field);
    void notifyScrolled();
    void fire(const Event &event);

private:
    friend class Field;

    void createFields();
    int calculatedColumnCount() const;
    // Checks the edit buffer and stores it as a new or changed record (the write of datasets that write at once).
    RecordPtr storeEditedRecord();
    void rebuildView() const;
    std::function<bool(const RecordPtr &, const RecordPtr &)> indexOrder() const;
    void changeIndex(const QList<IndexField> &fields, const QString &fieldNamesText, const QString &indexName);
    // Starts the insert of a record going to a position of the natural order (-1: the end).
    void beginInsert(int naturalPosition);
    // Returns whether the record waits among the appended records of an indexed view, not placed yet.
    bool updateViewAfterPost(const RecordPtr &record, bool inserted, bool appended, bool viewWasCurrent);
    void ensureView() const;
    // Rebuilds a view whose store moved; the appended records that wait stay apart.
    void ensureViewVersion() const;
    void placeAppended() const;
    // The current record's position in the view, found when it was not known.
    int resolvedPosition();
    void setPosition(int position);
    void scrollTo(int position);
    void calculateFields(std::vector<Value> &values);
    Value &bufferValue(int column);
    const Value &currentValue(int column) const;
    void pushLog(const RecordPtr &record, bool wasLive, std::size_t rowPosition);
    std::size_t naturalPosition(const RecordPtr &record) const;
    bool matchesFilter(const RecordPtr &record);

    QString m_name;
    Events m_events;
    FieldDefs m_fieldDefs;
    std::vector<std::unique_ptr<Field>> m_fields;
    // The fields found by name, under the name as asked for; emptied whenever m_fields changes.
    mutable QHash<QString, Field *> m_fieldsByName;
    bool m_persistentFields = false;
    bool m_creatingDataset = false;
    Params m_params;
    std::shared_ptr<RecordStore> m_store;
    DatasetState m_state = DatasetState::Inactive;

    // Visible rows in order; rebuilt when the store's version moves.
    mutable std::vector<RecordPtr> m_view;
    mutable quint64 m_viewVersion = ~quint64(0);
    // Records appended to an indexed view since it was last read by position, in the order they came: placed in one
    // merge (appending n records costs n log n, not n squared). Part of the view whenever m_view is current.
    mutable std::vector<RecordPtr> m_appended;
    RecordPtr m_current;
    int m_position = -1; // -1 with a current record: its position is found when asked
    bool m_eof = true;
    bool m_bof = true;

    std::vector<Value> m_buffer; // edit/insert buffer
    RecordPtr m_editing; // the record being edited
    int m_insertPosition = -1; // where an insert goes in natural order (-1 = end)
    bool m_modified = false;

    bool m_logChanges = true;
    bool m_checkRequired = true;
    bool m_checkReadOnly = true;
    QString m_indexFieldNamesText;
    QList<IndexField> m_index;
    QList<IndexDef> m_indexDefs;
    QString m_indexName;
    RecordFilter m_filterPredicate;
    QString m_filterText;
    bool m_filtered = false;
    const std::vector<Value> *m_readTarget = nullptr; // row read by a filter or calculation in progress
    std::vector<Value> *m_calcTarget = nullptr; // row whose calculated fields are being set

    QList<DatasetObserver *> m_observers;
    int m_controlsDisabled = 0;
};

// Converts a value to the type of a field definition (DatasetError when it does not fit; texts longer than a
// String or FixedChar definition's size are cut to it).
Value coerceValue(const FieldDef &definition, const Value &value);
// A text the user typed for a field, as the field takes it: a number read as a Brazilian types it (',' decimal,
// '.' thousands), empty text null for a field that is not text. Refuses with a DatasetError naming the field's
// caption a text that is no number, and a fraction for a field of whole numbers.
Value typedValue(const FieldDef &definition, const QString &text);

// Compiles a filter text into a predicate over the dataset's current row (see Dataset::setFilterText).
Dataset::RecordFilter compileFilter(const QString &text);

} // namespace platform::data
