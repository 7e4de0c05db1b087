#include "ucompdespesaagrupada.h"

#include "painelescopo.h"

#include "reports/analysis/comparativos/udmcompdespesaagrupada.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace reports::analysis {

TFrmCompDespesaAgrupada::TFrmCompDespesaAgrupada(core::Tdm &dm, QWidget *parent)
    : TFrmCompAgrupada(dm,
        { QStringLiteral("FrmCompDespesaAgrupada"), QStringLiteral("  COMPARATIVO DA DESPESA"),
            QStringLiteral("Período"), QStringLiteral("DESDIS"),
            QStringLiteral("*Obs:    É permitido selecionar até 4 campos de agrupamento."),
            QStringLiteral("Comparativo Anual da despesa por "), QStringLiteral("Comparativo Anual da despesa por "),
            QStringLiteral("Comparativo Anual da despesa") },
        parent)
{
    monta();
    escopo->tituloAviso = QStringLiteral("Sem permissão de entidade!");
}

void TFrmCompDespesaAgrupada::filtrosProprios(QVBoxLayout *layout)
{
    auto *caixa = new QGroupBox(QStringLiteral("Local/Funcional/Categoria"), this);
    auto *h = new QHBoxLayout(caixa);
    Editlocal = maskedEdit(caixa, QStringLiteral("Editlocal"), QStringLiteral("0000000;_"));
    editfuncional = maskedEdit(caixa, QStringLiteral("editfuncional"), QStringLiteral("00.000.0000.0000.0000;_"));
    editcategoria = maskedEdit(caixa, QStringLiteral("editcategoria"), QStringLiteral("0.0.00.00.00;_"));
    edtCategoriaStn = maskedEdit(caixa, QStringLiteral("edtCategoriaStn"), QStringLiteral("0.0.00.00.00;_"));
    for (auto [rotulo, edit] :
        { std::pair { QStringLiteral("Local"), Editlocal }, std::pair { QStringLiteral("Funcional"), editfuncional },
            std::pair { QStringLiteral("Categoria"), editcategoria },
            std::pair { QStringLiteral("Categoria STN"), edtCategoriaStn } }) {
        h->addWidget(new QLabel(rotulo, caixa));
        h->addWidget(edit);
    }
    layout->addWidget(caixa);
}

void TFrmCompDespesaAgrupada::abrangencia(QGroupBox *caixa)
{
    caixa->setTitle(QStringLiteral("Tipo"));
    auto *v = new QVBoxLayout(caixa);
    ORC = namedCheckBox(caixa, QStringLiteral("ORC"), QStringLiteral("ORÇAMENTÁRIO"), true);
    RESTOS = namedCheckBox(caixa, QStringLiteral("RESTOS"), QStringLiteral("RESTOS A PAGAR"), false);
    EXTRA = namedCheckBox(caixa, QStringLiteral("EXTRA"), QStringLiteral("EXTRA ORÇAMENTÁRIO"), false);
    v->addWidget(ORC);
    v->addWidget(RESTOS);
    v->addWidget(EXTRA);
}

std::unique_ptr<TDmComparativoAgrupado> TFrmCompDespesaAgrupada::criaDataModule()
{
    return std::make_unique<TDmCompDespesaAgrupada>(m_dm);
}

void TFrmCompDespesaAgrupada::copiaFiltrosProprios(TDmComparativoAgrupado &modulo)
{
    auto &despesa = static_cast<TDmCompDespesaAgrupada &>(modulo);
    const auto texto = [](const QString &t) { return t.trimmed().isEmpty() ? QString() : t; };
    despesa.editlocal = texto(maskedText(Editlocal));
    despesa.EditFuncional = texto(maskedText(editfuncional));
    despesa.EditCategoria = texto(maskedText(editcategoria));
    despesa.edtCategoriaSTN = texto(maskedText(edtCategoriaStn));
    despesa.REXERCDE = despesa.REXERCATE = m_dm.CadCli ? m_dm.CadCli->Exercicio() : QString();
    despesa.Restos = RESTOS->isChecked();
}

} // namespace reports::analysis
