/*
 * Checks five budget files produced from one set of rows, in a run for the initial budget and in
 * runs for January, March and May. SetUp loads the rows and marks the files; each test then calls
 * gera once with its period and reads the files, errors and statuses that the run left. Two rules
 * are told apart: in a month, organs, units, programs and actions appear when they have no initial
 * budget, while appropriations appear for the lines created in that month. Many rows repeat the
 * codes of reported ones under another database, entity or EXTRA value, so that a lost condition
 * changes an expected text. A changed row can therefore affect several tests.
 */
#include "geradorteste.h"

// A small budget: the managing unit 1001 (entity 1) with lines of the initial budget and additional credits,
// a line of the chamber (1002), one of another database and one of restos a pagar, which never appear.
// Entity 5, the pension fund, keeps its own managing unit 1005 here but is of 1001 in database 2: its organ, unit,
// program, action and PPA action never appear. Database 2 also has a line of program 0003 and action 1002 (which
// have no initial budget here) and a PPA action with unit of measure for action 0001 (which has none here).
class RemessaOrcamento : public GeradorTeste
{
protected:
    // Googletest calls this before each test on a new fixture object, so every test starts from
    // the same rows and the same marked files.
    void SetUp() override
    {
        // The base class goes first: the inserts below need the tables, and the assignment after
        // them needs the view. The rows for entities 1 and 2 are not inserted here either,
        // although the budget lines refer to them.
        GeradorTeste::SetUp();
        // The lines are built to meet in the results. Fichas 1 and 2 differ in CODLO, 020100 and
        // 020101, but both units have code 02001, so they become one appropriation. Fichas 7 and 8
        // have the same classification as ficha 1 and would show up in its sum: 2234.50 would
        // become 3233.50 with the 999 of database 2, or 3011.50 with the 777 marked EXTRA 'S'.
        // Fichas 4 and 5 differ only in subfunction and value, and must stay apart. COMMIT at the
        // end makes the rows permanent before a test calls gera.
        carrega(QStringLiteral(R"(
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (1, 1, '02', '01', 'SECRETARIA DE ADMINISTRAÇÃO');
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (2, 1, '02', '02', 'SECRETARIA DE SAÚDE & SANEAMENTO');
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (3, 1, '02', '03', 'SECRETARIA DE OBRAS');
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (4, 1, '02', '04', 'SECRETARIA DE EDUCAÇÃO');
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (5, 1, '01', '01', 'CÂMARA MUNICIPAL');
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (6, 2, '02', '01', 'ÓRGÃO DA OUTRA BASE');
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (7, 1, '02', '05', 'FUNDO DE PREVIDÊNCIA');
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (8, 2, '02', '03', 'OBRAS DA OUTRA BASE');

INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (4, 1, 5, 'FUNDO DE PREVIDÊNCIA', '1005');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (100, 2, 5, 'FUNDO DA OUTRA BASE', '1001');

INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (1, 1, '020100', '02001', 'GABINETE DO SECRETÁRIO');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (2, 1, '020101', '02001', 'GABINETE DO SECRETÁRIO');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (3, 1, '020200', NULL, 'FUNDO MUNICIPAL DE SAÚDE');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (4, 1, '020300', '02003', 'DEPARTAMENTO DE OBRAS');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (5, 1, '020400', '02004', 'FUNDO DE EDUCAÇÃO');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (6, 1, '010100', '01001', 'CÂMARA');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (7, 2, '020100', '09009', 'UNIDADE DA OUTRA BASE');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (8, 1, '020500', '02005', 'INSTITUTO DE PREVIDÊNCIA');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (9, 2, '020300', '09003', 'OBRAS DA OUTRA BASE');

INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME, OBJETIVO) VALUES (1, 1, '0001', 'GESTÃO ADMINISTRATIVA', 'Manter a máquina' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'administrativa & serviços');
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME, OBJETIVO) VALUES (2, 1, '0002', 'SAÚDE PARA TODOS', NULL);
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME, OBJETIVO) VALUES (3, 1, '0003', 'NOVAS OBRAS', 'Pavimentar ruas');
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME, OBJETIVO) VALUES (4, 1, '0004', 'EDUCAÇÃO BÁSICA', 'Ensino' || ASCII_CHAR(10) || 'fundamental');
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME, OBJETIVO) VALUES (5, 1, '0009', 'AÇÃO LEGISLATIVA', NULL);
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME, OBJETIVO) VALUES (6, 2, '0001', 'PROGRAMA DA OUTRA BASE', NULL);
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME, OBJETIVO) VALUES (7, 1, '0005', 'PREVIDÊNCIA SOCIAL', NULL);
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME, OBJETIVO) VALUES (8, 2, '0003', 'OBRAS DA OUTRA BASE', NULL);
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME, OBJETIVO) VALUES (9, 2, '0002', 'SAÚDE DA OUTRA BASE', NULL);

INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (1, 1, '2001', 'MANUTENÇÃO DA SECRETARIA', '2');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (2, 1, '1001', 'CONSTRUÇÃO DE POSTO', '1');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (3, 1, '0001', 'SERVIÇO DA DÍVIDA', '4');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (4, 1, '1002', 'PAVIMENTAÇÃO', '1');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (5, 1, '2010', 'MERENDA ESCOLAR', '2');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (6, 1, '2009', 'MANUTENÇÃO DA CÂMARA', '2');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (7, 2, '2001', 'AÇÃO DA OUTRA BASE', '2');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (8, 1, '2005', 'BENEFÍCIOS PREVIDENCIÁRIOS', '2');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (9, 2, '1002', 'OBRA DA OUTRA BASE', '1');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (10, 2, '0001', 'DÍVIDA DA OUTRA BASE', '4');

INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO, NOME) VALUES (1, 1, '04', 'ADMINISTRAÇÃO');
INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO, NOME) VALUES (2, 1, '10', 'SAÚDE');
INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO, NOME) VALUES (3, 1, '15', 'URBANISMO');
INSERT INTO TABSUBFUNCAO (PK_TABSUBFUNCAO, DB, SUBFUNCAO, NOME) VALUES (1, 1, '122', 'ADMINISTRAÇÃO GERAL');
INSERT INTO TABSUBFUNCAO (PK_TABSUBFUNCAO, DB, SUBFUNCAO, NOME) VALUES (2, 1, '301', 'ATENÇÃO BÁSICA');
INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO, NOME) VALUES (4, 1, '28', 'ENCARGOS ESPECIAIS');
INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO, NOME) VALUES (9, 2, '28', 'ENCARGOS DA OUTRA BASE');
INSERT INTO TABSUBFUNCAO (PK_TABSUBFUNCAO, DB, SUBFUNCAO, NOME) VALUES (3, 1, '451', 'INFRA-ESTRUTURA URBANA');
INSERT INTO TABSUBFUNCAO (PK_TABSUBFUNCAO, DB, SUBFUNCAO, NOME) VALUES (4, 1, '843', 'SERVIÇO DA DÍVIDA INTERNA');
INSERT INTO TABSUBFUNCAO (PK_TABSUBFUNCAO, DB, SUBFUNCAO, NOME) VALUES (9, 2, '843', 'DÍVIDA DA OUTRA BASE');

INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, COD_KAVO) VALUES (1, 1, '3.3.90.30.00', 'MATERIAL DE CONSUMO', '33903001');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, COD_KAVO) VALUES (2, 1, '4.4.90.51.00', 'OBRAS E INSTALAÇÕES', NULL);
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, COD_KAVO) VALUES (3, 1, '3.1.90.11.00', 'VENCIMENTOS', '');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, COD_KAVO) VALUES (9, 2, '4.4.90.51.00', 'OBRAS DA OUTRA BASE', NULL);

INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DB, DESCRICAO, SIGLA_KAVO) VALUES (1, 1, 'UNIDADE', '05 - UNIDADE');
INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DB, DESCRICAO, SIGLA_KAVO) VALUES (2, 1, 'METRO QUADRADO', '07 - m2 ');
INSERT INTO PLA_PPACADINDICADOR (PK_PLA_PPACADINDICADOR, DB, DESCRICAO, FK_PPA_CADUNIMEDIDA) VALUES (1, 1, 'SETORES ATENDIDOS', 1);
INSERT INTO PLA_PPACADINDICADOR (PK_PLA_PPACADINDICADOR, DB, DESCRICAO, FK_PPA_CADUNIMEDIDA) VALUES (3, 1, 'ÁREA PAVIMENTADA', 2);
INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA) VALUES (1, 1, 1);
INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA) VALUES (2, 1, 2);
INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA) VALUES (4, 1, 3);
/* 2001 has a unit of measure; 1001 has a PPA action without indicator; 0001 and 2010 have no PPA action. */
INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA, FK_TABPROJATIV, FK_TABFUNCAO, FK_TABSUBFUNCAO, FK_PLA_PPAPROG, FK_PLA_PPACADINDICADOR) VALUES (1, 1, 1, 1, 1, 1, 1, 1);
INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA, FK_TABPROJATIV, FK_TABFUNCAO, FK_TABSUBFUNCAO, FK_PLA_PPAPROG, FK_PLA_PPACADINDICADOR) VALUES (2, 1, 1, 2, 2, 2, 2, NULL);
INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA, FK_TABPROJATIV, FK_TABFUNCAO, FK_TABSUBFUNCAO, FK_PLA_PPAPROG, FK_PLA_PPACADINDICADOR) VALUES (3, 1, 1, 4, 3, 3, 4, 3);
/* The pension fund's PPA action for 0001, and database 2's. */
INSERT INTO PLA_PPACADINDICADOR (PK_PLA_PPACADINDICADOR, DB, DESCRICAO, FK_PPA_CADUNIMEDIDA) VALUES (5, 1, 'CONTRATOS AMORTIZADOS', 1);
INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA, FK_TABPROJATIV, FK_TABFUNCAO, FK_TABSUBFUNCAO, FK_PLA_PPAPROG, FK_PLA_PPACADINDICADOR) VALUES (5, 1, 5, 3, 4, 4, 2, 5);
INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DB, DESCRICAO, SIGLA_KAVO) VALUES (9, 2, 'MEDIDA DA OUTRA BASE', '09 - OUTRA');
INSERT INTO PLA_PPACADINDICADOR (PK_PLA_PPACADINDICADOR, DB, DESCRICAO, FK_PPA_CADUNIMEDIDA) VALUES (9, 2, 'META DA OUTRA BASE', 9);
INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA) VALUES (9, 2, 9);
INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA, FK_TABPROJATIV, FK_TABFUNCAO, FK_TABSUBFUNCAO, FK_PLA_PPAPROG, FK_PLA_PPACADINDICADOR) VALUES (9, 2, 1, 10, 9, 9, 9, 9);

/* Initial budget (created in December of the year before, with an appropriation). */
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (1, 1, 1, 1, '02', '01', '020100', '04', '122', '0001', '2001', '3.3.90.30.00', 1, '1.500.0000', 1234.5, '15.12.2025', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (2, 1, 2, 1, '02', '01', '020101', '04', '122', '0001', '2001', '3.3.90.30.00', 1, '1.500.0000', 1000, '15.12.2025', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (3, 1, 3, 1, '02', '02', '020200', '10', '301', '0002', '1001', '4.4.90.51.00', 2, '1.600.0000', 50000, '15.12.2025', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (4, 1, 4, 1, '02', '02', '020200', '28', '843', '0002', '0001', '3.1.90.11.00', 3, '1.500.0000', 300, '15.12.2025', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (5, 1, 5, 1, '02', '02', '020200', '28', '846', '0002', '0001', '3.1.90.11.00', 3, '1.500.0000', 200, '15.12.2025', 'N');
/* Never reported: the chamber, another database, restos a pagar. */
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (6, 1, 6, 2, '01', '01', '010100', '01', '031', '0009', '2009', '3.3.90.30.00', 1, '1.500.0000', 800, '15.12.2025', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (7, 2, 1, 1, '02', '01', '020100', '04', '122', '0001', '2001', '3.3.90.30.00', 1, '1.500.0000', 999, '15.12.2025', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (8, 1, 8, 1, '02', '01', '020100', '04', '122', '0001', '2001', '3.3.90.30.00', 1, '1.500.0000', 777, '15.12.2025', 'S');
/* Never reported either: the pension fund's initial budget (one line of public works, which stay new in March),
   and database 2's line of public works. */
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (20, 1, 20, 5, '02', '05', '020500', '09', '272', '0005', '2005', '3.1.90.11.00', 3, '1.800.0000', 4000, '15.12.2025', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (22, 1, 22, 5, '02', '03', '020300', '15', '451', '0003', '1002', '4.4.90.51.00', 2, '1.700.0000', 100, '15.12.2025', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (21, 2, 12, 5, '02', '03', '020300', '15', '451', '0003', '1002', '4.4.90.51.00', 9, '1.700.0000', 555, '15.12.2025', 'N');
/* Additional credits: January opens the education organ and a line of health (which has an initial budget);
   March opens public works and gives administration one more line. */
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (10, 1, 10, 1, '02', '04', '020400', '12', '361', '0004', '2010', '3.3.90.30.00', 1, '1.550.0000', 0, '20.01.2026', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (11, 1, 11, 1, '02', '02', '020200', '10', '301', '0002', '1001', '4.4.90.51.00', 2, '1.600.0000', 0, '25.01.2026', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (12, 1, 12, 1, '02', '03', '020300', '15', '451', '0003', '1002', '4.4.90.51.00', 2, '1.700.0000', 0, '10.03.2026', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (13, 1, 13, 1, '02', '01', '020100', '04', '122', '0001', '2001', '3.3.90.30.00', 1, '1.500.0000', 0, '31.03.2026', 'N');
/* Lines of education on the first and the last day of January, of public works on the first day of March. */
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (14, 1, 14, 1, '02', '04', '020400', '12', '361', '0004', '2010', '3.3.90.30.00', 1, '1.551.0000', 0, '01.01.2026', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (15, 1, 15, 1, '02', '04', '020400', '12', '361', '0004', '2010', '3.3.90.30.00', 1, '1.552.0000', 0, '31.01.2026', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (16, 1, 16, 1, '02', '03', '020300', '15', '451', '0003', '1002', '4.4.90.51.00', 2, '1.701.0000', 0, '01.03.2026', 'N');
COMMIT;
)"));
        // Names are marked in upper case, while the files are read back in mixed case. The order
        // matters: the status list is expected in this same order. All five are marked for every
        // test, so each run also shows which files stay empty.
        view.marcados = { QStringLiteral("REMESSADOTACAO.XML"), QStringLiteral("REMESSAORGAO.XML"),
            QStringLiteral("REMESSAPROGRAMA.XML"), QStringLiteral("REMESSAACAOORCAMENTARIA.XML"),
            QStringLiteral("REMESSAUNIDADEORCAMENTARIA.XML") };
    }
};

// Covers the lines created in December 2025 with an appropriation, for which the files still say
// Ano 2026. Of the eight lines without number 20 or higher from that December, five belong to
// entity 1 and are not EXTRA or of another database; they give two organs, two units, two
// programs, four appropriations and four actions.
TEST_F(RemessaOrcamento, InitialBudget)
{
    // OR selects the initial budget instead of a month, so the lines of January and March take no
    // part and organs 0203 and 0204 are absent below.
    gera(QStringLiteral("OR"));

    // The organ code joins PODER and ORGAO: '02' and '01' give 0201. Database 2 has an organ with
    // the same pair, so a lookup without the database would risk the wrong name or a second
    // record. The ampersand is dropped and the blanks around it stay, which is why SAÚDE and
    // SANEAMENTO are two blanks apart.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaOrgao.xml")),
        linhas({
            "<RemessaOrgao>",
            "\t<Orgaos>",
            "\t\t<Orgao>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<DescricaoOrgao>SECRETARIA DE ADMINISTRAÇÃO</DescricaoOrgao>",
            "\t\t</Orgao>",
            "\t\t<Orgao>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<CodigoOrgao>0202</CodigoOrgao>",
            "\t\t\t<DescricaoOrgao>SECRETARIA DE SAÚDE  SANEAMENTO</DescricaoOrgao>",
            "\t\t</Orgao>",
            "\t</Orgaos>",
            "</RemessaOrgao>",
        }));

    // Two rows of TABUNIDADE share code 02001 and the same name and must give one record. The
    // health unit has a null CODAUDESP, so its code comes from CODLO instead: 0200 is the last
    // four characters of 020200. That makes it four characters long where the others have five.
    // The unit of database 2 with CODLO 020100 would bring in code 09009.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaUnidadeOrcamentaria.xml")),
        linhas({
            "<RemessaUnidadeOrcamentaria>",
            "\t<UnidadesOrcamentarias>",
            "\t\t<UnidadeOrcamentaria>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<DescricaoUnidadeOrcamentaria>GABINETE DO SECRETÁRIO</DescricaoUnidadeOrcamentaria>",
            "\t\t</UnidadeOrcamentaria>",
            "\t\t<UnidadeOrcamentaria>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<CodigoOrgao>0202</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>0200</CodigoUnidadeOrcamentaria>",
            "\t\t\t<DescricaoUnidadeOrcamentaria>FUNDO MUNICIPAL DE SAÚDE</DescricaoUnidadeOrcamentaria>",
            "\t\t</UnidadeOrcamentaria>",
            "\t</UnidadesOrcamentarias>",
            "</RemessaUnidadeOrcamentaria>",
        }));

    // Line breaks are removed without a blank in their place: CR and LF between 'máquina' and
    // 'administrativa' leave one joined word. The ampersand goes too and leaves two blanks.
    // Program 0002 has a null OBJETIVO, which gives an empty element and not a missing one.
    // Programs 0003 and 0004 have no initial budget for entity 1 and wait for their months.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaPrograma.xml")),
        linhas({
            "<RemessaPrograma>",
            "\t<Programas>",
            "\t\t<Programa>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<CodigoPrograma>0001</CodigoPrograma>",
            "\t\t\t<Descricao>GESTÃO ADMINISTRATIVA</Descricao>",
            "\t\t\t<Objetivo>Manter a máquinaadministrativa  serviços</Objetivo>",
            "\t\t</Programa>",
            "\t\t<Programa>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<CodigoPrograma>0002</CodigoPrograma>",
            "\t\t\t<Descricao>SAÚDE PARA TODOS</Descricao>",
            "\t\t\t<Objetivo></Objetivo>",
            "\t\t</Programa>",
            "\t</Programas>",
            "</RemessaPrograma>",
        }));

    // Lines are summed by classification, so fichas 1 and 2 give 1234.5 + 1000 = 2234.50 in the
    // third record. Fichas 4 and 5 stay two records, 300.00 and 200.00, because subfunctions 843
    // and 846 differ. Codes are shortened without their dots: 3.1.90.11.00 gives 319011 and
    // 1.500.0000 gives 1500. NaturezaDespesa is 339030 for ficha 1, so COD_KAVO with its 33903001
    // is not used here. The records stand in rising order of NaturezaDespesa, which the exact
    // comparison also fixes.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaDotacao.xml")),
        linhas({
            "<RemessaDotacao>",
            "\t<Dotacoes>",
            "\t\t<Dotacao>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<CodigoUnidadeOrcamentaria>0200</CodigoUnidadeOrcamentaria>",
            "\t\t\t<CodigoPrograma>0002</CodigoPrograma>",
            "\t\t\t<TipoAcao>3</TipoAcao>",
            "\t\t\t<CodigoAcao>0001</CodigoAcao>",
            "\t\t\t<CodigoFuncao>28</CodigoFuncao>",
            "\t\t\t<CodigoSubFuncao>843</CodigoSubFuncao>",
            "\t\t\t<NaturezaDespesa>319011</NaturezaDespesa>",
            "\t\t\t<CodigoFonteRecurso>1500</CodigoFonteRecurso>",
            "\t\t\t<ValorDotacao>300.00</ValorDotacao>",
            "\t\t\t<CodigoOrgao>0202</CodigoOrgao>",
            "\t\t</Dotacao>",
            "\t\t<Dotacao>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<CodigoUnidadeOrcamentaria>0200</CodigoUnidadeOrcamentaria>",
            "\t\t\t<CodigoPrograma>0002</CodigoPrograma>",
            "\t\t\t<TipoAcao>3</TipoAcao>",
            "\t\t\t<CodigoAcao>0001</CodigoAcao>",
            "\t\t\t<CodigoFuncao>28</CodigoFuncao>",
            "\t\t\t<CodigoSubFuncao>846</CodigoSubFuncao>",
            "\t\t\t<NaturezaDespesa>319011</NaturezaDespesa>",
            "\t\t\t<CodigoFonteRecurso>1500</CodigoFonteRecurso>",
            "\t\t\t<ValorDotacao>200.00</ValorDotacao>",
            "\t\t\t<CodigoOrgao>0202</CodigoOrgao>",
            "\t\t</Dotacao>",
            "\t\t<Dotacao>",
            "\t\t\t<Identificador>3</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<CodigoPrograma>0001</CodigoPrograma>",
            "\t\t\t<TipoAcao>2</TipoAcao>",
            "\t\t\t<CodigoAcao>2001</CodigoAcao>",
            "\t\t\t<CodigoFuncao>04</CodigoFuncao>",
            "\t\t\t<CodigoSubFuncao>122</CodigoSubFuncao>",
            "\t\t\t<NaturezaDespesa>339030</NaturezaDespesa>",
            "\t\t\t<CodigoFonteRecurso>1500</CodigoFonteRecurso>",
            "\t\t\t<ValorDotacao>2234.50</ValorDotacao>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t</Dotacao>",
            "\t\t<Dotacao>",
            "\t\t\t<Identificador>4</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<CodigoUnidadeOrcamentaria>0200</CodigoUnidadeOrcamentaria>",
            "\t\t\t<CodigoPrograma>0002</CodigoPrograma>",
            "\t\t\t<TipoAcao>1</TipoAcao>",
            "\t\t\t<CodigoAcao>1001</CodigoAcao>",
            "\t\t\t<CodigoFuncao>10</CodigoFuncao>",
            "\t\t\t<CodigoSubFuncao>301</CodigoSubFuncao>",
            "\t\t\t<NaturezaDespesa>449051</NaturezaDespesa>",
            "\t\t\t<CodigoFonteRecurso>1600</CodigoFonteRecurso>",
            "\t\t\t<ValorDotacao>50000.00</ValorDotacao>",
            "\t\t\t<CodigoOrgao>0202</CodigoOrgao>",
            "\t\t</Dotacao>",
            "\t</Dotacoes>",
            "</RemessaDotacao>",
        }));

    // Action 0001 appears once for each subfunction, while the two lines of 2001 share one record.
    // Its TIPO '4' comes out as TipoAcao 3; '1' and '2' keep their value. For 2001 the PPA action
    // leads through the indicator to the measure: Meta is the indicator's description, Produto the
    // measure's, and UnidadeMedida the number before the dash, '05 - UNIDADE' giving 5. The PPA
    // actions of entity 5 and database 2 match 0001 in function, subfunction and program, so only
    // entity and database keep their measures out of the first record.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaAcaoOrcamentaria.xml")),
        linhas({
            "<RemessaAcaoOrcamentaria xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<AcoesOrcamentarias>",
            "\t\t<AcaoOrcamentaria>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<TipoAcao>3</TipoAcao>",
            "\t\t\t<CodigoAcao>0001</CodigoAcao>",
            "\t\t\t<Descricao>SERVIÇO DA DÍVIDA</Descricao>",
            "\t\t\t<Produto></Produto>",
            "\t\t\t<Funcao>28</Funcao>",
            "\t\t\t<SubFuncao>843</SubFuncao>",
            "\t\t\t<Programa>0002</Programa>",
            "\t\t\t<UnidadeMedida></UnidadeMedida>",
            "\t\t\t<Meta></Meta>",
            "\t\t\t<PlanoOrcamentario xsi:nil=\"true\"></PlanoOrcamentario>",
            "\t\t\t<Beneficiarios xsi:nil=\"true\"></Beneficiarios>",
            "\t\t</AcaoOrcamentaria>",
            "\t\t<AcaoOrcamentaria>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<TipoAcao>3</TipoAcao>",
            "\t\t\t<CodigoAcao>0001</CodigoAcao>",
            "\t\t\t<Descricao>SERVIÇO DA DÍVIDA</Descricao>",
            "\t\t\t<Produto></Produto>",
            "\t\t\t<Funcao>28</Funcao>",
            "\t\t\t<SubFuncao>846</SubFuncao>",
            "\t\t\t<Programa>0002</Programa>",
            "\t\t\t<UnidadeMedida></UnidadeMedida>",
            "\t\t\t<Meta></Meta>",
            "\t\t\t<PlanoOrcamentario xsi:nil=\"true\"></PlanoOrcamentario>",
            "\t\t\t<Beneficiarios xsi:nil=\"true\"></Beneficiarios>",
            "\t\t</AcaoOrcamentaria>",
            "\t\t<AcaoOrcamentaria>",
            "\t\t\t<Identificador>3</Identificador>",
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
            "\t\t\t<PlanoOrcamentario xsi:nil=\"true\"></PlanoOrcamentario>",
            "\t\t\t<Beneficiarios xsi:nil=\"true\"></Beneficiarios>",
            "\t\t</AcaoOrcamentaria>",
            "\t\t<AcaoOrcamentaria>",
            "\t\t\t<Identificador>4</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<TipoAcao>2</TipoAcao>",
            "\t\t\t<CodigoAcao>2001</CodigoAcao>",
            "\t\t\t<Descricao>MANUTENÇÃO DA SECRETARIA</Descricao>",
            "\t\t\t<Produto>UNIDADE</Produto>",
            "\t\t\t<Funcao>04</Funcao>",
            "\t\t\t<SubFuncao>122</SubFuncao>",
            "\t\t\t<Programa>0001</Programa>",
            "\t\t\t<UnidadeMedida>5</UnidadeMedida>",
            "\t\t\t<Meta>SETORES ATENDIDOS</Meta>",
            "\t\t\t<PlanoOrcamentario xsi:nil=\"true\"></PlanoOrcamentario>",
            "\t\t\t<Beneficiarios xsi:nil=\"true\"></Beneficiarios>",
            "\t\t</AcaoOrcamentaria>",
            "\t</AcoesOrcamentarias>",
            "</RemessaAcaoOrcamentaria>",
        }));

    // Two records of action 0001 without unit of measure give one entry; 1001 has a PPA action without indicator.
    EXPECT_EQ(erros(),
        QStringList({
            QStringLiteral("REMESSAACAOORCAMENTARIA.XML | VAZIO | Projeto/Atividade Nº 0001 está sem Unidade de Medida "
                           "informada., Verifique! "),
            QStringLiteral("REMESSAACAOORCAMENTARIA.XML | VAZIO | Projeto/Atividade Nº 1001 está sem Unidade de Medida "
                           "informada., Verifique! "),
        }));
    // Each entry is name, status and number of lines. Status 1 is a file without complaints and 2
    // one with entries in the error list. The count includes the root and list tags:
    // RemessaOrgao.xml has two records of 7 lines and 4 enclosing lines, so 18, and the actions
    // have four of 16 and the same 4, so 68. A field added to a record changes these numbers as
    // well as the texts above.
    EXPECT_EQ(statusArquivos(),
        QStringList({
            QStringLiteral("REMESSADOTACAO.XML 1 64"),
            QStringLiteral("REMESSAORGAO.XML 1 18"),
            QStringLiteral("REMESSAPROGRAMA.XML 1 20"),
            QStringLiteral("REMESSAACAOORCAMENTARIA.XML 2 68"),
            QStringLiteral("REMESSAUNIDADEORCAMENTARIA.XML 1 20"),
        }));
    // The counter shown in the view agrees with the entries in the error list, not with the
    // records concerned: three action records lack a measure, but two entries are counted.
    EXPECT_EQ(view.contador, QStringLiteral("2 Erros Encontrados."));
    // The flag is set although all five files were written in full, so it tells that something was
    // reported and not that the run stopped.
    EXPECT_TRUE(gerador->ComErro);
}

// January: only what first appears in January without an initial appropriation. The education organ is new;
// the health line of January belongs to an organ, unit, program and action that have an initial budget.
TEST_F(RemessaOrcamento, JanuaryReportsOnlyNewItems)
{
    // January covers fichas 10, 11, 14 and 15. Three of them belong to education and one to
    // health.
    gera(QStringLiteral("01"));

    // Three lines open organ 0204, and it must still appear once. Organ 0202 also has a line in
    // January, ficha 11, but is left out because fichas 3, 4 and 5 gave it an initial budget.
    // Organ 0203 first appears for this entity in March and must not come early.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaOrgao.xml")),
        linhas({
            "<RemessaOrgao>",
            "\t<Orgaos>",
            "\t\t<Orgao>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<CodigoOrgao>0204</CodigoOrgao>",
            "\t\t\t<DescricaoOrgao>SECRETARIA DE EDUCAÇÃO</DescricaoOrgao>",
            "\t\t</Orgao>",
            "\t</Orgaos>",
            "</RemessaOrgao>",
        }));
    // The objective of program 0004 is stored with a single LF between 'Ensino' and 'fundamental'.
    // It disappears like the CR and LF pair of program 0001 in the initial budget, so the two
    // words are joined. Program 0002, used by the health line, has an initial budget and is not
    // repeated.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaPrograma.xml")),
        linhas({
            "<RemessaPrograma>",
            "\t<Programas>",
            "\t\t<Programa>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<CodigoPrograma>0004</CodigoPrograma>",
            "\t\t\t<Descricao>EDUCAÇÃO BÁSICA</Descricao>",
            "\t\t\t<Objetivo>Ensinofundamental</Objetivo>",
            "\t\t</Programa>",
            "\t</Programas>",
            "</RemessaPrograma>",
        }));
    // The January lines are appropriations of the month, summed to zero; those of the first and the last day count.
    const auto educacao = [](const char *identificador, const char *fonte) {
        // Builds one whole record, so that the three education records differ only in their number
        // and source of funds. Those two lines are made with arg and end in an explicit CR and LF,
        // the line end that linhas gives to the other lines; without it the pieces would not join
        // into the text of the file. The parameters are plain C strings and are converted from
        // UTF-8 before they are inserted.
        return linhas({ "\t\t<Dotacao>" })
            + QStringLiteral("\t\t\t<Identificador>%1</Identificador>\r\n").arg(QString::fromUtf8(identificador))
            + linhas({
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoUnidadeOrcamentaria>02004</CodigoUnidadeOrcamentaria>",
                "\t\t\t<CodigoPrograma>0004</CodigoPrograma>",
                "\t\t\t<TipoAcao>2</TipoAcao>",
                "\t\t\t<CodigoAcao>2010</CodigoAcao>",
                "\t\t\t<CodigoFuncao>12</CodigoFuncao>",
                "\t\t\t<CodigoSubFuncao>361</CodigoSubFuncao>",
                "\t\t\t<NaturezaDespesa>339030</NaturezaDespesa>",
            })
            + QStringLiteral("\t\t\t<CodigoFonteRecurso>%1</CodigoFonteRecurso>\r\n").arg(QString::fromUtf8(fonte))
            + linhas({ "\t\t\t<ValorDotacao>0.00</ValorDotacao>", "\t\t\t<CodigoOrgao>0204</CodigoOrgao>",
                "\t\t</Dotacao>" });
    };
    // Sources 1550, 1551 and 1552 come from lines of 20, 1 and 31 January, so both ends of the
    // month are inside the period. They share every other code and stay separate because the
    // source is part of the classification. The health line follows as record 4: unlike in the
    // organ file, an initial budget does not keep it out. A DOTAC of 0 is written as 0.00, and a
    // record with that value is not skipped.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaDotacao.xml")),
        linhas({ "<RemessaDotacao>", "\t<Dotacoes>" }) + educacao("1", "1550") + educacao("2", "1551")
            + educacao("3", "1552")
            + linhas({
                "\t\t<Dotacao>",
                "\t\t\t<Identificador>4</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoUnidadeOrcamentaria>0200</CodigoUnidadeOrcamentaria>",
                "\t\t\t<CodigoPrograma>0002</CodigoPrograma>",
                "\t\t\t<TipoAcao>1</TipoAcao>",
                "\t\t\t<CodigoAcao>1001</CodigoAcao>",
                "\t\t\t<CodigoFuncao>10</CodigoFuncao>",
                "\t\t\t<CodigoSubFuncao>301</CodigoSubFuncao>",
                "\t\t\t<NaturezaDespesa>449051</NaturezaDespesa>",
                "\t\t\t<CodigoFonteRecurso>1600</CodigoFonteRecurso>",
                "\t\t\t<ValorDotacao>0.00</ValorDotacao>",
                "\t\t\t<CodigoOrgao>0202</CodigoOrgao>",
                "\t\t</Dotacao>",
                "\t</Dotacoes>",
                "</RemessaDotacao>",
            }));
    // The content is not compared here. The file must remain on disk because the education unit
    // 02004 is new in January; a file that finds nothing would be removed.
    EXPECT_TRUE(existe(QStringLiteral("RemessaUnidadeOrcamentaria.xml")));
    // Action 2010 has no PPA action at all, which is reported in the same words as an action whose
    // PPA action has no indicator. Its three lines give one entry. Action 1001 has no measure
    // either, but it has an initial budget, so it is not in the January file and is not reported
    // again.
    EXPECT_EQ(erros(),
        QStringList({ QStringLiteral("REMESSAACAOORCAMENTARIA.XML | VAZIO | Projeto/Atividade Nº 2010 está sem Unidade "
                                     "de Medida informada., Verifique! ") }));
}

// March: public works appear (organ, unit, program and an action with unit of measure 7), opened by two lines, one
// on the 1st; the new line of administration on the 31st adds no structure item but is an appropriation of the month.
TEST_F(RemessaOrcamento, MarchReportsTheAdditionalCredit)
{
    // March covers fichas 12, 13 and 16. The lines of January must not return, so education is
    // absent from every file checked below.
    gera(QStringLiteral("03"));

    // Unit 02003 is opened by fichas 12 and 16 and appears once. Two December lines try to hide
    // it: ficha 22 of the pension fund and ficha 21 of database 2 use the same CODLO, 020300. If
    // either counted as initial budget of this managing unit, the unit would no longer be new and
    // this file would be empty. The unit 02001 of ficha 13 is left out for its initial budget.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaUnidadeOrcamentaria.xml")),
        linhas({
            "<RemessaUnidadeOrcamentaria>",
            "\t<UnidadesOrcamentarias>",
            "\t\t<UnidadeOrcamentaria>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<CodigoOrgao>0203</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02003</CodigoUnidadeOrcamentaria>",
            "\t\t\t<DescricaoUnidadeOrcamentaria>DEPARTAMENTO DE OBRAS</DescricaoUnidadeOrcamentaria>",
            "\t\t</UnidadeOrcamentaria>",
            "\t</UnidadesOrcamentarias>",
            "</RemessaUnidadeOrcamentaria>",
        }));
    // The one record stands for both public works lines, which differ only in source of funds. The
    // measure is stored as '07 - m2 ' and yields 7: the leading zero and the text after the number
    // are gone. Produto and Meta follow the same path as for action 2001 in the initial budget,
    // through indicator 3 to measure 2. Action 1002 also has December lines under entity 5 and
    // database 2, which must not make it an old one.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaAcaoOrcamentaria.xml")),
        linhas({
            "<RemessaAcaoOrcamentaria xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<AcoesOrcamentarias>",
            "\t\t<AcaoOrcamentaria>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<TipoAcao>1</TipoAcao>",
            "\t\t\t<CodigoAcao>1002</CodigoAcao>",
            "\t\t\t<Descricao>PAVIMENTAÇÃO</Descricao>",
            "\t\t\t<Produto>METRO QUADRADO</Produto>",
            "\t\t\t<Funcao>15</Funcao>",
            "\t\t\t<SubFuncao>451</SubFuncao>",
            "\t\t\t<Programa>0003</Programa>",
            "\t\t\t<UnidadeMedida>7</UnidadeMedida>",
            "\t\t\t<Meta>ÁREA PAVIMENTADA</Meta>",
            "\t\t\t<PlanoOrcamentario xsi:nil=\"true\"></PlanoOrcamentario>",
            "\t\t\t<Beneficiarios xsi:nil=\"true\"></Beneficiarios>",
            "\t\t</AcaoOrcamentaria>",
            "\t</AcoesOrcamentarias>",
            "</RemessaAcaoOrcamentaria>",
        }));
    // The searched tag includes both angle brackets, so neither the list tag Orgaos nor the
    // closing tag is counted, nor CodigoOrgao. A count of 1 means that the organ of ficha 13 was
    // not added.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaOrgao.xml")).count(u"<Orgao>"_qs), 1);
    // Together with the count above this settles the content: the single organ is public works.
    // The other fields have the form already compared in the earlier tests.
    EXPECT_TRUE(arquivo(QStringLiteral("RemessaOrgao.xml")).contains(u"<CodigoOrgao>0203</CodigoOrgao>"_qs));
    // As with the organs, Programas and CodigoPrograma do not match the searched tag, so this
    // counts records. Both public works lines use program 0003 and must give a single one.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaPrograma.xml")).count(u"<Programa>"_qs), 1);
    // Program 0001, used by the line of 31 March, has an initial budget. Finding 0003 shows that
    // the one record is the new program and not that one.
    EXPECT_TRUE(arquivo(QStringLiteral("RemessaPrograma.xml")).contains(u"<CodigoPrograma>0003</CodigoPrograma>"_qs));
    // Kept because the text is used for a count further down, while the sources are read from the
    // file by name.
    const QString dotacao = arquivo(QStringLiteral("RemessaDotacao.xml"));
    // Three sources mean three appropriations: 1500 is ficha 13 of administration, 1700 is ficha
    // 12 and 1701 is ficha 16. Fichas 16 and 13 date from the first and the last day of March, so
    // losing either end of the month would shorten the list. The order is again that of
    // NaturezaDespesa, 339030 before 449051.
    EXPECT_EQ(elementos(QStringLiteral("RemessaDotacao.xml"), QStringLiteral("CodigoFonteRecurso")),
        QStringList({ QStringLiteral("1500"), QStringLiteral("1700"), QStringLiteral("1701") }));
    // One zero value for each of the three records. It also guards the administration line: ficha
    // 13 has the classification of fichas 1 and 2, and their 2234.50 from December must not be
    // added to the month.
    EXPECT_EQ(dotacao.count(u"<ValorDotacao>0.00</ValorDotacao>"_qs), 3);
    // The one action of the month has its measure, so there is nothing to report. The
    // appropriation for action 2001 could not cause an entry either, since that check belongs to
    // the action file.
    EXPECT_TRUE(erros().isEmpty());
    // The counterpart of the initial budget test: without entries in the error list the flag stays
    // false.
    EXPECT_FALSE(gerador->ComErro);
}

// A month without additional credits: every file finds nothing and is removed at the end of the run.
TEST_F(RemessaOrcamento, MonthWithoutNewItemsLeavesNoFiles)
{
    // None of the rows was created in May. The credits of January and March lie before it, so this
    // run also shows that a month reports its own lines and does not gather those of the months
    // before.
    gera(QStringLiteral("05"));

    // Status 3 marks a file that found no records, with a line count of 1. The entries remain in
    // the list although the files themselves are removed, so the status is what tells a user that
    // the file was processed and was empty.
    EXPECT_EQ(statusArquivos(),
        QStringList({
            QStringLiteral("REMESSADOTACAO.XML 3 1"),
            QStringLiteral("REMESSAORGAO.XML 3 1"),
            QStringLiteral("REMESSAPROGRAMA.XML 3 1"),
            QStringLiteral("REMESSAACAOORCAMENTARIA.XML 3 1"),
            QStringLiteral("REMESSAUNIDADEORCAMENTARIA.XML 3 1"),
        }));
    // The check depends on all five files being empty: a single file with records would stay, as
    // in January, and keep the directory in place.
    EXPECT_FALSE(QDir(saida()).exists()); // created by the run and left empty
}
