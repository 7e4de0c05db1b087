/*
 * Shows a dataset in a table view with custom painting, sorts it by title clicks and lets one
 * field act as a column of check or radio marks. The delegate and the two headers hold no state of
 * their own beyond a pointer to the grid, which they ask for colours, the current row, the sort
 * order and pictures. A title click replaces the dataset's index, and the header reads the order
 * back from there when painting. Cell clicks and certain keys share one path that changes the mark
 * through the dataset. The pictures are shared between grids.
 */
#include "dbgridconsulta.h"

#include "imagelist.h"
#include "systemcolors.h"

#include <platform/data/dataset.h>
#include <platform/ui/gui/datasetgridbinding.h>

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace controls {

using platform::data::Dataset;
using platform::data::Field;
using platform::data::FieldKind;
using platform::data::FieldType;

namespace {

const QColor fixedColour(0, 155, 155);
const QColor gradientStart(64, 128, 128);
const QColor gradientEnd(83, 166, 167);
const QColor sortedTitle(192, 220, 192);
constexpr int pictureSize = 16;

// The values double as positions in the image list, so they must match the order in which the
// TdmBPL constructor adds the pictures.
enum Picture { Ascending = 0, Descending = 1, CheckMarked = 2, CheckEmpty = 3, RadioMarked = 4, RadioEmpty = 5 };

QPixmap drawPicture(Picture picture)
{
    QPixmap pixmap(pictureSize, pictureSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor ink(0, 0, 128);
    switch (picture) {
    case Ascending:
    case Descending: {
        // A small triangle: down for ascending, up for descending.
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        // The y axis grows downwards: a base at 5 with the tip at 11 points down, a base at 10
        // with the tip at 4 points up.
        const int tip = picture == Ascending ? 11 : 4;
        const int base = picture == Ascending ? 5 : 10;
        const QPoint triangle[] = { QPoint(4, base), QPoint(12, base), QPoint(8, tip) };
        painter.drawPolygon(triangle, 3);
        break;
    }
    case CheckMarked:
    case CheckEmpty:
        painter.setPen(ink);
        painter.setBrush(Qt::white);
        painter.drawRect(2, 2, 11, 11);
        if (picture == CheckMarked) {
            painter.setPen(QPen(QColor(0, 128, 0), 2));
            const QPoint mark[] = { QPoint(4, 8), QPoint(7, 11), QPoint(12, 4) };
            painter.drawPolyline(mark, 3);
        }
        break;
    case RadioMarked:
    case RadioEmpty:
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(ink);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        if (picture == RadioMarked) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            painter.drawEllipse(QRectF(5.5, 5.5, 5, 5));
        }
        break;
    }
    return pixmap;
}

void raisedFrame(QPainter &painter, const QRect &rect)
{
    painter.setPen(colors::clBtnHighlight());
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // The shadow lines come second and so own the two corners they share with the highlight.
    painter.setPen(colors::clBtnShadow());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

// TdmBPL

TdmBPL::TdmBPL()
    : m_images(std::make_unique<ImageList>(pictureSize, pictureSize))
{
    // The order of this list fixes the image indexes; it has to follow the Picture values.
    for (const Picture picture : { Ascending, Descending, CheckMarked, CheckEmpty, RadioMarked, RadioEmpty })
        m_images->add(drawPicture(picture));
}

TdmBPL::~TdmBPL() = default;

std::shared_ptr<TdmBPL> TdmBPL::acquire()
{
    // The weak pointer does not keep the pictures alive. They go when the last holder releases
    // them, and the next call draws them anew.
    static std::weak_ptr<TdmBPL> shared;
    std::shared_ptr<TdmBPL> module = shared.lock();
    if (!module) {
        module.reset(new TdmBPL);
        shared = module;
    }
    return module;
}

// Draws the data cells: stripes, the current row, the focused cell and the check column's pictures.
class GridCellDelegate : public QStyledItemDelegate
{
public:
    explicit GridCellDelegate(TMIRUDBGridConsulta *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // With a closed dataset the cell is left unpainted, and neither of the two drawing
        // callbacks runs.
        if (!m_grid->datasetOpen())
            return;
        const bool currentRow = index.row() == m_grid->currentIndex().row();
        // Stripes count rows from one: row index 0 is odd and takes FCorImpar, index 1 is even and
        // takes FCorPar. The current row's colour replaces the stripe.
        QColor background
            = currentRow ? m_grid->FCorLinha : ((index.row() + 1) % 2 == 1 ? m_grid->FCorImpar : m_grid->FCorPar);
        QColor text = m_grid->palette().color(QPalette::Text);
        const bool selected = option.state & QStyle::State_Selected;
        const bool focused = m_grid->currentIndex() == index && m_grid->hasFocus();
        // Selection or focus outranks both the stripe and the current row colour, and forces black
        // text.
        if (selected || focused) {
            background = m_grid->FCorFoco;
            text = Qt::black;
        }
        // Runs after the default colours are chosen and before anything is painted. It gets the
        // selected and focused states merged into one flag.
        if (m_grid->m_onCellColours)
            m_grid->m_onCellColours(index.row(), selected || focused, background, text);
        painter->fillRect(option.rect, background);

        const Field *checkField = m_grid->CampoCK();
        const Field *shown = m_grid->fieldOf(index.column());
        // The check column is recognised by field name, ignoring case, so it keeps working
        // wherever the column stands.
        if (checkField && shown && shown->fieldName().compare(checkField->fieldName(), Qt::CaseInsensitive) == 0) {
            // Only an exact "S" is a mark; a null, an empty text or a lower-case "s" shows as
            // unmarked.
            const bool marked = index.data(Qt::DisplayRole).toString() == u"S";
            const int picture
                = m_grid->FCheckBox ? (marked ? CheckMarked : CheckEmpty) : (marked ? RadioMarked : RadioEmpty);
            // Centres the 16 pixel picture by stepping back half its width: a cell 100 wide puts
            // it 42 pixels from the left edge.
            const int x = option.rect.left() + int(std::lround(option.rect.width() / 2.0 - 8));
            m_grid->pictures().draw(*painter, x, option.rect.top() + 1, picture);
        } else {
            QStyleOptionViewItem textOption = option;
            // Fills the copy with the model's text, font and alignment; the passed option does not
            // carry the text yet.
            initStyleOption(&textOption, index);
            painter->setPen(text);
            painter->setFont(textOption.font);
            const QRect area = option.rect.adjusted(2, 0, -2, 0);
            painter->drawText(area, int(textOption.displayAlignment | Qt::AlignVCenter) | Qt::TextSingleLine,
                option.fontMetrics.elidedText(textOption.text, Qt::ElideRight, area.width()));
        }
        // Called once the content is painted, so whatever it draws lies over the text or picture
        // but under the edge lines below.
        if (m_grid->m_onDrawColumnCell)
            m_grid->m_onDrawColumnCell(*painter, option.rect, index.column(), selected);

        // A raised inner edge along the bottom and right sides.
        painter->setPen(colors::clBtnShadow());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    }

private:
    TMIRUDBGridConsulta *m_grid;
};

// The title row: white titles on the fixed gradient, the sorted column's title black on green with its marker.
class GridTitleHeader : public QHeaderView
{
public:
    explicit GridTitleHeader(TMIRUDBGridConsulta *grid)
        : QHeaderView(Qt::Horizontal, grid)
        , m_grid(grid)
    {
        // A header created by hand does not accept clicks by default, and without them
        // sectionClicked would not fire and titles would not sort.
        setSectionsClickable(true);
        setHighlightSections(false);
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        // Sections without a visible area can come in as invalid rectangles; there is nothing to
        // draw for them.
        if (!rect.isValid())
            return;
        Qt::SortOrder order = Qt::AscendingOrder;
        const bool sorted = m_grid->isSortColumn(logicalIndex, &order);
        if (sorted) {
            painter->fillRect(rect, sortedTitle);
        } else {
            // The gradient runs straight down the section, since both end points share the same x.
            QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
            gradient.setColorAt(0, gradientStart);
            gradient.setColorAt(1, gradientEnd);
            painter->fillRect(rect, gradient);
        }
        raisedFrame(*painter, rect);

        // Titles are left-aligned; the sort marker follows the title text.
        const QString title = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
        painter->setFont(font());
        painter->setPen(sorted ? QColor(Qt::black) : QColor(Qt::white));
        const QRect area = rect.adjusted(2, 0, -2, 0);
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
        if (sorted) {
            // The marker starts 5 pixels after the measured title. For a title 40 pixels wide that
            // is 47 from the section's left edge, including the 2 pixel margin. Nothing is
            // reserved for it here; widenSortColumn makes the room.
            const int textWidth = fontMetrics().horizontalAdvance(title);
            m_grid->pictures().draw(*painter, area.left() + textWidth + 5, rect.top(),
                order == Qt::AscendingOrder ? Ascending : Descending);
        }
    }

private:
    TMIRUDBGridConsulta *m_grid;
};

// The indicator column: an arrow on the current row.
class GridIndicatorHeader : public QHeaderView
{
public:
    explicit GridIndicatorHeader(TMIRUDBGridConsulta *grid)
        : QHeaderView(Qt::Vertical, grid)
        , m_grid(grid)
    {
        setSectionsClickable(false);
        setFixedWidth(12);
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        painter->fillRect(rect, colors::clBtnFace());
        raisedFrame(*painter, rect);
        // The frame is drawn for each row, the arrow for the current one alone. The grid repaints
        // this header when the current row changes, otherwise an old arrow would stay behind.
        if (logicalIndex != m_grid->currentIndex().row())
            return;
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::black);
        const QPoint centre = rect.center();
        // A small triangle pointing right, placed around the section's centre.
        const QPoint arrow[] = { centre + QPoint(-2, -4), centre + QPoint(2, 0), centre + QPoint(-2, 4) };
        painter->drawPolygon(arrow, 3);
    }

private:
    TMIRUDBGridConsulta *m_grid;
};

// TMIRUDBGridConsulta

TMIRUDBGridConsulta::TMIRUDBGridConsulta(QWidget *parent)
    : QTableView(parent)
    , m_dmBPL(TdmBPL::acquire())
{
    // The headers and the delegate are children of the grid, so Qt deletes them with it and their
    // pointer back to the grid needs no further care.
    setHorizontalHeader(new GridTitleHeader(this));
    setVerticalHeader(new GridIndicatorHeader(this));
    setItemDelegate(new GridCellDelegate(this));
    // Cells do not open an editor; the grid's own change to data is the mark written by CellClick.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    QFont titleFont = font();
    horizontalHeader()->setFont(titleFont);
    // Both the header and its viewport are watched, because mouse events of a scroll area arrive
    // at the viewport. eventFilter tests for the same two objects.
    horizontalHeader()->installEventFilter(this);
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TMIRUDBGridConsulta::TitleClick);
    connect(this, &QAbstractItemView::clicked, this, &TMIRUDBGridConsulta::CellClick);
}

TMIRUDBGridConsulta::~TMIRUDBGridConsulta()
{
    // Members are destroyed before the QTableView base, so the view has to let go of m_model while
    // it still exists.
    setModel(nullptr);
}

Dataset *TMIRUDBGridConsulta::DataSource() const
{
    return m_model ? &m_model->dataset() : nullptr;
}

void TMIRUDBGridConsulta::setDataSource(Dataset *dataset)
{
    // The view is detached before the old model is deleted by the reset. A null dataset leaves the
    // grid without a model, a state that DataSource, fieldOf and datasetOpen allow for.
    setModel(nullptr);
    m_model.reset(dataset ? new platform::ui::DatasetTableModel(*dataset) : nullptr);
    if (m_model) {
        platform::ui::bindGrid(*this, *m_model);
        // The connection belongs to the model and ends with it, so changing the dataset does not
        // pile up old ones. Cells and indicator column are both repainted because each marks the
        // current row.
        connect(m_model.get(), &platform::ui::DatasetTableModel::currentRowChanged, this, [this] {
            viewport()->update();
            verticalHeader()->viewport()->update();
        });
    }
}

ImageList &TMIRUDBGridConsulta::pictures() const
{
    return m_dmBPL->ImageListBPL();
}

Field *TMIRUDBGridConsulta::fieldOf(int column) const
{
    return m_model ? m_model->field(column) : nullptr;
}

bool TMIRUDBGridConsulta::datasetOpen() const
{
    return DataSource() && DataSource()->active();
}

Field *TMIRUDBGridConsulta::CampoCK() const
{
    // The field is looked up by name on each call, not kept as a pointer, so no stale field
    // survives a change of dataset. The result is null when no name is set, the dataset is closed
    // or the name is not found.
    return m_campoCK.isEmpty() || !datasetOpen() ? nullptr : DataSource()->findField(m_campoCK);
}

void TMIRUDBGridConsulta::SetCampoCK(Field *field)
{
    m_campoCK = field ? field->fieldName() : QString();
    viewport()->update();
}

void TMIRUDBGridConsulta::setCheckBox(bool checkBox)
{
    // The two styles exclude each other: setting one to false switches the other on, so after
    // either setter exactly one is active.
    FCheckBox = checkBox;
    FRadioButton = !checkBox;
    viewport()->update();
}

void TMIRUDBGridConsulta::setRadioButton(bool radioButton)
{
    FRadioButton = radioButton;
    FCheckBox = !radioButton;
    viewport()->update();
}

void TMIRUDBGridConsulta::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // The row highlight covers the full width, so repainting the old and new current cells alone
    // would leave parts of both rows in the wrong colour.
    viewport()->update();
    verticalHeader()->viewport()->update();
}

bool TMIRUDBGridConsulta::isSortColumn(int column, Qt::SortOrder *order) const
{
    const Field *shown = fieldOf(column);
    if (!shown || !datasetOpen())
        return false;
    const QList<platform::data::IndexField> &index = DataSource()->index();
    // A column counts as sorted only when it is the sole field of the index; an index of several
    // fields marks none. The order is written just on success, so callers set a default
    // beforehand.
    if (index.size() != 1 || index.first().name.compare(shown->fieldName(), Qt::CaseInsensitive) != 0)
        return false;
    if (order)
        *order = index.first().descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    return true;
}

void TMIRUDBGridConsulta::TitleClick(int column)
{
    // Set before the checks, so a double click is also dropped on a title that cannot sort. It
    // stays set until the next CellClick.
    FCliqueNoTitulo = true;
    const Field *shown = fieldOf(column);
    // Sorting needs a stored field of the dataset, and memo and blob contents are not used as sort
    // keys.
    if (!shown || !datasetOpen() || shown->fieldKind() != FieldKind::Data || shown->dataType() == FieldType::Memo
        || shown->dataType() == FieldType::Blob)
        return;
    Qt::SortOrder order = Qt::AscendingOrder;
    // A first click sorts ascending, a second on the same title descending, a third ascending
    // again. Clicking another title starts over with ascending.
    const bool descendingNext = isSortColumn(column, &order) && order == Qt::AscendingOrder;
    DataSource()->setIndex({ platform::data::IndexField { shown->fieldName(), descendingNext } });
    widenSortColumn();
    horizontalHeader()->viewport()->update();
}

void TMIRUDBGridConsulta::widenSortColumn()
{
    for (int column = 0; m_model && column < m_model->columnCount(); ++column) {
        if (!isSortColumn(column))
            continue;
        const int titleWidth = horizontalHeader()->fontMetrics().horizontalAdvance(
            m_model->headerData(column, Qt::Horizontal).toString());
        // The spare 16 pixels are for the sort marker. A title of 60 in a column of 70 reaches the
        // limit of 54, so the column grows to 86; on the next click the limit is 70 and the width
        // stays. A much longer title gains 16 pixels per click until it fits.
        if (titleWidth >= columnWidth(column) - 16)
            setColumnWidth(column, columnWidth(column) + 16);
    }
}

void TMIRUDBGridConsulta::CellClick(const QModelIndex &index)
{
    // Cleared before any early return, so a click on a cell ends the title state even where no
    // mark can be changed.
    FCliqueNoTitulo = false;
    Field *check = CampoCK();
    Dataset *dataset = DataSource();
    if (!check || !FCampoCKEditar || !datasetOpen() || dataset->isEmpty() || !index.isValid())
        return;
    const Field *clicked = fieldOf(index.column());
    // With FAutoCheck a click in any column changes the mark; without it the click must land on
    // the check column itself.
    if (!FAutoCheck && (!clicked || clicked->fieldName().compare(check->fieldName(), Qt::CaseInsensitive) != 0))
        return;
    if (FCheckBox) {
        dataset->edit();
        // Anything other than "S", null included, becomes "S" on the first click, and "S" becomes
        // "N". Each change is posted at once.
        check->setAsString(check->asString() == u"S" ? QStringLiteral("N") : QStringLiteral("S"));
        dataset->post();
    } else if (FRadioButton) {
        // Marks exist only as pending changes: dropping them all clears every earlier mark.
        const int row = dataset->recNo();
        dataset->cancelUpdates();
        if (row > 0 && row <= dataset->recordCount())
            dataset->setRecNo(row);
        dataset->edit();
        check->setAsString(QStringLiteral("S"));
        dataset->post();
    }
}

void TMIRUDBGridConsulta::keyPressEvent(QKeyEvent *event)
{
    // The base class moves the current cell first, so CellClick below acts on the cell just
    // reached. With FAutoCheck, or when moving within the check column, navigation with these keys
    // therefore changes marks too.
    QTableView::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        CellClick(currentIndex());
        break;
    default:
        break;
    }
}

bool TMIRUDBGridConsulta::eventFilter(QObject *watched, QEvent *event)
{
    // A double click right after a title click is dropped: the title sorts once.
    if (event->type() == QEvent::MouseButtonDblClick && FCliqueNoTitulo
        && (watched == horizontalHeader() || watched == horizontalHeader()->viewport()))
        return true;
    // Other events, including double clicks after a cell click, go on to the base class.
    return QTableView::eventFilter(watched, event);
}

} // namespace controls
