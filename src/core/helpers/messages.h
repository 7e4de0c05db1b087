#pragma once

#include "platform/ui/dialogs.h"

#include <QString>

// The standard message boxes, shown through the current dialogs service (platform::ui::Dialogs::current()). The
// caption follows the type: "Aviso", "Erro", "Informação", "Confirmação".
namespace core {

void ExibeMensagem(const QString &Texto, platform::ui::MessageType Tipo);
void ExibeMensagemBotoes(const QString &Texto, platform::ui::MessageType Tipo, platform::ui::Buttons Botoes);
// `Padrao` is the button Enter presses (None: the box's own choice); a question whose Yes deletes or discards
// passes No.
platform::ui::Button PerguntaUsuario(const QString &Texto, platform::ui::MessageType Tipo, platform::ui::Buttons Botoes,
    platform::ui::Button Padrao = platform::ui::Button::None);

} // namespace core
