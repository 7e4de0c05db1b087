#pragma once

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

// Wait window of long operations: a caption and a progress bar on a slightly transparent panel. Callers create
// it, set the caption and the progress, show, update and free it themselves.
class Tfrmaguarde : public QDialog
{
    Q_OBJECT

public:
    explicit Tfrmaguarde(QWidget *parent = nullptr);

    QLabel *Image1;
    QLabel *lblCaption;
    QLabel *lblTitulo;
    QProgressBar *PROGRESS;

protected:
    void paintEvent(QPaintEvent *event) override;
};

extern QPointer<Tfrmaguarde> frmaguarde;
