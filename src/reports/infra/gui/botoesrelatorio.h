#pragma once

#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace reports::infra {

// The buttons of an analysis report's form.
struct BotoesRelatorio
{
    QPushButton *layout;
    QPushButton *imprimir;
    QPushButton *cancelar;
};

// The button row at the foot of an analysis report's form: "&Layout " on the left, "&Imprimir" and "Cancela&r" on
// the right, each with the object name the form gives it; the row is added to the form's layout.
BotoesRelatorio adicionaBotoesRelatorio(QWidget &form, QBoxLayout &principal, const QString &nomeLayout,
    const QString &nomeImprimir, const QString &nomeCancelar);

} // namespace reports::infra
