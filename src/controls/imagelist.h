#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>

class QPainter;

namespace controls {

// A list of pictures of one size, shared by the controls that draw them. Controls
// listen to `changed` and forget the list when it is destroyed.
class ImageList : public QObject
{
    Q_OBJECT

public:
    ImageList(int width, int height, QObject *parent = nullptr);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int count() const { return int(m_pictures.size()); }
    QPixmap picture(int index) const { return m_pictures.value(index); }

    // Adds a picture, scaled to the list's size when it differs.
    void add(const QPixmap &picture);
    void clear();
    // Draws a picture with its transparent parts left out.
    void draw(QPainter &painter, int x, int y, int index) const;

Q_SIGNALS:
    void changed();

private:
    int m_width;
    int m_height;
    QList<QPixmap> m_pictures;
};

} // namespace controls
