/*
 * Filters the events of the whole application and adds one for each Show event of either kind of
 * wait window.
 */
#pragma once

#include "core/gui/overlays/aguarde.h"
#include "core/gui/overlays/aguardevista.h"

#include <QApplication>
#include <QEvent>

// Counts the wait windows shown while it lives.
class AguardesVistos : public QObject
{
public:
    // The application object must exist before this one.
    AguardesVistos() { qApp->installEventFilter(this); }
    ~AguardesVistos() override { qApp->removeEventFilter(this); }

    int mostrados = 0;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show
            && (qobject_cast<Tfrmaguarde *>(objeto) || qobject_cast<TfrmAguardeVista *>(objeto)))
            ++mostrados;
        // Events are only observed and go on to their receiver.
        return false;
    }
};
