#pragma once

#include "platform/ui/datasettablemodel.h"

#include <QModelIndex>
#include <QObject>
#include <QPointer>

class QAbstractItemView;

namespace platform::ui {

// Keeps a grid and the dataset it shows on the same row: selecting a row in the grid (click, keys, Enter,
// double-click) makes it the dataset's current row, and moving the dataset's cursor selects its row in the grid.
// A cell still being typed into is written and closed before the dataset posts or its cursor leaves the row, so
// the grid never writes into a row the cursor has left (which would pull the cursor back). An edit the dataset
// refuses is reported through the dialogs service and the cell is opened again. A cell too narrow for its text
// shows it elided, and the whole text as its tooltip; a cell that shows all of it has none. Belongs to the view.
class DatasetGridBinding : public QObject
{
    Q_OBJECT

public:
    DatasetGridBinding(QAbstractItemView &view, DatasetTableModel &model);

    DatasetTableModel *model() const { return m_model; }
    // While the grid is editable, Down on the last row appends a record and Insert inserts one before the current
    // row; a new record left without anything typed into it is dropped again.
    void setAddsRows(bool adds) { m_addsRows = adds; }
    bool addsRows() const { return m_addsRows; }
    // The binding of a view; nullptr when it has none.
    static DatasetGridBinding *of(const QAbstractItemView &view);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void viewRowChanged(const QModelIndex &current, const QModelIndex &previous);
    void datasetRowChanged(int row);
    void selectRow(int row);
    void editFailed(const QString &message, const QModelIndex &index);
    void writePendingInput();
    bool showsModel() const;
    // Whether the cell shows its whole text (nothing elided, no memo behind it).
    bool showsWholeText(const QModelIndex &index) const;

    QAbstractItemView &m_view;
    QPointer<DatasetTableModel> m_model;
    // The view's viewport as it was bound: the filter compares against it without asking a view being destroyed.
    QWidget *m_viewport = nullptr;
    int m_column = 0; // the column the user was in, kept while the dataset moves the row
    bool m_following = false;
    bool m_addsRows = false;
};

// Shows a dataset in a grid through a new model (owned by the view) and binds the two; a previous binding of the
// view goes away.
DatasetTableModel *bindGrid(QAbstractItemView &view, data::Dataset &dataset);
// The same with a model of the caller (a model with computed columns); the view shows it.
void bindGrid(QAbstractItemView &view, DatasetTableModel &model);

} // namespace platform::ui
