#include "grades.h"

#include "platform/ui/datasettablemodel.h"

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

} // namespace relationships
