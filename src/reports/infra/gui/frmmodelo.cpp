#include "frmmodelo.h"

#include "reports/infra/udmdefineassina.h"
#include "reports/infra/udmrelatorios.h"

#include "core/gui/overlays/aguarde.h"
#include "radiogroup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports::infra {

namespace {

// Frees the data module (and the wait window) when a print or layout edit ends, also by an exception.
struct Liberacao
{
    std::unique_ptr<TdmModelo> &dm;
    std::unique_ptr<Tfrmaguarde> aguarde;
    ~Liberacao()
    {
        dm.reset();
        aguarde.reset();
    }
};

} // namespace

TFrmModelo::TFrmModelo(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Opções do Relatório"));
    auto *principal = new QVBoxLayout(this);
    PnTitulo = new QLabel(this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setAlignment(Qt::AlignCenter);
    PnTitulo->setFrameShape(QFrame::Panel);
    PnTitulo->setFrameShadow(QFrame::Raised);
    PnTitulo->setMinimumHeight(36);
    QFont fonte = PnTitulo->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
    PnTitulo->setFont(fonte);
    principal->addWidget(PnTitulo);

    areaOpcoes = new QVBoxLayout;
    principal->addLayout(areaOpcoes);
    RgParidade = new controls::RadioGroup(QStringLiteral("Declaração"),
        { QStringLiteral("Os valores guardam paridade com os registros contábeis."),
            QStringLiteral("Os valores NÃO guardam paridade com os registros contábeis.") },
        1, this);
    RgParidade->setObjectName(QStringLiteral("RgParidade"));
    RgParidade->setItemIndex(0);
    areaOpcoes->addWidget(RgParidade);
    principal->addStretch();

    auto *botoes = new QHBoxLayout;
    BtnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    BtnLayout = new QPushButton(QStringLiteral("Layout"), this);
    BtnLayout->setObjectName(QStringLiteral("BtnLayout"));
    BtnLayout->setToolTip(QStringLiteral("Alteração de Layout"));
    btncancelar = new QPushButton(QStringLiteral("&Voltar"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(BtnLayout);
    botoes->addStretch();
    botoes->addWidget(btncancelar);
    principal->addLayout(botoes);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmModelo::BtnImprimirClick);
    connect(BtnLayout, &QPushButton::clicked, this, &TFrmModelo::BtnLayoutClick);
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(480);
}

ParametrosModelo TFrmModelo::parametros() const
{
    ParametrosModelo p = *this;
    p.rgParidade = RgParidade->itemIndex();
    return p;
}

void TFrmModelo::BtnImprimirClick()
{
    Liberacao liberacao { m_dm, std::make_unique<Tfrmaguarde>(this) };
    m_dm = criaDataModule();
    liberacao.aguarde->show();
    liberacao.aguarde->repaint();
    m_dm->parametros = parametros();
    preparaDataModule(*m_dm);
    m_dm->Imprimir();
}

void TFrmModelo::BtnLayoutClick()
{
    dmAssinatura_KAVOQZ().VerificaAssinatura(QString::number(CodEmp), -1);
    abreGerenciadorLayout();
}

void TFrmModelo::abreGerenciadorLayout()
{
    Liberacao liberacao { m_dm, nullptr };
    m_dm = criaDataModule();
    m_dm->parametros = parametros();
    preparaDataModule(*m_dm);
    preparaDesenho(*m_dm);
    const TdmModelo::RelatorioModelo atual = m_dm->relatorioAtual();
    dmRelatorios().AbrirGerenciadorLayout(atual.chaveLayout, QString(), *atual.relatorio, *atual.relatorio);
}

} // namespace reports::infra
