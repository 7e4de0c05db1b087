#pragma once

#include "imagelist.h"

#include <QPointer>
#include <QWidget>

namespace controls {

// The owner-drawn check box: a built-in 13-pixel box (green with a white mark when checked) or pictures from an
// image list, the caption beside it, a pressed look while the mouse button or the space bar is held.
class TAkCheckBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(bool Checked READ Checked WRITE setChecked)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int IndexChecked READ IndexChecked WRITE setIndexChecked)
    Q_PROPERTY(int IndexUnchecked READ IndexUnchecked WRITE setIndexUnchecked)
    Q_PROPERTY(int IndexTranslate READ IndexTranslate WRITE setIndexTranslate)
    Q_PROPERTY(bool ShowTranslate READ ShowTranslate WRITE setShowTranslate)

public:
    explicit TAkCheckBox(QWidget *parent = nullptr);

    // Qt::AlignRight: the caption to the right of the box (the default); Qt::AlignLeft: to its left.
    Qt::Alignment Alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    bool Checked() const { return m_checked; }
    // Repaints; does not fire OnClick.
    void setChecked(bool checked);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    ImageList *Glyphs() const { return m_glyphs; }
    // Sets the indexes to 0, 1 and 2 (all -1 without a list) and adjusts the height.
    void setGlyphs(ImageList *glyphs);
    int IndexChecked() const { return m_indexChecked; }
    void setIndexChecked(int index);
    int IndexUnchecked() const { return m_indexUnchecked; }
    void setIndexUnchecked(int index);
    int IndexTranslate() const { return m_indexTranslate; }
    void setIndexTranslate(int index);
    bool ShowTranslate() const { return m_showTranslate; }
    void setShowTranslate(bool show);

    // Inverts `Checked`, fires OnClick, takes the focus and repaints.
    void Click();
    // The pressed state: the left button or the space bar is held.
    bool isTranslating() const { return FTranslating; }

Q_SIGNALS:
    void OnClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int validIndex(int index) const;
    int pictureIndex() const;
    void adjustHeight();
    void paintBuiltInBox(QPainter &painter, const QRect &area) const;
    void updateShortcut();

    Qt::Alignment m_alignment = Qt::AlignRight;
    bool m_checked = false;
    QString m_caption;
    QPointer<ImageList> m_glyphs;
    int m_indexChecked = -1;
    int m_indexUnchecked = -1;
    int m_indexTranslate = -1;
    bool m_showTranslate = true;
    bool FTranslating = false;
    int m_shortcutId = 0;
};

} // namespace controls
