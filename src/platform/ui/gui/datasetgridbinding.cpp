#include "platform/ui/gui/datasetgridbinding.h"

#include "platform/ui/dialogs.h"

#include "platform/os/errormessage.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

namespace platform::ui {

DatasetGridBinding::DatasetGridBinding(QAbstractItemView &view, DatasetTableModel &model)
    : QObject(&view)
    , m_view(view)
    , m_model(&model)
{
    if (view.model() != &model)
        view.setModel(&model);
    connect(view.selectionModel(), &QItemSelectionModel::currentChanged, this, &DatasetGridBinding::viewRowChanged);
    // A click or Enter on the row already current still makes it the dataset's row (the cursor may have moved).
    const auto choose = [this](const QModelIndex &index) {
        if (showsModel() && index.isValid() && index.row() == m_view.currentIndex().row()
            && index.row() != m_model->currentRow())
            viewRowChanged(index, {});
    };
    connect(&view, &QAbstractItemView::pressed, this, choose);
    connect(&view, &QAbstractItemView::activated, this, choose);
    connect(&model, &DatasetTableModel::currentRowChanged, this, &DatasetGridBinding::datasetRowChanged);
    connect(&model, &DatasetTableModel::editFailed, this, &DatasetGridBinding::editFailed);
    connect(&model, &DatasetTableModel::pendingInputWanted, this, &DatasetGridBinding::writePendingInput);
    view.installEventFilter(this);
    m_viewport = view.viewport();
    m_viewport->installEventFilter(this);
    datasetRowChanged(model.currentRow());
}

bool DatasetGridBinding::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && watched == m_viewport && showsModel()) {
        const QModelIndex index = m_view.indexAt(static_cast<QHelpEvent *>(event)->pos());
        if (index.isValid() && !showsWholeText(index))
            return QObject::eventFilter(watched, event); // the view shows the cell's whole text
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    if (watched != &m_view || event->type() != QEvent::KeyPress || !m_addsRows || !showsModel()
        || m_view.editTriggers() == QAbstractItemView::NoEditTriggers)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    data::Dataset &dataset = m_model->dataset();
    const bool lastRow = m_view.currentIndex().row() == m_model->rowCount() - 1 || m_model->rowCount() == 0;
    if (!dataset.active() || !((key == Qt::Key_Down && lastRow) || key == Qt::Key_Insert))
        return QObject::eventFilter(watched, event);
    if (key == Qt::Key_Down && dataset.state() == data::DatasetState::Insert && !dataset.modified())
        return true; // already on an empty new row
    try {
        if (key == Qt::Key_Insert)
            dataset.insert();
        else
            dataset.append();
    } catch (const std::exception &error) {
        Dialogs::current().error({}, os::errorMessage(error));
    }
    return true;
}

DatasetGridBinding *DatasetGridBinding::of(const QAbstractItemView &view)
{
    return view.findChild<DatasetGridBinding *>(QString(), Qt::FindDirectChildrenOnly);
}

bool DatasetGridBinding::showsModel() const
{
    return m_model && m_view.model() == m_model;
}

bool DatasetGridBinding::showsWholeText(const QModelIndex &index) const
{
    const QString shown = index.data(Qt::DisplayRole).toString();
    const QString whole = index.data(Qt::ToolTipRole).toString();
    if (whole.isEmpty())
        return true;
    if (shown != whole || shown.contains(u'\n'))
        return false;
    // The style's text margins on either side of the cell.
    const int margins = 2 * (m_view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &m_view) + 1);
    const QFont font
        = index.data(Qt::FontRole).canConvert<QFont>() ? index.data(Qt::FontRole).value<QFont>() : m_view.font();
    return QFontMetrics(font).horizontalAdvance(shown) + margins <= m_view.visualRect(index).width();
}

void DatasetGridBinding::viewRowChanged(const QModelIndex &current, const QModelIndex &)
{
    if (!showsModel() || !current.isValid())
        return;
    m_column = current.column();
    if (m_following || current.row() == m_model->currentRow())
        return;
    {
        // Rows that move while an edit is posted are not choices of the user.
        const QScopedValueRollback following(m_following, true);
        try {
            m_model->setCurrentRow(current.row());
        } catch (const std::exception &error) {
            // The row being edited could not be posted: the user stays on it.
            Dialogs::current().error({}, os::errorMessage(error));
        }
    }
    if (showsModel() && m_view.currentIndex().row() != m_model->currentRow())
        selectRow(m_model->currentRow());
}

void DatasetGridBinding::datasetRowChanged(int row)
{
    if (showsModel() && row >= 0 && m_view.currentIndex().row() != row)
        selectRow(row);
}

void DatasetGridBinding::selectRow(int row)
{
    if (!showsModel() || row < 0 || row >= m_model->rowCount())
        return;
    const QScopedValueRollback following(m_following, true);
    const QModelIndex index = m_model->index(row, std::clamp(m_column, 0, std::max(m_model->columnCount() - 1, 0)));
    m_view.setCurrentIndex(index);
    m_view.scrollTo(index);
}

void DatasetGridBinding::editFailed(const QString &message, const QModelIndex &index)
{
    Dialogs::current().error({}, message);
    // Back into the cell, once the editor that failed has closed.
    QTimer::singleShot(0, this, [this, cell = QPersistentModelIndex(index)] {
        if (showsModel() && cell.isValid() && (m_view.editTriggers() != QAbstractItemView::NoEditTriggers)) {
            m_view.setCurrentIndex(cell);
            m_view.edit(cell);
        }
    });
}

void DatasetGridBinding::writePendingInput()
{
    if (!showsModel())
        return;
    // Only a cell of the dataset's row. When the user moves to another row, the view has written the cell left
    // already, and the cell open is that of the row the dataset is about to move to.
    const QModelIndex cell = m_view.currentIndex();
    if (!cell.isValid() || cell.row() != m_model->currentRow())
        return;
    QWidget *editor = m_view.indexWidget(cell);
    QAbstractItemDelegate *delegate = m_view.itemDelegateForIndex(cell);
    if (!editor || !delegate)
        return;
    // As when the cell loses the focus: its text goes into the record and the cell closes.
    Q_EMIT delegate->commitData(editor);
    Q_EMIT delegate->closeEditor(editor);
}

DatasetTableModel *bindGrid(QAbstractItemView &view, data::Dataset &dataset)
{
    auto *model = new DatasetTableModel(dataset, &view);
    bindGrid(view, *model);
    return model;
}

void bindGrid(QAbstractItemView &view, DatasetTableModel &model)
{
    delete DatasetGridBinding::of(view);
    new DatasetGridBinding(view, model);
}

} // namespace platform::ui
