#pragma once

// What the XML generator screens show before and after a run, read as a user sees it.

#include <QLabel>
#include <QStringList>
#include <QTableView>
#include <QWidget>

namespace testsupport {

// The headings of the status grid's shown columns, in their order.
inline QStringList colunasVisiveis(const QTableView &grade)
{
    QStringList titulos;
    for (int coluna = 0; coluna < grade.model()->columnCount(); ++coluna) {
        if (!grade.isColumnHidden(coluna))
            titulos << grade.model()->headerData(coluna, Qt::Horizontal).toString();
    }
    return titulos;
}

// The legend's texts, in their order.
inline QStringList legenda(const QWidget &tela)
{
    QStringList textos;
    for (const QLabel *rotulo : tela.findChild<QWidget *>(QStringLiteral("pStatus"))->findChildren<QLabel *>()) {
        if (!rotulo->text().isEmpty() && rotulo->text() != QStringLiteral("..."))
            textos << rotulo->text();
    }
    return textos;
}

} // namespace testsupport
