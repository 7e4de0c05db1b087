/*
 * Builds the dialog that collects the filters of the unpaid-commitments report and starts its
 * printing or its layout editor. The constructor creates the controls and the connections; what
 * depends on the session (entity, parameters, expense groups) waits for the first show. Small rule
 * methods then keep dependent controls in step with the choices, and leaving checks compare typed
 * codes with the database and open a search when a code is unknown. On printing, the state of the
 * controls is copied into a plain filter structure, which a report module created for that run
 * receives before it prints. The registration function at the end installs the report's output and
 * the screen's factory, and has to run before either is used.
 */
#include "uemp_resto.h"

#include "reports/infra/gui/botoesrelatorio.h"
#include "reports/infra/gui/imprimerelatorio.h"
#include "reports/infra/udmrelatorios.h"

#include "checkbox.h"
#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/gui/lookups/localiza.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "core/gui/overlays/aguarde.h"
#include "core/helpers/general.h"
#include "dateedit.h"
#include "platform/ui/dialogs.h"
#include "radiogroup.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace reports::analysis {

// Lets the owner refill the choices just before the list opens, so the list reflects what the
// other levels hold at that moment. Without a callback it behaves as a plain combo box.
void ComboNivel::showPopup()
{
    // The callback must come before the base call, which lays out and shows the items present at
    // that time.
    if (aoAbrir)
        aoAbrir();
    QComboBox::showPopup();
}

void ComboNivel::keyPressEvent(QKeyEvent *event)
{
    // Shift is left out of the mask, so capitals count as typing. Space and Enter trim to an empty
    // text and, like shortcuts, go to the base class.
    const bool digitada = !event->text().trimmed().isEmpty()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // A closed combo may still hold no items or old ones, since filling happens on opening; typing
    // therefore opens it first and searches the fresh list.
    if (digitada && !view()->isVisible()) {
        showPopup();
        // The key then picks, in the open list, the first choice it begins.
        QCoreApplication::sendEvent(view(), event);
        // The key has been used by the list; passing it on as well would make the combo search a
        // second time.
        return;
    }
    QComboBox::keyPressEvent(event);
}

namespace {

// The position is the link between the caption, the button in rbTipo and the number cast to
// TipoRelatorio, so the order here must follow that enumeration.
const QStringList captionsTipo { u"Listagem Simples"_s, u"Listagem Detalhando Mês"_s,
    u"Listagem Agrupando por Fonte de Recurso Grupo"_s,
    u"Listagem Detalhando Mês e Agrupando por Fonte de Recurso Grupo"_s, u"Listagem Detalhando Pagamentos"_s,
    u"Listagem Agrupando por Fonte de Recurso Código"_s, u"Agrupamento Dinâmico Detalhando Mês"_s };

// Creates a named line edit owned by its parent. A length of 0 keeps Qt's own limit, as the masked
// fields and the title use it.
QLineEdit *edit(QWidget *parent, const QString &nome, int tamanho = 0)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nome);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

// Returns the captions of the checked items in list order; an empty result means that nothing was
// checked.
QStringList marcados(const QListWidget *lista)
{
    QStringList r;
    for (int i = 0; i < lista->count(); ++i) {
        if (lista->item(i)->checkState() == Qt::Checked)
            r.append(lista->item(i)->text());
    }
    return r;
}

// Replaces the items and leaves them unchecked, so a second call drops the user's earlier marks.
void preencheLista(QListWidget *lista, const QStringList &itens)
{
    lista->clear();
    for (const QString &t : itens) {
        // Giving the list as parent also inserts the item, and the list deletes it on clear.
        auto *item = new QListWidgetItem(t, lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box just for items that have a check state, so the unchecked state must
        // be set explicitly.
        item->setCheckState(Qt::Unchecked);
    }
}

// Disables the screen's buttons while a print runs, and enables them again however it ends.
struct BotoesOcupados
{
    QList<QPushButton *> botoes;
    explicit BotoesOcupados(QList<QPushButton *> b)
        : botoes(std::move(b))
    {
        for (QPushButton *p : std::as_const(botoes))
            p->setEnabled(false);
    }
    // Enables the buttons without regard to their state before the run; a button that should stay
    // disabled must not be put in this list.
    ~BotoesOcupados()
    {
        for (QPushButton *p : std::as_const(botoes))
            p->setEnabled(true);
    }
};

} // namespace

TFRMEMPRESTOS::TFRMEMPRESTOS(core::Tdm &dm, QWidget *parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setObjectName(u"FRMEMPRESTOS"_s);
    setWindowTitle(u"Análise de Pgtos/inscrições de Restos a Pagar"_s);
    // With CustomizeWindowHint the frame gets just the hints named here: a title, and no close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The check lists are created here, so they can be filled only afterwards. The expense group
    // list is left empty until the first show.
    montaTela();
    preencheLista(chkTipoFicha, tiposFichaDespesa(dm));
    preencheLista(chkTipoEmp, tiposEmpenho(dm));
}

// Each build step places its controls on fixed grid rows, from 0 (period) to 11 (layout); a new
// row in between means renumbering the later ones.
void TFRMEMPRESTOS::montaTela()
{
    auto *principal = new QVBoxLayout(this);
    auto *titulo = new QLabel(u"   ANÁLISE DE PGTOS./INSCR. DE RESTOS À PAGAR"_s, this);
    titulo->setObjectName(u"pnTitulo"_s);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titulo->setFont(f);
    titulo->setFrameShape(QFrame::Panel);
    titulo->setMinimumHeight(30);
    principal->addWidget(titulo);
    auto *log = new QPushButton(titulo);
    log->setObjectName(u"btnLog"_s);
    log->setToolTip(u"Log de impressão"_s);
    log->hide();

    auto *corpo = new QHBoxLayout;
    principal->addLayout(corpo);
    auto *filtros = new QGridLayout;
    filtros->setVerticalSpacing(3);
    // The stretch of 1 gives the filters the spare width; the grouping panel added later to the
    // same row keeps its own.
    corpo->addLayout(filtros, 1);

    buildPeriodAndEntity(*filtros);
    buildCheckLists(*filtros);
    buildFundSources(*filtros);
    buildApplicationsAndPlace(*filtros);
    buildFundAndAccount(*filtros);
    buildTitleAndTypes(*filtros);
    buildGrouping(*corpo);
    buildButtons(*principal);
    // Must come last: the rules and the navigation use controls from the preceding steps.
    connectRules();
}

// The period, the position date and the entity or group the analysis covers.
void TFRMEMPRESTOS::buildPeriodAndEntity(QGridLayout &filtros)
{
    auto *gbPeriodo = new QGroupBox(u"Empenhos do Período"_s, this);
    auto *lp = new QHBoxLayout(gbPeriodo);
    DATAINICIAL = new controls::TAkDateEdit(gbPeriodo);
    DATAINICIAL->setObjectName(u"DATAINICIAL"_s);
    DATAFINAL = new controls::TAkDateEdit(gbPeriodo);
    DATAFINAL->setObjectName(u"DATAFINAL"_s);
    lp->addWidget(new QLabel(u"De:"_s, gbPeriodo));
    lp->addWidget(DATAINICIAL);
    lp->addWidget(new QLabel(u"Até:"_s, gbPeriodo));
    lp->addWidget(DATAFINAL);
    // The position date beside the period, so that the screen fits a 768-line display.
    evdata = new controls::TAkDateEdit(gbPeriodo);
    evdata->setObjectName(u"evdata"_s);
    lp->addWidget(new QLabel(u"Posição em:"_s, gbPeriodo));
    lp->addWidget(evdata);
    filtros.addWidget(gbPeriodo, 0, 0);

    // The positions carry meaning: 0 consolidated, 1 entity, 2 group. regraEntidade tests them and
    // filtroTela casts them to infra::Escopo, so reordering the captions changes the scope that is
    // reported.
    REntidade = new controls::RadioGroup(QString(), { u"Consolidado"_s, u"Entidade   "_s, u"Grupo      "_s }, 3, this);
    REntidade->setObjectName(u"REntidade"_s);
    REntidade->setItemIndex(0);
    filtros.addWidget(REntidade, 0, 1, 1, 2);

    // This panel and pnGrupo have a row each; regraEntidade shows at most one of them, according
    // to the scope.
    pnEntidade = new QWidget(this);
    auto *le = new QHBoxLayout(pnEntidade);
    le->setContentsMargins(0, 0, 0, 0);
    le->addWidget(new QLabel(u"Entidade"_s, pnEntidade));
    editempresa = edit(pnEntidade, u"editempresa"_s, 6);
    le->addWidget(editempresa);
    le->addWidget(botaoPesquisa(pnEntidade, u"Consulta tabela de Entidades"_s, [this] { pesquisaEmpresa(); }));
    lblEmpresa = new QLabel(u"???"_s, pnEntidade);
    lblEmpresa->setObjectName(u"lblEmpresa"_s);
    le->addWidget(lblEmpresa, 1);
    filtros.addWidget(pnEntidade, 1, 0, 1, 3);
    pnGrupo = new QWidget(this);
    auto *lg = new QHBoxLayout(pnGrupo);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->addWidget(new QLabel(u"Grupo de Entidade"_s, pnGrupo));
    edgrupo = edit(pnGrupo, u"edgrupo"_s, 6);
    lg->addWidget(edgrupo);
    lg->addWidget(botaoPesquisa(pnGrupo, u"Consulta tabela de Grupo de Entidades"_s, [this] { pesquisaGrupo(); }));
    lblGrupo = new QLabel(u"???"_s, pnGrupo);
    lblGrupo->setObjectName(u"lblGrupo"_s);
    lg->addWidget(lblGrupo, 1);
    filtros.addWidget(pnGrupo, 2, 0, 1, 3);
}

// The three check lists.
void TFRMEMPRESTOS::buildCheckLists(QGridLayout &filtros)
{
    // Returns the box together with the list, because the caller hides one of the boxes and keeps
    // the lists as members.
    const auto lista = [this](const QString &caption, const QString &nome) {
        auto *gb = new QGroupBox(caption, this);
        auto *l = new QVBoxLayout(gb);
        auto *w = new QListWidget(gb);
        w->setObjectName(nome);
        w->setMaximumHeight(64);
        l->addWidget(w);
        return std::pair { gb, w };
    };
    auto [gbFicha, lFicha] = lista(u"Tipo Ficha"_s, u"chkTipoFicha"_s);
    auto [gbEmp, lEmp] = lista(u"Tipo Emp."_s, u"chkTipoEmp"_s);
    auto [gbGrupoDesp, lGrupoDesp] = lista(u"Grupo Desp."_s, u"chkGrupoDesp"_s);
    chkTipoFicha = lFicha;
    chkTipoEmp = lEmp;
    chkGrupoDesp = lGrupoDesp;
    // Stays hidden until showEvent fills the list and shows the box through the list's parent.
    gbGrupoDesp->hide();
    auto *listas = new QHBoxLayout;
    listas->addWidget(gbFicha);
    listas->addWidget(gbEmp);
    listas->addWidget(gbGrupoDesp);
    filtros.addLayout(listas, 3, 0, 1, 3);
}

// Fund sources of the ficha and of the bank account.
void TFRMEMPRESTOS::buildFundSources(QGridLayout &filtros)
{
    // Builds one row of four source fields. The field's position i also selects its maximum length
    // and, in pesquisaFonte, the table to search; pnDet receives the panel of the fourth field so
    // that it can be hidden by itself.
    const auto fontes = [this](const QString &caption, const QString &prefixo, std::array<QLineEdit *, 4> &edits,
                            QWidget *&pnDet, const std::array<int, 4> &tamanhos) {
        auto *gb = new QGroupBox(caption, this);
        auto *l = new QHBoxLayout(gb);
        const QStringList caps { u"Idu:"_s, u"Gru:"_s, u"Cód:"_s, u"Det:"_s };
        for (int i = 0; i < 4; ++i) {
            auto *pn = new QWidget(gb);
            auto *lp = new QHBoxLayout(pn);
            lp->setContentsMargins(0, 0, 0, 0);
            lp->addWidget(new QLabel(caps[i], pn));
            edits[i] = edit(pn, prefixo + QString::number(i), tamanhos[i]);
            lp->addWidget(edits[i]);
            // Copied into a local pointer so that the button's action holds the field itself and
            // not the reference parameter.
            QLineEdit *campo = edits[i];
            lp->addWidget(botaoPesquisa(pn, QString(), [this, campo, i] { pesquisaFonte(campo, i); }));
            l->addWidget(pn);
            if (i == 3)
                pnDet = pn;
        }
        // The detail field appears only if the HABIL_FONRO parameter, read on the first show,
        // allows it.
        pnDet->hide();
        return gb;
    };
    // The code field takes 4 characters here and 2 for the bank account below; the other lengths
    // are equal.
    filtros.addWidget(
        fontes(u"Fonte de Recurso da Ficha de Despesa"_s, u"edFonteFicha"_s, edFonteFicha, pnDetFicha, { 1, 2, 4, 2 }),
        4, 0, 1, 3);
    filtros.addWidget(
        fontes(u"Fonte de Recurso da Conta Corrente"_s, u"edFonteConta"_s, edFonteConta, pnDetConta, { 1, 2, 2, 2 }), 5,
        0, 1, 3);
}

// The application codes of the commitment and of the account, and the budget place.
void TFRMEMPRESTOS::buildApplicationsAndPlace(QGridLayout &filtros)
{
    const auto aplicacao = [this](const QString &caption, QLineEdit *&grupo, QLineEdit *&codigo, const QString &nome) {
        auto *gb = new QGroupBox(caption, this);
        auto *l = new QHBoxLayout(gb);
        l->addWidget(new QLabel(u"Grupo"_s, gb));
        grupo = edit(gb, nome + u"Grupo"_s, 3);
        l->addWidget(grupo);
        l->addWidget(new QLabel(u"Código"_s, gb));
        codigo = edit(gb, nome + u"Codigo"_s, 4);
        l->addWidget(codigo);
        // The action keeps references to the pointers passed in and runs long after this lambda
        // has returned, so callers must pass members of the form, not local variables.
        l->addWidget(botaoPesquisa(
            gb, u"Consulta tabela de Vinculos"_s, [this, &grupo, &codigo] { pesquisaVinculo(grupo, codigo); }));
        return gb;
    };
    auto *aplicacoes = new QHBoxLayout;
    aplicacoes->addWidget(aplicacao(u"Cód.Aplicação Emp."_s, edVinGrupoEmp, edVinCodigoEmp, u"edVinEmp"_s));
    aplicacoes->addWidget(aplicacao(u"Cód.Aplicação Conta"_s, edVinGrupoConta, edVinCodigoConta, u"edVinConta"_s));
    auto *checks1 = new QVBoxLayout;
    chkSoAnulacoes = new QCheckBox(u"Exibir só Anulações"_s, this);
    chkSoAnulacoes->setObjectName(u"chkSoAnulacoes"_s);
    chkSoPagamentos = new QCheckBox(u"Exibir só Pagamentos"_s, this);
    chkSoPagamentos->setObjectName(u"chkSoPagamentos"_s);
    checks1->addWidget(chkSoAnulacoes);
    checks1->addWidget(chkSoPagamentos);
    aplicacoes->addLayout(checks1);
    filtros.addLayout(aplicacoes, 6, 0, 1, 3);

    auto *gbLocal = new QGroupBox(u"Local/Funcional/Categoria"_s, this);
    auto *ll = new QHBoxLayout(gbLocal);
    edLocal = edit(gbLocal, u"edLocal"_s);
    edLocal->setInputMask(u"0000000;_"_s);
    edFuncional = edit(gbLocal, u"edFuncional"_s);
    // The points belong to the mask and need not be typed; the digits-only filter drops a typed
    // point. Positions not filled in show as "_", which filtroTela relies on.
    edFuncional->setInputMask(u"00.000.0000.0000.0000;_"_s);
    edCategoria = edit(gbLocal, u"edCategoria"_s);
    edCategoria->setInputMask(u"0.0.00.00.00;_"_s);
    ll->addWidget(new QLabel(u"Local"_s, gbLocal));
    ll->addWidget(edLocal);
    ll->addWidget(new QLabel(u"Funcional"_s, gbLocal));
    ll->addWidget(edFuncional);
    ll->addWidget(new QLabel(u"Categoria"_s, gbLocal));
    ll->addWidget(edCategoria);
    filtros.addWidget(gbLocal, 7, 0, 1, 3);
}

// The fund, what the report shows, and the bank account.
void TFRMEMPRESTOS::buildFundAndAccount(QGridLayout &filtros)
{
    auto *linhaFundo = new QHBoxLayout;
    auto *gbFundo = new QGroupBox(u"Fundo"_s, this);
    auto *lf = new QHBoxLayout(gbFundo);
    edFundo = edit(gbFundo, u"edFundo"_s, 6);
    lblFundo = new QLabel(u"???"_s, gbFundo);
    lblFundo->setObjectName(u"lblFundo"_s);
    lf->addWidget(edFundo);
    lf->addWidget(botaoPesquisa(gbFundo, u"Consulta tabela de Fundo"_s, [this] { pesquisaFundo(); }));
    lf->addWidget(lblFundo, 1);
    linhaFundo->addWidget(gbFundo, 1);
    auto *checks2 = new QVBoxLayout;
    chkOrcamentaria = new QCheckBox(u"ORÇAMENTÁRIA (Mostrar só Inscrições)"_s, this);
    chkOrcamentaria->setObjectName(u"chkOrcamentaria"_s);
    chkRestos = new QCheckBox(u"RESTOS À PAGAR"_s, this);
    chkRestos->setObjectName(u"chkRestos"_s);
    checks2->addWidget(chkOrcamentaria);
    checks2->addWidget(chkRestos);
    linhaFundo->addLayout(checks2);
    auto *gbConta = new QGroupBox(u"Conta Corrente"_s, this);
    auto *lc = new QHBoxLayout(gbConta);
    edConta = edit(gbConta, u"edConta"_s, 20);
    lc->addWidget(edConta);
    lc->addWidget(botaoPesquisa(gbConta, u"Consulta tabela de Contas Bancárias"_s, [this] { pesquisaConta(); }));
    linhaFundo->addWidget(gbConta);
    filtros.addLayout(linhaFundo, 8, 0, 1, 3);
}

// The report's title, the intra-budget choice, the report types and the layout.
void TFRMEMPRESTOS::buildTitleAndTypes(QGridLayout &filtros)
{
    auto *gbTitulo = new QGroupBox(u"Título do Relatório"_s, this);
    auto *lt = new QHBoxLayout(gbTitulo);
    edTitulo = edit(gbTitulo, u"edTitulo"_s);
    edTitulo->setText(u"Restos a Pagar Inscritos e Pagos no Exercício"_s);
    lt->addWidget(edTitulo);
    filtros.addWidget(gbTitulo, 9, 0, 1, 2);
    // The chosen position goes to the filter as a number: 0 everything, 1 intra-budget only, 2
    // without intra-budget.
    rgIntraOnc = new controls::RadioGroup(
        QString(), { u"Todos"_s, u"Somente Intraorçamentários"_s, u"Exceto Intraorçamentários"_s }, 1, this);
    rgIntraOnc->setObjectName(u"rgIntraOnc"_s);
    rgIntraOnc->setItemIndex(0);
    filtros.addWidget(rgIntraOnc, 9, 2);

    // The report types, hidden by the form's definition; the dynamic grouping is checked.
    gbTipoRelatorio = new QGroupBox(u"Tipo do Relatório"_s, this);
    gbTipoRelatorio->setObjectName(u"gbTipoRelatorio"_s);
    auto *ltipo = new QVBoxLayout(gbTipoRelatorio);
    for (int i = 0; i < 7; ++i) {
        rbTipo[i] = new QRadioButton(captionsTipo[i], gbTipoRelatorio);
        rbTipo[i]->setObjectName(u"rbTipo%1"_s.arg(i));
        ltipo->addWidget(rbTipo[i]);
        // The clicked signal is not emitted by setChecked. That matters for the default set after
        // this loop: regraTipoRelatorio uses pnAgrupar, which buildGrouping creates later.
        connect(rbTipo[i], &QRadioButton::clicked, this, &TFRMEMPRESTOS::regraTipoRelatorio);
    }
    rbTipo[6]->setChecked(true);
    gbTipoRelatorio->hide();
    filtros.addWidget(gbTipoRelatorio, 10, 0, 1, 3);
    rgLayout = new controls::RadioGroup(QString(), { u"Relatório Original"_s, u"SIGFIS - QZ"_s }, 1, this);
    rgLayout->setObjectName(u"rgLayout"_s);
    // Position 1 agrees with the LayoutSIGFIS = 1 that showEvent sets. regraLayout is not
    // connected yet, so it does not run here.
    rgLayout->setItemIndex(1);
    rgLayout->hide();
    filtros.addWidget(rgLayout, 11, 0);
}

// The grouping levels.
void TFRMEMPRESTOS::buildGrouping(QHBoxLayout &corpo)
{
    pnAgrupar = new QGroupBox(u"Agrupar por"_s, this);
    pnAgrupar->setObjectName(u"pnAgrupar"_s);
    auto *la = new QGridLayout(pnAgrupar);
    // One entry for each of the six levels: how many items the open list shows before it scrolls.
    const int linhasVisiveis[] { 21, 21, 18, 18, 18, 15 };
    for (int k = 0; k < 6; ++k) {
        lblAgrupa[k] = new QLabel(u"%1- "_s.arg(k + 1), pnAgrupar);
        CboAgrupa[k] = new ComboNivel(pnAgrupar);
        CboAgrupa[k]->setObjectName(u"CboAgrupa%1"_s.arg(k));
        CboAgrupa[k]->setMaxVisibleItems(linhasVisiveis[k]);
        CboAgrupa[k]->setMinimumWidth(130);
        // Choices are loaded on opening and not here, because what a level may offer depends on
        // the levels chosen by then.
        CboAgrupa[k]->aoAbrir = [this, k] { CarregaOpcoesAgrupamento(k); };
        la->addWidget(lblAgrupa[k], k, 0);
        la->addWidget(CboAgrupa[k], k, 1);
        // The last level has no successor: nivelAlterado touches level k + 1, so calling it with 5
        // would run past the end of the arrays.
        if (k < 5) {
            connect(CboAgrupa[k], &QComboBox::currentTextChanged, this, [this, k] { nivelAlterado(k); });
        }
        // Just the first level starts visible; nivelAlterado reveals the next one when a level
        // gets a value.
        if (k > 0) {
            lblAgrupa[k]->hide();
            CboAgrupa[k]->hide();
        }
    }
    btngrupo = new QPushButton(u"Limpar Agrupamento"_s, pnAgrupar);
    btngrupo->setObjectName(u"btngrupo"_s);
    la->addWidget(btngrupo, 6, 0, 1, 2);
    checkempenhos = new controls::TAkCheckBox(pnAgrupar);
    checkempenhos->setObjectName(u"checkempenhos"_s);
    checkempenhos->setCaption(u"Mostrar Empenhos"_s);
    la->addWidget(checkempenhos, 7, 0, 1, 2);
    la->setRowStretch(8, 1);
    corpo.addWidget(pnAgrupar);
    // LimpaAgrupamento blocks the combos' signals, so nivelAlterado does not react and the lower
    // levels have to be hidden here.
    connect(btngrupo, &QPushButton::clicked, this, [this] {
        LimpaAgrupamento(0);
        for (int k = 1; k < 6; ++k) {
            lblAgrupa[k]->hide();
            CboAgrupa[k]->hide();
        }
    });
}

void TFRMEMPRESTOS::buildButtons(QVBoxLayout &principal)
{
    const infra::BotoesRelatorio botoes
        = infra::adicionaBotoesRelatorio(*this, principal, u"btnLayout"_s, u"btnImprimir"_s, u"btnCancelar"_s);
    btnLayout = botoes.layout;
    btnImprimir = botoes.imprimir;
    btnCancelar = botoes.cancelar;
    connect(btnImprimir, &QPushButton::clicked, this, &TFRMEMPRESTOS::Imprimir);
    connect(btnLayout, &QPushButton::clicked, this, &TFRMEMPRESTOS::Layout);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// The choices that show or hide other controls, and the fields Enter and the arrows move between.
void TFRMEMPRESTOS::connectRules()
{
    connect(REntidade, &controls::RadioGroup::clicked, this, &TFRMEMPRESTOS::regraEntidade);
    connect(rgIntraOnc, &controls::RadioGroup::clicked, this, &TFRMEMPRESTOS::regraEntidade);
    connect(rgLayout, &controls::RadioGroup::clicked, this, &TFRMEMPRESTOS::regraLayout);
    // Nothing has been clicked yet, so the rule is called once to hide the entity and group rows
    // for the initial consolidated scope.
    regraEntidade();

    // Digits only where codes and dates are typed; Enter and the arrows move between the fields.
    for (QWidget *w :
        std::initializer_list<QWidget *> { DATAINICIAL, DATAFINAL, evdata, editempresa, edgrupo, edFonteFicha[0],
            edFonteFicha[1], edFonteFicha[2], edFonteConta[0], edFonteConta[1], edFonteConta[2], edVinGrupoEmp,
            edVinCodigoEmp, edVinGrupoConta, edVinCodigoConta, edLocal, edFuncional, edCategoria, edFundo })
        navegacao(w, true);
    // These fields accept letters as well; they get the same Enter and arrow navigation.
    for (QWidget *w : std::initializer_list<QWidget *> { edFonteFicha[3], edFonteConta[3], edConta, edTitulo })
        navegacao(w, false);
    // editingFinished comes from Enter or from losing the focus, not from setText; code that fills
    // a field must therefore call the leaving check itself.
    connect(editempresa, &QLineEdit::editingFinished, this, &TFRMEMPRESTOS::saiEntidade);
    connect(edFundo, &QLineEdit::editingFinished, this, &TFRMEMPRESTOS::saiFundo);
    connect(edFonteFicha[3], &QLineEdit::editingFinished, this, [this] { saiDetalhe(edFonteFicha[3]); });
    connect(edFonteConta[3], &QLineEdit::editingFinished, this, [this] { saiDetalhe(edFonteConta[3]); });
    connect(edConta, &QLineEdit::editingFinished, this, &TFRMEMPRESTOS::saiConta);
}

void TFRMEMPRESTOS::navegacao(QWidget *widget, bool soDigitos)
{
    // The filter acts on widgets registered here. The property name must match the one eventFilter
    // reads.
    widget->installEventFilter(this);
    widget->setProperty("soDigitos", soDigitos);
}

// Handles the keys of the registered fields before the fields see them; returning true consumes
// the key. Enter and Down move forward, Up moves back, and other keys are tested against the
// digits-only rule.
bool TFRMEMPRESTOS::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        auto *w = qobject_cast<QWidget *>(watched);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter || tecla->key() == Qt::Key_Down) {
            // The field takes Enter itself (its leaving check runs once), then the focus moves on.
            auto *campo = qobject_cast<QLineEdit *>(watched);
            // event() is called directly because sendEvent would pass through this filter again
            // and recurse. Down and the date fields skip this step and simply move the focus.
            if (campo && tecla->key() != Qt::Key_Down && !qobject_cast<controls::TAkDateEdit *>(campo))
                campo->event(event);
            // Consuming Enter after the move also keeps it from the dialog, where it would press
            // the default button.
            focusNextChild();
            return true;
        }
        if (tecla->key() == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
        // Keys with no printable text, such as Backspace, Delete or Tab, pass. A letter or a point
        // in a digits-only field is swallowed; codes set by a search do not come through here.
        const QString texto = tecla->text();
        if (w && w->property("soDigitos").toBool() && !texto.isEmpty() && texto.at(0).isPrint()
            && !texto.at(0).isDigit())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFRMEMPRESTOS::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The setup below belongs to the first show; repeating it would discard the user's choices
    // when the dialog is hidden and shown again.
    if (m_mostrada)
        return;
    m_mostrada = true;
    setWindowTitle(u"Contas ("_s + core::RetornaVersaoExe() + u')');
    // With several entities the screen starts on the session's own entity. The rules are called by
    // hand: saiEntidade looks up the name, since setText does not emit editingFinished.
    if (core::MultiEntidade) {
        REntidade->setItemIndex(1);
        regraEntidade();
        editempresa->setText(core::EmpresaSelecionada);
        saiEntidade();
    }
    // Any value other than "S" keeps both detail panels hidden.
    const bool detalhe = m_dm.RETORNA_PARAMETRO(u"CONTAS"_s, u"HABIL_FONRO"_s) == u"S";
    pnDetFicha->setVisible(detalhe);
    pnDetConta->setVisible(detalhe);
    if (!m_dm.CdsCli.active())
        m_dm.CdsCli.open();
    // Same state regraLayout gives for position 1: commitments box hidden and unchecked,
    // LayoutSIGFIS at 1.
    checkempenhos->hide();
    checkempenhos->setChecked(false);
    LayoutSIGFIS = 1;
    regraTipoRelatorio();
    // The parent of the list is its group box, hidden by buildCheckLists; showing the list alone
    // would leave it invisible.
    chkGrupoDesp->parentWidget()->show();
    preencheLista(chkGrupoDesp, gruposDespesa(m_dm));
}

// Shows the grouping panel for the dynamic grouping alone and adapts the width to it: 1102 with
// the panel, 956 without. The height stays as the user left it.
void TFRMEMPRESTOS::regraTipoRelatorio()
{
    rgLayout->hide();
    const bool dinamico = rbTipo[6]->isChecked();
    pnAgrupar->setVisible(dinamico);
    resize(dinamico ? 1102 : 956, height());
}

void TFRMEMPRESTOS::regraEntidade()
{
    const int i = REntidade->itemIndex();
    pnEntidade->setVisible(i == 1);
    pnGrupo->setVisible(i == 2);
}

// Choosing position 0 sets LayoutSIGFIS to 0 and shows the commitments box already checked;
// position 1 sets it to 1, hides the box and unchecks it, so that a hidden mark does not reach the
// filter.
void TFRMEMPRESTOS::regraLayout()
{
    const bool sigfis = rgLayout->itemIndex() == 1;
    LayoutSIGFIS = sigfis ? 1 : 0;
    checkempenhos->setVisible(!sigfis);
    checkempenhos->setChecked(!sigfis);
}

// An empty code is accepted and just clears the name. An unknown one blanks the name and opens the
// search; if that is cancelled, the typed code stays with no name beside it.
void TFRMEMPRESTOS::saiEntidade()
{
    if (editempresa->text().trimmed().isEmpty()) {
        lblEmpresa->clear();
        return;
    }
    const std::optional<QString> nome = nomeEntidade(m_dm, editempresa->text());
    lblEmpresa->setText(nome.value_or(QString()));
    if (!nome)
        pesquisaEmpresa();
}

// Follows the same steps as saiEntidade, with the fund's name.
void TFRMEMPRESTOS::saiFundo()
{
    if (edFundo->text().trimmed().isEmpty()) {
        lblFundo->clear();
        return;
    }
    const std::optional<QString> nome = nomeFundo(m_dm, edFundo->text());
    lblFundo->setText(nome.value_or(QString()));
    if (!nome)
        pesquisaFundo();
}

// Only a filled detail code is looked up; 3 is the detail position in the tables of pesquisaFonte.
void TFRMEMPRESTOS::saiDetalhe(QLineEdit *edit)
{
    if (!edit->text().trimmed().isEmpty() && !existeFonro(m_dm, edit->text()))
        pesquisaFonte(edit, 3);
}

QWidget *TFRMEMPRESTOS::botaoPesquisa(QWidget *parent, const QString &dica, std::function<void()> acao)
{
    auto *botao = new QToolButton(parent);
    botao->setText(u"..."_s);
    botao->setToolTip(dica);
    // Without focus on click, the cursor stays in the field, so a half-typed code does not fire
    // its leaving check and open a second search ahead of this one.
    botao->setFocusPolicy(Qt::NoFocus);
    connect(botao, &QToolButton::clicked, this, std::move(acao));
    return botao;
}

void TFRMEMPRESTOS::pesquisaEmpresa()
{
    core::TFrmPesquisaEmpresa pesquisa(this);
    // The fields change only when the search was confirmed and has a row; otherwise code and name
    // keep their previous values.
    if (executaPesquisa(pesquisa) && pesquisa.cdsLocEmpresa.active() && !pesquisa.cdsLocEmpresa.isEmpty()) {
        editempresa->setText(pesquisa.cdsLocEmpresa.fieldValue(u"EMPRESA"_s).toString());
        lblEmpresa->setText(pesquisa.cdsLocEmpresa.fieldValue(u"NOME"_s).toString());
    }
    if (editempresa->isEnabled())
        editempresa->setFocus();
}

void TFRMEMPRESTOS::pesquisaGrupo()
{
    core::TFLocalizaEmpGrupo pesquisa(this);
    if (executaPesquisa(pesquisa) && pesquisa.cdsLocGrupo.active() && !pesquisa.cdsLocGrupo.isEmpty()) {
        edgrupo->setText(pesquisa.cdsLocGrupo.fieldValue(u"GRUPO"_s).toString());
        lblGrupo->setText(pesquisa.cdsLocGrupo.fieldValue(u"DESCRICAO"_s).toString());
    }
    edgrupo->setFocus();
}

// The level, 0 to 3, indexes both arrays, so table and column must stay at the same position:
// level 2 opens foncodigo and reads Foncodigo. No range check is made; callers pass the field's
// own position.
void TFRMEMPRESTOS::pesquisaFonte(QLineEdit *edit, int nivel)
{
    const QString tabelas[] { u"foninduso"_s, u"fongrupo"_s, u"foncodigo"_s, u"FONRO"_s };
    const QString campos[] { u"foninduso"_s, u"fongrupo"_s, u"Foncodigo"_s, u"FonRO"_s };
    core::Tfrmpesquisa pesquisa(this);
    pesquisa.openSessionTable(tabelas[nivel]);
    if (executaPesquisa(pesquisa) && pesquisa.query1.active() && !pesquisa.query1.isEmpty())
        edit->setText(pesquisa.query1.fieldValue(campos[nivel]).toString());
}

void TFRMEMPRESTOS::pesquisaVinculo(QLineEdit *grupo, QLineEdit *codigo)
{
    core::TFrmPesquisaVinculo pesquisa(this);
    // Group and code are taken from the same row, so the two fields remain a matching pair.
    if (executaPesquisa(pesquisa) && pesquisa.cdsLocVinculo.active() && !pesquisa.cdsLocVinculo.isEmpty()) {
        grupo->setText(pesquisa.cdsLocVinculo.fieldValue(u"VINGRUPO"_s).toString());
        codigo->setText(pesquisa.cdsLocVinculo.fieldValue(u"VINCODIGO"_s).toString());
    }
    grupo->setFocus();
}

void TFRMEMPRESTOS::pesquisaFundo()
{
    core::TFrmPesquisaFundo pesquisa(this);
    if (executaPesquisa(pesquisa) && pesquisa.cdsLocFundo.active() && !pesquisa.cdsLocFundo.isEmpty()) {
        edFundo->setText(pesquisa.cdsLocFundo.fieldValue(u"FUNDO"_s).toString());
        lblFundo->setText(pesquisa.cdsLocFundo.fieldValue(u"NOMEABREVIADO"_s).toString());
    }
    edFundo->setFocus();
}

void TFRMEMPRESTOS::pesquisaConta()
{
    core::TFrmpesqconta pesquisa(this);
    if (executaPesquisa(pesquisa) && pesquisa.cdsLocDescon.active() && !pesquisa.cdsLocDescon.isEmpty())
        edConta->setText(pesquisa.cdsLocDescon.fieldValue(u"CONTA"_s).toString());
    // Repeats the rule of saiConta because setText does not emit editingFinished. It runs after a
    // cancelled search too, and then follows the text already in the field.
    chkSoPagamentos->setChecked(!edConta->text().trimmed().isEmpty());
}

// A filled account checks "only payments" and an empty one unchecks it, overriding a mark the user
// set by hand.
void TFRMEMPRESTOS::saiConta()
{
    chkSoPagamentos->setChecked(!edConta->text().trimmed().isEmpty());
}

// Rebuilds the choices of one level without those taken by the other five, so a grouping cannot be
// picked twice. If level 0 holds A and level 1 holds B, opening level 1 offers everything but A,
// with B still selected.
void TFRMEMPRESTOS::CarregaOpcoesAgrupamento(int Nivel)
{
    ComboNivel *combo = CboAgrupa[Nivel];
    // Read before clear(), which would lose the selection.
    const QString atual = combo->currentText();
    QStringList outros;
    for (int k = 0; k < 6; ++k) {
        if (k != Nivel && !CboAgrupa[k]->currentText().isEmpty())
            outros.append(CboAgrupa[k]->currentText());
    }
    // clear() would otherwise report an empty text, and nivelAlterado would take it for a blanked
    // level and wipe the levels below.
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    // The blank first item lets the user remove a level again.
    combo->addItem(QString());
    for (const OpcaoAgrupamento &o : opcoesAgrupamento()) {
        if (!outros.contains(o.caption))
            combo->addItem(o.caption);
    }
    // findText gives -1 for a text no longer offered; max turns that into 0, the blank item.
    combo->setCurrentIndex(std::max(0, combo->findText(atual)));
}

// Empties the given level and those after it, leaving them visible. Signals are blocked so that
// nivelAlterado does not run for each combo; callers hide what should disappear.
void TFRMEMPRESTOS::LimpaAgrupamento(int Nivel)
{
    for (int k = Nivel; k < 6; ++k) {
        const QSignalBlocker bloqueio(CboAgrupa[k]);
        CboAgrupa[k]->clear();
    }
}

// A chosen value reveals the next level. A blank one clears this level and those below and hides
// the lower ones: with levels 0 to 3 filled, blanking 1 empties 1 to 5, hides 2 to 5 and leaves 0
// as it was. Valid for k from 0 to 4.
void TFRMEMPRESTOS::nivelAlterado(int k)
{
    if (!CboAgrupa[k]->currentText().trimmed().isEmpty()) {
        lblAgrupa[k + 1]->show();
        CboAgrupa[k + 1]->show();
        return;
    }
    LimpaAgrupamento(k);
    for (int j = k + 1; j < 6; ++j) {
        lblAgrupa[j]->hide();
        CboAgrupa[j]->hide();
    }
}

TipoRelatorio TFRMEMPRESTOS::tipoRelatorio() const
{
    for (int i = 0; i < 7; ++i) {
        if (rbTipo[i]->isChecked())
            return TipoRelatorio(i);
    }
    // Reached only if no button is checked; the answer then equals the screen's default.
    return TipoRelatorio::AgrupamentoDinamico;
}

// Copies the controls into plain values, so the report works on the state at the moment of the
// call and needs no access to the widgets.
TFiltroTela TFRMEMPRESTOS::filtroTela() const
{
    TFiltroTela f;
    f.DataInicial = DATAINICIAL->text();
    f.DataFinal = DATAFINAL->text();
    f.REntidade = infra::Escopo(REntidade->itemIndex());
    f.editempresa = editempresa->text();
    f.edgrupo = edgrupo->text();
    f.evdata = evdata->text();
    f.tiposFicha = marcados(chkTipoFicha);
    f.tiposEmpenho = marcados(chkTipoEmp);
    f.gruposDespesa = marcados(chkGrupoDesp);
    f.fichaIdu = edFonteFicha[0]->text();
    f.fichaGru = edFonteFicha[1]->text();
    f.fichaCod = edFonteFicha[2]->text();
    f.fichaDet = edFonteFicha[3]->text();
    f.contaIdu = edFonteConta[0]->text();
    f.contaGru = edFonteConta[1]->text();
    f.contaCod = edFonteConta[2]->text();
    f.contaDet = edFonteConta[3]->text();
    f.aplicacaoEmpGrupo = edVinGrupoEmp->text();
    f.aplicacaoEmpCodigo = edVinCodigoEmp->text();
    f.aplicacaoContaGrupo = edVinGrupoConta->text();
    f.aplicacaoContaCodigo = edVinCodigoConta->text();
    f.soAnulacoes = chkSoAnulacoes->isChecked();
    f.soPagamentos = chkSoPagamentos->isChecked();
    f.local = edLocal->text();
    // displayText keeps the unfilled positions: a function of which just 04 was typed gives
    // "04.___.____.____.____", while text() would drop the blanks and give "04....". The category
    // on the next line is read the same way.
    f.funcional = edFuncional->displayText();
    f.categoria = edCategoria->displayText();
    f.fundo = edFundo->text();
    f.orcamentaria = chkOrcamentaria->isChecked();
    f.restosPagar = chkRestos->isChecked();
    f.contaCorrente = edConta->text();
    f.titulo = edTitulo->text();
    f.tipo = tipoRelatorio();
    f.rgIntraOnc = rgIntraOnc->itemIndex();
    // Levels left blank or hidden give empty strings, so the array has six entries whatever was
    // chosen.
    for (int k = 0; k < 6; ++k)
        f.agrupamento[k] = CboAgrupa[k]->currentText();
    f.mostrarEmpenhos = checkempenhos->Checked();
    f.LayoutSIGFIS = LayoutSIGFIS == 1;
    return f;
}

void TFRMEMPRESTOS::Imprimir()
{
    // No second print or closing while one runs.
    const BotoesOcupados ocupados({ btnImprimir, btnLayout, btnCancelar });
    // Declared after ocupados, so it is destroyed first: the wait window goes away and then the
    // buttons come back, also when Imprime raises an exception.
    const std::unique_ptr<Tfrmaguarde> aguarde = std::make_unique<Tfrmaguarde>(this);
    aguarde->show();
    // Paints the window at once, since Imprime occupies this thread before control returns to the
    // event loop.
    aguarde->repaint();
    TdmEmpRestos dados(m_dm);
    // The filter has to be in place before Imprime, which takes no arguments.
    dados.filtro = filtroTela();
    dados.Imprime();
}

// Opens the layout manager for the report of the checked type. The dynamic grouping is refused
// with a message before a report module is created.
void TFRMEMPRESTOS::Layout()
{
    const TipoRelatorio tipo = tipoRelatorio();
    if (tipo == TipoRelatorio::AgrupamentoDinamico) {
        platform::ui::Dialogs::current().information(u"Importante"_s,
            u"Por motivos técnicos este modelo de relatório não está diponível para alteração de layout."_s);
        return;
    }
    // The first checked type of the button's own order chooses the layout.
    const TipoRelatorio ordem[] { TipoRelatorio::DetalhandoPagamentos, TipoRelatorio::ListagemSimples,
        TipoRelatorio::DetalhandoMes, TipoRelatorio::AgrupandoFonteCodigo, TipoRelatorio::AgrupandoFonteGrupo,
        TipoRelatorio::DetalhandoMesAgrupandoFonteGrupo };
    TdmEmpRestos dados(m_dm);
    for (TipoRelatorio t : ordem) {
        // The buttons share a parent and exclude one another, so at most one entry matches.
        if (rbTipo[int(t)]->isChecked()) {
            // The pointer is dereferenced straight away, so relatorioEditavel must return a report
            // for each type listed in ordem. dados stays in scope until the manager's call has
            // returned.
            platform::report::Report *rel = dados.relatorioEditavel(t);
            infra::dmRelatorios().AbrirGerenciadorLayout(u"FRMEMPRESTOS"_s, QString(), *rel, *rel);
            return;
        }
    }
}

void registerScreensUnpaidCommitments()
{
    // The output is a static member shared by the module's instances; installing it once serves
    // the prints that follow.
    TdmEmpRestos::dispositivo = [](platform::report::Report &relatorio) {
        infra::ImprimeRelatorio(
            relatorio, QString(), u"ANALISE DE PGTOS./INSCR. DE RESTOS A PAGAR"_s, false, QString());
    };
    // The data module is fetched when the screen is opened and not at registration, so registering
    // may come before it exists. Without one the factory returns null and no screen is created.
    core::registraTela(u"TFRMEMPRESTOS"_s, []() -> std::unique_ptr<QWidget> {
        if (!core::dm())
            return nullptr;
        return std::make_unique<TFRMEMPRESTOS>(*core::dm());
    });
}

} // namespace reports::analysis
