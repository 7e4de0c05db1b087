#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace testsupport {

// An environment variable with a test's value (none: unset) for the lifetime of the guard, then as it was, also
// when an assertion ends the test early.
//
//     const ScopedEnvironmentVariable casa("HOME", QFile::encodeName(pasta.path()));
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable(const char *name, const std::optional<QByteArray> &value)
        : m_name(name)
        , m_saved(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt)
    {
        apply(value);
    }
    ~ScopedEnvironmentVariable() { apply(m_saved); }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable &) = delete;
    ScopedEnvironmentVariable &operator=(const ScopedEnvironmentVariable &) = delete;

    // A value for the rest of the guard's lifetime; it still puts back the one it found.
    void set(const std::optional<QByteArray> &value) const { apply(value); }

private:
    void apply(const std::optional<QByteArray> &value) const
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }

    const char *m_name;
    std::optional<QByteArray> m_saved;
};

} // namespace testsupport
