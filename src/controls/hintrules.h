#pragma once

#include <QPoint>
#include <QRect>
#include <QStringList>

// Layout rules of the balloon hints.
namespace controls::hintrules {

// Every separator starts a new line; a carriage return, a line feed or both end a line.
QStringList splitLines(const QString &hint, QChar separator);

struct BalloonPlacement
{
    QRect rect;
    int FDH = 1; // 1: the balloon extends right of its tail, -1: left
    int FDV = 1; // 1: the balloon sits above the cursor, tail at the bottom; -1: below, tail on top
};

// `proposed` is the top-left corner of the rectangle proposed for the hint; `lineHeight` the height of "H";
// `widest` the greatest of the widths of "HHH" and of every line.
BalloonPlacement place(QPoint proposed, int lineHeight, int widest, int lineCount, int desktopWidth);

} // namespace controls::hintrules
