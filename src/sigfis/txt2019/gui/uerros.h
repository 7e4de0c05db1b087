#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPagedPaintDevice;
class QPlainTextEdit;
class QPushButton;

namespace sigfis::txt2019 {

// A modal text window: a title line, the text in a fixed-pitch memo, and its print. Mode 1 prints the
// inconsistency titles, any other mode the import-list titles.
class TFrmErros : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmErros(QWidget *parent = nullptr);

    // The titles the print carries for the form's mode (its "Tag" property).
    QString tituloImpressao() const;
    QString subtituloImpressao() const;
    void btnimprimeClick();

    // One printed page: its number as "Pag. 01 de 03", the memo's lines it carries and whether "F I M" ends it.
    struct PaginaImpressao
    {
        QString numero;
        QStringList linhas;
        bool fim = false;
    };
    // The memo's text in pages of `linhas` lines, lines longer than `colunas` characters wrapped; "F I M" takes a
    // line after the last one.
    QList<PaginaImpressao> paginasImpressao(int colunas, int linhas) const;
    // Prints the pages on the device: the titles and the page number over a double dotted line, the text in
    // Courier New 9, a double dotted line at the foot of each page.
    void imprime(QPagedPaintDevice &destino) const;

    QLabel *lblTitulo;
    QPlainTextEdit *Memo;
    QPushButton *btnimprime, *btnVerificar, *btnVoltar;
};

} // namespace sigfis::txt2019
