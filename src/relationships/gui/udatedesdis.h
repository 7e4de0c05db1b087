#pragma once

#include "relationships/udmdatedesdis.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;

namespace controls {
class TAkDateEdit;
class TAkHintBalloon;
} // namespace controls

namespace core {
class Tdm;
}

namespace relationships {

// "Fichas de Despesa": the reference month in which each expense allocation is sent to the court.
class TfrmDateDesdis : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmDateDesdis(core::Tdm &central, QWidget *parent = nullptr);
    ~TfrmDateDesdis() override;

    QLineEdit *EdCatec = nullptr;
    QLineEdit *EdFuncao = nullptr;
    QLineEdit *EdSubfuncao = nullptr;
    QLineEdit *EdPrograma = nullptr;
    QLineEdit *EdProjAtiv = nullptr;
    QLineEdit *EdFonCodigo = nullptr;
    QLineEdit *EdFonteStn = nullptr;
    QPushButton *BtnPesquisar = nullptr;
    QTableView *Grid = nullptr;
    controls::TAkDateEdit *EdData = nullptr;
    QPushButton *BtnAlterarTodas = nullptr;
    QPushButton *BtnSuplementacao = nullptr;
    QPushButton *BtnSalvar = nullptr;
    QPushButton *BtnVoltar = nullptr;
    controls::TAkHintBalloon *HintBalloon = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pesquisa();
    void alteraTodas();

    TDmDateDesdis m_modulo;
    bool m_iniciado = false;
};

} // namespace relationships
