#pragma once

#include "core/gui/intercept/tform.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

// Translucent dark backdrops over the desktop's work area, one class per nesting level, that show a form modally
// on top of them so that the rest of the program is visibly out of reach.
class TFrmFundoBase : public Intercept::TForm
{
    Q_OBJECT

public:
    // The form shown modally on top.
    QPointer<QDialog> X;
    // One shot; started when the backdrop is shown (levels 1 to 3) or activated (levels 4 and 5).
    QTimer Timer1;

    ~TFrmFundoBase() override;

protected:
    TFrmFundoBase(int level, int interval, bool startOnActivation);

    void FormShow() override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool closingItself() const { return m_closingItself; }

private:
    void Timer1Timer();
    void finish(int result);

    int m_level;
    bool m_startOnActivation;
    bool m_closingItself = false;
};

class TFrmFundo : public TFrmFundoBase
{
    Q_OBJECT

public:
    TFrmFundo();

protected:
    // Alt+F4 on the first backdrop does not close it.
    void closeEvent(QCloseEvent *event) override;
};

class TFrmFundo2 : public TFrmFundoBase
{
    Q_OBJECT

public:
    TFrmFundo2();
};

class TFrmFundo3 : public TFrmFundoBase
{
    Q_OBJECT

public:
    TFrmFundo3();
};

class TFrmFundo4 : public TFrmFundoBase
{
    Q_OBJECT

public:
    TFrmFundo4();
};

class TFrmFundo5 : public TFrmFundoBase
{
    Q_OBJECT

public:
    TFrmFundo5();
};

// The backdrop of a level (1 to 5) while that level is in use; nullptr otherwise.
TFrmFundoBase *FundoEmUso(int level);

// What ExibeModalComFundo returns for a form that was cancelled (rejected, ended without a result, missing or
// failed), told apart from 0, nothing shown.
constexpr int ModalCancelled = 2;

// Shows Form modally over the first free backdrop level and returns its result (QDialog::Accepted, the code given
// to done(), or ModalCancelled); 0 without showing anything when all five levels are in use. The caller keeps its
// form. An error while the form is shown closes the backdrop and reaches the caller.
int ExibeModalComFundo(QDialog *Form);
