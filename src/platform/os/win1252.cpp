/*
 * Converts between Windows-1252 bytes and UTF-16 text, one byte to one code unit in both
 * directions. Only bytes 0x80 to 0x9F need the table; the others equal their character code. Each
 * byte decodes to a character that encodes back to it, so decoded text can be written again
 * unchanged.
 */
#include "win1252.h"

#include <array>

namespace platform::os::win1252 {
namespace {

// Characters of bytes 0x80..0x9F; the undefined ones keep their own value.
constexpr std::array<char16_t, 32> highControls = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

// Returns -1 for a character without a byte. U+20AC is found at index 0 and gives 0x80, while
// U+0080 is not in the table and gives -1.
int byteOf(char16_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return character;
    for (std::size_t index = 0; index < highControls.size(); ++index) {
        if (highControls[index] == character)
            return int(0x80 + index);
    }
    return -1;
}

} // namespace

QString decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        *out++ = QChar(value >= 0x80 && value < 0xA0 ? highControls[value - 0x80] : char16_t(value));
    }
    return text;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (const QChar character : text) {
        const int value = byteOf(character.unicode());
        *out++ = value < 0 ? '?' : char(value);
    }
    return bytes;
}

bool canEncode(QStringView text)
{
    for (const QChar character : text) {
        if (byteOf(character.unicode()) < 0)
            return false;
    }
    return true;
}

} // namespace platform::os::win1252
