/*
 * Generates the text files for contracts, rescissions and amendments of March 2026 from a fixed
 * set of rows, then checks their exact contents, the sent flags left in the database and the
 * messages given on failure. The fixture loads the rows before each test, and the generator reads
 * them and marks what it wrote in ENVIOU_KAVO, so a second run in the same test sees what the
 * first one stored. The tests reach into a run through the progress callback, which can observe
 * the connection or throw, and through a commit whose answer is lost. Flags, session variables and
 * triggers are read through the connection in core::dm(), so closing and reopening it is part of
 * some tests.
 */
#include "campos.h"
#include "txtteste.h"

#include "frozencommit.h"

#include "core/data/basedados.h"
#include "platform/db/error.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace {

// Contracts of entity 1 signed in March 2026 with their budget (a commitment, an allocation, none), a rescission,
// an amendment and an apostille; database 2 has look-alikes first.
const char *const contratos = R"(
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (1, 2, 20, 'OUTRA BASE', '99999999999');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (2, 1, 20, 'Construtora Ltda', '11.222.333/0001-81');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (3, 1, 21, 'José', '123.456.789-09');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (1, 2, '020100', '0909', 'OUTRA BASE');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (2, 1, '020100', '0201', 'GABINETE');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (4, 2, '020200', '0999', 'OUTRA BASE');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (3, 1, '020200', NULL, 'OBRAS');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (1, 2, '2001', 'OUTRA BASE', '1');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (2, 1, '2001', 'MANUTENÇÃO', '2');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (4, 2, '1001', 'OUTRA BASE', '1');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (3, 1, '1001', 'CRECHE', '9');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO, EXTRA)
VALUES (1, 2, 1, 1, '09', '09', '09', '020100', '99', '999', '0009', '2001', '9.9.99.99.00', '0900', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO, EXTRA)
VALUES (2, 1, 1, 1, '02', '01', '01', '020100', '04', '122', '0001', '2001', '3.3.90.39.00', '0100', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO, EXTRA)
VALUES (4, 2, 2, 1, '09', '09', '09', '020200', '99', '999', '0009', '1001', '9.9.99.99.00', '0900', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO, EXTRA)
VALUES (3, 1, 2, 1, '02', '02', '02', '020200', '12', '361', '0002', '1001', '4.4.90.51.00', '0200', 'N');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CONTRATO)
VALUES (1, 2, 1, '1', 1, 20, '11.03.2026', 10, '0000001');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CONTRATO)
VALUES (2, 1, 1, '1', 1, 20, '11.03.2026', 10, '0000001');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CONTRATO)
VALUES (3, 1, 1, '1', 1, 20, '20.03.2026', 5, '0000001');
INSERT INTO CONTRATOS_DOTACAO (PK_CONTRATOS_DOTACAO, DB, CONTRATO, FICHA) VALUES (2, 2, '0000002', 1);
INSERT INTO CONTRATOS_DOTACAO (PK_CONTRATOS_DOTACAO, DB, CONTRATO, FICHA) VALUES (1, 1, '0000002', 2);
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CONTRATONUM, CODIF, DTASSI, VIGENI, VIGENF, DTPUBL, FUNDLEGAL,
    PROCLIC, OBJETO_COMPLETO, VALCON, TIPOCO, TIPOANU, NUMANU, DTANULA, DTPUBANU)
VALUES (1, 2, 1, '0000001', '9/2026', 20, '10.03.2026', '10.03.2026', '31.12.2026', '12.03.2026', 'LICITAÇÃO',
    '99/2026', 'OUTRA BASE', 1, '01', '2', '9/2026', '20.03.2026', '25.03.2026');
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CONTRATONUM, CODIF, DTASSI, VIGENI, VIGENF, DTPUBL, FUNDLEGAL,
    PROCLIC, OBJETO_COMPLETO, VALCON, TIPOCO, EXAME_PREVIO_ASSESSORIA)
VALUES (2, 1, 1, '0000001', '1/2026', 20, '10.03.2026', '10.03.2026', '31.12.2026', '12.03.2026', 'LICITAÇÃO',
    '12/2026', 'Construção da creche', 150000.50, '01', 'S');
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CONTRATONUM, CODIF, DTASSI, VIGENF, DTPUBL, FUNDLEGAL, MODALI,
    PROCLIC, OBJETO_COMPLETO, VALCON, TIPOCO, ENVIOU_KAVO)
VALUES (3, 1, NULL, '0000002', '2/2026', 20, '15.03.2026', '15.09.2026', '16.03.2026', ' DISPENSA', 'DISPENSA',
    '5/2026', 'Reforma', 8000, '02', '');
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CONTRATONUM, CODIF, DTASSI, DTPUBL, FUNDLEGAL, TIPOCO,
    ENVIOU_KAVO, TIPOANU, NUMANU, MOTIANU, DTANULA, DTPUBANU, VALMULTA, VEICANU, ARTIGO)
VALUES (4, 1, 1, '0000003', '3/2026', 21, '31.03.2026', '31.03.2026', 'INEXIGIBILIDADE', '3', 'N', '2', '1/2026',
    'Inexecução - parcial', '20.03.2026', '25.03.2026', 1000, 'DOM', 'Art. 78');
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CODIF, DTASSI, DTPUBL, ENVIOU_KAVO)
VALUES (5, 1, 1, '0000004', 20, '10.03.2026', '12.03.2026', 'S');
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CODIF, DTASSI, DTPUBL)
VALUES (6, 1, 1, '0000005', 20, '10.03.2026', NULL);
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CODIF, DTASSI, DTPUBL)
VALUES (7, 1, 1, '0000006', 20, '20.02.2026', '21.02.2026');
INSERT INTO CONTRATOS_PUBLICACOES (PK_CONTRATOS_PUBLICACOES, DB, CODIGO, CONTRATO, TIPO, DTPUB, VEICPUB)
VALUES (1, 2, 1, '0000001', 'C', '11.03.2026', '1');
INSERT INTO CONTRATOS_PUBLICACOES (PK_CONTRATOS_PUBLICACOES, DB, CODIGO, CONTRATO, TIPO, DTPUB, VEICPUB)
VALUES (2, 1, 3, '0000001', 'C', '13.03.2026', '1');
INSERT INTO CONTRATOS_PUBLICACOES (PK_CONTRATOS_PUBLICACOES, DB, CODIGO, CONTRATO, TIPO, DTPUB, VEICPUB)
VALUES (3, 1, 2, '0000001', 'C', '12.03.2026', '9');
INSERT INTO CONTRATOS_PUBLICACOES (PK_CONTRATOS_PUBLICACOES, DB, CODIGO, CONTRATO, TIPO, DTPUB, VEICPUB)
VALUES (4, 1, 4, '0000003', 'C', '31.03.2026', '4');
INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, CONTRATO, TERMO, DTLAN, DATAENCERRAMENTO, VALOR, DESCRICAO)
VALUES (1, 2, '0000001', '03/2026', '15.03.2026', '31.12.2027', 1, 'OUTRA BASE');
INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, CONTRATO, TERMO, DTLAN, DATAENCERRAMENTO, VALOR, DESCRICAO,
    FUNDLEGAL, EXAME_PREVIO_ASSESSORIA)
VALUES (2, 1, '0000001', '03/2026', '15.03.2026', '31.12.2027', 5000, 'Acréscimo de 25%', 'Art. 65, I', 'S');
INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, CONTRATO, TERMO, DTLAN, VALOR)
VALUES (3, 1, '0000001', '04/2026', '18.03.2026', 10);
INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, CONTRATO, TERMO, DTLAN)
VALUES (4, 1, '0000003', 'ABC', '22.03.2026');
INSERT INTO CONTRATOS_PUBLICACOES (PK_CONTRATOS_PUBLICACOES, DB, CODIGO, CONTRATO, TIPO, TERMO, DTLAN, DTPUB, VEICPUB)
VALUES (9, 1, 9, '0000003', 'A', 'ABC', '22.03.2026', '23.03.2026', '7');
INSERT INTO CONTRATOSAPOSTILAMENTO (PK_CONTRATOSAPOSTILAMENTO, DB, CONTRATO, TERMO, DTLAN, DESCRICAO)
VALUES (1, 1, '0000003', '5/2026', '20.03.2026', 'Reajuste');
INSERT INTO CONTRATOS_PUBLICACOES (PK_CONTRATOS_PUBLICACOES, DB, CODIGO, CONTRATO, TIPO, TERMO, DTLAN, DTPUB, VEICPUB)
VALUES (5, 2, 5, '0000001', 'A', '03/2026', '15.03.2026', '16.03.2026', '1');
INSERT INTO CONTRATOS_PUBLICACOES (PK_CONTRATOS_PUBLICACOES, DB, CODIGO, CONTRATO, TIPO, TERMO, DTLAN, DTPUB, VEICPUB)
VALUES (6, 1, 6, '0000001', 'A', '03/2026', '15.03.2026', '16.03.2026', '7');
INSERT INTO CONTRATOS_PUBLICACOES (PK_CONTRATOS_PUBLICACOES, DB, CODIGO, CONTRATO, TIPO, TERMO, DTLAN, DTPUB, VEICPUB)
VALUES (7, 1, 7, '0000001', 'A', '04/2026', '18.03.2026', NULL, '7');
INSERT INTO CONTRATOS_PUBLICACOES (PK_CONTRATOS_PUBLICACOES, DB, CODIGO, CONTRATO, TIPO, TERMO, DTLAN, DTPUB, VEICPUB)
VALUES (8, 1, 8, '0000003', 'P', '5/2026', '20.03.2026', '21.03.2026', '4');
-- Database 2's apostille of the same contract, term and date, its contract without entity and the apostille's
-- publication that comes first.
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CONTRATONUM, CODIF, DTASSI, DTPUBL)
VALUES (8, 2, NULL, '0000003', '8/2026', 20, '31.03.2026', '31.03.2026');
INSERT INTO CONTRATOSAPOSTILAMENTO (PK_CONTRATOSAPOSTILAMENTO, DB, CONTRATO, TERMO, DTLAN, DESCRICAO)
VALUES (2, 2, '0000003', '5/2026', '20.03.2026', 'OUTRA BASE');
INSERT INTO CONTRATOS_PUBLICACOES (PK_CONTRATOS_PUBLICACOES, DB, CODIGO, CONTRATO, TIPO, TERMO, DTLAN, DTPUB, VEICPUB)
VALUES (10, 2, 0, '0000003', 'P', '5/2026', '20.03.2026', '19.03.2026', '1');
COMMIT;
)";

// The month's label is also part of the output folder's name, "MENSAL (03 - Março)", which some
// tests build by hand.
const QString marco = QStringLiteral("03 - Março");

// Budget fields of the two classified contracts, as Contrato.txt writes them (body to action).
const QString orcamentoCompromisso = QStringLiteral("0201020100012 2001");
// Eighteen characters, read as 0202, 0202, 0002, 3 and " 1001": the unit's digits twice, program
// 0002, the activity's kind and activity 1001. The unit 020200 has a null CODAUDESP, yet its
// digits are still filled in, and the stored TIPO 9 comes out as 3, while TIPO 2 of activity 2001
// stays 2.
const QString orcamentoDotacao = QStringLiteral("0202020200023 1001");

// Turns a query's result into one string for each row, columns joined by a space, in the order the
// server returns them. Expected lists therefore depend on that order.
QStringList linhasDe(const QString &sql)
{
    QStringList linhas;
    for (const platform::db::Row &linha : core::dm()->Conexao.select(sql)) {
        QStringList colunas;
        // A null becomes "-" while an empty text stays empty, so the tests can tell the two apart.
        // Trimming drops the padding of fixed-width columns.
        for (const platform::data::Value &valor : linha)
            colunas << (valor.isNull() ? QStringLiteral("-") : valor.toString().trimmed());
        linhas << colunas.join(u' ');
    }
    return linhas;
}

// Reads the session variable that names the tables left out of the log. The variable belongs to
// one connection, so it has to be read through the same one the generator uses. A variable that
// was set back to empty text gives "", but one never set in this session is null and gives "-".
QString exclusaoDoLog()
{
    return linhasDe(QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', 'SESSION_EXCEPT_TABLES') FROM RDB$DATABASE"))
        .join(QString());
}

} // namespace

// Each test starts from the rows of the script above, loaded on top of what the base fixture
// prepares.
class Contratos2019 : public TxtTeste
{
protected:
    void SetUp() override
    {
        TxtTeste::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // script would run against a setup that failed.
        if (HasFatalFailure())
            return;
        // Four contracts of database 1 are there to test the selection: 0000004 is already flagged
        // S, 0000005 has no publication date and 0000006 was signed in February, so none of them
        // is written, while 0000002 has a null EMPRESA and still is. The flags of the three
        // contracts written are null, empty and N, which must count as not sent alike.
        carrega(QString::fromUtf8(contratos));
    }
    // Asks for the three files in one run. They are requested in capitals, while the files on disk
    // are named Contrato.txt, ResCont.txt and AdCont.txt.
    void geraContratos()
    {
        geraTxt(marco, { QStringLiteral("CONTRATO.TXT"), QStringLiteral("RESCONT.TXT"), QStringLiteral("ADCONT.TXT") });
    }
    // Lists the flag of each contract (C), amendment (A) and apostille (P) of both databases, for
    // example "C 1 0000001 S" or "A 2 03/2026 -". The flag comes last and no other column begins
    // with S, so filtering by " S" gives the sent ones.
    QStringList enviados()
    {
        return linhasDe(QStringLiteral("SELECT 'C', DB, CODIGO, ENVIOU_KAVO FROM CONTRATOS UNION ALL"
                                       " SELECT 'A', DB, TERMO, ENVIOU_KAVO FROM CONTRATOSADITAMENTO UNION ALL"
                                       " SELECT 'P', DB, TERMO, ENVIOU_KAVO FROM CONTRATOSAPOSTILAMENTO"));
    }
};

// Compares whole records, so a field that is one character too wide shifts the rest and fails.
// Amounts are cents in 16 digits: 150000.50 becomes 0000000015000050. Vehicle code 9 gives the DJE
// text, 4 the newspaper and 7 DOM; contract 0000001 has publications on the 13th with code 1 and
// on the 12th with code 9, and the one of the 12th is used. Term 03/2026 is written as 3, and
// apostille 5/2026 as 5APOST.
TEST_F(Contratos2019, ContractsRescissionsAndAmendmentsSentOnce)
{
    geraContratos();
    // The first publication of the contract's own database gives the vehicle; a licitation gives its process and
    // "S", a waiver its process number and "S" at the end; a contract without commitment takes its allocation's
    // budget, one without either leaves the budget blank.
    EXPECT_EQ(txt(marco, QStringLiteral("Contrato.txt")),
        registros({
            QStringLiteral("1001") + e(QStringLiteral("12/2026"), 36) + e(QStringLiteral("0000001"), 16)
                + QStringLiteral(" 1") + e(QStringLiteral("CONSTRUCAO DA CRECHE"), 400) + QStringLiteral("2")
                + QStringLiteral("11222333000181") + e(QStringLiteral("CONSTRUTORA LTDA"), 50)
                + QStringLiteral("1003202631122026") + e(QStringLiteral("DJE (DIARIO DA JUSTICA ELETRONICO)"), 50)
                + QStringLiteral("12032026") + QStringLiteral("0000000015000050") + QStringLiteral("202603") + b(30)
                + QStringLiteral("10032026") + b(16) + orcamentoCompromisso + QStringLiteral("133903900")
                + QStringLiteral("0100") + QStringLiteral("202604 122N01SN"),
            QStringLiteral("1001") + b(36) + e(QStringLiteral("0000002"), 16) + QStringLiteral(" 1")
                + e(QStringLiteral("REFORMA"), 400) + QStringLiteral("2") + QStringLiteral("11222333000181")
                + e(QStringLiteral("CONSTRUTORA LTDA"), 50) + QStringLiteral("1503202615092026") + b(50) + b(8)
                + QStringLiteral("0000000000800000") + QStringLiteral("202603") + b(30) + b(8)
                + e(QStringLiteral("5/2026"), 16) + orcamentoDotacao + QStringLiteral("244905100")
                + QStringLiteral("0200") + QStringLiteral("202612 361N02NS"),
            QStringLiteral("1001") + b(36) + e(QStringLiteral("0000003"), 16) + QStringLiteral(" 1") + b(400)
                + QStringLiteral("1") + e(QStringLiteral("12345678909"), 14) + e(QStringLiteral("JOSE"), 50)
                + QStringLiteral("31032026") + b(8)
                + e(QStringLiteral("JORNAL DE GRANDE CIRCULACAO REGIONALMUNICIPAL"), 50) + QStringLiteral("31032026")
                + QStringLiteral("0000000000000000") + QStringLiteral("202603") + b(30) + b(8) + b(16) + b(18)
                + QStringLiteral("2") + b(12) + QStringLiteral("2026") + b(6) + QStringLiteral("N 3NN"),
        }));
    // The date of the rescission, 20.03.2026, fills two fields and its publication date the third.
    // The fine of 1000 becomes 100000 cents, and "2026032" is year 2026, month 03 and the stored
    // TIPOANU 2. In the reason, accents are dropped and " - " shrinks to a single space. Database
    // 2's contract 0000001 also has a rescission in March, which must not appear.
    EXPECT_EQ(txt(marco, QStringLiteral("ResCont.txt")),
        registros({ QStringLiteral("1001") + e(QStringLiteral("0000003"), 16) + e(QStringLiteral("1/2026"), 16)
            + e(QStringLiteral("INEXECUCAO PARCIAL"), 50) + QStringLiteral("200320262003202625032026")
            + QStringLiteral("0000000000100000") + QStringLiteral("0000000000000000") + QStringLiteral("2026032")
            + e(QStringLiteral("ART. 78"), 50) + e(QStringLiteral("DOM"), 50) }));
    // A term without a publication of its own is left out; a term number that is no number is written as it is; an
    // apostille's term number ends in APOST; a contract without budget leaves it blank.
    EXPECT_EQ(txt(marco, QStringLiteral("AdCont.txt")),
        registros({
            QStringLiteral("1001") + e(QStringLiteral("0000001"), 26) + e(QStringLiteral("3"), 16)
                + e(QStringLiteral("ACRESCIMO DE 25%"), 50) + b(50) + QStringLiteral("1503202631122027")
                + e(QStringLiteral("DOM"), 50) + QStringLiteral("16032026") + QStringLiteral("0000000000500000")
                + b(120) + QStringLiteral("20260315032026") + QStringLiteral("020102010001") + QStringLiteral("22001")
                + e(QStringLiteral("ART. 65, I"), 50) + QStringLiteral("12026") + e(QStringLiteral("00"), 4)
                + QStringLiteral("0433903900") + e(QStringLiteral("122"), 4),
            QStringLiteral("1001") + e(QStringLiteral("0000003"), 26) + e(QStringLiteral("ABC"), 16) + b(100)
                + QStringLiteral("22032026") + b(8) + e(QStringLiteral("DOM"), 50) + QStringLiteral("23032026")
                + QStringLiteral("0000000000000000") + b(120) + QStringLiteral("20260322032026") + b(17) + b(50)
                + QStringLiteral("22026") + e(QStringLiteral("00"), 4) + b(2 + 8 + 4),
            QStringLiteral("1001") + e(QStringLiteral("0000003"), 26) + e(QStringLiteral("5APOST"), 16)
                + e(QStringLiteral("REAJUSTE"), 50) + b(50) + QStringLiteral("20032026") + b(8)
                + e(QStringLiteral("JORNAL DE GRANDE CIRCULACAO REGIONALMUNICIPAL"), 50) + QStringLiteral("21032026")
                + QStringLiteral("0000000000000000") + b(120) + QStringLiteral("20260320032026") + b(17) + b(50)
                + QStringLiteral("22026") + e(QStringLiteral("00"), 4) + b(2 + 8 + 4),
        }));
    // What was written is flagged as sent, in its own database only.
    EXPECT_EQ(enviados(),
        (QStringList { QStringLiteral("C 2 0000001 -"), QStringLiteral("C 1 0000001 S"),
            QStringLiteral("C 1 0000002 S"), QStringLiteral("C 1 0000003 S"), QStringLiteral("C 1 0000004 S"),
            QStringLiteral("C 1 0000005 -"), QStringLiteral("C 1 0000006 -"), QStringLiteral("C 2 0000003 -"),
            QStringLiteral("A 2 03/2026 -"), QStringLiteral("A 1 03/2026 S"), QStringLiteral("A 1 04/2026 -"),
            QStringLiteral("A 1 ABC S"), QStringLiteral("P 1 5/2026 S"), QStringLiteral("P 2 5/2026 -") }));
    // Equal to empty text, not "-": the run did set the variable on this session and then cleared
    // it.
    EXPECT_EQ(exclusaoDoLog(), QString());

    // The same month again: nothing new to send; the rescission is written every time.
    geraContratos();
    // The first run left Contrato.txt and AdCont.txt in the folder, so by now they must be gone,
    // not merely left unwritten; an old file could otherwise be taken for this run's result.
    EXPECT_FALSE(existeTxt(marco, QStringLiteral("Contrato.txt")));
    EXPECT_FALSE(existeTxt(marco, QStringLiteral("AdCont.txt")));
    // Contract 0000003 is flagged as sent by now, yet its rescission is still written, so the flag
    // of CONTRATOS must not filter this file.
    EXPECT_TRUE(existeTxt(marco, QStringLiteral("ResCont.txt")));
    // A written file has a second number equal to its records, here one rescission. The two files
    // with nothing to write end in 3 and have no count.
    EXPECT_EQ(statusTxt(),
        (QStringList {
            QStringLiteral("Contrato.txt 3"), QStringLiteral("ResCont.txt 1 1"), QStringLiteral("AdCont.txt 3") }));
}

TEST_F(Contratos2019, TheRunReadsInOneReadOnlyTransactionAndTheFlagsCommitInTheirOwn)
{
    // Collects the open reads seen at every progress call of the run, across the three files. A
    // transaction opened anew for each file would add more than one entry.
    QSet<QString> vistas;
    vista.aoProgresso = [&] {
        // Kept in a named list because both iterators given to the set must come from the same
        // object.
        const QStringList abertas = leiturasAbertas();
        vistas.unite(QSet<QString>(abertas.begin(), abertas.end()));
    };
    geraContratos();
    // The callback holds a reference to a local variable, so it is removed before that variable
    // goes out of scope.
    vista.aoProgresso = nullptr;

    // Exactly one also fails when the callback never ran, since the set would then be empty.
    EXPECT_EQ(vistas.size(), 1) << QStringList(vistas.values()).join(u' ').toStdString();
    EXPECT_TRUE(leiturasAbertas().isEmpty());
    // Seven are four contracts, amendments 03/2026 and ABC, and apostille 5/2026. Contract 0000004
    // was flagged by the script, so the run itself sets six.
    EXPECT_EQ(enviados().filter(QStringLiteral(" S")).size(), 7) << enviados().join(u'\n').toStdString();
}

TEST_F(Contratos2019, AFailedFileSetsNoFlagAndEndsTheLogExclusion)
{
    // One way for a file to fail, with the log exclusion expected while it is being written.
    struct Caso
    {
        const char *arquivo;
        // The tables that receive the file's flags, joined by semicolons. AdCont.txt marks both
        // amendments and apostilles, so it names two.
        const char *exclusao;
        int falhaNaChamada; // the record loop's move that fails; 0: the file cannot be saved
    };
    const QString pasta = saida() + QStringLiteral("MENSAL (03 - Março)/");
    for (const Caso &caso : {
             Caso { "Contrato.txt", "CONTRATOS", 2 },
             Caso { "AdCont.txt", "CONTRATOSADITAMENTO;CONTRATOSAPOSTILAMENTO", 2 },
             Caso { "Contrato.txt", "CONTRATOS", 0 },
         }) {
        const QString arquivo = QString::fromLatin1(caso.arquivo);
        SCOPED_TRACE(arquivo.toStdString() + " " + std::to_string(caso.falhaNaChamada));
        // Clears a folder that stands where the file should go, so that the first two cases fail
        // at the chosen record and not on saving. Nothing happens when there is no such folder.
        QDir(pasta + arquivo).removeRecursively();
        if (caso.falhaNaChamada == 0) {
            ASSERT_TRUE(QDir().mkpath(pasta + arquivo)); // a folder in the file's place
        }
        int chamadas = 0;
        QString exclusaoDurante;
        vista.aoProgresso = [&] {
            // Read before the throw, so the value of the failing call is kept too. Without it, the
            // empty value checked after the run would also pass if the exclusion had never been
            // set.
            exclusaoDurante = exclusaoDoLog();
            // The counter is 1 at the first call, so the value 2 fails at the second one and 0
            // never matches, which leaves the third case to fail on saving.
            if (++chamadas == caso.falhaNaChamada)
                throw std::runtime_error("falha no meio do arquivo");
        };
        // The base class is expected because the cases fail in different ways: the callback throws
        // a runtime_error, and the save throws an error of its own.
        EXPECT_THROW(geraTxt(marco, { arquivo.toUpper() }), std::exception);
        vista.aoProgresso = nullptr;

        EXPECT_EQ(exclusaoDurante, QString::fromLatin1(caso.exclusao));
        EXPECT_EQ(exclusaoDoLog(), QString());
        // Asks for a regular file and not just for existence, since in the last case a folder with
        // that name is there on purpose.
        EXPECT_FALSE(QFileInfo(pasta + arquivo).isFile());
        // The one flag left is that of contract 0000004, which the script stores as S. A second
        // one would mean that a record of the failed file was marked.
        EXPECT_TRUE(enviados().filter(QStringLiteral(" S")).size() == 1) << enviados().join(u'\n').toStdString();
    }
    // The last case leaves its folder behind, and it would block any later writing of Contrato.txt
    // in this output folder.
    QDir(pasta + QStringLiteral("Contrato.txt")).removeRecursively();
}

// The commit of the contracts' sent marks loses its answer after Contrato.txt was written whole: the file stays
// delivered and nothing of it is kept as incomplete; the marks are read again where the server answers (stored:
// nothing to tell; not stored: said so, and the next run writes the contracts again), and while it does not the
// list says they may have been stored and where to check them.
TEST_F(Contratos2019, ALostAnswerToTheSentMarksCommitLeavesTheDeliveredFileAndTellsWhatMayHaveBeenStored)
{
    using Answer = testsupport::LostCommitAnswer::Answer;
    const QString pasta = saida() + QStringLiteral("MENSAL (03 - Março)/");
    // Contract 0000004 is among them because each case first clears the flags, including the S it
    // was loaded with.
    const QStringList marcados { QStringLiteral("C 1 0000001 S"), QStringLiteral("C 1 0000002 S"),
        QStringLiteral("C 1 0000003 S"), QStringLiteral("C 1 0000004 S") };
    const QString naoGravadas
        = QStringLiteral("0 | Contrato.txt | VAZIO | As marcas de envio dos registros de Contrato.txt "
                         "não foram gravadas: o servidor deixou de responder antes de "
                         "confirmá-las.");
    const QString incertas
        = QStringLiteral("0 | Contrato.txt | VAZIO | As marcas de envio dos registros de Contrato.txt "
                         "podem ter sido gravadas: o servidor deixou de responder antes de "
                         "confirmá-las.");
    const struct
    {
        const char *nome;
        Answer resposta;
        // Whether the server stays out of reach after the lost answer, so that the marks cannot be
        // read again during the run.
        bool servidorLonge;
        QStringList erros;
        // What the database really holds afterwards. In the last case the marks are stored
        // although the run could only say that they may be.
        QStringList enviadosDepois;
    } casos[] {
        { "stored", Answer::StoredThenLost, false, {}, marcados },
        { "not stored", Answer::LostUnstored, false, { naoGravadas }, {} },
        { "server still away", Answer::StoredThenLost, true, { incertas }, marcados },
    };
    auto &conexao = core::dm()->Conexao;
    // Keeps the connection's own handler, since one case replaces it with one that throws.
    const auto conecta = conexao.BeforeConnect;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The previous case may have stored its marks, and then there would be nothing to write.
        // With the flags null, four contracts are due: 0000001 to 0000004.
        conexao.ExecSQL(QStringLiteral("UPDATE CONTRATOS SET ENVIOU_KAVO = NULL WHERE 1 = 1"));
        // Removes the previous case's file, so the one checked below must come from this run.
        QFile::remove(pasta + QStringLiteral("Contrato.txt"));
        {
            // Away: the attachment is gone and a new one is refused.
            testsupport::LostCommitAnswer perdida(caso.resposta, [&] {
                if (!caso.servidorLonge)
                    return;
                // Closing alone would not be enough, because the run could simply connect again.
                // The handler makes that attempt fail with a network error, as an unreachable host
                // would.
                conexao.Close();
                conexao.BeforeConnect = [](Intercept::FireDAC::TFDConnection &) {
                    throw platform::db::Error(QStringLiteral("Unable to complete network request to host"),
                        { platform::db::errorcodes::networkError });
                };
            });
            geraTxt(marco, { QStringLiteral("CONTRATO.TXT") });
            // The marks must be stored in one commit. The interception ends with this block,
            // before the checks below use the connection.
            EXPECT_EQ(perdida.commits(), 1);
        }
        // Put back before opening, or the handler that throws would refuse this connection as
        // well.
        conexao.BeforeConnect = conecta;
        conexao.Open();

        EXPECT_TRUE(txt(marco, QStringLiteral("Contrato.txt")).startsWith(QStringLiteral("1001")));
        EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("Contrato.txt.incompleto")));
        // The file counts as written, with four records, even though the answer to its marks was
        // lost.
        EXPECT_EQ(
            statusTxt().filter(QStringLiteral("Contrato.txt")), QStringList { QStringLiteral("Contrato.txt 1 4") });
        EXPECT_EQ(errosTxt(), caso.erros);
        EXPECT_EQ(enviados().filter(QStringLiteral(" S")), caso.enviadosDepois);
        // Looks for the table name instead of comparing with empty text: where the connection was
        // closed, the new session has never set the variable and it reads "-".
        EXPECT_FALSE(exclusaoDoLog().contains(QStringLiteral("CONTRATOS")));
    }
}

// The server refuses the commit of the contracts' sent marks outright: Contrato.txt was written whole, so it stays
// delivered and nothing of it is kept as incomplete; the list says the marks were not stored and the next run
// writes the same contracts again.
TEST_F(Contratos2019, ARefusedSentMarksCommitLeavesTheDeliveredFileAndTheContractsGoAgain)
{
    const QString pasta = saida() + QStringLiteral("MENSAL (03 - Março)/");
    // Refused at the commit of a transaction that marked a contract as sent, not at the update.
    carrega(QStringLiteral("CREATE EXCEPTION E_MARCAS 'marcas recusadas';\n"
                           "SET TERM ^ ;\n"
                           "CREATE TRIGGER CONTRATOS_MARCA_AU FOR CONTRATOS AFTER UPDATE AS BEGIN"
                           " IF (NEW.ENVIOU_KAVO = 'S') THEN RDB$SET_CONTEXT('USER_TRANSACTION', 'MARCOU', '1'); END^\n"
                           "CREATE TRIGGER MARCAS_RECUSADAS ON TRANSACTION COMMIT AS BEGIN"
                           " IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MARCOU') = '1') THEN EXCEPTION E_MARCAS; END^\n"
                           "SET TERM ; ^\n"));
    // A connection reads the database's commit triggers when it attaches.
    const auto reconecta = [] {
        // Closing and opening again gives a new attachment, which loads the commit triggers as
        // they are now.
        core::dm()->Conexao.Close();
        core::dm()->Conexao.Open();
    };
    // The two triggers work together: updating a contract to S sets MARCOU for that transaction
    // only, and the commit trigger raises the exception when it finds it. Transactions that mark
    // nothing still commit. SET TERM changes the terminator to ^ so that the semicolons inside the
    // trigger bodies do not end the statements early.
    reconecta();
    geraTxt(marco, { QStringLiteral("CONTRATO.TXT") });
    // Kept to compare with the next run, which must produce the same text.
    const QString escrito = txt(marco, QStringLiteral("Contrato.txt"));
    EXPECT_TRUE(escrito.startsWith(QStringLiteral("1001")));
    EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("Contrato.txt.incompleto")));
    // Three records, not four: the flags were not cleared here, so contract 0000004 keeps its S
    // from the script and is not written.
    EXPECT_EQ(statusTxt().filter(QStringLiteral("Contrato.txt")), QStringList { QStringLiteral("Contrato.txt 1 3") });
    EXPECT_EQ(errosTxt(),
        QStringList { QStringLiteral("0 | Contrato.txt | VAZIO | As marcas de envio dos registros de Contrato.txt "
                                     "não foram gravadas: o banco de dados recusou a gravação.") });
    // The message in the list is general; the server's own text, here that of the exception
    // E_MARCAS, must be found in the SOLUCAO column so the user can see why the marks were
    // refused.
    platform::data::Dataset &lista = txt2019->cdsXML_Erros();
    lista.first();
    EXPECT_TRUE(lista.fieldByName(QStringLiteral("SOLUCAO")).asString().contains(QStringLiteral("marcas recusadas")))
        << lista.fieldByName(QStringLiteral("SOLUCAO")).asString().toStdString();
    // The S loaded by the script is the only one left, so the refused transaction marked none of
    // the three contracts it wrote.
    EXPECT_EQ(enviados().filter(QStringLiteral("C 1 ")).filter(QStringLiteral(" S")),
        QStringList { QStringLiteral("C 1 0000004 S") });
    EXPECT_FALSE(exclusaoDoLog().contains(QStringLiteral("CONTRATOS")));

    // Once the server takes the marks, the next run writes the same contracts and marks them.
    carrega(QStringLiteral("DROP TRIGGER MARCAS_RECUSADAS;\n"));
    // Needed again after the drop, as the open connection still has the commit trigger loaded. The
    // update trigger stays in place, but setting MARCOU has no effect once nothing checks it.
    reconecta();
    // Without this, the comparison below could pass on the file of the refused run.
    QFile::remove(pasta + QStringLiteral("Contrato.txt"));
    geraTxt(marco, { QStringLiteral("CONTRATO.TXT") });
    EXPECT_EQ(txt(marco, QStringLiteral("Contrato.txt")), escrito);
    EXPECT_EQ(errosTxt(), QStringList());
    // The three contracts just written plus 0000004, which had its flag from the start.
    EXPECT_EQ(enviados().filter(QStringLiteral("C 1 ")).filter(QStringLiteral(" S")).size(), 4)
        << enviados().join(u'\n').toStdString();
}

// The contract's own number instead of its code: each file's number field; the amendment's contract is that of its
// own database.
TEST_F(Contratos2019, TheContractsOwnNumberWhenChosen)
{
    // Has to be set before the run, which takes from it which of the contract's two identifiers to
    // write.
    txt2019->_FiltrosTela._CampoContrato = QStringLiteral("N");
    geraContratos();
    // Cuts one fixed-width field out of each record. Positions count from 1, while mid() counts
    // from 0, hence the subtraction. The empty piece after the last line break is skipped so that
    // it does not add a blank value.
    const auto campo = [this](const char *arquivo, int posicao, int largura) {
        QStringList valores;
        for (const QString &linha :
            txt(marco, QString::fromLatin1(arquivo)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            valores << linha.mid(posicao - 1, largura).trimmed();
        return valores;
    };
    // The number starts at 41 because 4 characters of "1001" and a 36-character process field come
    // before it.
    EXPECT_EQ(campo("Contrato.txt", 41, 16),
        (QStringList { QStringLiteral("1/2026"), QStringLiteral("2/2026"), QStringLiteral("3/2026") }));
    EXPECT_EQ(campo("ResCont.txt", 5, 16), QStringList { QStringLiteral("3/2026") });
    // 3/2026 appears twice because amendment ABC and apostille 5/2026 belong to the same contract.
    // Database 2 has the same codes with the numbers 9/2026 and 8/2026, so a contract looked up by
    // code alone could show one of those instead.
    EXPECT_EQ(campo("AdCont.txt", 5, 26),
        (QStringList { QStringLiteral("1/2026"), QStringLiteral("3/2026"), QStringLiteral("3/2026") }));
}
