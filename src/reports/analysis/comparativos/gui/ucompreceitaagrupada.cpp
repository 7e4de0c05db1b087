#include "ucompreceitaagrupada.h"

#include "painelescopo.h"
#include "upassivofonte.h"

#include "reports/analysis/comparativos/udmcompdespesaagrupada.h"
#include "reports/analysis/comparativos/udmcompreceitaagrupada.h"
#include "reports/infra/gui/imprimerelatorio.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/gui/mainwindow/registrotelas.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace reports::analysis {

namespace {

QLineEdit *mascarado(QWidget *parent, const QString &nome, const QString &mascara)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(nome);
    edit->setInputMask(mascara);
    return edit;
}

// The text of a masked box as the statements expect it: literals kept, untyped positions blank.
QString textoMascarado(const QLineEdit *edit)
{
    return edit->displayText().replace(u'_', u' ');
}

QCheckBox *marca(QWidget *parent, const QString &nome, const QString &texto, bool marcada)
{
    auto *c = new QCheckBox(texto, parent);
    c->setObjectName(nome);
    c->setChecked(marcada);
    return c;
}

} // namespace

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
    ORC = marca(caixa, QStringLiteral("ORC"), QStringLiteral("ORÇAMENTÁRIA"), true);
    EXTRA = marca(caixa, QStringLiteral("EXTRA"), QStringLiteral("EXTRA ORÇAMENTÁRIA"), true);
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
    const QString codigo = textoMascarado(CODRE);
    if (!codigo.trimmed().isEmpty())
        static_cast<TDmCompReceitaAgrupada &>(modulo).CodRe = codigo;
}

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
    Editlocal = mascarado(caixa, QStringLiteral("Editlocal"), QStringLiteral("0000000;_"));
    editfuncional = mascarado(caixa, QStringLiteral("editfuncional"), QStringLiteral("00.000.0000.0000.0000;_"));
    editcategoria = mascarado(caixa, QStringLiteral("editcategoria"), QStringLiteral("0.0.00.00.00;_"));
    edtCategoriaStn = mascarado(caixa, QStringLiteral("edtCategoriaStn"), QStringLiteral("0.0.00.00.00;_"));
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
    ORC = marca(caixa, QStringLiteral("ORC"), QStringLiteral("ORÇAMENTÁRIO"), true);
    RESTOS = marca(caixa, QStringLiteral("RESTOS"), QStringLiteral("RESTOS A PAGAR"), false);
    EXTRA = marca(caixa, QStringLiteral("EXTRA"), QStringLiteral("EXTRA ORÇAMENTÁRIO"), false);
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
    despesa.editlocal = texto(textoMascarado(Editlocal));
    despesa.EditFuncional = texto(textoMascarado(editfuncional));
    despesa.EditCategoria = texto(textoMascarado(editcategoria));
    despesa.edtCategoriaSTN = texto(textoMascarado(edtCategoriaStn));
    despesa.REXERCDE = despesa.REXERCATE = m_dm.CadCli ? m_dm.CadCli->Exercicio() : QString();
    despesa.Restos = RESTOS->isChecked();
}

void instalaTelasComparativos()
{
    RelatorioAnalitico::dispositivo = [](platform::report::Report &relatorio) {
        infra::ImprimeRelatorio(relatorio, QString(), QString(), false, QString());
    };
    const auto tela = [](auto criar) {
        return [criar]() -> std::unique_ptr<QWidget> {
            if (!core::dm())
                return nullptr;
            return criar(*core::dm());
        };
    };
    core::registraTela(QStringLiteral("TFrmCompReceitaAgrupada"),
        tela([](core::Tdm &dm) { return std::make_unique<TFrmCompReceitaAgrupada>(dm); }));
    core::registraTela(QStringLiteral("TFrmCompDespesaAgrupada"),
        tela([](core::Tdm &dm) { return std::make_unique<TFrmCompDespesaAgrupada>(dm); }));
    core::registraTela(
        QStringLiteral("TFrmPassivoFonte"), tela([](core::Tdm &dm) { return std::make_unique<TFrmPassivoFonte>(dm); }));
}

} // namespace reports::analysis
