#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Byte-exact Windows-1252: every one of the 256 byte values decodes to one character and encodes back to the same
// byte. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the
// same value, because enciphered codes stored as text may hold any byte.
namespace platform::os::win1252 {

QString decode(QByteArrayView bytes);

// Characters outside the code page become '?'.
QByteArray encode(QStringView text);

// True when every character of text has a Windows-1252 byte.
bool canEncode(QStringView text);

} // namespace platform::os::win1252
