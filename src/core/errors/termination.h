#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

namespace core {

// Thrown after the program was told to end (a start-up database that cannot be opened): it unwinds the work in
// progress, which must not go on. Start-up and the event loop stop on it.
class ProgramTerminated : public std::runtime_error
{
public:
    explicit ProgramTerminated(const QString &reason);
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

// Ends the program: asks the running application to quit (the installed hook in tests), then throws
// ProgramTerminated so that the caller goes no further.
[[noreturn]] void EncerraPrograma(const QString &reason);

// True once EncerraPrograma was called (start-up checks it before entering the event loop).
bool programaEncerrado();

// Replaces what ending the program does (tests record the request instead of quitting) while alive; it also
// clears the ended flag on both ends of its life.
class ScopedTerminationHook
{
public:
    explicit ScopedTerminationHook(std::function<void(const QString &)> hook);
    ~ScopedTerminationHook();
    ScopedTerminationHook(const ScopedTerminationHook &) = delete;
    ScopedTerminationHook &operator=(const ScopedTerminationHook &) = delete;

private:
    std::function<void(const QString &)> m_previous;
};

} // namespace core
