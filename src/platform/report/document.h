#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform::report {

// One thing placed on a page, in millimetres from the page's top left corner.
struct PageItem
{
    enum class Kind { Text, Line, Rectangle, RoundRect, Ellipse, Image };

    Kind kind = Kind::Text;
    QRectF rect; // a line runs from rect.topLeft() to rect.bottomRight()
    QString text;
    QFont font;
    QColor color = Qt::black; // text colour, or the pen of lines and shapes
    int flags = 0; // Qt alignment flags of a text
    bool justify = false; // a word-wrapped line spread to the full width
    QColor fill; // invalid: none
    double penWidth = 0; // millimetres
    QImage image;
    QString component; // name of the component it comes from
};

struct Page
{
    std::vector<PageItem> items;

    // The texts in placing order.
    QStringList texts() const;
    // The texts that a component placed on this page.
    QStringList textsOf(const QString &component) const;
};

// A rendered report: every page with its items, ready to be drawn on any device.
struct Document
{
    QSizeF pageSize { 210, 297 };
    std::vector<Page> pages;
    // Problems that did not stop the print (a picture that could not be decoded ...).
    QStringList warnings;

    int pageCount() const { return int(pages.size()); }
};

} // namespace platform::report
