#pragma once

#include <QString>

namespace platform::data {

// Throws std::invalid_argument "'<text>' não é um valor inteiro válido": the one wording of a text read as an
// integer that is none.
[[noreturn]] void throwInvalidInteger(const QString &text);

} // namespace platform::data
