#pragma once

#include <QStyledItemDelegate>

namespace controls {

// Edits the date cells of a grid over a dataset model with the date edit: digits fill the mask ("01012025" reads
// 01/01/2025), a partly typed date is completed as the edit completes it, and an empty text is the empty date.
// A value the dataset refuses is reported in a message box; other cells are edited as usual.
class DateCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

} // namespace controls
