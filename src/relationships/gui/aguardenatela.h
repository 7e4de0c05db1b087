#pragma once

#include "relationships/aguardeoperacao.h"

#include <memory>

class QWidget;
class Tfrmaguarde;

namespace relationships {

// For its lifetime, a data module's wait window is the screen's: a wait window over the screen, shown, moved and
// closed as the module says, and closed at the latest when the operation ends. While it is up the screen ignores the
// user's input.
class AguardeNaTela
{
public:
    AguardeNaTela(AguardeOperacao &aguarde, QWidget *tela);
    ~AguardeNaTela();
    AguardeNaTela(const AguardeNaTela &) = delete;
    AguardeNaTela &operator=(const AguardeNaTela &) = delete;

private:
    AguardeOperacao &m_aguarde;
    std::unique_ptr<Tfrmaguarde> m_janela;
};

} // namespace relationships
