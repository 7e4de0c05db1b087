/*
 * Follows the application's focus: a focus change first restores the widget highlighted before,
 * then checks whether the newly focused one qualifies, saves its palette and font, and applies the
 * highlight. Changing the colour, the font, their switches or the special class names runs the
 * same pass again. m_highlighted is a QPointer, so a widget destroyed while highlighted drops out
 * and restore() has nothing to do.
 */
#include "focuscolor.h"

#include "systemcolors.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeView>
#include <QWidget>

namespace controls {

TAkFocusColor::TAkFocusColor(QObject *owner)
    : QObject(owner)
    , m_color(colors::clInfoBk())
    , m_controls { TAkFocusControl::fcEdit, TAkFocusControl::fcMemo, TAkFocusControl::fcComboBox,
        TAkFocusControl::fcListBox, TAkFocusControl::fcRichEdit }
{
    const auto *ownerWidget = qobject_cast<const QWidget *>(owner);
    m_font = ownerWidget ? ownerWidget->font() : QApplication::font();
    // The slot takes neither widget from the signal but asks for the focus widget itself, so
    // propertyChanged() can call it too.
    connect(qApp, &QApplication::focusChanged, this, &TAkFocusColor::activeControlChanged);
}

TAkFocusColor::~TAkFocusColor()
{
    // The control keeps whatever it has; nothing refers to the component afterwards.
    disconnect(qApp, nullptr, this, nullptr);
}

void TAkFocusColor::setChangeColor(bool change)
{
    if (change == m_changeColor)
        return;
    m_changeColor = change;
    propertyChanged();
}

void TAkFocusColor::setChangeFont(bool change)
{
    if (change == m_changeFont)
        return;
    m_changeFont = change;
    propertyChanged();
}

void TAkFocusColor::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    propertyChanged();
}

void TAkFocusColor::setControls(const TAkFocusControls &controls)
{
    m_controls = controls;
}

void TAkFocusColor::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    propertyChanged();
}

void TAkFocusColor::setSpecialControls(const QStringList &classNames)
{
    if (classNames == m_specialControls)
        return;
    m_specialControls = classNames;
    propertyChanged();
}

void TAkFocusColor::propertyChanged()
{
    activeControlChanged();
}

std::optional<TAkFocusControl> TAkFocusColor::kindOf(const QWidget *widget)
{
    if (const auto *textEdit = qobject_cast<const QTextEdit *>(widget))
        return textEdit->acceptRichText() ? TAkFocusControl::fcRichEdit : TAkFocusControl::fcMemo;
    if (qobject_cast<const QPlainTextEdit *>(widget))
        return TAkFocusControl::fcMemo;
    if (qobject_cast<const QComboBox *>(widget))
        return TAkFocusControl::fcComboBox;
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget))
        return TAkFocusControl::fcEdit;
    if (qobject_cast<const QTreeView *>(widget))
        return TAkFocusControl::fcTreeView;
    if (const auto *list = qobject_cast<const QListView *>(widget))
        return list->viewMode() == QListView::IconMode ? TAkFocusControl::fcListView : TAkFocusControl::fcListBox;
    return std::nullopt;
}

bool TAkFocusColor::handles(QWidget *control) const
{
    if (!control)
        return false;
    // A recognised kind is decided by m_controls alone. Class names count only for widgets
    // kindOf() does not know, so naming "QLineEdit" there has no effect while fcEdit is missing.
    if (const std::optional<TAkFocusControl> kind = kindOf(control))
        return m_controls.contains(*kind);
    return m_specialControls.contains(QString::fromLatin1(control->metaObject()->className()), Qt::CaseInsensitive);
}

void TAkFocusColor::restore()
{
    if (!m_highlighted)
        return;
    QWidget *control = m_highlighted;
    m_highlighted = nullptr;
    // A default-constructed palette or font lets the control inherit from its parent again.
    // Setting the saved copy instead would pin it and cut the control off from later changes of
    // the parent.
    control->setPalette(m_savedOwnPalette ? m_savedPalette : QPalette());
    control->setFont(m_savedOwnFont ? m_savedFont : QFont());
    control->update();
}

void TAkFocusColor::activeControlChanged()
{
    // This has to come first: when a property changes, the focused control is usually the
    // highlighted one, and its highlight would otherwise be saved as its own look.
    restore();

    QWidget *control = QApplication::focusWidget();
    // The line edit inside an editable combo box stands for the combo box.
    if (control && qobject_cast<QLineEdit *>(control) && qobject_cast<QComboBox *>(control->parentWidget()))
        control = control->parentWidget();
    if (!handles(control) || (!m_changeColor && !m_changeFont))
        return;

    // A missing "Tag" property reads as 0, which is why a skip tag of 0 must not match.
    bool change = !(m_skipTag != 0 && control->property("Tag").toInt() == m_skipTag);
    if (change && m_onChangeControl)
        m_onChangeControl(this, control, change);
    if (!change)
        return;

    m_highlighted = control;
    // These attributes tell a look of the control's own from an inherited one. They must be read
    // before setPalette() and setFont() below, which set them.
    m_savedOwnPalette = control->testAttribute(Qt::WA_SetPalette);
    m_savedPalette = control->palette();
    m_savedOwnFont = control->testAttribute(Qt::WA_SetFont);
    m_savedFont = control->font();
    if (m_changeColor) {
        QPalette highlight = control->palette();
        highlight.setColor(QPalette::Base, m_color);
        // Many styles paint a combo box that is not editable with the Button role, where Base
        // alone would not show.
        if (qobject_cast<QComboBox *>(control))
            highlight.setColor(QPalette::Button, m_color);
        control->setPalette(highlight);
    }
    if (m_changeFont)
        control->setFont(m_font);
    control->update();
}

} // namespace controls
