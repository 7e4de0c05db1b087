/*
 * Keeps a control and one dataset field in step. Dataset notifications arrive through the observer
 * overrides, pass through refresh() and reach the control as handler calls, while typed text
 * travels back through updateRecord(). Two flags steer this: m_modified marks text not yet written
 * to the field, and m_updating suppresses the echo of the link's own write.
 */
#include "fielddatalink.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace controls {

using platform::data::Dataset;
using platform::data::DatasetState;
using platform::data::Field;
using platform::data::FieldType;

FieldDataLink::FieldDataLink(Handlers handlers)
    : m_handlers(std::move(handlers))
{
}

FieldDataLink::~FieldDataLink()
{
    if (m_dataset)
        m_dataset->removeObserver(this);
}

void FieldDataLink::setDataSource(Dataset *dataset)
{
    if (dataset == m_dataset)
        return;
    if (m_dataset)
        m_dataset->removeObserver(this);
    m_dataset = dataset;
    if (m_dataset)
        m_dataset->addObserver(this);
    // A pending change belonged to the old dataset, so it is dropped before the new value is
    // shown.
    m_modified = false;
    refresh();
}

void FieldDataLink::setDataField(const QString &fieldName)
{
    m_fieldName = fieldName;
    m_modified = false;
    refresh();
}

Field *FieldDataLink::field() const
{
    return active() && !m_fieldName.isEmpty() ? m_dataset->findField(m_fieldName) : nullptr;
}

bool FieldDataLink::editing() const
{
    return active() && (m_dataset->state() == DatasetState::Edit || m_dataset->state() == DatasetState::Insert);
}

bool FieldDataLink::canModify() const
{
    const Field *linked = field();
    return linked && !linked->readOnly() && !linked->isCalculated();
}

bool FieldDataLink::edit()
{
    if (!canModify())
        return false;
    // Only a browsing dataset is switched over. With automatic edit off, the result is true only
    // if the dataset was already editing.
    if (!editing() && m_autoEdit && m_dataset->state() == DatasetState::Browse)
        m_dataset->edit();
    return editing();
}

void FieldDataLink::reset()
{
    m_modified = false;
    if (m_handlers.dataChange)
        m_handlers.dataChange();
}

void FieldDataLink::updateRecord()
{
    if (!m_modified || !m_handlers.updateData)
        return;
    // Writing the field can make the dataset notify this link while the handler still runs; the
    // flag keeps refresh() from reloading the control in the middle of its own write.
    m_updating = true;
    try {
        m_handlers.updateData();
    } catch (...) {
        // m_modified stays true here, so the refused text can be written again or reset.
        m_updating = false;
        throw;
    }
    m_updating = false;
    m_modified = false;
}

void FieldDataLink::refresh(bool showData)
{
    const bool nowEditing = editing();
    // Runs before dataChange, so the control already knows its editing state when it shows the
    // value.
    if (nowEditing != m_wasEditing) {
        m_wasEditing = nowEditing;
        if (m_handlers.editingChange)
            m_handlers.editingChange();
    }
    // A change the control wrote itself is already on show.
    if (showData && !m_updating) {
        m_modified = false;
        if (m_handlers.dataChange)
            m_handlers.dataChange();
    }
}

void FieldDataLink::datasetChanged(Dataset &)
{
    refresh();
}

void FieldDataLink::recordChanged(Dataset &, Field *changed)
{
    // A change of another field leaves a pending change of this one alone.
    refresh(changed == nullptr || changed == field());
}

void FieldDataLink::scrolled(Dataset &)
{
    refresh();
}

Qt::Alignment fieldAlignment(const Field &field)
{
    return platform::data::isNumeric(field.dataType()) ? Qt::AlignRight : Qt::AlignLeft;
}

void showLinkedText(QLineEdit &edit, const FieldDataLink &link, const QString &shown)
{
    const Field *linked = link.field();
    if (!linked) {
        edit.clear();
        edit.setAlignment(Qt::AlignLeft);
        return;
    }
    if (edit.alignment() != fieldAlignment(*linked))
        edit.setAlignment(fieldAlignment(*linked));
    if (edit.text() != shown)
        edit.setText(shown);
    if (edit.hasFocus() && !link.editing())
        edit.selectAll();
}

void returnOrEscapeLinked(
    QLineEdit &edit, FieldDataLink &link, QKeyEvent *event, const std::function<bool()> &acceptPending)
{
    if (event->key() == Qt::Key_Escape) {
        link.reset();
        edit.selectAll();
    } else if (link.isModified()) {
        if (!acceptPending()) {
            edit.selectAll();
            event->accept();
            return;
        }
        link.updateRecord();
    }
    // An ignored key goes on to the parent, which lets the dialog react to Enter or Esc.
    event->ignore();
}

} // namespace controls
