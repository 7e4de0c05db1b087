#include "engine.h"

#include "aheadtotals.h"
#include "displayformat.h"
#include "fonts.h"
#include "groupruns.h"
#include "textshaper.h"
#include "wrappedlines.h"

#include "platform/data/columntext.h"
#include "platform/data/dataset.h"

#include <QHash>
#include <QImage>
#include <QSet>

#include <algorithm>
#include <deque>
#include <limits>
#include <map>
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

bool PrintContext::setText(const QString &name, const QString &text)
{
    Component *found = component(name);
    if (!found)
        return false;
    found->text = text;
    return true;
}

bool PrintContext::setVisible(const QString &name, bool visible)
{
    Component *found = component(name);
    if (!found)
        return false;
    found->visible = visible;
    return true;
}

void Hooks::addBeforePrint(const QString &name, BeforePrint hook)
{
    m_beforePrint.insert(name.toLower(), std::move(hook));
}

void Hooks::addText(const QString &name, Text hook)
{
    m_texts.insert(name.toLower(), std::move(hook));
}

const Hooks::BeforePrint *Hooks::beforePrint(const QString &name) const
{
    auto found = m_beforePrint.constFind(name.toLower());
    return found == m_beforePrint.constEnd() ? nullptr : &*found;
}

const Hooks::Text *Hooks::text(const QString &name) const
{
    auto found = m_texts.constFind(name.toLower());
    return found == m_texts.constEnd() ? nullptr : &*found;
}

bool Hooks::contains(const QString &name) const
{
    return beforePrint(name) || text(name);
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
constexpr double epsilon = 1e-9;

bool printsNothing(const Band &band)
{
    return !band.visible || (band.height <= 0 && band.components.isEmpty());
}

struct FontInfo
{
    FontSpec madeFrom; // what the font was made from: a hook may change a component's font
    QFont font;
    double lineHeight = 0; // millimetres
    TextShaper *shaper = nullptr; // measures at the measuring resolution, so that texts wrap alike on every output
    // The widths of long texts measured so far, shared by the components of this font: the rows of a report
    // repeat their names and descriptions. A short text costs less to measure than to look up.
    std::shared_ptr<QHash<QString, double>> widths;

    double width(const QString &text) const
    {
        constexpr qsizetype shortest = 16;
        constexpr qsizetype limit = 16384;
        if (text.size() < shortest)
            return shaper->width(text);
        auto found = widths->constFind(text);
        if (found != widths->constEnd())
            return *found;
        if (widths->size() >= limit)
            widths->clear();
        const double measured = shaper->width(text);
        widths->insert(text, measured);
        return measured;
    }
};

// Two font descriptions that make the same font (the colour aside), without comparing the family's characters when both
// share them.
bool sameTypeface(const FontSpec &a, const FontSpec &b)
{
    return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline
        && ((a.family.constData() == b.family.constData() && a.family.size() == b.family.size())
            || a.family == b.family);
}

struct BoundField
{
    Dataset *dataset = nullptr; // nullptr: a closed pipeline previewed empty
    Field *field = nullptr;
};

// One body being printed: the main layout or a subreport, with its dataset and the rows it goes through.
struct Body
{
    const Layout *layout = nullptr;
    Dataset *dataset = nullptr; // nullptr when the body has no pipeline or its pipeline is previewed empty
    std::vector<int> rows; // visible rows of the dataset; one row -1 when the body has no pipeline
    GroupRuns groups;
    int row = -1; // the row being printed
    Body *parent = nullptr; // the body whose band holds this subreport
    // Worked out the first time a band of this body asks.
    AheadTotals ahead;
};

// A place on the pages: page index and distance from the page's top.
struct Position
{
    std::size_t page = 0;
    double y = 0;

    bool operator<(const Position &other) const
    {
        return page < other.page || (page == other.page && y < other.y - epsilon);
    }
};

// Every layout and subreport of a print, copied so that hooks may change them for this print only.
std::shared_ptr<const Layout> copySubreports(const Layout &layout);

void copySubreports(QList<Component> &components)
{
    for (Component &component : components) {
        if (component.subreport)
            component.subreport = copySubreports(*component.subreport);
        copySubreports(component.children);
    }
}

std::shared_ptr<const Layout> copySubreports(const Layout &layout)
{
    auto copy = std::make_shared<Layout>(layout);
    for (Band *band : copy->bands())
        copySubreports(band->components);
    return copy;
}

template <typename F> void forEachComponent(const QList<Component> &components, const F &visit)
{
    for (const Component &component : components) {
        visit(component);
        forEachComponent(component.children, visit);
    }
}

class Engine : public PrintContext
{
public:
    Engine(const Layout &layout, const Pipelines &pipelines, const RenderOptions &options)
        : m_root(copySubreports(layout))
        , m_layout(*m_root)
        , m_pipelines(pipelines)
        , m_options(options)
    {
        m_document.pageSize = layout.page.size;
        m_bottom = m_layout.page.size.height() - m_layout.page.margins.bottom() - footerHeight();
    }

    Document run()
    {
        runBody(m_layout, nullptr);
        const QString total = QString::number(m_document.pages.size());
        for (const auto &[page, item, component] : m_pageCounts) {
            PageItem &target = m_document.pages[page].items[item];
            if (component->systemVariable == SystemVariableType::PageNumberOfCount)
                target.text = QStringLiteral("Página %1 de %2").arg(page + 1).arg(total);
            else
                target.text = component->mask.isEmpty()
                    ? total
                    : formatNumber(Decimal(qint64(m_document.pages.size()), 0), component->mask);
        }
        return std::move(m_document);
    }

    // PrintContext.
    Component *component(const QString &name) override { return findComponent(m_layout, name); }

    Value value(const QString &pipeline, const QString &field) const override
    {
        Dataset *dataset = m_pipelines.find(pipeline);
        if (!dataset || !dataset->active())
            return {};
        Field *found = dataset->findField(field);
        if (!found)
            return {};
        return valueAt({ dataset, found }, m_currentBody);
    }

    int pageNumber() const override { return int(m_pageIndex) + 1; }
    void keepWithNext(const QString &field, const platform::data::Value &value) override
    {
        m_keepWithNext = true;
        m_keepField = field;
        m_keepValue = value;
    }

private:
    static Component *findComponent(const Layout &layout, const QString &name)
    {
        Layout &changeable = const_cast<Layout &>(layout); // every layout here is the engine's own copy
        if (Component *found = changeable.component(name))
            return found;
        for (const Band *band : layout.bands()) {
            Component *found = nullptr;
            forEachComponent(band->components, [&](const Component &candidate) {
                if (!found && candidate.subreport)
                    found = findComponent(*candidate.subreport, name);
            });
            if (found)
                return found;
        }
        return nullptr;
    }

    // Pages. Side-by-side subreports go back to a page already started, so every page keeps where its content
    // begins; the footer is placed once, when the print leaves the page for good or at the end.
    double footerHeight() const { return printsNothing(m_layout.pageFooter) ? 0 : m_layout.pageFooter.height; }

    Page &page() { return m_document.pages[m_pageIndex]; }

    void startPage()
    {
        if (!m_document.pages.empty())
            m_itemsPerPage = std::max(m_itemsPerPage, m_document.pages.back().items.size());
        m_document.pages.emplace_back();
        m_document.pages.back().items.reserve(m_itemsPerPage);
        m_pageIndex = m_document.pages.size() - 1;
        m_footerPlaced.push_back(false);
        m_y = m_layout.page.margins.top();
        if (!printsNothing(m_layout.pageHeader)) {
            runHook(m_layout.pageHeader.beforePrint);
            const Arrangement arrangement = arrange(m_layout.pageHeader, m_mainBody);
            placeBand(m_layout.pageHeader, m_y, arrangement, m_mainBody, 0);
            m_y += arrangement.height;
        }
        for (const auto &[band, body, level] : m_reprinted) {
            const Arrangement arrangement = arrange(*band, body);
            placeBand(*band, m_y, arrangement, body, 0);
            m_y += arrangement.height;
        }
        m_contentTops.push_back(m_y);
    }

    void finishPage(std::size_t index)
    {
        if (m_footerPlaced[index])
            return;
        m_footerPlaced[index] = true;
        if (printsNothing(m_layout.pageFooter))
            return;
        const std::size_t current = m_pageIndex;
        m_pageIndex = index;
        runHook(m_layout.pageFooter.beforePrint);
        placeBand(m_layout.pageFooter, m_layout.page.size.height() - m_layout.page.margins.bottom() - footerHeight(),
            arrange(m_layout.pageFooter, m_mainBody), m_mainBody, 0);
        m_pageIndex = current;
    }

    void newPage()
    {
        if (m_pageIndex + 1 < m_document.pages.size()) {
            ++m_pageIndex;
            m_y = m_contentTops[m_pageIndex];
            return;
        }
        finishPage(m_pageIndex);
        startPage();
    }

    bool pageHasContent() const { return m_y > m_contentTops[m_pageIndex] + epsilon; }
    double pageCapacity() const { return m_bottom - m_contentTops[m_pageIndex]; }

    // Bodies.
    Body makeBody(const Layout &layout, Body *parent, const Component *subreport)
    {
        Body body;
        body.layout = &layout;
        body.parent = parent;
        body.dataset = layout.pipeline.isEmpty() ? nullptr : m_pipelines.find(layout.pipeline);
        if (body.dataset && !body.dataset->active())
            body.dataset = nullptr; // previewed empty
        if (body.dataset) {
            const int count = body.dataset->recordCount();
            std::optional<Value> link;
            Field *master = nullptr;
            if (subreport && parent && parent->dataset && !subreport->linkField.isEmpty()
                && !subreport->masterField.isEmpty()) {
                link = valueAt({ parent->dataset, &parent->dataset->fieldByName(subreport->linkField) }, parent);
                master = &body.dataset->fieldByName(subreport->masterField);
            }
            if (const std::vector<int> *linked
                = master ? linkedRows(*body.dataset, master->column(), *link) : nullptr) {
                body.rows = *linked;
            } else {
                body.rows.reserve(std::size_t(count));
                for (int row = 0; row < count; ++row) {
                    if (!master
                        || sameValue(body.dataset->visibleRecord(row).values[std::size_t(master->column())], *link))
                        body.rows.push_back(row);
                }
            }
        } else if (layout.pipeline.isEmpty()) {
            body.rows.push_back(-1);
        }
        body.groups = GroupRuns(layout.groups.size());
        if (body.dataset)
            body.groups.findBreaks(*body.dataset, layout.groups, body.rows);
        if (!body.rows.empty())
            body.row = body.rows.front();
        return body;
    }

    // The rows of a subreport's dataset whose text in a column equals a master row's text, from an index built once
    // per print; nullptr when the column holds other values than texts (the rows are then looked for one by one).
    const std::vector<int> *linkedRows(Dataset &dataset, int column, const Value &link)
    {
        static const std::vector<int> none;
        if (link.kind() != Value::Kind::Text)
            return nullptr;
        LinkIndex &index = m_linkIndexes[{ &dataset, column }];
        const int count = dataset.recordCount();
        if (index.recordCount != count) {
            index = LinkIndex { count, true, {} };
            for (int row = 0; row < count && index.usable; ++row) {
                const Value &value = dataset.visibleRecord(row).values[std::size_t(column)];
                if (value.kind() == Value::Kind::Text)
                    index.rows[value.toString()].push_back(row);
                else
                    index.usable = value.isNull();
            }
        }
        if (!index.usable)
            return nullptr;
        auto found = index.rows.constFind(link.toString());
        return found == index.rows.constEnd() ? &none : &*found;
    }

    int groupCount(const Body &body) const { return body.dataset ? int(body.layout->groups.size()) : 0; }

    void runBody(const Layout &layout, Body *parent, const Component *subreport = nullptr)
    {
        Body body = makeBody(layout, parent, subreport);
        Body *outer = m_currentBody;
        m_currentBody = &body;
        if (!m_mainBody) {
            m_mainBody = &body;
            startPage();
        }
        // Each run of a subreport (one per master row) counts afresh.
        if (subreport) {
            for (const Component *variable : variablesOf(layout))
                m_accumulators[variable] = Accumulator {};
        }
        lookAhead(body, layout.title, 0, int(body.rows.size()));
        printBand(layout.title, body);
        runRows(body, 0, int(body.rows.size()), 0, groupCount(body), false);
        printBand(layout.summary, body);
        if (&body == m_mainBody) {
            for (std::size_t page = 0; page < m_document.pages.size(); ++page)
                finishPage(page);
            m_mainBody = nullptr;
        }
        m_currentBody = outer;
    }

    // Prints (or, dry, measures) the rows begin..end-1, opening groups from firstLevel on.
    void runRows(Body &body, int begin, int end, int firstLevel, int groupCount, bool dry)
    {
        const Layout &layout = *body.layout;
        int nextOpening = firstLevel; // the groups that the previous row's break closed open again
        for (int i = begin; i < end; ++i) {
            body.row = body.rows[std::size_t(i)];
            const int opening = i == begin ? firstLevel : nextOpening;
            for (int level = opening; level < groupCount; ++level)
                openGroup(body, level, i, end, groupCount, dry);
            if (!dry)
                accumulate(body);
            m_nextRow = i + 1 < end ? NextRow { &body, i + 1, end, groupCount } : NextRow {};
            printBand(layout.detail, body, dry);
            m_nextRow = {};
            const int closing = i + 1 == end ? firstLevel : body.groups.breakLevel(i + 1, groupCount);
            for (int level = groupCount - 1; level >= closing; --level) {
                printBand(layout.groups[level].footer, body, dry);
                if (!dry && layout.groups[level].reprintHeader)
                    std::erase_if(m_reprinted, [&](const Reprinted &r) { return r.body == &body && r.level == level; });
            }
            nextOpening = closing;
        }
    }

    void openGroup(Body &body, int level, int index, int end, int groupCount, bool dry)
    {
        const Group &group = body.layout->groups[level];
        if (!dry) {
            resetVariables(body, group.name);
            runHook(group.beforePrint);
            const int runEnd = body.groups.runEnd(level, index, end, groupCount);
            lookAhead(body, group.header, index, runEnd);
            if (group.newPage && body.groups.opened(level) && pageHasContent()) {
                newPage();
            } else if (group.keepTogether && pageHasContent()) {
                const double needed = measureRows(body, index, runEnd, level, groupCount);
                if (m_y + needed > m_bottom + epsilon && needed <= pageCapacity() + epsilon)
                    newPage();
            }
            body.groups.open(level);
        }
        printBand(group.header, body, dry);
        if (!dry && group.reprintHeader)
            m_reprinted.push_back({ &group.header, &body, level });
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

    // The height of one run of a subreport for the master row being printed, nested subreports left out.
    double measureSubreport(const Component &subreport, Body &parent)
    {
        Body body = makeBody(*subreport.subreport, &parent, &subreport);
        Body *outer = m_currentBody;
        m_currentBody = &body;
        const double saved = m_dryHeight;
        m_dryHeight = 0;
        printBand(body.layout->title, body, true);
        runRows(body, 0, int(body.rows.size()), 0, groupCount(body), true);
        printBand(body.layout->summary, body, true);
        const double height = m_dryHeight;
        m_dryHeight = saved;
        m_currentBody = outer;
        return height;
    }

    // Bands.
    void printBand(const Band &band, Body &body, bool dry = false)
    {
        if (!band.visible)
            return;
        const NextRow next = std::exchange(m_nextRow, NextRow {});
        m_keepWithNext = false;
        if (!dry)
            runHook(band.beforePrint);
        const bool keepWithNext = std::exchange(m_keepWithNext, false) && next.body == &body;
        if (printsNothing(band))
            return;
        const Arrangement arrangement = arrange(band, &body);
        const double height = arrangement.height;
        if (dry) {
            m_dryHeight += height;
            return;
        }
        if (keepWithNext && pageHasContent() && m_y + height <= m_bottom + epsilon) {
            // The rows kept with it as they print now, without opening or closing groups.
            int last = next.index;
            if (const platform::data::Field *field
                = m_keepField.isEmpty() ? nullptr : body.dataset->findField(m_keepField)) {
                const auto holds = [&](int index) {
                    return sameValue(
                        body.dataset->visibleRecord(body.rows[std::size_t(index)]).values[std::size_t(field->column())],
                        m_keepValue);
                };
                while (last + 1 < next.end && holds(last))
                    ++last;
            }
            const double needed = height + measureRows(body, next.index, last + 1, next.groupCount, next.groupCount);
            if (m_y + needed > m_bottom + epsilon && needed <= pageCapacity() + epsilon)
                newPage();
        }
        std::vector<const Component *> subreports;
        for (const Component &component : band.components) {
            if (component.visible && component.type == ComponentType::Subreport && component.subreport)
                subreports.push_back(&component);
        }
        double needed = height;
        for (const Component *subreport : subreports) {
            if (subreport->keepTogether)
                needed = qMax(needed, subreport->rect.top() + measureSubreport(*subreport, body));
        }
        if (m_y + height > m_bottom + epsilon && pageHasContent())
            newPage();
        else if (needed > height && m_y + needed > m_bottom + epsilon && needed <= pageCapacity() + epsilon
            && pageHasContent())
            newPage();
        const double top = m_y;
        if (subreports.empty() && top + height > m_bottom + epsilon) {
            placeAcrossPages(band, top, arrangement, &body, m_x);
            return;
        }
        placeBand(band, top, arrangement, &body, m_x);
        m_y += height;
        if (subreports.empty())
            return;
        // Each subreport starts at its place in the band, beside the others; the print goes on below the
        // longest of them.
        const Position start { m_pageIndex, top };
        Position end { m_pageIndex, m_y };
        const double x = m_x;
        for (const Component *subreport : subreports) {
            m_pageIndex = start.page;
            m_y = start.y + subreport->rect.top();
            m_x = x + subreport->rect.left();
            runBody(*subreport->subreport, &body, subreport);
            end = std::max(end, Position { m_pageIndex, m_y });
        }
        m_x = x;
        m_pageIndex = end.page;
        m_y = end.y;
    }

    void runHook(const QString &name)
    {
        if (name.isEmpty() || !m_options.hooks)
            return;
        if (const Hooks::BeforePrint *hook = m_options.hooks->beforePrint(name))
            (*hook)(*this);
    }

    // A stretching memo pushes down what stands below it in its band; the band grows to hold everything.
    struct Arrangement
    {
        std::vector<double> shifts; // per component of the band; empty when nothing moves
        double height = 0;

        double shift(std::size_t component) const { return shifts.empty() ? 0 : shifts[component]; }
    };

    Arrangement arrange(const Band &band, Body *body)
    {
        Arrangement arrangement;
        arrangement.height = band.height;
        const std::size_t count = std::size_t(band.components.size());
        std::vector<double> growth;
        for (std::size_t i = 0; i < count; ++i) {
            const Component &component = band.components[qsizetype(i)];
            if (component.visible && component.stretch && isWrapped(component)) {
                const FontInfo &font = fontOf(component);
                const auto lines = double(wrappedLines(component, textOf(component, body), font).size());
                growth.resize(count, 0);
                growth[i] = lines * font.lineHeight - component.rect.height();
            }
        }
        if (growth.empty())
            return arrangement;
        arrangement.shifts.assign(count, 0);
        std::vector<std::size_t> order(count);
        for (std::size_t i = 0; i < count; ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return band.components[qsizetype(a)].rect.top() < band.components[qsizetype(b)].rect.top();
        });
        for (std::size_t position = 0; position < count; ++position) {
            const std::size_t i = order[position];
            const Component &component = band.components[qsizetype(i)];
            if (component.shiftWithBand || component.stretchWithBand)
                continue; // follow the band's bottom, set when it is placed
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

    // Where each visible component of a band stands, in the band's order, once the band is arranged at `top`:
    // visit(rect, component).
    template <typename F>
    void forEachArranged(const Band &band, double top, const Arrangement &arrangement, double x, const F &visit) const
    {
        const QPointF origin(m_layout.page.margins.left() + x, top);
        const double grown = qMax(0.0, arrangement.height - band.height);
        for (qsizetype i = 0; i < band.components.size(); ++i) {
            const Component &component = band.components[i];
            if (!component.visible)
                continue;
            QRectF rect = component.rect.translated(origin + QPointF(0, arrangement.shift(std::size_t(i))));
            if (component.shiftWithBand)
                rect.translate(0, grown);
            else if (component.stretchWithBand)
                rect.setHeight(rect.height() + grown);
            visit(rect, component);
        }
    }

    std::vector<std::pair<QRectF, const Component *>> arrangedComponents(
        const Band &band, double top, const Arrangement &arrangement, double x) const
    {
        std::vector<std::pair<QRectF, const Component *>> placed;
        forEachArranged(band, top, arrangement, x,
            [&](const QRectF &rect, const Component &component) { placed.emplace_back(rect, &component); });
        return placed;
    }

    // Every place is worked out before the first component is placed: a computed text may hide another.
    void placeBand(const Band &band, double top, const Arrangement &arrangement, Body *body, double x)
    {
        if (m_placingDepth == m_placing.size())
            m_placing.emplace_back(); // a band placed while another is (a page's header at a break)
        std::vector<std::pair<QRectF, const Component *>> &placed = m_placing[m_placingDepth];
        placed.clear();
        forEachArranged(band, top, arrangement, x,
            [&](const QRectF &rect, const Component &component) { placed.emplace_back(rect, &component); });
        ++m_placingDepth;
        for (const auto &[rect, component] : placed)
            placeComponent(*component, rect, body);
        --m_placingDepth;
    }

    // A band taller than the space left on a page that is already empty of other content: it goes on over the
    // next pages. The band is laid out as if the page were endless; a stretching memo breaks between its lines
    // at the page's bottom, another component that would cross it moves whole to the next page, and everything
    // below such a break moves with it.
    void placeAcrossPages(const Band &band, double top, const Arrangement &arrangement, Body *body, double x)
    {
        std::vector<std::pair<QRectF, const Component *>> placed = arrangedComponents(band, top, arrangement, x);
        std::stable_sort(
            placed.begin(), placed.end(), [](const auto &a, const auto &b) { return a.first.top() < b.first.top(); });
        m_breaks = { { -std::numeric_limits<double>::infinity(), m_pageIndex, 0 } };
        for (auto &[rect, component] : placed) {
            if (component->stretch && isWrapped(*component)) {
                addWrappedText(*component, rect, textOf(*component, body)); // breaks between its lines
                continue;
            }
            const double height = component->stretchWithBand ? 0 : rect.height();
            rect.moveTop(pageTop(rect.top(), height));
            placeComponent(*component, rect, body);
        }
        const PageBreak last = m_breaks.back();
        m_breaks.clear();
        m_pageIndex = last.page;
        m_y = top + arrangement.height + last.shift;
    }

    // Where a part of a band placed by placeAcrossPages goes: the page of the position and the position on it.
    // A part that would cross the bottom of the last page reached starts a new page (unless it already stands at
    // the top of one). Outside placeAcrossPages the position is the page's own.
    double pageTop(double top, double height)
    {
        if (m_breaks.empty())
            return top;
        const auto next = std::upper_bound(m_breaks.begin(), m_breaks.end(), top,
            [](double position, const PageBreak &pageBreak) { return position < pageBreak.from; });
        const PageBreak at = *std::prev(next);
        m_pageIndex = at.page;
        const double onPage = top + at.shift;
        if (next == m_breaks.end() && onPage + height > m_bottom + epsilon
            && onPage > m_contentTops[m_pageIndex] + epsilon) {
            newPage();
            m_breaks.push_back({ top, m_pageIndex, m_y - top });
            return m_y;
        }
        return onPage;
    }

    static bool isWrapped(const Component &component)
    {
        return component.type == ComponentType::Memo
            || ((component.type == ComponentType::Label || component.type == ComponentType::DataText)
                && component.wordWrap);
    }

    void placeComponent(const Component &component, const QRectF &rect, Body *body)
    {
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
            for (const Component &child : component.children) {
                if (child.visible)
                    placeComponent(child, child.rect.translated(rect.topLeft()), body);
            }
            break;
        case ComponentType::Subreport:
            break; // printed by its band
        }
    }

    // Texts.
    FontInfo &fontOf(const Component &component)
    {
        // A text asks for its component's font several times in a row.
        if (&component == m_lastFontOf.first && !m_options.hooks)
            return *m_lastFontOf.second;
        FontInfo &font = findFont(component);
        m_lastFontOf = { &component, &font };
        return font;
    }

    FontInfo &findFont(const Component &component)
    {
        auto found = m_fonts.find(&component);
        // Only a hook changes a component's font.
        if (found != m_fonts.end() && (!m_options.hooks || sameTypeface(found->second.madeFrom, component.font)))
            return found->second;
        FontInfo info;
        // Components of one font share its data: the PDF device tells the fonts of its texts apart by it.
        for (const auto &[other, known] : m_fonts) {
            if (sameTypeface(known.madeFrom, component.font)) {
                info.font = known.font;
                info.shaper = known.shaper;
                info.lineHeight = known.lineHeight;
                info.widths = known.widths;
                break;
            }
        }
        info.madeFrom = component.font;
        if (!info.shaper) {
            info.font = resolveFont(component.font);
            info.shaper = &TextShaper::of(info.font);
            info.lineHeight = info.shaper->lineSpacing() * millimetresPerInch / measuringDpi;
            info.widths = std::make_shared<QHash<QString, double>>();
        }
        if (found != m_fonts.end()) {
            found->second = std::move(info);
            return found->second;
        }
        return m_fonts.emplace(&component, std::move(info)).first->second;
    }

    BoundField bind(const Component &component, Body *body)
    {
        auto found = m_fields.find(&component);
        if (found != m_fields.end())
            return found->second;
        BoundField bound;
        const QString pipeline = component.pipeline.isEmpty() && body ? body->layout->pipeline : component.pipeline;
        bound.dataset = m_pipelines.find(pipeline);
        if (!bound.dataset)
            throw ReportError(QStringLiteral("O pipeline \"%1\" não existe.").arg(pipeline));
        if (bound.dataset->active())
            bound.field = &bound.dataset->fieldByName(component.field);
        else
            bound.dataset = nullptr; // previewed empty
        m_fields.emplace(&component, bound);
        return bound;
    }

    // The value of a field in the row being printed (the current record of a pipeline that no body goes through).
    Value valueAt(const BoundField &bound, const Body *body) const { return rowValue(bound, body); }

    // valueAt without copying a row's value; valid until the next call.
    const Value &rowValue(const BoundField &bound, const Body *body) const
    {
        if (bound.dataset) {
            for (const Body *candidate = body ? body : m_currentBody; candidate; candidate = candidate->parent) {
                if (candidate->dataset == bound.dataset && candidate->row >= 0)
                    return bound.dataset->visibleRecord(candidate->row).values[std::size_t(bound.field->column())];
            }
        }
        m_otherValue = bound.dataset ? bound.field->value() : Value();
        return m_otherValue;
    }

    QString textOf(const Component &component, Body *body)
    {
        if (!component.computed.isEmpty()) {
            const Hooks::Text *hook = m_options.hooks ? m_options.hooks->text(component.computed) : nullptr;
            if (!hook)
                return {};
            Body *outer = m_currentBody;
            m_currentBody = body ? body : outer;
            QString text = (*hook)(*this);
            m_currentBody = outer;
            return text;
        }
        switch (component.type) {
        case ComponentType::DataText: {
            const BoundField bound = bind(component, body);
            if (!bound.dataset)
                return {};
            const Value &value = rowValue(bound, body);
            if (value.kind() == Value::Kind::Date && !component.mask.isEmpty())
                return dateText(value.toDate(), component.mask);
            return formatValue(value, bound.field->dataType(), component.mask);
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

    // A date through a mask, each date once per mask: the rows of a report repeat a few hundred dates.
    QString dateText(QDate date, const QString &mask)
    {
        constexpr qsizetype limit = 4096;
        auto known = std::find_if(m_dateTexts.begin(), m_dateTexts.end(), [&](const auto &entry) {
            return entry.first.constData() == mask.constData() && entry.first.size() == mask.size();
        });
        if (known == m_dateTexts.end())
            known = std::find_if(
                m_dateTexts.begin(), m_dateTexts.end(), [&](const auto &entry) { return entry.first == mask; });
        if (known == m_dateTexts.end())
            known = m_dateTexts.insert(m_dateTexts.end(), { mask, {} });
        QHash<qint64, QString> &texts = known->second;
        auto found = texts.constFind(date.toJulianDay());
        if (found != texts.constEnd())
            return *found;
        if (texts.size() >= limit)
            texts.clear();
        return *texts.insert(date.toJulianDay(), formatValue(Value(date), platform::data::FieldType::Date, mask));
    }

    PageItem textItem(const Component &component, const QRectF &rect, const QString &text)
    {
        // Members named here are not default-constructed first: a default QFont asks the application for its font.
        PageItem item { .kind = PageItem::Kind::Text,
            .rect = rect,
            .text = text,
            .font = fontOf(component).font,
            .color = component.font.color,
            .flags = int(component.alignment & ~Qt::AlignJustify) | Qt::TextDontClip,
            .component = component.name };
        if (component.alignment & Qt::AlignJustify)
            item.flags |= Qt::AlignLeft;
        return item;
    }

    // A one-line text cut to the characters that fit its width, so that it never prints over its neighbour; a
    // right-aligned text keeps its end.
    QString clipped(const Component &component, const QRectF &rect, const QString &text)
    {
        const FontInfo &font = fontOf(component);
        TextShaper &shaper = *font.shaper;
        const double width = rect.width() * measuringDpi / millimetresPerInch + 0.5;
        // Most texts are short enough to fit however wide their characters are: no measuring for them.
        if (double(text.size()) * shaper.maxWidth() <= width || font.width(text) <= width)
            return text;
        const bool keepEnd = (component.alignment & Qt::AlignRight) && !(component.alignment & Qt::AlignJustify);
        qsizetype low = 0;
        qsizetype high = text.size();
        while (low < high) {
            const qsizetype middle = (low + high + 1) / 2;
            const QStringView part = keepEnd ? QStringView(text).right(middle) : QStringView(text).left(middle);
            if (shaper.width(part) <= width)
                low = middle;
            else
                high = middle - 1;
        }
        return keepEnd ? text.right(low) : text.left(low);
    }

    void addText(const Component &component, const QRectF &rect, const QString &text)
    {
        if (text.isEmpty())
            return;
        const QString shown = clipped(component, rect, text);
        if (!shown.isEmpty())
            page().items.push_back(textItem(component, rect, shown));
    }

    std::vector<WrappedLine> wrappedLines(const Component &component, const QString &text, const FontInfo &font) const
    {
        return wrapLines(*font.shaper, text, component.rect.width() * measuringDpi / millimetresPerInch);
    }

    void addWrappedText(const Component &component, const QRectF &rect, const QString &text)
    {
        const FontInfo &font = fontOf(component);
        const std::vector<WrappedLine> lines = wrappedLines(component, text, font);
        const bool justify = component.alignment & Qt::AlignJustify;
        // Lines that fit the component's height take its vertical alignment.
        double top = rect.top();
        const double used = double(lines.size()) * font.lineHeight;
        if (used < rect.height() - epsilon) {
            if (component.alignment & Qt::AlignBottom)
                top += rect.height() - used;
            else if (component.alignment & Qt::AlignVCenter)
                top += (rect.height() - used) / 2;
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            double lineTop = top + double(i) * font.lineHeight;
            if (!component.stretch && lineTop + font.lineHeight > rect.bottom() + epsilon && i > 0)
                break;
            if (component.stretch)
                lineTop = pageTop(lineTop, font.lineHeight);
            if (lines[i].text.isEmpty())
                continue;
            PageItem item
                = textItem(component, QRectF(rect.left(), lineTop, rect.width(), font.lineHeight), lines[i].text);
            item.flags = (item.flags & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
            // The last line of a paragraph keeps its natural spacing.
            item.justify = justify && !lines[i].paragraphEnd;
            page().items.push_back(std::move(item));
        }
    }

    void addSystemVariable(const Component &component, const QRectF &rect)
    {
        const int pageNumber = int(m_pageIndex) + 1;
        QString text;
        switch (component.systemVariable) {
        case SystemVariableType::PageNumber:
            text = component.mask.isEmpty() ? QString::number(pageNumber)
                                            : formatNumber(Decimal(qint64(pageNumber), 0), component.mask);
            break;
        case SystemVariableType::PageCount:
        case SystemVariableType::PageNumberOfCount:
            m_pageCounts.push_back({ m_pageIndex, page().items.size(), &component });
            page().items.push_back(textItem(component, rect, QString()));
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
        page().items.push_back(std::move(item));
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
        page().items.push_back(std::move(item));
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
        page().items.push_back(std::move(item));
    }

    // Variables. Those of a title or a group header look ahead: they are worked out for the rows that follow
    // before the band prints; the others add up row by row.
    static void collectVariables(const QList<Component> &components, std::vector<const Component *> &into)
    {
        forEachComponent(components, [&](const Component &component) {
            if (component.type == ComponentType::Variable)
                into.push_back(&component);
        });
    }

    const std::vector<const Component *> &variablesOf(const Layout &layout)
    {
        auto found = m_variables.find(&layout);
        if (found != m_variables.end())
            return *found;
        std::vector<const Component *> variables;
        QSet<const Band *> aheadBands { &layout.title };
        for (const Group &group : layout.groups)
            aheadBands.insert(&group.header);
        for (const Band *band : layout.bands()) {
            if (!aheadBands.contains(band))
                collectVariables(band->components, variables);
        }
        return *m_variables.insert(&layout, variables);
    }

    const std::vector<const Component *> &aheadVariablesOf(const Band &band)
    {
        auto found = m_aheadVariables.find(&band);
        if (found == m_aheadVariables.end()) {
            std::vector<const Component *> variables;
            collectVariables(band.components, variables);
            found = m_aheadVariables.insert(&band, variables);
        }
        return *found;
    }

    void lookAhead(Body &body, const Band &band, int begin, int end)
    {
        for (const Component *variable : aheadVariablesOf(band))
            m_accumulators[variable] = aheadTotal(body, *variable, begin, end);
    }

    // What a look-ahead variable counts and sums over the rows begin..end-1 of its body; those of every variable
    // in the body's title and group headers are worked out together the first time.
    Accumulator aheadTotal(Body &body, const Component &variable, int begin, int end)
    {
        if (!body.ahead.started()) {
            std::vector<const Component *> variables = aheadVariablesOf(body.layout->title);
            for (const Group &group : body.layout->groups) {
                const std::vector<const Component *> &more = aheadVariablesOf(group.header);
                variables.insert(variables.end(), more.begin(), more.end());
            }
            workOutAhead(body, variables);
        }
        std::optional<Accumulator> total = body.ahead.between(variable, begin, end);
        if (!total) {
            workOutAhead(body, { &variable }); // a hook changed what the variable works out
            total = body.ahead.between(variable, begin, end);
        }
        return *total;
    }

    void workOutAhead(Body &body, const std::vector<const Component *> &variables)
    {
        std::vector<std::pair<const Component *, AheadSource>> sources;
        for (const Component *variable : variables) {
            AheadSource source;
            const BoundField bound
                = variable->field.isEmpty() || !body.dataset ? BoundField {} : bind(*variable, &body);
            if (!bound.dataset)
                source.kind = variable->field.isEmpty() ? AheadSource::Kind::Rows : AheadSource::Kind::Nothing;
            else if (bound.dataset == body.dataset)
                source = { AheadSource::Kind::Field, bound.field->column(), variable->calc == CalcType::Sum };
            sources.emplace_back(variable, source);
        }
        body.ahead.workOut(sources, body.dataset, body.rows);
    }

    void accumulate(Body &body)
    {
        for (const Component *variable : variablesOf(*body.layout)) {
            Accumulator &total = m_accumulators[variable];
            if (variable->field.isEmpty()) {
                ++total.count;
                continue;
            }
            const Value &value = rowValue(bind(*variable, &body), &body);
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
        std::size_t page;
        std::size_t item;
        const Component *component;
    };

    std::shared_ptr<const Layout> m_root;
    const Layout &m_layout;
    const Pipelines &m_pipelines;
    const RenderOptions &m_options;
    Document m_document;
    std::size_t m_pageIndex = 0;
    std::vector<double> m_contentTops; // per page
    // The headers of the open group runs that repeat on each new page, outermost first.
    struct Reprinted
    {
        const Band *band;
        Body *body;
        int level;
    };
    std::vector<Reprinted> m_reprinted;
    std::size_t m_itemsPerPage = 0; // the most a page has held so far
    std::vector<bool> m_footerPlaced; // per page
    Body *m_currentBody = nullptr;
    Body *m_mainBody = nullptr; // page header and footer read the main layout's rows
    double m_y = 0;
    double m_x = 0; // left edge of the subreport being printed, from the left margin
    double m_bottom = 0;
    // While a band goes on over several pages: from each position of the band on, its page and the shift there.
    struct PageBreak
    {
        double from;
        std::size_t page;
        double shift;
    };
    std::vector<PageBreak> m_breaks;
    double m_dryHeight = 0;
    // The row after the detail band being printed, for a hook that keeps the band with it.
    struct NextRow
    {
        Body *body = nullptr;
        int index = 0;
        int end = 0;
        int groupCount = 0;
    };
    NextRow m_nextRow;
    bool m_keepWithNext = false;
    QString m_keepField;
    platform::data::Value m_keepValue;
    mutable Value m_otherValue; // what rowValue gives when no row holds it
    std::deque<std::vector<std::pair<QRectF, const Component *>>> m_placing; // per depth of placeBand
    std::size_t m_placingDepth = 0;
    std::vector<PendingCount> m_pageCounts;
    std::unordered_map<const Component *, FontInfo> m_fonts; // references stay valid as it grows
    std::pair<const Component *, FontInfo *> m_lastFontOf {};
    std::unordered_map<const Component *, BoundField> m_fields;
    QHash<const Component *, QImage> m_images;
    std::vector<std::pair<QString, QHash<qint64, QString>>> m_dateTexts; // per mask
    std::unordered_map<const Component *, Accumulator> m_accumulators;
    QHash<const Layout *, std::vector<const Component *>> m_variables;
    QHash<const Band *, std::vector<const Component *>> m_aheadVariables;
    struct LinkIndex
    {
        int recordCount = -1;
        bool usable = false;
        QHash<QString, std::vector<int>> rows;
    };
    std::map<std::pair<const Dataset *, int>, LinkIndex> m_linkIndexes;
};

} // namespace

Document renderReport(const Layout &layout, const Pipelines &pipelines, const RenderOptions &options)
{
    checkBindings(layout, pipelines, options.closedPipelinesEmpty);
    checkHooks(layout, options.hooks);
    return Engine(layout, pipelines, options).run();
}

} // namespace platform::report
