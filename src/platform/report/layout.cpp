/*
 * Finds and changes the parts of a layout by name, builds simple components and gives the types
 * their text names. The lookups and hookNames() all walk the list that bands() puts together, so
 * its print order also decides which of several equal names is found first. The pointers handed
 * out lead into the layout's own members and lists; they hold only until those lists change or the
 * layout goes away.
 */
#include "layout.h"

namespace platform::report {

namespace {

// Searches depth first, each component before its children. Only children are followed, so the
// components of a subreport are not found from the outer layout.
template <typename C> C *findIn(QList<C> &components, const QString &name)
{
    for (C &component : components) {
        if (component.name.compare(name, Qt::CaseInsensitive) == 0)
            return &component;
        if (C *child = findIn(component.children, name))
            return child;
    }
    return nullptr;
}

} // namespace

QList<Band *> Layout::bands()
{
    QList<Band *> result { &title, &pageHeader };
    for (Group &group : groups)
        result.append(&group.header);
    result.append(&detail);
    // Footers run backwards so that the innermost group closes first: groups A and B give A
    // header, B header, detail, B footer, A footer.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group)
        result.append(&group->footer);
    result.append({ &summary, &pageFooter });
    return result;
}

QList<const Band *> Layout::bands() const
{
    QList<const Band *> result;
    // The cast lets both overloads share one definition of the order; the pointers become const
    // again as they are appended.
    for (Band *band : const_cast<Layout *>(this)->bands())
        result.append(band);
    return result;
}

Band *Layout::band(const QString &name)
{
    for (Band *candidate : bands()) {
        if (candidate->name.compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return nullptr;
}

const Band *Layout::band(const QString &name) const
{
    return const_cast<Layout *>(this)->band(name);
}

Component *Layout::component(const QString &name)
{
    for (Band *candidate : bands()) {
        if (Component *found = findIn(candidate->components, name))
            return found;
    }
    return nullptr;
}

const Component *Layout::component(const QString &name) const
{
    return const_cast<Layout *>(this)->component(name);
}

Band *Layout::bandOf(const QString &componentName)
{
    for (Band *candidate : bands()) {
        if (findIn(candidate->components, componentName))
            return candidate;
    }
    return nullptr;
}

bool Layout::setVisible(const QString &name, bool visible)
{
    // Bands are tried first, so a band hides a component of the same name from this call.
    if (Band *found = band(name)) {
        found->visible = visible;
        return true;
    }
    if (Component *found = component(name)) {
        found->visible = visible;
        return true;
    }
    return false;
}

bool Layout::setText(const QString &name, const QString &text)
{
    Component *found = component(name);
    // Other types are refused and left unchanged, even though text() reads the text of a component
    // of any type.
    if (!found || (found->type != ComponentType::Label && found->type != ComponentType::Memo))
        return false;
    found->text = text;
    return true;
}

QString Layout::text(const QString &name) const
{
    const Component *found = component(name);
    // A missing component and one without text both give an empty string, so the caller cannot
    // tell them apart here.
    return found ? found->text : QString();
}

Component textComponent(ComponentType type, const QString &name, const QRectF &rect, double fontSize, bool bold)
{
    // What is not set here keeps the defaults of Component, such as visible, left and top aligned,
    // without word wrap.
    Component component;
    component.type = type;
    component.name = name;
    component.rect = rect;
    component.font.size = fontSize;
    component.font.bold = bold;
    return component;
}

Component labelComponent(const QString &name, const QString &caption, const QRectF &rect, double fontSize, bool bold)
{
    Component component = textComponent(ComponentType::Label, name, rect, fontSize, bold);
    component.text = caption;
    return component;
}

Component fieldComponent(const QString &name, const QString &field, const QRectF &rect, double fontSize, bool bold)
{
    Component component = textComponent(ComponentType::DataText, name, rect, fontSize, bold);
    // The pipeline stays empty; only the field is named.
    component.field = field;
    return component;
}

Component lineComponent(const QString &name, double top, double width)
{
    Component component;
    component.type = ComponentType::Line;
    component.name = name;
    // The rectangle is 1 mm high and the line position stays at its default, the top edge, so the
    // line is drawn for `top` itself.
    component.rect = QRectF(0, top, width, 1);
    return component;
}

namespace {

void collectHookNames(const QList<Component> &components, QStringList &names)
{
    for (const Component &component : components) {
        if (!component.computed.isEmpty())
            names.append(component.computed);
        // A subreport gathers its own names, including those of subreports nested in it, so this
        // recursion covers every level.
        if (component.subreport)
            names.append(component.subreport->hookNames());
        collectHookNames(component.children, names);
    }
}

} // namespace

QStringList Layout::hookNames() const
{
    QStringList names;
    // The hook of a group belongs to the group itself and not to its header or footer band, so the
    // walk over bands() below would miss it.
    for (const Group &group : groups) {
        if (!group.beforePrint.isEmpty())
            names.append(group.beforePrint);
    }
    for (const Band *band : bands()) {
        if (!band->beforePrint.isEmpty())
            names.append(band->beforePrint);
        collectHookNames(band->components, names);
    }
    // Several bands or components may share a hook; the first occurrence stays, which keeps the
    // order of the walk.
    names.removeDuplicates();
    return names;
}

// These names are stored in layout files and compared on reading, so changing one makes layouts
// already stored unreadable.
QString bandTypeName(BandType type)
{
    switch (type) {
    case BandType::Title:
        return QStringLiteral("title");
    case BandType::PageHeader:
        return QStringLiteral("pageHeader");
    case BandType::GroupHeader:
        return QStringLiteral("groupHeader");
    case BandType::GroupFooter:
        return QStringLiteral("groupFooter");
    case BandType::Detail:
        return QStringLiteral("detail");
    case BandType::Summary:
        return QStringLiteral("summary");
    case BandType::PageFooter:
        return QStringLiteral("pageFooter");
    }
    return {};
}

// Stored in files like the band names. The reader finds a type by comparing these texts, so each
// must be unique. A value outside the enumeration gives an empty string.
QString componentTypeName(ComponentType type)
{
    switch (type) {
    case ComponentType::Label:
        return QStringLiteral("label");
    case ComponentType::DataText:
        return QStringLiteral("dataText");
    case ComponentType::Memo:
        return QStringLiteral("memo");
    case ComponentType::Image:
        return QStringLiteral("image");
    case ComponentType::Line:
        return QStringLiteral("line");
    case ComponentType::Shape:
        return QStringLiteral("shape");
    case ComponentType::Region:
        return QStringLiteral("region");
    case ComponentType::SystemVariable:
        return QStringLiteral("systemVariable");
    case ComponentType::Variable:
        return QStringLiteral("variable");
    case ComponentType::Subreport:
        return QStringLiteral("subreport");
    }
    return {};
}

} // namespace platform::report
