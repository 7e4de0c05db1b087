#include "ucompagrupada.h"

#include "painelescopo.h"

#include "reports/infra/gui/botoesrelatorio.h"
#include "reports/infra/udmrelatorios.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/gui/lookups/localiza.h"
#include "core/gui/overlays/aguarde.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "dateedit.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace reports::analysis {

QLineEdit *maskedEdit(QWidget *parent, const QString &name, const QString &mask)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setInputMask(mask);
    return edit;
}

QString maskedText(const QLineEdit *edit)
{
    return edit->displayText().replace(u'_', u' ');
}

QCheckBox *namedCheckBox(QWidget *parent, const QString &name, const QString &text, bool checked)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

namespace {

QToolButton *botao(QWidget *parent, const QString &nome, const QString &texto, const QString &dica = {})
{
    auto *b = new QToolButton(parent);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLineEdit *caixa(QWidget *parent, const QString &nome, int tamanho)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(nome);
    edit->setMaxLength(tamanho);
    edit->setMaximumWidth(24 + 12 * tamanho);
    somenteDigitos(edit);
    navegacaoPorTeclas(edit);
    return edit;
}

// Every button of the screen is disabled while a print or layout edit runs, so that neither starts twice nor
// the screen closes under it.
class BotoesDesativados
{
public:
    explicit BotoesDesativados(QList<QPushButton *> botoes)
        : m_botoes(std::move(botoes))
    {
        for (QPushButton *b : m_botoes)
            b->setEnabled(false);
    }
    ~BotoesDesativados()
    {
        for (QPushButton *b : m_botoes)
            b->setEnabled(true);
    }

private:
    QList<QPushButton *> m_botoes;
};

QString textoData(const controls::TAkDateEdit *edit)
{
    return edit->DateEmpty() ? QString() : edit->DateValue().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TFrmCompAgrupada::TFrmCompAgrupada(core::Tdm &dm, Textos textos, QWidget *parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_textos(std::move(textos))
{
    setObjectName(m_textos.nome);
    setModal(true);
}

void TFrmCompAgrupada::monta()
{
    auto *principal = new QVBoxLayout(this);
    auto *titulo = new QLabel(m_textos.titulo, this);
    titulo->setObjectName(QStringLiteral("PnTitulo"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setFrameShape(QFrame::Panel);
    titulo->setMinimumHeight(32);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
    titulo->setFont(fonte);
    principal->addWidget(titulo);

    auto *linha1 = new QHBoxLayout;
    auto *periodo = new QGroupBox(m_textos.periodo, this);
    auto *hp = new QHBoxLayout(periodo);
    DATAINICIAL = new controls::TAkDateEdit(periodo);
    DATAINICIAL->setObjectName(QStringLiteral("DATAINICIAL"));
    DATAFINAL = new controls::TAkDateEdit(periodo);
    DATAFINAL->setObjectName(QStringLiteral("DATAFINAL"));
    hp->addWidget(new QLabel(QStringLiteral("De"), periodo));
    hp->addWidget(DATAINICIAL);
    hp->addWidget(new QLabel(QStringLiteral("Até"), periodo));
    hp->addWidget(DATAFINAL);
    linha1->addWidget(periodo);
    auto *proprios = new QVBoxLayout;
    filtrosProprios(proprios);
    linha1->addLayout(proprios, 1);
    principal->addLayout(linha1);

    buildSourcesRow(*principal);
    buildFieldsRow(*principal);

    escopo = new PainelEscopo(m_dm, this);
    principal->addWidget(escopo);
    auto *tit = new QGroupBox(QStringLiteral("Título do relatório"), this);
    auto *ht = new QHBoxLayout(tit);
    edtit = new QLineEdit(tit);
    edtit->setObjectName(QStringLiteral("edtit"));
    ht->addWidget(edtit);
    principal->addWidget(tit);

    const infra::BotoesRelatorio botoes = infra::adicionaBotoesRelatorio(
        *this, *principal, QStringLiteral("BtnLayout"), QStringLiteral("BtnImprimir"), QStringLiteral("btnCancelar"));
    BtnLayout = botoes.layout;
    BtnImprimir = botoes.imprimir;
    btnCancelar = botoes.cancelar;

    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmCompAgrupada::BtnImprimirClick);
    connect(BtnLayout, &QPushButton::clicked, this, &TFrmCompAgrupada::BtnLayoutClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// The application code, the fund sources and the subclass's scope, each code checked when its field is left.
void TFrmCompAgrupada::buildSourcesRow(QVBoxLayout &principal)
{
    auto *linha2 = new QHBoxLayout;
    auto *vinculo = new QGroupBox(QStringLiteral("Código de Aplicação"), this);
    auto *hv = new QHBoxLayout(vinculo);
    edVingrupo = caixa(vinculo, QStringLiteral("edVingrupo"), 3);
    EdVinCodigo = caixa(vinculo, QStringLiteral("EdVinCodigo"), 4);
    QToolButton *btnconsultaPre = botao(vinculo, QStringLiteral("btnconsultaPre"), QStringLiteral("..."),
        QStringLiteral("Consulta tabela de Vinculos"));
    hv->addWidget(new QLabel(QStringLiteral("Grupo"), vinculo));
    hv->addWidget(edVingrupo);
    hv->addWidget(new QLabel(QStringLiteral("Código"), vinculo));
    hv->addWidget(EdVinCodigo);
    hv->addWidget(btnconsultaPre);
    linha2->addWidget(vinculo);
    auto *fontes = new QGroupBox(QStringLiteral("Fontes de Recurso"), this);
    auto *hf = new QHBoxLayout(fontes);
    Ediduso = caixa(fontes, QStringLiteral("Ediduso"), 1);
    EdFRG = caixa(fontes, QStringLiteral("EdFRG"), 2);
    EdFRC = caixa(fontes, QStringLiteral("EdFRC"), 4);
    QToolButton *btnInduso = botao(fontes, QStringLiteral("btnInduso"), QStringLiteral("..."));
    QToolButton *btnfongrupo = botao(fontes, QStringLiteral("btnfongrupo"), QStringLiteral("..."));
    QToolButton *btnfoncodigo = botao(fontes, QStringLiteral("btnfoncodigo"), QStringLiteral("..."));
    for (auto [rotulo, edit, b] : { std::tuple { QStringLiteral("Idu:"), Ediduso, btnInduso },
             std::tuple { QStringLiteral("Gru:"), EdFRG, btnfongrupo },
             std::tuple { QStringLiteral("Cód:"), EdFRC, btnfoncodigo } }) {
        hf->addWidget(new QLabel(rotulo, fontes));
        hf->addWidget(edit);
        hf->addWidget(b);
    }
    linha2->addWidget(fontes);
    auto *tipo = new QGroupBox(this);
    abrangencia(tipo);
    linha2->addWidget(tipo);
    principal.addLayout(linha2);
    for (auto [edit, tabela, coluna, campo] :
        { std::tuple { Ediduso, QStringLiteral("foninduso"), QStringLiteral("FONINDUSO"), QStringLiteral("DESCRICAO") },
            std::tuple {
                EdFRG, QStringLiteral("fongrupo"), QStringLiteral("FONGRUPO"), QStringLiteral("FONGRUPODESC") },
            std::tuple {
                EdFRC, QStringLiteral("foncodigo"), QStringLiteral("FONCODIGO"), QStringLiteral("FONCODIGODESC") } }) {
        verificaAoSair(m_dm, edit, tabela, coluna,
            [this, edit, tabela, campo, coluna] { pesquisaFonte(this, m_dm, edit, tabela, campo, coluna); });
    }

    connect(btnconsultaPre, &QToolButton::clicked, this, &TFrmCompAgrupada::btnconsultaPreClick);
    connect(edVingrupo, &QLineEdit::editingFinished, this, &TFrmCompAgrupada::edVingrupoExit);
    connect(EdVinCodigo, &QLineEdit::editingFinished, this, &TFrmCompAgrupada::EdVinCodigoExit);
    connect(btnInduso, &QToolButton::clicked, this, [this] {
        pesquisaFonte(
            this, m_dm, Ediduso, QStringLiteral("foninduso"), QStringLiteral("DESCRICAO"), QStringLiteral("FONINDUSO"));
    });
    connect(btnfongrupo, &QToolButton::clicked, this, [this] {
        pesquisaFonte(
            this, m_dm, EdFRG, QStringLiteral("fongrupo"), QStringLiteral("FONGRUPODESC"), QStringLiteral("FONGRUPO"));
    });
    connect(btnfoncodigo, &QToolButton::clicked, this, [this] {
        pesquisaFonte(this, m_dm, EdFRC, QStringLiteral("foncodigo"), QStringLiteral("FONCODIGODESC"),
            QStringLiteral("FONCODIGO"));
    });
}

// The expense-record types, and the fields of the grouping moved between the available and the chosen.
void TFrmCompAgrupada::buildFieldsRow(QVBoxLayout &principal)
{
    auto *linha3 = new QHBoxLayout;
    auto *tipos = new QGroupBox(QStringLiteral("Tipo Ficha"), this);
    auto *vt = new QVBoxLayout(tipos);
    ENS = new QListWidget(tipos);
    ENS->setObjectName(QStringLiteral("ENS"));
    ENS->setMaximumWidth(110);
    vt->addWidget(ENS);
    linha3->addWidget(tipos);
    auto *campos = new QGroupBox(QStringLiteral("Campos do Agrupamento"), this);
    auto *gc = new QGridLayout(campos);
    List_Origem = new QListWidget(campos);
    List_Origem->setObjectName(QStringLiteral("List_Origem"));
    List_Destino = new QListWidget(campos);
    List_Destino->setObjectName(QStringLiteral("List_Destino"));
    SpeedButton9 = botao(
        campos, QStringLiteral("SpeedButton9"), QStringLiteral(">>"), QStringLiteral("Incluir todas as tabelas"));
    SpeedButton9->setEnabled(false);
    SpeedButton6 = botao(
        campos, QStringLiteral("SpeedButton6"), QStringLiteral(">"), QStringLiteral("Incluir tabela selecionada"));
    SpeedButton7 = botao(
        campos, QStringLiteral("SpeedButton7"), QStringLiteral("<"), QStringLiteral("Remover tabela selecionada"));
    SpeedButton8 = botao(
        campos, QStringLiteral("SpeedButton8"), QStringLiteral("<<"), QStringLiteral("Remover todas as tabelas"));
    auto *setas = new QVBoxLayout;
    setas->addStretch();
    for (QToolButton *b : { SpeedButton9, SpeedButton6, SpeedButton7, SpeedButton8 })
        setas->addWidget(b);
    setas->addStretch();
    gc->addWidget(new QLabel(QStringLiteral("Disponíveis"), campos), 0, 0);
    gc->addWidget(new QLabel(QStringLiteral("Selecionados"), campos), 0, 2);
    gc->addWidget(List_Origem, 1, 0);
    gc->addLayout(setas, 1, 1);
    gc->addWidget(List_Destino, 1, 2);
    auto *obs = new QLabel(m_textos.obsCampos
            + QStringLiteral("\n**Obs:  A descrição do agrupamento é conforme a "
                             "descrição do último campo selecionado."),
        campos);
    gc->addWidget(obs, 2, 0, 1, 3);
    linha3->addWidget(campos, 1);
    principal.addLayout(linha3);
    connect(SpeedButton6, &QToolButton::clicked, this, &TFrmCompAgrupada::SpeedButton6Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TFrmCompAgrupada::SpeedButton7Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TFrmCompAgrupada::SpeedButton8Click);
    connect(SpeedButton9, &QToolButton::clicked, this, &TFrmCompAgrupada::SpeedButton9Click);
}

void TFrmCompAgrupada::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_iniciado)
        return;
    m_iniciado = true;
    setWindowTitle(core::RetornaVersaoExe(QStringLiteral("Contas")));
    for (const QString &tipo : tiposDeFicha(m_dm, m_textos.tabelaFichas)) {
        auto *item = new QListWidgetItem(tipo, ENS);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    escopo->iniciaComEntidadeSelecionada();
    std::unique_ptr<TDmComparativoAgrupado> modulo = criaDataModule();
    List_Origem->addItems(modulo->legendas());
}

void TFrmCompAgrupada::SpeedButton6Click()
{
    if (List_Origem->count() == 0)
        return;
    std::unique_ptr<TDmComparativoAgrupado> modulo = criaDataModule();
    if (List_Destino->count() >= modulo->maximoCampos()) {
        platform::ui::Dialogs::current().show(platform::ui::MessageType::Information, QStringLiteral("Atenção"),
            QStringLiteral("Quantidade máxima de campos para agrupamento já atingida!"));
        return;
    }
    const int linha = List_Origem->currentRow() < 0 ? 0 : List_Origem->currentRow();
    QListWidgetItem *item = List_Origem->takeItem(linha);
    List_Destino->addItem(item);
    edtit->setText(m_textos.prefixoInclusao + item->text());
}

void TFrmCompAgrupada::SpeedButton7Click()
{
    if (List_Destino->count() == 0)
        return;
    const int linha = List_Destino->currentRow() < 0 ? 0 : List_Destino->currentRow();
    List_Origem->addItem(List_Destino->takeItem(linha));
    List_Origem->sortItems();
    if (List_Destino->count() == 0) {
        edtit->setText(m_textos.tituloVazio);
        return;
    }
    List_Destino->setCurrentRow(List_Destino->count() - 1);
    edtit->setText(m_textos.prefixoRemocao + List_Destino->currentItem()->text());
}

void TFrmCompAgrupada::SpeedButton8Click()
{
    while (List_Destino->count() > 0)
        List_Origem->addItem(List_Destino->takeItem(0));
    List_Origem->sortItems();
    edtit->setText(m_textos.tituloVazio);
}

void TFrmCompAgrupada::SpeedButton9Click()
{
    while (List_Origem->count() > 0)
        List_Destino->addItem(List_Origem->takeItem(0));
}

void TFrmCompAgrupada::btnconsultaPreClick()
{
    core::TFrmPesquisaVinculo pesquisa(this);
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    edVingrupo->setText(pesquisa.cdsLocVinculo.fieldValue(QStringLiteral("VINGRUPO")).toString());
    EdVinCodigo->setText(pesquisa.cdsLocVinculo.fieldValue(QStringLiteral("VINCODIGO")).toString());
    edVingrupo->setFocus();
}

void TFrmCompAgrupada::edVingrupoExit()
{
    const QString grupo = edVingrupo->text().trimmed();
    if (grupo.isEmpty() || existeVinculoGrupo(m_dm, grupo))
        return;
    platform::ui::Dialogs::current().show(
        platform::ui::MessageType::Information, QStringLiteral("Atenção"), mensagemSemVinculoGrupo(grupo));
    btnconsultaPreClick();
}

void TFrmCompAgrupada::EdVinCodigoExit()
{
    const QString codigo = EdVinCodigo->text().trimmed();
    const QString grupo = edVingrupo->text().trimmed();
    if (codigo.isEmpty() || existeVinculoCodigo(m_dm, grupo, codigo))
        return;
    platform::ui::Dialogs::current().show(
        platform::ui::MessageType::Information, QStringLiteral("Atenção"), mensagemSemVinculoCodigo(grupo, codigo));
    btnconsultaPreClick();
}

void TFrmCompAgrupada::copiaFiltros(TDmComparativoAgrupado &modulo)
{
    modulo.REntidade = escopo->indice();
    QStringList marcados;
    for (int i = 0; i < ENS->count(); ++i) {
        if (ENS->item(i)->checkState() == Qt::Checked)
            marcados << ENS->item(i)->text();
    }
    modulo.ENS = core::MontaFiltroCheckList(marcados, QStringLiteral("b.TIPO"));
    const auto texto = [](const QString &t) { return t.trimmed().isEmpty() ? QString() : t; };
    modulo.EditEmpresa = texto(escopo->editempresa->text());
    modulo.EdGrupo = texto(escopo->edgrupo->text());
    modulo.EdVingrupo = texto(edVingrupo->text());
    modulo.EdVincodigo = texto(EdVinCodigo->text());
    modulo.EdIduso = texto(Ediduso->text());
    modulo.EdFRG = texto(EdFRG->text());
    modulo.EdFRC = texto(EdFRC->text());
    modulo.EdTit = texto(edtit->text());
    modulo.DataInicial = textoData(DATAINICIAL);
    modulo.DataFinal = textoData(DATAFINAL);
    modulo.Orc = ORC->isChecked();
    modulo.Extra = EXTRA->isChecked();
    for (int i = 0; i < List_Destino->count(); ++i)
        modulo.List_Destino << List_Destino->item(i)->text();
    copiaFiltrosProprios(modulo);
}

void TFrmCompAgrupada::BtnImprimirClick()
{
    if (!escopo->permitido())
        return;
    const BotoesDesativados desativados({ BtnImprimir, BtnLayout, btnCancelar });
    std::unique_ptr<TDmComparativoAgrupado> modulo = criaDataModule();
    copiaFiltros(*modulo);
    Tfrmaguarde aguarde(this);
    aguarde.show();
    aguarde.repaint();
    modulo->Imprimir();
}

void TFrmCompAgrupada::BtnLayoutClick()
{
    const BotoesDesativados desativados({ BtnImprimir, BtnLayout, btnCancelar });
    std::unique_ptr<TDmComparativoAgrupado> modulo = criaDataModule();
    modulo->Criar_CdsRelatorio();
    infra::dmRelatorios().AbrirGerenciadorLayout(
        modulo->chaveLayout(), QString(), modulo->Relatorio, modulo->Relatorio);
}

} // namespace reports::analysis
