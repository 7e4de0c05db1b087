#include "report.h"

#include "layoutformat.h"

namespace platform::report {

Report::Report(QString name, Layout builtIn)
    : m_name(std::move(name))
    , m_builtIn(std::move(builtIn))
    , m_layout(m_builtIn)
{
}

void Report::setBuiltInLayout(const Layout &layout)
{
    m_builtIn = layout;
    m_layout = layout;
}

QByteArray Report::saveLayout() const
{
    return writeLayout(m_layout);
}

void Report::loadLayout(const QByteArray &bytes)
{
    Layout layout = readLayout(bytes);
    checkHooks(layout, &m_hooks);
    m_layout = std::move(layout);
}

Document Report::render(RenderOptions options) const
{
    if (!options.hooks)
        options.hooks = &m_hooks;
    return renderReport(m_layout, m_pipelines, options);
}

Document Report::renderLayout(RenderOptions options) const
{
    options.closedPipelinesEmpty = true;
    return render(options);
}

} // namespace platform::report
