#pragma once

#include <functional>

namespace relationships {

// The wait window of a long operation of a data module, as the module drives it: shown with its progress bar's
// maximum, moved to a position, closed before the operation's closing message. Without a screen nothing happens.
struct AguardeOperacao
{
    std::function<void(int maximo)> mostra;
    std::function<void(int posicao)> avanca;
    std::function<void()> fecha;

    void inicia(int maximo) const
    {
        if (mostra)
            mostra(maximo);
    }
    void move(int posicao) const
    {
        if (avanca)
            avanca(posicao);
    }
    void termina() const
    {
        if (fecha)
            fecha();
    }
};

} // namespace relationships
