#pragma once

#include "reports/infra/udmdefineassina.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core {
class Tdm;
}

namespace reports::infra {

// Edits one entity's record of the signature file: for the left, centre and right signature of the report models
// whether it prints and the name, office, CPF and registration number printed there. A role chosen in a position's
// list fills its name, office and CPF from the entity registry or the responsible persons.
class TFDefineAssina : public QDialog
{
    Q_OBJECT

public:
    TFDefineAssina(core::Tdm &dm, TdmAssinatura_KAVOQZ &assinaturas, QWidget *parent = nullptr);
    ~TFDefineAssina() override;

    // Set by the opener before showing it.
    QString VarCodEMP;
    QString VarPERI;

    // Fills a position ("ESQ", "CEN", "DIR", or empty for all three) from the entity's record of the file.
    void PreencheAssinatura(const QString &posicao);
    void BuscaDadosResponsavel(const QString &posicao, const QString &papel);
    void FormShow();
    void BtnConfirmaClick();

    QLabel *LabEMP = nullptr;
    // Left, centre, right.
    std::array<QCheckBox *, 3> Check {};
    std::array<QComboBox *, 3> ComboTipo {};
    std::array<QLineEdit *, 3> EdtNome {};
    std::array<QLineEdit *, 3> EdtCargo {};
    std::array<QLineEdit *, 3> EdtCpf {};
    std::array<QLineEdit *, 3> EdMatricula {};
    QPushButton *BtnConfirma = nullptr;
    QPushButton *RzBitBtn3 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void preencheDadosPosicao(int i, const PosicaoAssinatura &p);

    core::Tdm &m_dm;
    TdmAssinatura_KAVOQZ &m_assinaturas;
};

// Registers the signature definition screen for the launchers ("TFDefineAssina").
void registerScreensSignature();

} // namespace reports::infra
