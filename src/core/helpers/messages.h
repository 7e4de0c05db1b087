#pragma once

#include "platform/ui/dialogs.h"

#include <QString>

// The standard message boxes, shown through the current dialogs service (platform::ui::Dialogs::current()). The
// caption follows the type: "Aviso", "Erro", "Informação", "Confirmação".
namespace core {

void ExibeMensagem(const QString &Texto, platform::ui::MessageType Tipo);
void ExibeMensagemBotoes(const QString &Texto, platform::ui::MessageType Tipo, platform::ui::Buttons Botoes);
platform::ui::Button PerguntaUsuario(
    const QString &Texto, platform::ui::MessageType Tipo, platform::ui::Buttons Botoes);

} // namespace core
