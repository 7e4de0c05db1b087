/*
 * Lets the user insert, delete and save accounts in a grid, with the current row described in a
 * status panel below it. The window holds the widgets while m_plano holds the data and does the
 * work behind the buttons. The constructor only builds and connects; the data is opened at the
 * first show, when the grid also gets its model. From then on the model's signals refresh the
 * status panel, and clicks on the column titles reorder the dataset itself.
 */
#include "ucadastromanualkavo.h"

#include "platform/ui/datasettablemodel.h"
#include "relationships/gui/gradecolunas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace relationships {

TFrmCadastroManualKAVO::TFrmCadastroManualKAVO(core::Tdm &central, QWidget *parent)
    : QWidget(parent)
    , m_plano(central)
{
    setObjectName(QStringLiteral("FrmCadastroManualKAVO"));
    setWindowTitle(QStringLiteral("Cadastro Manual de Códigos do KAVO-QZ"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Plano de Contas do KAVO-QZ"), this);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt;"));
    layout->addWidget(titulo);
    auto *botoes = new QHBoxLayout;
    BtnInserir = new QPushButton(QStringLiteral("Inserir"), this);
    BtnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    botoes->addWidget(BtnInserir);
    botoes->addWidget(BtnExcluir);
    botoes->addStretch();
    layout->addLayout(botoes);
    DBGrid = new QTableView(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows alternate between a pale grey-green and an off-white.
    coresAlternadas(*DBGrid, QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF));
    // Selected rows are amber with black text. The palette is set on this grid alone, so other
    // tables keep their own highlight.
    QPalette paleta = DBGrid->palette();
    paleta.setColor(QPalette::Highlight, QColor(0xF7, 0xDE, 0x9C));
    paleta.setColor(QPalette::HighlightedText, Qt::black);
    DBGrid->setPalette(paleta);
    layout->addWidget(DBGrid, 1);
    auto *texto = new QLabel(
        QStringLiteral("Esta lista de contas é importada pelo usuário. Caso o mesmo esteja desatualizado, será "
                       "necessário inserir manualmente as contas ou fazer uma nova importação das contas sempre "
                       "seguindo as orientações do Importador e a lista disponivel no site do kavo."),
        this);
    texto->setWordWrap(true);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(texto, 1);
    BtnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    rodape->addWidget(BtnSalvar);
    layout->addLayout(rodape);
    auto *status = new QHBoxLayout;
    // Three framed panels share the width 1:1:2. Painel3 is overwritten on each pass and so ends
    // up pointing to the last and widest one, the only one given text later.
    for (int painel = 0; painel < 3; ++painel) {
        auto *rotulo = new QLabel(this);
        rotulo->setFrameShape(QFrame::StyledPanel);
        status->addWidget(rotulo, painel == 2 ? 2 : 1);
        Painel3 = rotulo;
    }
    layout->addLayout(status);
    resize(1000, 600);

    connect(BtnInserir, &QPushButton::clicked, this, [this] {
        m_plano.Inserir();
        DBGrid->setFocus(); // the new row is typed into
    });
    connect(BtnExcluir, &QPushButton::clicked, this, [this] { m_plano.Excluir(); });
    connect(BtnSalvar, &QPushButton::clicked, this, [this] { m_plano.Salvar(); });
    connect(DBGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmCadastroManualKAVO::ordena);
}

TFrmCadastroManualKAVO::~TFrmCadastroManualKAVO() = default;

void TFrmCadastroManualKAVO::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window gets a show event each time it is shown again. The flag keeps later ones from
    // reopening the data, replacing the model and connecting its signals a second time.
    if (m_aberta)
        return;
    m_aberta = true;
    m_plano.abre();
    auto *modelo = mostraColunas(*DBGrid, m_plano.Cds,
        { { QStringLiteral("ANO"), QStringLiteral("Ano") }, { QStringLiteral("CODIGO"), QStringLiteral("Código") },
            { QStringLiteral("DESCRICAO"), QStringLiteral("Descrição") },
            { QStringLiteral("SEQ"), QStringLiteral("Seq.") }, { QStringLiteral("ATRIB"), QStringLiteral("Atrib.") },
            { QStringLiteral("FONCODIGO1"), QStringLiteral("C.Corr. 1") },
            { QStringLiteral("FONCODIGO2"), QStringLiteral("C.Corr. 2") },
            { QStringLiteral("DESCRCONTA"), QStringLiteral("Descrição da Conta Corrente") },
            { QStringLiteral("TIPO"), QStringLiteral("Sint.=(0) / Anal.=(1)") } });
    const auto mostraLinha = [this] { Painel3->setText(m_plano.linhaAtual()); };
    connect(modelo, &platform::ui::DatasetTableModel::currentRowChanged, this, mostraLinha);
    connect(modelo, &QAbstractItemModel::modelReset, this, mostraLinha);
    // The signals report only later changes, so the row that is current right after opening is
    // shown by hand.
    mostraLinha();
}

void TFrmCadastroManualKAVO::ordena(int coluna)
{
    // The header sends the logical column, which is also the model's column number, so the lookup
    // stays right when columns have been moved. Before the first show the grid has no model and a
    // click does nothing.
    auto *modelo = qobject_cast<platform::ui::DatasetTableModel *>(DBGrid->model());
    const platform::data::Field *campo = modelo ? modelo->field(coluna) : nullptr;
    if (!campo || campo->dataType() == platform::data::FieldType::Memo
        || campo->dataType() == platform::data::FieldType::Blob)
        return;
    // Ascending on the first click on a column, then descending and ascending in turn.
    m_decrescente = campo->fieldName() == m_campoOrdem && !m_decrescente;
    // Stored only after the comparison above, which needs the previous field. Clicking CODIGO
    // three times gives ascending, descending, ascending; a click on ANO after that starts
    // ascending again.
    m_campoOrdem = campo->fieldName();
    m_plano.Cds.setIndex({ { m_campoOrdem, m_decrescente } });
    // After reordering, the cursor goes to the top of the new order instead of staying on the row
    // it was on.
    m_plano.Cds.first();
}

} // namespace relationships
