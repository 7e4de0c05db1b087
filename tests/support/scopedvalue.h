#pragma once

#include <utility>

namespace testsupport {

// Gives a global a test's value for the lifetime of the guard and then its own again, also when an assertion ends
// the test early.
template <typename T> class ScopedValue
{
public:
    ScopedValue(T &variable, T value)
        : m_variable(variable)
        , m_saved(std::exchange(variable, std::move(value)))
    {
    }
    ~ScopedValue() { m_variable = std::move(m_saved); }
    ScopedValue(const ScopedValue &) = delete;
    ScopedValue &operator=(const ScopedValue &) = delete;

private:
    T &m_variable;
    T m_saved;
};

} // namespace testsupport
