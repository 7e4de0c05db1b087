#pragma once

#include "platform/ui/datasettablemodel.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

// Clicks a cell of a grid as the user does (the grid must be shown).
inline void clicaCelula(QAbstractItemView &grade, int linha, int coluna = 0)
{
    const QModelIndex celula = grade.model()->index(linha, coluna);
    grade.scrollTo(celula);
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(celula).center());
}

// The column of a grid over a dataset that shows a field; -1 when none does.
inline int colunaDoCampo(const QAbstractItemView &grade, const QString &campo)
{
    auto *modelo = qobject_cast<platform::ui::DatasetTableModel *>(grade.model());
    for (int coluna = 0; modelo && coluna < modelo->columnCount(); ++coluna) {
        if (modelo->field(coluna)->fieldName() == campo)
            return coluna;
    }
    return -1;
}

// Types a text into a cell, as the user does: the cell clicked, its editor opened, the text typed, Enter. False
// when the cell has no column or opens no editor.
inline bool digitaNaCelula(QAbstractItemView &grade, int linha, const QString &campo, const QString &texto)
{
    const int coluna = colunaDoCampo(grade, campo);
    if (coluna < 0)
        return false;
    const QModelIndex celula = grade.model()->index(linha, coluna);
    clicaCelula(grade, linha, coluna);
    grade.edit(celula);
    auto *editor = qobject_cast<QLineEdit *>(grade.indexWidget(celula));
    if (!editor)
        return false;
    editor->selectAll();
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    return true;
}

// The room left and right of what is drawn in a cell, in pixels (the grid must be shown).
inline std::pair<int, int> margensDoTexto(QAbstractItemView &grade, int linha, int coluna)
{
    const QRect celula = grade.visualRect(grade.model()->index(linha, coluna)).adjusted(1, 1, -1, -1);
    const QImage imagem = grade.viewport()->grab(celula).toImage();
    const QRgb fundo = imagem.pixel(0, 0);
    int esquerda = imagem.width();
    int direita = -1;
    for (int x = 0; x < imagem.width(); ++x) {
        for (int y = 0; y < imagem.height(); ++y) {
            if (imagem.pixel(x, y) != fundo) {
                esquerda = std::min(esquerda, x);
                direita = std::max(direita, x);
            }
        }
    }
    return { esquerda, imagem.width() - 1 - direita };
}
