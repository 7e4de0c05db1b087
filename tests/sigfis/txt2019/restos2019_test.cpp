/*
 * Runs the export of regularisations and of restos a pagar against a database filled by one SQL
 * script, and compares the text files produced with expected records. The script gives database 2
 * rows with the same keys as database 1 but other values, so a query that forgets to filter on DB
 * shows up as a wrong amount, code or extra record. The fixture loads the script before each test;
 * a test then generates files for a month and checks their contents, the dialogs shown and the
 * status list.
 */
#include "campos.h"
#include "txtteste.h"

namespace {

// A regularisation of March 2026 and restos a pagar of entity 1 cancelled and paid in March (the paid commitment
// reinforced in August); database 2 has look-alikes first.
const char *const restos = R"(
INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, ORIGEM, REG_ORIGEM, SEQ_CONCILIA, EMPRESA, DATALANC,
    CONTA_CONTABIL, TIPO, CONTA_CORRENTE, COMPETREG, DATAREG, DESCRICAO, VALOR, DATAREF)
VALUES (1, 2, 'C', 5, 99, 1, '01.03.2026', '9.9.9', '9', 'OUTRA', '28/02/2026', '05.03.2026', 'OUTRA BASE', 1, '31.03.2026');
INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, ORIGEM, REG_ORIGEM, SEQ_CONCILIA, EMPRESA, DATALANC,
    CONTA_CONTABIL, TIPO, CONTA_CORRENTE, COMPETREG, DATAREG, DESCRICAO, VALOR, DATAREF)
VALUES (2, 1, 'C', 5, 17, 1, '01.03.2026', '1.1.1.1.1.19.01', '2', '12345-6', '28/02/2026', '05.03.2026',
    'Tarifa bancária', 12.34, '31.03.2026');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (1, 2, '020100', '0909', 'OUTRA BASE');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (2, 1, '020100', '0201', 'GABINETE');
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (1, 1, '02', '01', 'CAMARA');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (1, 2, 20, 'OUTRA BASE');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (2, 1, 20, 'CREDOR');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CODLO, BALCO, RPROC) VALUES (1, 2, 5, 1, '020100', '32110000', 'S');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CODLO, BALCO, RPROC) VALUES (2, 2, 6, 1, '020100', '32110000', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CODLO, BALCO, RPROC) VALUES (3, 1, 5, 1, '020100', '32110000', 'S');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CODLO, BALCO, RPROC) VALUES (4, 1, 6, 1, '020100', '32110000', 'N');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CODLO_ANT, ANO_RESTO)
VALUES (1, 2, 50, '50', 5, 20, '10.03.2026', -999, '020100', 2025);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CODLO_ANT, ANO_RESTO)
VALUES (2, 2, 60, '60', 6, 20, '05.06.2025', 300, NULL, 2025);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CODLO_ANT, ANO_RESTO)
VALUES (3, 1, 50, '50', 5, 20, '10.03.2026', -100, '020100', 2025);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CODLO_ANT, ANO_RESTO)
VALUES (4, 1, 60, '60', 6, 20, '05.06.2025', 300, NULL, 2025);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CODLO_ANT, ANO_RESTO)
VALUES (5, 1, 70, '70', 5, 20, '11.03.2026', -10, '02AB01', 2024);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CODLO_ANT, ANO_RESTO)
VALUES (6, 1, 60, '60', 6, 20, '20.08.2025', 40, NULL, 2025);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR)
VALUES (1, 2, 60, '60', 1, '15.03.2026', 999);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR)
VALUES (2, 1, 60, '60', 1, '15.03.2026', 100);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR)
VALUES (3, 1, 60, '60', 2, '15.03.2026', 50);
-- A cancellation of an unprocessed rest and a payment of a processed one, each with database 2's look-alike first.
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CODLO_ANT, ANO_RESTO)
VALUES (7, 2, 80, '80', 6, 20, '12.03.2026', -888, '020100', 2025);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CODLO_ANT, ANO_RESTO)
VALUES (8, 1, 80, '80', 6, 20, '12.03.2026', -30, '020100', 2025);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CODLO_ANT, ANO_RESTO)
VALUES (9, 2, 90, '90', 5, 20, '05.06.2025', 200, NULL, 2025);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CODLO_ANT, ANO_RESTO)
VALUES (10, 1, 90, '90', 5, 20, '05.06.2025', 200, NULL, 2025);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR)
VALUES (4, 2, 90, '90', 1, '16.03.2026', 888);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR)
VALUES (5, 1, 90, '90', 1, '16.03.2026', 25);
-- The organ of the cancelled restos' previous location is database 2's only.
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (2, 2, '02', 'AB', 'OUTRA BASE');
COMMIT;
)";

// The month label is used both to generate the files and to find them again, so the two uses must
// match exactly, accent included.
const QString marco = QStringLiteral("03 - Março");

} // namespace

// Adds this script's rows to what the base fixture prepares. A changed row can affect both tests,
// because they share the same data.
class Restos2019 : public TxtTeste
{
protected:
    void SetUp() override
    {
        TxtTeste::SetUp();
        // A fatal assertion inside the base SetUp leaves that function but not this one. Without
        // this check the script would be loaded into a fixture that was not fully prepared.
        if (HasFatalFailure())
            return;
        // The script has accented text, so it is converted explicitly as UTF-8.
        carrega(QString::fromUtf8(restos));
    }
};

// Both databases hold a March regularisation with the same origin and entity. Sequence 17 and the
// amount 12.34 belong to database 1; 99 and 1 would mean that the other row was taken.
TEST_F(Restos2019, RegularisationsOfTheMonth)
{
    // Files are requested by upper-case names but read back, and listed in the status, as
    // Regulariza.txt, which matters where file names are case-sensitive. In the record the account
    // loses its dots, 1.1.1.1.1.19.01 becoming 111111901, the description is upper case without
    // accents, and 12.34 is written as 1234 cents.
    geraTxt(marco, { QStringLiteral("REGULARIZA.TXT") });
    // The year of the regularisation, the two-digit year and the sequence, the year and month of its date.
    EXPECT_EQ(txt(marco, QStringLiteral("Regulariza.txt")),
        registros({ QStringLiteral("20261001") + e(QStringLiteral("111111901"), 34) + QStringLiteral("20260202")
            + QStringLiteral("2802202605032026") + d(QStringLiteral("2617"), 8) + QStringLiteral("202603")
            + e(QStringLiteral("TARIFA BANCARIA"), 100) + QStringLiteral("0000000000001234")
            + e(QStringLiteral("12345-6"), 30) }));
    // Checked before the second run, so the warning expected further down can only come from
    // April.
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // A month without regularisations: the warning, no file, and the run goes on.
    geraTxt(QStringLiteral("04 - Abril"), { QStringLiteral("REGULARIZA.TXT"), QStringLiteral("RESTOSAP.TXT") });
    // The whole list is compared, so a second message, for instance from the restos file, would
    // fail the test as well.
    EXPECT_EQ(dialogs.texts(),
        QStringList { QStringLiteral("É necessário gerar as sequências de Regularização.\r"
                                     "Menu Lateral Módulo Contas >> Conciliação e Regularização") });
    EXPECT_FALSE(existeTxt(QStringLiteral("04 - Abril"), QStringLiteral("Regulariza.txt")));
    // Both names must be listed, in the order requested, even though the first produced no file.
    // The second entry shows that the warning did not end the run.
    EXPECT_EQ(statusTxt(), (QStringList { QStringLiteral("Regulariza.txt 3"), QStringLiteral("Restosap.txt 3") }));
}

TEST_F(Restos2019, CancellationsAndPaymentsOfRestos)
{
    // Composed commitment numbers: a previous location that is empty or no number does not stop the file.
    usaEmpenhoComposto();
    // Commitments 50, 70 and 80 have a previous location and come out as 10050, 0170 and 10080.
    // Commitments 60 and 90 have none and keep their plain numbers.
    geraTxt(marco, { QStringLiteral("RESTOSAP.TXT") });
    // Payments (P) come before cancellations (C), whose amounts stay negative. Commitment 60 was
    // paid 100 and 50 on the same day, which makes one record of 15000 cents. Its August
    // reinforcement is a second DESPES row with the same number, so a plain join would count the
    // payments twice and give 30000. Commitment 70 has the previous location 02AB01, whose organ
    // AB exists in database 2 alone: its record is still written, with its own year 2024 but
    // without the codes 02010201 that the others carry.
    EXPECT_EQ(txt(marco, QStringLiteral("Restosap.txt")),
        registros({
            QStringLiteral("10012025") + d(QStringLiteral("60"), 10) + QStringLiteral("02010201")
                + QStringLiteral("15032026202603P") + QStringLiteral("0000000000000000")
                + QStringLiteral("0000000000015000"),
            QStringLiteral("10012025") + d(QStringLiteral("90"), 10) + QStringLiteral("02010201")
                + QStringLiteral("16032026202603P") + QStringLiteral("0000000000002500")
                + QStringLiteral("0000000000000000"),
            QStringLiteral("10012025") + d(QStringLiteral("10050"), 10) + QStringLiteral("02010201")
                + QStringLiteral("10032026202603C") + QStringLiteral("-000000000010000")
                + QStringLiteral("0000000000000000"),
            QStringLiteral("10012025") + d(QStringLiteral("10080"), 10) + QStringLiteral("02010201")
                + QStringLiteral("12032026202603C") + QStringLiteral("0000000000000000")
                + QStringLiteral("-000000000003000"),
            QStringLiteral("10012024") + d(QStringLiteral("0170"), 10) + b(8) + QStringLiteral("11032026202603C")
                + QStringLiteral("-000000000001000") + QStringLiteral("0000000000000000"),
        }));
}
