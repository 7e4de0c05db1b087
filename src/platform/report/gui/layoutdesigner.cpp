/*
 * Lets the user edit a copy of a report layout on a canvas of its bands, in a tree and in a
 * property form. The three views are filled from m_layout and tied together by m_selected, which
 * holds a name and not a pointer, because undo replaces the layout. An edit keeps the state from
 * before it, changes m_layout and then has rebuild() draw the views again. While the views are
 * being filled, m_updating silences their signals, which would otherwise come back as edits or
 * selections. On leaving, done() asks about unsaved changes, found by comparing the written form
 * of the layout.
 */
#include "layoutdesigner.h"

#include "platform/data/dataset.h"
#include "platform/report/fonts.h"
#include "platform/report/layoutformat.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStyleOptionGraphicsItem>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace platform::report {

namespace {

// The scale between the layout's millimetres and scene units, used in both directions: a component
// 40 mm wide is drawn 160 units wide, and a drag of 8 units is stored as 2 mm.
constexpr double pixelsPerMillimetre = 4;
constexpr int undoDepth = 50;
constexpr double handle = 6; // pixels of the resize corner

QRectF toScene(const QRectF &millimetres)
{
    return QRectF(millimetres.topLeft() * pixelsPerMillimetre, millimetres.size() * pixelsPerMillimetre);
}

// Searches depth first and takes out the first match with everything inside it. The return right
// after removeAt matters, since the positions in the list have moved; true also stops the callers
// further up from looking on.
bool removeComponent(QList<Component> &components, const QString &name)
{
    for (qsizetype i = 0; i < components.size(); ++i) {
        if (components[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            components.removeAt(i);
            return true;
        }
        if (removeComponent(components[i].children, name))
            return true;
    }
    return false;
}

// A component holds itself as well as its descendants, which openHidden() relies on to open a
// hidden component that is itself selected.
bool holds(const Component &component, const QString &name)
{
    if (component.name.compare(name, Qt::CaseInsensitive) == 0)
        return true;
    return std::any_of(component.children.begin(), component.children.end(),
        [&name](const Component &child) { return holds(child, name); });
}

QString caption(const Component &component)
{
    switch (component.type) {
    case ComponentType::Label:
    case ComponentType::Memo:
        return component.field.isEmpty() ? component.text : component.field;
    case ComponentType::DataText:
    case ComponentType::Variable:
        return component.field;
    case ComponentType::SystemVariable:
        return QStringLiteral("[sistema]");
    default:
        return component.name;
    }
}

} // namespace

// A component on the canvas: dragged to move it, dragged by its lower right corner to size it.
class ComponentItem : public QGraphicsRectItem
{
public:
    // A region is named by its parts; a hidden one is drawn as its outline, or whole and over what lies beneath it
    // when `open`.
    ComponentItem(LayoutDesigner &designer, const Component &component, bool open, QGraphicsItem *parent)
        : QGraphicsRectItem(QRectF(QPointF(0, 0), component.rect.size() * pixelsPerMillimetre), parent)
        , m_designer(designer)
        , m_name(component.name)
        , m_caption(
              component.type == ComponentType::Region && !component.children.isEmpty() ? QString() : caption(component))
        , m_font(resolveFont(component.font))
    {
        setPos(component.rect.topLeft() * pixelsPerMillimetre);
        setFlags(ItemIsMovable | ItemIsSelectable);
        setPen(QPen(component.visible ? QColor(90, 90, 90) : QColor(200, 120, 120), 0, Qt::DashLine));
        // A colour of its own comes first. Without one, a hidden component that is open is filled
        // with white to cover what shares its place, and the others stay transparent.
        setBrush(component.background.isValid() ? QBrush(component.background)
                : !component.visible && open    ? QBrush(Qt::white)
                                                : QBrush(Qt::NoBrush));
        // A hidden component drawn whole lies over the ones in its place; as an outline, under them, so that a
        // click on a shown component picks that one.
        if (!component.visible)
            setZValue(open ? 1 : -1);
        setToolTip(component.name);
        // Key 0 holds the name on components and bands alike: the scene's selection handler and
        // select() find items by it.
        setData(0, component.name);
        // Text shown at the canvas scale (points at 96 dpi over 4 px per millimetre).
        m_font.setPointSizeF(component.font.size * pixelsPerMillimetre * 25.4 / 72 / (96.0 / 72));
    }

    QString name() const { return m_name; }

protected:
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        QGraphicsRectItem::paint(painter, option, widget);
        painter->setFont(m_font);
        painter->setPen(Qt::black);
        painter->drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_caption);
        if (isSelected()) {
            painter->fillRect(QRectF(rect().bottomRight() - QPointF(handle, handle), QSizeF(handle, handle)), Qt::blue);
            painter->setPen(QPen(Qt::blue, 0));
            painter->drawRect(rect());
        }
    }

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        const QPointF corner = rect().bottomRight();
        // Read before the base class handles the press and selects the item, so the click that
        // selects a component does not resize it. The reach of 12 counts x and y together, which
        // just covers the drawn 6 by 6 square: its far corner lies 6 + 6 away.
        m_resizing = isSelected() && (corner - event->pos()).manhattanLength() <= 2 * handle;
        m_start = QRectF(pos(), rect().size());
        m_pressed = event->pos();
        QGraphicsRectItem::mousePressEvent(event);
    }

    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override
    {
        if (m_resizing) {
            // The item's position does not change while it is resized, so the mouse in item
            // coordinates can be compared with the point pressed: from 160 by 20, a drag of 10 and
            // 4 gives 170 by 24.
            const QPointF size = QPointF(m_start.width(), m_start.height()) + event->pos() - m_pressed;
            setRect(QRectF(0, 0, qMax(2.0, size.x()), qMax(2.0, size.y())));
            return;
        }
        QGraphicsRectItem::mouseMoveEvent(event);
    }

    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override
    {
        QGraphicsRectItem::mouseReleaseEvent(event);
        const QRectF now(pos(), rect().size());
        m_resizing = false;
        if (now != m_start) {
            const QRectF millimetres(now.topLeft() / pixelsPerMillimetre, now.size() / pixelsPerMillimetre);
            m_designer.itemMoved(m_name, millimetres);
        }
    }

private:
    LayoutDesigner &m_designer;
    // The name and not a pointer to the component: undo and edits replace the lists it lives in,
    // while the items stay until the next rebuild.
    QString m_name;
    QString m_caption;
    QFont m_font;
    bool m_resizing = false;
    QRectF m_start;
    QPointF m_pressed;
};

// The written form of the layout as it came in is kept for changed(). The widgets must exist
// before rebuild() fills them, and the geometry is restored last; with none stored, the restore
// does nothing.
LayoutDesigner::LayoutDesigner(const Layout &layout, QWidget *parent)
    : QDialog(parent)
    , m_layout(layout)
    , m_original(writeLayout(layout))
{
    setObjectName(QStringLiteral("LayoutDesigner"));
    setWindowTitle(QStringLiteral("Editor de Layout"));
    buildUi();
    rebuild();
    QSettings settings;
    settings.beginGroup(QStringLiteral("EditorLayout"));
    restoreGeometry(settings.value(QStringLiteral("geometria")).toByteArray());
}

LayoutDesigner::~LayoutDesigner()
{
    // The widget's children go after this class's part of the object: the scene and the tree report the removal of
    // their items as selection changes, and the dialog's hiding takes the focus from a property field, which then
    // reports its edit. None of those handlers may run on what is already gone.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

void LayoutDesigner::buildUi()
{
    auto *root = new QVBoxLayout(this);
    root->addLayout(buildToolBar());
    auto *splitter = new QSplitter(this);
    // The splitter's parts take their index from the order of these calls: trees 0, page 1,
    // properties 2. The stretch factor for 1 gives the page the extra width of a larger window.
    buildTrees(*splitter);
    buildPageView(*splitter);
    buildProperties(*splitter);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({ 200, 760, 400 });
    root->addWidget(splitter, 1);
}

QHBoxLayout *LayoutDesigner::buildToolBar()
{
    auto *bar = new QHBoxLayout;
    auto tool = [&](const QString &name, const QString &text, auto slot) {
        auto *button = new QToolButton(this);
        button->setObjectName(name);
        button->setText(text);
        connect(button, &QToolButton::clicked, this, slot);
        bar->addWidget(button);
        return button;
    };
    tool(QStringLiteral("btnTexto"), QStringLiteral("Texto"), [this] { addComponent(ComponentType::Label); });
    tool(QStringLiteral("btnCampo"), QStringLiteral("Campo"), [this] { addComponent(ComponentType::DataText); });
    tool(QStringLiteral("btnMemo"), QStringLiteral("Memo"), [this] { addComponent(ComponentType::Memo); });
    tool(QStringLiteral("btnLinha"), QStringLiteral("Linha"), [this] { addComponent(ComponentType::Line); });
    tool(QStringLiteral("btnForma"), QStringLiteral("Forma"), [this] { addComponent(ComponentType::Shape); });
    tool(QStringLiteral("btnVariavel"), QStringLiteral("Variável"),
        [this] { addComponent(ComponentType::SystemVariable); });
    tool(QStringLiteral("btnSoma"), QStringLiteral("Soma"), [this] { addComponent(ComponentType::Variable); });
    tool(QStringLiteral("btnImagem"), QStringLiteral("Imagem"), [this] { addComponent(ComponentType::Image); });
    tool(QStringLiteral("btnRegiao"), QStringLiteral("Região"), [this] { addComponent(ComponentType::Region); });
    tool(QStringLiteral("btnSubrelatorio"), QStringLiteral("Sub-relatório"),
        [this] { addComponent(ComponentType::Subreport); });
    tool(QStringLiteral("btnGrupo"), QStringLiteral("Grupo"), [this] { addGroup(QString()); });
    bar->addSpacing(16);
    tool(QStringLiteral("btnExcluir"), QStringLiteral("Excluir"), [this] { deleteSelected(); });
    tool(QStringLiteral("btnDesfazer"), QStringLiteral("Desfazer"), [this] { undo(); });
    bar->addStretch(1);
    auto *save = new QPushButton(QStringLiteral("Salvar"), this);
    save->setObjectName(QStringLiteral("btnSalvar"));
    auto *close = new QPushButton(QStringLiteral("Fechar"), this);
    close->setObjectName(QStringLiteral("btnFechar"));
    // Enter in a property field commits the field: no button of the designer is the dialog's default.
    for (QPushButton *button : { save, close })
        button->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(save);
    bar->addWidget(close);
    return bar;
}

// The tree of bands and components over the tree of the pipelines' fields.
void LayoutDesigner::buildTrees(QSplitter &splitter)
{
    auto *trees = new QSplitter(Qt::Vertical, &splitter);
    m_tree = new QTreeWidget(trees);
    m_tree->setObjectName(QStringLiteral("tvComponentes"));
    m_fields = new QTreeWidget(trees);
    m_fields->setObjectName(QStringLiteral("tvCampos"));
    m_fields->setHeaderLabels({ QStringLiteral("Campos") });
    connect(m_fields, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (item && item->parent())
            fieldChosen(item->parent()->text(0), item->text(0));
    });
    m_tree->setHeaderLabels({ QStringLiteral("Bandas e componentes") });
    // fillTree() clears the tree and sets its current item, which fires this signal as well;
    // m_updating keeps that from becoming a new selection.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item && !m_updating)
            select(item->data(0, Qt::UserRole).toString());
    });
}

void LayoutDesigner::buildPageView(QSplitter &splitter)
{
    m_scene = new QGraphicsScene(this);
    connect(m_scene, &QGraphicsScene::selectionChanged, this, [this] {
        if (m_updating)
            return;
        const QList<QGraphicsItem *> items = m_scene->selectedItems();
        if (!items.isEmpty())
            select(items.first()->data(0).toString());
    });
    m_view = new QGraphicsView(m_scene, &splitter);
    m_view->setObjectName(QStringLiteral("gvPagina"));
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->setBackgroundBrush(palette().color(QPalette::Dark));
}

// The editors made here all end in applyProperties(), which reads the whole form rather than the
// one field that changed. Spin boxes and check boxes also signal when code sets them, so whoever
// fills the form must hold m_updating; setting the text of a line edit or the index of a combo box
// does not fire the signals connected here.
void LayoutDesigner::buildProperties(QSplitter &splitter)
{
    // The property editor scrolls: it is taller than a small screen.
    auto *scroll = new QScrollArea(&splitter);
    scroll->setObjectName(QStringLiteral("saPropriedades"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *properties = new QWidget(scroll);
    scroll->setWidget(properties);
    auto *form = new QFormLayout(properties);
    auto line = [&](const QString &name) {
        auto *edit = new QLineEdit(properties);
        edit->setObjectName(name);
        connect(edit, &QLineEdit::editingFinished, this, [this] { applyProperties(); });
        return edit;
    };
    auto number = [&](const QString &name, double maximum) {
        auto *spin = new QDoubleSpinBox(properties);
        spin->setObjectName(name);
        spin->setDecimals(1);
        spin->setRange(0, maximum);
        spin->setSuffix(QStringLiteral(" mm"));
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this] { applyProperties(); });
        return spin;
    };
    auto check = [&](const QString &name, const QString &text) {
        auto *box = new QCheckBox(text, properties);
        box->setObjectName(name);
        connect(box, &QCheckBox::toggled, this, [this] { applyProperties(); });
        return box;
    };
    m_name = new QLabel(properties);
    m_text = line(QStringLiteral("edTexto"));
    m_pipeline = line(QStringLiteral("edPipeline"));
    m_field = line(QStringLiteral("edCampo"));
    m_mask = line(QStringLiteral("edMascara"));
    m_fontFamily = line(QStringLiteral("edFonte"));
    m_fontSize = number(QStringLiteral("edTamanhoFonte"), 96);
    m_fontSize->setSuffix(QStringLiteral(" pt"));
    m_bold = check(QStringLiteral("ckNegrito"), QStringLiteral("Negrito"));
    m_italic = check(QStringLiteral("ckItalico"), QStringLiteral("Itálico"));
    m_alignment = new QComboBox(properties);
    m_alignment->setObjectName(QStringLiteral("cbAlinhamento"));
    // The Qt flag travels as the item's data and not as its index, so applyProperties() reads it
    // from currentData(); an alignment that is not listed shows as the first item.
    m_alignment->addItem(QStringLiteral("Esquerda"), int(Qt::AlignLeft));
    m_alignment->addItem(QStringLiteral("Centro"), int(Qt::AlignHCenter));
    m_alignment->addItem(QStringLiteral("Direita"), int(Qt::AlignRight));
    m_alignment->addItem(QStringLiteral("Justificado"), int(Qt::AlignJustify));
    connect(m_alignment, &QComboBox::activated, this, [this] { applyProperties(); });
    m_x = number(QStringLiteral("edX"), 2000);
    m_y = number(QStringLiteral("edY"), 2000);
    m_width = number(QStringLiteral("edLargura"), 2000);
    m_height = number(QStringLiteral("edAltura"), 2000);
    m_visible = check(QStringLiteral("ckVisivel"), QStringLiteral("Visível"));
    m_color = line(QStringLiteral("edCorFonte"));
    m_wordWrap = check(QStringLiteral("ckQuebraLinha"), QStringLiteral("Quebra de linha"));
    m_stretch = check(QStringLiteral("ckEstica"), QStringLiteral("Estica com o texto"));
    auto combo = [&](const QString &name, const QStringList &items) {
        auto *box = new QComboBox(properties);
        box->setObjectName(name);
        box->addItems(items);
        connect(box, &QComboBox::activated, this, [this] { applyProperties(); });
        return box;
    };
    // fillProperties() and applyProperties() cast between the index and SystemVariableType, so the
    // items must stand in the order of its values; the calculations below follow CalcType in the
    // same way.
    m_systemVariable = combo(QStringLiteral("cbVariavelSistema"),
        { QStringLiteral("Página"), QStringLiteral("Total de páginas"), QStringLiteral("Página N de M"),
            QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Data e hora") });
    m_calc = combo(QStringLiteral("cbCalculo"), { QStringLiteral("Soma"), QStringLiteral("Contagem") });
    m_reset = line(QStringLiteral("edZeraNoGrupo"));
    m_masterField = line(QStringLiteral("edCampoMestre"));
    m_linkField = line(QStringLiteral("edCampoLigacao"));
    m_bandHeight = number(QStringLiteral("edAlturaBanda"), 2000);
    m_groupField = line(QStringLiteral("edCampoQuebra"));
    m_groupNewPage = check(QStringLiteral("ckNovaPagina"), QStringLiteral("Cada grupo em nova página"));
    m_groupKeepTogether = check(QStringLiteral("ckMantemJunto"), QStringLiteral("Manter o grupo junto"));
    m_pageWidth = number(QStringLiteral("edLarguraPagina"), 2000);
    m_pageHeight = number(QStringLiteral("edAlturaPagina"), 2000);
    m_orientation = combo(QStringLiteral("cbOrientacao"), { QStringLiteral("Retrato"), QStringLiteral("Paisagem") });
    const char *marginNames[] = { "edMargemEsquerda", "edMargemSuperior", "edMargemDireita", "edMargemInferior" };
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = number(QString::fromLatin1(marginNames[i]), 200);
        // Two decimals in place of one, so that a margin of 12.72 mm does not come back from the
        // form as 12.7.
        m_margins[i]->setDecimals(2);
    }
    addPropertyRows(*form);
}

void LayoutDesigner::addPropertyRows(QFormLayout &form)
{
    form.addRow(QStringLiteral("Nome"), m_name);
    form.addRow(QStringLiteral("Texto"), m_text);
    form.addRow(QStringLiteral("Pipeline"), m_pipeline);
    form.addRow(QStringLiteral("Campo"), m_field);
    form.addRow(QStringLiteral("Máscara"), m_mask);
    form.addRow(QStringLiteral("Fonte"), m_fontFamily);
    form.addRow(QStringLiteral("Tamanho"), m_fontSize);
    form.addRow(QString(), m_bold);
    form.addRow(QString(), m_italic);
    form.addRow(QStringLiteral("Alinhamento"), m_alignment);
    form.addRow(QStringLiteral("Esquerda"), m_x);
    form.addRow(QStringLiteral("Topo"), m_y);
    form.addRow(QStringLiteral("Largura"), m_width);
    form.addRow(QStringLiteral("Altura"), m_height);
    form.addRow(QString(), m_visible);
    form.addRow(QStringLiteral("Cor da fonte"), m_color);
    form.addRow(QString(), m_wordWrap);
    form.addRow(QString(), m_stretch);
    form.addRow(QStringLiteral("Variável do sistema"), m_systemVariable);
    form.addRow(QStringLiteral("Cálculo"), m_calc);
    form.addRow(QStringLiteral("Zera no grupo"), m_reset);
    form.addRow(QStringLiteral("Campo do sub-relatório"), m_masterField);
    form.addRow(QStringLiteral("Igual ao campo"), m_linkField);
    form.addRow(QStringLiteral("Altura da banda"), m_bandHeight);
    form.addRow(QStringLiteral("Quebra pelo campo"), m_groupField);
    form.addRow(QString(), m_groupNewPage);
    form.addRow(QString(), m_groupKeepTogether);
    form.addRow(QStringLiteral("Largura da página"), m_pageWidth);
    form.addRow(QStringLiteral("Altura da página"), m_pageHeight);
    form.addRow(QStringLiteral("Orientação"), m_orientation);
    form.addRow(QStringLiteral("Margem esquerda"), m_margins[0]);
    form.addRow(QStringLiteral("Margem superior"), m_margins[1]);
    form.addRow(QStringLiteral("Margem direita"), m_margins[2]);
    form.addRow(QStringLiteral("Margem inferior"), m_margins[3]);
}

// Draws the scene anew and then fills the tree and the form. The old items are deleted, so it may
// not be called straight from an item's or the scene's own event: those callers queue it.
// m_updating covers the whole run, because clearing the scene and selecting items both report a
// selection change.
void LayoutDesigner::rebuild()
{
    m_updating = true;
    m_scene->clear();
    const double width = m_layout.page.size.width() - m_layout.page.margins.left() - m_layout.page.margins.right();
    double top = 0;
    // Components shown one instead of another share their place (the fixed signature block and the signature
    // regions): a hidden one is drawn whole only while the selection is in it.
    const QString open = openHidden();
    std::function<void(const QList<Component> &, QGraphicsItem *)> addItems
        = [&](const QList<Component> &components, QGraphicsItem *parent) {
              for (const Component &component : components) {
                  const bool opened = component.name.compare(open, Qt::CaseInsensitive) == 0;
                  auto *item = new ComponentItem(*this, component, opened, parent);
                  if (!parent)
                      m_scene->addItem(item);
                  if (component.name.compare(m_selected, Qt::CaseInsensitive) == 0)
                      item->setSelected(true);
                  // The parts of a hidden component that is not open are left out of the scene;
                  // they can be picked in the tree, not on the page.
                  if (component.visible || opened)
                      addItems(component.children, item);
              }
          };
    for (Band *band : m_layout.bands()) {
        // A band lower than 4 mm is still drawn 4 high so that it can be seen and clicked; its
        // stored height is untouched. Bands are stacked 3 mm apart: heights 20, 2 and 5 start at
        // 0, 23 and 30.
        const double height = qMax(band->height, 4.0);
        auto *area = m_scene->addRect(toScene(QRectF(0, top, width, height)), QPen(QColor(160, 160, 160), 0),
            band->visible ? QBrush(Qt::white) : QBrush(QColor(235, 235, 235)));
        area->setData(0, band->name);
        area->setFlag(QGraphicsItem::ItemIsSelectable);
        if (band->name.compare(m_selected, Qt::CaseInsensitive) == 0)
            area->setSelected(true);
        auto *label = m_scene->addSimpleText(band->name);
        label->setPos(toScene(QRectF(0, top, 1, 1)).topLeft() + QPointF(-120, 0));
        label->setBrush(Qt::white);
        // Components hang from their band so that their positions stay relative to it.
        auto *origin = new QGraphicsRectItem(QRectF(), area);
        // The band's own item sits at 0, 0 with the offset in its rectangle, so without this
        // shifted parent the components of lower bands would be drawn from the top of the page.
        origin->setPos(toScene(QRectF(0, top, 0, 0)).topLeft());
        origin->setPen(Qt::NoPen);
        addItems(band->components, origin);
        top += height + 3;
    }
    m_scene->setSceneRect(m_scene->itemsBoundingRect().adjusted(-10, -10, 10, 10));
    fillTree();
    fillProperties();
    m_updating = false;
}

void LayoutDesigner::setPipelines(const Pipelines &pipelines)
{
    m_fields->clear();
    for (const QString &name : pipelines.names()) {
        const platform::data::Dataset *dataset = pipelines.find(name);
        auto *item = new QTreeWidgetItem(m_fields, { name });
        // An open dataset's fields; a closed one's stored columns.
        QStringList fields;
        for (int i = 0; i < dataset->fieldCount(); ++i)
            fields.append(dataset->field(i).fieldName());
        if (fields.isEmpty()) {
            for (const platform::data::FieldDef &definition : dataset->fieldDefs())
                fields.append(definition.name);
        }
        for (const QString &field : std::as_const(fields))
            new QTreeWidgetItem(item, { field });
    }
    m_fields->expandAll();
}

void LayoutDesigner::fieldChosen(const QString &pipeline, const QString &field)
{
    // The component is tried first: selectedGroup() also answers for a component inside a group
    // header or footer, and the field would then go to the group's break instead.
    if (Component *component = selectedComponent()) {
        // The layout's own pipeline need not be named.
        const bool own = component->pipeline.isEmpty() && pipeline.compare(m_layout.pipeline, Qt::CaseInsensitive) == 0;
        m_updating = true;
        // With Vendas as the layout's pipeline, a field of Vendas leaves an empty pipeline box
        // empty, while a field of Clientes writes Clientes into it; a pipeline the component
        // already names is overwritten.
        if (!own)
            m_pipeline->setText(pipeline);
        m_field->setText(field);
        m_updating = false;
    } else if (selectedGroup()) {
        m_groupField->setText(field);
    } else {
        return;
    }
    // setText() does not fire editingFinished, so the new text has to be applied by hand.
    applyProperties();
}

// Sets no guard of its own: rebuild() and select() call it with m_updating set, without which
// clearing the tree and setting its current item would call select() again.
void LayoutDesigner::fillTree()
{
    // The tree keeps its place: the selection is brought into view only when it is out of it.
    const int scrolled = m_tree->verticalScrollBar()->value();
    m_tree->clear();
    std::function<void(const QList<Component> &, QTreeWidgetItem *)> addChildren
        = [&](const QList<Component> &components, QTreeWidgetItem *parent) {
              for (const Component &component : components) {
                  auto *item = new QTreeWidgetItem(parent, { component.name });
                  item->setData(0, Qt::UserRole, component.name);
                  if (component.name.compare(m_selected, Qt::CaseInsensitive) == 0)
                      m_tree->setCurrentItem(item);
                  addChildren(component.children, item);
              }
          };
    for (Band *band : m_layout.bands()) {
        auto *item = new QTreeWidgetItem(m_tree, { band->name });
        item->setData(0, Qt::UserRole, band->name);
        if (band->name.compare(m_selected, Qt::CaseInsensitive) == 0)
            m_tree->setCurrentItem(item);
        addChildren(band->components, item);
    }
    m_tree->expandAll();
    m_tree->verticalScrollBar()->setValue(scrolled);
    if (QTreeWidgetItem *current = m_tree->currentItem())
        m_tree->scrollToItem(current);
}

// Null without a selection, or when the name is not a component's. The pointer leads into m_layout
// and must not be kept across remember() or undo(); look it up again.
Component *LayoutDesigner::selectedComponent()
{
    return m_selected.isEmpty() ? nullptr : m_layout.component(m_selected);
}

// The selected band or, for a component, the band it lies in. Because of the second case the
// band's height and the group's settings can be edited while a component is selected.
Band *LayoutDesigner::selectedBand()
{
    if (m_selected.isEmpty())
        return nullptr;
    if (Band *band = m_layout.band(m_selected))
        return band;
    return m_layout.bandOf(m_selected);
}

// Compares addresses, which works because selectedBand() returns a pointer into this same
// m_layout; the header and the footer both lead to their group.
Group *LayoutDesigner::selectedGroup()
{
    Band *band = selectedBand();
    for (Group &group : m_layout.groups) {
        if (band == &group.header || band == &group.footer)
            return &group;
    }
    return nullptr;
}

// The old state of m_updating is put back at the end instead of false, since rebuild() and
// select() are still inside their own guarded part when they call this.
void LayoutDesigner::fillProperties()
{
    const bool updating = m_updating;
    m_updating = true;
    const Component *component = selectedComponent();
    const Band *band = selectedBand();
    for (QWidget *editor : std::initializer_list<QWidget *> { m_text, m_pipeline, m_field, m_mask, m_fontFamily,
             m_fontSize, m_bold, m_italic, m_alignment, m_x, m_y, m_width, m_height })
        editor->setEnabled(component != nullptr);
    m_visible->setEnabled(component || band);
    m_bandHeight->setEnabled(band != nullptr);
    const bool texts = component && component->type != ComponentType::Line && component->type != ComponentType::Shape
        && component->type != ComponentType::Image && component->type != ComponentType::Region
        && component->type != ComponentType::Subreport;
    m_color->setEnabled(texts);
    m_wordWrap->setEnabled(texts);
    m_stretch->setEnabled(texts);
    m_systemVariable->setEnabled(component && component->type == ComponentType::SystemVariable);
    m_calc->setEnabled(component && component->type == ComponentType::Variable);
    m_reset->setEnabled(component && component->type == ComponentType::Variable);
    const bool subreport = component && component->type == ComponentType::Subreport;
    m_masterField->setEnabled(subreport);
    m_linkField->setEnabled(subreport);
    const Group *group = selectedGroup();
    m_groupField->setEnabled(group != nullptr);
    m_groupNewPage->setEnabled(group != nullptr);
    m_groupKeepTogether->setEnabled(group != nullptr);
    m_groupField->setText(group ? group->field : QString());
    m_groupNewPage->setChecked(group && group->newPage);
    m_groupKeepTogether->setChecked(group && group->keepTogether);
    m_pageWidth->setValue(m_layout.page.size.width());
    m_pageHeight->setValue(m_layout.page.size.height());
    m_orientation->setCurrentIndex(m_layout.page.size.width() > m_layout.page.size.height() ? 1 : 0);
    const double margins[] = { m_layout.page.margins.left(), m_layout.page.margins.top(), m_layout.page.margins.right(),
        m_layout.page.margins.bottom() };
    for (int i = 0; i < 4; ++i)
        m_margins[i]->setValue(margins[i]);
    m_name->setText(m_selected);
    if (component) {
        m_text->setText(component->text);
        // A subreport's pipeline is kept in its inner layout, not on the component;
        // applyProperties() moves the text back there.
        m_pipeline->setText(subreport && component->subreport ? component->subreport->pipeline : component->pipeline);
        m_field->setText(component->field);
        m_color->setText(component->font.color.name());
        m_wordWrap->setChecked(component->wordWrap);
        m_stretch->setChecked(component->stretch);
        m_systemVariable->setCurrentIndex(int(component->systemVariable));
        m_calc->setCurrentIndex(int(component->calc));
        m_reset->setText(component->resetGroup);
        m_masterField->setText(component->masterField);
        m_linkField->setText(component->linkField);
        m_mask->setText(component->mask);
        m_fontFamily->setText(component->font.family);
        m_fontSize->setValue(component->font.size);
        m_bold->setChecked(component->font.bold);
        m_italic->setChecked(component->font.italic);
        const Qt::Alignment horizontal = component->alignment & (Qt::AlignHorizontal_Mask);
        m_alignment->setCurrentIndex(qMax(0, m_alignment->findData(int(horizontal))));
        m_x->setValue(component->rect.x());
        m_y->setValue(component->rect.y());
        m_width->setValue(component->rect.width());
        m_height->setValue(component->rect.height());
        m_visible->setChecked(component->visible);
    } else if (band) {
        m_visible->setChecked(band->visible);
    }
    if (band)
        m_bandHeight->setValue(band->height);
    m_updating = updating;
}

// To be called before the change and before any pointer into m_layout is fetched. The copy is kept
// even if no change follows, so callers that may have nothing to do test that first.
void LayoutDesigner::remember()
{
    m_undo.append(m_layout);
    if (m_undo.size() > undoDepth)
        m_undo.removeFirst();
}

// Writes the whole form into m_layout, where component, band, group and page each take their part,
// and then compares the written layouts to learn whether anything changed. So a field left with
// Tab and unchanged adds neither an undo step nor a rebuild.
void LayoutDesigner::applyProperties()
{
    if (m_updating)
        return;
    Layout before = m_layout;
    if (Component *component = selectedComponent()) {
        component->text = m_text->text();
        component->pipeline = m_pipeline->text().trimmed();
        component->field = m_field->text().trimmed();
        component->mask = m_mask->text();
        component->font.family = m_fontFamily->text().trimmed();
        component->font.size = m_fontSize->value();
        component->font.bold = m_bold->isChecked();
        component->font.italic = m_italic->isChecked();
        // The combo box holds only the horizontal part, so the vertical bits are carried over from
        // the component.
        component->alignment
            = Qt::Alignment(m_alignment->currentData().toInt()) | (component->alignment & Qt::AlignVertical_Mask);
        component->rect = QRectF(m_x->value(), m_y->value(), m_width->value(), m_height->value());
        component->visible = m_visible->isChecked();
        if (const QColor color = QColor::fromString(m_color->text().trimmed()); color.isValid())
            component->font.color = color;
        component->wordWrap = m_wordWrap->isChecked();
        component->stretch = m_stretch->isChecked();
        component->systemVariable = SystemVariableType(m_systemVariable->currentIndex());
        component->calc = CalcType(m_calc->currentIndex());
        component->resetGroup = m_reset->text().trimmed();
        if (component->type == ComponentType::Subreport) {
            // The subreport's own pipeline; its layout is replaced, never changed in place.
            auto child = std::make_shared<Layout>(component->subreport ? *component->subreport : Layout());
            // The undo snapshot shares the inner layout through the same pointer, so changing it
            // in place would alter the past as well. The copy gets the pipeline, and the
            // component's own is emptied again.
            child->pipeline = component->pipeline;
            component->pipeline.clear();
            component->subreport = child;
            component->masterField = m_masterField->text().trimmed();
            component->linkField = m_linkField->text().trimmed();
        }
    } else if (Band *band = m_layout.band(m_selected)) {
        // Only for a band that is itself selected; with a component selected the check box speaks
        // for the component, whereas the height below goes to its band either way.
        band->visible = m_visible->isChecked();
    }
    if (Band *band = selectedBand())
        band->height = m_bandHeight->value();
    if (Group *group = selectedGroup()) {
        group->field = m_groupField->text().trimmed();
        group->newPage = m_groupNewPage->isChecked();
        group->keepTogether = m_groupKeepTogether->isChecked();
    }
    // The page: turning it lays the longer side across.
    QSizeF page(m_pageWidth->value(), m_pageHeight->value());
    // The orientation wins over the sizes typed: 210 by 297 set to landscape becomes 297 by 210,
    // and in portrait a width of 300 over a height of 297 is turned to 297 by 300.
    if ((m_orientation->currentIndex() == 1) != (page.width() > page.height()))
        page.transpose();
    const QMarginsF margins(m_margins[0]->value(), m_margins[1]->value(), m_margins[2]->value(), m_margins[3]->value());
    // More than 10 mm must remain between the margins each way, or size and margins are both left
    // as they were. A width of 210 with margins of 100 and 100 is refused, since 210 is not above
    // 210.
    if (page.width() > margins.left() + margins.right() + 10 && page.height() > margins.top() + margins.bottom() + 10) {
        m_layout.page.size = page;
        m_layout.page.margins = margins;
    }
    if (writeLayout(before) == writeLayout(m_layout))
        return;
    m_undo.append(before);
    if (m_undo.size() > undoDepth)
        m_undo.removeFirst();
    // Queued because an editor of the form may still be sending the signal that led here, and
    // rebuild() fills that form again.
    QMetaObject::invokeMethod(
        this, [this] { rebuild(); }, Qt::QueuedConnection);
}

// Returns the outermost hidden component on the way to the selection, or an empty name. For a
// label selected inside a hidden region that lies in a visible one, the outer region holds it but
// is visible, so the search goes on in its children and answers the inner region. If everything on
// the way is visible, the last search finds no child holding the name.
QString LayoutDesigner::openHidden() const
{
    if (m_selected.isEmpty())
        return {};
    std::function<QString(const QList<Component> &)> find = [&](const QList<Component> &components) {
        for (const Component &component : components) {
            if (!holds(component, m_selected))
                continue;
            return component.visible ? find(component.children) : component.name;
        }
        return QString();
    };
    for (const Band *band : m_layout.bands()) {
        const QString name = find(band->components);
        if (!name.isEmpty())
            return name;
    }
    return {};
}

// An unknown name is refused and the selection stays. Otherwise the three views are brought into
// line under m_updating, so marking items and tree rows does not call back here.
bool LayoutDesigner::select(const QString &name)
{
    if (!m_layout.band(name) && !m_layout.component(name))
        return false;
    const QString openBefore = openHidden();
    m_selected = name;
    // Which hidden component is open decides what is drawn, so only a change in that needs a
    // rebuild. It is queued since this may run inside the scene's own signal, and rebuild()
    // deletes the scene's items.
    if (openHidden().compare(openBefore, Qt::CaseInsensitive) != 0)
        QMetaObject::invokeMethod(
            this, [this] { rebuild(); }, Qt::QueuedConnection);
    m_updating = true;
    m_scene->clearSelection();
    for (QGraphicsItem *item : m_scene->items()) {
        if (item->data(0).toString().compare(name, Qt::CaseInsensitive) == 0)
            item->setSelected(true);
    }
    fillTree();
    fillProperties();
    m_updating = false;
    return true;
}

void LayoutDesigner::setSelectedGeometry(const QRectF &rect)
{
    if (selectedComponent())
        itemMoved(m_selected, rect);
}

void LayoutDesigner::itemMoved(const QString &name, const QRectF &rect)
{
    if (!m_layout.component(name))
        return;
    // Snapshot first: pointers taken before the copy would write into the shared snapshot.
    remember();
    Component *component = m_layout.component(name);
    // Held at 0 on the left and at the top only: a drop at -3, 12 is stored as 0, 12. Size and
    // band height are not adjusted.
    component->rect = QRectF(qMax(0.0, rect.x()), qMax(0.0, rect.y()), rect.width(), rect.height());
    m_selected = component->name;
    // The item that reported the move is still handling its mouse event: rebuild afterwards.
    QMetaObject::invokeMethod(
        this, [this] { rebuild(); }, Qt::QueuedConnection);
}

// Takes the lowest free number, so one freed by a deletion is used again. Bands are checked too,
// because the selection knows both by name alone and two equal names could not be told apart.
QString LayoutDesigner::uniqueName(ComponentType type) const
{
    const QString base = componentTypeName(type);
    for (int number = 1;; ++number) {
        const QString name = base + QString::number(number);
        if (!m_layout.component(name) && !m_layout.band(name))
            return name;
    }
}

// Puts the new component at the top level of the selected band, even when a region in it is
// selected, and in the detail band when nothing is.
QString LayoutDesigner::addComponent(ComponentType type)
{
    remember();
    Band *band = selectedBand();
    if (!band)
        band = &m_layout.detail;
    Component component;
    component.type = type;
    component.name = uniqueName(type);
    component.rect = QRectF(2, 0, type == ComponentType::Line ? 60 : 40, type == ComponentType::Line ? 1 : 5);
    component.text = type == ComponentType::Label ? QStringLiteral("Texto") : QString();
    component.wordWrap = type == ComponentType::Memo;
    if (type == ComponentType::Subreport) {
        // Reaches to the right margin: on a page 210 wide with margins of 10, 210 - 10 - 10 - 2
        // gives 188.
        component.rect.setWidth(m_layout.page.size.width() - m_layout.page.margins.left()
            - m_layout.page.margins.right() - component.rect.left());
        auto child = std::make_shared<Layout>();
        child->name = component.name;
        child->page = m_layout.page;
        child->detail.height = 5;
        component.subreport = child;
    } else if (type == ComponentType::Region) {
        component.rect.setSize({ 60, 20 });
    }
    band->components.append(component);
    // The band grows to hold the new component and is not shrunk: a region 20 high in a band of 5
    // makes it 20.
    if (band->height < component.rect.bottom())
        band->height = component.rect.bottom();
    m_selected = component.name;
    rebuild();
    return component.name;
}

QString LayoutDesigner::addGroup(const QString &field)
{
    remember();
    int number = 1;
    // The header's name decides the number, and the group and footer take the same one: with
    // CabGrupo1 present, the next is Grupo2 with CabGrupo2 and RodGrupo2.
    while (m_layout.band(QStringLiteral("CabGrupo%1").arg(number)))
        ++number;
    Group group;
    group.name = QStringLiteral("Grupo%1").arg(number);
    group.field = field;
    group.header.type = BandType::GroupHeader;
    group.header.name = QStringLiteral("CabGrupo%1").arg(number);
    group.header.height = 6;
    group.footer.type = BandType::GroupFooter;
    group.footer.name = QStringLiteral("RodGrupo%1").arg(number);
    // Appended last, it becomes the innermost level, since levels count from the first group.
    m_layout.groups.append(group);
    // Selecting the header turns on the break field's editor, so a group added without a field can
    // be given one by typing or by a double click in the field tree.
    m_selected = group.header.name;
    rebuild();
    return m_selected;
}

// Compared with the text taken in the constructor, so edits that were undone do not count as
// changes.
bool LayoutDesigner::changed() const
{
    return writeLayout(m_layout) != m_original;
}

void LayoutDesigner::deleteSelected()
{
    // Bands and groups are not deleted here: with one selected, nothing happens and no undo step
    // is kept.
    if (!selectedComponent())
        return;
    remember();
    for (Band *band : m_layout.bands()) {
        if (removeComponent(band->components, m_selected))
            break;
    }
    m_selected.clear();
    rebuild();
}

bool LayoutDesigner::undo()
{
    if (m_undo.isEmpty())
        return false;
    // The present state is dropped, so an undo cannot itself be undone. The snapshot may come from
    // before the selected component was added, and then the selection is cleared.
    m_layout = m_undo.takeLast();
    if (!m_layout.band(m_selected) && !m_layout.component(m_selected))
        m_selected.clear();
    rebuild();
    return true;
}

void LayoutDesigner::saveSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("EditorLayout"));
    settings.setValue(QStringLiteral("geometria"), saveGeometry());
}

// For a visible dialog QDialog::closeEvent calls reject() and so done(), which asks about unsaved
// edits; when that is cancelled the dialog stays visible and the event is ignored.
void LayoutDesigner::closeEvent(QCloseEvent *event)
{
    saveSettings();
    QDialog::closeEvent(event);
}

void LayoutDesigner::done(int result)
{
    // Leaving without "Salvar": edits are not lost without a word.
    if (result != QDialog::Accepted && changed()) {
        // Yes turns the result into Accepted, so the caller sees the same as after Salvar; No goes
        // on with the result as it came. Cancel and None return before QDialog::done() and leave
        // the dialog open.
        const platform::ui::Button answer = platform::ui::Dialogs::current().question(
            QStringLiteral("Editor de Layout"), QStringLiteral("Deseja salvar as alterações feitas no layout?"),
            platform::ui::Button::Yes | platform::ui::Button::No | platform::ui::Button::Cancel);
        if (answer == platform::ui::Button::Cancel || answer == platform::ui::Button::None)
            return;
        if (answer == platform::ui::Button::Yes)
            result = QDialog::Accepted;
    }
    saveSettings();
    QDialog::done(result);
}

} // namespace platform::report
