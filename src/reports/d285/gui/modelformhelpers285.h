#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPushButton;
class QWidget;

namespace controls {
class RadioGroup;
}

namespace reports::infra {
class TdmAssinatura_KAVOQZ;
class TdmModelo;
class TFrmModelo;
} // namespace reports::infra

namespace reports::d285 {
struct AberturaCessaoOnerosa;
}

// What the option forms of Modelos 1, 2, 4 and 5 share.
namespace reports::d285 {

extern const QString telaCessaoOnerosa;

infra::TdmAssinatura_KAVOQZ &assinaturas();
// The "Layout" button of a model whose layout needs data prepared first: a fresh data module, prepared, the layout
// manager of its current report, the module freed afterwards.
void ligaLayout(infra::TFrmModelo *form, std::function<std::unique_ptr<infra::TdmModelo>()> cria,
    std::function<void(infra::TdmModelo &)> prepara);
// The registration screen of the Cessão Onerosa receipts, when this build has it, for the form's entity and period.
void abreCadastroCessaoOnerosa(QWidget *dono, const AberturaCessaoOnerosa &abertura);
void avisa(const QString &mensagem);
controls::RadioGroup *grupoAreas(QWidget *dono, const QStringList &itens);
QPushButton *botaoCessaoOnerosa(QWidget *dono);

} // namespace reports::d285
