#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace controls {

// The small button at the right edge of the date and numeric edits: painted as a speed button with its glyph
// and, when up, two one-pixel 3D frames. The glyph is a strip of up to four square images (normal, disabled, ...).
class EditButton : public QAbstractButton
{
    Q_OBJECT

public:
    EditButton(QPixmap defaultGlyph, QWidget *parent);

    QPixmap glyph() const { return m_glyph; }
    // A null pixmap brings the default glyph back.
    void setGlyph(const QPixmap &glyph);
    // Width / height when that divides evenly and is at most 4, else 1.
    int glyphCount() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_defaultGlyph;
    QPixmap m_glyph;
};

class TAkBtnDateEdit : public EditButton
{
    Q_OBJECT
public:
    explicit TAkBtnDateEdit(QWidget *parent);
};

class TAkBtnDBDateEdit : public EditButton
{
    Q_OBJECT
public:
    explicit TAkBtnDBDateEdit(QWidget *parent);
};

class TAkBtnNumEdit : public EditButton
{
    Q_OBJECT
public:
    explicit TAkBtnNumEdit(QWidget *parent);
};

class TAkBtnDBNumEdit : public EditButton
{
    Q_OBJECT
public:
    explicit TAkBtnDBNumEdit(QWidget *parent);
};

namespace glyphs {
// Normal and disabled 13 x 13 images side by side: a blue calendar page with one day in red.
QPixmap calendar();
// The same for a small blue pocket calculator.
QPixmap calculator();
} // namespace glyphs

} // namespace controls
