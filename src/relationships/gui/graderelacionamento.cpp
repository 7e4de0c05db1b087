#include "graderelacionamento.h"
#include "grades.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/gui/datasetgridbinding.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>

namespace relationships {

namespace {

// The grid's model: the title of the highlighted field in its own font and colour.
class ModeloGrade : public platform::ui::DatasetTableModel
{
public:
    ModeloGrade(platform::data::Dataset &dataset, GradeRelacionamento &grade)
        : DatasetTableModel(dataset, &grade)
        , m_grade(grade)
    {
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && (role == Qt::FontRole || role == Qt::BackgroundRole)) {
            const platform::data::Field *campo = field(section);
            if (campo && m_grade.tituloDestacado(*campo)) {
                if (role == Qt::BackgroundRole)
                    return QColor(Qt::white);
                QFont fonte = m_grade.horizontalHeader()->font();
                fonte.setBold(true);
                fonte.setUnderline(true);
                return fonte;
            }
        }
        return DatasetTableModel::headerData(section, orientation, role);
    }

private:
    GradeRelacionamento &m_grade;
};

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

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const platform::data::Field *campo = m_grade.modelo()->field(index.column());
        if (campo && m_grade.centrada(*campo))
            option->displayAlignment = Qt::AlignCenter;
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
        if (auto *lista = qobject_cast<QComboBox *>(editor)) {
            lista->setCurrentText(index.data(Qt::EditRole).toString());
        } else if (auto *campo = qobject_cast<QLineEdit *>(editor); campo && m_recusado == index) {
            // The cell opened again after a refusal shows what was typed.
            campo->setText(m_textoRecusado);
            m_recusado = QPersistentModelIndex();
        } else {
            QStyledItemDelegate::setEditorData(editor, index);
        }
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *lista = qobject_cast<QComboBox *>(editor)) {
            model->setData(index, lista->currentText());
            return;
        }
        auto *campo = qobject_cast<QLineEdit *>(editor);
        if (!campo || campo->inputMask().isEmpty()) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // A mask with nothing typed in it is the empty value; a partly filled one cannot be stored.
        const QString texto = campo->text();
        if (vazia(*campo) || campo->hasAcceptableInput()) {
            if (!model->setData(index, vazia(*campo) ? QString() : texto))
                lembraRecusa(index, texto); // the binding has said why and opens the cell again
            return;
        }
        lembraRecusa(index, texto);
        recusaIncompleto(*campo);
        QTimer::singleShot(0, &m_grade, [this, celula = QPersistentModelIndex(index)] {
            if (celula.isValid()) {
                m_grade.setCurrentIndex(celula);
                m_grade.edit(celula);
            }
        });
    }

protected:
    // A mask the line edit does not accept (partly filled or emptied) would leave the cell unwritten and without a
    // word, on Enter and on leaving the cell alike. Enter in a partly filled mask says why and leaves the cell open;
    // leaving it goes through setModelData, which says why and opens the cell again; an emptied mask stores the
    // empty value.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *campo = qobject_cast<QLineEdit *>(object);
        // The refusal's box takes the focus from the cell: that is no leaving of the cell, which would refuse again.
        if (campo && m_avisando && event->type() == QEvent::FocusOut)
            return true;
        if (!campo || campo->inputMask().isEmpty() || campo->hasAcceptableInput())
            return QStyledItemDelegate::eventFilter(object, event);
        if (event->type() == QEvent::FocusOut && QApplication::focusWidget() != campo) {
            Q_EMIT commitData(campo);
            Q_EMIT closeEditor(campo, QAbstractItemDelegate::NoHint);
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(event)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                if (vazia(*campo)) {
                    Q_EMIT commitData(campo);
                    Q_EMIT closeEditor(campo, QAbstractItemDelegate::NoHint);
                } else {
                    recusaIncompleto(*campo);
                }
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    static bool vazia(const QLineEdit &campo)
    {
        const QString texto = campo.text();
        return std::none_of(texto.begin(), texto.end(), [](QChar c) { return c.isLetterOrNumber(); });
    }

    void recusaIncompleto(const QLineEdit &campo) const
    {
        const QScopedValueRollback avisando(m_avisando, true);
        platform::ui::Dialogs::current().error({},
            QStringLiteral("\"%1\" não está completo: complete o valor ou apague-o.")
                .arg(campo.displayText().trimmed()));
    }

    void lembraRecusa(const QModelIndex &index, const QString &texto) const
    {
        m_recusado = index;
        m_textoRecusado = texto;
    }

    GradeRelacionamento &m_grade;
    // The cell whose typed text the grid refused, and that text.
    mutable QPersistentModelIndex m_recusado;
    mutable QString m_textoRecusado;
    // While the refusal of an incomplete mask is on the screen.
    mutable bool m_avisando = false;
};

} // namespace

GradeRelacionamento::GradeRelacionamento(platform::data::Dataset &dataset, QWidget *parent)
    : QTableView(parent)
    , m_modelo(new ModeloGrade(dataset, *this))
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

void mostraResultado(const QString &mensagem, const QString &detalhe)
{
    const QString texto = mensagem.trimmed();
    if (texto.isEmpty())
        return;
    auto &dialogs = platform::ui::Dialogs::current();
    if (texto.contains(QStringLiteral("Sucesso")))
        dialogs.information(QString(), texto);
    else
        dialogs.error(QString(), texto, detalhe);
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

namespace {

// Down and Up as Tab and Shift+Tab.
class ArrowsMoveFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla != Qt::Key_Down && tecla != Qt::Key_Up)
            return QObject::eventFilter(watched, event);
        QKeyEvent tab(QEvent::KeyPress, tecla == Qt::Key_Down ? Qt::Key_Tab : Qt::Key_Backtab,
            tecla == Qt::Key_Down ? Qt::NoModifier : Qt::ShiftModifier);
        QCoreApplication::sendEvent(watched, &tab);
        return true;
    }
};

} // namespace

void setUpCodeSearchBox(QLineEdit &box)
{
    box.setToolTip(QStringLiteral("Digite o Código com os pontos ou a descrição da conta para filtrar\n"
                                  "corretamente."));
    box.installEventFilter(new ArrowsMoveFocus(&box));
}

} // namespace relationships
