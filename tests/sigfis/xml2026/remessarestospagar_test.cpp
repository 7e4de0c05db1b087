/*
 * Checks the two files on restos a pagar, commitments left unpaid: their enrolment, written at the
 * opening (period 00) and closing (13) of the exercise, and their cancellations, written in a
 * month. The rows come from the RestosPagarTeste fixture, to which some tests add their own
 * through carrega() before the run they check. Besides the XML, the tests watch how the generator
 * uses the database: in which transaction the enrolment procedure runs, which statements are sent
 * and how many rows of DESPES are read. Those checks protect behaviour that the XML alone would
 * not show.
 */
#include "restosteste.h"

using RemessaRestosPagar = RestosPagarTeste;

// At the opening, Exercicio is 2026 and Competencia 202600, but DataInscricao is the last day of
// the commitment's own year: 2023-12-31 for the one of 2023 and 2024-12-31 for the one of 2024.
// Processed and unprocessed balances go in separate elements, and a zero balance is still written,
// as 0.00. A commitment without a budget unit keeps the element, with no text in it.
TEST_F(RemessaRestosPagar, OpeningEnrolsTheRestosOfEarlierExercises)
{
    gera(QStringLiteral("00"));

    // The expected text is 250 characters long: 8 for the first line, 2 for the line break, 11 up
    // to the space after DOIS, and 229 of X. The line break stays in the text and counts towards
    // that length.
    const QString justificativa = QStringLiteral("LINHA UM\r\nLINHA DOIS ") + QString(229, u'X');
    // The document is joined from two linhas() blocks around the justification, because that text
    // is computed and has a line break of its own.
    const QString esperado = linhas({
                                 "<RemessaInscricaoRestosPagar>",
                                 "\t<InscricoesRestosPagar>",
                                 "\t\t<InscricaoRestosPagar>",
                                 "\t\t\t<Identificador>1</Identificador>",
                                 "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                                 "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
                                 "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
                                 "\t\t\t<Exercicio>2026</Exercicio>",
                                 "\t\t\t<NumeroEmpenho>145</NumeroEmpenho>",
                                 "\t\t\t<AnoEmpenho>2023</AnoEmpenho>",
                                 "\t\t\t<DataInscricao>2023-12-31</DataInscricao>",
                                 "\t\t\t<Competencia>202600</Competencia>",
                                 "\t\t\t<ValorRestosPagarProcessado>500.00</ValorRestosPagarProcessado>",
                                 "\t\t\t<ValorRestosPagarNaoProcessado>1300.00</ValorRestosPagarNaoProcessado>",
                                 "\t\t\t<Justificativa>AQUISIÇÃO DE MATERIAL  EXPEDIENTE</Justificativa>",
                                 "\t\t</InscricaoRestosPagar>",
                                 "\t\t<InscricaoRestosPagar>",
                                 "\t\t\t<Identificador>2</Identificador>",
                                 "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                                 "\t\t\t<CodigoOrgao>0299</CodigoOrgao>",
                                 "\t\t\t<CodigoUnidadeOrcamentaria></CodigoUnidadeOrcamentaria>",
                                 "\t\t\t<Exercicio>2026</Exercicio>",
                                 "\t\t\t<NumeroEmpenho>77</NumeroEmpenho>",
                                 "\t\t\t<AnoEmpenho>2024</AnoEmpenho>",
                                 "\t\t\t<DataInscricao>2024-12-31</DataInscricao>",
                                 "\t\t\t<Competencia>202600</Competencia>",
                                 "\t\t\t<ValorRestosPagarProcessado>0.00</ValorRestosPagarProcessado>",
                                 "\t\t\t<ValorRestosPagarNaoProcessado>800.00</ValorRestosPagarNaoProcessado>",
                             })
        + QStringLiteral("\t\t\t<Justificativa>") + justificativa
        + linhas({
            "</Justificativa>",
            "\t\t</InscricaoRestosPagar>",
            "\t</InscricoesRestosPagar>",
            "</RemessaInscricaoRestosPagar>",
        });
    EXPECT_EQ(arquivo(QStringLiteral("RemessaInscricaoRestosPagar.xml")), esperado);
}

// At the closing, the commitments enrolled are those of the exercise itself, so AnoEmpenho equals
// Exercicio and DataInscricao is 2026-12-31. Competencia takes the period as its last two digits,
// 202613. The restos of 2023 and 2024 that the opening lists must not appear again.
TEST_F(RemessaRestosPagar, ClosingEnrolsTheExercisesUnpaidCommitments)
{
    gera(QStringLiteral("13"));

    EXPECT_EQ(arquivo(QStringLiteral("RemessaInscricaoRestosPagar.xml")),
        linhas({
            "<RemessaInscricaoRestosPagar>",
            "\t<InscricoesRestosPagar>",
            "\t\t<InscricaoRestosPagar>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<CodigoOrgao>0203</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>0300</CodigoUnidadeOrcamentaria>",
            "\t\t\t<Exercicio>2026</Exercicio>",
            "\t\t\t<NumeroEmpenho>5</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
            "\t\t\t<DataInscricao>2026-12-31</DataInscricao>",
            "\t\t\t<Competencia>202613</Competencia>",
            "\t\t\t<ValorRestosPagarProcessado>0.00</ValorRestosPagarProcessado>",
            "\t\t\t<ValorRestosPagarNaoProcessado>1234.50</ValorRestosPagarNaoProcessado>",
            "\t\t\t<Justificativa>SERVIÇOS</Justificativa>",
            "\t\t</InscricaoRestosPagar>",
            "\t</InscricoesRestosPagar>",
            "</RemessaInscricaoRestosPagar>",
        }));
}

// The closing reads the whole exercise up to its last day, that day included: a commitment of 31 December is
// enrolled with the rest, one of the next exercise's first day is not.
TEST_F(RemessaRestosPagar, ClosingEnrolsACommitmentOfTheExercisesLastDay)
{
    // Commitment 6 falls on the last day of the exercise and 7 on the day after. A bound that left
    // out the last day would lose 6, and one that reached too far would add 7 with its 20.00.
    carrega(QStringLiteral("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, PRODU) VALUES "
                           "(7, 1, 21, '6', 3, '31.12.2026', 10, 'ULTIMO DIA');"
                           "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, PRODU) VALUES "
                           "(8, 1, 22, '7', 3, '01.01.2027', 20, 'EXERCICIO SEGUINTE');"
                           "COMMIT;"));
    gera(QStringLiteral("13"));

    const QString nome = QStringLiteral("RemessaInscricaoRestosPagar.xml");
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma between the two items would otherwise split the macro's arguments.
    EXPECT_EQ(
        elementos(nome, QStringLiteral("NumeroEmpenho")), (QStringList { QStringLiteral("5"), QStringLiteral("6") }));
    EXPECT_EQ(elementos(nome, QStringLiteral("ValorRestosPagarNaoProcessado")),
        (QStringList { QStringLiteral("1234.50"), QStringLiteral("10.00") }));
}

// The script replaces CALCULA_APAGAR with a version that inserts a row into CALCULO_APAGAR before
// it returns its results. Firebird refuses that insert in a read-only transaction, so the closing
// succeeds only if the procedure is run in one that can write. SET TERM changes the statement
// terminator while the procedure is defined, since its body has semicolons of its own.
TEST_F(RemessaRestosPagar, AnEnrolmentProcedureThatWritesAsItComputesRunsInATransactionOfItsOwn)
{
    // An installation's procedure that notes each calculation: refused in a read-only transaction.
    carrega(QStringLiteral(R"(
CREATE TABLE CALCULO_APAGAR (DATA DATE);
GRANT ALL ON CALCULO_APAGAR TO PUBLIC;
COMMIT;
SET TERM ^ ;
ALTER PROCEDURE CALCULA_APAGAR (DATA DATE)
RETURNS (PKEMP INTEGER, DB INTEGER, NEMPG VARCHAR(10), PROCESSADO NUMERIC(15,2), NPROCESSADO NUMERIC(15,2),
    FICHA INTEGER, VADEM NUMERIC(15,2), PK_DESPES BIGINT)
AS
BEGIN
    INSERT INTO CALCULO_APAGAR (DATA) VALUES (:DATA);
    FOR SELECT E.PKEMP, E.DB, MAX(E.NEMPG), SUM(E.VADEM), MAX(E.FICHA), MIN(E.PK_DESPES) FROM DESPES E
        WHERE E.DATAE <= :DATA AND E.PKEMPA IS NULL AND E.VADEM > 0 GROUP BY E.PKEMP, E.DB
        INTO :PKEMP, :DB, :NEMPG, :NPROCESSADO, :FICHA, :PK_DESPES
    DO BEGIN
        PROCESSADO = 0;
        VADEM = NPROCESSADO;
        SUSPEND;
    END
END^
SET TERM ; ^
COMMIT;
)"));
    gera(QStringLiteral("13"));

    // The enrolment must come out as it does with the fixture's procedure: commitment 5 alone.
    EXPECT_EQ(elementos(QStringLiteral("RemessaInscricaoRestosPagar.xml"), QStringLiteral("NumeroEmpenho")),
        QStringList({ QStringLiteral("5") }));
    // Reads the log table over a new connection, which sees only committed rows. A count of 1
    // therefore shows that the procedure ran once and that its transaction was committed; a
    // rollback would leave 0 and a second run would give 2.
    EXPECT_EQ(platform::db::Connection(database.params())
                  .select(QStringLiteral("SELECT COUNT(*) FROM CALCULO_APAGAR"))
                  .at(0)
                  .at(0)
                  .toInt64(),
        1);
}

TEST_F(RemessaRestosPagar, CancellationsOfTheMonthWithTheirLiquidationRows)
{
    gera(QStringLiteral("03"));

    EXPECT_EQ(arquivo(QStringLiteral("RemessaRestosPagarCancelamento.xml")),
        linhas({
            "<RemessaRestosPagarCancelamento xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<RestosPagarCancelamentos>",
            "\t\t<RestosPagarCancelamento>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroEmpenho>145</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2023</AnoEmpenho>",
            "\t\t\t<Tipo>1</Tipo>",
            "\t\t\t<NumeroCancelamento>30</NumeroCancelamento>",
            "\t\t\t<DataCancelamento>2026-03-12</DataCancelamento>",
            "\t\t\t<AnoCancelamento>2026</AnoCancelamento>",
            "\t\t\t<Cpf>12345678909</Cpf>",
            "\t\t\t<Justificativa>CANCELAMENTO PORPRESCRIÇÃO</Justificativa>",
            "\t\t\t<Valor>150.25</Valor>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<Liquidacoes>",
            "\t\t\t\t<LiquidacaoRestosPagar>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<NumeroNotaLiquidacao>3</NumeroNotaLiquidacao>",
            "\t\t\t\t\t<AnoLiquidacao>2026</AnoLiquidacao>",
            "\t\t\t\t\t<Valor>100.00</Valor>",
            "\t\t\t\t</LiquidacaoRestosPagar>",
            "\t\t\t\t<LiquidacaoRestosPagar>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<NumeroNotaLiquidacao>4</NumeroNotaLiquidacao>",
            "\t\t\t\t\t<AnoLiquidacao>2026</AnoLiquidacao>",
            "\t\t\t\t\t<Valor>50.25</Valor>",
            "\t\t\t\t</LiquidacaoRestosPagar>",
            "\t\t\t</Liquidacoes>",
            "\t\t</RestosPagarCancelamento>",
            "\t\t<RestosPagarCancelamento>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroEmpenho>77</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2024</AnoEmpenho>",
            "\t\t\t<Tipo>3</Tipo>",
            "\t\t\t<NumeroCancelamento>31</NumeroCancelamento>",
            "\t\t\t<DataCancelamento>2026-03-20</DataCancelamento>",
            "\t\t\t<AnoCancelamento>2026</AnoCancelamento>",
            "\t\t\t<Cpf>00000000000</Cpf>",
            "\t\t\t<Justificativa>BAIXA</Justificativa>",
            "\t\t\t<Valor>800.00</Valor>",
            "\t\t\t<CodigoOrgao>0299</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria></CodigoUnidadeOrcamentaria>",
            "\t\t\t<Liquidacoes xsi:nil=\"true\"></Liquidacoes>",
            "\t\t</RestosPagarCancelamento>",
            "\t</RestosPagarCancelamentos>",
            "</RemessaRestosPagarCancelamento>",
        }));
    // The annulment of cancellations is offered but never written, not even as a status row.
    EXPECT_EQ(statusArquivos().size(), 1);
    EXPECT_FALSE(existe(QStringLiteral("RemessaRestosPagarCancelamentoAnulacao.xml")));
}

// A cancellation's liquidation rows are read for the period's commitment rows by their own dates: no statement of
// the run runs a file's statement again inside itself.
TEST_F(RemessaRestosPagar, CancellationLiquidationsReadThePeriodWithoutRunningTheFilesStatementAgain)
{
    // Ticks the cancellations alone, so that the statements collected are those of a run for this
    // one file.
    view.marcados = { QStringLiteral("REMESSARESTOSPAGARCANCELAMENTO.XML") };
    const QStringList consultas = consultasDaGeracao(QStringLiteral("03"));

    // Makes sure the run did read liquidations, as the check on the statements would otherwise
    // prove little. The search matches a filled element only, because an empty one is written with
    // the xsi:nil attribute.
    EXPECT_TRUE(
        arquivo(QStringLiteral("RemessaRestosPagarCancelamento.xml")).contains(QStringLiteral("<Liquidacoes>")));
    EXPECT_EQ(consultasQueRepetemOutra(consultas), QStringList());
}

// The month's cancellations and their liquidation rows are read through the rows that point to another
// commitment, not through every commitment of the year: a year of the exercise's own commitments leaves the file
// as it was.
TEST_F(RemessaRestosPagar, CancellationsAreReadWithoutTheYearsCommitments)
{
    view.marcados = { QStringLiteral("REMESSARESTOSPAGARCANCELAMENTO.XML") };
    const QString nome = QStringLiteral("RemessaRestosPagarCancelamento.xml");
    // This first run records the file as it is before the table grows. The rows added next are
    // ordinary commitments with no PKEMPA, dated from 5 January to 31 October, so many of them
    // fall in March and would be met by a query that searched the month by date alone.
    gera(QStringLiteral("03"));
    const QString antes = arquivo(nome);
    carrega(QStringLiteral(R"(
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, PRODU)
SELECT 1000 + T.N, 1, 1000 + T.N, 1000 + T.N, 3, DATE '2026-01-05' + MOD(T.N, 300), 10, 'SERVIÇOS'
FROM (SELECT ROW_NUMBER() OVER () AS N FROM RDB$TYPES A CROSS JOIN (SELECT FIRST 8 1 AS X FROM RDB$TYPES) B) T;
COMMIT;
)"));
    // Firebird does not refresh index selectivity as rows are inserted. Without this step, the
    // plan of the measured run could rest on figures from when the table was small.
    recalculaEstatisticas();
    // The counter is read before the run and subtracted afterwards, so that reads made by the
    // first run and by the load are not counted.
    const qint64 lidas = leituras(QStringLiteral("DESPES"));
    gera(QStringLiteral("03"));

    // The script adds eight commitments for each row of RDB$TYPES, far more than 100 in all, so a
    // scan of DESPES or of its rows for the year would break this limit.
    EXPECT_LT(leituras(QStringLiteral("DESPES")) - lidas, 100);
    EXPECT_EQ(arquivo(nome), antes);
    // Guards against a comparison of two equally empty files: the fixture's two cancellations must
    // really be there.
    EXPECT_EQ(elementos(nome, QStringLiteral("NumeroCancelamento")),
        QStringList({ QStringLiteral("30"), QStringLiteral("31") }));
}
