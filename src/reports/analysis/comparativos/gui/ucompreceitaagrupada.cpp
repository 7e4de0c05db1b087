#include "ucompreceitaagrupada.h"

#include "painelescopo.h"

#include "reports/analysis/comparativos/udmcompreceitaagrupada.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace reports::analysis {

TFrmCompReceitaAgrupada::TFrmCompReceitaAgrupada(core::Tdm &dm, QWidget *parent)
    : TFrmCompAgrupada(dm,
        { QStringLiteral("FrmCompReceitaAgrupada"), QStringLiteral("COMPARATIVO DA RECEITA"),
            QStringLiteral("Período Receita"), QStringLiteral("RECDIS"),
            QStringLiteral("*Obs:    É permitido selecionar até 3 campos de agrupamento."),
            QStringLiteral("Comparativo da Receita por "), QStringLiteral("Comparativo Anual da Receita por "),
            QStringLiteral("Comparativo Anual da Receita") },
        parent)
{
    monta();
}

void TFrmCompReceitaAgrupada::filtrosProprios(QVBoxLayout *layout)
{
    auto *caixa = new QGroupBox(QStringLiteral("Código da Receita"), this);
    auto *h = new QHBoxLayout(caixa);
    CODRE = new QLineEdit(caixa);
    CODRE->setObjectName(QStringLiteral("CODRE"));
    h->addWidget(CODRE);
    layout->addWidget(caixa);
}

void TFrmCompReceitaAgrupada::abrangencia(QGroupBox *caixa)
{
    caixa->setTitle(QStringLiteral("Abrangência"));
    auto *v = new QVBoxLayout(caixa);
    ORC = namedCheckBox(caixa, QStringLiteral("ORC"), QStringLiteral("ORÇAMENTÁRIA"), true);
    EXTRA = namedCheckBox(caixa, QStringLiteral("EXTRA"), QStringLiteral("EXTRA ORÇAMENTÁRIA"), true);
    v->addWidget(ORC);
    v->addWidget(EXTRA);
}

void TFrmCompReceitaAgrupada::showEvent(QShowEvent *event)
{
    if (CODRE->inputMask().isEmpty())
        CODRE->setInputMask(TDmCompReceitaAgrupada::mascaraCodigoReceita(m_dm));
    TFrmCompAgrupada::showEvent(event);
}

std::unique_ptr<TDmComparativoAgrupado> TFrmCompReceitaAgrupada::criaDataModule()
{
    return std::make_unique<TDmCompReceitaAgrupada>(m_dm);
}

void TFrmCompReceitaAgrupada::copiaFiltrosProprios(TDmComparativoAgrupado &modulo)
{
    const QString codigo = maskedText(CODRE);
    if (!codigo.trimmed().isEmpty())
        static_cast<TDmCompReceitaAgrupada &>(modulo).CodRe = codigo;
}

} // namespace reports::analysis
