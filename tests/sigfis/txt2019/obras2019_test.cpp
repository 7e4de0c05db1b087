/*
 * Generates the text files on public works, with their inspectors, measurements and contracts, for
 * January and March and compares them with records assembled from the expected fields. The fixture
 * loads the rows before the test, which sets a screen filter, runs both months and then reads the
 * files of each. The date on which a work was registered decides its month, and the rows that hang
 * on the work follow it. Database 2 repeats the numbers of database 1 with other contents, so a
 * join that leaves out DB would bring in inspector F9 or contract 99/2026.
 */
#include "campos.h"
#include "txtteste.h"

namespace {

// Inspectors and two works of entity 1 registered in January 2026 (one with an inspector, a measurement taken in
// March and a contract), one registered in March; database 2 has look-alikes first.
const char *const obras = R"(
INSERT INTO CADFISCAL (PK_CADFISCAL, DB, CODIGO, NOME, CREA, CPF) VALUES (1, 2, 'F9', 'OUTRA BASE', '9', '9');
INSERT INTO CADFISCAL (PK_CADFISCAL, DB, CODIGO, NOME, CREA, CPF)
VALUES (2, 1, 'F1', 'Ana Engenheira', 'CREA-RJ 123', '123.456.789-09');
INSERT INTO CADOBRA (PK_CADOBRA, DB, SEQUENCIAL, EMPRESA, NUMERO, DATA, DESCRICAO, TIPO)
VALUES (1, 2, 1, 1, 'OB-1', '10.01.2026', 'OUTRA BASE', '26');
INSERT INTO CADOBRA (PK_CADOBRA, DB, SEQUENCIAL, EMPRESA, NUMERO, DATA, DESCRICAO, PRAZO, DTSITU, DATAINI, SITUACAO,
    VALOR, NUMLIC, JUSTIFICATIVA, CONTRATO, LOCALIZACAO, CEP, BAIRRO, FUNCAO, TIPO, UNIDADE, QUANT)
VALUES (2, 1, 1, 1, 'OB-1', '10.01.2026', 'Creche' || ASCII_CHAR(13) || ASCII_CHAR(10) || ' municipal', 180,
    '15.01.2026', '20.01.2026', ' 1 - Em andamento', 250000, '12/2026', 'Demanda', 'Sim', 'Rua A, 10', '20000-000',
    'Centro', '12.365.0002', '25 - Edificação', '05 - m2', 12.5);
INSERT INTO CADOBRA (PK_CADOBRA, DB, SEQUENCIAL, EMPRESA, NUMERO, DATA, SITUACAO, TIPO)
VALUES (3, 1, 2, 1, 'OB-2', '20.01.2026', 'A', '99');
INSERT INTO CADOBRA (PK_CADOBRA, DB, SEQUENCIAL, EMPRESA, NUMERO, DATA, TIPO)
VALUES (4, 1, 3, 1, 'OB-3', '05.03.2026', '32');
INSERT INTO CADOBRAFISCAL (PK_CADOBRAFISCAL, DB, NUMOBRA, NUMFISCAL, DTINI) VALUES (1, 2, 'OB-1', 'F9', '01.01.2026');
INSERT INTO CADOBRAFISCAL (PK_CADOBRAFISCAL, DB, NUMOBRA, NUMFISCAL, DTINI) VALUES (2, 1, 'OB-1', 'F1', '20.01.2026');
INSERT INTO CADOBRAMEDICAO (PK_CADOBRAMEDICAO, DB, NUMOBRA, MEDICAO, DTMED, VALOR) VALUES (1, 2, 'OB-1', '9', '31.03.2026', 9);
INSERT INTO CADOBRAMEDICAO (PK_CADOBRAMEDICAO, DB, NUMOBRA, MEDICAO, DTINI, DTFIM, DTMED, VALOR, NOTA, DTNOTA, NUMFISCAL1,
    CPF, NOME)
VALUES (2, 1, 'OB-1', '1', '01.03.2026', '31.03.2026', '31.03.2026', 1000, 'NF 10', '01.04.2026', 'F1',
    '123.456.789-09', 'Ana');
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CONTRATONUM) VALUES (1, 2, 1, '0000001', '99/2026');
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CONTRATONUM) VALUES (2, 1, 1, '0000001', '1/2026');
INSERT INTO CONTRATOS_OBRA (PK_CONTRATOS_OBRA, DB, CONTRATO, CODOBRA) VALUES (1, 2, '0000001', 1);
INSERT INTO CONTRATOS_OBRA (PK_CONTRATOS_OBRA, DB, CONTRATO, CODOBRA) VALUES (2, 1, '0000001', 1);
COMMIT;
)";

// The month names serve both to generate and to read back, so a run and its checks can't point to
// different folders.
const QString janeiro = QStringLiteral("01 - Janeiro");
const QString marco = QStringLiteral("03 - Março");
// Both months request the same five files; whether one is then written depends on the rows found
// for that month.
const QStringList arquivosObras { QStringLiteral("FISCAL.TXT"), QStringLiteral("OBRA.TXT"),
    QStringLiteral("OBRAFIS.TXT"), QStringLiteral("OBRAMED.TXT"), QStringLiteral("OBRACONTRATO.TXT") };

} // namespace

class Obras2019 : public TxtTeste
{
protected:
    void SetUp() override
    {
        // As the base set-up may stop at a fatal assertion and still return here, the check below
        // keeps the rows from being loaded on a fixture that is not ready.
        TxtTeste::SetUp();
        if (HasFatalFailure())
            return;
        // Decoded as UTF-8 because the literal holds accented text, such as the work type "25 -
        // Edificação".
        carrega(QString::fromUtf8(obras));
    }
};

// OB-1 and OB-2 were registered in January and OB-3 in March. Work numbers lose their hyphen, so
// OB-1 is written as OB1 in each file that names it. Amounts have two implied decimals and the
// quantity three: 250000 becomes 25000000, and 12.5 becomes 12500.
TEST_F(Obras2019, WorksOfTheMonthWithTheirInspectorsMeasurementsAndContracts)
{
    // Set before the first run so that both months are generated under the same value.
    txt2019->_FiltrosTela._CampoContrato = QStringLiteral("N");
    geraTxt(janeiro, arquivosObras);
    geraTxt(marco, arquivosObras);
    // The hyphen goes but the blank stays, so "CREA-RJ 123" becomes "CREARJ 123"; the tax number
    // keeps only its eleven digits.
    const QString fiscal
        = registros({ QStringLiteral("1001") + e(QStringLiteral("F1"), 10) + e(QStringLiteral("ANA ENGENHEIRA"), 50)
            + e(QStringLiteral("CREARJ 123"), 16) + e(QStringLiteral("12345678909"), 20) });
    EXPECT_EQ(txt(janeiro, QStringLiteral("Fiscal.txt")), fiscal);
    // Inspectors have no date in these rows and are not tied to a month, so March lists the same
    // one as January, even though F1 has no work registered in March.
    EXPECT_EQ(txt(marco, QStringLiteral("Fiscal.txt")), fiscal);
    // Type 25 gives 1 and 99 gives 8; the unit of measure's number, the quantity with three decimals; a situation
    // that begins with a letter, an empty unit and quantity give blanks.
    EXPECT_EQ(txt(janeiro, QStringLiteral("Obra.txt")),
        registros({
            QStringLiteral("1001") + e(QStringLiteral("OB1"), 10) + QStringLiteral("10012026")
                + e(QStringLiteral("CRECHE MUNICIPAL"), 255) + d(QStringLiteral("180"), 6) + QStringLiteral("15012026")
                + b(8) + QStringLiteral("2001202620012026") + QStringLiteral("1") + QStringLiteral("0000000025000000")
                + b(16) + e(QStringLiteral("122026"), 16) + b(9) + e(QStringLiteral("DEMANDA"), 255)
                + QStringLiteral("NS") + e(QStringLiteral("RUA A, 10"), 50) + QStringLiteral("20000000")
                + e(QStringLiteral("CENTRO"), 50) + e(QStringLiteral("12.36"), 6) + QStringLiteral("1 5")
                + QStringLiteral("0000000000012500"),
            QStringLiteral("1001") + e(QStringLiteral("OB2"), 10) + QStringLiteral("20012026") + b(255) + b(6) + b(32)
                + b(1) + QStringLiteral("0000000000000000") + b(16 + 16 + 9 + 255) + QStringLiteral("N")
                + b(1 + 50 + 8 + 50 + 6) + QStringLiteral("8") + b(2 + 16),
        }));
    // The inspector's start, 20.01.2026, follows the month 202601; no end date is stored, so that
    // field stays blank. OB-2 has no inspector and no record.
    EXPECT_EQ(txt(janeiro, QStringLiteral("ObraFis.txt")),
        registros({ QStringLiteral("1001") + e(QStringLiteral("OB1"), 10) + e(QStringLiteral("F1"), 10)
            + QStringLiteral("20260120012026") + b(8) }));
    // The measurement taken in March goes with the January files of its work.
    EXPECT_EQ(txt(janeiro, QStringLiteral("ObraMed.txt")),
        registros({ QStringLiteral("1001") + e(QStringLiteral("OB1"), 10) + e(QStringLiteral("1"), 10)
            + QStringLiteral("202601010320263103202631032026") + QStringLiteral("0000000000100000")
            + e(QStringLiteral("NF 10"), 20) + QStringLiteral("01042026") + e(QStringLiteral("F1"), 10) + b(10)
            + QStringLiteral("123.456.789") + e(QStringLiteral("ANA"), 100) }));
    // The contract is reached through CONTRATOS_OBRA, whose CODOBRA 1 is the SEQUENCIAL of OB-1
    // and not its number. The record then shows CONTRATONUM, "1/2026" without the slash, rather
    // than the code 0000001 that joins the tables. Both databases use that same code, so only DB
    // tells 1/2026 from 99/2026.
    EXPECT_EQ(txt(janeiro, QStringLiteral("ObraContrato.txt")),
        registros({ QStringLiteral("1001") + e(QStringLiteral("OB1"), 10) + e(QStringLiteral("12026"), 16)
            + QStringLiteral("202601") }));
    // OB-3, the only work registered in March, has no measurement, and the one taken in March
    // belongs to OB-1. With no record to write, there must be no file, not an empty one.
    EXPECT_FALSE(existeTxt(marco, QStringLiteral("ObraMed.txt")));
    // OB-3 has no inspector either, so the same holds for this file.
    EXPECT_FALSE(existeTxt(marco, QStringLiteral("ObraFis.txt")));
}
