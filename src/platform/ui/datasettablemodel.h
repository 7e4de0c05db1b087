#pragma once

#include "platform/data/dataset.h"

#include <QAbstractTableModel>
#include <QList>

#include <memory>
#include <vector>

namespace platform::ui {

// A grid's view of a dataset: one row per visible record (filter and index order of the dataset), one column per
// visible field, headed by its display label. Edits go through the dataset (edit, set the value, post), and the
// model follows the dataset's cursor. A record being inserted is shown as a row of its own while it is edited.
// Changes are reported row by row (rows inserted, removed, moved, data changed); only a new set of columns or a
// reopened dataset resets the model. A model whose dataset is destroyed first shows nothing from then on (a grid
// may keep its model until the grid itself goes).
class DatasetTableModel : public QAbstractTableModel, private data::DatasetObserver
{
    Q_OBJECT

public:
    explicit DatasetTableModel(data::Dataset &dataset, QObject *parent = nullptr);
    ~DatasetTableModel() override;

    data::Dataset &dataset() const { return m_dataset; }
    // The field shown in a column; nullptr outside the columns.
    data::Field *field(int column) const;
    // The field shown at an index of a dataset model; nullptr for another model or outside the columns.
    static data::Field *fieldAt(const QModelIndex &index);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The value of a field, shown or not, on a row (what a delegate drawing that row needs); null outside the rows
    // or for a field the dataset lacks.
    data::Value valueAt(int row, const QString &fieldName) const;

    // Row of the dataset's current record; -1 when there is none.
    int currentRow() const;
    // Moves the dataset's cursor to a row. An edit in progress on another row is posted first (DatasetError or
    // the database's error when it cannot be); a new record that nothing was typed into is dropped instead.
    void setCurrentRow(int row);

    // Brazilian display text of a value: through the field's display format when it has one, else dd/mm/yyyy
    // dates and a decimal comma; "(MEMO)" and "(BLOB)" for large objects.
    static QString displayText(const data::FieldDef &definition, const data::Value &value);

Q_SIGNALS:
    void currentRowChanged(int row);
    // An edit the dataset refused (value that does not fit, required field, database error on post).
    void editFailed(const QString &message, const QModelIndex &index);
    // The dataset is about to post or to leave its current record: a cell of that row still being typed into
    // is written now, while its record is the current one.
    void pendingInputWanted();

private:
    void datasetChanged(data::Dataset &dataset) override;
    void recordChanged(data::Dataset &dataset, data::Field *field) override;
    void scrolled(data::Dataset &dataset) override;
    void updateData(data::Dataset &dataset) override;
    void leavingRecord(data::Dataset &dataset) override;
    void datasetDestroyed(data::Dataset &dataset) override;

    QList<int> visibleColumns() const;
    // The dataset's visible records in order, with an empty pointer where the record being inserted is shown.
    std::vector<data::RecordPtr> shownRecords() const;
    void reset();
    // Turns the shown rows into the dataset's current ones by removals, a move and insertions.
    void follow(std::vector<data::RecordPtr> rows);
    void removeRowsNotIn(const std::vector<data::RecordPtr> &rows);
    void reorderAs(const std::vector<data::RecordPtr> &rows);
    void insertRowsOf(const std::vector<data::RecordPtr> &rows);
    data::Value valueAt(int row, const data::Field &field) const;

    data::Dataset &m_dataset;
    bool m_datasetGone = false; // m_dataset was destroyed: nothing of it is read again
    std::weak_ptr<data::RecordStore> m_store; // the rows shown are those of this store
    std::vector<data::RecordPtr> m_rows;
    QList<int> m_columns; // indexes of the visible fields
    bool m_writing = false; // setData is writing a cell into the dataset
};

} // namespace platform::ui
