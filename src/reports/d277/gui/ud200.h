#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class TAkDateEdit;
}

namespace reports::d277 {

class TdmD200_AnexoIX;
class TdmD200_Quadro;
class TdmD200_QuadroA;

// The option screens of the older annexes, opened from the launcher's "Outros Relatórios"; each print works on a
// fresh data module reading the launcher's context.
class TFAnexo_IX : public QDialog
{
    Q_OBJECT

public:
    explicit TFAnexo_IX(QWidget *parent = nullptr);

    controls::TAkDateEdit *DtInicio = nullptr;
    controls::TAkDateEdit *DtFim = nullptr;
    QCheckBox *ckOrca = nullptr;
    QCheckBox *ckExtra = nullptr;
    QCheckBox *ckDiscriminacao = nullptr;
    QLineEdit *editvincpre = nullptr;
    QLineEdit *editvinccod = nullptr;
    QLineEdit *edGrupo = nullptr;
    QLineEdit *edSubGr = nullptr;
    QLineEdit *edConta = nullptr;
    QLabel *lblConta = nullptr;
    QPushButton *BtnImprimir = nullptr;

    void BtnImprimirClick();
    void edContaExit();
    void pesquisaEvento();
    void pesquisaVinculo();
    void pesquisaConta();
};

class TFAnexo_Pagamentos : public QDialog
{
    Q_OBJECT

public:
    explicit TFAnexo_Pagamentos(QWidget *parent = nullptr);

    controls::TAkDateEdit *DtInicio = nullptr;
    controls::TAkDateEdit *DtFim = nullptr;
    QCheckBox *ch12 = nullptr;
    QCheckBox *chFUNDEB = nullptr;
    QCheckBox *ckExtra = nullptr;
    QCheckBox *ckOrca = nullptr;
    QPushButton *BtnImprimir = nullptr;

    void BtnImprimirClick();
};

class TFRelD200_QuadroA : public QDialog
{
    Q_OBJECT

public:
    explicit TFRelD200_QuadroA(QWidget *parent = nullptr);

    controls::TAkDateEdit *DtInicio = nullptr;
    controls::TAkDateEdit *DtFim = nullptr;
    QComboBox *cbMes = nullptr;
    QPushButton *btnOK = nullptr;

    void btnOKClick();
};

} // namespace reports::d277
