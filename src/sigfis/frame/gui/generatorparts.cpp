/*
 * Builds the widgets that the generator screens have in common: the inputs, the error log tab and
 * the file list tab. GeneratorInputs only creates and names its widgets and lays out one row of
 * them; filling and reading them is left to the screen. ErrorLogPage puts a table model over a
 * dataset it does not own and sets its filter on that dataset, so the filter acts on the shared
 * data and not just on the grid. FileListPage expects fill() first, then checkAll() to set the
 * marks and disable blocked files.
 */
#include "sigfis/frame/gui/generatorparts.h"

#include "sigfis/frame/regrasgerador.h"

#include "controls/dateedit.h"
#include "core/gui/helpers/generalwidgets.h"
#include "platform/data/clientdataset.h"
#include "platform/ui/datasettablemodel.h"
#include "platform/ui/gui/datasetgridbinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace sigfis {

namespace {

QPushButton *narrowButton(const QString &objectName)
{
    QPushButton *button = makeButton(objectName, u"..."_s);
    button->setMaximumWidth(32);
    return button;
}

QComboBox *periodList(const QStringList &periods)
{
    auto *list = new QComboBox;
    list->setObjectName(u"cboMes"_s);
    list->addItems(periods);
    // Adding items to an empty combo box selects the first one, so the choice has to be cleared
    // after addItems; otherwise the first period would look chosen by the user.
    list->setCurrentIndex(-1);
    return list;
}

QLineEdit *narrowLineEdit(const QString &objectName, int width)
{
    QLineEdit *edit = makeLineEdit(objectName);
    edit->setMaximumWidth(width);
    return edit;
}

QLabel *namedLabel(const QString &objectName)
{
    auto *label = new QLabel;
    label->setObjectName(objectName);
    return label;
}

} // namespace

QPushButton *makeButton(const QString &objectName, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

QLineEdit *makeLineEdit(const QString &objectName)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(objectName);
    return edit;
}

QTableView *makeGrid(const QString &objectName)
{
    auto *grid = new QTableView;
    grid->setObjectName(objectName);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// --- GeneratorInputs ---

GeneratorInputs::GeneratorInputs(const QStringList &periods, const QString &monthOnlyText, QWidget *parent)
    : QWidget(parent)
    , period(periodList(periods))
    , name(makeLineEdit(u"edNome"_s))
    , cpf(makeLineEdit(u"edCPF"_s))
    , startDate(new controls::TAkDateEdit)
    , folder(makeLineEdit(u"edCaminho"_s))
    , chooseFolder(narrowButton(u"btnAbrir"_s))
    , entity(narrowLineEdit(u"edEmpresa"_s, 80))
    , chooseEntity(narrowButton(QString()))
    , entityName(new QLabel)
    , unit(makeLineEdit(u"edUnidade"_s))
    , destination(narrowLineEdit(u"edDestino"_s, 100))
    , chooseDestination(narrowButton(QString()))
    , destinationName(namedLabel(u"LabNomeDestino"_s))
    , onlyFilled(new QCheckBox(u"Mostrar Somente os Arquivos Preenchidos"_s, this))
    , noBidNumber(new QCheckBox(u"Não Exportar Nº de Licitação nos Empenhos"_s, this))
    , noContractNumber(new QCheckBox(u"Não Exportar Nº de Contrato nos Empenhos"_s, this))
    , relatedAccountsOnly(new QCheckBox(u"Não Exportar Contas sem Relacionamento"_s, this))
    , monthOnly(new QCheckBox(monthOnlyText, this))
    , actsFromJanuary(new QCheckBox(u"Gerar Atos Jurídicos a partir de 01/01"_s, this))
    , validTaxIdsOnly(new QCheckBox(u"Exportar Apenas Registros CPF/CNPJ Válido"_s, this))
    , bidNumberBy({ new QRadioButton(u"Número do Processo Licitatório"_s, this),
          new QRadioButton(u"Número do Processo Administrativo"_s, this) })
    , contractNumberBy({ new QRadioButton(u"Código do Contrato"_s, this),
          new QRadioButton(u"Número Detalhado do Contrato"_s, this) })
{
    // Only the period, name, CPF and start date are placed here. The options have this widget as
    // parent, while the other inputs have none until a layout places them. Radio buttons under one
    // parent exclude each other, so the bid pair and the contract pair work separately only once
    // they have different parents or button groups.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(u"Selecione a Referência"_s), 0, 0);
    grid->addWidget(period, 1, 0);
    grid->addWidget(new QLabel(u"Nome do Secretário Municipal Responsável:"_s), 0, 1);
    grid->addWidget(name, 1, 1);
    grid->addWidget(new QLabel(u"CPF: (99999999999)"_s), 0, 2);
    grid->addWidget(cpf, 1, 2);
    grid->addWidget(new QLabel(u"Dt Ini. Mandato:"_s), 0, 3);
    grid->addWidget(startDate, 1, 3);
    grid->setColumnStretch(1, 1);
}

// The list decides which inputs react to the keys, not where the focus goes: the screen moves it
// with Qt's own focus chain, so a new order here changes nothing on the keyboard.
QList<QWidget *> GeneratorInputs::keyedInputs() const
{
    return { period, name, cpf, startDate, entity, unit, destination, folder };
}

// --- ErrorLogPage ---

ErrorLogPage::ErrorLogPage(
    const Names &names, platform::data::ClientDataSet &errors, QStyledItemDelegate *status, QWidget *parent)
    : QWidget(parent)
    , m_errors(&errors)
    , m_model(std::make_unique<platform::ui::DatasetTableModel>(errors))
    , m_status(status)
    , m_filter(new QComboBox)
    , m_files(new QComboBox)
    , m_print(makeButton(names.print, u"Imprimir"_s))
    , m_grid(makeGrid(u"DBGridLog"_s))
    , m_cell(new QPlainTextEdit)
{
    setObjectName(u"TabErros"_s);
    auto *layout = new QVBoxLayout(this);
    auto *filters = new QHBoxLayout;
    m_filter->setObjectName(u"ComboFiltroErro"_s);
    m_filter->addItems({ u"Erros"_s, u"Advertências"_s, u"Erros e Advertências"_s, QString() });
    // Starts on "Erros e Advertências". The choice is made before the signals are connected at the
    // end, so building the page does not run applyFilters.
    m_filter->setCurrentIndex(2);
    m_files->setObjectName(names.files);
    m_files->addItem(u"TODOS"_s);
    filters->addWidget(new QLabel(names.filterCaption));
    filters->addWidget(m_filter);
    filters->addWidget(new QLabel(u"Arquivos:"_s));
    filters->addWidget(m_files, 1);
    filters->addWidget(m_print);
    layout->addLayout(filters);

    platform::ui::bindGrid(*m_grid, *m_model);
    // A view does not take ownership of a delegate set for a column, so the grid is made its
    // parent and deletes it.
    status->setParent(m_grid);
    // A model reset can bring other fields into the columns, so the titles, widths and delegate
    // are worked out again each time. The direct call below covers the fields that are there
    // already.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, &ErrorLogPage::adjustColumns);
    adjustColumns();
    connect(m_grid, &QTableView::clicked, this, &ErrorLogPage::showCurrentCell);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int column) { core::OrdenaGrid(nullptr, m_errors, *m_grid, column); });
    layout->addWidget(m_grid, 1);
    m_cell->setObjectName(names.cell);
    m_cell->setReadOnly(true);
    m_cell->setMaximumHeight(90);
    layout->addWidget(m_cell);

    connect(m_filter, &QComboBox::currentIndexChanged, this, &ErrorLogPage::applyFilters);
    connect(m_files, &QComboBox::currentIndexChanged, this, &ErrorLogPage::applyFilters);
}

// The model is a member and dies before the QWidget base deletes the grid, so the grid has to let
// go of it first.
ErrorLogPage::~ErrorLogPage()
{
    release();
}

// The grid is detached before the model is destroyed. A second call, such as the destructor's
// after an explicit one, finds nothing left to do. adjustColumns must not run afterwards, because
// it uses the model without a check.
void ErrorLogPage::release()
{
    m_grid->setModel(nullptr);
    m_model.reset();
}

void ErrorLogPage::adjustColumns()
{
    // The file and the message are what the user reads; the solution takes the rest.
    static const QHash<QString, int> widths
        = { { u"SEQ"_s, 50 }, { u"STATUS"_s, 30 }, { u"TIPO"_s, 220 }, { u"ID"_s, 120 }, { u"ERRO"_s, 360 } };
    for (int column = 0; column < m_model->columnCount(); ++column) {
        platform::data::Field *field = m_model->field(column);
        // Clears the delegate of an earlier pass, since the column may have held STATUS before the
        // reset and hold another field now.
        m_grid->setItemDelegateForColumn(column, nullptr);
        // A column without a field gets an empty name, which matches none of the names below, so
        // `field` is not dereferenced when it is null.
        const QString fieldName = field ? field->fieldName() : QString();
        if (fieldName == u"STATUS") {
            field->setDisplayLabel(u"..."_s);
            m_grid->setItemDelegateForColumn(column, m_status);
            // The status picture leads the row, before the sequence.
            m_grid->horizontalHeader()->moveSection(m_grid->horizontalHeader()->visualIndex(column), 0);
        } else if (fieldName == u"ID") {
            field->setDisplayLabel(u"CHAVE"_s);
        } else if (fieldName == u"SOLUCAO") {
            field->setDisplayLabel(u"SOLUÇÃO"_s);
        }
        if (widths.contains(fieldName))
            m_grid->setColumnWidth(column, widths.value(fieldName));
    }
}

void ErrorLogPage::addFileWithErrors(const QString &file)
{
    // findText compares the whole text and its case by default, so two spellings of a name that
    // differ only in case become two entries.
    if (m_files->findText(file) < 0)
        m_files->addItem(file);
}

void ErrorLogPage::clearFilesWithErrors()
{
    m_files->setCurrentIndex(0);
    while (m_files->count() > 1)
        m_files->removeItem(m_files->count() - 1);
}

void ErrorLogPage::applyFilters()
{
    if (!m_errors->active())
        return;
    // The filter is off while its text changes and comes back on only for a text that is not
    // empty, so an empty text shows the whole list.
    m_errors->setFiltered(false);
    const QString filter = FiltroLogErros(m_filter->currentText(), m_files->currentText());
    m_errors->setFilterText(filter);
    m_errors->setFiltered(!filter.isEmpty());
}

void ErrorLogPage::showCurrentCell()
{
    const QModelIndex index = m_grid->currentIndex();
    m_cell->setPlainText(index.isValid() ? index.data().toString() : QString());
}

// --- FileListPage ---

FileListPage::FileListPage(const QList<QCheckBox *> &groups, int columnWidth, QWidget *parent)
    : QWidget(parent)
    , m_groups(groups)
    , m_list(new QListWidget)
    , m_noGroupLeft(namedLabel(u"lblSemPermissao"_s))
    , m_checkAll(new QCheckBox(u"Marcar/Desmarcar Todos."_s))
{
    setObjectName(u"TabEscolha"_s);
    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(u"Grupos de Arquivos"_s);
    auto *boxes = new QHBoxLayout(box);
    for (QCheckBox *group : groups)
        boxes->addWidget(group);
    boxes->addStretch();
    m_noGroupLeft->setStyleSheet(u"color: #B00000; font-weight: bold;"_s);
    // The hidden state doubles as the answer of noGroupLeftReason(), so the label must start
    // hidden for the reason to be empty until explainNoGroupLeft has run.
    m_noGroupLeft->hide();
    boxes->addWidget(m_noGroupLeft);
    layout->addWidget(box);
    m_list->setObjectName(u"CheckXML"_s);
    // Columns filled top to bottom.
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setGridSize(QSize(columnWidth, 22));
    layout->addWidget(m_list, 1);
    // The box starts checked while fill() adds the files unchecked, so the two agree only after
    // checkAll().
    m_checkAll->setChecked(true);
    layout->addWidget(m_checkAll);
}

void FileListPage::fill(const QStringList &files)
{
    m_list->clear();
    for (const QString &file : files) {
        // Giving the list to the constructor appends the item and makes the list its owner;
        // clear() above deletes the items of the earlier fill.
        auto *item = new QListWidgetItem(file, m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

int FileListPage::checkedCount() const
{
    int checked = 0;
    for (int index = 0; index < m_list->count(); ++index)
        checked += m_list->item(index)->checkState() == Qt::Checked ? 1 : 0;
    return checked;
}

void FileListPage::checkAll()
{
    const bool check = m_checkAll->isChecked();
    for (int index = 0; index < m_list->count(); ++index) {
        QListWidgetItem *item = m_list->item(index);
        if (ArquivoBloqueado(item->text())) {
            // Nothing here enables an item again, so a file once found blocked stays disabled
            // until fill() creates its item anew.
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
            item->setCheckState(Qt::Unchecked);
        } else {
            item->setCheckState(check ? Qt::Checked : Qt::Unchecked);
        }
    }
}

void FileListPage::explainNoGroupLeft(const QString &login)
{
    // With an empty group list none_of is true, so the reason shows then as well. A box also
    // counts as disabled while a widget that contains it is disabled.
    const bool none
        = std::none_of(m_groups.begin(), m_groups.end(), [](const QCheckBox *group) { return group->isEnabled(); });
    m_noGroupLeft->setText(login.trimmed().isEmpty()
            ? u"Sessão sem usuário: abra o programa pelo sistema de contabilidade para gerar os arquivos."_s
            : u"O usuário %1 não tem permissão para gerar estes arquivos."_s.arg(login.trimmed()));
    m_noGroupLeft->setVisible(none);
}

QString FileListPage::noGroupLeftReason() const
{
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false while
    // another tab is in front, and the reason would get lost just when a refusal is shown from
    // there.
    return m_noGroupLeft->isHidden() ? QString() : m_noGroupLeft->text();
}

} // namespace sigfis
