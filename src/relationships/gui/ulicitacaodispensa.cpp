#include "ulicitacaodispensa.h"

#include "platform/ui/datasettablemodel.h"
#include "relationships/dispensainexig.h"
#include "relationships/gui/grades.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace relationships {

namespace {

const Colunas colunas { { QStringLiteral("INCISO_KAVO"), QStringLiteral("Artigo/Inciso") },
    { QStringLiteral("PROCLIC"), QStringLiteral("Num. Licit.") },
    { QStringLiteral("NUMLIC"), QStringLiteral("Cód.Licit.") },
    { QStringLiteral("DATAE"), QStringLiteral("Data Edital") },
    { QStringLiteral("NUMPRO"), QStringLiteral("Núm. Modalidade") },
    { QStringLiteral("ANOLIC"), QStringLiteral("Ano Licit.") },
    { QStringLiteral("MODALIDADE"), QStringLiteral("Modalidade") },
    { QStringLiteral("EMPRESA"), QStringLiteral("Empresa") } };

// The first column apart: #EAF4EA on odd records, the window colour on even ones (the palette paints the others).
class DelegadoPrimeiraColuna : public QStyledItemDelegate
{
public:
    explicit DelegadoPrimeiraColuna(QTableView *grade)
        : QStyledItemDelegate(grade)
        , m_grade(grade)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_grade->horizontalHeader()->visualIndex(index.column()) == 0)
            option->backgroundBrush
                = index.row() % 2 == 0 ? QColor(0xEA, 0xF4, 0xEA) : m_grade->palette().color(QPalette::Window);
    }

private:
    QTableView *m_grade;
};

} // namespace

TFrmLicitacaoDispensa::TFrmLicitacaoDispensa(core::Tdm &central, QWidget *parent)
    : QDialog(parent)
    , m_modulo(central)
{
    setObjectName(QStringLiteral("FrmLicitacaoDispensa"));
    setWindowTitle(QStringLiteral("DISPENSA / INEXIGIBILIDADE (MÓDULO DARIDOR)"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("DISPENSA / INEXIGIBILIDADE (MÓDULO DARIDOR)"), this);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    layout->addWidget(titulo);
    auto *filtros = new QHBoxLayout;
    EdNumLicitacao = new QLineEdit(this);
    EdNumLicitacao->setInputMask(QStringLiteral("999999/99"));
    CbModalidade = new QComboBox(this);
    CbModalidade->addItems({ QString(), QStringLiteral("DISPENSA"), QStringLiteral("INEXIGIBILIDADE") });
    EdNumModalidade = new QLineEdit(this);
    CbMes = new QComboBox(this);
    CbMes->addItems(
        { QString(), QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
            QStringLiteral("04 - Abril"), QStringLiteral("05 - Maio"), QStringLiteral("06 - Junho"),
            QStringLiteral("07 - Julho"), QStringLiteral("08 - Agosto"), QStringLiteral("09 - Setembro"),
            QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"), QStringLiteral("12 - Dezembro") });
    BtnPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    const std::pair<QString, QWidget *> campos[] { { QStringLiteral("Num.Licit."), EdNumLicitacao },
        { QStringLiteral("Modalidade"), CbModalidade }, { QStringLiteral("Num.Modalidade"), EdNumModalidade },
        { QStringLiteral("Mês"), CbMes } };
    for (const auto &[rotulo, widget] : campos) {
        filtros->addWidget(new QLabel(rotulo, this));
        filtros->addWidget(widget);
    }
    filtros->addWidget(BtnPesquisar);
    filtros->addStretch();
    layout->addLayout(filtros);

    auto *inciso = new QHBoxLayout;
    inciso->addWidget(new QLabel(QStringLiteral("Artigo/Inciso"), this));
    CbInciso = new QComboBox(this);
    for (const QString &base : ProcurementWaivers::basesLegais())
        CbInciso->addItem(base.trimmed());
    inciso->addWidget(CbInciso, 1);
    layout->addLayout(inciso);
    Grid = new QTableView(this);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setAlternatingRowColors(true);
    QPalette cores = Grid->palette();
    cores.setColor(QPalette::Base, QColor(0x6B, 0xB6, 0xB6));
    cores.setColor(QPalette::AlternateBase, QColor(0x98, 0xCB, 0xCB));
    cores.setColor(QPalette::Highlight, QColor(0xFF, 0xB6, 0x6C));
    cores.setColor(QPalette::HighlightedText, Qt::black);
    Grid->setPalette(cores);
    Grid->setItemDelegate(new DelegadoPrimeiraColuna(Grid));
    layout->addWidget(Grid, 1);
    MemoDiscr = new QPlainTextEdit(this);
    MemoDiscr->setReadOnly(true);
    MemoDiscr->setMaximumHeight(60);
    layout->addWidget(MemoDiscr);
    auto *baixo = new QHBoxLayout;
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    baixo->addStretch();
    baixo->addWidget(BtnFechar);
    layout->addLayout(baixo);
    for (QPushButton *botao : { BtnPesquisar, BtnFechar })
        botao->setAutoDefault(false);
    resize(960, 560);

    connect(BtnPesquisar, &QPushButton::clicked, this, &TFrmLicitacaoDispensa::pesquisa);
    connect(CbInciso, &QComboBox::activated, this, [this](int indice) {
        m_modulo.defineInciso(indice);
        Grid->viewport()->update();
    });
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmLicitacaoDispensa::~TFrmLicitacaoDispensa() = default;

void TFrmLicitacaoDispensa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_iniciado)
        return;
    m_iniciado = true;
    m_modulo.abre();
    ligaGrade(Grid, m_modulo.cds, colunas);
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFrmLicitacaoDispensa::mostraLinha);
    // A click on a column title sorts the list ascending by that column.
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        auto *modelo = qobject_cast<platform::ui::DatasetTableModel *>(Grid->model());
        if (const platform::data::Field *campo = modelo ? modelo->field(coluna) : nullptr)
            m_modulo.cds.setIndexFieldNames(campo->fieldName());
    });
    mostraLinha();
}

void TFrmLicitacaoDispensa::pesquisa()
{
    m_modulo.NumLicitacao = EdNumLicitacao->text();
    m_modulo.Modalidade = CbModalidade->currentText();
    m_modulo.Mes = CbMes->currentText().left(2);
    m_modulo.NumModalidade = EdNumModalidade->text();
    m_modulo.Pesquisar();
    mostraLinha();
}

void TFrmLicitacaoDispensa::mostraLinha()
{
    const bool linha = m_modulo.cds.active() && !m_modulo.cds.isEmpty();
    MemoDiscr->setPlainText(linha ? m_modulo.cds.fieldByName(QStringLiteral("DISCR")).asString() : QString());
    CbInciso->setCurrentIndex(linha ? ProcurementWaivers::indiceDoCodigo(ProcurementWaivers::basesLegais(),
                                  m_modulo.cds.fieldByName(QStringLiteral("INCISO_KAVO")).asString())
                                    : -1);
}

} // namespace relationships
