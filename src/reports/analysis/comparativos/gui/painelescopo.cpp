#include "painelescopo.h"

#include "reports/analysis/comparativos/relatorioanalitico.h"
#include "reports/infra/databasenumber.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "core/gui/lookups/localiza.h"
#include "radiogroup.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace reports::analysis {

namespace {

// Enter and Down to the next control, Up to the previous.
class Navegacao : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (!widget || !widget->window())
            return false;
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            widget->nextInFocusChain()->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (tecla == Qt::Key_Up) {
            widget->previousInFocusChain()->setFocus(Qt::BacktabFocusReason);
            return true;
        }
        return false;
    }
};

// Runs the look-up when the box is left with a code its table does not hold.
class VerificacaoCodigo : public QObject
{
public:
    VerificacaoCodigo(core::Tdm &dm, QLineEdit *edit, QString tabela, QString coluna, std::function<void()> pesquisa)
        : QObject(edit)
        , m_dm(dm)
        , m_edit(edit)
        , m_tabela(std::move(tabela))
        , m_coluna(std::move(coluna))
        , m_pesquisa(std::move(pesquisa))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut && watched == m_edit && m_edit->window()->isVisible()
            && !m_edit->text().trimmed().isEmpty() && !existeCodigo(m_dm, m_tabela, m_coluna, m_edit->text()))
            m_pesquisa();
        return false;
    }

private:
    core::Tdm &m_dm;
    QLineEdit *m_edit;
    QString m_tabela;
    QString m_coluna;
    std::function<void()> m_pesquisa;
};

} // namespace

QToolButton *searchButton(QWidget *parent, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void pesquisaFonte(
    QWidget *parent, core::Tdm &dm, QLineEdit *edit, const QString &tabela, const QString &campo, const QString &coluna)
{
    core::Tfrmpesquisa pesquisa(parent);
    pesquisa.CAMPO = campo;
    pesquisa.openSessionTable(tabela);
    if (pesquisa.exec() == QDialog::Accepted)
        edit->setText(pesquisa.query1.fieldValue(coluna).toString().trimmed());
}

void verificaAoSair(
    core::Tdm &dm, QLineEdit *edit, const QString &tabela, const QString &coluna, std::function<void()> pesquisa)
{
    edit->installEventFilter(new VerificacaoCodigo(dm, edit, tabela, coluna, std::move(pesquisa)));
}

void somenteDigitos(QLineEdit *edit)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

void navegacaoPorTeclas(QWidget *widget)
{
    widget->installEventFilter(new Navegacao(widget));
}

PainelEscopo::PainelEscopo(core::Tdm &dm, QWidget *parent)
    : QGroupBox(QStringLiteral("Consolidado ou filtrar Entidade/Grupo"), parent)
    , m_dm(dm)
{
    auto *layout = new QHBoxLayout(this);
    REntidade = new controls::RadioGroup(
        {}, { QStringLiteral("Consolidado"), QStringLiteral("Entidade"), QStringLiteral("Grupo") }, 3, this);
    REntidade->setObjectName(QStringLiteral("REntidade"));
    REntidade->setItemIndex(1);
    layout->addWidget(REntidade);

    const auto painel = [&](const QString &nome, QLineEdit *&edit, QToolButton *&botao, QLabel *&rotulo,
                            const QString &nomeEdit, const QString &nomeBotao) {
        auto *p = new QWidget(this);
        p->setObjectName(nome);
        auto *h = new QHBoxLayout(p);
        h->setContentsMargins(0, 0, 0, 0);
        edit = new QLineEdit(p);
        edit->setObjectName(nomeEdit);
        edit->setMaximumWidth(70);
        somenteDigitos(edit);
        navegacaoPorTeclas(edit);
        edit->installEventFilter(this);
        botao = searchButton(p, nomeBotao);
        rotulo = new QLabel(p);
        rotulo->setMinimumWidth(220);
        h->addWidget(edit);
        h->addWidget(botao);
        h->addWidget(rotulo, 1);
        p->setVisible(false);
        layout->addWidget(p, 1);
        return p;
    };
    m_painelEmpresa = painel(QStringLiteral("PnEmpresa"), editempresa, SpeedButton5, lblEmpresa,
        QStringLiteral("editempresa"), QStringLiteral("SpeedButton5"));
    m_painelGrupo = painel(
        QStringLiteral("PnGrupo"), edgrupo, spGrupo, lblGrupo, QStringLiteral("edgrupo"), QStringLiteral("spGrupo"));
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    lblGrupo->setObjectName(QStringLiteral("lblGrupo"));
    // The starting choice "Entidade" comes with its box: the user types the entity without clicking the choice again.
    REntidadeClick();
    connect(REntidade, &controls::RadioGroup::clicked, this, &PainelEscopo::REntidadeClick);
    connect(SpeedButton5, &QToolButton::clicked, this, &PainelEscopo::SpeedButton5Click);
    connect(spGrupo, &QToolButton::clicked, this, &PainelEscopo::spGrupoClick);
}

int PainelEscopo::indice() const
{
    return REntidade->itemIndex();
}

QString PainelEscopo::entidade() const
{
    return editempresa->text().trimmed();
}

QString PainelEscopo::grupo() const
{
    return edgrupo->text().trimmed();
}

bool PainelEscopo::permitido() const
{
    return infra::verificaEscopo(m_dm, escopo(), editempresa->text(), edgrupo->text(), tituloAviso);
}

void PainelEscopo::iniciaComEntidadeSelecionada()
{
    if (!core::MultiEntidade)
        return;
    REntidade->setItemIndex(1);
    editempresa->setText(core::EmpresaSelecionada);
    lblEmpresa->setText(nomeDaEntidade(m_dm, core::EmpresaSelecionada));
    REntidadeClick();
}

void PainelEscopo::REntidadeClick()
{
    m_painelEmpresa->setVisible(indice() == 1);
    m_painelGrupo->setVisible(indice() == 2);
}

void PainelEscopo::SpeedButton5Click()
{
    core::TFrmPesquisaEmpresa pesquisa(window());
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    editempresa->setText(pesquisa.cdsLocEmpresa.fieldValue(QStringLiteral("EMPRESA")).toString());
    lblEmpresa->setText(pesquisa.cdsLocEmpresa.fieldValue(QStringLiteral("NOME")).toString());
    if (editempresa->isEnabled())
        editempresa->setFocus();
}

void PainelEscopo::spGrupoClick()
{
    core::TFLocalizaEmpGrupo pesquisa(window());
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    edgrupo->setText(pesquisa.cdsLocGrupo.fieldValue(QStringLiteral("GRUPO")).toString());
    lblGrupo->setText(pesquisa.cdsLocGrupo.fieldValue(QStringLiteral("DESCRICAO")).toString());
    if (edgrupo->isEnabled())
        edgrupo->setFocus();
}

void PainelEscopo::editempresaExit()
{
    lblEmpresa->setText(entidade().isEmpty() ? QString() : nomeDaEntidade(m_dm, entidade()));
}

void PainelEscopo::edgrupoExit()
{
    if (grupo().isEmpty()) {
        lblGrupo->clear();
        return;
    }
    const std::optional<QString> descricao = descricaoDoGrupo(m_dm, grupo());
    lblGrupo->setText(descricao.value_or(QString()));
    if (!descricao)
        spGrupoClick();
}

bool PainelEscopo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == editempresa)
            editempresaExit();
        else if (watched == edgrupo)
            edgrupoExit();
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace reports::analysis
