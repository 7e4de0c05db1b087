#pragma once

#include <QDialog>

class QLabel;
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

    QLabel *lblTitulo;
    QPlainTextEdit *Memo;
    QPushButton *btnimprime, *btnVerificar, *btnVoltar;
};

} // namespace sigfis::txt2019
