#include "grades.h"

#include "platform/ui/datasetgridbinding.h"

#include <QHeaderView>
#include <QTableView>

namespace relationships {

void ordenaColunas(QTableView *view, const QStringList &campos)
{
    auto *modelo = qobject_cast<platform::ui::DatasetTableModel *>(view->model());
    if (!modelo)
        return;
    QHeaderView *cabecalho = view->horizontalHeader();
    for (int posicao = 0; posicao < campos.size(); ++posicao) {
        for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
            if (modelo->field(coluna) && modelo->field(coluna)->fieldName() == campos.at(posicao)) {
                cabecalho->moveSection(cabecalho->visualIndex(coluna), posicao);
                break;
            }
        }
    }
    view->resizeColumnsToContents();
}

void ligaGrade(QTableView *view, platform::data::Dataset &dataset, const Colunas &colunas)
{
    if (!dataset.active())
        return;
    for (int indice = 0; indice < dataset.fieldCount(); ++indice)
        dataset.field(indice).setVisible(false);
    for (const auto &[campo, titulo] : colunas) {
        if (platform::data::Field *field = dataset.findField(campo)) {
            field->setVisible(true);
            field->setDisplayLabel(titulo);
        }
    }
    QAbstractItemModel *antigo = view->model();
    platform::ui::bindGrid(*view, dataset);
    delete antigo;
    QStringList campos;
    for (const auto &coluna : colunas)
        campos << coluna.first;
    ordenaColunas(view, campos);
}

} // namespace relationships
