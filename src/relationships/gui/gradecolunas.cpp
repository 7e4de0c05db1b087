#include "gradecolunas.h"
#include "grades.h"

#include "platform/data/dataset.h"
#include "platform/ui/gui/datasetgridbinding.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace relationships {

platform::ui::DatasetTableModel *mostraColunas(QTableView &grade, platform::data::Dataset &dados,
    const QList<ColunaGrade> &colunas,
    const std::function<platform::ui::DatasetTableModel *(QTableView &grade)> &criaModelo)
{
    QStringList ordem;
    for (int indice = 0; indice < dados.fieldCount(); ++indice)
        dados.field(indice).setVisible(false);
    for (const auto &[nome, titulo] : colunas) {
        platform::data::Field *campo = dados.findField(nome);
        if (!campo)
            continue;
        campo->setVisible(true);
        campo->setDisplayLabel(titulo.isEmpty() ? campo->fieldName() : titulo);
        ordem << campo->fieldName();
    }
    formataValores(dados);
    QAbstractItemModel *antigo = grade.model();
    platform::ui::DatasetTableModel *modelo
        = criaModelo ? criaModelo(grade) : new platform::ui::DatasetTableModel(dados, &grade);
    platform::ui::bindGrid(grade, *modelo);
    delete antigo;
    ordenaColunas(&grade, ordem);
    QHeaderView *cabecalho = grade.horizontalHeader();
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
        const platform::data::Field &campo = *modelo->field(coluna);
        const int titulo = cabecalho->fontMetrics().horizontalAdvance(campo.displayLabel()) + 24;
        grade.setColumnWidth(coluna, std::max(std::clamp(campo.size() * 7, 40, 360), titulo));
    }
    return modelo;
}

void coresAlternadas(QTableView &grade, const QColor &impar, const QColor &par)
{
    grade.setAlternatingRowColors(true);
    QPalette paleta = grade.palette();
    paleta.setColor(QPalette::Base, impar);
    paleta.setColor(QPalette::AlternateBase, par);
    paleta.setColor(QPalette::Text, Qt::black);
    grade.setPalette(paleta);
}

} // namespace relationships
