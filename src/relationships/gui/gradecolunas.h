#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QTableView;

namespace platform::data {
class Dataset;
}
namespace platform::ui {
class DatasetTableModel;
}

namespace relationships {

// A grid column: the field and its title (empty: the field name).
using ColunaGrade = std::pair<QString, QString>;

// Shows only the listed fields of the dataset, titled and in the listed order, over a new model that follows the
// dataset's current row both ways; the grid owns the model (the one before is deleted). A screen that draws its rows
// itself passes the model to use. Returns the model.
platform::ui::DatasetTableModel *mostraColunas(QTableView &grade, platform::data::Dataset &dados,
    const QList<ColunaGrade> &colunas,
    const std::function<platform::ui::DatasetTableModel *(QTableView &grade)> &criaModelo = {});

// Striped rows: the colour of odd record numbers, then of even ones; black text.
void coresAlternadas(QTableView &grade, const QColor &impar, const QColor &par);

} // namespace relationships
