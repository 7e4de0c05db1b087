/*
 * Collects a page's texts in placing order, passing over lines, shapes and pictures; a wrapped
 * text yields one entry for each non-empty line, as each was placed separately.
 */
#include "document.h"

namespace platform::report {

QStringList Page::texts() const
{
    QStringList result;
    for (const PageItem &item : items) {
        if (item.kind == PageItem::Kind::Text)
            result.append(item.text);
    }
    return result;
}

QStringList Page::textsOf(const QString &component) const
{
    QStringList result;
    for (const PageItem &item : items) {
        if (item.kind == PageItem::Kind::Text && item.component.compare(component, Qt::CaseInsensitive) == 0)
            result.append(item.text);
    }
    return result;
}

} // namespace platform::report
