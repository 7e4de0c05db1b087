#pragma once

#include <QList>
#include <QStringList>

#include <utility>

class QTableView;

namespace platform::data {
class Dataset;
}

namespace relationships {

using Colunas = QList<std::pair<QString, QString>>;

// Amounts (currency fields and NUMERIC with two decimals) without a display format of their own are shown as
// "#,##0.00".
void formataValores(platform::data::Dataset &dataset);

// Shows the listed fields (name, title) of an open dataset, in the listed order, over a new model of the grid
// bound to the dataset's cursor; amounts read as amounts.
void ligaGrade(QTableView *view, platform::data::Dataset &dataset, const Colunas &colunas);

// The widest a column grows to show its longest text (longer ones are elided, the whole text as tooltip).
inline constexpr int larguraMaxima = 400;

// Makes each column as wide as its title and its texts, up to the widest allowed.
void ajustaLarguras(QTableView &view);

// Puts the grid's columns of the named fields first, in the order given (the model is a dataset model), and
// fits their widths to their texts.
void ordenaColunas(QTableView *view, const QStringList &campos);

} // namespace relationships
