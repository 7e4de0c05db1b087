#pragma once

#include "screeninputblocker.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

// Wait window of long operations: a caption and a progress bar on a slightly transparent panel. Callers create
// it, set the caption and the progress, show, update and free it themselves. While it is visible its parent screen
// ignores the user's input (see ScreenInputBlocker).
class Tfrmaguarde : public QDialog
{
    Q_OBJECT

public:
    explicit Tfrmaguarde(QWidget *parent = nullptr);

    QLabel *Image1;
    QLabel *lblCaption;
    QLabel *lblTitulo;
    QProgressBar *PROGRESS;

    // A control of the screen that keeps working while the window is up (a stop button).
    void letThrough(QWidget *control) { m_blocker.letThrough(control); }
    // The screen's child window frame and the main window keep their input (a screen whose close waits for its work).
    void letFrameThrough() { m_blocker.letFrameThrough(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    ScreenInputBlocker m_blocker;
};

extern QPointer<Tfrmaguarde> frmaguarde;
