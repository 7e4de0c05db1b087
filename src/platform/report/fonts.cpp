#include "fonts.h"

#include <QHash>

namespace platform::report {

QString substituteFamily(const QString &family)
{
    // Metric-compatible Liberation families where they exist, DejaVu for the rest.
    static const QHash<QString, QString> table {
        { QStringLiteral("arial"), QStringLiteral("Liberation Sans") },
        { QStringLiteral("helvetica"), QStringLiteral("Liberation Sans") },
        { QStringLiteral("tahoma"), QStringLiteral("DejaVu Sans Condensed") },
        { QStringLiteral("verdana"), QStringLiteral("DejaVu Sans") },
        { QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans") },
        { QStringLiteral("microsoft sans serif"), QStringLiteral("Liberation Sans") },
        { QStringLiteral("segoe ui"), QStringLiteral("DejaVu Sans") },
        { QStringLiteral("calibri"), QStringLiteral("Liberation Sans") },
        { QStringLiteral("times new roman"), QStringLiteral("Liberation Serif") },
        { QStringLiteral("times"), QStringLiteral("Liberation Serif") },
        { QStringLiteral("courier new"), QStringLiteral("Liberation Mono") },
        { QStringLiteral("courier"), QStringLiteral("Liberation Mono") },
        { QStringLiteral("roman 10cpi"), QStringLiteral("Liberation Serif") },
        { QStringLiteral("roman 12cpi"), QStringLiteral("Liberation Serif") },
        { QStringLiteral("roman 17cpi"), QStringLiteral("DejaVu Serif Condensed") },
        { QStringLiteral("roman 20cpi"), QStringLiteral("DejaVu Serif Condensed") },
    };
    return table.value(family.trimmed().toLower(), family);
}

QFont resolveFont(const FontSpec &description)
{
    QFont font(substituteFamily(description.family));
    font.setPointSizeF(description.size > 0 ? description.size : 10);
    font.setBold(description.bold);
    font.setItalic(description.italic);
    font.setUnderline(description.underline);
    // Layouts place text by millimetres: no hinting, so measuring and drawing agree on every device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace platform::report
