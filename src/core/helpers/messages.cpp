#include "messages.h"

namespace core {

using platform::ui::Dialogs;

void ExibeMensagem(const QString &Texto, platform::ui::MessageType Tipo)
{
    Dialogs::current().show(Tipo, QString(), Texto, platform::ui::Button::Ok);
}

void ExibeMensagemBotoes(const QString &Texto, platform::ui::MessageType Tipo, platform::ui::Buttons Botoes)
{
    Dialogs::current().show(Tipo, QString(), Texto, Botoes);
}

platform::ui::Button PerguntaUsuario(
    const QString &Texto, platform::ui::MessageType Tipo, platform::ui::Buttons Botoes, platform::ui::Button Padrao)
{
    return Dialogs::current().show(Tipo, QString(), Texto, Botoes, Padrao);
}

} // namespace core
