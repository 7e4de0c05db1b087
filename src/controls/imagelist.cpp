/*
 * Stores pictures scaled to one common size and paints them by index; adding and clearing both
 * emit changed() so that listeners can repaint.
 */
#include "imagelist.h"

#include <QPainter>

namespace controls {

ImageList::ImageList(int width, int height, QObject *parent)
    : QObject(parent)
    , m_width(width)
    , m_height(height)
{
}

void ImageList::add(const QPixmap &picture)
{
    m_pictures.append(picture.size() == QSize(m_width, m_height)
            ? picture
            : picture.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    Q_EMIT changed();
}

void ImageList::clear()
{
    m_pictures.clear();
    Q_EMIT changed();
}

void ImageList::draw(QPainter &painter, int x, int y, int index) const
{
    // An index out of range, such as -1, draws nothing.
    if (index >= 0 && index < m_pictures.size())
        painter.drawPixmap(x, y, m_pictures.at(index));
}

} // namespace controls
