/*
 * Lets the user choose a workbook and an entity, then fills the workbook for one of four incisos.
 * The buttons all lead to PreenchePlanilha, which checks the two choices, copies them into
 * TDmDelib248 and calls the method of that inciso. The entity can be typed, and is then checked by
 * edEmpresaExit, or picked in the search of btnEntidadeClick. Both ways use the permission module
 * to limit the entities. The file dialog, the entity search and the opener can each be replaced by
 * a function set from outside.
 */
#include "udelib248.h"

#include "sigfis/frame/gui/escolhaentidade.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/gui/lookups/localiza.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "core/gui/overlays/aguarde.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "core/permissions/dmpermissao.h"
#include "platform/data/dataset.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::MessageType;

namespace sigfis::txt2019 {

// Creates the permission and spreadsheet modules before the controls, because the slots connected
// at the end use them.
TFrmDelib248::TFrmDelib248(core::Tdm &dm, QWidget *parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setObjectName(u"FrmDelib248"_s);
    setWindowTitle(u"Preencher Planilhas Deliberação 248"_s);
    _DmPermissao = std::make_unique<core::TDmPermissao>(dm.QrAtualiza, dm.CdsAux);
    _DmDelib248 = std::make_unique<TDmDelib248>(dm);
    // The module gets a lambda that reads the form's abrePlanilha at the time of the call. An
    // opener put in place after construction is therefore used, which a plain copy of the function
    // would not allow.
    _DmDelib248->abrePlanilha = [this](const QString &caminho) { return abrePlanilha(caminho); };
    abrePlanilha = [](const QString &caminho) { return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)); };

    auto *layout = new QVBoxLayout(this);
    PnTitulo = new QLabel(windowTitle(), this);
    PnTitulo->setObjectName(u"PnTitulo"_s);
    PnTitulo->setAlignment(Qt::AlignCenter);
    PnTitulo->setMinimumHeight(36);
    QFont fonte = PnTitulo->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
    PnTitulo->setFont(fonte);
    PnTitulo->setStyleSheet(u"background-color: #2F4F6F; color: white;"_s);
    layout->addWidget(PnTitulo);

    // Returns the row's layout, so that a caller can still adjust it, as the entity group does to
    // give the name the spare width.
    const auto grupo = [this, layout](const QString &titulo, std::initializer_list<QWidget *> controles) {
        auto *caixa = new QGroupBox(titulo, this);
        auto *linha = new QHBoxLayout(caixa);
        for (QWidget *controle : controles)
            linha->addWidget(controle);
        layout->addWidget(caixa);
        return linha;
    };
    EdtLocal = new QLineEdit(this);
    EdtLocal->setObjectName(u"EdtLocal"_s);
    spArquivo = new QPushButton(u"..."_s, this);
    spArquivo->setObjectName(u"spArquivo"_s);
    spArquivo->setMaximumWidth(32);
    grupo(u"Informe o Caminho da Planilha"_s, { EdtLocal, spArquivo });

    edEmpresa = new QLineEdit(this);
    edEmpresa->setObjectName(u"edEmpresa"_s);
    edEmpresa->setMaximumWidth(80);
    btnEntidade = new QPushButton(u"..."_s, this);
    btnEntidade->setObjectName(u"btnEntidade"_s);
    btnEntidade->setMaximumWidth(32);
    lblNome = new QLabel(this);
    lblNome->setObjectName(u"lblNome"_s);
    // Index 2 is lblNome, the third control of the row; it takes the spare width while the code
    // and the button keep theirs.
    grupo(u"  Entidade Contábil:  "_s, { edEmpresa, btnEntidade, lblNome })->setStretch(2, 1);

    auto *botoes = new QHBoxLayout;
    const auto botao = [this, botoes](const QString &texto, const QString &nome) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        // In a QDialog push buttons are auto-default, and Enter in a text field could press one.
        // Turning it off keeps Enter from starting a fill or closing the form through these
        // buttons.
        b->setAutoDefault(false);
        b->setMinimumHeight(32);
        botoes->addWidget(b);
        return b;
    };
    BtnInciso1 = botao(u"Inciso I"_s, u"BtnInciso1"_s);
    BtnInciso4 = botao(u"Inciso IV"_s, u"BtnInciso4"_s);
    BtnInciso5 = botao(u"Inciso V"_s, u"BtnInciso5"_s);
    BtnInciso6 = botao(u"Inciso VI"_s, u"BtnInciso6"_s);
    botoes->addStretch();
    btncancel = botao(u"Fechar"_s, u"btncancel"_s);
    layout->addLayout(botoes);
    resize(620, 260);

    connect(spArquivo, &QPushButton::clicked, this, &TFrmDelib248::spArquivoClick);
    connect(btnEntidade, &QPushButton::clicked, this, &TFrmDelib248::btnEntidadeClick);
    connect(edEmpresa, &QLineEdit::editingFinished, this, &TFrmDelib248::edEmpresaExit);
    connect(BtnInciso1, &QPushButton::clicked, this, &TFrmDelib248::BtnInciso1Click);
    connect(BtnInciso4, &QPushButton::clicked, this, &TFrmDelib248::BtnInciso4Click);
    connect(BtnInciso5, &QPushButton::clicked, this, &TFrmDelib248::BtnInciso5Click);
    connect(BtnInciso6, &QPushButton::clicked, this, &TFrmDelib248::BtnInciso6Click);
    connect(btncancel, &QPushButton::clicked, this, &TFrmDelib248::btncancelClick);
}

// Defined here and not in the header, where TDmPermissao and Tfrmaguarde are only declared:
// unique_ptr needs the complete types to delete them.
TFrmDelib248::~TFrmDelib248() = default;

// Reads the year again at each showing, so the title follows a change of CadCli made after the
// form was built.
void TFrmDelib248::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    PnTitulo->setText(u"Preencher Planilhas Deliberação 248 - "_s + m_dm.CadCli->Exercicio());
}

void TFrmDelib248::spArquivoClick()
{
    const QString caminho = escolheArquivo ? escolheArquivo()
                                           : QFileDialog::getOpenFileName(this, QString(), EdtLocal->text(),
                                               u"Todos (*.*);;Planilhas Excel (*.xlsx);;Planilhas Excel (*.xls)"_s);
    // An empty path means the choice was cancelled; the path already in the field stays.
    if (caminho.isEmpty())
        return;
    EdtLocal->setText(caminho);
    EdtLocal->setEnabled(true);
    EdtLocal->setFocus();
}

void TFrmDelib248::btnEntidadeClick()
{
    platform::data::Dataset *escolhido = nullptr;
    // Declared outside the branch because escolhido may point to a dataset inside this window. It
    // must live until the code and name have been read below.
    std::unique_ptr<core::TFrmPesquisaEmpresa> pesquisa;
    bool confirmado = false;
    if (localizaEmpresa) {
        confirmado = localizaEmpresa(escolhido);
    } else {
        pesquisa = std::make_unique<core::TFrmPesquisaEmpresa>(this);
        pesquisa->cdsLocEmpresa.setCommandText(sqlListaEntidades(m_dm, *_DmPermissao));
        pesquisa->cdsLocEmpresa.open();
        // Accepting an empty list counts as no choice, as there is no record to read the code and
        // name from.
        confirmado = pesquisa->exec() == QDialog::Accepted && !pesquisa->cdsLocEmpresa.isEmpty();
        escolhido = &pesquisa->cdsLocEmpresa;
    }
    if (confirmado && escolhido) {
        edEmpresa->setText(escolhido->fieldByName(u"EMPRESA"_s).asString());
        lblNome->setText(escolhido->fieldByName(u"NOME"_s).asString());
    }
    edEmpresa->setFocus();
}

// Checks the typed code against the entities the user may see and shows its name. An empty field
// just clears the name; a code that is not found opens the search.
void TFrmDelib248::edEmpresaExit()
{
    const QString codigo = edEmpresa->text().trimmed();
    if (codigo.isEmpty()) {
        lblNome->clear();
        return;
    }
    platform::db::Query &consulta = _DmDelib248->qrQuery;
    bool encontrado = false;
    // A code with letters names no entity.
    if (core::SomenteNumeros(codigo) == codigo) {
        // The query belongs to the spreadsheet module and is only borrowed here: the name is read
        // while it is open, and it is closed before the search can start.
        preparaConsultaEntidade(m_dm, *_DmPermissao, consulta, codigo);
        consulta.open();
        encontrado = !consulta.isEmpty();
        if (encontrado)
            lblNome->setText(consulta.fieldByName(u"NOME"_s).asString());
        consulta.close();
    }
    if (!encontrado) {
        // Cleared before the search opens, so that another editingFinished meanwhile finds an
        // empty field and returns at once. If the search is cancelled the entity stays empty.
        edEmpresa->clear();
        lblNome->clear();
        btnEntidadeClick();
    }
}

// Checks the file and then the entity, stopping at the first one missing with a message. Only
// after both pass are the module's CaminhoPlanilha and Empresa set, and these must be in place
// before an inciso method runs.
void TFrmDelib248::PreenchePlanilha(const QString &Inciso)
{
    const QString caminho = EdtLocal->text().trimmed();
    if (caminho.isEmpty()) {
        core::ExibeMensagem(u"Selecione o arquivo para preenchimento!"_s, MessageType::Information);
        return;
    }
    if (!QFileInfo(caminho).isFile()) {
        core::ExibeMensagem(u"O arquivo selecionado não existe na pasta!"_s, MessageType::Information);
        return;
    }
    if (edEmpresa->text().trimmed().isEmpty()) {
        core::ExibeMensagem(u"Selecione a entidade!"_s, MessageType::Information);
        return;
    }
    _DmDelib248->CaminhoPlanilha = caminho;
    _DmDelib248->Empresa = edEmpresa->text().trimmed();
    // The waiting window is built at the first fill and kept for later ones; it is only hidden in
    // between.
    if (!m_aguarde)
        m_aguarde = std::make_unique<Tfrmaguarde>(this);
    m_aguarde->lblCaption->setText(u"Aguarde..."_s);
    m_aguarde->show();
    // Paints at once, because the fill below runs in this same thread and the normal paint would
    // wait for the event loop.
    m_aguarde->repaint();
    // Hides the waiting window on leaving the method, also when an inciso method throws.
    const auto fechaAguarde = qScopeGuard([this] { m_aguarde->hide(); });
    if (Inciso == u"I")
        _DmDelib248->PlanilhaIncisoI();
    else if (Inciso == u"IV")
        _DmDelib248->PlanilhaIncisoIV();
    else if (Inciso == u"V")
        _DmDelib248->PlanilhaIncisoV();
    else
        _DmDelib248->PlanilhaIncisoVI();
    // An old .xls was converted: the .xlsx beside it is the file from now on.
    EdtLocal->setText(_DmDelib248->CaminhoPlanilha);
}

void registerScreensDelib248()
{
    // The screen needs the central data module, so the factory returns null while there is none.
    core::registraTela(u"TFrmDelib248"_s, []() -> std::unique_ptr<QWidget> {
        if (!core::dm())
            return nullptr;
        return std::make_unique<TFrmDelib248>(*core::dm());
    });
}

} // namespace sigfis::txt2019
