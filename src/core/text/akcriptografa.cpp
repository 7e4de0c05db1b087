/*
 * Keeps one value in three forms, plain text, enciphered characters and their hexadecimal digits:
 * setting one recalculates the other two with the current key. The enciphered form is the reversed
 * text with each character XORed with a mask made from the key and the position. Changing the key
 * clears the three forms, so the key has to be set before the value. TextToCripto128 and
 * Cripto128ToText are a separate chained cipher that uses the key but leaves the stored forms
 * alone.
 */
#include "akcriptografa.h"
#include "platform/data/invalidinteger.h"

#include "core/config/installationsettings.h"
#include "platform/os/win1252.h"

#include <QRandomGenerator>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

QString reversed(QString text)
{
    std::reverse(text.begin(), text.end());
    return text;
}

// Takes both cases of A to F; -1 stands for a character that is no hexadecimal digit, and
// CriptoHexToText calculates with it.
int hexDigit(QChar character)
{
    const char16_t unit = character.toUpper().unicode();
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    return -1;
}

// A pair of hexadecimal digits read as a number, as the hexadecimal literal "$" + pair converts.
int hexValue(const QString &pair)
{
    bool ok = false;
    const int value = pair.toInt(&ok, 16);
    // toInt alone would accept a sign or surrounding spaces, reading "+5" as 5, so these are
    // refused separately.
    if (!ok || pair.isEmpty() || pair.startsWith(u'-') || pair.startsWith(u'+') || pair.contains(u' '))
        platform::data::throwInvalidInteger(u'$' + pair);
    return value;
}

// The database keeps texts in Windows-1252, so an enciphered code is a string of bytes there. A character of the
// code page is masked as the byte it is stored as (the C1 controls stand for the byte of the same value, as the
// undefined bytes of the code page do), and the masked byte comes back as its character: codes read from the
// database decipher byte for byte. Characters the database cannot hold keep the high byte of their unit.
std::optional<quint8> storedByte(QChar character)
{
    // The euro sign U+20AC gives its code page byte 0x80, U+0081 gives 0x81, and U+4E2D gives no
    // byte.
    const QStringView view(&character, 1);
    if (platform::os::win1252::canEncode(view))
        return quint8(platform::os::win1252::encode(view).front());
    if (character.unicode() < 0x100)
        return quint8(character.unicode());
    return std::nullopt;
}

QChar characterOf(quint8 byte)
{
    const char value = char(byte);
    return platform::os::win1252::decode(QByteArrayView(&value, 1)).front();
}

} // namespace

TAkCriptografa::TAkCriptografa(QObject *AOwner)
    : QObject(AOwner)
    , m_key(core::cipherKey())
{
}

void TAkCriptografa::setKey(const QString &value)
{
    if (value == m_key)
        return;
    m_key = value;
    // Without this, setText with the same text would return early and leave the forms of the old
    // key in place.
    m_text.clear();
    m_criptoBin.clear();
    m_criptoHex.clear();
}

void TAkCriptografa::setText(const QString &value)
{
    if (value == m_text)
        return;
    m_text = value;
    // Both forms are calculated before either is stored, so they change together.
    QString bin = TextToCriptoBin(value);
    QString hex = TextToCriptoHex(value);
    m_criptoBin = std::move(bin);
    m_criptoHex = std::move(hex);
}

void TAkCriptografa::setCriptoBin(const QString &value)
{
    if (value == m_criptoBin)
        return;
    m_criptoBin = value;
    QString text = CriptoBinToText(value);
    // The hexadecimal form is derived from the deciphered text, not from the value received.
    QString hex = TextToCriptoHex(text);
    m_text = std::move(text);
    m_criptoHex = std::move(hex);
}

void TAkCriptografa::setCriptoHex(const QString &value)
{
    if (value == m_criptoHex)
        return;
    m_criptoHex = value;
    QString text = CriptoHexToText(value);
    QString bin = TextToCriptoBin(text);
    m_text = std::move(text);
    m_criptoBin = std::move(bin);
}

QString TAkCriptografa::applyMask(const QString &units) const
{
    if (units.isEmpty())
        return units;
    // The key length is the divisor below. Empty input has already returned, so it works even
    // without a key.
    if (m_key.isEmpty())
        throw std::domain_error("Division by zero");
    const qsizetype keyLength = m_key.size();
    QString result(units.size(), Qt::Uninitialized);
    for (qsizetype position = 1; position <= units.size(); ++position) {
        // Positions count from 1, so a longer key starts at its second character. With key "ABC"
        // the masks are 66+1=67, 67+2=69 and 65+3=68, and a first character 'A' (0x41) becomes
        // 0x41 XOR 0x43 = 0x02. XOR undoes itself, so the same method deciphers text that fits the
        // code page.
        const char16_t keyUnit = m_key.at(position % keyLength).unicode();
        const char16_t mask = char16_t(((keyUnit & 0xFF) + position) % 256);
        const QChar unit = units.at(position - 1);
        if (const std::optional<quint8> byte = storedByte(unit))
            result[position - 1] = characterOf(quint8(*byte ^ mask));
        else
            result[position - 1] = QChar(char16_t(unit.unicode() ^ mask));
    }
    return result;
}

QString TAkCriptografa::TextToCriptoBin(const QString &SText) const
{
    return applyMask(reversed(SText));
}

QString TAkCriptografa::CriptoBinToText(const QString &SText) const
{
    // The mask depends on the position, so it has to be removed before the order is turned back,
    // the mirror of TextToCriptoBin.
    return reversed(applyMask(SText));
}

QString TAkCriptografa::TextToCriptoHex(const QString &SText) const
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    const QString bin = TextToCriptoBin(SText);
    QString hex;
    hex.reserve(bin.size() * 2);
    for (const QChar unit : bin) {
        // The byte is read back through storedByte: a masked byte 0x80 is held as U+20AC and has
        // to give "80", not the "AC" of its low half.
        const int low = storedByte(unit).value_or(quint8(unit.unicode() & 0xFF));
        hex.append(QChar(digits[low >> 4])).append(QChar(digits[low & 0xF]));
    }
    return hex;
}

QString TAkCriptografa::CriptoHexToText(const QString &SText) const
{
    QString units;
    // An odd last digit is ignored.
    const qsizetype pairs = SText.size() / 2;
    units.reserve(pairs);
    for (qsizetype pair = 0; pair < pairs; ++pair) {
        const int value = 16 * hexDigit(SText.at(2 * pair)) + hexDigit(SText.at(2 * pair + 1));
        // Brings a value made negative by a wrong digit back into 0 to 255: "G1" gives -16+1=-15,
        // which becomes 241.
        units.append(characterOf(quint8(((value % 256) + 256) % 256)));
    }
    return CriptoBinToText(units);
}

QString TAkCriptografa::TextToCripto128(const QString &SText) const
{
    if (SText.trimmed().isEmpty() || m_key.trimmed().isEmpty())
        return {};
    const auto hex = [](int value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(); };
    // The random first byte goes in front of the result and starts the chain, so the same text
    // normally enciphers differently each time.
    int previous = int(QRandomGenerator::global()->bounded(256));
    QString result = hex(previous);
    qsizetype keyIndex = 0;
    for (const QChar unit : SText) {
        keyIndex = keyIndex < m_key.size() ? keyIndex + 1 : 1;
        // With previous 10, 'A' (65) and key character 'B' (66), 75 XOR 66 gives 9, written "09"
        // and carried to the next character. Key characters below 0x100 keep the value within two
        // digits, which the reader's steps of two rely on.
        const int value = ((previous + unit.unicode()) % 255) ^ m_key.at(keyIndex - 1).unicode();
        result += hex(value);
        previous = value;
    }
    return result;
}

QString TAkCriptografa::Cripto128ToText(const QString &SText) const
{
    if (SText.trimmed().isEmpty() || m_key.trimmed().isEmpty())
        return {};
    int previous = hexValue(SText.left(2));
    QString result;
    qsizetype position = 3;
    qsizetype keyIndex = 0;
    // The body runs at least once, so a text holding only the first pair ends in the invalid
    // integer error.
    do {
        const int read = hexValue(SText.mid(position - 1, 2));
        keyIndex = keyIndex < m_key.size() ? keyIndex + 1 : 1;
        const int value = read ^ m_key.at(keyIndex - 1).unicode();
        // Undoes the sum modulo 255: with previous 200, a character 100 was stored as 300 % 255 =
        // 45, and 45+255-200 gives 100 again.
        result.append(QChar(char16_t(value > previous ? value - previous : value + 255 - previous)));
        // The chain goes on with the pair as read, before the key is removed, as TextToCripto128
        // carries its written value.
        previous = read;
        position += 2;
    } while (position < SText.size());
    return result;
}
