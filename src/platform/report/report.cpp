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
    m_layout = readLayout(bytes);
}

Document Report::render(const RenderOptions &options) const
{
    return renderReport(m_layout, m_pipelines, options);
}

} // namespace platform::report
