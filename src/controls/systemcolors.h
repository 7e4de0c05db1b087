/*
 * Gives drawing code its colours by name. The system colours go through fromPalette at each call,
 * so a changed application palette shows at the next paint, while the caption colours and the last
 * three are constants.
 */
#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>

// The named colours of the controls: fixed ones and the system colours, read from the application palette.
namespace controls::colors {

// Reads the application's palette, so one set on a single widget has no effect here. The active
// group is the default even for an inactive window.
inline QColor fromPalette(QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active)
{
    return QApplication::palette().color(group, role);
}

// The background of entry fields (Base), not the palette's own Window role.
inline QColor clWindow()
{
    return fromPalette(QPalette::Base);
}
inline QColor clWindowText()
{
    return fromPalette(QPalette::Text);
}
inline QColor clBtnFace()
{
    return fromPalette(QPalette::Button);
}
inline QColor clBtnText()
{
    return fromPalette(QPalette::ButtonText);
}
inline QColor clBtnShadow()
{
    return fromPalette(QPalette::Dark);
}
inline QColor clBtnHighlight()
{
    return fromPalette(QPalette::Light);
}
inline QColor clWindowFrame()
{
    return fromPalette(QPalette::Shadow);
}
// The one colour here taken from the disabled group.
inline QColor clGrayText()
{
    return fromPalette(QPalette::Text, QPalette::Disabled);
}
inline QColor clHighlight()
{
    return fromPalette(QPalette::Highlight);
}
inline QColor clInfoBk()
{
    return fromPalette(QPalette::ToolTipBase);
}
// Uses the general window text role, so it can differ from clWindowText.
inline QColor clMenuText()
{
    return fromPalette(QPalette::WindowText);
}

// Caption colours have no palette role; these are the classic desktop's.
inline QColor clActiveCaption()
{
    return QColor(10, 36, 106);
}
inline QColor clCaptionText()
{
    return QColor(255, 255, 255);
}
inline QColor clInactiveCaption()
{
    return QColor(128, 128, 128);
}
inline QColor clInactiveCaptionText()
{
    return QColor(212, 208, 200);
}

inline QColor clMoneyGreen()
{
    return QColor(192, 220, 192);
}
inline QColor clNavy()
{
    return QColor(0, 0, 128);
}
inline QColor clGray()
{
    return QColor(128, 128, 128);
}

} // namespace controls::colors
