#include "checkbox.h"

#include "imagelist.h"
#include "systemcolors.h"

#include <QKeyEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <cmath>

namespace controls {

namespace {

constexpr int boxSize = 13;

// Half the free space plus 0.5, rounded to the nearest integer, halves to even.
int centredOffset(int freeSpace)
{
    return int(std::nearbyint(freeSpace / 2.0 + 0.5));
}

} // namespace

TAkCheckBox::TAkCheckBox(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    resize(120, 17);
}

void TAkCheckBox::setAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

void TAkCheckBox::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    update();
}

void TAkCheckBox::setCaption(const QString &caption)
{
    m_caption = caption;
    updateShortcut();
    update();
}

void TAkCheckBox::updateShortcut()
{
    if (m_shortcutId != 0)
        releaseShortcut(m_shortcutId);
    const QKeySequence mnemonic = QKeySequence::mnemonic(m_caption);
    m_shortcutId = mnemonic.isEmpty() ? 0 : grabShortcut(mnemonic);
}

void TAkCheckBox::setGlyphs(ImageList *glyphs)
{
    if (m_glyphs)
        disconnect(m_glyphs, nullptr, this, nullptr);
    m_glyphs = glyphs;
    if (m_glyphs) {
        connect(m_glyphs, &ImageList::changed, this, [this] {
            adjustHeight();
            update();
        });
        connect(m_glyphs, &QObject::destroyed, this, [this] { update(); });
        m_indexChecked = 0;
        m_indexUnchecked = 1;
        m_indexTranslate = 2;
    } else {
        m_indexChecked = m_indexUnchecked = m_indexTranslate = -1;
    }
    adjustHeight();
    update();
}

int TAkCheckBox::validIndex(int index) const
{
    return m_glyphs && index < m_glyphs->count() ? index : -1;
}

void TAkCheckBox::setIndexChecked(int index)
{
    m_indexChecked = validIndex(index);
    update();
}

void TAkCheckBox::setIndexUnchecked(int index)
{
    m_indexUnchecked = validIndex(index);
    update();
}

void TAkCheckBox::setIndexTranslate(int index)
{
    m_indexTranslate = validIndex(index);
    update();
}

void TAkCheckBox::setShowTranslate(bool show)
{
    m_showTranslate = show;
    update();
}

void TAkCheckBox::Click()
{
    m_checked = !m_checked;
    Q_EMIT OnClick();
    if (isVisible() && isEnabled() && focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    update();
}

void TAkCheckBox::adjustHeight()
{
    int wanted = fontMetrics().height();
    if (m_glyphs)
        wanted = std::max(wanted, m_glyphs->height());
    if (wanted > height())
        resize(width(), wanted);
}

int TAkCheckBox::pictureIndex() const
{
    if (!m_glyphs)
        return -1;
    int index = m_indexUnchecked;
    if (FTranslating && m_showTranslate)
        index = m_indexTranslate;
    else if (m_checked)
        index = m_indexChecked;
    return index >= 0 && index < m_glyphs->count() ? index : -1;
}

void TAkCheckBox::paintBuiltInBox(QPainter &painter, const QRect &area) const
{
    QColor fill = colors::clBtnFace();
    QColor mark = colors::clBtnFace();
    if (FTranslating && m_showTranslate) {
        mark = QColor(128, 128, 128);
    } else if (m_checked) {
        fill = QColor(0, 128, 0);
        mark = Qt::white;
    }
    const QRect box(area.left() + centredOffset(area.width() - boxSize),
        area.top() + centredOffset(area.height() - boxSize), boxSize, boxSize);
    painter.setPen(colors::clBtnShadow());
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(colors::clBtnHighlight());
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
    const QRect inside = box.adjusted(1, 1, -1, -1);
    painter.fillRect(inside, fill);
    painter.setPen(mark);
    for (int i = 1; i <= 3; ++i) {
        const QPoint stroke[] = { inside.topLeft() + QPoint(2, i + 3), inside.topLeft() + QPoint(4, i + 5),
            inside.topLeft() + QPoint(9, i) };
        painter.drawPolyline(stroke, 3);
    }
}

void TAkCheckBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect client = rect();
    const int boxWidth = m_glyphs ? m_glyphs->width() : boxSize;
    const bool captionRight = m_alignment & Qt::AlignRight;
    const QRect boxArea = captionRight ? QRect(0, 0, boxWidth, client.height())
                                       : QRect(client.width() - boxWidth, 0, boxWidth, client.height());
    const QRect captionArea
        = captionRight ? client.adjusted(boxWidth + 3, 0, 0, 0) : client.adjusted(3, 0, -(boxWidth + 3), 0);

    painter.fillRect(client, palette().color(backgroundRole()));
    const int index = pictureIndex();
    if (index >= 0) {
        m_glyphs->draw(painter, boxArea.left() + (boxArea.width() - m_glyphs->width()) / 2,
            boxArea.top() + (boxArea.height() - m_glyphs->height()) / 2, index);
    } else {
        paintBuiltInBox(painter, boxArea);
    }

    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    painter.setFont(font());
    if (isEnabled()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(captionArea, flags, m_caption);
    } else {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(captionArea.translated(1, 1), flags, m_caption);
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(captionArea, flags, m_caption);
    }

    if (hasFocus()) {
        QString shown = m_caption;
        int textWidth = fontMetrics().horizontalAdvance(shown);
        if (shown.contains(u'&'))
            textWidth -= fontMetrics().horizontalAdvance(u'&');
        const int textHeight = fontMetrics().height() + 1;
        QRect focusRect(captionArea.left(), (client.height() - textHeight) / 2, textWidth, textHeight);
        focusRect.adjust(-2, -1, 2, 1);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = focusRect;
        option.backgroundColor = palette().color(backgroundRole());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void TAkCheckBox::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    FTranslating = true;
    update();
}

void TAkCheckBox::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !FTranslating)
        return;
    FTranslating = false;
    // Released outside the control: no click.
    if (rect().contains(event->position().toPoint()))
        Click();
    update();
}

void TAkCheckBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        if (!FTranslating) {
            FTranslating = true;
            update();
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TAkCheckBox::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        if (FTranslating) {
            FTranslating = false;
            Click();
        }
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

bool TAkCheckBox::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        if (shortcut->shortcutId() == m_shortcutId && isEnabled() && focusPolicy() != Qt::NoFocus) {
            Click();
            return true;
        }
    }
    return QWidget::event(event);
}

void TAkCheckBox::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        adjustHeight();
    update();
}

void TAkCheckBox::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void TAkCheckBox::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

} // namespace controls
