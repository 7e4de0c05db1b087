#pragma once

#include "relationships/listacontaskavo.h"
#include "relationships/relacionamentoplano.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace relationships {

class GradeRelacionamento;

// The court-account picker: modeless; "&OK" hands the picked code to whoever listens and stays open.
class TFLKAVO : public QDialog
{
    Q_OBJECT

public:
    explicit TFLKAVO(core::Tdm &central, QWidget *parent = nullptr);
    ~TFLKAVO() override;

    QLabel *lblTitulo = nullptr;
    QLineEdit *edPesquisa = nullptr;
    QCheckBox *CheckAnalitica = nullptr;
    GradeRelacionamento *DBGrid1 = nullptr;
    QLabel *Status = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnVoltar = nullptr;
    CourtAccountList &lista() { return m_lista; }

Q_SIGNALS:
    void escolhido(const QString &codigo);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void AplicaFiltroPlano();

    CourtAccountList m_lista;
};

// The relationship of the accounting system's chart with the court's chart of accounts.
class TFPlanoContas : public QDialog
{
    Q_OBJECT

public:
    explicit TFPlanoContas(core::Tdm &central, QWidget *parent = nullptr);
    ~TFPlanoContas() override;

    QLineEdit *CampoPesquisa = nullptr;
    GradeRelacionamento *DBGrid1 = nullptr;
    QLabel *lblTitulo = nullptr;
    QCheckBox *CheckInvalida = nullptr;
    QCheckBox *CheckAnalitica = nullptr;
    QCheckBox *CheckSemParam = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btncancelar = nullptr;
    QPushButton *spExporta = nullptr;
    QPushButton *spImportar = nullptr;
    QPushButton *Automatico = nullptr;
    QLabel *Status = nullptr; // the row count
    QLabel *statusHint = nullptr; // the F2 key's use
    AccountRelationship &modulo() { return m_modulo; }

    // F2 on an analytic row: the picker, whose choice goes to the row current at that moment; nullptr on a
    // synthetic row. The picker closes with this screen.
    TFLKAVO *abrePlanoKavo();

private:
    void mostraLista();
    void mostraTitulo();
    void CheckSemParamClick(QCheckBox *origem);
    void ajustaEdicao();

    AccountRelationship m_modulo;
    core::Tdm &m_dm;
    bool m_planoAusente = false;
};

} // namespace relationships
