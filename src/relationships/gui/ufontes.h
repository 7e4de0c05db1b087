#pragma once

#include "relationships/relacionamentofonte.h"
#include "relationships/relacionamentosequencia.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace relationships {

class GradeRelacionamento;
class TFrmSequenciaKAVO;

// The fund codes' court fund sources and sequences.
class TFFonte : public QDialog
{
    Q_OBJECT

public:
    explicit TFFonte(core::Tdm &central, QWidget *parent = nullptr);
    ~TFFonte() override;

    GradeRelacionamento *DBGrid1 = nullptr;
    QLabel *lblTitulo2 = nullptr;
    QPushButton *BtnSalvar = nullptr;
    QPushButton *BtnVoltar = nullptr;
    FundRelationship &modulo() { return m_modulo; }

    // F2: the fund-source picker, modal.
    void localizaFonte();
    // F3: the sequence picker, modeless, closing with this screen.
    TFrmSequenciaKAVO *localizaSequencia();

private:
    void mostraTitulo();

    FundRelationship m_modulo;
    core::Tdm &m_dm;
};

// The court sequence of each account and fund pair.
class TFrmFonteSequencia : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmFonteSequencia(core::Tdm &central, QWidget *parent = nullptr);
    ~TFrmFonteSequencia() override;

    QLineEdit *CampoPesquisa = nullptr;
    GradeRelacionamento *DBGrid1 = nullptr;
    QCheckBox *CheckSemParam = nullptr;
    QPushButton *BtnSalvar = nullptr;
    QPushButton *BtnFechar = nullptr;
    QPushButton *spExporta = nullptr;
    QPushButton *spImportar = nullptr;
    QPushButton *spLimpar = nullptr;
    QLabel *Status = nullptr;
    FundSequenceRelationship &modulo() { return m_modulo; }

    // F2: the sequence picker, modeless, closing with this screen.
    TFrmSequenciaKAVO *localizaSequencia();

private:
    void mostraLista();

    FundSequenceRelationship m_modulo;
    core::Tdm &m_dm;
};

} // namespace relationships
