/*
 * Checks a keyed text cipher that turns text into a character form and a hexadecimal form, and a
 * separate salted form that differs from call to call. The expected plain forms fit one rule: the
 * text is taken from its last unit to its first, and the unit written at position p, counted from
 * 1, is XORed with p plus the key unit at index p modulo the key length. The cipher object holds
 * the key, the text and both derived forms, so the key has to be set before the text.
 */
#include "core/text/akcriptografa.h"
#include "installation.h"
#include "platform/os/win1252.h"

#include <QSet>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The 256 characters of Windows-1252, one per byte value.
QString everyByteValue()
{
    QByteArray bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes.append(char(byte));
    return platform::os::win1252::decode(bytes);
}

} // namespace

TEST(TAkCriptografa, KnownForms)
{
    TAkCriptografa cipher;
    cipher.setKey(QStringLiteral("ABCD"));
    const struct
    {
        QString text;
        QString bin;
        QString hex;
    } cases[] = {
        { QString(), QString(), QString() },
        { QStringLiteral("A"), QStringLiteral("\x02"), QStringLiteral("02") },
        { QStringLiteral("AB"), QStringLiteral("\x01\x04"), QStringLiteral("0104") },
        // The fifth position takes the key's second unit again.
        { QStringLiteral("ADMIN"), QStringLiteral("\x0d\x0c\x0a\x01\x06"), QStringLiteral("0D0C0A0106") },
    };
    // With key ABCD, "AB" starts from its 'B': 0x42 XOR (0x42 + 1) gives 0x01, then 'A' gives 0x41
    // XOR (0x43 + 2) = 0x04. The key's first unit comes into use at position 4.
    for (const auto &testCase : cases) {
        EXPECT_EQ(cipher.TextToCriptoBin(testCase.text), testCase.bin) << testCase.text.toStdString();
        EXPECT_EQ(cipher.TextToCriptoHex(testCase.text), testCase.hex) << testCase.text.toStdString();
        EXPECT_EQ(cipher.CriptoBinToText(testCase.bin), testCase.text);
        EXPECT_EQ(cipher.CriptoHexToText(testCase.hex), testCase.text);
    }
    cipher.setKey(QStringLiteral("Xy"));
    // The reversed bytes 6F E3 E7 41 meet the key stream 7A 5A 7C 5C, which gives 15 B9 9B 1D.
    // Accented letters count as their single code page byte.
    EXPECT_EQ(cipher.TextToCriptoHex(QString::fromUtf8("Ação")), QStringLiteral("15B99B1D"));
    // Hexadecimal digits in lower case read the same; an odd last digit is ignored.
    EXPECT_EQ(cipher.CriptoHexToText(QStringLiteral("15b99b1dF")), QString::fromUtf8("Ação"));
}

TEST(TAkCriptografa, EveryByteValueRoundTrips)
{
    TAkCriptografa cipher;
    const QString text = everyByteValue();
    // Over 256 positions the sum of key unit and position passes 255, so this also covers sums
    // that no longer fit a byte.
    for (const QString &key : { QStringLiteral("KAVO"), QStringLiteral("k"), QString::fromUtf8("çÃ9~z") }) {
        cipher.setKey(key);
        cipher.setText(text);
        EXPECT_EQ(cipher.CriptoBin().size(), text.size());
        EXPECT_EQ(cipher.CriptoHex().size(), 2 * text.size());
        EXPECT_EQ(cipher.CriptoBinToText(cipher.CriptoBin()), text);
        EXPECT_EQ(cipher.CriptoHexToText(cipher.CriptoHex()), text);
        // The enciphered form is made of characters of the code page the database stores.
        EXPECT_TRUE(platform::os::win1252::canEncode(cipher.CriptoBin()));
    }
    // A control character of the C1 range stands for the byte of its value: it reads back as the code page's
    // character of that byte.
    cipher.setKey(QStringLiteral("KAVO"));
    EXPECT_EQ(cipher.CriptoBinToText(cipher.TextToCriptoBin(QString(QChar(char16_t(0x80))))), QString::fromUtf8("€"));
    EXPECT_EQ(cipher.TextToCriptoHex(QString(QChar(char16_t(0x80)))), cipher.TextToCriptoHex(QString::fromUtf8("€")));
}

TEST(TAkCriptografa, PropertiesDeriveEachOther)
{
    TAkCriptografa cipher;
    cipher.setKey(QStringLiteral("ABCD"));
    cipher.setText(QStringLiteral("AB"));
    EXPECT_EQ(cipher.CriptoBin(), QStringLiteral("\x01\x04"));
    EXPECT_EQ(cipher.CriptoHex(), QStringLiteral("0104"));

    cipher.setCriptoHex(QStringLiteral("02"));
    EXPECT_EQ(cipher.Text(), QStringLiteral("A"));
    EXPECT_EQ(cipher.CriptoBin(), QStringLiteral("\x02"));

    cipher.setCriptoBin(QStringLiteral("\x0d\x0c\x0a\x01\x06"));
    EXPECT_EQ(cipher.Text(), QStringLiteral("ADMIN"));
    EXPECT_EQ(cipher.CriptoHex(), QStringLiteral("0D0C0A0106"));

    cipher.setKey(QStringLiteral("ABCD")); // the same key keeps the forms
    EXPECT_EQ(cipher.Text(), QStringLiteral("ADMIN"));
    // Keys are compared with regard to case. A different key empties the text and both forms
    // instead of enciphering the old text again.
    cipher.setKey(QStringLiteral("abcd"));
    EXPECT_TRUE(cipher.Text().isEmpty());
    EXPECT_TRUE(cipher.CriptoBin().isEmpty());
    EXPECT_TRUE(cipher.CriptoHex().isEmpty());
}

// Only the low byte is XORed: 0x41 XOR 0x43 is 0x02, and the 0x20 above it stays. Two hexadecimal
// digits hold just the low byte, so that way back yields a plain 'A'.
TEST(TAkCriptografa, HighByteKeptInBinLostInHex)
{
    TAkCriptografa cipher;
    cipher.setKey(QStringLiteral("ABCD"));
    cipher.setText(QString(QChar(char16_t(0x2041)))); // 'A' with a high byte of 0x20
    EXPECT_EQ(cipher.CriptoBin(), QString(QChar(char16_t(0x2002))));
    EXPECT_EQ(cipher.CriptoHex(), QStringLiteral("02"));
    EXPECT_EQ(cipher.CriptoBinToText(cipher.CriptoBin()), cipher.Text());
    EXPECT_EQ(cipher.CriptoHexToText(cipher.CriptoHex()), QStringLiteral("A"));
}

TEST(TAkCriptografa, OneChangedCharacterChangesTheMirroredUnit)
{
    TAkCriptografa cipher;
    cipher.setKey(QStringLiteral("KAVO"));
    const QString before = cipher.TextToCriptoBin(QStringLiteral("000123"));
    const QString after = cipher.TextToCriptoBin(QStringLiteral("010123"));
    // Index 1 of six units lands at 6 - 1 - 1 = 4. The other positions must stay equal, since a
    // unit's form does not depend on its neighbours.
    for (int position = 0; position < before.size(); ++position)
        EXPECT_EQ(before[position] == after[position], position != 4) << position;
}

TEST(TAkCriptografa, EmptyKeyFailsOnlyForText)
{
    TAkCriptografa cipher;
    cipher.setKey(QStringLiteral("ABCD"));
    cipher.setText(QStringLiteral("A"));
    cipher.setKey(QString());
    cipher.setText(QString()); // nothing to encipher
    // The new text is stored before the enciphering fails, so after the exception the object holds
    // "AB" with an empty form.
    EXPECT_THROW(cipher.setText(QStringLiteral("AB")), std::domain_error);
    EXPECT_EQ(cipher.Text(), QStringLiteral("AB"));
    EXPECT_TRUE(cipher.CriptoBin().isEmpty());
    EXPECT_THROW(cipher.CriptoHexToText(QStringLiteral("01")), std::domain_error);
}

TEST(TAkCriptografa, SaltedFormDiffersEachTimeAndReadsBack)
{
    TAkCriptografa cipher;
    cipher.setKey(QStringLiteral("KAVO"));
    QString text;
    for (int unit = 1; unit <= 254; ++unit)
        text.append(QChar(char16_t(unit)));

    QSet<QString> forms;
    for (int round = 0; round < 8; ++round) {
        const QString salted = cipher.TextToCripto128(text);
        EXPECT_EQ(salted.size(), 2 + 2 * text.size());
        EXPECT_EQ(cipher.Cripto128ToText(salted), text);
        forms.insert(salted);
    }
    // Two rounds may happen to give the same form, so the test asks for more than one, not for
    // eight.
    EXPECT_GT(forms.size(), 1);

    // A plain code 0 normally comes back as 255.
    const QString zero = cipher.TextToCripto128(QStringLiteral("a") + QChar(u'\0'));
    // Digits 2 and 3 are the form of 'a', the unit before the code 0. The 0 survives only when
    // they are FF, and as they vary from call to call, the expectation is taken from the actual
    // form.
    EXPECT_EQ(cipher.Cripto128ToText(zero).at(1).unicode(), zero.mid(2, 2) == QStringLiteral("FF") ? 0 : 255);

    // Blank text, a blank form or a blank key gives an empty result, while a form that stops after
    // its two leading digits or holds other characters than hexadecimal digits is an error.
    EXPECT_TRUE(cipher.TextToCripto128(QStringLiteral("   ")).isEmpty());
    EXPECT_TRUE(cipher.Cripto128ToText(QStringLiteral("  ")).isEmpty());
    EXPECT_THROW(cipher.Cripto128ToText(QStringLiteral("A1")), std::invalid_argument);
    EXPECT_THROW(cipher.Cripto128ToText(QStringLiteral("A1ZZ")), std::invalid_argument);
    cipher.setKey(QStringLiteral(" "));
    EXPECT_TRUE(cipher.TextToCripto128(QStringLiteral("x")).isEmpty());
}

TEST(TAkCriptografa, StartsWithTheInstallationsKey)
{
    {
        // This file names no key, so the cipher falls back to its default. The block ends the
        // first installation before the second is set up.
        TestInstallation installation("[MIRU]\r\nAno=2025\r\n");
        EXPECT_EQ(TAkCriptografa().Key(), QStringLiteral("KAVO"));
    }
    TestInstallation installation("[KAVOQZ]\r\nCHAVE_CRIPTOGRAFIA=Q7w2\r\n");
    EXPECT_EQ(TAkCriptografa().Key(), QStringLiteral("Q7w2"));
}
