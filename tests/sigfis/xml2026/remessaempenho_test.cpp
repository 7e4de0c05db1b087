/*
 * Loads commitment rows into a Firebird test database, generates the remittance for one month and
 * compares the XML, the error list and the file statuses with exact expectations. SetUp adds rows
 * to DESPES on top of what DespesaTeste prepares and marks the two files to produce. A test may
 * then change rows, settings or marks, but must do so before gera runs, because the checks read
 * what that run left behind. Rows of database 2 repeat keys of database 1 with values such as 999,
 * so a query that ignores the database shows up in the output.
 */
#include "despesateste.h"

// Commitments of March: two of the managing unit, an annulment, one of February, one of the chamber; the
// look-alike commitment of database 2 shares the key of the first, and its annulment that of the annulment. The first
// commitment has a second row, a reinforcement of May: it adds to the commitment's sub-elements, and its annulment is
// still one.
class RemessaEmpenho : public DespesaTeste
{
protected:
    void SetUp() override
    {
        DespesaTeste::SetUp();
        // Rows that share PKEMP are one commitment, and PKEMPA holds the key of the commitment
        // that a row annuls. The rows of database 2 are stored ahead of their look-alikes, so a
        // look-up by key alone that takes the first match would find the wrong one. ASCII_CHAR(13)
        // and ASCII_CHAR(10) put real line breaks into PRODU for the tests of the text fields. The
        // closing COMMIT matters, since Firebird hides uncommitted rows from other transactions.
        carrega(QStringLiteral(R"(
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, PRODU, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, KAVOQZ_CONTRATO, KAVOQZ_LICITACAO, LOGIN_NUMERO)
VALUES (9, 2, 100, '15', 1, 9, 10, '05.03.2026', 'OR', 999, 'OUTRA BASE', '3.3.90.30.00', '3', '3', '90', '30', '00', 9, 9, 7);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, PRODU, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, LOGIN_NUMERO)
VALUES (10, 2, 102, 100, '17', 1, 9, 10, '20.03.2026', 'OR', -99, 'OUTRA BASE', '3.3.90.30.00', '3', '3', '90', '30', '00', 7);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, PRODU, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, KAVOQZ_CONTRATO, KAVOQZ_LICITACAO)
VALUES (1, 1, 100, '15', 1, 1, 10, '05.03.2026', 'OR', 1500.5, 'Compra de material' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'de expediente', '3.3.90.30.00', '3', '3', '90', '30', '00', NULL, 3);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, PRODU, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
VALUES (6, 1, 100, '15', 1, 1, 10, '14.05.2026', 'OR', 100, 'Reforço', '3.3.90.30.00', '3', '3', '90', '30', '00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, PRODU, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, KAVOQZ_CONTRATO, KAVOQZ_LICITACAO)
VALUES (2, 1, 101, '16', 2, 2, 11, '31.03.2026', 'ES', 800, NULL, '4.4.90.51.00', '4', '4', '90', '51', '00', 3, NULL);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, PRODU, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, LOGIN_NUMERO)
VALUES (3, 1, 102, 100, '17', 1, 1, 10, '20.03.2026', 'OR', -150, 'Valor' || ASCII_CHAR(10) || 'excedente', '3.3.90.30.00', '3', '3', '90', '30', '00', 7);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
VALUES (4, 1, 90, '9', 1, 1, 10, '27.02.2026', 'OR', 50, '3.3.90.30.00', '3', '3', '90', '30', '00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
VALUES (5, 1, 103, '18', 3, 3, 10, '10.03.2026', 'OR', 70, '3.3.90.30.00', '3', '3', '90', '30', '00');
COMMIT;
)"));
        // Both files are marked, so one run writes the commitments and their annulments; a test
        // that must measure one file alone replaces this list before calling gera.
        view.marcados = { QStringLiteral("REMESSAEMPENHO.XML"), QStringLiteral("REMESSAANULACAODEEMPENHO.XML") };
    }
};

TEST_F(RemessaEmpenho, CommitmentsOfTheMonth)
{
    gera(QStringLiteral("03"));

    // For commitment 15 the two amounts differ on purpose of the rule: ValorEmpenho is the March
    // row alone, 1500.50, while the sub-element sums both rows of the key, 1500.50 + 100 =
    // 1600.50, even though the second is dated May. The annulment of 150 lowers neither. The line
    // break in PRODU is dropped without a space, which gives "materialde", and a null PRODU gives
    // an empty Historico. Types 'OR' and 'ES' become 3 and 1. Each sub-element repeats the
    // identifier of its commitment.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaEmpenho.xml")),
        linhas({
            "<RemessaEmpenho xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<Empenhos>",
            "\t\t<Empenho>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroEmpenho>15</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
            "\t\t\t<Data>2026-03-05</Data>",
            "\t\t\t<Tipo>3</Tipo>",
            "\t\t\t<CodigoFuncao>04</CodigoFuncao>",
            "\t\t\t<CodigoSubFuncao>122</CodigoSubFuncao>",
            "\t\t\t<CodigoAcao>2001</CodigoAcao>",
            "\t\t\t<TipoAcao>2</TipoAcao>",
            "\t\t\t<CodigoPrograma>0001</CodigoPrograma>",
            "\t\t\t<NaturezaDespesa>339030</NaturezaDespesa>",
            "\t\t\t<FonteRecurso>1500</FonteRecurso>",
            "\t\t\t<CodigoAcompanhamentoExecucaoOrcamentaria>1001</CodigoAcompanhamentoExecucaoOrcamentaria>",
            "\t\t\t<ValorEmpenho>1500.50</ValorEmpenho>",
            "\t\t\t<Historico>Compra de materialde expediente</Historico>",
            "\t\t\t<NomeCredor>COMERCIAL ALFA  FILHOS LTDA</NomeCredor>",
            "\t\t\t<CnpjCpfNifCredor>12345678000190</CnpjCpfNifCredor>",
            "\t\t\t<TipoPessoa>1</TipoPessoa>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<CodigoJustificativaAusenciaAtoJuridico xsi:nil=\"true\"></CodigoJustificativaAusenciaAtoJuridico>",
            "\t\t\t<CodigoJustificativaAusenciaInstrumentoPrevio>3</CodigoJustificativaAusenciaInstrumentoPrevio>",
            "\t\t\t<CpfOrdenador>98765432100</CpfOrdenador>",
            "\t\t\t<SubElementos>",
            "\t\t\t\t<EmpenhoSubElemento>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<Valor>1600.50</Valor>",
            "\t\t\t\t\t<NaturezaDespesa>33903001</NaturezaDespesa>",
            "\t\t\t\t</EmpenhoSubElemento>",
            "\t\t\t</SubElementos>",
            "\t\t\t<FornecedorEstrangeiro>Nao</FornecedorEstrangeiro>",
            "\t\t</Empenho>",
            "\t\t<Empenho>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroEmpenho>16</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
            "\t\t\t<Data>2026-03-31</Data>",
            "\t\t\t<Tipo>1</Tipo>",
            "\t\t\t<CodigoFuncao>10</CodigoFuncao>",
            "\t\t\t<CodigoSubFuncao>301</CodigoSubFuncao>",
            "\t\t\t<CodigoAcao>1001</CodigoAcao>",
            "\t\t\t<TipoAcao>1</TipoAcao>",
            "\t\t\t<CodigoPrograma>0002</CodigoPrograma>",
            "\t\t\t<NaturezaDespesa>449051</NaturezaDespesa>",
            "\t\t\t<FonteRecurso>1600</FonteRecurso>",
            "\t\t\t<CodigoAcompanhamentoExecucaoOrcamentaria>0000</CodigoAcompanhamentoExecucaoOrcamentaria>",
            "\t\t\t<ValorEmpenho>800.00</ValorEmpenho>",
            "\t\t\t<Historico></Historico>",
            "\t\t\t<NomeCredor>MARIA DA SILVA</NomeCredor>",
            "\t\t\t<CnpjCpfNifCredor>12345678901</CnpjCpfNifCredor>",
            "\t\t\t<TipoPessoa>2</TipoPessoa>",
            "\t\t\t<CodigoOrgao>0202</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>0200</CodigoUnidadeOrcamentaria>",
            "\t\t\t<CodigoJustificativaAusenciaAtoJuridico>3</CodigoJustificativaAusenciaAtoJuridico>",
            "\t\t\t<CodigoJustificativaAusenciaInstrumentoPrevio "
            "xsi:nil=\"true\"></CodigoJustificativaAusenciaInstrumentoPrevio>",
            "\t\t\t<CpfOrdenador>98765432100</CpfOrdenador>",
            "\t\t\t<SubElementos>",
            "\t\t\t\t<EmpenhoSubElemento>",
            "\t\t\t\t\t<Identificador>2</Identificador>",
            "\t\t\t\t\t<Valor>800.00</Valor>",
            "\t\t\t\t\t<NaturezaDespesa>44905100</NaturezaDespesa>",
            "\t\t\t\t</EmpenhoSubElemento>",
            "\t\t\t</SubElementos>",
            "\t\t\t<FornecedorEstrangeiro>Nao</FornecedorEstrangeiro>",
            "\t\t</Empenho>",
            "\t</Empenhos>",
            "</RemessaEmpenho>",
        }));
    // A null justification is written as nil and a null PRODU as empty text, and neither is
    // reported: commitment 15 lacks the contract code and commitment 16 the bidding code and the
    // history.
    EXPECT_TRUE(erros().isEmpty());
}

// Element 36 always justifies the prior instrument with 10; a blank authoriser gives a nil and one entry per
// commitment; a commitment without a court classification row has an empty sub-element list.
TEST_F(RemessaEmpenho, AuthoriserMissingAndElement36)
{
    // Each update reaches a different rule: the authoriser belongs to the entity and so affects
    // both commitments, the budget line of ficha 1 only touches commitment 15, and the changed
    // DESDOBRO only touches commitment 16 (key 101). The authoriser is set to two spaces rather
    // than null, so the test also requires that blanks count as not informed.
    carrega(QStringLiteral("UPDATE TABEMPRESA SET CPF_ORDENA = '  ' WHERE DB = 1 AND EMPRESA = 1;"
                           "UPDATE DESDIS SET ELEMENTO = '36' WHERE DB = 1 AND FICHA = 1;"
                           "UPDATE DESPES SET DESDOBRO = '99' WHERE DB = 1 AND PKEMP = 101; COMMIT;"));
    gera(QStringLiteral("03"));

    const QString texto = arquivo(QStringLiteral("RemessaEmpenho.xml"));
    // Two matches, one for each commitment of the month, because both take the authoriser from the
    // same entity row.
    EXPECT_EQ(texto.count(QStringLiteral("<CpfOrdenador xsi:nil=\"true\"></CpfOrdenador>")), 2);
    // Commitment 15 stores 3 as its justification, as the first test shows; the 10 expected here
    // proves that element 36 overrides the stored value.
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "<CodigoJustificativaAusenciaInstrumentoPrevio>10</CodigoJustificativaAusenciaInstrumentoPrevio>")));
    // An empty list is a self-closed element, unlike an absent single value, which is written with
    // xsi:nil. The tabs and the CRLF are part of the check, so it also pins the indentation and
    // the line ending.
    EXPECT_TRUE(texto.contains(QStringLiteral("\t\t\t<SubElementos/>\r\n")));
    EXPECT_EQ(erros(),
        QStringList({
            QStringLiteral("REMESSAEMPENHO.XML | VAZIO | Autorizador da Despesa não foi informado para a Entidade nº1 "
                           "do empenho nº 15, Verifique! "),
            QStringLiteral("REMESSAEMPENHO.XML | VAZIO | Autorizador da Despesa não foi informado para a Entidade nº1 "
                           "do empenho nº 16, Verifique! "),
        }));
    // The file is still written when entries are reported, but its status is 2. The space after
    // the digit keeps the filter from matching a longer number, and the file of the annulments
    // does not contain this name.
    EXPECT_EQ(statusArquivos().filter(QStringLiteral("REMESSAEMPENHO.XML 2 ")).size(), 1);
}

// The annulment's number is composed from its own key; values positive; the user record is the newest of its
// login number in the session's database.
TEST_F(RemessaEmpenho, AnnulmentsOfTheMonth)
{
    gera(QStringLiteral("03"));

    // The annulment is row 102: NumeroAnulacao is its key and not its own NEMPG 17, while
    // NumeroEmpenho is the 15 of the commitment it points to through PKEMPA 100. The stored -150
    // is written as 150.00, in the record and in the sub-element alike. There is one record
    // although commitment 100 has two rows, so joining the annulled commitment must not multiply
    // the annulment.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaAnulacaoDeEmpenho.xml")),
        linhas({
            "<RemessaAnulacaoDeEmpenho>",
            "\t<AnulacoesDeEmpenho>",
            "\t\t<AnulacaoDeEmpenho>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroEmpenho>15</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroAnulacao>102</NumeroAnulacao>",
            "\t\t\t<DataAnulacao>2026-03-20</DataAnulacao>",
            "\t\t\t<ValorAnulacao>150.00</ValorAnulacao>",
            "\t\t\t<JustificativaAnulacao>Valorexcedente</JustificativaAnulacao>",
            "\t\t\t<CpfResponsavel>32165498700</CpfResponsavel>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<SubElementos>",
            "\t\t\t\t<AnulacaoEmpenhoSubElemento>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<Valor>150.00</Valor>",
            "\t\t\t\t\t<NaturezaDespesa>33903001</NaturezaDespesa>",
            "\t\t\t\t</AnulacaoEmpenhoSubElemento>",
            "\t\t\t</SubElementos>",
            "\t\t</AnulacaoDeEmpenho>",
            "\t</AnulacoesDeEmpenho>",
            "</RemessaAnulacaoDeEmpenho>",
        }));
}

// April has no row in the fixture: the dates are in February, March and May. The May reinforcement
// shares its key with a commitment of March and does not make that commitment one of another
// month.
TEST_F(RemessaEmpenho, MonthWithoutCommitments)
{
    gera(QStringLiteral("04"));
    // A marked file without records gets status 3 and is still listed, so an empty month differs
    // from a file that was not asked for.
    EXPECT_EQ(statusArquivos(),
        QStringList({ QStringLiteral("REMESSAANULACAODEEMPENHO.XML 3 1"), QStringLiteral("REMESSAEMPENHO.XML 3 1") }));
    EXPECT_FALSE(existe(QStringLiteral("RemessaEmpenho.xml")));
}

// For the customer with composed numbers, both the annulled commitment and the annulment are sent as organ, unit and
// number of the budget line.
TEST_F(RemessaEmpenho, AnnulmentNumbersComposedForTheConfiguredCustomer)
{
    // The setting has to be in place before the run, since the numbers are composed while the file
    // is generated.
    usaEmpenhoComposto();
    gera(QStringLiteral("03"));

    const QString nome = QStringLiteral("RemessaAnulacaoDeEmpenho.xml");
    // Organ 01, unit 01 and number 15 are joined as 1, 01 and 15, giving 10115: the leading zero
    // of the organ is gone but that of the unit stays. The annulment uses the same prefix with its
    // key, 101 and 102, giving 101102.
    EXPECT_EQ(elementos(nome, QStringLiteral("NumeroEmpenho")), QStringList({ QStringLiteral("10115") }));
    EXPECT_EQ(elementos(nome, QStringLiteral("NumeroAnulacao")), QStringList({ QStringLiteral("101102") }));
}

// The sub-elements of the commitments and of their annulments are read for the period's commitments by their own
// dates: no statement of the run runs a file's statement again inside itself.
TEST_F(RemessaEmpenho, TheSubElementsReadThePeriodWithoutRunningTheFilesStatementAgain)
{
    const QStringList consultas = consultasDaGeracao(QStringLiteral("03"));

    // Guards the next check, which would pass on an empty list of statements and prove nothing.
    EXPECT_GE(consultas.size(), 3);
    EXPECT_EQ(consultasQueRepetemOutra(consultas), QStringList());
}

// The month's annulments and their sub-elements are read through the rows that point to another commitment, not
// through every commitment of the year, and keep the stored order of the annulment rows: 5000, stored after 102,
// annuls commitment 9, whose key comes before 102's annulled 15.
TEST_F(RemessaEmpenho, AnnulmentsAreReadWithoutTheYearsCommitmentsInTheirStoredOrder)
{
    // Every row of RDB$TYPES yields eight commitments with keys from 1001 up, dated from 5 January
    // over 300 days, so some fall in March. None of them annuls anything. The keys 5000 and 5001
    // must stay above the generated range. Row 5001 annuls a generated commitment in April and
    // must not appear in the March file.
    carrega(QStringLiteral(R"(
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
SELECT 1000 + T.N, 1, 1000 + T.N, 1000 + T.N, 1, 1, 10, DATE '2026-01-05' + MOD(T.N, 300), 'OR', 10, '3.3.90.30.00', '3', '3', '90', '30', '00'
FROM (SELECT ROW_NUMBER() OVER () AS N FROM RDB$TYPES A CROSS JOIN (SELECT FIRST 8 1 AS X FROM RDB$TYPES) B) T;
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
VALUES (5000, 1, 5000, 90, '19', 1, 1, 10, '25.03.2026', 'OR', -20, '3.3.90.30.00', '3', '3', '90', '30', '00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
VALUES (5001, 1, 5001, 1001, '20', 1, 1, 10, '25.04.2026', 'OR', -5, '3.3.90.30.00', '3', '3', '90', '30', '00');
COMMIT;
)"));
    // Firebird keeps the selectivity of an index from the last time it was computed, so after such
    // a bulk load the optimizer needs fresh figures to choose its plan for the filled table.
    recalculaEstatisticas();
    // Only the annulments are generated, because the file of the commitments would add its own
    // reads of DESPES to the count.
    view.marcados = { QStringLiteral("REMESSAANULACAODEEMPENHO.XML") };
    // Taken after the load and the statistics, which read the table themselves; the difference to
    // the value after gera is then the cost of the run.
    const qint64 antes = leituras(QStringLiteral("DESPES"));
    gera(QStringLiteral("03"));

    // The limit is far below the number of generated commitments, so a plan that walks through the
    // table even once fails here.
    EXPECT_LT(leituras(QStringLiteral("DESPES")) - antes, 100);
    const QString nome = QStringLiteral("RemessaAnulacaoDeEmpenho.xml");
    EXPECT_EQ(elementos(nome, QStringLiteral("NumeroAnulacao")),
        QStringList({ QStringLiteral("102"), QStringLiteral("5000") }));
    // Annulment 102 leads to key 100 and number 15, annulment 5000 to key 90 and number 9. Sorting
    // by the annulled commitment would turn the two around.
    EXPECT_EQ(
        elementos(nome, QStringLiteral("NumeroEmpenho")), QStringList({ QStringLiteral("15"), QStringLiteral("9") }));
    EXPECT_EQ(
        elementos(nome, QStringLiteral("Valor")), QStringList({ QStringLiteral("150.00"), QStringLiteral("20.00") }));
}
