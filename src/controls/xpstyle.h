#pragma once

#include <QList>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>

namespace controls {

// The XP look as a Qt style: flat blue-grey borders, light rounded buttons with orange hover and blue focus
// frames, green check marks, blue arrow buttons, gradient headers and tabs, owner-drawn menus. Applied per
// control by TAkXPStyle.
class XPProxyStyle : public QProxyStyle
{
    Q_OBJECT

public:
    XPProxyStyle();

    void polish(QWidget *widget) override;
    int pixelMetric(
        PixelMetric metric, const QStyleOption *option = nullptr, const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(
        ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;

private:
    void flatBorder(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void checkBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void radioButton(const QStyleOption *option, QPainter *painter) const;
    void pushButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void progressBar(const QStyleOption *option, QPainter *painter, const QWidget *widget, bool contents) const;
    void headerSection(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void headerEmptyArea(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void tab(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void menuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void statusBar(const QStyleOption *option, QPainter *painter) const;
};

// Gives the standard controls of every form the XP look while it lives: the forms that exist when it is loaded
// and every form created afterwards (hooked at the next change of the active window). Controls and containers
// whose "Tag" property equals `SkipTag` (when not 0) keep their own look, and so does everything inside such a
// container. Destroying the component gives every control its own look back.
class TAkXPStyle : public QObject
{
    Q_OBJECT

public:
    explicit TAkXPStyle(QObject *owner = nullptr);
    ~TAkXPStyle() override;

    bool Active() const { return m_active; }
    // Switching on hooks all forms; switching off hooks nothing new but keeps the hooks in place.
    void setActive(bool active);
    int SkipTag() const { return m_skipTag; }
    void setSkipTag(int tag) { m_skipTag = tag; }
    // Sets a named colour of the table for every painter (an unknown name changes nothing).
    static void ChangeColor(const QString &id, const QColor &colour);

    // After the owning screen is built: hooks all forms when active.
    void Loaded();
    // Hooks the controls inside a container (a form, a panel).
    void InitControls(QWidget *container);
    // Switches the menus of a form to the XP drawing.
    void InitMenus(QWidget *form);

    bool isHooked(const QWidget *widget) const;
    int hookCount() const { return int(m_hooks.size()); }
    XPProxyStyle *style() const { return m_style; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Hook
    {
        QPointer<QWidget> widget;
        QPointer<QStyle> previous; // the widget's own style before; none: the application's
    };

    bool skipped(const QWidget *widget) const;
    void hook(QWidget *widget);
    void hookAllForms();

    bool m_active = true;
    int m_skipTag = 0;
    XPProxyStyle *m_style;
    QList<Hook> m_hooks;
    QList<QPointer<QWidget>> FFormList;
    QList<QPointer<QWidget>> FFormMenuList;
};

} // namespace controls
