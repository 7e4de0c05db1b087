#include "upassivofonte.h"

#include "painelescopo.h"
#include "ulocalizapcasp.h"

#include "reports/analysis/comparativos/udmpassivofonte.h"
#include "reports/infra/gui/botoesrelatorio.h"
#include "reports/infra/udmrelatorios.h"

#include "core/data/basedados.h"
#include "core/gui/overlays/aguarde.h"
#include "core/helpers/general.h"
#include "dateedit.h"
#include "dbgridconsulta.h"
#include "platform/ui/datasettablemodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace reports::analysis {

TFrmPassivoFonte::TFrmPassivoFonte(core::Tdm &dm, QWidget *parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("FrmPassivoFonte"));
    setModal(true);
    auto *principal = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("  PASSIVO FINANCEIRO POR FONTE DE RECURSO"), this);
    titulo->setObjectName(QStringLiteral("PnTitulo"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setFrameShape(QFrame::Panel);
    titulo->setMinimumHeight(32);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
    titulo->setFont(fonte);
    principal->addWidget(titulo);

    auto *linha = new QHBoxLayout;
    auto *periodo = new QGroupBox(QStringLiteral("Período Até"), this);
    auto *hp = new QHBoxLayout(periodo);
    DataFim = new controls::TAkDateEdit(periodo);
    DataFim->setObjectName(QStringLiteral("DataFim"));
    hp->addWidget(DataFim);
    linha->addWidget(periodo);
    auto *fontes = new QGroupBox(QStringLiteral("Fontes de Recurso"), this);
    auto *hf = new QHBoxLayout(fontes);
    EdFRG = new QLineEdit(fontes);
    EdFRG->setObjectName(QStringLiteral("EdFRG"));
    EdFRG->setMaxLength(2);
    EdFRG->setMaximumWidth(50);
    somenteDigitos(EdFRG);
    EdFRC = new QLineEdit(fontes);
    EdFRC->setObjectName(QStringLiteral("EdFRC"));
    EdFRC->setMaxLength(4);
    EdFRC->setMaximumWidth(70);
    QToolButton *btnfongrupo = searchButton(fontes, QStringLiteral("btnfongrupo"));
    QToolButton *btnfoncodigo = searchButton(fontes, QStringLiteral("btnfoncodigo"));
    hf->addWidget(new QLabel(QStringLiteral("Grupo"), fontes));
    hf->addWidget(EdFRG);
    hf->addWidget(btnfongrupo);
    hf->addWidget(new QLabel(QStringLiteral("Código"), fontes));
    hf->addWidget(EdFRC);
    hf->addWidget(btnfoncodigo);
    linha->addWidget(fontes);
    auto *conta = new QGroupBox(QStringLiteral("Código Conta Contábil Iniciada Com:"), this);
    auto *hc = new QHBoxLayout(conta);
    EdContaContabil = new QLineEdit(conta);
    EdContaContabil->setObjectName(QStringLiteral("EdContaContabil"));
    SpeedButton1 = searchButton(conta, QStringLiteral("SpeedButton1"));
    hc->addWidget(EdContaContabil);
    hc->addWidget(SpeedButton1);
    linha->addWidget(conta, 1);
    principal->addLayout(linha);
    for (QLineEdit *edit : { EdFRG, EdFRC, EdContaContabil })
        navegacaoPorTeclas(edit);

    escopo = new PainelEscopo(dm, this);
    principal->addWidget(escopo);
    principal->addStretch();

    const infra::BotoesRelatorio botoes = infra::adicionaBotoesRelatorio(
        *this, *principal, QStringLiteral("BtnLayout"), QStringLiteral("BtnImprimir"), QStringLiteral("btnCancelar"));
    BtnLayout = botoes.layout;
    BtnImprimir = botoes.imprimir;
    btnCancelar = botoes.cancelar;

    const auto pesquisaGrupo = [this] {
        pesquisaFonte(
            this, m_dm, EdFRG, QStringLiteral("fongrupo"), QStringLiteral("FONGRUPODESC"), QStringLiteral("FONGRUPO"));
    };
    const auto pesquisaCodigo = [this] {
        pesquisaFonte(this, m_dm, EdFRC, QStringLiteral("foncodigo"), QStringLiteral("FONCODIGODESC"),
            QStringLiteral("FONCODIGO"));
    };
    connect(btnfongrupo, &QToolButton::clicked, this, pesquisaGrupo);
    connect(btnfoncodigo, &QToolButton::clicked, this, pesquisaCodigo);
    verificaAoSair(m_dm, EdFRG, QStringLiteral("fongrupo"), QStringLiteral("FONGRUPO"), pesquisaGrupo);
    verificaAoSair(m_dm, EdFRC, QStringLiteral("foncodigo"), QStringLiteral("FONCODIGO"), pesquisaCodigo);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmPassivoFonte::SpeedButton1Click);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmPassivoFonte::BtnImprimirClick);
    connect(BtnLayout, &QPushButton::clicked, this, &TFrmPassivoFonte::BtnLayoutClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmPassivoFonte::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_iniciado)
        return;
    m_iniciado = true;
    setWindowTitle(core::RetornaVersaoExe(QStringLiteral("Contas")));
    escopo->iniciaComEntidadeSelecionada();
}

void TFrmPassivoFonte::BtnImprimirClick()
{
    if (!escopo->permitido())
        return;
    // Nothing starts twice, and the screen cannot close, while the report runs.
    for (QPushButton *b : { BtnImprimir, BtnLayout, btnCancelar })
        b->setEnabled(false);
    const auto reativa = qScopeGuard([this] {
        for (QPushButton *b : { BtnImprimir, BtnLayout, btnCancelar })
            b->setEnabled(true);
    });
    TDmPassivoFonte modulo(m_dm);
    modulo.Tela.REntidade = escopo->indice();
    modulo.Tela.Empresa = escopo->entidade();
    modulo.Tela.edGrupo = escopo->grupo();
    modulo.Tela.DataFim = DataFim->DateValue();
    modulo.Tela.FonGrupo = EdFRG->text();
    modulo.Tela.FonCodigo = EdFRC->text();
    modulo.Tela.ContaContabil = EdContaContabil->text();
    Tfrmaguarde aguarde(this);
    if (modulo.Tela.DataFim.isValid()) {
        aguarde.show();
        aguarde.repaint();
    }
    modulo.Imprimir();
}

void TFrmPassivoFonte::BtnLayoutClick()
{
    TDmPassivoFonte modulo(m_dm);
    infra::dmRelatorios().AbrirGerenciadorLayout(modulo.chaveLayout(), QString(), modulo.Relatorio, modulo.Relatorio);
}

void TFrmPassivoFonte::SpeedButton1Click()
{
    TFrmLocalizaPCASP localiza(m_dm, this);
    if (!EdContaContabil->text().trimmed().isEmpty()) {
        localiza.editcodigo->setText(EdContaContabil->text().trimmed());
        localiza.setProperty("Tag", 0);
        localiza.btnprocuraClick();
    }
    if (localiza.exec() == QDialog::Accepted)
        EdContaContabil->setText(localiza.Query1.fieldValue(QStringLiteral("BALCO")).toString());
    localiza.Query1.close();
    EdContaContabil->setFocus();
}

} // namespace reports::analysis
