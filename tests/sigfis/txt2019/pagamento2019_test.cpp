/*
 * Generates the March payment and withholding files of one entity and compares them with exact
 * records, along with the errors and the status line of the run. The fixture loads commitments,
 * bank accounts, apportionments, payment orders and withholdings, and writes a court chart that
 * knows a single plan code. Two helpers build the expected lines, so that a test states only what
 * differs between records. Commitments with two rows and look-alike rows in database 2 are there
 * to change sums, dates or accounts as soon as a query joins on too few columns.
 */
#include "campos.h"
#include "txtteste.h"

namespace {

// One commitment of entity 1 paid in March from four bank accounts (the deduction's account last entered, 40,00
// not counted), twice on the 10th and once on the 20th; a second commitment settled by deductions only on the
// 25th; a third whose order kept a cheque; a 'DA' commitment that returns part of the first, paid on the 15th.
// Withholdings of the first on two accounts. The first two commitments have a second row (the second on another
// allocation): payments and withholdings are those of the first row. Database 2 has look-alikes first.
const char *const pagamentos = R"(
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (1, 2, '020100', '0909', 'OUTRA BASE');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (2, 1, '020100', '0201', 'GABINETE');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FONCODIGO, EXTRA)
VALUES (1, 2, 1, 1, '02', '01', '01', '020100', '0900', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FONCODIGO, EXTRA)
VALUES (2, 1, 1, 1, '02', '01', '01', '020100', '0100', 'N');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (1, 2, 10, 'OUTRA BASE', '12345678900');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (2, 1, 10, 'Papelaria Ltda', '11.222.333/0001-81');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM) VALUES (1, 2, 1, '1234567', 1, 10, '05.02.2025', 'OR', 999);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM) VALUES (2, 1, 1, '1234567', 1, 10, '05.02.2026', 'OR', 5000);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM) VALUES (3, 1, 2, '2', 1, 10, '06.03.2026', 'OR', 50);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM) VALUES (4, 1, 3, '3', 1, 10, '06.03.2026', 'OR', 80);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FONCODIGO, EXTRA)
VALUES (3, 1, 2, 1, '02', '03', '01', '020100', '0300', 'N');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM) VALUES (5, 1, 1, '1234567', 1, 10, '20.02.2026', 'OR', 700);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM) VALUES (6, 1, 2, '2', 2, 10, '07.03.2026', 'OR', 20);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM) VALUES (7, 1, 4, 1, '4', 1, 10, '15.03.2026', 'DA', -100);

INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, BANCO, AGENCIA, RECUR) VALUES (1, 1, 1, '0001', '001', '1234-5', 'LIVRE');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, BANCO, AGENCIA, RECUR) VALUES (2, 1, 1, '0002', '104', '0.77', 'SAUDE');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, BANCO, AGENCIA, RECUR) VALUES (3, 1, 1, '0003', '237', '9', 'OBRAS');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, BALCO_KAVO, FONCODIGO, DESCRICAO) VALUES (1, 1, '0001', '1', '111110601', '0100', 'MOVIMENTO');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, BALCO_KAVO, FONCODIGO, DESCRICAO) VALUES (2, 1, '0002', '1', '111110602', NULL, 'SAUDE');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, BALCO_KAVO, FONCODIGO, DESCRICAO) VALUES (3, 1, '0003', '1', '111110603', '0300', 'OBRAS');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, BALCO_KAVO, FONCODIGO, DESCRICAO) VALUES (4, 2, '0009', '1', '111110601', '0100', 'OUTRA BASE');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, CODIGO_KAVO) VALUES (1, 1, '111110601', '1111106.01');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, CODIGO_KAVO) VALUES (2, 1, '111110602', '1111106.02');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, CODIGO_KAVO) VALUES (3, 1, '111110603', NULL);
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, CODIGO_KAVO) VALUES (4, 2, '111110601', '9999999.99');

INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CHEQN, CONTA, CONTAD)
VALUES (1, 2, 99, 1, '1234567', 2, '10.03.2026', 999, NULL, '0009', '1');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CHEQN, CONTA, CONTAD)
VALUES (2, 1, 1, 1, '1234567', 2, '10.03.2026', 300, NULL, '0001', '1');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CHEQN, CONTA, CONTAD)
VALUES (3, 1, 2, 1, '1234567', 2, '10.03.2026', 200, 'CH 10', '0002', '1');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CHEQN, CONTA, CONTAD)
VALUES (4, 1, 3, 1, '1234567', 3, '01.03.2026', 100.5, NULL, '0003', '1');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CHEQN, CONTA, CONTAD)
VALUES (5, 1, 4, 1, '1234567', 2, '10.03.2026', 40, 'DESCONTO IRRF', '0001', '1');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, DESCO)
VALUES (6, 2, 5, 3, '3', 2, '01.01.2025', 10, 10);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CHEQN, CONTA, CONTAD)
VALUES (7, 1, 6, 4, '4', 2, '15.03.2026', -100, NULL, '0001', '1');

INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, 2, 1, '06.03.2026', 50);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (2, 1, 3, 1, '06.03.2026', 80);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ, VADEM, DESCO, ANULA) VALUES (1, 1, 2, 2, 1, 50, 50, 0);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ, VADEM, DESCO, ANULA) VALUES (2, 1, 3, 2, 1, 80, 80, 0);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, ORDPG) VALUES (1, 1, 2, 2, 7);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, ORDPG) VALUES (2, 1, 3, 2, 8);
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, DTPAG, COMP) VALUES (1, 1, 7, '31.03.2026', 'S');
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, DTPAG, COMP) VALUES (2, 1, 8, '26.03.2026', 'S');
INSERT INTO CHEQORD (PK_CHEQORD, DB, ORDPG, CHEQN, VALOR) VALUES (1, 1, 7, NULL, 0);
INSERT INTO CHEQORD (PK_CHEQORD, DB, ORDPG, CHEQN, VALOR) VALUES (2, 1, 8, '000123', 80);

INSERT INTO RECEIT (PK_RECEIT, DB, PKEMP, DTLAN, VAREC, CONTA, CONTAD) VALUES (1, 2, 1, '12.03.2026', 999, '0009', '1');
INSERT INTO RECEIT (PK_RECEIT, DB, PKEMP, DTLAN, VAREC, CONTA, CONTAD) VALUES (2, 1, 1, '12.03.2026', 30, '0001', '1');
INSERT INTO RECEIT (PK_RECEIT, DB, PKEMP, DTLAN, VAREC, CONTA, CONTAD) VALUES (3, 1, 1, '12.03.2026', 15.25, '0001', '1');
INSERT INTO RECEIT (PK_RECEIT, DB, PKEMP, DTLAN, VAREC, CONTA, CONTAD) VALUES (4, 1, 1, '12.03.2026', 7, '0002', '1');
INSERT INTO RECEIT (PK_RECEIT, DB, PKEMP, DTLAN, VAREC, CONTA, CONTAD) VALUES (5, 1, 1, '13.03.2026', 9, '0003', '1');

-- Database 2's look-alike of the second commitment's order settled by deductions only, paid a day earlier, and a
-- cheque of zero under the number of the order that kept one.
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM) VALUES (8, 2, 2, '2', 1, 10, '06.03.2026', 'OR', 50);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (3, 2, 2, 1, '06.03.2026', 50);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ, VADEM, DESCO, ANULA) VALUES (3, 2, 2, 2, 1, 50, 50, 0);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, ORDPG) VALUES (3, 2, 2, 2, 7);
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, DTPAG, COMP) VALUES (3, 2, 7, '30.03.2026', 'S');
INSERT INTO CHEQORD (PK_CHEQORD, DB, ORDPG, CHEQN, VALOR) VALUES (3, 2, 7, NULL, 0);
INSERT INTO CHEQORD (PK_CHEQORD, DB, ORDPG, CHEQN, VALOR) VALUES (4, 2, 8, NULL, 0);
-- Database 2's bank accounts 0001, with a detail, and 0009.
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, BANCO, AGENCIA, RECUR) VALUES (4, 2, 1, '0001', '999', '9999', 'OUTRA BASE');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, BANCO, AGENCIA, RECUR) VALUES (5, 2, 1, '0009', '999', '9999', 'OUTRA BASE');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, BALCO_KAVO, FONCODIGO, DESCRICAO) VALUES (5, 2, '0001', '1', '111110601', '0900', 'OUTRA BASE');
COMMIT;
)";

// Builds one expected payment line. The date comes as ddmmyyyy and the value as its sixteen
// characters. The caller must give contas and correntes at full width for three accounts, blanks
// included, because nothing is padded here: the payment with one account adds b(68) and b(60) for
// the two it lacks. The fixed parts belong to entity 1, exercise 2026 and March, so a test of
// another month could not use them as they are.
QString pagamento(
    const QString &nempg, const QString &data, const QString &valor, const QString &contas, const QString &correntes)
{
    return QStringLiteral("10010201") + d(nempg, 10) + data + QStringLiteral("2026") + valor + contas + b(41)
        + QStringLiteral("2026030201") + d(QStringLiteral("0"), 10) + b(10) + correntes;
}

// Builds one expected withholding line. The commitment number is fixed because the withholdings of
// the loaded rows are all of the first commitment. Unlike a payment, a line carries one account
// and one current-account text; passing an empty string for either leaves its positions blank.
QString retencao(const QString &data, const QString &conta, const QString &valor, const QString &corrente)
{
    return QStringLiteral("10010201") + d(QStringLiteral("1234567"), 10) + QStringLiteral("20262026") + data
        + e(conta, 34) + valor + QStringLiteral("2026030201") + d(QStringLiteral("0"), 10) + e(corrente, 30);
}

} // namespace

// Gives each test the same commitments and a court chart in which one of the three plan codes is
// known, another is unknown and the third is null. The tests differ only in the file they generate
// from them.
class Pagamento2019 : public TxtTeste
{
protected:
    void SetUp() override
    {
        TxtTeste::SetUp();
        // A fatal failure in the base set-up returns only from there, so the derived set-up has to
        // stop by itself before it loads anything.
        if (HasFatalFailure())
            return;
        // Loaded before the court table is written and before either test generates a file. The
        // rows hold 'Papelaria Ltda' and other text as UTF-8, decoded here.
        carrega(QString::fromUtf8(pagamentos));
        // Only the first account's plan code is in the court chart of the exercise.
        gravaTabela(QStringLiteral("PLANO_CONTAS_QZ.XML"), { { "2026", "1111106.01", "1", 41 } });
    }
    // The folder name is the month exactly as passed to geraTxt, accent included. With another
    // month the reader would look in a folder that this run has not filled.
    QString marco(const char *arquivo) { return txt(QStringLiteral("03 - Março"), QString::fromLatin1(arquivo)); }
};

// Checks which payments become records, with what sum and which accounts. On the 10th, 300 + 200
// gives 50000 hundredths and the 40 marked 'DESCONTO IRRF' is left out; on the 1st, 100.5 gives
// 10050. The commitment's second DESPES row must not double these sums.
TEST_F(Pagamento2019, PaymentsWithTheirAccounts)
{
    // Only this file is requested, so the error and status lists at the end hold its entries
    // alone.
    geraTxt(QStringLiteral("03 - Março"), { QStringLiteral("PAGEMP.TXT") });
    // Both payments of the month (one on its first day) list the same three accounts, the latest apportionments
    // first; the account without a plan code is an entry and a blank current account. The order settled by
    // deductions only (on the month's last day) is a record of zero without accounts; the order that kept a cheque
    // is none, whatever another database's apportionment says. The 'DA' commitment's return is a record of its own.
    const QString contas = e(QStringLiteral("111110601"), 34) + e(QString(), 34) + e(QStringLiteral("111110602"), 34);
    // The text joins bank, agency digits, account, detail and fund source: agency '1234-5' becomes
    // 12345 and '0.77' becomes 077. Account 0002 has no fund source, hence the two underscores in
    // a row. Its text is written here although the court chart lacks its plan code, which is not
    // so in the withholdings. Account 0001 comes first because the uncounted deduction, the latest
    // apportionment, is on it; then follow 0003, blank, and 0002.
    const QString correntes
        = e(QStringLiteral("001_12345_0001_1_0100_1"), 30) + b(30) + e(QStringLiteral("104_077_0002_1__1"), 30);
    // Records go by commitment and then by date, which is why the 31st stands before the 15th.
    // Commitment 2 takes its date from order 7 of database 1; database 2's order of the same
    // number would give the 30th. Order 8 has cheque 000123, so commitment 3 has no line. In a
    // negative amount the sign takes the first of the sixteen positions: -100 is written as
    // -000000000010000.
    EXPECT_EQ(marco("PagEmp.txt"),
        registros({
            pagamento(QStringLiteral("1234567"), QStringLiteral("01032026"), QStringLiteral("0000000000010050"), contas,
                correntes),
            pagamento(QStringLiteral("1234567"), QStringLiteral("10032026"), QStringLiteral("0000000000050000"), contas,
                correntes),
            QStringLiteral("10010201") + d(QStringLiteral("2"), 10) + QStringLiteral("310320262026")
                + QStringLiteral("0000000000000000") + b(34 * 3 + 41) + QStringLiteral("2026030201")
                + d(QStringLiteral("0"), 10) + b(10 + 90),
            pagamento(QStringLiteral("4"), QStringLiteral("15032026"), QStringLiteral("-000000000010000"),
                e(QStringLiteral("111110601"), 34) + b(68), e(QStringLiteral("001_12345_0001_1_0100_1"), 30) + b(60)),
        }));
    // Account 0003, whose plan code is null, is listed in both payments of the first commitment
    // but is entered once. VAZIO stands where the missing code would be shown.
    EXPECT_EQ(errosTxt(),
        QStringList { QStringLiteral("3 | PagEmp.txt | VAZIO | Código do Plano não foi Parametrizado, Verifique! ") });
    // The second number is the count of records written, the four above, and the third the count
    // of error entries.
    EXPECT_EQ(statusTxt(), QStringList { QStringLiteral("PagEmp.txt 2 4 1 REGISTROS COM ERROS!") });
}

// Checks that withholdings are added up per account and date. Account 0001 has 30 + 15.25 on the
// 12th, written as 4525 hundredths in one line, while account 0002 on the same day keeps its own
// line of 700. Joining both DESPES rows of the commitment would double these values, and reading
// database 2 would bring in its 999.
TEST_F(Pagamento2019, WithholdingsPerAccountAndDate)
{
    // This run leaves out the payment file. Both files report the missing plan code under their
    // own name, so requesting the two together would add an entry to the list below.
    geraTxt(QStringLiteral("03 - Março"), { QStringLiteral("RETENCAO.TXT") });
    // The account's current-account text only when the court chart has its plan code; an account without a plan
    // code leaves both blank and is an entry.
    EXPECT_EQ(marco("Retencao.txt"),
        registros({
            retencao(QStringLiteral("12032026"), QStringLiteral("111110601"), QStringLiteral("0000000000004525"),
                QStringLiteral("001_12345_0001_1_0100_1")),
            retencao(
                QStringLiteral("12032026"), QStringLiteral("111110602"), QStringLiteral("0000000000000700"), QString()),
            retencao(QStringLiteral("13032026"), QString(), QStringLiteral("0000000000000900"), QString()),
        }));
    // Only account 0003 is an error. Account 0002 has a plan code that the court chart lacks, and
    // this costs it the current-account text but gives no entry.
    EXPECT_EQ(errosTxt(),
        QStringList {
            QStringLiteral("3 | Retencao.txt | VAZIO | Código do Plano não foi Parametrizado, Verifique! ") });
}
