#pragma once

#include "document.h"
#include "layout.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace platform::data {
class Dataset;
class Value;
} // namespace platform::data

namespace platform::report {

// The datasets a layout reads, by the pipeline names the layout uses (compared without regard to case).
class Pipelines
{
public:
    void add(const QString &name, platform::data::Dataset &dataset);
    platform::data::Dataset *find(const QString &name) const;
    QStringList names() const;

private:
    QList<QPair<QString, platform::data::Dataset *>> m_items;
};

// What a hook sees while the report prints: the layout being printed (a copy: changes last for this print only)
// and the row being printed.
class PrintContext
{
public:
    virtual ~PrintContext() = default;
    // A component of the layout or of one of its subreports, by name without regard to case; nullptr when none.
    virtual Component *component(const QString &name) = 0;
    bool setText(const QString &name, const QString &text);
    bool setVisible(const QString &name, bool visible);
    // The value of a field in the row being printed (null when the pipeline is closed or lacks the field).
    virtual platform::data::Value value(const QString &pipeline, const QString &field) const = 0;
    virtual int pageNumber() const = 0;
    // From the hook of a detail band: the row being printed goes to the next page unless the rows after it whose
    // `field` holds `value`, and the first row after them that does not, fit below it (a heading, or a run of
    // headings, is not left alone at the foot of a page). An empty field: the next row alone.
    virtual void keepWithNext(const QString &field, const platform::data::Value &value) = 0;
};

// Code that a report's owner gives by name: hooks run before a band or at the start of a group run, and texts
// computed each time their component prints. Names are compared without regard to case.
class Hooks
{
public:
    using BeforePrint = std::function<void(PrintContext &)>;
    using Text = std::function<QString(PrintContext &)>;

    void addBeforePrint(const QString &name, BeforePrint hook);
    void addText(const QString &name, Text hook);
    const BeforePrint *beforePrint(const QString &name) const;
    const Text *text(const QString &name) const;
    bool contains(const QString &name) const;

private:
    QHash<QString, BeforePrint> m_beforePrint;
    QHash<QString, Text> m_texts;
};

struct RenderOptions
{
    QDateTime now = QDateTime::currentDateTime(); // the date and time variables
    const Hooks *hooks = nullptr;
    // A preview of the layout itself: closed pipelines print as empty instead of stopping the print.
    bool closedPipelinesEmpty = false;
};

// ReportError naming every pipeline and field that the layout's visible components and groups use and that
// the pipelines lack (with closedPipelinesEmpty, a closed pipeline lacks nothing).
void checkBindings(const Layout &layout, const Pipelines &pipelines, bool closedPipelinesEmpty = false);
// ReportError naming the hooks that the layout uses and that are not given.
void checkHooks(const Layout &layout, const Hooks *hooks);

// Lays the layout out over the pipelines' rows: page header and footer on every page, title on the first, group
// headers and footers at each break, one detail band per row, the summary after the last; then fills in the
// page counts. The datasets' cursors are left where they were.
Document renderReport(const Layout &layout, const Pipelines &pipelines, const RenderOptions &options = {});

} // namespace platform::report
