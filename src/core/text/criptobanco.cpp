/*
 * Both directions pass through Latin-1 bytes, so a code unit and its byte have the same value.
 */
#include "criptobanco.h"

#include "platform/os/win1252.h"

namespace core {

QString criptoParaBanco(const QString &criptoBin)
{
    return platform::os::win1252::decode(criptoBin.toLatin1());
}

QString criptoDoBanco(const QString &textoBanco)
{
    return QString::fromLatin1(platform::os::win1252::encode(textoBanco));
}

} // namespace core
