/*
 * Keeps one process-wide record of a request to end the program: a flag, plus an optional hook
 * that stands in for quitting. EncerraPrograma sets the flag and throws, and ScopedTerminationHook
 * swaps the hook and puts the previous one back.
 */
#include "termination.h"

#include <QCoreApplication>

namespace core {

namespace {

struct TerminationState
{
    std::function<void(const QString &)> hook;
    bool ended = false;
};

TerminationState &state()
{
    static TerminationState instance;
    return instance;
}

} // namespace

ProgramTerminated::ProgramTerminated(const QString &reason)
    : std::runtime_error(reason.toStdString())
    , m_reason(reason)
{
}

void EncerraPrograma(const QString &reason)
{
    TerminationState &current = state();
    current.ended = true;
    if (current.hook)
        current.hook(reason);
    else
        QCoreApplication::exit(1);
    // QCoreApplication::exit only asks the event loop to stop, so the throw is what keeps the
    // noreturn promise.
    throw ProgramTerminated(reason);
}

bool programaEncerrado()
{
    return state().ended;
}

ScopedTerminationHook::ScopedTerminationHook(std::function<void(const QString &)> hook)
    : m_previous(std::move(state().hook))
{
    state().hook = std::move(hook);
    state().ended = false;
}

ScopedTerminationHook::~ScopedTerminationHook()
{
    state().hook = std::move(m_previous);
    state().ended = false;
}

} // namespace core
