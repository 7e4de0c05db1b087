#include "aguardenatela.h"

#include "core/gui/overlays/aguarde.h"

#include <QApplication>
#include <QProgressBar>
#include <QWidget>

namespace relationships {

AguardeNaTela::AguardeNaTela(AguardeOperacao &aguarde, QWidget *tela)
    : m_aguarde(aguarde)
    , m_janela(std::make_unique<Tfrmaguarde>(tela))
{
    Tfrmaguarde *janela = m_janela.get();
    m_aguarde.mostra = [janela](int maximo) {
        janela->PROGRESS->setMaximum(std::max(maximo, 0));
        janela->PROGRESS->setValue(0);
        janela->show();
        QApplication::processEvents();
    };
    m_aguarde.avanca = [janela](int posicao) {
        janela->PROGRESS->setValue(std::min(posicao, janela->PROGRESS->maximum()));
        QApplication::processEvents();
    };
    m_aguarde.fecha = [janela] { janela->hide(); };
}

AguardeNaTela::~AguardeNaTela()
{
    m_aguarde = {};
}

} // namespace relationships
