#include "aguardenatela.h"

#include "core/gui/overlays/aguarde.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

namespace relationships {

// Swallows the user's input to a screen and everything on it while it lives.
class AguardeNaTela::IgnoraEntrada : public QObject
{
public:
    explicit IgnoraEntrada(QWidget *tela)
        : m_tela(tela)
    {
        if (m_tela)
            qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
            break;
        default:
            return false;
        }
        const auto *widget = qobject_cast<QWidget *>(alvo);
        return m_tela && widget && (widget == m_tela || m_tela->isAncestorOf(widget));
    }

private:
    QPointer<QWidget> m_tela;
};

AguardeNaTela::AguardeNaTela(AguardeOperacao &aguarde, QWidget *tela)
    : m_aguarde(aguarde)
    , m_janela(std::make_unique<Tfrmaguarde>(tela))
    , m_ignoraEntrada(std::make_unique<IgnoraEntrada>(tela))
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
