#include "reports/infra/escopo.h"

#include "core/data/basedados.h"
#include "platform/ui/dialogs.h"

namespace reports::infra {

bool verificaEscopo(core::Tdm &dm, Escopo escopo, const QString &entidade, const QString &grupo, const QString &titulo)
{
    const QString codEntidade = entidade.trimmed();
    const QString codGrupo = grupo.trimmed();
    QString aviso;
    if (escopo == Escopo::Consolidado || (escopo == Escopo::Grupo && codGrupo.isEmpty())) {
        if (!dm.permissaoConsolidado())
            aviso = QStringLiteral("O Usuário não tem permissão de acesso a todas as unidades!");
    } else if (escopo == Escopo::Entidade) {
        if (!codEntidade.isEmpty() && !dm.entidadesPermitidas().contains(codEntidade))
            aviso
                = QStringLiteral("O Usuário não tem permissão de acesso à entidade ") + codEntidade + QLatin1Char('!');
    } else if (!dm.grupoEntPermitidas().contains(codGrupo)) {
        aviso = QStringLiteral("O Usuário não tem permissão de acesso a uma ou mais entidades do grupo ") + codGrupo
            + QLatin1Char('!');
    }
    if (aviso.isEmpty())
        return true;
    platform::ui::Dialogs::current().show(platform::ui::MessageType::Warning, titulo, aviso, platform::ui::Button::Ok);
    return false;
}

} // namespace reports::infra
