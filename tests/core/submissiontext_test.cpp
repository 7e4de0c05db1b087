/*
 * Pins down the text helpers used for fixed-width records: padding and cutting, stripping
 * characters, formatting dates, naming months, and checking taxpayer numbers. The helpers are
 * called directly with literal input and the tests share no state, so they can run in any order.
 * Much of the value lies in the differences between similar helpers, above all in what each does
 * with text that is too long.
 */
#include "core/helpers/submissiontext.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace core;

TEST(SubmissionText, FixedWidthFields)
{
    EXPECT_EQ(AlinhaEsquerda(5, QStringLiteral("ABCDEFG")), QStringLiteral("ABCDE"));
    EXPECT_EQ(AlinhaEsquerda(5, QStringLiteral("AB")), QStringLiteral("AB   "));
    EXPECT_EQ(AlinhaDireita(5, QStringLiteral("AB")), QStringLiteral("   AB"));
    // Right alignment also cuts at the end: the first three characters stay, not the last three.
    EXPECT_EQ(AlinhaDireita(3, QStringLiteral("ABCDE")), QStringLiteral("ABC"));
    EXPECT_EQ(AlinhaEsquerda(0, QStringLiteral("AB")), QString());
    // Punctuation goes before the padding: "12.3-4" becomes "1234" and then gets two blanks to
    // reach 6.
    EXPECT_EQ(AlinhaNumeroDireita(QStringLiteral("12.3-4"), 6), QStringLiteral("  1234"));
    EXPECT_EQ(CompletaBrancosDireita(QStringLiteral("AB"), 4), QStringLiteral("AB  "));
    // Unlike AlinhaEsquerda, this helper pads but does not cut, so a long text exceeds the width.
    EXPECT_EQ(CompletaBrancosDireita(QStringLiteral("ABCDE"), 4), QStringLiteral("ABCDE"));
    // A text that is too long keeps its first four characters here, whereas FormataNumeroSinal
    // keeps the last ones.
    EXPECT_EQ(CompletaZerosEsquerda(QStringLiteral("9876543"), 4), QStringLiteral("9876"));
    EXPECT_EQ(CompletaZerosEsquerda(QStringLiteral("7"), 4), QStringLiteral("0007"));
    // The sign takes one of the ten places, and the digits 987650 are filled with zeros to nine.
    EXPECT_EQ(FormataNumeroSinal(QStringLiteral("-9.876,50"), 10), QStringLiteral("-000987650"));
    EXPECT_EQ(FormataNumeroSinal(QStringLiteral("1 234,5"), 6), QStringLiteral("012345"));
    EXPECT_EQ(FormataNumeroSinal(QStringLiteral("123456789"), 4), QStringLiteral("6789"));
}

TEST(SubmissionText, CleanTexts)
{
    EXPECT_EQ(RetiraNaoNumericos(QStringLiteral("CPF 529.982.247-25")), QStringLiteral("52998224725"));
    EXPECT_EQ(RemoveQuebras(QStringLiteral("linha 1\r\nlinha 2\n")), QStringLiteral("linha 1linha 2"));
    // In the first case the accents, apostrophe, hyphen and slash go. The blanks on both sides of
    // the hyphen then meet and are halved to one. A carriage return is removed, but a line feed
    // stays.
    const struct
    {
        QString text;
        QString cleaned;
    } cases[] = {
        { QString::fromUtf8(" São João d'Oeste - RJ/Brasil  "), QStringLiteral("SAO JOAO DOESTE RJBRASIL") },
        { QString::fromUtf8("Rua \"A\"\\B\r"), QStringLiteral("RUA AB") },
        { QStringLiteral("a   b    c"), QStringLiteral("A  B  C") }, // pairs of blanks halved in one pass
        { QStringLiteral("linha\nnova"), QStringLiteral("LINHA\nNOVA") },
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(LimpaTexto(testCase.text), testCase.cleaned) << testCase.text.toStdString();
}

TEST(SubmissionText, Dates)
{
    EXPECT_EQ(FormataData(QDate(2026, 3, 5)), QStringLiteral("05032026"));
    // 30 December 1899 is day zero of Delphi's TDateTime and counts as no date, just like an
    // invalid QDate.
    EXPECT_EQ(FormataData(QDate(1899, 12, 30)), QString());
    EXPECT_EQ(FormataData(QDate()), QString());
    EXPECT_TRUE(ValidaData(QDate(2024, 2, 29)));
    EXPECT_FALSE(ValidaData(QDate(1899, 12, 30)));
    EXPECT_FALSE(ValidaData(QDate()));
    EXPECT_EQ(RetornaUltimoDiaMes(2, 2024), 29);
    EXPECT_EQ(RetornaUltimoDiaMes(2, 2025), 28);
    EXPECT_EQ(RetornaUltimoDiaMes(12, 2025), 31);
    EXPECT_EQ(RetornaUltimoDiaMes(4, 2025), 30);
    // A month outside the calendar throws instead of returning a number of days.
    EXPECT_THROW(RetornaUltimoDiaMes(13, 2025), std::invalid_argument);
}

TEST(SubmissionText, MonthNames)
{
    EXPECT_EQ(RetornaNomeMes(QStringLiteral("1")), QStringLiteral("Janeiro"));
    EXPECT_EQ(RetornaNomeMes(QStringLiteral("03")), QStringLiteral("Março"));
    EXPECT_EQ(RetornaNomeMes(QStringLiteral("12")), QStringLiteral("Dezembro"));
    // A number that is no month gives an empty name, but text that is no number throws.
    EXPECT_EQ(RetornaNomeMes(QStringLiteral("13")), QString());
    EXPECT_EQ(RetornaNomeMes(QStringLiteral("0")), QString());
    EXPECT_THROW(RetornaNomeMes(QStringLiteral("OR")), std::invalid_argument);
}

TEST(SubmissionText, TaxNumberOfEitherKind)
{
    // Punctuation is optional. What counts is 11 or 14 digits with matching check digits, so
    // raising the last digit from 25 to 26 makes the number invalid.
    const struct
    {
        const char *document;
        bool valid;
    } cases[] = {
        { "11.222.333/0001-81", true }, { "529.982.247-25", true }, { "52998224725", true },
        { "11.222.333/0001-80", false }, { "529.982.247-26", false }, { "", false }, { "abc", false },
        { "112223330001", false }, // 12 digits
        { "5299822472", false }, { "1122233300018", false }, // a check digit missing
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(ValidaCPFCNPJ(QString::fromLatin1(testCase.document)), testCase.valid) << testCase.document;
    // The version has to consist of four parts separated by dots.
    EXPECT_EQ(RetornaVersaoSistema().split(u'.').size(), 4);
}
