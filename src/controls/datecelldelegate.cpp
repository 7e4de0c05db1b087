#include "datecelldelegate.h"

#include "dateedit.h"
#include "daterules.h"

#include "platform/ui/datasettablemodel.h"
#include "platform/ui/dialogs.h"

namespace controls {

namespace {

bool isDateCell(const QModelIndex &index)
{
    const platform::data::Field *field = platform::ui::DatasetTableModel::fieldAt(index);
    return field && field->dataType() == platform::data::FieldType::Date;
}

} // namespace

QWidget *DateCellDelegate::createEditor(
    QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!isDateCell(index))
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *edit = new TAkDateEdit(parent);
    edit->setFrame(false);
    return edit;
}

void DateCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *edit = qobject_cast<TAkDateEdit *>(editor);
    if (!edit) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    edit->setDateText(index.data(Qt::EditRole).toString());
    edit->selectAll();
}

void DateCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *edit = qobject_cast<TAkDateEdit *>(editor);
    auto *datasetModel = qobject_cast<platform::ui::DatasetTableModel *>(model);
    if (!edit || !datasetModel) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // The text as typed, completed as the edit completes it on leaving (the commit comes before the edit is left).
    const QString typed = daterules::normalize(edit->text(), edit->OverCentury(), daterules::today());
    const QDate date = daterules::isEmpty(typed)
        ? QDate()
        : daterules::parse(daterules::normalize(
            daterules::complete(typed, true, daterules::today()), edit->OverCentury(), daterules::today()));
    QString refusal;
    const auto connection = connect(datasetModel, &platform::ui::DatasetTableModel::editFailed,
        [&refusal](const QString &message) { refusal = message; });
    datasetModel->setData(index, date.isValid() ? QVariant(date) : QVariant(), Qt::EditRole);
    disconnect(connection);
    if (!refusal.isEmpty())
        platform::ui::Dialogs::current().show(platform::ui::MessageType::Warning, QStringLiteral("Atenção"), refusal);
}

} // namespace controls
