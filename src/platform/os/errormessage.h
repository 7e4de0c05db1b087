#pragma once

#include <QString>

#include <exception>

namespace platform::os {

// The text of an error as the user reads it. The program's own errors (database, dataset, file errors) carry
// their message as UTF-8, and so does the standard library's text of the others.
inline QString errorMessage(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace platform::os
