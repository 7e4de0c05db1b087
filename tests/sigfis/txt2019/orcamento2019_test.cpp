/*
 * Generates the budget text files from a small set of SQL rows and compares them, character by
 * character, with records spelled out in the tests. The fixture loads the rows and writes two
 * court code tables on top of the base set-up. A test may then add or change rows, runs the
 * generation for a month and reads the files back from that month's folder. Expected amounts are
 * hundredths on a fixed number of digits, and names are unaccented capitals. The tests share one
 * set of rows, so a row changed for one of them can alter the files that others compare.
 */
#include "campos.h"
#include "txtteste.h"

#include "core/data/basedados.h"

namespace {

// The plan and budget of entity 1 in database 1; database 2 has look-alikes first, which would change the files
// if a query read them.
const char *const orcamento = R"(
INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, CODLEI, ANOINI, ANOFIM) VALUES (1, 2, 1, 2010, 2013);
INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, CODLEI, ANOINI, ANOFIM) VALUES (2, 1, 1, 2026, 2029);
INSERT INTO PPA_PROGRAMA (PK_PPA_PROGRAMA, DB, CODPROG, PROGRAMA, CODLEI) VALUES (1, 2, 1, '0001', 1);
INSERT INTO PPA_PROGRAMA (PK_PPA_PROGRAMA, DB, CODPROG, PROGRAMA, CODLEI) VALUES (2, 1, 1, '0001', 1);
INSERT INTO PPA_PROGRAMA (PK_PPA_PROGRAMA, DB, CODPROG, PROGRAMA, CODLEI) VALUES (3, 1, 2, '0002', 1);
INSERT INTO PPA_ACOES (PK_PPA_ACOES, DB, CODPROG, ANO1, ANO2, ANO3, ANO4) VALUES (1, 2, 1, 999, 999, 999, 999);
INSERT INTO PPA_ACOES (PK_PPA_ACOES, DB, CODPROG, ANO1, ANO2, ANO3, ANO4) VALUES (2, 1, 1, 100, 200, 300, 400);
INSERT INTO PPA_ACOES (PK_PPA_ACOES, DB, CODPROG, ANO1, ANO2, ANO3, ANO4) VALUES (3, 1, 1, 50, NULL, NULL, NULL);
INSERT INTO PPA_METAS (PK_PPA_METAS, DB, CODPROG, CODMETA, DESCRICAO, INDICER, INDICEF) VALUES (1, 1, 1, 3, 'Índice de atendimento', 12.5, NULL);

INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME, OBJETIVO) VALUES (1, 2, '0001', 'OUTRA BASE', NULL);
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME, OBJETIVO) VALUES (2, 1, '0001', 'Gestão pública', 'Manter' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'a máquina');
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME, OBJETIVO) VALUES (3, 1, '0002', 'SAÚDE', NULL);
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (1, 2, '2001', 'OUTRA BASE', '1');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (2, 1, '2001', 'MANUTENÇÃO', '4');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (3, 1, '1001', 'CONSTRUÇÃO', '1');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME, PODER, ORGAO) VALUES (1, 2, '020100', '0909', 'OUTRA BASE', '02', '09');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME, PODER, ORGAO) VALUES (2, 1, '020100', '0201', 'GABINETE', '02', '01');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME, PODER, ORGAO) VALUES (3, 1, '020200', NULL, 'FUNDO DE SAÚDE', '02', '02');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME) VALUES (1, 1, '3.3.90.30.00', 'MATERIAL DE CONSUMO');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME) VALUES (2, 1, '4.4.90.51.00', 'OBRAS');

INSERT INTO DESORC (PK_DESORC, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, PROGRAMA, PROJATIV, FUNCAO, SUBFUNCAO, DOTAC)
VALUES (1, 2, 1, 1, '02', '09', '020100', '0001', '2001', '99', '999', 999);
INSERT INTO DESORC (PK_DESORC, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, PROGRAMA, PROJATIV, FUNCAO, SUBFUNCAO, DOTAC)
VALUES (2, 1, 1, 1, '02', '01', '020100', '0001', '2001', '04', '122', 10);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO, DOTAC, DT_INSERIR, EXTRA)
VALUES (1, 2, 1, 1, '02', '09', '020100', '99', '999', '0001', '2001', '3.3.90.30.00', '0100', 999, NULL, 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO, DOTAC, DT_INSERIR, EXTRA)
VALUES (2, 1, 1, 1, '02', '02', '020200', '10', '301', '0002', '1001', '4.4.90.51.00', '0200', 500, NULL, 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO, DOTAC, DT_INSERIR, EXTRA)
VALUES (3, 1, 2, 1, '02', '01', '020100', '04', '122', '0001', '2001', '3.3.90.30.00', '0100', 10, '15.12.2025', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO, DOTAC, DT_INSERIR, EXTRA)
VALUES (4, 1, 3, 1, '02', '02', '020200', '10', '301', '0002', '1001', '4.4.90.51.00', '0200', 0, '10.02.2026', 'N');

INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC, FONCODIGOKAVO) VALUES (1, 2, '0100', 'OUTRA BASE', '9999');
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC, FONCODIGOKAVO) VALUES (2, 1, '0100', 'RECURSOS ORDINÁRIOS', '1500');
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC, FONCODIGOKAVO) VALUES (3, 1, '0200', 'SAÚDE', NULL);

INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (1, 2, '1112.50.01', 'OUTRA BASE');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (2, 1, '1112.50.01', 'IPTU');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (3, 1, '1113', 'ISS');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (4, 1, '1114', 'ITBI');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (5, 1, '9510', 'DEDUÇÃO');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, COD_KAVO, FONCODIGO, TOTOR, EXTRA) VALUES (1, 2, 1, 1, '1112.50.01', 'X', '0100', 999, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, COD_KAVO, FONCODIGO, TOTOR, EXTRA) VALUES (2, 1, 1, 1, '1112.50.01', '1112500100000', '0100', 100, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, COD_KAVO, FONCODIGO, TOTOR, EXTRA) VALUES (3, 1, 2, 1, '1113', NULL, NULL, -500, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, COD_KAVO, FONCODIGO, TOTOR, EXTRA) VALUES (4, 1, 3, 1, '1114', '1114999', NULL, 0, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, COD_KAVO, FONCODIGO, TOTOR, EXTRA) VALUES (5, 1, 4, 1, '9510', '9510000000000', NULL, 0, 'N');

-- Database 2's category name; its bank account 1234 of entity 1 (database 1's is entity 2's) with a detail of its
-- own fund source; its allocation 3 and a commitment with fund sources database 1 does not use.
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME) VALUES (3, 2, '3.3.90.30.00', 'OUTRA BASE');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA) VALUES (1, 2, '1234', 1);
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA) VALUES (2, 1, '1234', 2);
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONCODIGO) VALUES (1, 2, '1234', '1', '0300');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONCODIGO) VALUES (2, 1, '1234', '1', '0400');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, FONCODIGO, DOTAC, EXTRA) VALUES (5, 2, 3, 1, '0700', 0, 'N');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, FRC, VADEM, DATAE) VALUES (1, 2, 1, 1, '0500', 9, '10.01.2026');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, FRC, VADEM, DATAE) VALUES (2, 1, 1, 3, NULL, 10, '10.01.2026');
-- A goal of database 2's programme 1; programme 2 has a goal but its actions are database 2's only.
INSERT INTO PPA_METAS (PK_PPA_METAS, DB, CODPROG, CODMETA, DESCRICAO, INDICER, INDICEF) VALUES (2, 2, 1, 9, 'OUTRA BASE', 99, 99);
INSERT INTO PPA_METAS (PK_PPA_METAS, DB, CODPROG, CODMETA, DESCRICAO, INDICER, INDICEF) VALUES (3, 1, 2, 4, 'Sem ações', 1, 2);
INSERT INTO PPA_ACOES (PK_PPA_ACOES, DB, CODPROG, ANO1, ANO2, ANO3, ANO4) VALUES (4, 2, 2, 999, 999, 999, 999);
-- The health fund's unit has budget rows of entity 1 in database 2 only.
INSERT INTO DESORC (PK_DESORC, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, PROGRAMA, PROJATIV, FUNCAO, SUBFUNCAO, DOTAC)
VALUES (3, 2, 2, 1, '02', '02', '020200', NULL, NULL, '10', '301', 999);
COMMIT;
)";

// The files are requested in capitals but read back under mixed-case names such as
// Programappa.txt. Two tests run the whole list, and the error list compared in
// ClassificationFiles is that of the whole run, so a file added here may bring entries that belong
// there too. DOTACAO.TXT is generated with the rest, but its contents are compared in the test of
// the insertion months.
const QStringList arquivosOrcamento = { QStringLiteral("PROGRAMAPPA.TXT"), QStringLiteral("INDPROG.TXT"),
    QStringLiteral("UNIDORCA.TXT"), QStringLiteral("PROGRAMA.TXT"), QStringLiteral("PROJATV.TXT"),
    QStringLiteral("ESPREC.TXT"), QStringLiteral("ESPDESP.TXT"), QStringLiteral("FONTE.TXT"),
    QStringLiteral("PREVREC.TXT"), QStringLiteral("DOTACAO.TXT") };

} // namespace

// GoogleTest builds a new fixture object and calls SetUp before each test, so a test can change
// the loaded rows for its own run, and no test may count on what another one added.
class Orcamento2019 : public TxtTeste
{
protected:
    void SetUp() override
    {
        TxtTeste::SetUp();
        // A fatal assertion in the base set-up only leaves that function. Without this check the
        // loading would go on over a set-up that has failed.
        if (HasFatalFailure())
            return;
        // The literal holds accented names such as 'Gestão pública' as UTF-8, so it has to be
        // decoded as such. The tests expect these names folded to GESTAO PUBLICA, which a wrong
        // decoding would spoil.
        carrega(QString::fromUtf8(orcamento));
        // The table has the court code of revenue 1112.50.01 alone. That is what makes 1114999,
        // the code given to revenue 1114, an invalid one in ClassificationFiles.
        gravaTabela(QStringLiteral("ESP_RECEITA_QZ_2013.XML"), { { "2026", "1112500100000", "1" } });
        // The first code matches category 3.3.90.30.00 exactly. The second is there for
        // 4.4.90.51.00: 44905100 is missing on purpose, so that the search has to fall back on
        // 44905000.
        gravaTabela(
            QStringLiteral("ESP_DESPESA_QZ_2013.XML"), { { "2026", "33903000", "1" }, { "2026", "44905000", "1" } });
    }
    // Reads from the January folder only, so it fits a test that has generated that month. File
    // names are plain ASCII, for which Latin-1 is enough.
    QString janeiro(const char *arquivo) { return txt(QStringLiteral("01 - Janeiro"), QString::fromLatin1(arquivo)); }
};

// Covers the files drawn from the multi-year plan and from the programmes, units and activities.
// For programme 0001 the plan value is 100 + 200 + 300 + 400 from one action and 50 from the
// other, whose null years count as nothing: 1050,00, written as 105000 hundredths. The line break
// inside its objective is dropped without a space in its place, which gives MANTERA MAQUINA.
TEST_F(Orcamento2019, PlanningFiles)
{
    // The whole list is generated in one run, so the comparisons below also show that the files do
    // not disturb one another.
    geraTxt(QStringLiteral("01 - Janeiro"), arquivosOrcamento);

    // The programme without actions is absent; the value adds the four yearly columns of all its actions.
    EXPECT_EQ(janeiro("Programappa.txt"),
        registros({ QStringLiteral("0001") + b(2) + e(QStringLiteral("GESTAO PUBLICA"), 50) + QStringLiteral("1001")
            + b(4) + e(QStringLiteral("MANTERA MAQUINA"), 120) + QStringLiteral("0000000000105000")
            + QStringLiteral("20262029") }));
    // An index of 12.5 as 1250 hundredths, a null index as zeros.
    EXPECT_EQ(janeiro("IndProg.txt"),
        registros({ QStringLiteral("     310010001") + e(QStringLiteral("INDICE DE ATENDIMENTO"), 120)
            + QStringLiteral("0000000000001250") + QStringLiteral("0000000000000000") + QStringLiteral("20262029") }));
    // Unit 020200 must not appear. In database 1 it has allocations (DESDIS) but no budget row
    // (DESORC), and the budget row that names it belongs to database 2.
    EXPECT_EQ(janeiro("UnidOrca.txt"),
        registros(
            { QStringLiteral("202610010201") + e(QStringLiteral("GABINETE"), 50) + QStringLiteral("0000000201") }));
    // A programme with equal sums in the budget and the allocations is written once.
    EXPECT_EQ(janeiro("Programa.txt"),
        registros({
            QStringLiteral("000100") + e(QStringLiteral("GESTAO PUBLICA"), 50) + QStringLiteral("10012026") + b(120)
                + QStringLiteral("0000000000001000"),
            QStringLiteral("000200") + e(QStringLiteral("SAUDE"), 50) + QStringLiteral("10012026") + b(120)
                + QStringLiteral("0000000000050000"),
        }));
    // Type 4 is written as 3; from the allocations only those without appropriation add activities.
    EXPECT_EQ(janeiro("ProjAtv.txt"),
        registros({
            QStringLiteral("2026100111001") + e(QStringLiteral("CONSTRUCAO"), 255) + b(120) + QStringLiteral("000000")
                + QStringLiteral("10 3010002") + b(240),
            QStringLiteral("2026100132001") + e(QStringLiteral("MANUTENCAO"), 255) + b(120) + QStringLiteral("000000")
                + QStringLiteral("04 1220001") + b(240),
        }));
}

// Covers the code lists of revenues, expenses and fund sources, the revenue forecast, and the
// errors reported while they are written. A row whose court code is missing or unknown is still
// written, and the error list is what tells it apart.
TEST_F(Orcamento2019, ClassificationFiles)
{
    // The error list at the end of the test belongs to this whole run, not only to the four files
    // compared here.
    geraTxt(QStringLiteral("01 - Janeiro"), arquivosOrcamento);

    // The own code loses its dots, 1112.50.01 becoming 11125001. Revenue 1113 has no court code
    // and leaves those positions blank, while 1114 keeps its invalid code in the line. Revenue
    // 9510 gets no error entry, although the table written in SetUp does not hold its code.
    EXPECT_EQ(janeiro("EspRec.txt"),
        registros({
            QStringLiteral("1001     11125001") + e(QStringLiteral("IPTU"), 50) + QStringLiteral("111250010000020261"),
            QStringLiteral("1001         1113") + e(QStringLiteral("ISS"), 50) + b(13) + QStringLiteral("20262"),
            QStringLiteral("1001         1114") + e(QStringLiteral("ITBI"), 50) + e(QStringLiteral("1114999"), 13)
                + QStringLiteral("20261"),
            QStringLiteral("1001         9510") + e(QStringLiteral("DEDUCAO"), 50)
                + QStringLiteral("951000000000020261"),
        }));
    // The code with its last digits zeroed stands in for a code the table lacks.
    EXPECT_EQ(janeiro("EspDesp.txt"),
        registros({
            QStringLiteral("10013390300033903000") + e(QStringLiteral("MATERIAL DE CONSUMO"), 100)
                + QStringLiteral("20261"),
            QStringLiteral("10014490510044905000") + e(QStringLiteral("OBRAS"), 100) + QStringLiteral("20261"),
        }));
    // From 2019 on the codes go at the end, on eight positions.
    EXPECT_EQ(janeiro("Fonte.txt"),
        registros({
            QStringLiteral("1001") + b(8) + e(QStringLiteral("RECURSOS ORDINARIOS"), 80) + QStringLiteral("2026")
                + QStringLiteral("    1500    0100"),
            QStringLiteral("1001") + b(8) + e(QStringLiteral("SAUDE"), 80) + QStringLiteral("2026") + b(8)
                + QStringLiteral("    0200"),
        }));
    // A negative forecast is written positive; a zero one is absent.
    EXPECT_EQ(janeiro("PrevRec.txt"),
        registros({
            QStringLiteral("20261001") + e(QStringLiteral("11125001"), 13) + QStringLiteral("0000000000010000"),
            QStringLiteral("20261001") + e(QStringLiteral("1113"), 13) + QStringLiteral("0000000000050000"),
        }));

    // The entries are compared in the order in which they were recorded. Revenue 1113 is entered
    // for a null court code, 1114999 for a code the table lacks, and fund source 0200 for its null
    // FONCODIGOKAVO. Any entry from another of the ten files would break this comparison as well.
    EXPECT_EQ(errosTxt(),
        (QStringList {
            QStringLiteral("28 | EspRec.txt | 1113 | O Código não foi parametrizado."),
            QStringLiteral("28 | EspRec.txt | 1114999 | Código inválido (Item da Receita MIRU: 1114)"),
            QStringLiteral(
                "32 | Fonte.txt | 0200 | Não existe Relacionamento entre codigos do \"MIRU\" com o \"SIGFIS\" "
                "(Código: \"0200\")"),
        }));
}

// The commitments of the rest of the year (the statistics kept) are read once for the fund sources: their budget
// lines are not looked up one by one.
TEST_F(Orcamento2019, FundSourcesDoNotLookUpTheBudgetLineOfEveryCommitment)
{
    // Cross-joining RDB$TYPES, a system table Firebird fills itself, with eight rows gives eight
    // commitments for each of its rows without a helper table. Keys start at 1001, clear of the
    // rows already loaded. MOD(N, 300) spreads the dates from 1 February to 27 November 2026. All
    // of them point to allocation 3, and FRC is not given.
    carrega(QStringLiteral(R"(
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, VADEM, DATAE)
SELECT 1000 + T.N, 1, 1000 + T.N, 3, 10, DATE '2026-02-01' + MOD(T.N, 300)
FROM (SELECT ROW_NUMBER() OVER () AS N FROM RDB$TYPES A CROSS JOIN (SELECT FIRST 8 1 AS X FROM RDB$TYPES) B) T;
COMMIT;
)"));
    // Done before the counter is read, so that reads made by this step are not charged to the
    // generation.
    atualizaEstatisticas();
    // The counter is read before and after because only the difference belongs to the generation;
    // loading the rows may already have used the index.
    const qint64 antes = leiturasPorIndice(QStringLiteral("DESDIS"));
    geraTxt(QStringLiteral("01 - Janeiro"), { QStringLiteral("FONTE.TXT") });

    // One lookup per commitment would cost as many reads as there are loaded rows, far above this
    // limit. The margin is for the few reads that the allocations themselves need.
    EXPECT_LT(leiturasPorIndice(QStringLiteral("DESDIS")) - antes, 100);
    // The file is the same as without the added commitments: their allocation 3 has source 0200,
    // which is already listed. So the lower number of reads is not bought with a lost or repeated
    // source.
    EXPECT_EQ(janeiro("Fonte.txt"),
        registros({
            QStringLiteral("1001") + b(8) + e(QStringLiteral("RECURSOS ORDINARIOS"), 80) + QStringLiteral("2026")
                + QStringLiteral("    1500    0100"),
            QStringLiteral("1001") + b(8) + e(QStringLiteral("SAUDE"), 80) + QStringLiteral("2026") + b(8)
                + QStringLiteral("    0200"),
        }));
}

// Each allocation is written in one month only. January takes allocation 1, without date, and
// allocation 2 of 15.12.2025; allocation 3, of 10.02.2026, waits for February.
TEST_F(Orcamento2019, AllocationsByInsertionMonth)
{
    // The category is written as it stands, 44905100, and not as the 44905000 that stands in for
    // it in EspDesp.txt. The amounts 10 and 500 fill the first sixteen digits, as 1000 and 50000
    // hundredths.
    geraTxt(QStringLiteral("01 - Janeiro"), { QStringLiteral("DOTACAO.TXT") });
    // January: everything inserted up to its end or without date; the unit without court code by its first four.
    EXPECT_EQ(janeiro("Dotacao.txt"),
        registros({
            QStringLiteral("1001339030000201202632001") + b(4) + QStringLiteral("04 1220001")
                + QStringLiteral("00000000000010001000000000000") + QStringLiteral("0201    0100"),
            QStringLiteral("1001449051000202202611001") + b(4) + QStringLiteral("10 3010002")
                + QStringLiteral("00000000000500001000000000000") + QStringLiteral("0202    0200"),
        }));

    // February writes allocation 3 alone, even though its amount is zero. A second line here would
    // mean that the undated allocation is written again each month.
    geraTxt(QStringLiteral("02 - Fevereiro"), { QStringLiteral("DOTACAO.TXT") });
    EXPECT_EQ(txt(QStringLiteral("02 - Fevereiro"), QStringLiteral("Dotacao.txt")),
        registros({ QStringLiteral("1001449051000202202611001") + b(4) + QStringLiteral("10 3010002")
            + QStringLiteral("00000000000000001000000000000") + QStringLiteral("0202    0200") }));
}

// The fund-source codes move from the front (four positions) to the end (eight) with the exercise of 2019.
TEST_F(Orcamento2019, FundSourceCodesMoveWithTheExerciseOf2019)
{
    // Both cases expect the same source, with court code 1500 and own code 0100. In 2018 the two
    // follow the entity's 1001 directly and the end of the line stays blank; in 2019 the front is
    // blank and the end holds them.
    const struct
    {
        const char *exercicio;
        QString linha;
    } casos[] = {
        { "2018",
            QStringLiteral("100115000100") + e(QStringLiteral("RECURSOS ORDINARIOS"), 80) + QStringLiteral("2018")
                + b(16) },
        { "2019",
            QStringLiteral("1001") + b(8) + e(QStringLiteral("RECURSOS ORDINARIOS"), 80) + QStringLiteral("2019")
                + QStringLiteral("    1500    0100") },
    };
    for (const auto &caso : casos) {
        carrega(QStringLiteral("UPDATE CADCLI SET MEXER = '%1' WHERE DB = 1; COMMIT;").arg(caso.exercicio));
        // The client query is shared and may still be open with the row of the previous exercise.
        // Closing it makes the next run read the MEXER that has just been updated.
        core::dm()->QrCliente.close();
        geraTxt(QStringLiteral("01 - Janeiro"), { QStringLiteral("FONTE.TXT") });
        // Only the first line is compared, since one source is enough to show where the codes go.
        // If the file is empty, value(0) gives an empty string and the comparison fails with the
        // exercise in its message.
        EXPECT_EQ(janeiro("Fonte.txt").split(QStringLiteral("\r\n")).value(0), caso.linha) << caso.exercicio;
    }
}
