#pragma once

#include "relationships/udmsigfisentidade.h"
#include "relationships/udmsigfisunidade.h"

#include <QDialog>

#include <memory>

class QPushButton;

namespace relationships {

class GradeRelacionamento;

// The entities' managing-unit codes and highest authorities.
class TFSIGFISEntidade : public QDialog
{
    Q_OBJECT

public:
    TFSIGFISEntidade(core::Tdm &central, core::TDmFD &dmFD, QWidget *parent = nullptr);
    ~TFSIGFISEntidade() override;

    GradeRelacionamento *DBGrid1 = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnVoltar = nullptr;
    TDmSIGFISEntidade &modulo() { return *m_modulo; }

private:
    std::unique_ptr<TDmSIGFISEntidade> m_modulo;
};

// The budget units' court codes and the check of restos a pagar whose unit is gone.
class TFSigfisUnidade : public QDialog
{
    Q_OBJECT

public:
    explicit TFSigfisUnidade(core::Tdm &central, QWidget *parent = nullptr);
    ~TFSigfisUnidade() override;

    GradeRelacionamento *DBGrid1 = nullptr;
    QPushButton *BitVerificacao = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnVoltar = nullptr;
    TDmSigfisUnidade &modulo() { return *m_modulo; }

private:
    void verifica();

    std::unique_ptr<TDmSigfisUnidade> m_modulo;
};

} // namespace relationships
