#pragma once

#include <QString>

#include <stdexcept>

namespace core {

// A failure told in the program's own words, with the engine's or the system's words kept apart for the details.
class ProgramError : public std::runtime_error
{
public:
    ProgramError(const QString &message, const QString &details)
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_details(details)
    {
    }
    const QString &message() const { return m_message; }
    const QString &details() const { return m_details; }

private:
    QString m_message;
    QString m_details;
};

} // namespace core
