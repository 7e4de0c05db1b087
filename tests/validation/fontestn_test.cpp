#include "fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using validation::listaFonteStn;

TEST(FonteStn, ListsOfEachExerciseHoldTheCourtsCodes)
{
    const QList<std::pair<int, int>> counts { { 2019, 184 }, { 2020, 130 }, { 2021, 142 }, { 2022, 237 }, { 2023, 258 },
        { 2024, 267 }, { 2025, 285 }, { 2026, 285 }, { 2031, 285 } };
    for (const auto &[year, count] : counts)
        EXPECT_EQ(listaFonteStn(year).split(u',').size(), count) << year;
    EXPECT_EQ(listaFonteStn(2018), QString());
    EXPECT_TRUE(listaFonteStn(2019).startsWith(QStringLiteral("'1.001.0000','1.090.0000',")));
    EXPECT_TRUE(listaFonteStn(2022).startsWith(QStringLiteral("'1.500','1.501','1.540',")));
    EXPECT_TRUE(listaFonteStn(2024).contains(QStringLiteral("'9.503'")));
    EXPECT_FALSE(listaFonteStn(2024).contains(QStringLiteral("'1.545'")));
    // One list from 2025 on: the six sources added that year, not those validation accepts later.
    EXPECT_EQ(listaFonteStn(2030), listaFonteStn(2025));
    for (const char *code : { "'1.545'", "'2.546'", "'9.722'", "'1.747'", "'1.748'", "'9.804'" })
        EXPECT_TRUE(listaFonteStn(2025).contains(QString::fromLatin1(code))) << code;
    for (const char *code : { "'1.762'", "'1.863'" })
        EXPECT_FALSE(listaFonteStn(2026).contains(QString::fromLatin1(code))) << code;
}

TEST(FonteStn, SourcesAndComplementsByExercise)
{
    struct Case
    {
        const char *mexer;
        const char *code;
        bool source;
        bool complement;
    };
    const Case cases[] = {
        { "2024", "1.500", true, false },
        { "2024", "1500", true, false },
        { "2024", "2.720", true, false },
        { "2024", "9.899", true, false },
        { "2024", "1.500.0000", false, false },
        { "2024", "3.500", false, false },
        { "2024", "", false, false },
        { "2024", "3221", false, true },
        { "2019", "1.001.0000", true, true },
        { "2019", "2.410.0111", true, true },
        { "2020", "2.410.0111", false, false },
        { "2020", "1.214.2100", true, false },
        { "2020", "1125", false, true },
        { "2020", "1001", false, false },
        { "2018", "ABC", true, true },
        { "2026", "1.863", true, false },
        { "2026", "1071", false, true },
        { "2026", "1072", false, true },
        { "2025", "1.863", false, false },
        { "2025", "1071", false, false },
        { "2025", "2309", false, true },
    };
    for (const Case &c : cases) {
        auto objeto = sharedDatabase().objeto(QStringLiteral("SP"), QString::fromLatin1(c.mexer));
        EXPECT_EQ(objeto->VALIDA_FONTESTN(QString::fromLatin1(c.code)), c.source) << c.mexer << " " << c.code;
        EXPECT_EQ(objeto->VALIDA_COMPL_FONTESTN(QString::fromLatin1(c.code)), c.complement) << c.mexer << " " << c.code;
    }
}

TEST(FonteStn, NonNumericExerciseOrOversizedCodeRaises)
{
    auto objeto = sharedDatabase().objeto(QStringLiteral("SP"), QStringLiteral("20X4"));
    EXPECT_THROW(objeto->VALIDA_FONTESTN(QStringLiteral("1.500")), std::invalid_argument);
    EXPECT_THROW(objeto->RETORNA_LISTA_FONTE_STN(), std::invalid_argument);
    auto valido = sharedDatabase().objeto(QStringLiteral("SP"), QStringLiteral("2024"));
    EXPECT_THROW(valido->VALIDA_FONTESTN(QStringLiteral("1.500.0000.000")), std::invalid_argument);
    EXPECT_EQ(valido->RETORNA_LISTA_FONTE_STN(), listaFonteStn(2024));
}

TEST(FonteStn, SourceDerivedFromTheStatesParts)
{
    const QString pergunta = QStringLiteral(
        "Fonte STN (2.500) incompatível com a Fonte de Recurso (1.500) informada. Continuar mesmo assim ?");
    struct Case
    {
        const char *uf;
        const char *iduso, *grupo, *codigo, *fonro, *informada;
        QString expected;
    };
    const QList<Case> cases {
        { "SP", "1", "500", "", "", "", QStringLiteral("1.500") },
        { "SP", "1", "500", "", "", "1.500", QString() },
        { "SP", "1", "500", "", "", "2.500", pergunta },
        { "CE", "9", "500", "", "", "", QStringLiteral("1.500") },
        { "CE", "9", "499", "", "", "2.500", QString() }, // 1.499 is no source of the exercise
        { "MT", "", "1", "500", "", "", QStringLiteral("1.500") },
        { "RS", "", "2", "0540", "", "", QStringLiteral("2.540") },
        { "PA", "", "", "", "15000000", "", QStringLiteral("1.500") },
    };
    for (const Case &c : cases) {
        auto objeto = sharedDatabase().objeto(QString::fromLatin1(c.uf), QStringLiteral("2024"));
        EXPECT_EQ(objeto->RETORNA_FONTE_STN_KAVO(QString::fromLatin1(c.iduso), QString::fromLatin1(c.grupo),
                      QString::fromLatin1(c.codigo), QString::fromLatin1(c.fonro), QString::fromLatin1(c.informada)),
            c.expected)
            << c.uf << " " << c.grupo << " " << c.informada;
    }
}

TEST(FonteStn, ComplementDerivedFromTheStatesParts)
{
    auto pe = sharedDatabase().objeto(QStringLiteral("PE"), QStringLiteral("2024"));
    EXPECT_EQ(pe->RETORNA_COMPL_STN_KAVO(QString(), QStringLiteral("15001111"), QStringLiteral("1111")), QString());
    EXPECT_EQ(pe->RETORNA_COMPL_STN_KAVO(QString(), QStringLiteral("15001111"), QStringLiteral("01111")), QString());
    EXPECT_EQ(pe->RETORNA_COMPL_STN_KAVO(QString(), QStringLiteral("15001111"), QStringLiteral("1121")),
        QStringLiteral("Complemento da Fonte STN (1121) incompatível com o Complemento da Fonte de Recurso (1111) "
                       "informado. Continuar mesmo assim ?"));
    EXPECT_EQ(pe->RETORNA_COMPL_STN_KAVO(QString(), QStringLiteral("15001111"), QString()), QStringLiteral("1111"));
    EXPECT_EQ(pe->RETORNA_COMPL_STN_KAVO(QString(), QStringLiteral("15009999"), QString()), QString());
    // A short FONRO derives an empty complement: compared with a given one it is no number.
    EXPECT_THROW(
        pe->RETORNA_COMPL_STN_KAVO(QString(), QStringLiteral("1500"), QStringLiteral("1111")), std::invalid_argument);
    auto mg = sharedDatabase().objeto(QStringLiteral("MG"), QStringLiteral("2024"));
    EXPECT_EQ(
        mg->RETORNA_COMPL_STN_KAVO(QStringLiteral("9"), QStringLiteral("3110000"), QString()), QStringLiteral("3110"));
    auto sp = sharedDatabase().objeto(QStringLiteral("SP"), QStringLiteral("2024"));
    EXPECT_EQ(sp->RETORNA_COMPL_STN_KAVO(QStringLiteral("1001"), QStringLiteral("3110000"), QString()),
        QStringLiteral("1001"));
}

TEST(FonteStn, LooksUpTheFullCodeOf2019InTheTable)
{
    ValidationDatabase base;
    base.load(QStringLiteral("INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN) VALUES (1, 2, '1.001.0000');\n"
                             "INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN) VALUES (2, 1, '1.090.0000');\n"));
    auto objeto = base.objeto(QStringLiteral("SP"), QStringLiteral("2019"));
    EXPECT_EQ(objeto->RETORNA_FONTE_STN(QStringLiteral("1.090")), QStringLiteral("1.090.0000"));
    // The row of the other database number is not this database's.
    EXPECT_EQ(objeto->RETORNA_FONTE_STN(QStringLiteral("1.001")), QString());
    EXPECT_EQ(objeto->RETORNA_FONTE_STN(QStringLiteral(" ")), QStringLiteral(" "));
    auto atual = base.objeto(QStringLiteral("SP"), QStringLiteral("2024"));
    EXPECT_EQ(atual->RETORNA_FONTE_STN(QStringLiteral("1.500")), QStringLiteral("1.500"));
}
