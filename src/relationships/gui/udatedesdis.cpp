#include "udatedesdis.h"

#include "controls/balloonhint.h"
#include "controls/datecelldelegate.h"
#include "controls/dateedit.h"
#include "core/helpers/messages.h"
#include "platform/ui/datasettablemodel.h"
#include "relationships/gui/grades.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace relationships {

using platform::ui::MessageType;

namespace {

// A record without a reference date is never sent: its date cell stands out in light red.
class DelegadoReferencia : public controls::DateCellDelegate
{
public:
    using DateCellDelegate::DateCellDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        DateCellDelegate::initStyleOption(option, index);
        const platform::data::Field *campo = platform::ui::DatasetTableModel::fieldAt(index);
        if (campo && campo->fieldName() == u"DT_INSERIR" && index.data(Qt::EditRole).toString().isEmpty())
            option->backgroundBrush = QColor(0xFF, 0x80, 0x80);
    }
};

} // namespace

TfrmDateDesdis::TfrmDateDesdis(core::Tdm &central, QWidget *parent)
    : QDialog(parent)
    , m_modulo(central)
{
    setObjectName(QStringLiteral("frmDateDesdis"));
    setWindowTitle(QStringLiteral("Fichas de Despesa"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("   Relação de Fichas de Despesa [Dotação Orçamentária]"), this);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    layout->addWidget(titulo);

    auto *filtros = new QHBoxLayout;
    const auto filtro = [this, filtros](const QString &rotulo, const QString &mascara, int largura) {
        filtros->addWidget(new QLabel(rotulo, this));
        auto *campo = new QLineEdit(this);
        if (!mascara.isEmpty())
            campo->setInputMask(mascara);
        campo->setMaximumWidth(largura);
        filtros->addWidget(campo);
        return campo;
    };
    EdCatec = filtro(QStringLiteral("Catec"), QStringLiteral("9.9.99.99.99;_"), 110);
    EdFuncao = filtro(QStringLiteral("Função"), QString(), 40);
    EdSubfuncao = filtro(QStringLiteral("Subfunção"), QString(), 50);
    EdPrograma = filtro(QStringLiteral("Programa"), QString(), 60);
    EdProjAtiv = filtro(QStringLiteral("ProjAtiv"), QString(), 60);
    EdFonCodigo = filtro(QStringLiteral("FonCodigo"), QString(), 60);
    EdFonteStn = filtro(QStringLiteral("Fonte STN"), QStringLiteral("9.999;_"), 60);
    BtnPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    filtros->addWidget(BtnPesquisar);
    filtros->addStretch();
    layout->addLayout(filtros);

    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setAlternatingRowColors(true);
    QPalette cores = Grid->palette();
    cores.setColor(QPalette::Base, QColor(0xDA, 0xDA, 0xC5));
    cores.setColor(QPalette::AlternateBase, QColor(0xF9, 0xF9, 0xF7));
    cores.setColor(QPalette::Highlight, QColor(0xFF, 0xB6, 0x6C));
    cores.setColor(QPalette::HighlightedText, Qt::black);
    Grid->setPalette(cores);
    Grid->setItemDelegate(new DelegadoReferencia(Grid));
    layout->addWidget(Grid, 1);

    auto *referencia = new QHBoxLayout;
    referencia->addWidget(new QLabel(QStringLiteral("Selecione a Referência que Deseja Importar no SIGFIS"), this));
    EdData = new controls::TAkDateEdit(this);
    EdData->setObjectName(QStringLiteral("EdData"));
    referencia->addWidget(EdData);
    BtnAlterarTodas = new QPushButton(QStringLiteral("Alterar Todas"), this);
    BtnSuplementacao = new QPushButton(QStringLiteral("Atualizar por Suplementação"), this);
    BtnSuplementacao->setToolTip(
        QStringLiteral("Atualizar DT_INSERIR das fichas com a data da primeira suplementação de cada ficha?\n"
                       "Apenas fichas dotação = 0 e data da primeira suplementação menor que o DT_INSERIR."));
    HintBalloon = new controls::TAkHintBalloon(this);
    HintBalloon->setHintPause(7000);
    referencia->addWidget(BtnAlterarTodas);
    referencia->addWidget(BtnSuplementacao);
    referencia->addStretch();
    layout->addLayout(referencia);
    layout->addWidget(new QLabel(QStringLiteral("Altere a Coluna Data de Acordo com a Referência que deseja que a "
                                                "Ficha seja Exportada para o SIGFIS."),
        this));
    auto *baixo = new QHBoxLayout;
    BtnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    BtnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    baixo->addStretch();
    for (QPushButton *botao : { BtnPesquisar, BtnAlterarTodas, BtnSuplementacao, BtnSalvar, BtnVoltar })
        botao->setAutoDefault(false);
    baixo->addWidget(BtnSalvar);
    baixo->addWidget(BtnVoltar);
    layout->addLayout(baixo);
    resize(1000, 560);

    connect(BtnPesquisar, &QPushButton::clicked, this, &TfrmDateDesdis::pesquisa);
    connect(BtnAlterarTodas, &QPushButton::clicked, this, &TfrmDateDesdis::alteraTodas);
    connect(BtnSuplementacao, &QPushButton::clicked, this, [this] { m_modulo.AtualizaPorSuplementacao(); });
    connect(BtnSalvar, &QPushButton::clicked, this, [this] { m_modulo.GravaDados(); });
    // Esc presses "&Voltar": pending changes are dropped.
    connect(BtnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, [this] { m_modulo.CancelaDados(); });
}

TfrmDateDesdis::~TfrmDateDesdis() = default;

void TfrmDateDesdis::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_iniciado)
        return;
    m_iniciado = true;
    m_modulo.abre();
    Colunas colunas;
    for (const char *campo : { "FICHA", "DT_INSERIR", "EMPRESA", "CATEC", "FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV",
             "CODLO", "FONCODIGO", "FONTE_STN", "ORGAO", "DOTAC" })
        colunas.append({ QString::fromLatin1(campo), QString::fromLatin1(campo) });
    ligaGrade(Grid, m_modulo.cdsConta, colunas);
    if (TDmDateDesdis::podeAlterar()) {
        Grid->setEditTriggers(
            QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        return;
    }
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QPushButton *botao : { BtnAlterarTodas, BtnSuplementacao, BtnSalvar })
        botao->setEnabled(false);
    core::ExibeMensagem(QStringLiteral("O Usuário não ter permissão para editar registro!\nNecessário usuário nível 1 "
                                       "(Administrador)."),
        MessageType::Information);
}

void TfrmDateDesdis::pesquisa()
{
    // The text as shown, with the unfilled positions as blanks (text() drops them and shifts what follows).
    m_modulo.Catec = EdCatec->displayText().replace(u'_', u' ');
    m_modulo.Funcao = EdFuncao->text();
    m_modulo.Subfuncao = EdSubfuncao->text();
    m_modulo.Programa = EdPrograma->text();
    m_modulo.ProjAtiv = EdProjAtiv->text();
    m_modulo.FonCodigo = EdFonCodigo->text();
    m_modulo.FonteStn = EdFonteStn->text();
    m_modulo.FiltraDados();
}

void TfrmDateDesdis::alteraTodas()
{
    const QDate data = EdData->DateValue();
    if (!m_modulo.AlterarClick(data))
        EdData->setFocus();
}

} // namespace relationships
