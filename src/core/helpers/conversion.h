#pragma once

#include <QString>

namespace core {

// Strict text-to-integer conversion used where a text must be a whole number (years, month numbers, digits):
// optional leading blanks, an optional sign and decimal digits, within 32 bits. Anything else throws
// std::invalid_argument with the message "'<text>' não é um valor inteiro válido".
int parseInteger(const QString &text);
// The same within 64 bits.
qint64 parseInteger64(const QString &text);

} // namespace core
