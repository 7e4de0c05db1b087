#include "fundo.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <array>
#include <memory>

namespace {

constexpr int levels = 5;
std::array<TFrmFundoBase *, levels> instances {};

const QColor backdropColour(83, 83, 83);

std::unique_ptr<TFrmFundoBase> createLevel(int level)
{
    switch (level) {
    case 1:
        return std::make_unique<TFrmFundo>();
    case 2:
        return std::make_unique<TFrmFundo2>();
    case 3:
        return std::make_unique<TFrmFundo3>();
    case 4:
        return std::make_unique<TFrmFundo4>();
    default:
        return std::make_unique<TFrmFundo5>();
    }
}

} // namespace

TFrmFundoBase::TFrmFundoBase(int level, int interval, bool startOnActivation)
    : Intercept::TForm(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_level(level)
    , m_startOnActivation(startOnActivation)
{
    setWindowOpacity(200.0 / 255.0);
    setAutoFillBackground(false);
    Timer1.setSingleShot(true);
    Timer1.setInterval(interval);
    connect(&Timer1, &QTimer::timeout, this, &TFrmFundoBase::Timer1Timer);

    // The desktop without the task bar, from the screen's top-left corner.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        if (area.isEmpty())
            area = screen->geometry();
        setGeometry(0, 0, area.x() + area.width(), area.y() + area.height());
    }
}

TFrmFundoBase::~TFrmFundoBase()
{
    if (instances[std::size_t(m_level - 1)] == this)
        instances[std::size_t(m_level - 1)] = nullptr;
}

void TFrmFundoBase::FormShow()
{
    if (!m_startOnActivation)
        Timer1.start();
}

void TFrmFundoBase::changeEvent(QEvent *event)
{
    Intercept::TForm::changeEvent(event);
    if (m_startOnActivation && event->type() == QEvent::ActivationChange && isActiveWindow())
        Timer1.start();
}

void TFrmFundoBase::keyPressEvent(QKeyEvent *event)
{
    // A backdrop has no cancel button: Esc does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    Intercept::TForm::keyPressEvent(event);
}

void TFrmFundoBase::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), backdropColour);
}

void TFrmFundoBase::finish(int result)
{
    m_closingItself = true;
    done(result);
    m_closingItself = false;
}

void TFrmFundoBase::Timer1Timer()
{
    Timer1.stop();
    try {
        // A form that ended without a result leaves the backdrop cancelled; the caller still owns the form.
        finish(X ? X->exec() : int(QDialog::Rejected));
    } catch (...) {
        finish(QDialog::Rejected);
        throw;
    }
}

TFrmFundo::TFrmFundo()
    : TFrmFundoBase(1, 100, false)
{
}

void TFrmFundo::closeEvent(QCloseEvent *event)
{
    // The backdrop ends itself through done(); a close request from outside (Alt+F4) is refused.
    if (!closingItself()) {
        event->ignore();
        return;
    }
    TFrmFundoBase::closeEvent(event);
}

TFrmFundo2::TFrmFundo2()
    : TFrmFundoBase(2, 100, false)
{
}

TFrmFundo3::TFrmFundo3()
    : TFrmFundoBase(3, 100, false)
{
}

TFrmFundo4::TFrmFundo4()
    : TFrmFundoBase(4, 50, true)
{
}

TFrmFundo5::TFrmFundo5()
    : TFrmFundoBase(5, 50, true)
{
}

TFrmFundoBase *FundoEmUso(int level)
{
    return level >= 1 && level <= levels ? instances[std::size_t(level - 1)] : nullptr;
}

int ExibeModalComFundo(QDialog *Form)
{
    int level = 0;
    for (int candidate = 1; candidate <= levels; ++candidate) {
        if (!instances[std::size_t(candidate - 1)]) {
            level = candidate;
            break;
        }
    }
    if (level == 0)
        return 0;

    std::unique_ptr<TFrmFundoBase> backdrop = createLevel(level);
    instances[std::size_t(level - 1)] = backdrop.get();
    backdrop->X = Form;
    // The level is free again and the backdrop gone however the modal run ends.
    struct Release
    {
        std::unique_ptr<TFrmFundoBase> &backdrop;
        int level;
        ~Release()
        {
            instances[std::size_t(level - 1)] = nullptr;
            backdrop.reset();
        }
    } release { backdrop, level };
    // A backdrop rejected (its form cancelled or gone, or the backdrop closed) is a cancel, not "nothing shown".
    const int result = backdrop->exec();
    return result == QDialog::Rejected ? ModalCancelled : result;
}
