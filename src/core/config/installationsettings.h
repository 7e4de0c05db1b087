#pragma once

#include <QString>

namespace core {

// Settings of this installation that the accounting system's configuration does not carry: keys of section
// "KAVOQZ" of MIRU.INI. A key that is absent or blank gives the built-in default.
QString installationSetting(const QString &key, const QString &defaultValue);

// The key of the text cipher (setting "CHAVE_CRIPTOGRAFIA"): the accounting database stores user codes and
// rights enciphered with it, so it must be the key the accounting system uses.
QString cipherKey();

} // namespace core
