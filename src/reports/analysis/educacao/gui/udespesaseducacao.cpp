#include "udespesaseducacao.h"

#include "reports/infra/escopo.h"
#include "reports/infra/gui/botoesrelatorio.h"
#include "reports/infra/gui/imprimerelatorio.h"
#include "reports/infra/udmrelatorios.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "core/gui/overlays/aguarde.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "core/helpers/submissiontext.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports::analysis {

namespace {

// A date literal 'dd.mm.yyyy' (quotes included) as a date; invalid when it is none.
QDate dataDoLiteral(QString literal)
{
    literal.remove(u'\'').replace(u'.', u'/');
    return QDate::fromString(literal, QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TFrmDespesasEducacao::TFrmDespesasEducacao(core::Tdm &dm, QWidget *parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("FrmDespesasEducacao"));
    auto *principal = new QVBoxLayout(this);
    PnTitulo = new QLabel(QStringLiteral("  RELATÓRIO DESPESAS COM EDUCAÇÃO"), this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setMinimumHeight(34);
    PnTitulo->setStyleSheet(
        QStringLiteral("QLabel { color: white; font-weight: bold; background: "
                       "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f3f7a, stop:1 #5b8bd6); }"));
    principal->addWidget(PnTitulo);

    pnlPeriodo = new QLabel(QStringLiteral("Selecione o Mês"), this);
    pnlPeriodo->setObjectName(QStringLiteral("pnlPeriodo"));
    principal->addWidget(pnlPeriodo);
    cboMes = new QComboBox(this);
    cboMes->setObjectName(QStringLiteral("cboMes"));
    cboMes->setMaxVisibleItems(12);
    cboMes->addItems({ QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
        QStringLiteral("04 - Abril"), QStringLiteral("05 - Maio"), QStringLiteral("06 - Junho"),
        QStringLiteral("07 - Julho"), QStringLiteral("08 - Agosto"), QStringLiteral("09 - Setembro"),
        QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"), QStringLiteral("12 - Dezembro") });
    cboMes->setCurrentIndex(-1);
    principal->addWidget(cboMes);
    principal->addStretch();

    const infra::BotoesRelatorio botoes = infra::adicionaBotoesRelatorio(
        *this, *principal, QStringLiteral("BtnLayout"), QStringLiteral("BtnImprimir"), QStringLiteral("btncancel"));
    BtnLayout = botoes.layout;
    BtnLayout->setVisible(false);
    BtnImprimir = botoes.imprimir;
    btncancel = botoes.cancelar;

    connect(cboMes, &QComboBox::currentIndexChanged, this, &TFrmDespesasEducacao::cboMesChange);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmDespesasEducacao::BtnImprimirClick);
    connect(BtnLayout, &QPushButton::clicked, this, &TFrmDespesasEducacao::BtnLayoutClick);
    connect(btncancel, &QPushButton::clicked, this, &TFrmDespesasEducacao::reject);
    resize(321, 174);
}

TFrmDespesasEducacao::~TFrmDespesasEducacao() = default;

void TFrmDespesasEducacao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setWindowTitle(QStringLiteral("Contas (") + core::RetornaVersaoExe(QString()) + u')');
    cboMes->setCurrentIndex(0);
    cboMesChange();
}

void TFrmDespesasEducacao::reject()
{
    if (!m_executando)
        QDialog::reject();
}

void TFrmDespesasEducacao::cboMesChange()
{
    if (cboMes->currentIndex() < 0)
        return;
    const QString mm = cboMes->currentText().left(2);
    const QString ano = m_dm.CadCli ? m_dm.CadCli->Exercicio() : QString();
    SDtIni = QStringLiteral("'01.") + mm + u'.' + ano + u'\'';
    SDtFim
        = u'\'' + QString::number(core::RetornaUltimoDiaMes(mm.toInt(), ano.toInt())) + u'.' + mm + u'.' + ano + u'\'';
}

void TFrmDespesasEducacao::AtualizaProgresso(QObject *Sender, bool pAddTotal, bool pInc, int pTotal)
{
    Q_UNUSED(Sender);
    if (!m_aguarde)
        return;
    QProgressBar *barra = m_aguarde->PROGRESS;
    if (pInc)
        barra->setValue(barra->value() + 1);
    else if (pAddTotal)
        barra->setMaximum(barra->maximum() + pTotal);
    else {
        barra->setMaximum(pTotal);
        barra->setValue(0);
    }
    barra->repaint();
    QApplication::processEvents();
}

void TFrmDespesasEducacao::BtnImprimirClick()
{
    if (m_executando)
        return;
    if (cboMes->currentIndex() < 0) {
        core::ExibeMensagemBotoes(
            QStringLiteral("Selecione o mês!"), platform::ui::MessageType::Information, platform::ui::Button::Ok);
        return;
    }
    // Every entity of the database is summed: the report is the consolidated body's.
    if (!infra::verificaEscopo(m_dm, infra::Escopo::Consolidado, QString(), QString()))
        return;
    m_executando = true;
    const QList<QPushButton *> botoes { BtnImprimir, btncancel, BtnLayout };
    for (QPushButton *b : botoes)
        b->setEnabled(false);
    struct Fim
    {
        TFrmDespesasEducacao &tela;
        QList<QPushButton *> botoes;
        ~Fim()
        {
            tela.m_aguarde.reset();
            tela.FdmDespesasEducacao.reset();
            for (QPushButton *b : std::as_const(botoes))
                b->setEnabled(true);
            tela.m_executando = false;
        }
    } fim { *this, botoes };
    executa();
}

void TFrmDespesasEducacao::executa()
{
    FdmDespesasEducacao = std::make_unique<TDmDespesasEducacao>(m_dm);
    FdmDespesasEducacao->OnProgresso1 = [this](QObject *Sender, bool pAddTotal, bool pInc, int pTotal) {
        AtualizaProgresso(Sender, pAddTotal, pInc, pTotal);
    };
    TDmDespesasEducacao::TFiltroTela &tela = FdmDespesasEducacao->Tela;
    if (!core::VerificaDataVazia(SDtIni)) {
        tela.DataIni = SDtIni;
        tela.DataIni2 = dataDoLiteral(SDtIni);
    }
    if (!core::VerificaDataVazia(SDtFim)) {
        tela.DataFim = SDtFim;
        tela.DataFim2 = dataDoLiteral(SDtFim);
    }
    tela.Mes = cboMes->currentText().left(2);
    tela.PeriodoRel = cboMes->currentText();
    const QString motivo = FdmDespesasEducacao->recusa();
    if (!motivo.isEmpty()) {
        core::ExibeMensagem(motivo, platform::ui::MessageType::Warning);
        return;
    }
    m_aguarde = std::make_unique<Tfrmaguarde>(this);
    frmaguarde = m_aguarde.get();
    m_aguarde->show();
    m_aguarde->repaint();
    m_aguarde->PROGRESS->setVisible(true);
    FdmDespesasEducacao->Imprimir();
}

void TFrmDespesasEducacao::BtnLayoutClick()
{
    FdmDespesasEducacao = std::make_unique<TDmDespesasEducacao>(m_dm);
    struct Libera
    {
        std::unique_ptr<TDmDespesasEducacao> &dm;
        ~Libera() { dm.reset(); }
    } libera { FdmDespesasEducacao };
    infra::dmRelatorios().AbrirGerenciadorLayout(QStringLiteral("DmDespesasEducacao"), QString(),
        FdmDespesasEducacao->Relatorio, FdmDespesasEducacao->Relatorio);
}

void registerScreensEducationSpending()
{
    TDmDespesasEducacao::dispositivo = [](platform::report::Report &relatorio) {
        infra::ImprimeRelatorio(relatorio, QString(), QString(), false, QString());
    };
    core::registraTela(QStringLiteral("TFrmDespesasEducacao"), []() -> std::unique_ptr<QWidget> {
        if (!core::dm())
            return nullptr;
        return std::make_unique<TFrmDespesasEducacao>(*core::dm());
    });
}

} // namespace reports::analysis
