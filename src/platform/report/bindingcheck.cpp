/*
 * Gathers everything a layout refers to and the report lacks, then throws one ReportError that
 * lists it all. checkBindings walks groups, visible bands, nested components and subreports
 * through collectBindingErrors, which appends to one shared list instead of stopping at the first
 * problem. checkHooks does the same for hook names.
 */
#include "engine.h"

#include "platform/data/dataset.h"

#include <functional>

// The checks a layout passes before it prints: what it reads exists in the report.
namespace platform::report {

using platform::data::Dataset;

namespace {

// A component with a computed text takes it from a hook, and a variable without a field counts
// rows, so neither needs a field to exist.
bool readsField(const Component &component)
{
    switch (component.type) {
    case ComponentType::DataText:
    case ComponentType::Variable:
    case ComponentType::Memo:
    case ComponentType::Image:
        return !component.field.isEmpty() && component.computed.isEmpty();
    default:
        return false;
    }
}

void collectBindingErrors(
    const Layout &layout, const Pipelines &pipelines, bool closedPipelinesEmpty, QStringList &errors)
{
    // The dataset of a pipeline whose fields can be checked; nullptr when it is missing or closed.
    auto pipelineOf = [&](const QString &name) -> Dataset * {
        // A missing pipeline is an error even when closed ones may print empty. A closed one gives
        // nullptr either way, so its fields go unchecked.
        Dataset *dataset = pipelines.find(name);
        if (!dataset)
            errors.append(QStringLiteral("o pipeline \"%1\" não existe").arg(name));
        else if (!dataset->active() && !closedPipelinesEmpty)
            errors.append(QStringLiteral("o pipeline \"%1\" não está aberto").arg(name));
        return dataset && dataset->active() ? dataset : nullptr;
    };
    auto checkField = [&](const QString &pipeline, const QString &field) {
        if (Dataset *dataset = pipelineOf(pipeline); dataset && !dataset->findField(field))
            errors.append(QStringLiteral("o campo \"%1\" não existe no pipeline \"%2\"").arg(field, pipeline));
    };
    if (!layout.pipeline.isEmpty())
        pipelineOf(layout.pipeline);
    for (const Group &group : layout.groups) {
        if (group.field.isEmpty() || layout.pipeline.isEmpty())
            errors.append(QStringLiteral("o grupo \"%1\" não tem campo de quebra").arg(group.name));
        else
            checkField(layout.pipeline, group.field);
    }
    std::function<void(const QList<Component> &)> visit = [&](const QList<Component> &components) {
        for (const Component &component : components) {
            // Skipping here also leaves out the children and the subreport of a hidden component.
            if (!component.visible)
                continue;
            // Inside a subreport, layout is the subreport's own, so the fallback is its pipeline
            // and not the outer one.
            const QString pipeline = component.pipeline.isEmpty() ? layout.pipeline : component.pipeline;
            if (readsField(component)) {
                if (pipeline.isEmpty())
                    errors.append(QStringLiteral("o componente \"%1\" não tem pipeline").arg(component.name));
                else
                    checkField(pipeline, component.field);
            }
            if (component.type == ComponentType::Subreport && component.subreport) {
                collectBindingErrors(*component.subreport, pipelines, closedPipelinesEmpty, errors);
                // The two link fields live on different sides: masterField is looked up in the
                // subreport's pipeline, linkField in the pipeline of the layout that holds it.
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

} // namespace

void checkBindings(const Layout &layout, const Pipelines &pipelines, bool closedPipelinesEmpty)
{
    QStringList errors;
    collectBindingErrors(layout, pipelines, closedPipelinesEmpty, errors);
    // Every component on a missing pipeline adds the same message; one is enough for the user.
    errors.removeDuplicates();
    if (!errors.isEmpty()) {
        throw ReportError(
            QStringLiteral("O relatório não pode ser impresso: %1.").arg(errors.join(QStringLiteral("; "))));
    }
}

void checkHooks(const Layout &layout, const Hooks *hooks)
{
    QStringList unknown;
    for (const QString &name : layout.hookNames()) {
        // Without hooks, each name the layout uses counts as unknown.
        if (!hooks || !hooks->contains(name))
            unknown.append(QStringLiteral("\"%1\"").arg(name));
    }
    if (!unknown.isEmpty()) {
        throw ReportError(QStringLiteral("O layout usa eventos que este relatório não tem: %1.")
                              .arg(unknown.join(QStringLiteral(", "))));
    }
}

} // namespace platform::report
