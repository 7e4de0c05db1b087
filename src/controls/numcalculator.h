#pragma once

#include "calculatorengine.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QToolButton;
class QPushButton;

namespace controls {

class NumEditBase;

// The calculator pop-up of the numeric edits. One instance per edit kind serves every edit of that kind for the
// rest of the program; it is reset at each opening with the edit's value.
class TFrmNumEdCalc : public QDialog
{
    Q_OBJECT

public:
    // The shared calculator of the plain numeric edits (created on first use).
    static TFrmNumEdCalc &instance();

    explicit TFrmNumEdCalc(bool dataAware = false, QWidget *parent = nullptr);

    void popup(NumEditBase *owner, bool modal);
    QString display() const;
    NumEditBase *owner() const { return FOnwerEdt; }

    QLabel *PanDisplay;
    QToolButton *BtnCE;
    QToolButton *BtnC;
    QToolButton *BtnSgn;
    QToolButton *BtnPerc;
    QToolButton *BtnMult;
    QToolButton *BtnDiv;
    QToolButton *BtnSub;
    QToolButton *BtnAdd;
    QToolButton *BtnSep;
    QToolButton *BtnRes;
    QToolButton *BtnDigit[10];
    QPushButton *BtnCancel;
    QPushButton *BtnOK;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QToolButton *addButton(const QString &name, const QString &caption, int column, int row);
    void showDisplay();
    void entry(QChar c);
    void pressOperator(CalculatorEngine::Operator op);
    void takeResult();

    CalculatorEngine m_engine;
    bool m_dataAware;
    QWidget *PanBack;
    QPointer<NumEditBase> FOnwerEdt;
};

// The calculator of the data-aware numeric edits (modeless; "CE" resets everything and "C" clears the entry).
class TFrmDBNumEdCalc : public TFrmNumEdCalc
{
    Q_OBJECT

public:
    static TFrmDBNumEdCalc &instance();
    TFrmDBNumEdCalc()
        : TFrmNumEdCalc(true)
    {
    }
};

} // namespace controls
