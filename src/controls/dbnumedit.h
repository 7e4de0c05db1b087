#pragma once

#include "fielddatalink.h"
#include "numedit.h"

namespace controls {

// The data-aware numeric edit: shows and edits a numeric field of a dataset. Read-only until the dataset is in
// edit mode; typing puts it there (auto edit). The value is written to the field when the control is left with
// a value in range; Esc drops the pending change.
class TAkDBNumEdit : public NumEditBase
{
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)

public:
    explicit TAkDBNumEdit(QWidget *parent = nullptr);

    platform::data::Dataset *DataSource() const { return FDataLink.dataSource(); }
    void setDataSource(platform::data::Dataset *dataset) { FDataLink.setDataSource(dataset); }
    QString DataField() const { return FDataLink.dataField(); }
    void setDataField(const QString &fieldName) { FDataLink.setDataField(fieldName); }
    platform::data::Field *Field() const { return FDataLink.field(); }
    FieldDataLink &dataLink() { return FDataLink; }

    void setDecimals(int decimals) override;
    void ShowCalculator() override;
    void acceptCalculatorText(const QString &text) override;
    QString paintedText() const override;

protected:
    bool dataAware() const override { return true; }
    bool buttonActive() const override;
    bool prepareChange() override;
    void beforeEnter() override;
    void afterEnter() override;
    bool leave() override;
    void returnOrEscape(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    QColor disabledTextColor() const override;

private:
    void dataChange();
    void editingChange();
    void updateData();
    Decimal fieldValue() const;

    FieldDataLink FDataLink;
    bool m_showingData = false;
};

} // namespace controls
