/*
 * Sets up table views over datasets: which fields show, under what titles and in what order, how
 * amounts read and how wide the columns are. ligaGrade prepares the fields, binds the grid to a
 * new model and calls ordenaColunas, which moves the header sections and ends in ajustaLarguras.
 * The widths come last because they are measured from the model then in place.
 */
#include "grades.h"

#include "platform/ui/gui/datasetgridbinding.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace relationships {

void ajustaLarguras(QTableView &view)
{
    QAbstractItemModel *modelo = view.model();
    if (!modelo)
        return;
    // Measured from the rows themselves: a grid not yet shown (a page behind another) has no visible rows to
    // measure. The bold heading of the current column and the cell's margins are allowed for.
    QFont negrito = view.horizontalHeader()->font();
    negrito.setBold(true);
    const QFontMetrics titulo(negrito);
    const QFontMetrics texto(view.font());
    const int linhas = std::min(modelo->rowCount(), 500);
    if (linhas == 0) {
        // Fitted again once, when the first rows arrive.
        auto *espera = new QObject(&view);
        // Whichever signal comes first drops both connections, so one waiter fits the columns
        // once; if the model is still empty then, the new call sets up another. The waiter is
        // running its own slot here, hence deleteLater.
        const auto ajusta = [&view, modelo, espera] {
            QObject::disconnect(modelo, nullptr, espera, nullptr);
            espera->deleteLater();
            ajustaLarguras(view);
        };
        QObject::connect(modelo, &QAbstractItemModel::rowsInserted, espera, ajusta);
        QObject::connect(modelo, &QAbstractItemModel::modelReset, espera, ajusta);
    }
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
        // A title of 60 pixels asks for 76; a text of 200 then widens the column to 212, and one
        // of 500 only to 400. The cap is on texts alone: a wider title keeps its full width.
        int largura = titulo.horizontalAdvance(modelo->headerData(coluna, Qt::Horizontal).toString()) + 16;
        for (int linha = 0; linha < linhas; ++linha) {
            const QString valor = modelo->index(linha, coluna).data().toString();
            largura = std::max(largura, std::min(texto.horizontalAdvance(valor) + 12, larguraMaxima));
        }
        view.setColumnWidth(coluna, largura);
    }
}

void formataValores(platform::data::Dataset &dataset)
{
    for (int indice = 0; indice < dataset.fieldCount(); ++indice) {
        platform::data::Field &campo = dataset.field(indice);
        const platform::data::FieldDef &definicao = campo.definition();
        const bool valor = definicao.type == platform::data::FieldType::Currency
            || (definicao.type == platform::data::FieldType::Bcd && definicao.scale == 2);
        if (valor && definicao.displayFormat.isEmpty())
            campo.setDisplayFormat(QStringLiteral("#,##0.00"));
    }
}

void ordenaColunas(QTableView *view, const QStringList &campos)
{
    auto *modelo = qobject_cast<platform::ui::DatasetTableModel *>(view->model());
    if (!modelo)
        return;
    QHeaderView *cabecalho = view->horizontalHeader();
    for (int posicao = 0; posicao < campos.size(); ++posicao) {
        for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
            if (modelo->field(coluna) && modelo->field(coluna)->fieldName() == campos.at(posicao)) {
                // With columns A, B, C and the names C, A, the first pass gives C, A, B and the
                // second leaves A at 1. Only the visual order changes, not the model's column
                // numbers.
                cabecalho->moveSection(cabecalho->visualIndex(coluna), posicao);
                break;
            }
        }
    }
    ajustaLarguras(*view);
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
    formataValores(dataset);
    QAbstractItemModel *antigo = view->model();
    platform::ui::bindGrid(*view, dataset);
    // A view does not own its model, so the replaced one is freed here, once the view has the new
    // one; deleting null does nothing.
    delete antigo;
    QStringList campos;
    for (const auto &coluna : colunas)
        campos << coluna.first;
    ordenaColunas(view, campos);
}

} // namespace relationships
