#pragma once

#include <QString>

// Enciphered texts (the CriptoBin form of TAkCriptografa, one code unit of 0 to 255 per character) are kept in
// the accounting database as bytes: each unit is one byte of the column, which the connection reads and writes
// as Windows-1252 text.
namespace core {

// The database text of an enciphered text.
QString criptoParaBanco(const QString &criptoBin);
// The enciphered text a database column holds.
QString criptoDoBanco(const QString &textoBanco);

} // namespace core
