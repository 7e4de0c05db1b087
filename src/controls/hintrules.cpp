/*
 * Splits a hint into lines and computes its balloon's rectangle: above and to the right of the
 * proposed point, flipped left or below where it would not fit.
 */
#include "hintrules.h"

#include <QRegularExpression>

namespace controls::hintrules {

QStringList splitLines(const QString &hint, QChar separator)
{
    if (hint.isEmpty())
        return {};
    QString text = hint;
    text.replace(separator, u'\r');
    // The pair stands first in the pattern so that it counts as one line end.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    // A trailing line end closes the last line rather than opening an empty one.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

BalloonPlacement place(QPoint proposed, int lineHeight, int widest, int lineCount, int desktopWidth)
{
    int bottom = proposed.y() - 18;
    int top = bottom - (lineCount * lineHeight + 42);
    int left = proposed.x();
    int right = left + widest + 22;
    BalloonPlacement placement;
    if (desktopWidth < right) {
        const int width = right - left;
        right = left;
        left -= width;
        placement.FDH = -1;
    }
    if (top < 0) {
        // With proposed y 30 and one line of height 13, bottom is 12 and top -43; flipped, the
        // balloon runs from 12 to 67.
        const int height = bottom - top;
        top = bottom;
        bottom += height;
        placement.FDV = -1;
        if (placement.FDH == 1) {
            left += 5;
            right += 5;
        }
    }
    placement.rect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    return placement;
}

} // namespace controls::hintrules
