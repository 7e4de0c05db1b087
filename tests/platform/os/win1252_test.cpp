/*
 * Converts between Windows-1252 bytes and QString in both directions, including characters the
 * code page lacks.
 */
#include "platform/os/win1252.h"

#include <gtest/gtest.h>

using namespace platform::os;

TEST(Win1252, EveryByteRoundTrips)
{
    QByteArray all;
    // The counter is an int because an 8-bit one could never reach 256.
    for (int value = 0; value < 256; ++value)
        all.append(char(value));
    const QString text = win1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(win1252::encode(text), all);
}

TEST(Win1252, MapsTheCodePageCharacters)
{
    // Bytes 81 and 9D have no character in the code page and become U+0081 and U+009D.
    EXPECT_EQ(win1252::decode("\x80\xE7\xE3\x81\x9D"), QString::fromUtf8("€çã\u0081\u009D"));
    EXPECT_EQ(win1252::encode(QString::fromUtf8("Ação – “x”")), QByteArray("A\xE7\xE3o \x96 \x93x\x94"));
}

TEST(Win1252, CharactersOutsideTheCodePage)
{
    EXPECT_EQ(win1252::encode(QString::fromUtf8("a\u0100b")), QByteArray("a?b"));
    EXPECT_FALSE(win1252::canEncode(QString::fromUtf8("\u0100")));
    EXPECT_TRUE(win1252::canEncode(QString::fromUtf8("São João")));
}
