#pragma once

#include "document.h"
#include "layout.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

namespace platform::data {
class Dataset;
}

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

struct RenderOptions
{
    QDateTime now = QDateTime::currentDateTime(); // the date and time variables
};

// ReportError naming every pipeline and field that the layout's visible components and groups use and that
// the pipelines lack.
void checkBindings(const Layout &layout, const Pipelines &pipelines);

// Lays the layout out over the pipelines' rows: page header and footer on every page, title on the first, group
// headers and footers at each break, one detail band per row, the summary after the last; then fills in the
// page counts. The datasets' cursors are left where they were.
Document renderReport(const Layout &layout, const Pipelines &pipelines, const RenderOptions &options = {});

} // namespace platform::report
