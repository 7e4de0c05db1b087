#pragma once

#include "core/gui/intercept/tform.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>

// Wait window with a caption, a message line and a progress bar; while it is visible the mouse shows the
// database-wait cursor. Tag 99 asks for the progress bar (shown only when its maximum is above 1).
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

protected:
    void FormShow() override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_cursorSet = false;
};

extern QPointer<TfrmAguardeVista> frmAguardeVista;
