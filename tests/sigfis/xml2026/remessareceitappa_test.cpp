/*
 * Checks the annual planning files: the revenue forecast, and the programs of the multi-year plan
 * with their indicators. Both fixtures load their rows in SetUp() and tick the files to generate
 * in view.marcados, so a test has only to call gera() with a period and compare the XML or the
 * status rows. The budget period is OR; the forecast is also written for 01, while the plan is not
 * written in the month tried here. Session data is in DB 1, and rows of DB 2 are there to show up
 * as wrong amounts if a query forgets to filter by database.
 */
#include "geradorteste.h"

#include <QRegularExpression>

// Revenue lines of the managing unit 1001 with forecast deductions; lines of the chamber, of another database,
// of restos a pagar and of the codes 95 and 97 never appear.
class RemessaPrevisaoDeReceita : public GeradorTeste
{
protected:
    // Rows 1 and 2 share code and source and must be added into one entry: 150000 + 50000.5 =
    // 200000.50. Rows 8 and 9 repeat that code and source, so letting either in would change the
    // sum, to 200900.50 or 200400.50. Row 6 is a negative line, -300, that must give no entry;
    // with the 700 of row 7, of the other EMPRESA, it would turn into a positive 400 and appear.
    // The deduction of 55 in DB 2 would likewise turn -1000 into -1055.
    void SetUp() override
    {
        GeradorTeste::SetUp();
        carrega(QStringLiteral(R"(
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, TOTOR, EXTRA) VALUES (1, 1, 1, 1, '1112.50.0.1.00', '1.500.0000', 150000, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, TOTOR, EXTRA) VALUES (2, 1, 2, 1, '1112.50.0.1.00', '1.500.0000', 50000.5, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, TOTOR, EXTRA) VALUES (3, 1, 3, 1, '1718.01', '1.600.0000', 80000, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, TOTOR, EXTRA) VALUES (4, 1, 4, 1, '9511.00.0.0.00', '1.500.0000', 1000, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, TOTOR, EXTRA) VALUES (5, 1, 5, 1, '9711.00.0.0.00', '1.500.0000', 500, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, TOTOR, EXTRA) VALUES (6, 1, 6, 1, '1321.00.1.1.00', '1.500.0000', -300, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, TOTOR, EXTRA) VALUES (7, 1, 7, 2, '1321.00.1.1.00', '1.500.0000', 700, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, TOTOR, EXTRA) VALUES (8, 2, 1, 1, '1112.50.0.1.00', '1.500.0000', 900, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, TOTOR, EXTRA) VALUES (9, 1, 9, 1, '1112.50.0.1.00', '1.500.0000', 400, 'S');
INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, DB, FICHA, CODRE, VALOR) VALUES (1, 1, 1, '1112.50.0.1.00', 1000);
INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, DB, FICHA, CODRE, VALOR) VALUES (2, 2, 1, '1112.50.0.1.00', 55);
COMMIT;
)"));
        // Ticks the forecast alone, which OtherMonthsFindNothing relies on when it compares the
        // complete list of status rows.
        view.marcados = { QStringLiteral("REMESSAPREVISAODERECEITA.XML") };
    }
};

// The forecast is the same in the budget period and in January, so one expected text serves both
// runs.
TEST_F(RemessaPrevisaoDeReceita, BudgetAndJanuaryGiveTheForecast)
{
    // Codes lose their dots and keep at most eight characters, so 1112.50.0.1.00 gives 11125001
    // and 1718.01 gives 171801 with two spaces; the source 1.500.0000 gives 1500. The deduction
    // comes after the revenue entries, continues their numbering, and is written as a negative
    // amount with a 9 before its code. Its row holds no source: the 1500 comes from the revenue
    // line with the same FICHA.
    const QString esperado = linhas({
        "<RemessaPrevisaoDeReceita>",
        "\t<PrevisaoDeReceitas>",
        "\t\t<PrevisaoDeReceita>",
        "\t\t\t<Identificador>1</Identificador>",
        "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
        "\t\t\t<Ano>2026</Ano>",
        "\t\t\t<CodigoItemReceita>11125001</CodigoItemReceita>",
        "\t\t\t<FonteRecursos>1500</FonteRecursos>",
        "\t\t\t<ValorPrevisaoReceita>200000.50</ValorPrevisaoReceita>",
        "\t\t\t<Deducao>1</Deducao>",
        "\t\t</PrevisaoDeReceita>",
        "\t\t<PrevisaoDeReceita>",
        "\t\t\t<Identificador>2</Identificador>",
        "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
        "\t\t\t<Ano>2026</Ano>",
        "\t\t\t<CodigoItemReceita>171801  </CodigoItemReceita>",
        "\t\t\t<FonteRecursos>1600</FonteRecursos>",
        "\t\t\t<ValorPrevisaoReceita>80000.00</ValorPrevisaoReceita>",
        "\t\t\t<Deducao>1</Deducao>",
        "\t\t</PrevisaoDeReceita>",
        "\t\t<PrevisaoDeReceita>",
        "\t\t\t<Identificador>3</Identificador>",
        "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
        "\t\t\t<Ano>2026</Ano>",
        "\t\t\t<CodigoItemReceita>911125001</CodigoItemReceita>",
        "\t\t\t<FonteRecursos>1500</FonteRecursos>",
        "\t\t\t<ValorPrevisaoReceita>-1000.00</ValorPrevisaoReceita>",
        "\t\t\t<Deducao>3</Deducao>",
        "\t\t</PrevisaoDeReceita>",
        "\t</PrevisaoDeReceitas>",
        "</RemessaPrevisaoDeReceita>",
    });
    gera(QStringLiteral("OR"));
    EXPECT_EQ(arquivo(QStringLiteral("RemessaPrevisaoDeReceita.xml")), esperado);
    gera(QStringLiteral("01"));
    EXPECT_EQ(arquivo(QStringLiteral("RemessaPrevisaoDeReceita.xml")), esperado);
}

TEST_F(RemessaPrevisaoDeReceita, OtherMonthsFindNothing)
{
    gera(QStringLiteral("05"));
    // The whole list is compared, so the run must report exactly one row, with code 3 for nothing
    // found.
    EXPECT_EQ(statusArquivos(), QStringList({ QStringLiteral("REMESSAPREVISAODERECEITA.XML 3 1") }));
    EXPECT_FALSE(existe(QStringLiteral("RemessaPrevisaoDeReceita.xml")));
}

// The plan cycle 2025-2028: the exercise 2026 is its second year. The other database's cycle, read first,
// starts in 2026, and its client record, read first, is of 2025: either taken for the session's would report the
// first-year values.
class RemessaPPA : public GeradorTeste
{
protected:
    // Program 0001 tests text clean-up, with an ampersand in its name and a line break in its
    // objective. Program 0002 has an objective too long for the file and two value rows to be
    // added. Indicator 11 has a null INDICE1_ATU, indicator 12 points to a register entry without
    // a unit, and indicator 13 belongs to DB 2. The cycle of DB 2 has key 0 so that it comes
    // before the session's in key order.
    void SetUp() override
    {
        GeradorTeste::SetUp();
        carrega(QStringLiteral(R"(
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME, OBJETIVO) VALUES (1, 1, '0001', 'GESTÃO & CONTROLE', 'Manter' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'a gestão');
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME, OBJETIVO) VALUES (2, 1, '0002', 'SAÚDE PARA TODOS', 'AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'XYZ');
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME, OBJETIVO) VALUES (3, 2, '0001', 'PROGRAMA DA OUTRA BASE', NULL);
UPDATE CADCLI SET MEXER = '2025' WHERE DB = 2;
INSERT INTO PLA_CICLOPPA (PK_PLA_CICLOPPA, DB, ANO1, ANO2, ANO3, ANO4) VALUES (0, 2, 2026, 2027, 2028, 2029);
INSERT INTO PLA_CICLOPPA (PK_PLA_CICLOPPA, DB, ANO1, ANO2, ANO3, ANO4) VALUES (1, 1, 2025, 2026, 2027, 2028);
INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA, VLR1_ATU, VLR2_ATU, VLR3_ATU, VLR4_ATU) VALUES (1, 1, 1, 100, 2000.5, 300, 400);
INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA, VLR1_ATU, VLR2_ATU, VLR3_ATU, VLR4_ATU) VALUES (2, 1, 2, 10, 5000, 30, 40);
INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA, VLR1_ATU, VLR2_ATU, VLR3_ATU, VLR4_ATU) VALUES (3, 1, 2, 10, 1000, 30, 40);
INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA, VLR1_ATU, VLR2_ATU, VLR3_ATU, VLR4_ATU) VALUES (9, 2, 3, 1, 1, 1, 1);
INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DB, DESCRICAO, SIGLA_KAVO) VALUES (1, 1, 'PERCENTUAL', '10 - %');
INSERT INTO PLA_PPACADINDICADOR (PK_PLA_PPACADINDICADOR, DB, DESCRICAO, FK_PPA_CADUNIMEDIDA) VALUES (1, 1, 'TAXA DE ATENDIMENTO', 1);
INSERT INTO PLA_PPACADINDICADOR (PK_PLA_PPACADINDICADOR, DB, DESCRICAO, FK_PPA_CADUNIMEDIDA) VALUES (2, 1, 'INDICADOR SEM UNIDADE', NULL);
INSERT INTO PLA_PPAINDICADOR (PK_PLA_PPAINDICADOR, DB, FK_PLA_PPACADINDICADOR, FK_PLA_PPAPROG, INDICE1_ALT, INDICE1_ATU) VALUES (11, 1, 1, 1, 10.5, NULL);
INSERT INTO PLA_PPAINDICADOR (PK_PLA_PPAINDICADOR, DB, FK_PLA_PPACADINDICADOR, FK_PLA_PPAPROG, INDICE1_ALT, INDICE1_ATU) VALUES (12, 1, 2, 2, 1, 2);
INSERT INTO PLA_PPAINDICADOR (PK_PLA_PPAINDICADOR, DB, FK_PLA_PPACADINDICADOR, FK_PLA_PPAPROG, INDICE1_ALT, INDICE1_ATU) VALUES (13, 2, 1, 9, 1, 2);
COMMIT;
)"));
        view.marcados = { QStringLiteral("REMESSAPPAPROGRAMA.XML"), QStringLiteral("REMESSAPPAPROGRAMAINDICADOR.XML") };
    }
};

// 2026 is ANO2 of the session's cycle, so the value comes from VLR2_ATU: 2000.50 for the first
// program and 5000 + 1000 = 6000.00 for the second. The ampersand and the line break are removed
// with nothing in their place, which leaves two spaces in one text and joins two words in the
// other. The XYZ that ends the long objective is cut off by the length limit. For the indicator,
// the null INDICE1_ATU is written as 0.00, and CodigoIndicador is the key of its row, 11.
TEST_F(RemessaPPA, ProgramsWithTheValueOfTheExerciseAndTheirIndicators)
{
    gera(QStringLiteral("OR"));

    EXPECT_EQ(arquivo(QStringLiteral("RemessaPPAPrograma.xml")),
        linhas({
            "<RemessaPPAPrograma>",
            "\t<PPAProgramas>",
            "\t\t<PPAPrograma>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Codigo>0001</Codigo>",
            "\t\t\t<Descricao>GESTÃO  CONTROLE</Descricao>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<Valor>2000.50</Valor>",
            "\t\t\t<Objetivo>Mantera gestão</Objetivo>",
            "\t\t</PPAPrograma>",
            "\t\t<PPAPrograma>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Codigo>0002</Codigo>",
            "\t\t\t<Descricao>SAÚDE PARA TODOS</Descricao>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<Valor>6000.00</Valor>",
            "\t\t\t<Objetivo>"
            "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
            "AAAAAAAAAAAA</Objetivo>",
            "\t\t</PPAPrograma>",
            "\t</PPAProgramas>",
            "</RemessaPPAPrograma>",
        }));
    // The indicator whose register entry has no unit of measure is left out.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaPPAProgramaIndicador.xml")),
        linhas({
            "<RemessaPPAProgramaIndicador>",
            "\t<Indicadores>",
            "\t\t<PPAProgramaIndicador>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<Nome>TAXA DE ATENDIMENTO</Nome>",
            "\t\t\t<CodigoIndicador>11</CodigoIndicador>",
            "\t\t\t<ValorModificado>10.50</ValorModificado>",
            "\t\t\t<ValorFinal>0.00</ValorFinal>",
            "\t\t\t<CodigoPPAPrograma>0001</CodigoPPAPrograma>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t</PPAProgramaIndicador>",
            "\t</Indicadores>",
            "</RemessaPPAProgramaIndicador>",
        }));
}

// With the session's cycle moved to 2030-2033, no year matches 2026. The programs must still be
// listed, with a value of zero, rather than dropped. The cycle of DB 2 still starts in 2026, so
// reading it by mistake would give 100.00 and 20.00.
TEST_F(RemessaPPA, ExerciseOutsideThePlanCycleHasNoValue)
{
    carrega(QStringLiteral(
        "UPDATE PLA_CICLOPPA SET ANO1 = 2030, ANO2 = 2031, ANO3 = 2032, ANO4 = 2033 WHERE DB = 1; COMMIT;"));
    gera(QStringLiteral("OR"));
    const QString programas = arquivo(QStringLiteral("RemessaPPAPrograma.xml"));
    // Both programs must show zero; the file's text is printed if the count differs.
    EXPECT_EQ(programas.count(u"<Valor>0.00</Valor>"_qs), 2) << programas.toStdString();
}

// The other database's cycle puts 2026 one year before the session's does (or in its last year when the session's
// cycle misses 2026): each year of the value reads the session's cycle only.
TEST_F(RemessaPPA, EachYearOfTheValueReadsTheSessionsCycle)
{
    // With a cycle from 2024, 2026 is the third year, so VLR3_ATU gives 300 and 30 + 30 = 60. From
    // 2023 it is the fourth, giving 400 and 40 + 40 = 80. From 2030 it is outside the cycle,
    // giving zeros. In each case the other database's cycle puts 2026 in a different year, so
    // using it would change the result: the last case would give 400.00 and 80.00 instead of
    // zeros.
    const struct
    {
        // First years of the cycles of DB 1 and DB 2; the other three years are counted on from
        // them.
        int sessao, outra;
        QStringList valores;
    } casos[] = {
        { 2024, 2025, { QStringLiteral("300.00"), QStringLiteral("60.00") } },
        { 2023, 2024, { QStringLiteral("400.00"), QStringLiteral("80.00") } },
        { 2030, 2023, { QStringLiteral("0.00"), QStringLiteral("0.00") } },
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.sessao);
        // The first arg() fills every %1 and the second every %2. All four years of both cycles
        // are rewritten on each pass, so nothing of the previous case remains.
        carrega(QStringLiteral("UPDATE PLA_CICLOPPA SET ANO1 = %1, ANO2 = %1 + 1, ANO3 = %1 + 2, ANO4 = %1 + 3"
                               " WHERE DB = 1;\nUPDATE PLA_CICLOPPA SET ANO1 = %2, ANO2 = %2 + 1, ANO3 = %2 + 2,"
                               " ANO4 = %2 + 3 WHERE DB = 2;\nCOMMIT;\n")
                    .arg(caso.sessao)
                    .arg(caso.outra));
        gera(QStringLiteral("OR"));
        const QString programas = arquivo(QStringLiteral("RemessaPPAPrograma.xml"));
        QStringList valores;
        // Collects the amounts in document order, program 0001 before 0002, which is the order of
        // the expected pairs.
        for (const QRegularExpressionMatch &valor :
            QRegularExpression(QStringLiteral("<Valor>([^<]*)</Valor>")).globalMatch(programas))
            valores << valor.captured(1);
        EXPECT_EQ(valores, caso.valores);
    }
}

// Unlike the forecast, which reports code 3 in a month it does not cover, the plan files leave no
// status row at all here, although both are ticked.
TEST_F(RemessaPPA, MonthsDoNotWriteThePlan)
{
    gera(QStringLiteral("04"));
    EXPECT_TRUE(statusArquivos().isEmpty());
    EXPECT_FALSE(existe(QStringLiteral("RemessaPPAPrograma.xml")));
    EXPECT_FALSE(existe(QStringLiteral("RemessaPPAProgramaIndicador.xml")));
}
