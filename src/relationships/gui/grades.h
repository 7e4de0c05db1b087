#pragma once

#include <QStringList>

class QTableView;

namespace relationships {

// Puts the grid's columns of the named fields first, in the order given (the model is a dataset model).
void ordenaColunas(QTableView *view, const QStringList &campos);

} // namespace relationships
