#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

// What of a screen a user could not see or reach: for a window, its frame past the screen's free area; and each
// control shown that the frame or one of its containers cuts off (what a scroll area holds is reached by
// scrolling). Empty when everything is shown whole.
inline QStringList cutOff(const QWidget &frame)
{
    const auto text = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QStringList found;
    if (frame.isWindow()) {
        const QRect free = frame.screen()->availableGeometry();
        if (!free.contains(frame.frameGeometry()))
            found
                << QStringLiteral("the window at %1 past the screen's %2").arg(text(frame.frameGeometry()), text(free));
    }
    for (const QWidget *control : frame.findChildren<QWidget *>()) {
        if (!control->isVisibleTo(&frame) || (control->isWindow()))
            continue;
        if (!qobject_cast<const QAbstractButton *>(control) && !qobject_cast<const QLineEdit *>(control)
            && !qobject_cast<const QComboBox *>(control) && !qobject_cast<const QAbstractSpinBox *>(control)
            && !qobject_cast<const QAbstractItemView *>(control))
            continue;
        QRect shown = control->rect();
        bool scrolled = false;
        const QWidget *inner = control;
        for (const QWidget *outer = control->parentWidget(); inner != &frame && outer; outer = outer->parentWidget()) {
            if (outer->isWindow() && outer != &frame)
                break;
            scrolled = scrolled || (outer != &frame && qobject_cast<const QAbstractScrollArea *>(outer));
            shown = QRect(inner->mapTo(outer, shown.topLeft()), shown.size()).intersected(outer->rect());
            inner = outer;
        }
        if (scrolled || inner != &frame)
            continue;
        if (shown.size() != control->size() || control->size().isEmpty()) {
            const auto *button = qobject_cast<const QAbstractButton *>(control);
            found << QStringLiteral("%1%2 shows %3 of %4x%5")
                         .arg(control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                              : control->objectName(),
                             button ? QStringLiteral(" \"%1\"").arg(button->text()) : QString(), text(shown))
                         .arg(control->width())
                         .arg(control->height());
        }
    }
    return found;
}

// The page control that holds `part` on `screen`, with the tab that holds it made visible; null when none does.
inline QTabWidget *pagesShowing(QWidget &screen, const QWidget *part)
{
    QTabWidget *pages = nullptr;
    for (QTabWidget *tabs : screen.findChildren<QTabWidget *>()) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (tabs->widget(tab)->isAncestorOf(part)) {
                tabs->setTabVisible(tab, true);
                pages = tabs;
            }
        }
    }
    return pages;
}

// The same for a screen the main window shows as a maximized child window: in a frame of the main window's
// layout (the group bar's 230 pixels at the left, the status bar below) shown maximized, on each page the tabs
// given show. The screen is handed back without a parent, hidden.
inline QStringList cutOffAsChildWindow(QWidget &screen, QTabWidget *pages = nullptr)
{
    QMainWindow principal;
    auto *centro = new QWidget(&principal);
    auto *layout = new QHBoxLayout(centro);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *grupos = new QWidget(centro);
    grupos->setFixedWidth(230);
    auto *area = new QMdiArea(centro);
    layout->addWidget(grupos);
    layout->addWidget(area, 1);
    principal.setCentralWidget(centro);
    principal.statusBar()->showMessage(QStringLiteral("2026"));
    QMdiSubWindow *janela = area->addSubWindow(&screen);
    principal.showMaximized();
    janela->showMaximized();
    QStringList found;
    if (!QTest::qWaitForWindowExposed(&principal))
        found << QStringLiteral("the main window was not shown");
    QTest::qWait(200);
    found << cutOff(principal);
    if (!area->viewport()->rect().contains(janela->geometry()))
        found << QStringLiteral("the child window needs %1x%2 where the main window has %3x%4")
                     .arg(janela->width())
                     .arg(janela->height())
                     .arg(area->viewport()->width())
                     .arg(area->viewport()->height());
    for (int page = 0; page < (pages ? pages->count() : 1); ++page) {
        if (pages && !pages->isTabVisible(page))
            continue;
        if (pages) {
            pages->setCurrentIndex(page);
            QCoreApplication::processEvents();
        }
        for (const QString &part : cutOff(*janela))
            found << (pages ? pages->tabText(page) + QStringLiteral(": ") : QString()) + part;
    }
    screen.hide();
    screen.setParent(nullptr);
    return found;
}
