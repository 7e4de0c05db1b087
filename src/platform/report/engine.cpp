#include "engine.h"

#include "displayformat.h"
#include "fonts.h"

#include "platform/data/columntext.h"
#include "platform/data/dataset.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>

namespace platform::report {

using platform::data::Dataset;
using platform::data::Decimal;
using platform::data::Field;
using platform::data::Value;

void Pipelines::add(const QString &name, Dataset &dataset)
{
    for (auto &item : m_items) {
        if (item.first.compare(name, Qt::CaseInsensitive) == 0) {
            item.second = &dataset;
            return;
        }
    }
    m_items.append({ name, &dataset });
}

Dataset *Pipelines::find(const QString &name) const
{
    for (const auto &item : m_items) {
        if (item.first.compare(name, Qt::CaseInsensitive) == 0)
            return item.second;
    }
    return nullptr;
}

QStringList Pipelines::names() const
{
    QStringList result;
    for (const auto &item : m_items)
        result.append(item.first);
    return result;
}

namespace {

constexpr double millimetresPerInch = 25.4;
constexpr int measuringDpi = 1200;

bool readsField(const Component &component)
{
    switch (component.type) {
    case ComponentType::DataText:
    case ComponentType::Variable:
        return !component.field.isEmpty();
    case ComponentType::Memo:
    case ComponentType::Image:
        return !component.field.isEmpty();
    default:
        return false;
    }
}

bool printsNothing(const Band &band)
{
    return !band.visible || (band.height <= 0 && band.components.isEmpty());
}

void collectBindingErrors(const Layout &layout, const Pipelines &pipelines, QStringList &errors)
{
    auto pipelineOf = [&](const QString &name, QStringList &errors) -> Dataset * {
        Dataset *dataset = pipelines.find(name);
        if (!dataset)
            errors.append(QStringLiteral("o pipeline \"%1\" não existe").arg(name));
        else if (!dataset->active())
            errors.append(QStringLiteral("o pipeline \"%1\" não está aberto").arg(name));
        return dataset && dataset->active() ? dataset : nullptr;
    };
    auto checkField = [&](const QString &pipeline, const QString &field) {
        if (Dataset *dataset = pipelineOf(pipeline, errors); dataset && !dataset->findField(field))
            errors.append(QStringLiteral("o campo \"%1\" não existe no pipeline \"%2\"").arg(field, pipeline));
    };
    if (!layout.pipeline.isEmpty())
        pipelineOf(layout.pipeline, errors);
    for (const Group &group : layout.groups) {
        if (group.field.isEmpty() || layout.pipeline.isEmpty())
            errors.append(QStringLiteral("o grupo \"%1\" não tem campo de quebra").arg(group.name));
        else
            checkField(layout.pipeline, group.field);
    }
    std::function<void(const QList<Component> &)> visit = [&](const QList<Component> &components) {
        for (const Component &component : components) {
            if (!component.visible)
                continue;
            const QString pipeline = component.pipeline.isEmpty() ? layout.pipeline : component.pipeline;
            if (readsField(component)) {
                if (pipeline.isEmpty())
                    errors.append(QStringLiteral("o componente \"%1\" não tem pipeline").arg(component.name));
                else
                    checkField(pipeline, component.field);
            }
            if (component.type == ComponentType::Subreport && component.subreport) {
                collectBindingErrors(*component.subreport, pipelines, errors);
                if (!component.masterField.isEmpty() && !component.subreport->pipeline.isEmpty())
                    checkField(component.subreport->pipeline, component.masterField);
                if (!component.linkField.isEmpty() && !layout.pipeline.isEmpty())
                    checkField(layout.pipeline, component.linkField);
            }
            visit(component.children);
        }
    };
    for (const Band *band : layout.bands()) {
        if (band->visible)
            visit(band->components);
    }
}

// A measuring device at a fixed resolution, so that a layout wraps its texts the same way on every output.
const QImage &measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = qRound(measuringDpi / millimetresPerInch * 1000);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

struct FontInfo
{
    QFont font;
    double lineHeight = 0; // millimetres
    std::optional<QFontMetricsF> metrics;
};

struct BoundField
{
    Dataset *dataset = nullptr;
    Field *field = nullptr;
};

struct Accumulator
{
    Decimal sum;
    qint64 count = 0;
};

// One body being printed: the main layout or a subreport, with its dataset and the rows it goes through.
struct Body
{
    const Layout *layout = nullptr;
    Dataset *dataset = nullptr;
    std::vector<int> rows; // visible rows of the dataset; one row -1 when the body has no pipeline
    std::vector<Field *> breaks; // the break field of each group
    std::vector<bool> opened; // each group has printed a header before
    int row = -1; // the row being printed
    Body *parent = nullptr; // the body whose band holds this subreport
};

class Engine
{
public:
    Engine(const Layout &layout, const Pipelines &pipelines, const RenderOptions &options)
        : m_layout(layout)
        , m_pipelines(pipelines)
        , m_options(options)
    {
        m_document.pageSize = layout.page.size;
    }

    Document run()
    {
        runBody(m_layout, nullptr);
        const QString total = QString::number(m_document.pages.size());
        for (const auto &[page, item, ofCount] : m_pageCounts) {
            PageItem &target = m_document.pages[std::size_t(page)].items[std::size_t(item)];
            target.text = ofCount ? QStringLiteral("Página %1 de %2").arg(page + 1).arg(total) : total;
        }
        return std::move(m_document);
    }

private:
    // Pages.
    double footerHeight() const { return printsNothing(m_layout.pageFooter) ? 0 : m_layout.pageFooter.height; }

    void startPage()
    {
        m_document.pages.emplace_back();
        m_page = &m_document.pages.back();
        m_y = m_layout.page.margins.top();
        m_bottom = m_layout.page.size.height() - m_layout.page.margins.bottom() - footerHeight();
        if (!printsNothing(m_layout.pageHeader)) {
            const Arrangement arrangement = arrange(m_layout.pageHeader, m_mainBody);
            placeBand(m_layout.pageHeader, m_y, arrangement, m_mainBody);
            m_y += arrangement.height;
        }
        m_contentTop = m_y;
    }

    void finishPage()
    {
        if (!printsNothing(m_layout.pageFooter)) {
            placeBand(m_layout.pageFooter,
                m_layout.page.size.height() - m_layout.page.margins.bottom() - footerHeight(),
                arrange(m_layout.pageFooter, m_mainBody), m_mainBody);
        }
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    bool pageHasContent() const { return m_y > m_contentTop + 1e-9; }

    // Bodies.
    void runBody(const Layout &layout, Body *parent, const Component *subreport = nullptr)
    {
        Body body;
        body.layout = &layout;
        body.parent = parent;
        body.dataset = layout.pipeline.isEmpty() ? nullptr : m_pipelines.find(layout.pipeline);
        if (body.dataset) {
            const int count = body.dataset->recordCount();
            std::optional<Value> link;
            Field *master = nullptr;
            if (subreport && parent && parent->dataset && !subreport->linkField.isEmpty()
                && !subreport->masterField.isEmpty()) {
                link = valueAt({ parent->dataset, &parent->dataset->fieldByName(subreport->linkField) }, parent);
                master = &body.dataset->fieldByName(subreport->masterField);
            }
            body.rows.reserve(std::size_t(count));
            for (int row = 0; row < count; ++row) {
                if (!master
                    || Value::compare(body.dataset->visibleRecord(row).values[std::size_t(master->column())], *link)
                        == 0)
                    body.rows.push_back(row);
            }
            for (const Group &group : layout.groups)
                body.breaks.push_back(&body.dataset->fieldByName(group.field));
        } else {
            body.rows.push_back(-1);
        }
        body.opened.assign(std::size_t(layout.groups.size()), false);
        Body *outer = m_currentBody;
        m_currentBody = &body;
        if (!body.rows.empty())
            body.row = body.rows.front();
        if (!m_page) {
            m_mainBody = &body;
            startPage();
        }
        printBand(layout.title, body);
        const int groupCount = body.dataset ? int(layout.groups.size()) : 0;
        runRows(body, 0, int(body.rows.size()), 0, groupCount, false);
        printBand(layout.summary, body);
        if (&body == m_mainBody) {
            finishPage();
            m_mainBody = nullptr;
        }
        m_currentBody = outer;
    }

    // The first group level whose break value differs between two rows; groupCount when none does.
    int firstBreak(const Body &body, int previousRow, int row, int groupCount) const
    {
        for (int level = 0; level < groupCount; ++level) {
            const int column = body.breaks[std::size_t(level)]->column();
            if (Value::compare(body.dataset->visibleRecord(previousRow).values[std::size_t(column)],
                    body.dataset->visibleRecord(row).values[std::size_t(column)])
                != 0)
                return level;
        }
        return groupCount;
    }

    // Prints (or, dry, measures) the rows begin..end-1, opening groups from firstLevel on.
    void runRows(Body &body, int begin, int end, int firstLevel, int groupCount, bool dry)
    {
        const Layout &layout = *body.layout;
        for (int i = begin; i < end; ++i) {
            body.row = body.rows[std::size_t(i)];
            const int opening
                = i == begin ? firstLevel : firstBreak(body, body.rows[std::size_t(i - 1)], body.row, groupCount);
            for (int level = opening; level < groupCount; ++level)
                openGroup(body, level, i, end, groupCount, dry);
            if (!dry)
                accumulate(body);
            printBand(layout.detail, body, dry);
            const int closing
                = i + 1 == end ? firstLevel : firstBreak(body, body.row, body.rows[std::size_t(i + 1)], groupCount);
            for (int level = groupCount - 1; level >= closing; --level)
                printBand(layout.groups[level].footer, body, dry);
        }
    }

    void openGroup(Body &body, int level, int index, int end, int groupCount, bool dry)
    {
        const Group &group = body.layout->groups[level];
        if (!dry) {
            resetVariables(body, group.name);
            if (group.newPage && body.opened[std::size_t(level)] && pageHasContent()) {
                newPage();
            } else if (group.keepTogether && pageHasContent()) {
                int groupEnd = index + 1;
                while (groupEnd < end
                    && firstBreak(
                           body, body.rows[std::size_t(groupEnd - 1)], body.rows[std::size_t(groupEnd)], groupCount)
                        > level)
                    ++groupEnd;
                const double needed = measureRows(body, index, groupEnd, level, groupCount);
                if (m_y + needed > m_bottom + 1e-9 && needed <= m_bottom - m_contentTop + 1e-9)
                    newPage();
            }
            body.opened[std::size_t(level)] = true;
        }
        printBand(group.header, body, dry);
    }

    double measureRows(Body &body, int begin, int end, int level, int groupCount)
    {
        const int row = body.row;
        const double saved = m_dryHeight;
        m_dryHeight = 0;
        // The header of this level is counted by the dry pass itself.
        runRows(body, begin, end, level, groupCount, true);
        const double height = m_dryHeight;
        m_dryHeight = saved;
        body.row = row;
        return height;
    }

    // Bands.
    void printBand(const Band &band, Body &body, bool dry = false)
    {
        if (printsNothing(band))
            return;
        const Arrangement arrangement = arrange(band, &body);
        const double height = arrangement.height;
        if (dry) {
            m_dryHeight += height;
            return;
        }
        if (m_y + height > m_bottom + 1e-9 && pageHasContent())
            newPage();
        placeBand(band, m_y, arrangement, &body);
        m_y += height;
        for (const Component &component : band.components) {
            if (component.visible && component.type == ComponentType::Subreport && component.subreport)
                runBody(*component.subreport, &body, &component);
        }
    }

    // A stretching memo pushes down what stands below it in its band; the band grows to hold everything.
    struct Arrangement
    {
        std::vector<double> shifts; // per component of the band
        double height = 0;
    };

    Arrangement arrange(const Band &band, Body *body)
    {
        Arrangement arrangement;
        arrangement.height = band.height;
        const std::size_t count = std::size_t(band.components.size());
        arrangement.shifts.assign(count, 0);
        std::vector<double> growth(count, 0);
        bool stretches = false;
        for (std::size_t i = 0; i < count; ++i) {
            const Component &component = band.components[qsizetype(i)];
            if (component.visible && component.stretch && isWrapped(component)) {
                const FontInfo &font = fontOf(component);
                const auto lines = double(wrappedLines(component, textOf(component, body), font).size());
                growth[i] = lines * font.lineHeight - component.rect.height();
                stretches = true;
            }
        }
        if (!stretches)
            return arrangement;
        std::vector<std::size_t> order(count);
        for (std::size_t i = 0; i < count; ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return band.components[qsizetype(a)].rect.top() < band.components[qsizetype(b)].rect.top();
        });
        for (std::size_t position = 0; position < count; ++position) {
            const std::size_t i = order[position];
            const Component &component = band.components[qsizetype(i)];
            for (std::size_t before = 0; before < position; ++before) {
                const std::size_t j = order[before];
                const Component &above = band.components[qsizetype(j)];
                if (above.visible && growth[j] > 0 && above.rect.bottom() <= component.rect.top() + 1e-6)
                    arrangement.shifts[i] = qMax(arrangement.shifts[i], arrangement.shifts[j] + growth[j]);
            }
            if (component.visible) {
                arrangement.height = qMax(arrangement.height,
                    component.rect.bottom() + arrangement.shifts[i] + (growth[i] != 0 ? growth[i] : 0));
            }
        }
        return arrangement;
    }

    void placeBand(const Band &band, double top, const Arrangement &arrangement, Body *body)
    {
        const QPointF origin(m_layout.page.margins.left(), top);
        for (qsizetype i = 0; i < band.components.size(); ++i) {
            const Component &component = band.components[i];
            if (component.visible)
                placeComponent(
                    component, origin + QPointF(0, arrangement.shifts[std::size_t(i)]), arrangement.height, body);
        }
    }

    void placeComponents(const QList<Component> &components, QPointF origin, double bandHeight, Body *body)
    {
        for (const Component &component : components) {
            if (component.visible)
                placeComponent(component, origin, bandHeight, body);
        }
    }

    static bool isWrapped(const Component &component)
    {
        return component.type == ComponentType::Memo
            || ((component.type == ComponentType::Label || component.type == ComponentType::DataText)
                && component.wordWrap);
    }

    void placeComponent(const Component &component, QPointF origin, double bandHeight, Body *body)
    {
        const QRectF rect = component.rect.translated(origin);
        switch (component.type) {
        case ComponentType::Label:
        case ComponentType::DataText:
        case ComponentType::Memo:
        case ComponentType::Variable:
            if (component.background.isValid())
                addShape(PageItem::Kind::Rectangle, rect, component, QColor(), 0);
            if (isWrapped(component))
                addWrappedText(component, rect, textOf(component, body));
            else
                addText(component, rect, textOf(component, body));
            break;
        case ComponentType::SystemVariable:
            addSystemVariable(component, rect);
            break;
        case ComponentType::Image:
            addImage(component, rect, body);
            break;
        case ComponentType::Line:
            addLine(component, rect);
            break;
        case ComponentType::Shape:
            addShape(component.shape == ShapeType::Ellipse    ? PageItem::Kind::Ellipse
                    : component.shape == ShapeType::RoundRect ? PageItem::Kind::RoundRect
                                                              : PageItem::Kind::Rectangle,
                rect, component, component.penColor, component.penWidth);
            break;
        case ComponentType::Region:
            if (component.background.isValid() || component.penWidth > 0)
                addShape(PageItem::Kind::Rectangle, rect, component, component.penColor, component.penWidth);
            placeComponents(component.children, rect.topLeft(), bandHeight, body);
            break;
        case ComponentType::Subreport:
            break; // printed after its band
        }
    }

    // Texts.
    FontInfo &fontOf(const Component &component)
    {
        auto found = m_fonts.find(&component);
        if (found != m_fonts.end())
            return found->second;
        FontInfo info;
        info.font = resolveFont(component.font);
        info.metrics.emplace(info.font, &measuringDevice());
        info.lineHeight = info.metrics->lineSpacing() * millimetresPerInch / measuringDpi;
        return m_fonts.emplace(&component, std::move(info)).first->second;
    }

    BoundField bind(const Component &component, Body *body)
    {
        auto found = m_fields.find(&component);
        if (found != m_fields.end())
            return *found;
        BoundField bound;
        const QString pipeline = component.pipeline.isEmpty() && body ? body->layout->pipeline : component.pipeline;
        bound.dataset = m_pipelines.find(pipeline);
        if (!bound.dataset)
            throw ReportError(QStringLiteral("O pipeline \"%1\" não existe.").arg(pipeline));
        bound.field = &bound.dataset->fieldByName(component.field);
        m_fields.insert(&component, bound);
        return bound;
    }

    // The value of a field in the row being printed (the current record of a pipeline that no body goes through).
    Value valueAt(const BoundField &bound, Body *body) const
    {
        for (const Body *candidate = body ? body : m_currentBody; candidate; candidate = candidate->parent) {
            if (candidate->dataset == bound.dataset && candidate->row >= 0)
                return bound.dataset->visibleRecord(candidate->row).values[std::size_t(bound.field->column())];
        }
        return bound.field->value();
    }

    QString textOf(const Component &component, Body *body)
    {
        switch (component.type) {
        case ComponentType::DataText: {
            const BoundField bound = bind(component, body);
            return formatValue(valueAt(bound, body), bound.field->dataType(), component.mask);
        }
        case ComponentType::Memo:
            if (component.field.isEmpty())
                return component.text;
            return platform::data::columnText(valueAt(bind(component, body), body));
        case ComponentType::Variable: {
            const Accumulator &total = m_accumulators[&component];
            if (component.calc == CalcType::Count)
                return formatValue(Value(total.count), platform::data::FieldType::Integer, component.mask);
            return formatValue(Value(total.sum), platform::data::FieldType::Bcd, component.mask);
        }
        default:
            return component.text;
        }
    }

    PageItem textItem(const Component &component, const QRectF &rect, const QString &text)
    {
        PageItem item;
        item.kind = PageItem::Kind::Text;
        item.rect = rect;
        item.text = text;
        item.font = fontOf(component).font;
        item.color = component.font.color;
        item.flags = int(component.alignment & ~Qt::AlignJustify) | Qt::TextDontClip;
        if (component.alignment & Qt::AlignJustify)
            item.flags |= Qt::AlignLeft;
        item.component = component.name;
        return item;
    }

    void addText(const Component &component, const QRectF &rect, const QString &text)
    {
        if (!text.isEmpty())
            m_page->items.push_back(textItem(component, rect, text));
    }

    struct Line
    {
        QString text;
        bool paragraphEnd = false;
    };

    std::vector<Line> wrappedLines(const Component &component, const QString &text, const FontInfo &font) const
    {
        std::vector<Line> lines;
        const double width = component.rect.width() * measuringDpi / millimetresPerInch;
        const QFontMetricsF &metrics = *font.metrics;
        QString normalized = text;
        normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        normalized.replace(u'\r', u'\n');
        for (const QString &paragraph : normalized.split(u'\n')) {
            QString line;
            for (const QString &word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
                const QString candidate = line.isEmpty() ? word : line + u' ' + word;
                if (line.isEmpty() || metrics.horizontalAdvance(candidate) <= width) {
                    line = candidate;
                } else {
                    lines.push_back({ line, false });
                    line = word;
                }
            }
            lines.push_back({ line, true });
        }
        while (!lines.empty() && lines.back().text.isEmpty())
            lines.pop_back();
        return lines;
    }

    void addWrappedText(const Component &component, const QRectF &rect, const QString &text)
    {
        const FontInfo &font = fontOf(component);
        const std::vector<Line> lines = wrappedLines(component, text, font);
        const bool justify = component.alignment & Qt::AlignJustify;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const double top = rect.top() + double(i) * font.lineHeight;
            if (!component.stretch && top + font.lineHeight > rect.bottom() + 1e-9 && i > 0)
                break;
            if (lines[i].text.isEmpty())
                continue;
            PageItem item = textItem(component, QRectF(rect.left(), top, rect.width(), font.lineHeight), lines[i].text);
            item.flags = (item.flags & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
            // The last line of a paragraph keeps its natural spacing.
            item.justify = justify && !lines[i].paragraphEnd;
            m_page->items.push_back(std::move(item));
        }
    }

    void addSystemVariable(const Component &component, const QRectF &rect)
    {
        const int pageNumber = int(m_document.pages.size());
        QString text;
        switch (component.systemVariable) {
        case SystemVariableType::PageNumber:
            text = QString::number(pageNumber);
            break;
        case SystemVariableType::PageCount:
        case SystemVariableType::PageNumberOfCount:
            m_pageCounts.push_back({ pageNumber - 1, int(m_page->items.size()),
                component.systemVariable == SystemVariableType::PageNumberOfCount });
            m_page->items.push_back(textItem(component, rect, QString()));
            return;
        case SystemVariableType::Date:
            text = formatDateTime(
                m_options.now, component.mask.isEmpty() ? QStringLiteral("dd/mm/yyyy") : component.mask);
            break;
        case SystemVariableType::Time:
            text = formatDateTime(m_options.now, component.mask.isEmpty() ? QStringLiteral("hh:nn") : component.mask);
            break;
        case SystemVariableType::DateTime:
            text = formatDateTime(
                m_options.now, component.mask.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : component.mask);
            break;
        }
        addText(component, rect, text);
    }

    // Pictures, lines and shapes.
    void addImage(const Component &component, const QRectF &rect, Body *body)
    {
        QImage image;
        if (!component.field.isEmpty()) {
            const Value value = valueAt(bind(component, body), body);
            if (value.isNull())
                return;
            image = QImage::fromData(value.toBytes());
        } else {
            if (component.image.isEmpty())
                return;
            auto cached = m_images.find(&component);
            if (cached == m_images.end())
                cached = m_images.insert(&component, QImage::fromData(component.image));
            image = *cached;
        }
        if (image.isNull()) {
            const QString warning
                = QStringLiteral("Não foi possível ler a imagem do componente \"%1\".").arg(component.name);
            if (!m_document.warnings.contains(warning))
                m_document.warnings.append(warning);
            return;
        }
        QRectF target = rect;
        if (component.keepAspect && image.width() > 0 && image.height() > 0) {
            const QSizeF size = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
            target = QRectF(rect.topLeft(), size);
        }
        PageItem item;
        item.kind = PageItem::Kind::Image;
        item.rect = target;
        item.image = image;
        item.component = component.name;
        m_page->items.push_back(std::move(item));
    }

    void addLine(const Component &component, const QRectF &rect)
    {
        PageItem item;
        item.kind = PageItem::Kind::Line;
        switch (component.linePosition) {
        case LinePosition::Top:
            item.rect = QRectF(rect.topLeft(), rect.topRight());
            break;
        case LinePosition::Bottom:
            item.rect = QRectF(rect.bottomLeft(), rect.bottomRight());
            break;
        case LinePosition::Left:
            item.rect = QRectF(rect.topLeft(), rect.bottomLeft());
            break;
        case LinePosition::Right:
            item.rect = QRectF(rect.topRight(), rect.bottomRight());
            break;
        }
        item.color = component.penColor;
        item.penWidth = component.penWidth;
        item.component = component.name;
        m_page->items.push_back(std::move(item));
    }

    void addShape(PageItem::Kind kind, const QRectF &rect, const Component &component, const QColor &pen, double width)
    {
        PageItem item;
        item.kind = kind;
        item.rect = rect;
        item.color = pen;
        item.penWidth = width;
        item.fill = component.background;
        item.component = component.name;
        m_page->items.push_back(std::move(item));
    }

    // Variables.
    void collectVariables(const QList<Component> &components, std::vector<const Component *> &into) const
    {
        for (const Component &component : components) {
            if (component.type == ComponentType::Variable)
                into.push_back(&component);
            collectVariables(component.children, into);
        }
    }

    const std::vector<const Component *> &variablesOf(const Layout &layout)
    {
        auto found = m_variables.find(&layout);
        if (found != m_variables.end())
            return *found;
        std::vector<const Component *> variables;
        for (const Band *band : layout.bands())
            collectVariables(band->components, variables);
        return *m_variables.insert(&layout, variables);
    }

    void accumulate(Body &body)
    {
        for (const Component *variable : variablesOf(*body.layout)) {
            Accumulator &total = m_accumulators[variable];
            if (variable->field.isEmpty()) {
                ++total.count;
                continue;
            }
            const Value value = valueAt(bind(*variable, &body), &body);
            if (value.isNull())
                continue;
            ++total.count;
            if (variable->calc == CalcType::Sum)
                total.sum = total.sum + value.toDecimal(4);
        }
    }

    void resetVariables(Body &body, const QString &group)
    {
        for (const Component *variable : variablesOf(*body.layout)) {
            if (variable->resetGroup.compare(group, Qt::CaseInsensitive) == 0)
                m_accumulators[variable] = Accumulator {};
        }
    }

    struct PendingCount
    {
        int page;
        int item;
        bool ofCount;
    };

    const Layout &m_layout;
    const Pipelines &m_pipelines;
    const RenderOptions &m_options;
    Document m_document;
    Page *m_page = nullptr;
    Body *m_currentBody = nullptr;
    Body *m_mainBody = nullptr; // page header and footer read the main layout's rows
    double m_y = 0;
    double m_bottom = 0;
    double m_contentTop = 0;
    double m_dryHeight = 0;
    std::vector<PendingCount> m_pageCounts;
    std::unordered_map<const Component *, FontInfo> m_fonts; // references stay valid as it grows
    QHash<const Component *, BoundField> m_fields;
    QHash<const Component *, QImage> m_images;
    QHash<const Component *, Accumulator> m_accumulators;
    QHash<const Layout *, std::vector<const Component *>> m_variables;
};

} // namespace

void checkBindings(const Layout &layout, const Pipelines &pipelines)
{
    QStringList errors;
    collectBindingErrors(layout, pipelines, errors);
    errors.removeDuplicates();
    if (!errors.isEmpty()) {
        throw ReportError(
            QStringLiteral("O relatório não pode ser impresso: %1.").arg(errors.join(QStringLiteral("; "))));
    }
}

Document renderReport(const Layout &layout, const Pipelines &pipelines, const RenderOptions &options)
{
    checkBindings(layout, pipelines);
    return Engine(layout, pipelines, options).run();
}

} // namespace platform::report
