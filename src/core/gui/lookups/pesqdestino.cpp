/*
 * Searches destination units by code, by the start of the name or by any part of it, and lets the
 * user confirm one row or several marked ones. The constructor only builds the widgets; the first
 * show creates the data module, ties its query to the grid, restores the last search option and
 * runs a first search. Each search hands the entity, option and typed text to that module, which
 * owns the rows the grid displays. A caller therefore sets multiSelecao and CodEmp before showing
 * the dialog, and reads the rows while the dialog still exists.
 */
#include "core/gui/lookups/pesqdestino.h"
#include "platform/data/invalidinteger.h"

#include "controls/dbgridconsulta.h"
#include "core/data/inidb.h"
#include "core/data/sharedmodules.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace core {

// Follows the dialog constructed last; null before the first one and again once that one is
// destroyed.
TFrmPesqDestino *FrmPesqDestino = nullptr;

namespace {

const QString arquivoIni = u"Daridor.ini"_s;
const QString secaoIni = u"FrmPesqDestino"_s;

} // namespace

TFrmPesqDestino::TFrmPesqDestino(QWidget *parent)
    : QDialog(parent)
{
    FrmPesqDestino = this;
    setWindowTitle(QString());
    setStyleSheet(u"QGroupBox, QWidget#painel { background: rgb(236,233,216); }"_s);
    auto *layout = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(u" Opções de Pesquisa: "_s);
    auto *opcoes = new QHBoxLayout(grupo);
    for (const QString &texto : { u"&1- Código"_s, u"&2- Começa com"_s, u"&3- Contém"_s }) {
        auto *botao = new QRadioButton(texto);
        opcoes->addWidget(botao);
        m_opcoes << botao;
        // clicked comes from the user and not from setChecked, so selecionaOpcao can check a
        // button without calling itself again.
        connect(botao, &QRadioButton::clicked, this, [this] { selecionaOpcao(opcao()); });
    }
    // Stands when no option was saved, and keeps opcao() from returning -1.
    m_opcoes[1]->setChecked(true);
    layout->addWidget(grupo);

    auto *pesquisa = new QHBoxLayout;
    m_edit = new QLineEdit;
    m_edit->setStyleSheet(u"background: rgb(255,255,225);"_s);
    pesquisa->addWidget(m_edit, 1);
    auto *pesquisar = new QPushButton(u"&Pesquisar"_s);
    // Enter in the edit must only search; an auto-default button would also be pressed by the
    // dialog.
    pesquisar->setAutoDefault(false);
    pesquisa->addWidget(pesquisar);
    layout->addLayout(pesquisa);
    connect(pesquisar, &QPushButton::clicked, this, &TFrmPesqDestino::Pesquisar);
    connect(m_edit, &QLineEdit::returnPressed, this, &TFrmPesqDestino::Pesquisar);

    m_grade = new controls::TMIRUDBGridConsulta;
    m_grade->setObjectName(u"DBGrid1"_s);
    m_grade->setCheckBox(true);
    m_grade->setAutoCheck(false);
    m_grade->setCampoCKEditar(true);
    m_grade->setCorImpar(QColor(247, 247, 239));
    m_grade->setCorPar(QColor(239, 239, 230));
    m_grade->setCorFoco(QColor(247, 222, 156));
    m_grade->setCorLinha(QColor(247, 222, 156));
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->installEventFilter(this);
    connect(m_grade, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    layout->addWidget(m_grade, 1);

    auto *rodape = new QHBoxLayout;
    m_painelMarcas = new QWidget;
    m_painelMarcas->setObjectName(u"painel"_s);
    auto *marcas = new QHBoxLayout(m_painelMarcas);
    m_desmarcar = new QPushButton(u"Desmarcar todos"_s);
    m_marcar = new QPushButton(u"Marcar todos"_s);
    for (QPushButton *imagem : { m_desmarcar, m_marcar }) {
        imagem->setFlat(true);
        imagem->setAutoDefault(false);
        imagem->setCursor(Qt::PointingHandCursor);
        marcas->addWidget(imagem);
    }
    // m_dm exists from the first show on, so the mark buttons rely on the dialog having been
    // shown.
    connect(m_marcar, &QPushButton::clicked, this, [this] {
        m_dm->MarcarTodos();
        m_grade->viewport()->update();
    });
    connect(m_desmarcar, &QPushButton::clicked, this, [this] {
        m_dm->DesmarcarTodos();
        m_grade->viewport()->update();
    });
    rodape->addWidget(m_painelMarcas);
    rodape->addStretch();
    auto *confirmar = new QPushButton(u"&Confirmar"_s);
    auto *cancelar = new QPushButton(u"Cancela&r"_s);
    confirmar->setAutoDefault(false);
    cancelar->setAutoDefault(false);
    rodape->addWidget(confirmar);
    rodape->addWidget(cancelar);
    layout->addLayout(rodape);
    connect(confirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 460);
}

TFrmPesqDestino::~TFrmPesqDestino()
{
    // Without a data module the dialog was never shown, so the saved option stays untouched.
    if (m_dm) {
        if (TdmINI *ini = dmINI())
            ini->SET_INI(arquivoIni, secaoIni, u"OPC"_s, QString::number(opcao()));
        // The grid is a child widget, destroyed by the base class after m_dm; it must release
        // Query1 while the query still exists.
        m_grade->setDataSource(nullptr);
    }
    // A newer dialog may have taken the pointer over, and it must keep it.
    if (FrmPesqDestino == this)
        FrmPesqDestino = nullptr;
}

platform::data::Dataset *TFrmPesqDestino::DataSource1() const
{
    return m_dm ? &m_dm->Query1 : nullptr;
}

int TFrmPesqDestino::opcao() const
{
    for (int indice = 0; indice < m_opcoes.size(); ++indice) {
        if (m_opcoes[indice]->isChecked())
            return indice;
    }
    return -1;
}

void TFrmPesqDestino::selecionaOpcao(int indice)
{
    // An index outside 0 to 2 leaves the checked button as it is.
    if (indice >= 0 && indice < m_opcoes.size())
        m_opcoes[indice]->setChecked(true);
    // Codes are nine optional digits.
    m_edit->setInputMask(indice == 0 ? u"#########"_s : QString());
    m_edit->setFocus();
}

void TFrmPesqDestino::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Later shows keep the module, its rows and the chosen option.
    if (m_dm)
        return;
    m_dm = std::make_unique<TdmCadDestino>(*dm());
    // Set before the first search so that the opening of the query already finds it.
    m_dm->Query1.events().afterOpen = [this](platform::data::Dataset &dataset) {
        dataset.fieldByName(u"MARCA"_s).setDisplayLabel(u" "_s);
        dataset.fieldByName(u"MARCA"_s).setVisible(multiSelecao);
        dataset.fieldByName(u"CODIGO"_s).setDisplayLabel(u"Código"_s);
        dataset.fieldByName(u"DESCRICAO"_s).setDisplayLabel(u"Unidade / Setor"_s);
        for (const QString &campo : { u"RESP"_s, u"EMPRESA"_s, u"NOME"_s })
            dataset.fieldByName(campo).setVisible(false);
    };
    m_grade->setDataSource(&m_dm->Query1);
    m_painelMarcas->setVisible(multiSelecao);
    if (TdmINI *ini = dmINI()) {
        const QString salvo = ini->GET_INI(arquivoIni, secaoIni, u"OPC"_s).trimmed();
        // Nothing saved keeps the default; "2" selects the third button, while text that is no
        // integer raises an error.
        if (!salvo.isEmpty()) {
            bool ok = false;
            const int indice = salvo.toInt(&ok);
            if (!ok)
                platform::data::throwInvalidInteger(salvo);
            selecionaOpcao(indice);
        }
    }
    m_edit->setFocus();
    Pesquisar();
}

// Needs the module made by the first show. The mark field is looked up after the search, and focus
// ends in the grid, where Enter confirms.
void TFrmPesqDestino::Pesquisar()
{
    m_dm->filtrosTela = { CodEmp, opcao(), m_edit->text() };
    m_dm->Pesquisar();
    // Without multiple selection no click changes a mark.
    m_grade->SetCampoCK(multiSelecao ? m_dm->Query1.findField(u"MARCA"_s) : nullptr);
    m_grade->setFocus();
}

bool TFrmPesqDestino::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grade && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            accept();
            // Consumes the key, so neither the grid nor the dialog handles it again.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace core
