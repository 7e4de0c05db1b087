#include "installationsettings.h"

#include "configuracao.h"
#include "core/text/akcriptografa.h"

namespace core {

QString installationSetting(const QString &key, const QString &defaultValue)
{
    const QString value = openMiruIni().readString(QStringLiteral("KAVOQZ"), key);
    return value.trimmed().isEmpty() ? defaultValue : value;
}

QString cipherKey()
{
    return installationSetting(QStringLiteral("CHAVE_CRIPTOGRAFIA"), QString::fromUtf16(TAkCriptografa::DefaultKey));
}

} // namespace core
