#pragma once

#include <QString>

namespace core {

// Settings of this installation that the accounting system's configuration does not carry: keys of section
// "KAVOQZ" of MIRU.INI. A key that is absent or blank gives the built-in default.
QString installationSetting(const QString &key, const QString &defaultValue);

// The key of the text cipher (setting "CHAVE_CRIPTOGRAFIA"): the accounting database stores user codes and
// rights enciphered with it, so it must be the key the accounting system uses.
QString cipherKey();

// The database account every connection of the program logs in with (settings "USUARIO_BANCO" and
// "SENHA_BANCO"). Never logged, shown or put into a message.
QString databaseUser();
QString databasePassword();

// Firebird's administrator account, for the server services (settings "USUARIO_ADMINISTRADOR_BANCO" and
// "SENHA_ADMINISTRADOR_BANCO"; the server's own defaults).
QString databaseAdministratorUser();
QString databaseAdministratorPassword();

// Whether the command-line switches "design" and "ignorapk" may take effect (setting "MODO_MANUTENCAO" = "S").
bool maintenanceModeAllowed();

} // namespace core
