#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QShowEvent;

namespace Intercept {

// The program's form base class. Each time a form built on it is shown it reports a page view named after its
// class to the usage analytics (unless the class is one of the excluded forms) and limits its application-code
// edit to 4 characters.
class TForm : public QDialog
{
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // The name of the form's most derived class, without namespaces ("TFrmFundo3").
    QString className() const;

    // Classes whose forms report no page view (exact, case-sensitive names).
    static const QStringList &ClassesSemPaginaVista();
    // Names of the application-code edit, in the order they are looked for.
    static const QStringList &NomesEditVinculo();
    static constexpr int TamanhoCodigoVinculo = 4;

protected:
    void showEvent(QShowEvent *event) override;
    // The form's own show handler; runs before the page view and the edit limit.
    virtual void FormShow() { }

private:
    void DoShow();
};

} // namespace Intercept
