#pragma once

#include <QString>

class QCheckBox;
class QDialog;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace controls {
class TAkDateEdit;
}

// What the option screens of the Deliberation-200 annexes share.
namespace reports::d277::d200 {

// The title panel, and the window's title.
QLabel *titulo(QDialog *tela, QVBoxLayout *principal, const QString &texto);
// "Data Inicial:" and "Data Final:", starting on the launcher's period.
void periodo(QDialog *tela, QVBoxLayout *principal, controls::TAkDateEdit *&inicio, controls::TAkDateEdit *&fim);
// The print button (returned) and "Voltar" at the bottom.
QPushButton *botoes(QDialog *tela, QVBoxLayout *principal, const QString &imprimir);
QCheckBox *caixa(QWidget *dono, const QString &texto, const QString &nome, bool marcada);
// Both dates filled: the shared period texts as dd.mm.yyyy; otherwise the message, focus on the start.
bool periodoPreenchido(controls::TAkDateEdit *inicio, controls::TAkDateEdit *fim);

} // namespace reports::d277::d200
