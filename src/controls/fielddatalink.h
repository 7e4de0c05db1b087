#pragma once

#include <platform/data/dataset.h>

#include <QString>

class QKeyEvent;
class QLineEdit;

#include <functional>

namespace controls {

// Links a data-aware control to one field of a dataset (its data source, with automatic edit):
// tells the control when the field's value or the dataset's editing state changes, puts the dataset into edit
// mode when the control is about to change its text, and writes the control's text back on request.
// The dataset must outlive the link or be unlinked first.
class FieldDataLink : private platform::data::DatasetObserver
{
public:
    struct Handlers
    {
        std::function<void()> dataChange; // the field's value changed (or another field, or the record)
        std::function<void()> editingChange; // the dataset entered or left edit/insert state
        std::function<void()> updateData; // write the control's text into the field
    };

    explicit FieldDataLink(Handlers handlers);
    ~FieldDataLink() override;
    FieldDataLink(const FieldDataLink &) = delete;
    FieldDataLink &operator=(const FieldDataLink &) = delete;

    platform::data::Dataset *dataSource() const { return m_dataset; }
    void setDataSource(platform::data::Dataset *dataset);
    QString dataField() const { return m_fieldName; }
    void setDataField(const QString &fieldName);
    // The data source's automatic edit: typing into a control puts the dataset into edit mode.
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool autoEdit) { m_autoEdit = autoEdit; }

    // The linked field while the dataset is open; nullptr otherwise.
    platform::data::Field *field() const;
    bool active() const { return m_dataset && m_dataset->active(); }
    bool editing() const;
    bool canModify() const;
    // Puts the dataset into edit mode when allowed (auto edit); true when it is editing afterwards.
    bool edit();
    // The control's text differs from the field.
    void modified() { m_modified = true; }
    bool isModified() const { return m_modified; }
    // Drops the pending change and shows the field's value again.
    void reset();
    // Writes a pending change into the field (errors propagate, the change stays pending).
    void updateRecord();

private:
    void datasetChanged(platform::data::Dataset &dataset) override;
    void recordChanged(platform::data::Dataset &dataset, platform::data::Field *field) override;
    void scrolled(platform::data::Dataset &dataset) override;
    void updateData(platform::data::Dataset &dataset) override { updateRecord(); }
    void refresh(bool showData = true);

    Handlers m_handlers;
    platform::data::Dataset *m_dataset = nullptr;
    QString m_fieldName;
    bool m_autoEdit = true;
    bool m_modified = false;
    bool m_wasEditing = false;
    bool m_updating = false;
};

// The text alignment of a field's values: numbers to the right, everything else to the left.
Qt::Alignment fieldAlignment(const platform::data::Field &field);

// Shows the linked field's text in a data-aware edit (or clears it when no field is linked). The same text again
// keeps the caret and the selection, so typing over a selection starts an edit; a focused edit not yet editing
// selects all.
void showLinkedText(QLineEdit &edit, const FieldDataLink &link, const QString &shown);

// Enter and Esc in a data-aware edit. Esc drops the pending change. Enter writes a pending change into the field
// before the dialog's default button acts (it may save the record at once); when acceptPending refuses the typed
// text the key is taken, so the dialog stays open.
void returnOrEscapeLinked(
    QLineEdit &edit, FieldDataLink &link, QKeyEvent *event, const std::function<bool()> &acceptPending);

} // namespace controls
