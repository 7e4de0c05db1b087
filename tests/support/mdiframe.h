#pragma once

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

// The user's click on the close button of a child window's title bar.
inline void clickFrameCloseButton(QMdiSubWindow &frame)
{
    QStyleOptionTitleBar option;
    option.initFrom(&frame);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = frame.windowFlags();
    option.titleBarState = int(frame.windowState());
    const bool border = !frame.style()->styleHint(QStyle::SH_TitleBar_NoBorder, &option, &frame);
    const int width = border ? 4 : 0;
    option.rect = QRect(width, width, frame.width() - 2 * width,
        frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &frame) - width);
    const QPoint button
        = frame.style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &frame).center();
    // The pointer comes over the button first (the title bar reacts to the button it hovers).
    QMouseEvent hover(QEvent::MouseMove, QPointF(button), frame.mapToGlobal(QPointF(button)), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &hover);
    QTest::mouseClick(&frame, Qt::LeftButton, {}, button);
}
