#include "fonts.h"

#include "fontface.h"

#include <QFontDatabase>
#include <QHash>
#include <QtEndian>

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
    // Serif families with no metric-compatible package: a serif when the system lacks them, where the system's
    // default would be a sans serif.
    static const QStringList serifs { QStringLiteral("bookman old style"), QStringLiteral("bookman"),
        QStringLiteral("book antiqua"), QStringLiteral("palatino linotype"), QStringLiteral("georgia"),
        QStringLiteral("garamond"), QStringLiteral("century schoolbook"), QStringLiteral("cambria") };
    const QString key = family.trimmed().toLower();
    if (serifs.contains(key) && !QFontDatabase::hasFamily(family.trimmed()))
        return QStringLiteral("Liberation Serif");
    return table.value(key, family);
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

QStringList embeddableSubstitutes(const FontFace *face)
{
    // OS/2: the IBM family class at 30 (its high byte the class: 1-7 serif styles) and PANOSE at 32 (family kind
    // 2 Latin text, serif style 2-10 serifs, proportion 9 monospaced); post: isFixedPitch at 12.
    const QByteArray os2 = face ? face->table("OS/2") : QByteArray();
    const QByteArray post = face ? face->table("post") : QByteArray();
    const int familyClass = os2.size() >= 32 ? quint8(os2[30]) : 0;
    const int panoseKind = os2.size() >= 42 ? quint8(os2[32]) : 0;
    const int panoseSerif = os2.size() >= 42 ? quint8(os2[33]) : 0;
    const int panoseProportion = os2.size() >= 42 ? quint8(os2[35]) : 0;
    const bool fixed = (post.size() >= 16 && qFromBigEndian<quint32>(post.constData() + 12) != 0)
        || (panoseKind == 2 && panoseProportion == 9);
    const bool serif
        = (familyClass >= 1 && familyClass <= 7) || (panoseKind == 2 && panoseSerif >= 2 && panoseSerif <= 10);
    const QString first = fixed ? QStringLiteral("Liberation Mono")
        : serif                 ? QStringLiteral("Liberation Serif")
                                : QStringLiteral("Liberation Sans");
    return { first, QStringLiteral("DejaVu Sans") };
}

} // namespace platform::report
