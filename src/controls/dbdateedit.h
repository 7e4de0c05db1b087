#pragma once

#include "dateedit.h"
#include "fielddatalink.h"

namespace controls {

// The data-aware date edit: shows and edits a date field of a dataset. It is read-only until the dataset is in
// edit mode; typing puts it there (auto edit). The completed date is written to the field when the control is
// left; Esc drops the pending change.
class TAkDBDateEdit : public DateEditBase
{
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)

public:
    explicit TAkDBDateEdit(QWidget *parent = nullptr);

    platform::data::Dataset *DataSource() const { return FDataLink.dataSource(); }
    void setDataSource(platform::data::Dataset *dataset) { FDataLink.setDataSource(dataset); }
    QString DataField() const { return FDataLink.dataField(); }
    void setDataField(const QString &fieldName) { FDataLink.setDataField(fieldName); }
    platform::data::Field *Field() const { return FDataLink.field(); }
    FieldDataLink &dataLink() { return FDataLink; }

    // The date of the current text; the empty date when it is empty or invalid.
    QDate DateValue() const override;
    void ShowCalendar() override;
    void acceptCalendarDate(const QDate &date) override;
    QString paintedText() const override;

protected:
    bool buttonActive() const override;
    void beforeEnter() override;
    void afterEnter() override;
    bool leave() override;
    void returnOrEscape(QKeyEvent *event) override;
    void filterKey(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void maskSettingsChanged() override { dataChange(); }

private:
    void dataChange();
    void editingChange();
    void updateData();

    FieldDataLink FDataLink;
    bool m_showingData = false;
};

} // namespace controls
