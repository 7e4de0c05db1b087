#include "sigfis/frame/formatacampo.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>

using namespace sigfis;

TEST(FormataCampo, FormatsEachKind)
{
    struct Case
    {
        const char16_t *tipo;
        QString valor;
        int tamanho;
        QString esperado;
    };
    const Case cases[] = {
        { u"N", u"1.500.0000"_qs, 4, u"1500"_qs },
        { u"N", u"7"_qs, 4, u"0007"_qs },
        { u"I", u"12-3/4 x X"_qs, 6, u"001234"_qs },
        { u"N", u"1,5"_qs, 4, u"01,5"_qs }, // commas and letters stay
        { u"SR", u"1.1.1.2.50.1"_qs, 8, u"1112501 "_qs },
        { u"SR", u"11125001"_qs, 9, u"11125001 "_qs },
        { u"SR", u""_qs, 3, u"   "_qs },
        { u"S", u"abc"_qs, 5, u"abc  "_qs },
        { u"S", u"abcdef"_qs, 4, u"abcd"_qs },
        { u"C", u"çã Pão & b"_qs, 12, u"ca Pao   b  "_qs },
        { u"C", u"a\\b\r\nÀÖü"_qs, 4, u"a/b "_qs },
        { u"NDIR", u"12,5"_qs, 5, u"12500"_qs },
        { u"NDIR", u"1.234,56"_qs, 3, u"123456"_qs },
        { u"D", u"05/02/2026"_qs, 10, u"2026-02-05"_qs },
        { u"D", u"5/2/2026"_qs, 10, u"2026-02-05"_qs },
        { u"D", u"   "_qs, 10, QString() },
        { u"V", u"1.234,5"_qs, 16, u"1234.50"_qs },
        { u"V", u"1234,5"_qs, 16, u"1234.50"_qs },
        { u"V", QString(), 16, u"0.00"_qs },
        { u"V", u"-1000"_qs, 16, u"-1000.00"_qs },
        { u"V", u"0,005"_qs, 16, u"0.01"_qs },
        { u"V", u"-0,125"_qs, 16, u"-0.13"_qs },
        // Rounded once to two decimals.
        { u"V", u"1,23499"_qs, 16, u"1.23"_qs },
        { u"V", u"-1,23499"_qs, 16, u"-1.23"_qs },
        { u"V", u"1,235"_qs, 16, u"1.24"_qs },
        // The exponent form of floating-point columns.
        { u"V", u"1E-6"_qs, 16, u"0.00"_qs },
        { u"V", u"-1,25E-2"_qs, 16, u"-0.01"_qs },
        { u"V", u"5E-3"_qs, 16, u"0.01"_qs },
        { u"V", u"1,5E15"_qs, 16, u"1500000000000000.00"_qs },
        { u"V", u"2,5e3"_qs, 16, u"2500.00"_qs },
        { u"V", u"3E-300"_qs, 16, u"0.00"_qs },
        { u"V5", u"12,5"_qs, 0, u"0000000012.5"_qs },
        { u"V5", u"3"_qs, 0, u"0000000003.00000"_qs },
        { u"V5", u"1,1234567"_qs, 0, u"0000000001.12345"_qs },
        { u"V5", u"123456789012"_qs, 0, u"1234567890.00000"_qs },
        { u"X", u" a.b "_qs, 3, u" a.b "_qs },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FormataCampo(QString::fromUtf16(c.tipo), c.valor, c.tamanho), c.esperado)
            << QString::fromUtf16(c.tipo).toStdString() << " " << c.valor.toStdString();
    }
}

// The 2024 layout's amounts go through four decimals first: a fifth decimal can carry into the second.
TEST(FormataCampo, AmountsThroughFourPlaces)
{
    for (const auto &[valor, esperado] :
        { std::pair { u"1,23499"_qs, u"1.24"_qs }, std::pair { u"-1,23499"_qs, u"-1.24"_qs },
            std::pair { u"1,23449"_qs, u"1.23"_qs }, std::pair { u"1.234,5"_qs, u"1234.50"_qs },
            std::pair { QString(), u"0.00"_qs }, std::pair { u"5E-3"_qs, u"0.01"_qs } }) {
        EXPECT_EQ(FormataCampo(u"V"_qs, valor, 16, ValueRounding::throughFourPlaces), esperado) << valor.toStdString();
    }
    EXPECT_THROW(FormataCampo(u"V"_qs, u"abc"_qs, 16, ValueRounding::throughFourPlaces), ConversionError);
}

TEST(FormataCampo, ValuesThatDoNotConvertRaise)
{
    EXPECT_THROW(FormataCampo(u"V"_qs, u"abc"_qs, 16), ConversionError);
    EXPECT_THROW(FormataCampo(u"V"_qs, u"1,2,3"_qs, 16), ConversionError);
    EXPECT_THROW(FormataCampo(u"V"_qs, u"1E"_qs, 16), ConversionError);
    EXPECT_THROW(FormataCampo(u"V"_qs, u"1E2,5"_qs, 16), ConversionError);
    EXPECT_THROW(FormataCampo(u"V"_qs, u"1E300"_qs, 16), ConversionError);
    EXPECT_THROW(FormataCampo(u"D"_qs, u"31/02/2026"_qs, 10), ConversionError);
    EXPECT_THROW(FormataCampo(u"D"_qs, u"05/02/2026 10:00:00"_qs, 10), ConversionError);
    // The error display shows the text after its own words: Portuguese.
    for (const auto &[tipo, valor, texto] : { std::tuple { u"V"_qs, u"abc"_qs, u"'abc' não é um número válido"_qs },
             std::tuple { u"D"_qs, u"31/02/2026"_qs, u"'31/02/2026' não é uma data válida"_qs } }) {
        try {
            FormataCampo(tipo, valor, 16);
            ADD_FAILURE() << valor.toStdString();
        } catch (const ConversionError &erro) {
            EXPECT_EQ(QString::fromUtf8(erro.what()), texto);
        }
    }
}

// A text handed in pieces cut anywhere, a CR LF pair and a multi-byte character cut in two included, comes out as
// the whole text does.
TEST(SemPrimeiraLinha, PiecesCutAnywhereMakeWhatTheWholeTextMakes)
{
    const QByteArray textos[] = {
        "<?xml?>\r\n<R>\r\n\t<A>x</A>\r\n</R>",
        "<?xml?>",
        "a\nb\rc\r\n\r\nd\n",
        "a\r\n\xC3\xA7\xC3\xA3o",
        "a\r\nb\r\n",
        "a\r\n",
        "a\r\n\r\n",
        "a\r\nb\rc",
        "a\r\rb\n\nc\r",
        "\r\n\r",
        "<?xml?>\r\n<R>\r\n\t<A>x\ny</A>\r\n\t<B>z\r</B>\r\n</R>\r\n",
    };
    for (const QByteArray &texto : textos) {
        const QByteArray esperado = withoutFirstLine(texto);
        for (qsizetype primeiro = 0; primeiro <= texto.size(); ++primeiro) {
            for (qsizetype segundo = primeiro; segundo <= texto.size(); ++segundo) {
                SemPrimeiraLinha filtro;
                QByteArray saida = filtro.parte(texto.left(primeiro));
                saida += filtro.parte(texto.mid(primeiro, segundo - primeiro));
                saida += filtro.parte(texto.mid(segundo));
                saida += filtro.fim();
                EXPECT_EQ(saida, esperado) << texto.toStdString() << " cut at " << primeiro << ", " << segundo;
                EXPECT_EQ(filtro.quebras(), saida.count("\r\n"))
                    << texto.toStdString() << " cut at " << primeiro << ", " << segundo;
            }
        }
    }
}

TEST(RemovePrimeiraLinha, DropsTheFirstLineAndEndsEveryLineWithCrLf)
{
    struct Case
    {
        QByteArray input;
        QByteArray output;
    };
    const Case cases[] = {
        { "<?xml?>\r\n<R>\r\n\t<A>x</A>\r\n</R>", "<R>\r\n\t<A>x</A>\r\n</R>\r\n" },
        { "<?xml?>", "" },
        { "", "" },
        { "a\nb\rc\r\n\r\nd\n", "b\r\nc\r\n\r\nd\r\n" },
        { "a\r\n\xC3\xA7\xC3\xA3o", "\xC3\xA7\xC3\xA3o\r\n" },
        { "a\r\nb\r\n", "b\r\n" },
        { "a\r\n", "" },
        { "a\r\n\r\n", "\r\n" },
        { "a\r\nb\r\nc\n", "b\r\nc\r\n" },
        { "a\r\nb\rc", "b\r\nc\r\n" },
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.xml"));
    for (const Case &c : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.input);
        file.close();
        RemovePrimeiraLinha(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.output) << c.input.toStdString();
        file.close();
    }
    EXPECT_THROW(RemovePrimeiraLinha(dir.filePath(QStringLiteral("missing.xml"))), std::runtime_error);
}
