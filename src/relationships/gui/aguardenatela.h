#pragma once

#include "relationships/aguardeoperacao.h"

#include <memory>

class QWidget;
class Tfrmaguarde;

namespace relationships {

// For its lifetime, a data module's wait window is the screen's: a wait window over the screen, shown, moved and
// closed as the module says, and closed at the latest when the operation ends. Meanwhile the screen ignores the
// user's clicks and keys: the wait window lets events through, and a second action must not start inside the first.
class AguardeNaTela
{
public:
    AguardeNaTela(AguardeOperacao &aguarde, QWidget *tela);
    ~AguardeNaTela();
    AguardeNaTela(const AguardeNaTela &) = delete;
    AguardeNaTela &operator=(const AguardeNaTela &) = delete;

private:
    class IgnoraEntrada;

    AguardeOperacao &m_aguarde;
    std::unique_ptr<Tfrmaguarde> m_janela;
    std::unique_ptr<IgnoraEntrada> m_ignoraEntrada;
};

} // namespace relationships
