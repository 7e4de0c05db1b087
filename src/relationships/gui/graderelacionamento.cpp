#include "graderelacionamento.h"
#include "grades.h"

#include "platform/ui/datasetgridbinding.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace relationships {

namespace {

class DelegateCores : public QStyledItemDelegate
{
public:
    explicit DelegateCores(GradeRelacionamento &grade)
        : QStyledItemDelegate(&grade)
        , m_grade(grade)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selecionada = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        const CorCelula cor = m_grade.cor(index, selecionada);
        QStyleOptionViewItem opcao(option);
        opcao.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        if (cor.fundo.isValid())
            painter->fillRect(option.rect, cor.fundo);
        opcao.palette.setColor(QPalette::Text, cor.texto);
        QStyledItemDelegate::paint(painter, opcao, index);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const platform::data::Field *campo = m_grade.modelo()->field(index.column());
        if (!campo || !m_grade.editavel(*campo))
            return nullptr;
        if (const QStringList opcoes = m_grade.opcoes(*campo); !opcoes.isEmpty()) {
            auto *lista = new QComboBox(parent);
            lista->setEditable(true);
            lista->addItems(opcoes);
            return lista;
        }
        const QString mascara = m_grade.mascara(*campo);
        if (mascara.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *editor = new QLineEdit(parent);
        editor->setInputMask(mascara);
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *lista = qobject_cast<QComboBox *>(editor))
            lista->setCurrentText(index.data(Qt::EditRole).toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *lista = qobject_cast<QComboBox *>(editor))
            model->setData(index, lista->currentText());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    GradeRelacionamento &m_grade;
};

} // namespace

GradeRelacionamento::GradeRelacionamento(platform::data::Dataset &dataset, QWidget *parent)
    : QTableView(parent)
    , m_modelo(new platform::ui::DatasetTableModel(dataset, this))
{
    platform::ui::bindGrid(*this, *m_modelo);
    setItemDelegate(new DelegateCores(*this));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

QString GradeRelacionamento::texto(int linha, const QString &campo) const
{
    // Read from the row itself, so fields without a column count too.
    platform::data::Dataset &dataset = m_modelo->dataset();
    const platform::data::Field *definicao = dataset.findField(campo);
    if (!definicao || linha < 0 || linha >= dataset.recordCount())
        return {};
    const platform::data::Record &registro = dataset.visibleRecord(linha);
    const std::size_t posicao = std::size_t(definicao->column());
    return posicao < registro.values.size() ? registro.values[posicao].toString() : QString();
}

int GradeRelacionamento::coluna(const QString &campo) const
{
    for (int indice = 0; indice < m_modelo->columnCount(); ++indice) {
        if (m_modelo->field(indice)->fieldName().compare(campo, Qt::CaseInsensitive) == 0)
            return indice;
    }
    return -1;
}

void GradeRelacionamento::ordenaColunas(const QStringList &campos)
{
    QHeaderView *cabecalho = horizontalHeader();
    for (int indice = 0; indice < m_modelo->columnCount(); ++indice)
        setColumnHidden(indice, !campos.contains(m_modelo->field(indice)->fieldName()));
    for (int posicao = 0; posicao < campos.size(); ++posicao) {
        const int indice = coluna(campos.at(posicao));
        if (indice >= 0)
            cabecalho->moveSection(cabecalho->visualIndex(indice), posicao);
    }
    ajustaLarguras(*this);
}

GradeRelacionamento::Regra GradeRelacionamento::alternada(
    const QColor &impar, const QColor &par, const QColor &selecionada)
{
    return [=](int linha, const platform::data::Field &, bool escolhida) {
        if (escolhida)
            return CorCelula { selecionada };
        // Record numbers start at 1: the first row is odd.
        return CorCelula { linha % 2 == 0 ? impar : par };
    };
}

CorCelula GradeRelacionamento::cor(const QModelIndex &indice, bool selecionada) const
{
    const platform::data::Field *campo = m_modelo->field(indice.column());
    if (!m_regra || !campo)
        return {};
    return m_regra(indice.row(), *campo, selecionada);
}

void mostraResultado(const QString &mensagem)
{
    const QString texto = mensagem.trimmed();
    if (texto.isEmpty())
        return;
    auto &dialogs = platform::ui::Dialogs::current();
    if (texto.contains(QStringLiteral("Sucesso")))
        dialogs.information(QString(), texto);
    else
        dialogs.error(QString(), texto);
}

QLabel *painelTitulo(const QString &texto, QWidget *parent)
{
    auto *titulo = new QLabel(texto, parent);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 3);
    titulo->setFont(fonte);
    titulo->setMargin(6);
    return titulo;
}

void mostraColunas(platform::data::Dataset &dataset, const QList<std::pair<const char *, QString>> &colunas)
{
    for (int indice = 0; indice < dataset.fieldCount(); ++indice)
        dataset.field(indice).setVisible(false);
    for (const auto &[nome, titulo] : colunas) {
        platform::data::Field &campo = dataset.fieldByName(QString::fromLatin1(nome));
        campo.setVisible(true);
        campo.setDisplayLabel(titulo);
    }
    formataValores(dataset);
}

QString arquivoExportacao(QWidget *parent)
{
    const QString arquivo = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Salvando Arquivo XML"), QString(), QStringLiteral("Arquivo XML (*.xml)"));
    return arquivo.isEmpty() || arquivo.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive)
        ? arquivo
        : arquivo + QStringLiteral(".xml");
}

QString arquivoImportacao(QWidget *parent)
{
    return QFileDialog::getOpenFileName(
        parent, QString(), QStringLiteral("plano.xml"), QStringLiteral("Arquivo XML (*.xml)"));
}

QHBoxLayout *barraBotoes(const QList<QPushButton *> &botoes)
{
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    for (QPushButton *botao : botoes) {
        botao->setAutoDefault(false);
        barra->addWidget(botao);
    }
    return barra;
}

} // namespace relationships
