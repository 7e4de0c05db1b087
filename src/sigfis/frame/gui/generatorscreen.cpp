#include "sigfis/frame/gui/generatorscreen.h"

#include "sigfis/frame/gui/escolhaentidade.h"

#include "controls/dateedit.h"
#include "core/config/configuracao.h"
#include "core/config/installationsettings.h"
#include "core/data/basedados.h"
#include "core/data/sharedmodules.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::Dialogs;

namespace sigfis {

GeneratorScreen::GeneratorScreen(core::Tdm &dm, QWidget *parent)
    : QWidget(parent)
    , m_dm(dm)
    , m_permissao(std::make_unique<core::TDmPermissao>(dm.QrAtualiza, dm.CdsAux))
{
    m_consulta.setConnection(&dm.Conexao);
}

GeneratorScreen::~GeneratorScreen()
{
    // Losing the focus while the window goes away must not look an entity or destination up any more.
    for (QLineEdit *campo : { m_comuns.empresa, m_comuns.destino }) {
        if (campo)
            disconnect(campo, nullptr, this, nullptr);
    }
}

void GeneratorScreen::ligaControles(const ControlesComuns &controles)
{
    m_comuns = controles;
    const ControlesComuns &c = m_comuns;
    m_escolha = std::make_unique<EscolhaEntidade>(m_dm, *m_permissao, m_consulta,
        ControlesEntidade {
            c.empresa, c.nomeEmpresa, c.nome, c.cpf, c.dataInicio, c.unidade, c.destino, c.nomeDestino },
        this, localizaEmpresa, localizaDestino);
    connect(c.empresa, &QLineEdit::editingFinished, this, &GeneratorScreen::saiEntidade);
    connect(c.destino, &QLineEdit::editingFinished, this, &GeneratorScreen::saiDestino);
    for (QWidget *campo : std::initializer_list<QWidget *> {
             c.periodo, c.nome, c.cpf, c.dataInicio, c.empresa, c.unidade, c.destino, c.caminho })
        campo->installEventFilter(this);
}

QLabel *GeneratorScreen::criaTitulo()
{
    auto *titulo = new QLabel;
    titulo->setObjectName(u"pTitulo"_s);
    titulo->setStyleSheet(u"background: rgb(64,128,128); color: white; font: bold 12pt; padding: 6px;"_s);
    return titulo;
}

QWidget *GeneratorScreen::criaAbaSql(QPlainTextEdit *&memo)
{
    auto *aba = new QWidget;
    aba->setObjectName(u"TabSQL"_s);
    memo = new QPlainTextEdit;
    memo->setObjectName(u"Memo1"_s);
    memo->setReadOnly(true);
    (new QVBoxLayout(aba))->addWidget(memo);
    return aba;
}

QLineEdit *GeneratorScreen::criaEdit(const QString &nome)
{
    auto *campo = new QLineEdit;
    campo->setObjectName(nome);
    return campo;
}

QPushButton *GeneratorScreen::criaBotao(const QString &nome, const QString &texto)
{
    auto *botao = new QPushButton(texto);
    botao->setObjectName(nome);
    botao->setAutoDefault(false);
    return botao;
}

QString GeneratorScreen::arquivoINI()
{
    return core::RetornaCaminho(u"D"_s) + u"KAVOQZPARAM.INI"_s;
}

bool GeneratorScreen::modoDebug()
{
    const QString arquivo = u"kavo_debug.config"_s;
    core::Tdm *central = core::dm();
    if ((central && central->AbreDesenv) || QFileInfo::exists(core::hostEnvironment().programFolder + arquivo))
        return true;
    const QString chave = core::installationSetting(u"ARQUIVO_DEBUG"_s, QString()).trimmed();
    if (chave.isEmpty())
        return false;
    const QFileInfo informacao(chave);
    return informacao.isDir() ? QFileInfo::exists(QDir(chave).filePath(arquivo)) : informacao.isFile();
}

QString GeneratorScreen::pastaDebug()
{
    const QString pasta = QDir::homePath() + u"/KAVO_QZ/"_s;
    // A run refuses a destination folder that does not exist.
    QDir().mkpath(pasta);
    return pasta;
}

void GeneratorScreen::mostraConfiguracao(const ConfiguracaoGerador &c)
{
    const ControlesComuns &t = m_comuns;
    if (!c.NOME.isEmpty())
        t.nome->setText(c.NOME);
    t.cpf->setText(c.CPF);
    t.dataInicio->setDateText(c.DATA);
    t.caminho->setText(c.CAMINHO);
    t.unidade->setText(c.UNIDADE);
    t.empresa->setText(c.COD_ENT);
    t.nomeEmpresa->setText(c.NOME_ENT);
    QStringList periodos;
    for (int item = 0; item < t.periodo->count(); ++item)
        periodos << t.periodo->itemText(item);
    t.periodo->setCurrentIndex(IndicePeriodo(periodos, c));
    t.destino->setText(c.COD_DESTINO);
    t.nomeDestino->setText(c.NOME_DESTINO);
    t.cheio->setChecked(c.CHEIO);
    t.licitacao->setChecked(c.CHLICITACAO);
    t.contrato->setChecked(c.CHCONTRATO);
    t.relaciona->setChecked(c.RELACIONA);
    t.filtroDataDiario->setChecked(c.CONTACONTMES);
    // Unchecking the checked button of an exclusive pair is refused, so both forms of the pairs end alike.
    t.contratoPor[0]->setChecked(c.RGCONTR == 0);
    t.contratoPor[1]->setChecked(c.RGCONTR == 1);
    t.licitacaoPor[0]->setChecked(c.RGLICIT == 0);
    t.licitacaoPor[1]->setChecked(c.RGLICIT == 1);
    t.partir01->setChecked(c.CKPARTIR01);
}

void GeneratorScreen::leConfiguracao(ConfiguracaoGerador &c) const
{
    const ControlesComuns &t = m_comuns;
    c.NOME = t.nome->text();
    c.CPF = t.cpf->text();
    c.DATA = t.dataInicio->DateText();
    c.CAMINHO = t.caminho->text();
    c.UNIDADE = t.unidade->text();
    c.COD_ENT = t.empresa->text();
    c.NOME_ENT = t.nomeEmpresa->text();
    c.COMBOMES = t.periodo->currentIndex();
    c.PERIODO = t.periodo->currentIndex() < 0 ? QString() : CodigoPeriodo(t.periodo->currentText());
    c.COD_DESTINO = t.destino->text();
    c.NOME_DESTINO = t.nomeDestino->text();
    c.CHEIO = t.cheio->isChecked();
    c.CHLICITACAO = t.licitacao->isChecked();
    c.CHCONTRATO = t.contrato->isChecked();
    c.RELACIONA = t.relaciona->isChecked();
    c.CONTACONTMES = t.filtroDataDiario->isChecked();
    c.RGCONTR = t.contratoPor[1]->isChecked() ? 1 : 0;
    c.RGLICIT = t.licitacaoPor[1]->isChecked() ? 1 : 0;
    c.CKPARTIR01 = t.partir01->isChecked();
}

void GeneratorScreen::escolheEntidade()
{
    m_escolha->BtnEntidadeClick();
}

void GeneratorScreen::saiEntidade()
{
    m_escolha->EdEmpresaExit();
}

void GeneratorScreen::escolheDestino()
{
    m_escolha->BtnDestinoClick();
}

void GeneratorScreen::saiDestino()
{
    m_escolha->EdDestinoExit();
}

void GeneratorScreen::escolheCaminho()
{
    const QString atual = m_comuns.caminho->text().trimmed();
    const QString escolhida
        = escolhePasta ? escolhePasta(atual) : QFileDialog::getExistingDirectory(this, QString(), atual);
    if (!escolhida.isEmpty())
        m_comuns.caminho->setText(PastaComSeparador(escolhida));
}

void GeneratorScreen::mostraRecusa(const RecusaGeracao &recusa)
{
    Dialogs::current().show(recusa.tipo, u"Atenção"_s, recusa.mensagem);
    if (recusa.controle == u"btnAbrir") {
        escolheCaminho();
        return;
    }
    if (recusa.controle == u"CheckXML")
        m_comuns.paginas->setCurrentWidget(m_comuns.abaEscolha);
    if (auto *controle = findChild<QWidget *>(recusa.controle))
        controle->setFocus();
}

void GeneratorScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    // Closing the program during a run waits for the run to stop.
    if (QWidget *janela = window(); janela && janela != this) {
        m_janelaPrincipal = janela;
        janela->installEventFilter(this);
    }
    FormShow();
}

bool GeneratorScreen::adiaFechamento(QCloseEvent *event)
{
    if (!m_executando)
        return false;
    // The run stops after the file in progress; the screen closes then, never under a running writer.
    pedeParada();
    m_fecharAoTerminar = true;
    event->ignore();
    return true;
}

bool GeneratorScreen::adiaFechamentoDaJanelaPrincipal(QObject *watched, QEvent *event)
{
    if (watched != m_janelaPrincipal || event->type() != QEvent::Close || !m_executando)
        return false;
    pedeParada();
    m_fecharAoTerminar = true;
    m_fecharJanelaPrincipal = true;
    event->ignore();
    return true;
}

bool GeneratorScreen::moveFocoPorTecla(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent *>(event)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
        focusNextChild();
        return true;
    }
    if (tecla == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    return false;
}

void GeneratorScreen::fechaDepoisDaExecucao()
{
    m_fecharAoTerminar = false;
    if (m_janelaPrincipal && m_fecharJanelaPrincipal)
        m_janelaPrincipal->close();
    else
        fechaTela();
}

void GeneratorScreen::fechaTela()
{
    if (auto *janela = qobject_cast<QWidget *>(parent()); janela && janela->inherits("QMdiSubWindow"))
        janela->close();
    else
        close();
}

int GeneratorScreen::marcadosNaLista(const QListWidget &lista)
{
    int marcados = 0;
    for (int indice = 0; indice < lista.count(); ++indice)
        marcados += lista.item(indice)->checkState() == Qt::Checked ? 1 : 0;
    return marcados;
}

void GeneratorScreen::marcaLista(QListWidget &lista, bool marcar)
{
    for (int indice = 0; indice < lista.count(); ++indice) {
        QListWidgetItem *item = lista.item(indice);
        if (ArquivoBloqueado(item->text())) {
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
            item->setCheckState(Qt::Unchecked);
        } else {
            item->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
        }
    }
}

} // namespace sigfis
