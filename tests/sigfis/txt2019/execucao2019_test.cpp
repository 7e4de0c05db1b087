/*
 * Exports February's budget changes, collected revenue and forecast updates from a small database
 * and compares the three files with hand-built records. The fixture loads the rows, writes the
 * court revenue table and runs the generator before each test; the tests then only read the files
 * and the error list. Because whole texts are compared, record order, padding and the absence of a
 * row count as much as the values. The budget and revenue movements of database 2 carry 999, so a
 * query that drops its DB condition shows up in an amount or as an extra record.
 */
#include "campos.h"
#include "txtteste.h"

namespace {

// Two allocations of entity 1 changed by one decree in February (one opened by a special credit without initial
// allocation), revenues collected and forecasts updated; database 2 has look-alikes first.
const char *const execucao = R"(
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (1, 1, '020100', '0201', 'GABINETE');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (2, 1, '020200', NULL, 'FUNDO');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (3, 2, '020100', '0909', 'OUTRA BASE');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (1, 1, '2001', 'MANUTENÇÃO', '2');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (2, 1, '1001', 'CONSTRUÇÃO', '1');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (3, 2, '2001', 'OUTRA BASE', '2');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO, CREDITO, DOTAC, EXTRA)
VALUES (1, 2, 1, 1, '02', '09', '020100', '99', '999', '0009', '2001', '3.3.90.30.00', '0100', NULL, 100, 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO, CREDITO, DOTAC, EXTRA)
VALUES (2, 1, 1, 1, '02', '01', '020100', '04', '122', '0001', '2001', '3.3.90.30.00', '0100', NULL, 100, 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO, CREDITO, DOTAC, EXTRA)
VALUES (3, 1, 2, 1, '02', '02', '020200', '10', '301', '0002', '1001', '4.4.90.51.00', '0200', 'ES', 0, 'N');
INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETO, DECRETONUM, DTLAN, HISTORICO, LEI, DTLEI, DATAPUB)
VALUES (1, 1, 1, '12/2026', '05.02.2026', 'Suplementação' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'de crédito', '123/2025', '10.12.2025', '06.02.2026');
INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETO, DECRETONUM, DTLAN) VALUES (2, 2, 1, '99/2026', '05.02.2026');
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, IE, DTLAN, VALOR) VALUES (1, 2, 1, 1, 2, '05.02.2026', 999);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, IE, DTLAN, VALOR) VALUES (2, 1, 1, 1, 2, '05.02.2026', 50);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, IE, DTLAN, VALOR) VALUES (3, 1, 1, 1, 1, '05.02.2026', -30);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, IE, DTLAN, VALOR) VALUES (4, 1, 2, 1, 2, '05.02.2026', 70);

INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, COD_KAVO, EXTRA) VALUES (1, 2, 1, 1, '1112.50.01', '1112500100000', 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, COD_KAVO, EXTRA) VALUES (2, 1, 1, 1, '1112.50.01', '1112500100000', 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, COD_KAVO, EXTRA) VALUES (3, 1, 2, 1, '9510', '9510', 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, COD_KAVO, EXTRA) VALUES (4, 1, 3, 1, '1113', NULL, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, COD_KAVO, EXTRA) VALUES (5, 1, 4, 1, '1114', '1114', 'N');
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (1, 2, 1, '10.02.2026', 999);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (2, 1, 1, '10.02.2026', 200);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (3, 1, 2, '11.02.2026', -300);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (4, 1, 3, '12.02.2026', 50);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (5, 1, 4, '13.02.2026', -40);
INSERT INTO RECALP (PK_RECALP, DB, FICHA, DTLAN, VALOR) VALUES (1, 2, 1, '10.02.2026', 999);
INSERT INTO RECALP (PK_RECALP, DB, FICHA, DTLAN, VALOR) VALUES (2, 1, 1, '10.02.2026', -200);
INSERT INTO RECALP (PK_RECALP, DB, FICHA, DTLAN, VALOR) VALUES (3, 1, 1, '20.02.2026', 100);
COMMIT;
)";

} // namespace

class Execucao2019 : public TxtTeste
{
protected:
    // The order is binding: the database rows and the court revenue table must both be in place
    // before geraTxt, because the files are produced here and the tests do not generate them
    // again.
    void SetUp() override
    {
        TxtTeste::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so this one has to look
        // for the failure itself or it would go on loading rows into a fixture that was not set
        // up.
        if (HasFatalFailure())
            return;
        carrega(QString::fromUtf8(execucao));
        // A court revenue row that is not analytic (TIPO 0).
        gravaTabela(QStringLiteral("ESP_RECEITA_QZ_2013.XML"), { { "2026", "11125001", "0" } });
        // One run produces all three files, so the error list read by the revenue test covers the
        // whole run and not RecLanc.txt alone.
        geraTxt(QStringLiteral("02 - Fevereiro"),
            { QStringLiteral("ALTORC.TXT"), QStringLiteral("RECLANC.TXT"), QStringLiteral("APREVREC.TXT") });
    }
    QString fevereiro(const char *arquivo)
    {
        return txt(QStringLiteral("02 - Fevereiro"), QString::fromLatin1(arquivo));
    }
};

// Each DESALD row of database 1 gives one record; the two rows of allocation 1 share decree and
// day but are not netted. After the entity's 1001 come the project and its type, so 1001 with type
// 1 starts 100110011 and 2001 with type 2 starts 100120012. Amounts are cents in sixteen digits:
// 70 becomes 0000000000007000. Order is checked too: the IE 1 row precedes the IE 2 row although
// it was inserted later.
TEST_F(Execucao2019, BudgetChanges)
{
    // The part all three records share, taken from the decree: its date, history, law number and
    // law date. The line break inside the history disappears without leaving a space, which joins
    // SUPLEMENTACAO and DE, and the law number 123/2025 loses its slash before it is padded to
    // ten.
    const QString decreto = QStringLiteral("05022026") + e(QStringLiteral("SUPLEMENTACAODE CREDITO"), 100)
        + e(QStringLiteral("1232025"), 10) + QStringLiteral("10122025");
    // The special credit without initial allocation: code 7; the ordinary allocation: 9 for IE 2, 19 for a negative
    // IE 1 written without its sign.
    EXPECT_EQ(fevereiro("AltOrc.txt"),
        registros({
            QStringLiteral("1001100111 7") + d(QStringLiteral("122026"), 16) + QStringLiteral("020244905100") + b(4)
                + QStringLiteral("102026 3010002") + QStringLiteral("05022026") + QStringLiteral("0000000000007000")
                + QStringLiteral("202602") + decreto + QStringLiteral("0202") + QStringLiteral("06022026    0200"),
            QStringLiteral("100120012119") + d(QStringLiteral("122026"), 16) + QStringLiteral("020133903000") + b(4)
                + QStringLiteral("042026 1220001") + QStringLiteral("05022026") + QStringLiteral("0000000000003000")
                + QStringLiteral("202602") + decreto + QStringLiteral("0201") + QStringLiteral("06022026    0100"),
            QStringLiteral("1001200121 9") + d(QStringLiteral("122026"), 16) + QStringLiteral("020133903000") + b(4)
                + QStringLiteral("042026 1220001") + QStringLiteral("05022026") + QStringLiteral("0000000000005000")
                + QStringLiteral("202602") + decreto + QStringLiteral("0201") + QStringLiteral("06022026    0100"),
        }));
}

// Records follow the revenue code as text, not the FICHA: 11125001, 1114, 9510, although 9510
// belongs to the second FICHA. The sign is expressed by the flag alone in RecLanc.txt, so -40 on
// code 1114 becomes flag 2 with 4000 cents.
TEST_F(Execucao2019, RevenueCollectedAndForecastUpdates)
{
    // A code beginning with 9 collected -300.00: flag 1 and 300.00; an ordinary negative: flag 2 without sign; the
    // revenue without court code is absent.
    EXPECT_EQ(fevereiro("RecLanc.txt"),
        registros({
            QStringLiteral("10011") + e(QStringLiteral("11125001"), 13) + QStringLiteral("2026020000000000020000"),
            QStringLiteral("10012") + e(QStringLiteral("1114"), 13) + QStringLiteral("2026020000000000004000"),
            QStringLiteral("10011") + e(QStringLiteral("9510"), 13) + QStringLiteral("2026020000000000030000"),
        }));
    // The revenue without COD_KAVO is reported under its CODRE, the one code it has. It has no
    // RECALP row, so the forecast file adds no entry and the list holds exactly this one.
    EXPECT_EQ(
        errosTxt(), QStringList { QStringLiteral("56 | RecLanc.txt | 1112.50.01 | CODIGO INVALIDO (1112.50.01)") });
    // Two updates on different days: two records; a reduction keeps its minus sign.
    EXPECT_EQ(fevereiro("APrevRec.txt"),
        registros({
            QStringLiteral("202610011112500100000") + QStringLiteral("2-000000000020000202602"),
            QStringLiteral("202610011112500100000") + QStringLiteral("10000000000010000202602"),
        }));
}
