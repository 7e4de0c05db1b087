#pragma once

#include "reports/d285/anexos285.h"
#include "reports/infra/gui/annexlauncher.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QComboBox;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace controls {
class RadioGroup;
class TAkDateEdit;
} // namespace controls
namespace core {
class Tdm;
class TDmPermissao;
} // namespace core

namespace reports::d285 {

// The Deliberation-285 annex launcher: the models of the exercise's list, the reference period, the entity (or
// the consolidation of all) and the signature mode; a row opens its model's option form with those values once
// the entity's signatures are checked. Rows of models this build does not have are listed disabled.
class TFrmAnexos285 : public infra::AnnexLauncher
{
    Q_OBJECT

public:
    explicit TFrmAnexos285(core::Tdm &dm, QWidget *parent = nullptr);
    ~TFrmAnexos285() override;

    int CodEmp = 0;
    QString AnoATUAL;
    QString DataRef;
    bool RegiaoESQ = false;
    bool RegiaoCEN = false;
    bool RegiaoDIR = false;

    QPushButton *BtnAssinaturas = nullptr;
    QWidget *Ts285_2025 = nullptr;
    QWidget *Ts285_2024 = nullptr;
    QTreeWidget *List285_2025 = nullptr;
    QTreeWidget *List285_2024 = nullptr;

    void FormShow() override;
    void CboEntChange() override;
    void BtnAssinaturasClick();
    // Opens the model of the list's selected row (none: the "not available" message).
    void List285Click(QTreeWidget *lista);
    // The list shown for the exercise.
    QTreeWidget *listaAtiva() const;
    const QList<LinhaAnexo285> &linhas(QTreeWidget *lista) const;

protected:
    void listClicked(QTreeWidget *lista) override { List285Click(lista); }
    // Enter on the selected row opens it as a click does.
    bool listEntered(QTreeWidget *lista) override;

private:
    void preencheLista(QTreeWidget *lista, const QList<LinhaAnexo285> &linhas);
    void abreModelo(const LinhaAnexo285 &linha);

    QList<LinhaAnexo285> m_linhas2024;
    QList<LinhaAnexo285> m_linhas2025;
};

// The launcher open in the main window, if any.
extern QPointer<TFrmAnexos285> FrmAnexos285;

} // namespace reports::d285
