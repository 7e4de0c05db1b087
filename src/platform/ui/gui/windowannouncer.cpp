#include "platform/ui/gui/windowannouncer.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <cstdio>

namespace platform::ui {

namespace {

class WindowAnnouncer : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Announced once the window has handled its showing, which may set its title.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            QPointer<QWidget> widget = static_cast<QWidget *>(watched);
            QMetaObject::invokeMethod(
                this,
                [widget] {
                    if (widget)
                        announce(widget);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void announce(const QWidget *widget)
    {
        if (!widget->isWindow() || widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip)
            return;
        QString line;
        if (const auto *box = qobject_cast<const QMessageBox *>(widget)) {
            QString text = box->text();
            text.replace(u'\n', u' ');
            line = QStringLiteral("Message shown: ") + box->windowTitle() + QStringLiteral(": ") + text;
        } else {
            line = QStringLiteral("Window shown: ") + widget->windowTitle();
        }
        std::fprintf(stderr, "%s\n", line.toUtf8().constData());
        std::fflush(stderr);
    }
};

} // namespace

void announceWindowsWithoutDisplay()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return;
    qApp->installEventFilter(new WindowAnnouncer(qApp));
}

} // namespace platform::ui
