#pragma once

#include <QString>

class QComboBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace controls {
class RadioGroup;
}

// Pieces of the annex launchers' screens.
namespace reports::infra {

// A model list of a launcher's tab page, filling the page: columns "MODELO" (405 pixels) and the description,
// whole-row single selection, read only, hand cursor over the rows.
QTreeWidget *criaListaAnexos(
    const QString &nome, QWidget *pagina, const QString &colunaDescricao = QStringLiteral("DESCRIÇÃO"));
// The row's background: pale green for even positions, white for the others.
void pintaLinhaAnexo(QTreeWidgetItem *item, int posicao);
// The signature definition screen for the entity, owned by the launcher, shown modally.
void abreDefinicaoAssinatura(QWidget *dono, int CodEmp);
// The entity choice of a launcher: the entity list and the "Assinaturas" button (named nomeBotao).
QGroupBox *criaCaixaEntidade(
    QWidget *dono, QComboBox *&CboEnt, QPushButton *&botaoAssinaturas, const QString &nomeBotao);
// The signature choice of a launcher: the deliberation's fixed block or the dynamic signatures (preselected).
controls::RadioGroup *criaEscolhaAssinaturas(QWidget *dono, const QString &deliberacao);
// Choosing the fixed signature block reminds where its signatures are registered.
void avisaAssinaturasFixas(const controls::RadioGroup &RgAssinaturas);

} // namespace reports::infra
