/*
 * Checks the 2024 XML generator at two levels. The first test asks the static EscritoresDoPeriodo
 * for the writer list of a period code and needs no database. The others load rows in SetUp,
 * optionally add more with carrega, pick files through view.marcados and call gera with a period.
 * They then compare the written XML, the error list, the file statuses and the view's recorded
 * calls. Gerador2024 supplies the generator under test, so the shared fixture drives the 2024
 * layout. Rows must be loaded before gera, since its output is what gets compared.
 */
#include "geradorteste.h"

#include "gerador2024.h"

#include <QDir>

using sigfis::xml2024::TDmGeraXML_2024;

// QStringList equality is sensitive to order, so these expectations pin the sequence in which the
// writers run as well as their names. Moving a writer in the list breaks this test even if the set
// stays the same.
TEST(EscritoresDoPeriodo2024, EachPeriodRunsItsWritersInOrder)
{
    const QStringList orcamento = { "RemessaDotacao", "RemessaOrgao", "RemessaPrevisaoDeReceita", "RemessaPrograma",
        "RemessaAcaoOrcamentaria", "RemessaUnidadeOrcamentaria" };
    EXPECT_EQ(TDmGeraXML_2024::EscritoresDoPeriodo("OR"), orcamento);
    // The period code is matched without regard to case: "or" must give the same six writers as
    // "OR".
    EXPECT_EQ(TDmGeraXML_2024::EscritoresDoPeriodo("or"), orcamento);
    EXPECT_EQ(TDmGeraXML_2024::EscritoresDoPeriodo("00"),
        QStringList({ "RemessaContaBancaria", "RemessaConciliacaoBancaria", "RemessaInscricaoRestosPagar" }));
    EXPECT_EQ(
        TDmGeraXML_2024::EscritoresDoPeriodo("13"), QStringList({ "RemessaInscricaoRestosPagar", "RemessaBalancete" }));

    // Three months stand for the twelve: the first, one in the middle and the last, so a month
    // handled apart at either end of the year would show up.
    for (const char *mes : { "01", "07", "12" }) {
        QStringList mensal = TDmGeraXML_2024::EscritoresDoPeriodo(mes);
        // The size is asserted, not just expected, because the at() calls below need those indexes
        // to exist; a short list has to stop the test here.
        ASSERT_EQ(mensal.size(), 44) << mes;
        // A month run starts with the same six writers as the budget period, at indexes 0 to 5,
        // and the two plan files follow at 6 and 7.
        EXPECT_EQ(mensal.mid(0, 6), orcamento);
        EXPECT_EQ(mensal.mid(6, 3),
            QStringList(
                { "RemessaPPAPrograma", "RemessaPPAProgramaIndicador", "RemessaLiquidacaoEmpenhoAdiantamento" }));
        EXPECT_EQ(mensal.at(14), QStringLiteral("RemessaBalancete"));
        EXPECT_EQ(mensal.at(20), QStringLiteral("RemessaEmpenho"));
        EXPECT_EQ(mensal.last(), QStringLiteral("RemessaAnulacaoPagamentoRestosPagarConsignacaoRetencao"));
        // removeDuplicates changes the list in place and returns how many entries it dropped, so
        // it comes after the checks by position. Zero means no writer runs twice in a month.
        EXPECT_EQ(mensal.removeDuplicates(), 0);
    }
}

// Budget actions of managing unit 1001; every row of database 2 comes first and would change the file.
class RemessaOrcamento2024 : public Gerador2024<GeradorTeste>
{
protected:
    void SetUp() override
    {
        GeradorTeste::SetUp();
        // Database 1 gets three actions with allocations dated 15.12.2025, which the OR run picks
        // up. They cover three cases of measure unit: 2001 points to '05 - UNIDADE', 1001 has
        // none, and 0001 points to 'UN', which holds no number. Allocations 20 and 21 use
        // subfunction 846, so a query that forgets DB or the entity shows 846 in the output.
        // Changing a row here affects the exact text and counts expected by several tests below.
        carrega(QStringLiteral(R"(
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (1, 1, '02', '01', 'ADMINISTRAÇÃO');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (1, 1, '020100', '02001', 'GABINETE');
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME, OBJETIVO) VALUES (1, 1, '0001', 'GESTÃO', NULL);
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, COD_KAVO) VALUES (1, 1, '3.3.90.30.00', 'MATERIAL', NULL);
INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DB, CODIGO, DESCRICAO, SIGLA_KAVO) VALUES (9, 2, 1, 'OUTRA BASE', '33 - OUTRA');
INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DB, CODIGO, DESCRICAO, SIGLA_KAVO) VALUES (1, 1, 1, 'UNIDADE', '05 - UNIDADE');
INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DB, CODIGO, DESCRICAO, SIGLA_KAVO) VALUES (2, 1, 2, 'SEM CODIGO', 'UN');

INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO, DESCR, INDICADOR, CODCADUNIMEDIDA) VALUES (9, 2, '2001', 'AÇÃO DA OUTRA BASE', '1', 'OUTRA', 'OUTRA', 1);
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO, DESCR, INDICADOR, CODCADUNIMEDIDA) VALUES (1, 1, '2001', 'MANUTENÇÃO DA SECRETARIA', '2', 'Setores atendidos', 'Secretaria mantida', 1);
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO, DESCR, INDICADOR, CODCADUNIMEDIDA) VALUES (2, 1, '1001', 'CONSTRUÇÃO DE POSTO', '1', NULL, NULL, NULL);
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO, DESCR, INDICADOR, CODCADUNIMEDIDA) VALUES (3, 1, '0001', 'SERVIÇO DA DÍVIDA', '4', 'Parcelas pagas', 'Dívida paga', 2);

INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (9, 2, 1, 1, '02', '01', '020100', '04', '122', '0001', '2001', '3.3.90.30.00', '1.500.0000', 999, '15.12.2025', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (1, 1, 1, 1, '02', '01', '020100', '04', '122', '0001', '2001', '3.3.90.30.00', 1, '1.500.0000', 1234.5, '15.12.2025', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (2, 1, 2, 1, '02', '02', '020200', '10', '301', '0002', '1001', '4.4.90.51.00', '1.600.0000', 500, '15.12.2025', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (3, 1, 3, 1, '02', '02', '020200', '28', '843', '0002', '0001', '3.1.90.11.00', '1.500.0000', 300, '15.12.2025', 'N');
/* Database 2's allocation of this session's action 0001, and database 2's entity 2, which there has managing unit
   1001, with this session's allocation of entity 2 (managing unit 1002). */
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (9, 2, 2, 'OUTRA BASE', '1001');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (20, 2, 20, 1, '02', '02', '020200', '28', '846', '0002', '0001', '3.1.90.11.00', '1.500.0000', 70, '15.12.2025', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (21, 1, 21, 2, '02', '02', '020200', '28', '846', '0002', '0001', '3.1.90.11.00', '1.500.0000', 80, '15.12.2025', 'N');
/* Created in March: sent in March only. */
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (4, 1, 4, 1, '02', '02', '020200', '10', '302', '0002', '1001', '4.4.90.51.00', '1.600.0000', 0, '10.03.2026', 'N');
COMMIT;
)"));
    }
};

TEST_F(RemessaOrcamento2024, ActionsCarryTheirOwnMeasureUnitAndGoal)
{
    // Marks a single file, by its name in capitals, so that the error and status lists hold
    // entries of this file alone.
    view.marcados = { QStringLiteral("REMESSAACAOORCAMENTARIA.XML") };
    gera(QStringLiteral("OR"));

    // The whole text is compared, including record order: 1001, 0001, 2001, which is not code
    // order, with Identificador counting 1 to 3 along it. TIPO '4' of action 0001 is written as
    // TipoAcao 3, while '1' and '2' stay as they are. INDICADOR goes to Produto and DESCR to Meta.
    // '05 - UNIDADE' becomes 5, without the leading zero. A null or unusable value leaves an empty
    // element; the record itself is still written.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaAcaoOrcamentaria.xml")),
        linhas({
            "<RemessaAcaoOrcamentaria>",
            "\t<AcoesOrcamentarias>",
            "\t\t<AcaoOrcamentaria>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<TipoAcao>1</TipoAcao>",
            "\t\t\t<CodigoAcao>1001</CodigoAcao>",
            "\t\t\t<Descricao>CONSTRUÇÃO DE POSTO</Descricao>",
            "\t\t\t<Produto></Produto>",
            "\t\t\t<Funcao>10</Funcao>",
            "\t\t\t<SubFuncao>301</SubFuncao>",
            "\t\t\t<Programa>0002</Programa>",
            "\t\t\t<UnidadeMedida></UnidadeMedida>",
            "\t\t\t<Meta></Meta>",
            "\t\t</AcaoOrcamentaria>",
            "\t\t<AcaoOrcamentaria>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<TipoAcao>3</TipoAcao>",
            "\t\t\t<CodigoAcao>0001</CodigoAcao>",
            "\t\t\t<Descricao>SERVIÇO DA DÍVIDA</Descricao>",
            "\t\t\t<Produto>Dívida paga</Produto>",
            "\t\t\t<Funcao>28</Funcao>",
            "\t\t\t<SubFuncao>843</SubFuncao>",
            "\t\t\t<Programa>0002</Programa>",
            "\t\t\t<UnidadeMedida></UnidadeMedida>",
            "\t\t\t<Meta>Parcelas pagas</Meta>",
            "\t\t</AcaoOrcamentaria>",
            "\t\t<AcaoOrcamentaria>",
            "\t\t\t<Identificador>3</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<TipoAcao>2</TipoAcao>",
            "\t\t\t<CodigoAcao>2001</CodigoAcao>",
            "\t\t\t<Descricao>MANUTENÇÃO DA SECRETARIA</Descricao>",
            "\t\t\t<Produto>Secretaria mantida</Produto>",
            "\t\t\t<Funcao>04</Funcao>",
            "\t\t\t<SubFuncao>122</SubFuncao>",
            "\t\t\t<Programa>0001</Programa>",
            "\t\t\t<UnidadeMedida>5</UnidadeMedida>",
            "\t\t\t<Meta>Setores atendidos</Meta>",
            "\t\t</AcaoOrcamentaria>",
            "\t</AcoesOrcamentarias>",
            "</RemessaAcaoOrcamentaria>",
        }));
    // Both problems are listed; the file is delivered with status 2.
    EXPECT_EQ(erros(),
        QStringList({
            "REMESSAACAOORCAMENTARIA.XML | VAZIO | Projeto/Atividade Nº 1001 está sem Unidade de Medida "
            "informada., Verifique! ",
            "REMESSAACAOORCAMENTARIA.XML | VAZIO | Projeto/Atividade Nº 0001 tem Unidade de Medida sem código do "
            "tribunal (\"UN\"), Verifique! ",
        }));
    EXPECT_EQ(statusArquivos(), QStringList({ "REMESSAACAOORCAMENTARIA.XML 2 46" }));
}

TEST_F(RemessaOrcamento2024, AOneCharacterCourtCodeIsTheMeasureUnit)
{
    // Measure unit 2 is the one action 0001 uses. Its 'UN' is replaced by a bare '7', with neither
    // a second digit nor the " - " and name that follow the code in '05 - UNIDADE'.
    carrega(QStringLiteral("UPDATE PPA_CADUNIMEDIDA SET SIGLA_KAVO = '7' WHERE PK_PPA_CADUNIMEDIDA = 2; COMMIT;"));
    view.marcados = { QStringLiteral("REMESSAACAOORCAMENTARIA.XML") };
    gera(QStringLiteral("OR"));

    const QString acoes = arquivo(QStringLiteral("RemessaAcaoOrcamentaria.xml"));
    EXPECT_TRUE(acoes.contains(QStringLiteral("<CodigoAcao>0001</CodigoAcao>"))) << acoes.toStdString();
    // Exactly one 7 is expected: 2001 keeps its 5 and 1001 stays empty. With 0001 now resolved,
    // the error list below shrinks from two entries to the one for 1001.
    EXPECT_EQ(acoes.count(QStringLiteral("<UnidadeMedida>7</UnidadeMedida>")), 1) << acoes.toStdString();
    EXPECT_EQ(erros(),
        QStringList({ "REMESSAACAOORCAMENTARIA.XML | VAZIO | Projeto/Atividade Nº 1001 está sem Unidade de Medida "
                      "informada., Verifique! " }));
}

TEST_F(RemessaOrcamento2024, BudgetPeriodWritesOnlyTheBudgetFiles)
{
    gera(QStringLiteral("OR"));

    QStringList escritos = QDir(saida()).entryList(QDir::Files);
    escritos.sort();
    // The period has six writers but five files are expected: SetUp loads no revenue rows, and
    // RemessaPrevisaoDeReceita leaves no file behind.
    EXPECT_EQ(escritos,
        QStringList({ "RemessaAcaoOrcamentaria.xml", "RemessaDotacao.xml", "RemessaOrgao.xml", "RemessaPrograma.xml",
            "RemessaUnidadeOrcamentaria.xml" }));
}

TEST_F(RemessaOrcamento2024, AnActionCreatedInAMonthIsSentThatMonthOnly)
{
    view.marcados = { QStringLiteral("REMESSAACAOORCAMENTARIA.XML") };
    gera(QStringLiteral("02"));
    // No allocation is dated in February, so the writer must leave no file rather than an empty
    // one. This has to be checked before the March run, which writes a file of the same name.
    EXPECT_FALSE(existe(QStringLiteral("RemessaAcaoOrcamentaria.xml")));

    gera(QStringLiteral("03"));
    const QString marco = arquivo(QStringLiteral("RemessaAcaoOrcamentaria.xml"));
    EXPECT_TRUE(marco.contains(QStringLiteral("<SubFuncao>302</SubFuncao>")));
    // Only allocation 4, dated 10.03.2026, belongs to March; the December ones would raise the
    // count. The search text includes the opening "<", so the root element
    // RemessaAcaoOrcamentaria, which ends in the same word, is not counted.
    EXPECT_EQ(marco.count(QStringLiteral("<AcaoOrcamentaria>")), 1);
}

// Two budget lines that differ only in their location, both of a unit with one court code, stay two records.
TEST_F(RemessaOrcamento2024, AppropriationsOfTwoLocationsStayApart)
{
    // Allocation 5 repeats allocation 1 except for its location, 020101 instead of 020100, its own
    // number and its amount. Both locations carry court code 02001, so grouping by that code would
    // merge them into one record of 1334.50.
    carrega(QStringLiteral(R"(
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (2, 1, '020101', '02001', 'GABINETE ANEXO');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (5, 1, 5, 1, '02', '01', '020101', '04', '122', '0001', '2001', '3.3.90.30.00', 1, '1.500.0000', 100, '15.12.2025', 'N');
COMMIT;
)"));
    view.marcados = { QStringLiteral("REMESSADOTACAO.XML") };
    gera(QStringLiteral("OR"));

    QStringList valores = elementos(QStringLiteral("RemessaDotacao.xml"), QStringLiteral("ValorDotacao"));
    // The sort makes the check independent of record order. It compares text, not numbers:
    // "100.00" comes before "1234.50" because '0' is less than '2' at the second character.
    // Allocations 2 and 3 have no FK_TABCATEC and no TABUNIDADE row for 020200, and their amounts
    // are not expected here.
    valores.sort();
    EXPECT_EQ(valores, QStringList({ "100.00", "1234.50" }));
    EXPECT_EQ(elementos(QStringLiteral("RemessaDotacao.xml"), QStringLiteral("CodigoUnidadeOrcamentaria")),
        QStringList({ "02001", "02001" }));
}

// A stop heard before the first writer ends the run as a stop during a file does: no file, no completion message.
TEST_F(RemessaOrcamento2024, AStopAtTheStartShowsNoCompletion)
{
    // The hook sets the stop flag when the generator lets the view process messages, which first
    // happens before a writer has started. It captures the fixture, so gerador is looked up at the
    // time of the call.
    view.aoProcessarMensagens = [this] { gerador->Parar = true; };

    // The stop leaves gera as an exception, so the checks after it look at what the run had done
    // up to then: no dialog shown and no file status set.
    EXPECT_THROW(gera(QStringLiteral("OR")), sigfis::xml::GeracaoInterrompida);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(statusArquivos().isEmpty());
    // Even though the run ends by exception, the view must still get its closing call, and it must
    // be the last one recorded.
    EXPECT_EQ(view.chamadas.last(), QStringLiteral("Parar:Fechar"));
}
