#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace controls {

enum class TAkFocusControl { fcEdit, fcMemo, fcComboBox, fcListBox, fcRichEdit, fcTreeView, fcListView };
using TAkFocusControls = QList<TAkFocusControl>;

// Gives the focused input control of the whole application a highlight colour (and optionally a font) and
// gives the previously focused control its own colour and font back. Controls whose "Tag" property equals
// `SkipTag` (when not 0) are left alone. One instance per application is expected.
class TAkFocusColor : public QObject
{
    Q_OBJECT

public:
    // Sender, the control about to be highlighted, and whether to highlight it (set false to leave it alone).
    using TAkFocusChangingEvent = std::function<void(TAkFocusColor *sender, QWidget *newControl, bool &change)>;

    // The font is a copy of the owner's when the owner is a widget, else of the application's.
    explicit TAkFocusColor(QObject *owner = nullptr);
    ~TAkFocusColor() override;

    bool ChangeColor() const { return m_changeColor; }
    void setChangeColor(bool change);
    bool ChangeFont() const { return m_changeFont; }
    void setChangeFont(bool change);
    QColor Color() const { return m_color; }
    void setColor(const QColor &color);
    TAkFocusControls Controls() const { return m_controls; }
    void setControls(const TAkFocusControls &controls);
    QFont Font() const { return m_font; }
    void setFont(const QFont &font);
    int SkipTag() const { return m_skipTag; }
    void setSkipTag(int tag) { m_skipTag = tag; }
    QStringList SpecialControls() const { return m_specialControls; }
    void setSpecialControls(const QStringList &classNames);
    void setOnChangeControl(TAkFocusChangingEvent handler) { m_onChangeControl = std::move(handler); }

    // The control highlighted now, if any.
    QWidget *highlighted() const { return m_highlighted; }

    // The kind of control a widget counts as, if it is one the component handles at all.
    static std::optional<TAkFocusControl> kindOf(const QWidget *widget);

private:
    void activeControlChanged();
    void restore();
    bool handles(QWidget *control) const;
    void propertyChanged();

    bool m_changeColor = true;
    bool m_changeFont = true;
    QColor m_color;
    TAkFocusControls m_controls;
    QFont m_font;
    int m_skipTag = 0;
    QStringList m_specialControls;
    TAkFocusChangingEvent m_onChangeControl;

    // What the highlighted control had before.
    QPointer<QWidget> m_highlighted;
    QPalette m_savedPalette;
    bool m_savedOwnPalette = false;
    QFont m_savedFont;
    bool m_savedOwnFont = false;
};

} // namespace controls
