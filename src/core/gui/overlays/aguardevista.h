#pragma once

#include "core/gui/intercept/tform.h"
#include "screeninputblocker.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>

// Wait window with a caption, a message line and a progress bar; while it is visible the mouse shows the
// database-wait cursor and its parent screen ignores the user's input (see ScreenInputBlocker). Tag 99 asks for the
// progress bar (shown only when its maximum is above 1).
class TfrmAguardeVista : public Intercept::TForm
{
    Q_OBJECT

public:
    explicit TfrmAguardeVista(QWidget *parent = nullptr);
    ~TfrmAguardeVista() override;

    int Tag = 0;
    QLabel *Img;
    QLabel *Image1;
    QLabel *lblCaption;
    QLabel *Lmens1;
    QProgressBar *Progress;

    // A control of the screen that keeps working while the window is up (a stop button).
    void letThrough(QWidget *control) { m_blocker.letThrough(control); }
    // The screen's child window frame and the main window keep their input (a screen whose close waits for its work).
    void letFrameThrough() { m_blocker.letFrameThrough(); }

protected:
    void FormShow() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_cursorSet = false;
    ScreenInputBlocker m_blocker;
};

extern QPointer<TfrmAguardeVista> frmAguardeVista;
