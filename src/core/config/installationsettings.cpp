/*
 * Reads settings from section KAVOQZ of MIRU.INI. The named getters supply a key and a default to
 * installationSetting, which calls openMiruIni each time and keeps nothing here.
 */
#include "installationsettings.h"

#include "configuracao.h"

namespace core {

QString installationSetting(const QString &key, const QString &defaultValue)
{
    const QString value = openMiruIni().readString(QStringLiteral("KAVOQZ"), key);
    // Only the blank test trims; a kept value goes back as read, so a caller that compares it
    // trims it first.
    return value.trimmed().isEmpty() ? defaultValue : value;
}

QString cipherKey()
{
    return installationSetting(QStringLiteral("CHAVE_CRIPTOGRAFIA"), QStringLiteral("KAVO"));
}

QString databaseUser()
{
    return installationSetting(QStringLiteral("USUARIO_BANCO"), QStringLiteral("VRQMIRU8"));
}

QString databasePassword()
{
    return installationSetting(QStringLiteral("SENHA_BANCO"), QStringLiteral("wobu"));
}

QString databaseAdministratorUser()
{
    return installationSetting(QStringLiteral("USUARIO_ADMINISTRADOR_BANCO"), QStringLiteral("SYSDBA"));
}

QString databaseAdministratorPassword()
{
    return installationSetting(QStringLiteral("SENHA_ADMINISTRADOR_BANCO"), QStringLiteral("masterkey"));
}

bool maintenanceModeAllowed()
{
    // "s" counts as "S", while "SIM" does not.
    return installationSetting(QStringLiteral("MODO_MANUTENCAO"), QStringLiteral("N")).trimmed().toUpper()
        == QStringLiteral("S");
}

} // namespace core
