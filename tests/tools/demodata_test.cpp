#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "testsupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

struct ChaveUnica
{
    const char *tabela;
    const char *chave; // columns that identify a row within one database number
    const char *condicao = nullptr;
    const char *contagem = "COUNT(*)";
};

// The demo database made as scripts/demo makes it, in the folder.
QString criaDemo(const QTemporaryDir &pasta)
{
    const QString banco = pasta.filePath(QStringLiteral("DEMO.FDB"));
    QProcess mkdb;
    mkdb.start(QStringLiteral(KAVO_MKDB),
        { banco, QStringLiteral(KAVO_SOURCE_DIR "/tests/fixtures/schema"),
            QStringLiteral(KAVO_SOURCE_DIR "/tests/fixtures/demo") });
    EXPECT_TRUE(mkdb.waitForFinished(300000));
    EXPECT_EQ(mkdb.exitCode(), 0) << mkdb.readAllStandardError().toStdString();
    return banco;
}

// The previous exercise's database made as scripts/demo makes it, in the folder: the demo's rows and those of
// demo-previous, dated a year earlier.
QString criaDemoAnterior(const QTemporaryDir &pasta)
{
    const QDir scripts(pasta.filePath(QStringLiteral("anterior")));
    EXPECT_TRUE(scripts.mkpath(QStringLiteral(".")));
    const QStringList linhas = testsupport::demoScripts(1);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QFile arquivo(scripts.filePath(QStringLiteral("%1.sql").arg(i, 4, 10, QLatin1Char('0'))));
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(linhas[i].toUtf8());
    }
    const QString banco = pasta.filePath(QStringLiteral("ANTERIOR.FDB"));
    QProcess mkdb;
    mkdb.start(QStringLiteral(KAVO_MKDB),
        { banco, QStringLiteral(KAVO_SOURCE_DIR "/tests/fixtures/schema"), scripts.absolutePath() });
    EXPECT_TRUE(mkdb.waitForFinished(300000));
    EXPECT_EQ(mkdb.exitCode(), 0) << mkdb.readAllStandardError().toStdString();
    return banco;
}

// Reports every row the statement returns as a failure of the check.
void semLinhas(platform::db::Connection &conexao, const char *verificacao, const QString &sql)
{
    platform::db::Query consulta;
    consulta.setConnection(&conexao);
    consulta.setSql(sql);
    consulta.open();
    for (; !consulta.eof(); consulta.next()) {
        QStringList valores;
        for (int i = 0; i < consulta.fieldCount(); ++i)
            valores.append(consulta.field(i).fieldName() + u'=' + consulta.field(i).asString());
        ADD_FAILURE() << verificacao << ": " << valores.join(u", ").toStdString();
    }
}

// Whether the digits of a CPF (11) or CNPJ (14) end in their two check digits.
bool digitosVerificadores(const QString &documento)
{
    QList<int> d;
    for (const QChar c : documento)
        if (c.isDigit())
            d.append(c.digitValue());
    if (d.size() != 11 && d.size() != 14)
        return false;
    const auto digito = [&](int n) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += d[i] * (d.size() == 11 ? n + 1 - i : ((n - 1 - i) % 8) + 2);
        const int resto = soma % 11;
        return resto < 2 ? 0 : 11 - resto;
    };
    const int n = d.size() - 2;
    return digito(n) == d[n] && digito(n + 1) == d[n + 1];
}

} // namespace

// The demo database made as scripts/demo makes it: every key the accounting database holds once per database
// number is held once, whichever demo file brought the row.
TEST(DemoData, EveryKeyOfTheAccountingDatabaseIsUniquePerDatabaseNumber)
{
    QTemporaryDir pasta;
    const QString banco = criaDemo(pasta);
    platform::db::Connection conexao(testsupport::testConnectionParams(banco));

    const ChaveUnica chaves[] {
        { "TABEMPRESA", "EMPRESA" },
        { "DESDIS", "FICHA" },
        { "RECDIS", "FICHA" },
        { "CONPLA_KAVO", "BALCO" },
        { "DESCON", "CONTA" },
        { "BANCOS", "BANCO" },
        { "TABCATEC", "CATEC" },
        { "TABUNIDADE", "CODLO" },
        { "TABORGAO", "ORGAO" },
        { "TABFUNCAO", "FUNCAO" },
        { "TABSUBFUNCAO", "SUBFUNCAO" },
        { "TABPROGRAMA", "PROGRAMA" },
        { "TABPROJATIV", "PROJATIV" },
        { "TABELEMENTO", "ELEMENTO" },
        { "FONTE_STN", "FONTE_STN" },
        { "RECTAB", "CODRE" },
        { "VINCODIGO", "VINGRUPO, VINCODIGO" },
        { "DESFOR", "CODIF" },
        // A commitment number names one commitment.
        { "DESPES", "NEMPG", "PKEMPA IS NULL", "COUNT(DISTINCT PKEMP)" },
    };
    for (const ChaveUnica &c : chaves) {
        SCOPED_TRACE(c.tabela);
        platform::db::Query consulta;
        consulta.setConnection(&conexao);
        consulta.setSql(QStringLiteral("SELECT DB, %2, %4 FROM %1 %3 GROUP BY DB, %2 HAVING %4 > 1")
                            .arg(QLatin1String(c.tabela), QLatin1String(c.chave),
                                c.condicao ? QStringLiteral("WHERE ") + QLatin1String(c.condicao) : QString(),
                                QLatin1String(c.contagem)));
        consulta.open();
        for (; !consulta.eof(); consulta.next()) {
            QStringList valores;
            for (int i = 0; i < consulta.fieldCount(); ++i)
                valores.append(consulta.field(i).asString());
            ADD_FAILURE() << c.tabela << " (DB, " << c.chave << ") twice: " << valores.join(u", ").toStdString();
        }
    }

    // The first rows of one commitment agree on its allocation and number.
    platform::db::Query commitments;
    commitments.setConnection(&conexao);
    commitments.setSql(QStringLiteral("SELECT DB, PKEMP FROM DESPES WHERE PKEMPA IS NULL GROUP BY DB, PKEMP "
                                      "HAVING COUNT(DISTINCT FICHA) > 1 OR COUNT(DISTINCT NEMPG) > 1"));
    commitments.open();
    for (; !commitments.eof(); commitments.next())
        ADD_FAILURE() << "commitment " << commitments.field(1).asString().toStdString() << " of DB "
                      << commitments.field(0).asString().toStdString() << " on two allocations or numbers";

    // Each commitment names a creditor the database holds, by code and by key.
    semLinhas(conexao, "commitment without its creditor",
        QStringLiteral("SELECT E.DB, E.PK_DESPES, E.PKEMP, E.CODIF, E.FK_DESFOR FROM DESPES E WHERE E.PKEMPA IS NULL "
                       "AND NOT EXISTS (SELECT 1 FROM DESFOR F WHERE F.DB = E.DB AND F.CODIF = E.CODIF "
                       "AND F.PK_DESFOR = E.FK_DESFOR)"));

    // Each application code belongs to a group the database holds.
    semLinhas(conexao, "application code without its group",
        QStringLiteral("SELECT C.DB, C.VINGRUPO, C.VINCODIGO FROM VINCODIGO C WHERE NOT EXISTS (SELECT 1 FROM "
                       "VINGRUPO G WHERE G.DB = C.DB AND G.VINGRUPO = C.VINGRUPO)"));

    // Each commitment row points to the allocation of its FICHA.
    platform::db::Query alocacoes;
    alocacoes.setConnection(&conexao);
    alocacoes.setSql(QStringLiteral("SELECT E.DB, E.PK_DESPES FROM DESPES E WHERE E.FICHA IS NOT NULL AND "
                                    "E.FK_DESDIS IS DISTINCT FROM (SELECT D.PK_DESDIS FROM DESDIS D "
                                    "WHERE D.DB = E.DB AND D.FICHA = E.FICHA)"));
    alocacoes.open();
    for (; !alocacoes.eof(); alocacoes.next())
        ADD_FAILURE() << "commitment row " << alocacoes.field(1).asString().toStdString() << " of DB "
                      << alocacoes.field(0).asString().toStdString() << " without its allocation's key";
}

// Every commitment of the demo, read from its rows (DESPES), liquidations (VIEWLIQ) and payment lines
// (RATEIO_PAGAMENTO), is plausible, and every procedure and view of the accounting database gives the same
// committed, liquidated, paid and unpaid amounts at the end of the exercise.
TEST(DemoData, EveryCommitmentShowsTheSameAmountsThroughEveryProcedureAndView)
{
    QTemporaryDir pasta;
    const QString banco = criaDemo(pasta);
    platform::db::Connection conexao(testsupport::testConnectionParams(banco));
    const QString fim = QStringLiteral("31.12.%1").arg(QDate::currentDate().year());

    // Per commitment (its first rows): committed, annulled (negative), liquidated and paid up to the end.
    const QString fatos = QStringLiteral(
        "WITH FATOS AS (SELECT E.DB, E.PKEMP, MAX(E.FICHA) AS FICHA, SUM(E.VADEM) AS EMPENHADO, "
        "(SELECT COALESCE(SUM(X.VADEM), 0) FROM DESPES X WHERE X.DB = E.DB AND X.PKEMPA = E.PKEMP "
        "AND X.DATAE <= '%1') AS ANULADO, "
        "(SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L WHERE L.DB = E.DB AND L.PKEMP = E.PKEMP "
        "AND L.DATAE <= '%1') AS LIQUIDADO, "
        "(SELECT COALESCE(SUM(P.VALOR), 0) FROM RATEIO_PAGAMENTO P WHERE P.DB = E.DB AND P.PKEMP = E.PKEMP "
        "AND P.DTLAN <= '%1') AS PAGO "
        "FROM DESPES E WHERE E.PKEMPA IS NULL AND E.DATAE <= '%1' GROUP BY E.DB, E.PKEMP) ")
                              .arg(fim);

    semLinhas(conexao, "committed - annulled >= liquidated >= paid >= 0",
        fatos
            + QStringLiteral("SELECT * FROM FATOS WHERE NOT (EMPENHADO + ANULADO >= LIQUIDADO AND LIQUIDADO >= PAGO "
                             "AND PAGO >= 0 AND ANULADO <= 0)"));
    // A negative payment line annuls a payment: its instalment names the instalment it annuls.
    semLinhas(conexao, "negative payment line that annuls no payment",
        QStringLiteral("SELECT P.DB, P.PK_RATEIO_PAGAMENTO, P.PKEMP, P.NUMSUB, P.VALOR FROM RATEIO_PAGAMENTO P "
                       "WHERE P.VALOR < 0 AND NOT EXISTS (SELECT 1 FROM DESSUB S WHERE S.DB = P.DB "
                       "AND S.PKEMP = P.PKEMP AND S.NUMSUB = P.NUMSUB AND S.NUMSUBA IS NOT NULL)"));
    // A liquidation belongs to the commitment's first row.
    semLinhas(conexao, "liquidation without its commitment row",
        QStringLiteral("SELECT L.DB, L.PK_VIEWLIQ, L.PKEMP, L.FK_DESPES FROM VIEWLIQ L WHERE NOT EXISTS (SELECT 1 "
                       "FROM DESPES E WHERE E.PK_DESPES = L.FK_DESPES AND E.DB = L.DB AND E.PKEMP = L.PKEMP)"));

    // The unpaid balances: processed = liquidated - paid, unprocessed = committed - annulled - liquidated; a
    // commitment with nothing to pay has no row.
    semLinhas(conexao, "CALCULA_APAGAR",
        fatos
            + QStringLiteral(
                "SELECT F.*, A.PROCESSADO, A.NPROCESSADO, A.VADEM, A.APAGAR FROM FATOS F "
                "FULL JOIN (SELECT DB, PKEMP, SUM(PROCESSADO) AS PROCESSADO, SUM(NPROCESSADO) AS NPROCESSADO, "
                "SUM(VADEM) AS VADEM, SUM(APAGAR) AS APAGAR, COUNT(*) AS LINHAS FROM CALCULA_APAGAR('%1') "
                "GROUP BY DB, PKEMP) A ON A.DB = F.DB AND A.PKEMP = F.PKEMP "
                "WHERE IIF(F.LIQUIDADO - F.PAGO = 0 AND F.EMPENHADO + F.ANULADO - F.LIQUIDADO = 0, A.PKEMP IS NOT "
                "NULL, "
                "A.PKEMP IS NULL OR A.LINHAS <> 1 OR A.PROCESSADO <> F.LIQUIDADO - F.PAGO "
                "OR A.NPROCESSADO <> F.EMPENHADO + F.ANULADO - F.LIQUIDADO "
                "OR A.VADEM <> A.PROCESSADO + A.NPROCESSADO OR A.APAGAR <> A.VADEM)")
                  .arg(fim));
    // The situation with annulments: the paid amount alone and with its annulments is the payment lines' sum.
    semLinhas(conexao, "CALCULA_SITUACAO_COM_ANULACAO",
        fatos
            + QStringLiteral("SELECT F.*, S.VADEM, S.VALIQ, S.VAPAG, S.VAPAGANULA FROM FATOS F "
                             "LEFT JOIN (SELECT DB, PKEMP, SUM(VADEM + VADEMANULA) AS VADEM, "
                             "SUM(VALIQ + VALIQANULA) AS VALIQ, SUM(VAPAG) AS VAPAG, SUM(VAPAGANULA) AS VAPAGANULA "
                             "FROM CALCULA_SITUACAO_COM_ANULACAO('%1') GROUP BY DB, PKEMP) S "
                             "ON S.DB = F.DB AND S.PKEMP = F.PKEMP "
                             "WHERE S.PKEMP IS NULL OR S.VADEM <> F.EMPENHADO + F.ANULADO "
                             "OR S.VALIQ <> F.LIQUIDADO OR S.VAPAG <> F.PAGO OR S.VAPAGANULA <> 0")
                  .arg(fim));
    semLinhas(conexao, "CALCULA_SITUACAO",
        fatos
            + QStringLiteral("SELECT F.*, S.VALIQ, S.VAPAG FROM FATOS F "
                             "LEFT JOIN (SELECT DB, PKEMP, SUM(COALESCE(VALIQ, 0)) AS VALIQ, SUM(VAPAG) AS VAPAG "
                             "FROM CALCULA_SITUACAO('%1') GROUP BY DB, PKEMP) S "
                             "ON S.DB = F.DB AND S.PKEMP = F.PKEMP "
                             "WHERE S.PKEMP IS NULL OR S.VALIQ <> F.LIQUIDADO OR S.VAPAG <> F.PAGO")
                  .arg(fim));
    // The values paid the accounting database shows in its view and on the commitment's row.
    semLinhas(conexao, "VIEWVAPAG and DESPES.VAPAG",
        fatos
            + QStringLiteral("SELECT F.*, "
                             "(SELECT SUM(V.VAPAG) FROM VIEWVAPAG V WHERE V.DB = F.DB AND V.PKEMP = F.PKEMP) AS VISTA, "
                             "(SELECT SUM(E.VAPAG) FROM DESPES E WHERE E.DB = F.DB AND E.PKEMP = F.PKEMP) AS NA_DESPES "
                             "FROM FATOS F WHERE COALESCE((SELECT SUM(V.VAPAG) FROM VIEWVAPAG V WHERE V.DB = F.DB "
                             "AND V.PKEMP = F.PKEMP), 0) <> F.PAGO OR COALESCE((SELECT SUM(E.VAPAG) FROM DESPES E "
                             "WHERE E.DB = F.DB AND E.PKEMP = F.PKEMP), 0) <> F.PAGO"));
    // An instalment's paid value and withholdings are its payment lines to the creditor and to revenue lines.
    semLinhas(conexao, "DESSUB.VAPAG and DESCO",
        QStringLiteral("SELECT S.DB, S.PK_DESSUB, S.PKEMP, S.NUMSUB, S.VAPAG, S.DESCO FROM DESSUB S "
                       "WHERE (S.VAPAG IS NOT NULL AND S.VAPAG <> (SELECT COALESCE(SUM(P.VALOR), 0) FROM "
                       "RATEIO_PAGAMENTO P WHERE P.DB = S.DB AND P.PKEMP = S.PKEMP AND P.NUMSUB = S.NUMSUB "
                       "AND P.FICHAREC IS NULL)) OR (COALESCE(S.DESCO, 0) <> 0 AND S.DESCO <> (SELECT "
                       "COALESCE(SUM(P.VALOR), 0) FROM RATEIO_PAGAMENTO P WHERE P.DB = S.DB AND P.PKEMP = S.PKEMP "
                       "AND P.NUMSUB = S.NUMSUB AND P.FICHAREC IS NOT NULL))"));
    // The expenditure of each allocation over the exercise: the same commitments, liquidations and payments.
    const QString inicio = QStringLiteral("01.01.%1").arg(QDate::currentDate().year());
    semLinhas(conexao, "DESPESA_NIVEL",
        QStringLiteral("SELECT N.DB, N.FICHA, N.EMPATUAL, N.LIQATUAL, N.PAGOATUAL, "
                       "(SELECT COALESCE(SUM(E.VADEM), 0) FROM DESPES E WHERE E.DB = N.DB AND E.FICHA = N.FICHA "
                       "AND E.DATAE BETWEEN '%1' AND '%2') AS EMPENHADO, "
                       "(SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L JOIN DESPES E ON E.PK_DESPES = L.FK_DESPES "
                       "WHERE L.DB = N.DB AND E.FICHA = N.FICHA AND L.DATAE BETWEEN '%1' AND '%2') AS LIQUIDADO, "
                       "(SELECT COALESCE(SUM(P.VALOR), 0) FROM RATEIO_PAGAMENTO P JOIN DESPES E ON E.DB = P.DB "
                       "AND E.PK_DESPES = (SELECT MIN(F.PK_DESPES) FROM DESPES F WHERE F.DB = P.DB "
                       "AND F.PKEMP = P.PKEMP AND F.PKEMPA IS NULL) "
                       "WHERE P.DB = N.DB AND E.FICHA = N.FICHA AND P.DTLAN BETWEEN '%1' AND '%2') AS PAGO "
                       "FROM DESPESA_NIVEL('%1', '%2') N")
            .arg(inicio, fim)
            .prepend(QStringLiteral("SELECT * FROM ("))
            .append(QStringLiteral(") WHERE EMPATUAL <> EMPENHADO OR LIQATUAL <> LIQUIDADO OR PAGOATUAL <> PAGO")));
}

// The demo's events are those an accounting department could have recorded, at every date of the exercise.
TEST(DemoData, TheEventsArePlausibleAtEveryDate)
{
    QTemporaryDir pasta;
    const QString banco = criaDemo(pasta);
    platform::db::Connection conexao(testsupport::testConnectionParams(banco));
    const QString inicio = QStringLiteral("01.01.%1").arg(QDate::currentDate().year());

    semLinhas(conexao, "commitment row on no allocation",
        QStringLiteral(
            "SELECT E.DB, E.PK_DESPES, E.PKEMP, E.FICHA FROM DESPES E WHERE NOT EXISTS (SELECT 1 FROM DESDIS D "
            "WHERE D.PK_DESDIS = E.FK_DESDIS AND D.DB = E.DB AND D.FICHA = E.FICHA)"));
    // The appropriation of a budget allocation: its initial amount and the credits opened on it.
    semLinhas(conexao, "budget allocation committed above its appropriation",
        QStringLiteral("SELECT * FROM (SELECT D.DB, D.FICHA, D.DOTAC, (SELECT COALESCE(SUM(A.VALOR), 0) FROM DESALD A "
                       "WHERE A.DB = D.DB AND A.FICHA = D.FICHA) AS CREDITOS, (SELECT SUM(E.VADEM) FROM DESPES E "
                       "WHERE E.DB = D.DB AND E.FK_DESDIS = D.PK_DESDIS) AS EMPENHADO FROM DESDIS D "
                       "WHERE D.EXTRA = 'N') WHERE EMPENHADO > COALESCE(DOTAC, 0) + CREDITOS"));
    // The budget law fixes the revenue and the expenditure at one figure: the initial appropriations are the
    // forecast revenue net of its deductions.
    semLinhas(conexao, "budget whose initial appropriations are not its net forecast revenue",
        QStringLiteral("SELECT * FROM (SELECT (SELECT SUM(D.DOTAC) FROM DESDIS D WHERE D.DB = 1 AND D.EXTRA = 'N' "
                       "AND D.DT_INSERIR < '%1') AS FIXADA, (SELECT SUM(R.TOTOR) FROM RECDIS R WHERE R.DB = 1 "
                       "AND R.EXTRA = 'N') - (SELECT COALESCE(SUM(X.VALOR), 0) FROM RECORC_DEDUCOES X WHERE X.DB = 1) "
                       "AS PREVISTA FROM RDB$DATABASE) WHERE FIXADA IS DISTINCT FROM PREVISTA")
            .arg(inicio));
    // And the money of the SUS transfers received is spent on the SUS allocations: at least nine tenths committed.
    semLinhas(conexao, "SUS transfers received and left unspent",
        QStringLiteral("SELECT * FROM (SELECT (SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS F ON F.DB = R.DB "
                       "AND F.FICHA = R.FICHA WHERE R.DB = 1 AND F.EXTRA = 'N' AND F.FONTE_STN STARTING WITH '1.600' "
                       "AND R.DTREC >= '%1') AS RECEBIDO, (SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS D "
                       "ON D.PK_DESDIS = E.FK_DESDIS WHERE E.DB = 1 AND D.EXTRA = 'N' AND D.FONTE_STN STARTING WITH "
                       "'1.600' AND E.DATAE >= '%1') AS EMPENHADO FROM RDB$DATABASE) "
                       "WHERE COALESCE(EMPENHADO, 0) < 0.9 * RECEBIDO")
            .arg(inicio));
    // Each personnel allocation given an appropriation pays its staff: a payroll is committed on it.
    semLinhas(conexao, "personnel allocation with an appropriation whose payroll is never committed",
        QStringLiteral("SELECT D.DB, D.FICHA, D.FONTE_STN, D.DOTAC FROM DESDIS D WHERE D.EXTRA = 'N' "
                       "AND D.CATEC STARTING WITH '3.1.90.11' AND D.DOTAC > 0 AND NOT EXISTS (SELECT 1 FROM DESPES E "
                       "WHERE E.DB = D.DB AND E.FK_DESDIS = D.PK_DESDIS AND E.DATAE >= '%1')")
            .arg(inicio));
    semLinhas(conexao, "commitment of an earlier exercise on this exercise's budget",
        QStringLiteral("SELECT E.DB, E.PK_DESPES, E.PKEMP, E.FICHA, O.DATAE FROM DESPES E "
                       "JOIN DESDIS D ON D.PK_DESDIS = E.FK_DESDIS AND D.DB = E.DB "
                       "JOIN DESPES O ON O.DB = E.DB AND O.PKEMP = COALESCE(E.PKEMPA, E.PKEMP) AND O.PKEMPA IS NULL "
                       "WHERE D.EXTRA = 'N' AND O.DATAE < '%1'")
            .arg(inicio));
    // At each date one of its events happened, a commitment's annulments leave at least what is liquidated, and
    // its payments (withholdings included) never pass what is liquidated.
    semLinhas(conexao, "annulment above the unliquidated part or payment above the liquidation",
        QStringLiteral(
            "SELECT * FROM (SELECT E.DB, E.PKEMP, T.DIA, "
            "(SELECT SUM(F.VADEM) FROM DESPES F WHERE F.DB = E.DB AND (F.PKEMP = E.PKEMP OR F.PKEMPA = E.PKEMP) "
            "AND F.DATAE <= T.DIA) AS EMPENHADO, "
            "(SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L WHERE L.DB = E.DB AND L.PKEMP = E.PKEMP "
            "AND L.DATAE <= T.DIA) AS LIQUIDADO, "
            "(SELECT COALESCE(SUM(P.VALOR), 0) FROM RATEIO_PAGAMENTO P WHERE P.DB = E.DB AND P.PKEMP = E.PKEMP "
            "AND P.DTLAN <= T.DIA) AS PAGO "
            "FROM DESPES E JOIN (SELECT DB, COALESCE(PKEMPA, PKEMP) AS PKEMP, DATAE AS DIA FROM DESPES "
            "UNION SELECT DB, PKEMP, DATAE FROM VIEWLIQ UNION SELECT DB, PKEMP, DTLAN FROM RATEIO_PAGAMENTO) T "
            "ON T.DB = E.DB AND T.PKEMP = E.PKEMP WHERE E.PKEMPA IS NULL) "
            "WHERE NOT (EMPENHADO >= LIQUIDADO AND LIQUIDADO >= PAGO AND PAGO >= 0)"));
    // The restos analysis and the fund reports join the codes a commitment, allocation or revenue line names.
    semLinhas(conexao, "commitment or allocation on an unknown application code",
        QStringLiteral("SELECT 'DESPES', E.DB, E.PK_DESPES, E.VINGRUPO, E.VINCODIGO FROM DESPES E WHERE NOT EXISTS "
                       "(SELECT 1 FROM VINCODIGO C WHERE C.DB = E.DB AND C.VINGRUPO = E.VINGRUPO "
                       "AND C.VINCODIGO = E.VINCODIGO) UNION ALL SELECT 'DESDIS', D.DB, D.FICHA, D.VINGRUPO, "
                       "D.VINCODIGO FROM DESDIS D WHERE NOT EXISTS (SELECT 1 FROM VINCODIGO C WHERE C.DB = D.DB "
                       "AND C.VINGRUPO = D.VINGRUPO AND C.VINCODIGO = D.VINCODIGO)"));
    semLinhas(conexao, "allocation or revenue line on no fund source",
        QStringLiteral("SELECT 'DESDIS', D.DB, D.FICHA, D.FONCODIGO FROM DESDIS D WHERE NOT EXISTS (SELECT 1 FROM "
                       "FONCODIGO F WHERE F.DB = D.DB AND F.FONCODIGO = D.FONCODIGO) UNION ALL SELECT 'RECDIS', R.DB, "
                       "R.FICHA, R.FONCODIGO FROM RECDIS R WHERE NOT EXISTS (SELECT 1 FROM FONCODIGO F "
                       "WHERE F.DB = R.DB AND F.FONCODIGO = R.FONCODIGO)"));
    // And each carries the fund code of its own national fund source: the court's code the fund code is related to
    // is that source.
    semLinhas(conexao, "allocation or revenue line on the fund code of another source",
        QStringLiteral(
            "SELECT 'DESDIS', D.DB, D.FICHA, D.FONTE_STN, D.FONCODIGO, F.FONCODIGOKAVO FROM DESDIS D LEFT JOIN "
            "FONCODIGO F ON F.DB = D.DB AND F.FONCODIGO = D.FONCODIGO WHERE F.FONCODIGOKAVO IS DISTINCT FROM "
            "REPLACE(SUBSTRING(D.FONTE_STN FROM 1 FOR 5), '.', '') UNION ALL SELECT 'RECDIS', R.DB, R.FICHA, "
            "R.FONTE_STN, R.FONCODIGO, F.FONCODIGOKAVO FROM RECDIS R LEFT JOIN FONCODIGO F ON F.DB = R.DB "
            "AND F.FONCODIGO = R.FONCODIGO WHERE F.FONCODIGOKAVO IS DISTINCT FROM "
            "REPLACE(SUBSTRING(R.FONTE_STN FROM 1 FOR 5), '.', '')"));
    // An instalment points to the liquidation it divides (the court's payment file reaches it through that key).
    semLinhas(conexao, "instalment without its liquidation",
        QStringLiteral("SELECT S.DB, S.PK_DESSUB, S.PKEMP, S.NUMSUB, S.NUMLIQ, S.FK_VIEWLIQ FROM DESSUB S "
                       "WHERE NOT EXISTS (SELECT 1 FROM VIEWLIQ L WHERE L.PK_VIEWLIQ = S.FK_VIEWLIQ AND L.DB = S.DB "
                       "AND L.PKEMP = S.PKEMP AND L.NUMSUB = S.NUMLIQ)"));
    // Each payment line pays an instalment of one liquidation, and never more than that liquidation holds then.
    semLinhas(conexao, "payment line of no liquidation or above its liquidation",
        QStringLiteral(
            "SELECT P.DB, P.PK_RATEIO_PAGAMENTO, P.PKEMP, P.NUMSUB, S.NUMLIQ, P.DTLAN FROM RATEIO_PAGAMENTO P "
            "LEFT JOIN DESSUB S ON S.DB = P.DB AND S.PKEMP = P.PKEMP AND S.NUMSUB = P.NUMSUB "
            "WHERE S.NUMLIQ IS NULL OR (SELECT SUM(Q.VALOR) FROM RATEIO_PAGAMENTO Q JOIN DESSUB R ON R.DB = Q.DB "
            "AND R.PKEMP = Q.PKEMP AND R.NUMSUB = Q.NUMSUB WHERE Q.DB = P.DB AND Q.PKEMP = P.PKEMP "
            "AND R.NUMLIQ = S.NUMLIQ AND Q.DTLAN <= P.DTLAN) > (SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L "
            "WHERE L.DB = P.DB AND L.PKEMP = P.PKEMP AND (L.NUMSUB = S.NUMLIQ OR L.NUMSUBA = S.NUMLIQ) "
            "AND L.DATAE <= P.DTLAN)"));
    // Every creditor's CPF or CNPJ has its check digits (the court's files refuse it otherwise).
    platform::db::Query credores;
    credores.setConnection(&conexao);
    credores.setSql(QStringLiteral("SELECT CODIF, NOME, INSMF FROM DESFOR WHERE COALESCE(ESTRANGEIRO, 'N') <> 'S'"));
    credores.open();
    for (; !credores.eof(); credores.next())
        if (!digitosVerificadores(credores.field(2).asString()))
            ADD_FAILURE() << "creditor's document without its check digits: "
                          << credores.field(1).asString().toStdString() << ' '
                          << credores.field(2).asString().toStdString();
    // A CPF or CNPJ names one person or body wherever a person or creditor is recorded (the payroll's creditor is
    // the entity itself).
    semLinhas(conexao, "document of more than one identity",
        QStringLiteral(
            "SELECT DOCUMENTO, CAST(LIST(DISTINCT ORIGEM || ': ' || NOME, '; ') AS VARCHAR(1000)) FROM ("
            "SELECT 'DESFOR' AS ORIGEM, INSMF AS DOCUMENTO, NOME FROM DESFOR "
            "WHERE COALESCE(FOLHA_PAGAMENTO_KAVO, 'N') <> 'S' "
            "UNION ALL SELECT 'SENHA', CPF, NOME FROM SENHA UNION ALL SELECT 'ORDENPER', CPF, NOME FROM ORDENPER "
            "UNION ALL SELECT 'RESPONSAVEIS', CPF, NOME FROM RESPONSAVEIS "
            "UNION ALL SELECT 'ADIANT_SOLIC_INTEG', CPF, NOME FROM ADIANT_SOLIC_INTEG "
            "UNION ALL SELECT 'PROLICS', CPF, REPRESENTANTE FROM PROLICS "
            "UNION ALL SELECT 'TABEMPRESA', CPF_AUTORID, NOME_AUTORID FROM TABEMPRESA "
            "UNION ALL SELECT 'TABEMPRESA', CPF_CONT, NOME_CONT FROM TABEMPRESA) "
            "WHERE COALESCE(DOCUMENTO, '') <> '' GROUP BY DOCUMENTO HAVING COUNT(DISTINCT NOME) > 1"));
}

// The restos a pagar as the previous exercise left them: each commitment carried over, and each of its
// cancellations, names the unit it was committed by, and each allocation has its unit; a commitment liquidated in
// the earlier exercise is processed restos and one it never liquidated is not; a restos line carries commitments of
// its own expense element.
TEST(DemoData, TheRestosCarryTheirUnitStateAndNature)
{
    QTemporaryDir pasta;
    const QString banco = criaDemo(pasta);
    platform::db::Connection conexao(testsupport::testConnectionParams(banco));
    const QString inicio = QStringLiteral("01.01.%1").arg(QDate::currentDate().year());
    const QString restos = QStringLiteral("D.EXTRA = 'S' AND D.BALCO STARTING WITH '3211'");

    semLinhas(conexao, "restos commitment or cancellation without the unit of its exercise",
        QStringLiteral("SELECT E.DB, E.PK_DESPES, E.PKEMP, E.NEMPG, E.FICHA FROM DESPES E JOIN DESDIS D ON D.DB = E.DB "
                       "AND D.FICHA = E.FICHA WHERE %1 AND COALESCE(E.CODLO_ANT, '') = ''")
            .arg(restos));
    semLinhas(conexao, "budget or restos allocation without its unit",
        QStringLiteral(
            "SELECT D.DB, D.FICHA FROM DESDIS D WHERE (D.EXTRA = 'N' OR (%1)) AND COALESCE(D.CODLO, '') = ''")
            .arg(restos));
    semLinhas(conexao, "restos processed or not against what the earlier exercise liquidated",
        QStringLiteral(
            "SELECT * FROM (SELECT E.DB, E.PKEMP, E.NEMPG, D.FICHA, D.RPROC, (SELECT COALESCE(SUM(L.VADEM), 0) "
            "FROM VIEWLIQ L WHERE L.DB = E.DB AND L.PKEMP = E.PKEMP AND L.DATAE < '%2') AS LIQUIDADO "
            "FROM DESPES E JOIN DESDIS D ON D.DB = E.DB AND D.FICHA = E.FICHA WHERE %1 "
            "AND E.PKEMPA IS NULL) WHERE RPROC IS DISTINCT FROM IIF(LIQUIDADO > 0, 'S', 'N')")
            .arg(restos, inicio));
    semLinhas(conexao, "restos line carrying commitments of another expense element",
        QStringLiteral("SELECT D.DB, D.FICHA, D.CATEC, CAST(LIST(DISTINCT E.CATEC_ANT) AS VARCHAR(200)) FROM DESPES E "
                       "JOIN DESDIS D ON D.DB = E.DB AND D.FICHA = E.FICHA WHERE %1 AND E.PKEMPA IS NULL "
                       "AND E.CATEC_ANT IS NOT NULL GROUP BY D.DB, D.FICHA, D.CATEC "
                       "HAVING COUNT(DISTINCT SUBSTRING(E.CATEC_ANT FROM 1 FOR 9)) > 1 OR (D.CATEC IS NOT NULL "
                       "AND MAX(SUBSTRING(E.CATEC_ANT FROM 1 FOR 9)) <> SUBSTRING(D.CATEC FROM 1 FOR 9))")
            .arg(restos));
}

// The previous exercise leads into this one: each cheque this exercise opens with still pending was issued by the
// previous exercise (a payment of its account, document, order, day and amount) and left pending at its end, as the
// installed exercises' generated conciliations list it.
TEST(DemoData, TheOpeningsPendingChequesWereIssuedByThePreviousExercise)
{
    QTemporaryDir pasta;
    testsupport::copyInstalledDemoDatabase(pasta.filePath(QStringLiteral("ATUAL.FDB")));
    testsupport::copyInstalledDemoDatabase(pasta.filePath(QStringLiteral("ANTERIOR.FDB")), 1);
    platform::db::Connection atual(testsupport::testConnectionParams(pasta.filePath(QStringLiteral("ATUAL.FDB"))));
    platform::db::Connection anterior(
        testsupport::testConnectionParams(pasta.filePath(QStringLiteral("ANTERIOR.FDB"))));
    const int ano = QDate::currentDate().year();

    platform::db::Query abertura;
    abertura.setConnection(&atual);
    abertura.setSql(QStringLiteral("SELECT CONTA, CHEQN, VALOR, REG_ORIGEM, DATALANC FROM CONCILIACAO_QZ "
                                   "WHERE TIPO = '4' AND DATALANC < '01.01.%1' ORDER BY CONTA, CHEQN")
                        .arg(ano));
    abertura.open();
    int itens = 0;
    for (; !abertura.eof(); abertura.next(), ++itens) {
        const QString cheque = abertura.field(1).asString();
        SCOPED_TRACE(cheque.toStdString());
        platform::db::Query emitido;
        emitido.setConnection(&anterior);
        emitido.setSql(QStringLiteral(
            "SELECT (SELECT COALESCE(SUM(P.VALOR), 0) FROM RATEIO_PAGAMENTO P WHERE P.CONTA = :CONTA "
            "AND P.CHEQN = :CHEQN AND P.ORDPG = :ORDPG AND P.DTLAN = :DIA AND P.FICHAREC IS NULL), "
            "(SELECT COUNT(*) FROM CONCILIACAO_QZ C WHERE C.TIPO = '4' AND C.CONTA = :CONTA AND C.CHEQN = :CHEQN "
            "AND C.DATAREF = '31.12.%1'), "
            "(SELECT COUNT(*) FROM REGULARIZACAO_QZ G WHERE G.CONTA = :CONTA AND G.CHEQN = :CHEQN "
            "AND G.DATAREG <= '31.12.%1') FROM RDB$DATABASE")
                           .arg(ano - 1));
        emitido.params().add(QStringLiteral("CONTA")).value = abertura.field(0).asString();
        emitido.params().add(QStringLiteral("CHEQN")).value = cheque;
        emitido.params().add(QStringLiteral("ORDPG")).value = abertura.field(3).asString();
        emitido.params().add(QStringLiteral("DIA")).value = abertura.field(4).asDate();
        emitido.open();
        EXPECT_EQ(emitido.field(0).asString(), abertura.field(2).asString()) << "paid in the previous exercise";
        EXPECT_EQ(emitido.field(1).asInteger(), 1) << "pending in its December";
        EXPECT_EQ(emitido.field(2).asInteger(), 0) << "cleared in the previous exercise";
    }
    EXPECT_GT(itens, 0);
}

// The previous exercise leads into this one: each extra-budget record opens the exercise with the balance the
// previous one closed it with, and each consignment kept back in its December (a withholding owed to a third party on
// an extra-budget record) is paid over to its creditor in this exercise's January, by commitments on the record's
// extra-budget allocation.
TEST(DemoData, ThePreviousExercisesDecemberConsignmentsArePaidOverInJanuary)
{
    QTemporaryDir pasta;
    platform::db::Connection atual(testsupport::testConnectionParams(criaDemo(pasta)));
    platform::db::Connection anterior(testsupport::testConnectionParams(criaDemoAnterior(pasta)));
    const int ano = QDate::currentDate().year();
    const auto porRegistro = [](platform::db::Connection &conexao, const QString &sql) {
        QMap<QString, QString> valores;
        for (const platform::db::Row &r : conexao.select(sql))
            valores.insert(r.at(0).toString() + u'/' + r.at(1).toString(), r.at(2).toDecimal(2).toString());
        return valores;
    };
    const QMap<QString, QString> retido = porRegistro(anterior,
        QStringLiteral("SELECT RF.EMPRESA, RF.FICHA_EXTRA, SUM(R.VAREC) FROM RECEIT R JOIN RECDIS RF ON RF.DB = R.DB "
                       "AND RF.FICHA = R.FICHA JOIN EXTRA X ON X.DB = RF.DB AND X.EXTRA = RF.FICHA_EXTRA "
                       "AND X.EMPRESA = RF.EMPRESA WHERE RF.EXTRA = 'S' AND X.BALCO_KAVO STARTING WITH '2188' "
                       "AND R.DTLAN BETWEEN '01.12.%1' AND '31.12.%1' GROUP BY RF.EMPRESA, RF.FICHA_EXTRA")
            .arg(ano - 1));
    const QMap<QString, QString> recolhido = porRegistro(atual,
        QStringLiteral("SELECT D.EMPRESA, D.FICHA_EXTRA, SUM(P.VALOR) FROM RATEIO_PAGAMENTO P JOIN DESPES E "
                       "ON E.DB = P.DB AND E.PKEMP = P.PKEMP AND E.PKEMPA IS NULL JOIN DESDIS D ON D.DB = E.DB "
                       "AND D.FICHA = E.FICHA JOIN EXTRA X ON X.DB = D.DB AND X.EXTRA = D.FICHA_EXTRA "
                       "AND X.EMPRESA = D.EMPRESA WHERE D.EXTRA = 'S' AND X.BALCO_KAVO STARTING WITH '2188' "
                       "AND P.FICHAREC IS NULL AND P.DTLAN BETWEEN '01.01.%1' AND '31.01.%1' "
                       "GROUP BY D.EMPRESA, D.FICHA_EXTRA")
            .arg(ano));
    EXPECT_FALSE(retido.isEmpty());
    EXPECT_EQ(recolhido, retido);

    const QString saldos = QStringLiteral(
        "SELECT D.EMPRESA, D.FICHA_EXTRA, (SELECT COALESCE(SUM(S.SALDO), 0) FROM SALDO_EXTRA_DATA_FICHA(D.FICHA_EXTRA, "
        "D.EMPRESA, '%1', '%1') S) FROM DESDIS D WHERE D.EXTRA = 'S' AND D.FICHA_EXTRA IS NOT NULL");
    const QMap<QString, QString> fechamento
        = porRegistro(anterior, saldos.arg(QStringLiteral("31.12.%1").arg(ano - 1)));
    // What the previous exercise closed owing is what its December kept back.
    EXPECT_EQ(fechamento, retido);
    EXPECT_EQ(porRegistro(atual, saldos.arg(QStringLiteral("01.01.%1").arg(ano))), fechamento);
}

// The demo is a database as the accounting system leaves it after the program's first start: the court-code move of
// the main window finds codes in the allocations and in the revenue lines, and so changes nothing.
TEST(DemoData, TheFirstStartsCourtCodeMoveFindsItsCodes)
{
    QTemporaryDir pasta;
    const QString banco = criaDemo(pasta);
    platform::db::Connection conexao(testsupport::testConnectionParams(banco));
    semLinhas(conexao, "table without a court code, which the first start would move",
        QStringLiteral("SELECT T.TABELA FROM (SELECT 'DESDIS' AS TABELA FROM RDB$DATABASE UNION ALL SELECT 'RECDIS' "
                       "FROM RDB$DATABASE) T WHERE (T.TABELA = 'DESDIS' AND NOT EXISTS (SELECT 1 FROM DESDIS D "
                       "WHERE D.DB = 1 AND COALESCE(D.COD_KAVO, '') <> '')) OR (T.TABELA = 'RECDIS' AND NOT EXISTS "
                       "(SELECT 1 FROM RECDIS R WHERE R.DB = 1 AND COALESCE(R.COD_KAVO, '') <> ''))"));
}

// The demo's bank accounts, read from its events: the cash movements (ORDCAI) are the opening balances, the
// receipts into an account (RECEIT with its account; a withholding is kept back, not received) and the payment
// lines out of it (RATEIO_PAGAMENTO; a withholding line moves no cash), besides the bank's charges booked in a
// later exercise, the treasury's transfers between accounts (a movement out of one, the same into another) and the
// items the previous exercise left open, carried into the cash book; no account pays out more than its movements
// carry at any date of the exercise; each entity pays from its own accounts and receives its
// revenue into them; a document of the bank (cheque or deposit slip) is one document, of one
// order, amount and movement. The bodies that gave the transfers received are public bodies, none of them a creditor of
// the demo.
TEST(DemoData, BankAccountsDocumentsAndGrantingBodiesArePlausible)
{
    QTemporaryDir pasta;
    const QString banco = criaDemo(pasta);
    platform::db::Connection conexao(testsupport::testConnectionParams(banco));
    const QString inicio = QStringLiteral("01.01.%1").arg(QDate::currentDate().year());

    semLinhas(conexao, "cash movement of no event",
        QStringLiteral("SELECT O.DB, O.PK_ORDCAI, O.CONTA, O.DATA, O.CREDI, O.DEBIT, O.ORIGEM, O.REG FROM ORDCAI O "
                       "WHERE COALESCE(O.ORIGEM, '') NOT IN ('P', 'R') AND NOT (O.DATA = '%1' AND O.DEBIT = 0) "
                       "AND NOT (O.DTLAN > O.DATA AND O.ORIGEM = 'T') AND NOT (O.ORIGEM = 'T' AND EXISTS (SELECT 1 "
                       "FROM ORDCAI X WHERE X.DB = O.DB AND X.ORIGEM = 'T' AND X.REG = O.REG AND X.DTLAN = O.DTLAN "
                       "AND X.CONTA <> O.CONTA AND X.CREDI = O.DEBIT AND X.DEBIT = O.CREDI))")
            .arg(inicio));
    // Per account and day: the payments' cash lines and the receipts against the movements of their origin.
    semLinhas(conexao, "payments of an account and day without their cash movements",
        QStringLiteral("SELECT * FROM (SELECT P.DB, P.CONTA, P.DTLAN, SUM(P.VALOR) AS PAGO, (SELECT "
                       "COALESCE(SUM(O.DEBIT - O.CREDI), 0) FROM ORDCAI O WHERE O.DB = P.DB AND O.CONTA = P.CONTA "
                       "AND O.DTLAN = P.DTLAN AND O.ORIGEM = 'P') AS MOVIMENTO FROM RATEIO_PAGAMENTO P "
                       "WHERE P.FICHAREC IS NULL GROUP BY P.DB, P.CONTA, P.DTLAN) WHERE PAGO <> MOVIMENTO"));
    semLinhas(conexao, "cash movement of payments that are not there",
        QStringLiteral("SELECT O.DB, O.PK_ORDCAI, O.CONTA, O.DTLAN, O.DEBIT, O.CREDI FROM ORDCAI O "
                       "WHERE O.ORIGEM = 'P' AND O.DTLAN >= '%1' AND NOT EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO P "
                       "WHERE P.DB = O.DB AND P.CONTA = O.CONTA AND P.DTLAN = O.DTLAN AND P.ORDPG = O.REG "
                       "AND P.CHEQN = O.CHEQN)")
            .arg(inicio));
    semLinhas(conexao, "receipts of an account and day without their cash movements",
        QStringLiteral("SELECT * FROM (SELECT R.DB, R.CONTA, R.DTLAN, SUM(R.VAREC) AS RECEBIDO, (SELECT "
                       "COALESCE(SUM(O.CREDI - O.DEBIT), 0) FROM ORDCAI O WHERE O.DB = R.DB AND O.CONTA = R.CONTA "
                       "AND O.DTLAN = R.DTLAN AND O.ORIGEM = 'R') AS MOVIMENTO FROM RECEIT R "
                       "WHERE R.PKEMP IS NULL AND R.CONTA IS NOT NULL GROUP BY R.DB, R.CONTA, R.DTLAN) "
                       "WHERE RECEBIDO <> MOVIMENTO"));
    // Money recorded is received somewhere: every receipt names its account (a withholding the account that paid
    // and kept it back), every withholding of a payment is received on its revenue line that day, and every transfer
    // the entity was given is received by it on its day. An extra-budget record's opening balance, a movement of 1
    // January, was kept back in the previous exercise and names no account.
    semLinhas(conexao, "receipt or consignment into no account",
        QStringLiteral("SELECT R.DB, R.PK_RECEIT, R.FICHA, R.DTLAN, R.VAREC FROM RECEIT R WHERE (NOT EXISTS (SELECT 1 "
                       "FROM DESCON_DETALHE D WHERE D.DB = R.DB AND D.CONTA = R.CONTA AND D.CONTAD = R.CONTAD) "
                       "OR R.DTREC IS NULL) AND NOT (R.CONTA IS NULL AND R.PKEMP IS NULL AND R.DTREC = '%1' "
                       "AND R.DTLAN = '%1' AND EXISTS (SELECT 1 FROM RECDIS F WHERE F.DB = R.DB "
                       "AND F.FICHA = R.FICHA AND F.EXTRA = 'S'))")
            .arg(inicio));
    // The reports by fund source take the revenue by its line's source and the money by its account's: a budget
    // receipt (or deduction) is received into an account detail of its line's source.
    semLinhas(conexao, "budget receipt into an account of another fund source",
        QStringLiteral(
            "SELECT R.DB, R.PK_RECEIT, R.FICHA, R.DTREC, R.VAREC, R.CONTA, R.CONTAD, F.FONTE_STN AS RECEITA, "
            "D.FONTE_STN AS CONTA_FONTE FROM RECEIT R JOIN RECDIS F ON F.DB = R.DB AND F.FICHA = R.FICHA "
            "JOIN DESCON_DETALHE D ON D.DB = R.DB AND D.CONTA = R.CONTA AND D.CONTAD = R.CONTAD "
            "WHERE F.EXTRA = 'N' AND D.FONTE_STN IS DISTINCT FROM F.FONTE_STN"));
    // And a budget payment is paid from an account detail of its allocation's source.
    semLinhas(conexao, "budget payment from an account of another fund source",
        QStringLiteral("SELECT P.DB, P.PK_RATEIO_PAGAMENTO, P.PKEMP, P.DTLAN, P.VALOR, P.CONTA, P.CONTAD, "
                       "A.FICHA, A.FONTE_STN AS DOTACAO, D.FONTE_STN AS CONTA_FONTE FROM RATEIO_PAGAMENTO P "
                       "JOIN DESPES E ON E.DB = P.DB AND E.PKEMP = P.PKEMP AND E.PKEMPA IS NULL "
                       "JOIN DESDIS A ON A.DB = E.DB AND A.FICHA = E.FICHA "
                       "JOIN DESCON_DETALHE D ON D.DB = P.DB AND D.CONTA = P.CONTA AND D.CONTAD = P.CONTAD "
                       "WHERE A.EXTRA = 'N' AND P.FICHAREC IS NULL AND D.FONTE_STN IS DISTINCT FROM A.FONTE_STN"));
    semLinhas(conexao, "withholding never received",
        QStringLiteral("SELECT * FROM (SELECT P.DB, P.FICHAREC, P.PKEMP, P.DTLAN, SUM(P.VALOR) AS RETIDO, (SELECT "
                       "COALESCE(SUM(R.VAREC), 0) FROM RECEIT R WHERE R.DB = P.DB AND R.FICHA = P.FICHAREC "
                       "AND R.PKEMP = P.PKEMP AND R.DTLAN = P.DTLAN) AS RECEBIDO FROM RATEIO_PAGAMENTO P "
                       "WHERE P.FICHAREC IS NOT NULL GROUP BY P.DB, P.FICHAREC, P.PKEMP, P.DTLAN) "
                       "WHERE RETIDO <> RECEBIDO"));
    // A consignment is paid over to its creditor in the month after the one it was kept back in, by commitments on
    // its record's extra-budget allocation (December's falls due in the next exercise; the opening balance, kept
    // back in the previous exercise, is no month's).
    semLinhas(conexao, "consignment kept back in a month and not paid over in the next",
        QStringLiteral(
            "SELECT * FROM (SELECT R.DB, RF.EMPRESA, RF.FICHA_EXTRA, EXTRACT(MONTH FROM R.DTLAN) AS MES, "
            "SUM(R.VAREC) AS RETIDO, (SELECT COALESCE(SUM(P.VALOR), 0) FROM RATEIO_PAGAMENTO P "
            "JOIN DESPES E ON E.DB = P.DB AND E.PK_DESPES = (SELECT MIN(F.PK_DESPES) FROM DESPES F "
            "WHERE F.DB = P.DB AND F.PKEMP = P.PKEMP AND F.PKEMPA IS NULL) "
            "JOIN DESDIS D ON D.PK_DESDIS = E.FK_DESDIS WHERE P.DB = R.DB AND D.EXTRA = 'S' "
            "AND D.EMPRESA = RF.EMPRESA AND D.FICHA_EXTRA = RF.FICHA_EXTRA AND P.FICHAREC IS NULL "
            "AND P.DTLAN BETWEEN DATEADD(1 MONTH TO CAST('01.' || EXTRACT(MONTH FROM R.DTLAN) || '.%1' AS DATE)) "
            "AND DATEADD(2 MONTH TO CAST('01.' || EXTRACT(MONTH FROM R.DTLAN) || '.%1' AS DATE)) - 1) AS RECOLHIDO "
            "FROM RECEIT R JOIN RECDIS RF ON RF.DB = R.DB AND RF.FICHA = R.FICHA "
            "JOIN EXTRA X ON X.DB = RF.DB AND X.EXTRA = RF.FICHA_EXTRA AND X.EMPRESA = RF.EMPRESA "
            "WHERE RF.EXTRA = 'S' AND X.BALCO_KAVO STARTING WITH '2188' AND R.CONTA IS NOT NULL "
            "AND R.DTLAN BETWEEN '%2' AND '30.11.%1' "
            "GROUP BY R.DB, RF.EMPRESA, RF.FICHA_EXTRA, EXTRACT(MONTH FROM R.DTLAN)) WHERE RETIDO <> RECOLHIDO")
            .arg(QDate::currentDate().year())
            .arg(inicio));
    // A transfer between the entity's own accounts is no expenditure and no revenue: no commitment names the entity
    // itself as its creditor (but the payroll's, which stands for the servants) and no extra-budget record is a cash
    // account; the treasury moves it out of one account and into another on one day (see the cash movements below).
    semLinhas(conexao, "commitment to the entity itself, or extra-budget record of a cash account",
        QStringLiteral("SELECT 'DESPES', E.DB, E.PKEMP, F.NOME FROM DESPES E JOIN DESFOR F ON F.DB = E.DB "
                       "AND F.CODIF = E.CODIF WHERE COALESCE(F.FOLHA_PAGAMENTO_KAVO, 'N') <> 'S' AND EXISTS "
                       "(SELECT 1 FROM TABEMPRESA T WHERE T.DB = F.DB AND T.CGC = F.INSMF) UNION ALL "
                       "SELECT 'EXTRA', X.DB, X.EXTRA, X.BALCO FROM EXTRA X WHERE X.BALCO STARTING WITH '1111'"));
    // A payroll paid in January is paid in every month of the exercise.
    semLinhas(conexao, "month without the payroll paid in January",
        QStringLiteral(
            "WITH RECURSIVE MESES (MES) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT MES + 1 FROM MESES "
            "WHERE MES < 12), PAGOS AS (SELECT D.DB, D.FICHA, EXTRACT(MONTH FROM P.DTLAN) AS MES "
            "FROM RATEIO_PAGAMENTO P JOIN DESPES E ON E.DB = P.DB AND E.PK_DESPES = (SELECT MIN(F.PK_DESPES) "
            "FROM DESPES F WHERE F.DB = P.DB AND F.PKEMP = P.PKEMP AND F.PKEMPA IS NULL) "
            "JOIN DESDIS D ON D.PK_DESDIS = E.FK_DESDIS WHERE D.EXTRA = 'N' AND D.CATEC STARTING WITH '3.1.90.11' "
            "AND P.DTLAN BETWEEN '%1' AND '31.12.%2' GROUP BY D.DB, D.FICHA, EXTRACT(MONTH FROM P.DTLAN) "
            "HAVING SUM(P.VALOR) > 0) "
            "SELECT J.DB, J.FICHA, M.MES FROM PAGOS J CROSS JOIN MESES M WHERE J.MES = 1 AND NOT EXISTS "
            "(SELECT 1 FROM PAGOS X WHERE X.DB = J.DB AND X.FICHA = J.FICHA AND X.MES = M.MES)")
            .arg(inicio)
            .arg(QDate::currentDate().year()));
    // And a payroll keeps back the same withholdings (the servants' INSS, their income tax) in every month it pays.
    semLinhas(conexao, "month whose payroll keeps back less than the payroll's other months",
        QStringLiteral(
            "WITH PAGOS AS (SELECT D.DB, D.FICHA, EXTRACT(MONTH FROM P.DTLAN) AS MES, P.FICHAREC "
            "FROM RATEIO_PAGAMENTO P JOIN DESPES E ON E.DB = P.DB AND E.PK_DESPES = (SELECT MIN(F.PK_DESPES) "
            "FROM DESPES F WHERE F.DB = P.DB AND F.PKEMP = P.PKEMP AND F.PKEMPA IS NULL) "
            "JOIN DESDIS D ON D.PK_DESDIS = E.FK_DESDIS WHERE D.EXTRA = 'N' AND D.CATEC STARTING WITH '3.1.90.11' "
            "AND P.DTLAN BETWEEN '%1' AND '31.12.%2') "
            "SELECT DISTINCT M.DB, M.FICHA, M.MES, R.FICHAREC FROM PAGOS M JOIN PAGOS R ON R.DB = M.DB "
            "AND R.FICHA = M.FICHA AND R.FICHAREC IS NOT NULL WHERE NOT EXISTS (SELECT 1 FROM PAGOS X "
            "WHERE X.DB = M.DB AND X.FICHA = M.FICHA AND X.MES = M.MES AND X.FICHAREC = R.FICHAREC)")
            .arg(inicio)
            .arg(QDate::currentDate().year()));
    // Land and buildings enter the patrimony with the expense that bought them (a liquidation of the entity on the
    // acquisition of real estate, that day) or by a deed of donation.
    semLinhas(conexao, "real estate incorporated with neither its expense nor a donation",
        QStringLiteral(
            "SELECT M.DB, M.PK_PT_MOVBEM, M.DATA_MOV, M.VALOR_MOV, P.DISCR_PAT, P.IMOVEL_INSTR_JURIDICO_PAT "
            "FROM PT_MOVBEM M JOIN PT_CADPAT P ON P.DB = M.DB AND (P.PK_PT_CADPAT = M.FK_PT_CADPAT "
            "OR (M.FK_PT_CADPAT IS NULL AND P.CODIGO_PAT = M.CODIGO_PAT_MOV)) "
            "WHERE M.TIPO_MOV IN ('A', 'P') AND M.DATA_MOV >= '%1' AND COALESCE(M.CODIGO_CPL_MOV, P.CODIGO_CPL_PAT) "
            "STARTING WITH '1232' AND COALESCE(P.IMOVEL_INSTR_JURIDICO_PAT, '') NOT CONTAINING 'DOAÇÃO' "
            "AND NOT EXISTS (SELECT 1 FROM VIEWLIQ L JOIN DESPES E ON E.PK_DESPES = L.FK_DESPES "
            "JOIN DESDIS D ON D.PK_DESDIS = E.FK_DESDIS WHERE L.DB = M.DB AND D.EMPRESA = M.EMPRESA_MOV "
            "AND L.DATAE = M.DATA_MOV AND COALESCE(E.CATEC, D.CATEC) STARTING WITH '4.4.90.61')")
            .arg(inicio));
    semLinhas(conexao, "withholding on no revenue line",
        QStringLiteral(
            "SELECT W.DB, W.PK_DESCSUB, W.PKEMP, W.FICHA, W.FK_RECDIS FROM DESCSUB W WHERE NOT EXISTS "
            "(SELECT 1 FROM RECDIS R WHERE R.PK_RECDIS = W.FK_RECDIS AND R.DB = W.DB AND R.FICHA = W.FICHA)"));
    semLinhas(conexao, "grant never received",
        QStringLiteral("SELECT C.DB, C.PK_CADCONV, C.EMPRESA, C.DATA, C.VALOR FROM CADCONV C WHERE C.CODIF_CONC IS NOT "
                       "NULL AND NOT EXISTS (SELECT 1 FROM RECEIT R JOIN RECDIS F ON F.DB = R.DB AND F.FICHA = R.FICHA "
                       "JOIN DESCON B ON B.DB = R.DB AND B.CONTA = R.CONTA WHERE R.DB = C.DB AND F.EXTRA = 'N' "
                       "AND F.EMPRESA = C.EMPRESA AND B.EMPRESA = C.EMPRESA AND R.DTREC = C.DATA "
                       "AND R.VAREC = C.VALOR AND R.PKEMP IS NULL)"));
    semLinhas(conexao, "payment line without its account",
        QStringLiteral("SELECT P.DB, P.PK_RATEIO_PAGAMENTO, P.CONTA, P.CONTAD FROM RATEIO_PAGAMENTO P "
                       "WHERE NOT EXISTS (SELECT 1 FROM DESCON_DETALHE D WHERE D.DB = P.DB AND D.CONTA = P.CONTA "
                       "AND D.CONTAD = P.CONTAD)"));
    semLinhas(conexao, "account that pays out more than its movements carry",
        QStringLiteral("SELECT O.DB, O.CONTA, O.DTLAN, (SELECT SUM(X.CREDI - X.DEBIT) FROM ORDCAI X WHERE "
                       "X.DB = O.DB AND X.CONTA = O.CONTA AND X.DTLAN <= O.DTLAN) AS SALDO FROM ORDCAI O "
                       "WHERE O.DTLAN >= '%1' AND (SELECT SUM(X.CREDI - X.DEBIT) FROM ORDCAI X WHERE X.DB = O.DB "
                       "AND X.CONTA = O.CONTA AND X.DTLAN <= O.DTLAN) < 0")
            .arg(inicio));
    semLinhas(conexao, "receipt into an account of another entity than its revenue's",
        QStringLiteral("SELECT R.DB, R.PK_RECEIT, R.FICHA, F.EMPRESA, R.CONTA, C.EMPRESA FROM RECEIT R "
                       "JOIN RECDIS F ON F.DB = R.DB AND F.FICHA = R.FICHA "
                       "JOIN DESCON C ON C.DB = R.DB AND C.CONTA = R.CONTA WHERE C.EMPRESA <> F.EMPRESA"));
    semLinhas(conexao, "payment from an account of another entity",
        QStringLiteral("SELECT P.DB, P.PK_RATEIO_PAGAMENTO, P.EMPRESA, P.CONTA, C.EMPRESA FROM RATEIO_PAGAMENTO P "
                       "JOIN DESCON C ON C.DB = P.DB AND C.CONTA = P.CONTA WHERE C.EMPRESA <> P.EMPRESA"));

    // One identity per document: a document number of an account names one order (its cash lines' sum) and one
    // movement of that amount; a cheque the conciliation keeps pending is that movement, cleared on the day its
    // regularization gives, if any.
    semLinhas(conexao, "payment line without its document",
        QStringLiteral("SELECT P.DB, P.PK_RATEIO_PAGAMENTO, P.ORDPG, P.CHEQN FROM RATEIO_PAGAMENTO P "
                       "WHERE P.FICHAREC IS NULL AND (P.CHEQN IS NULL OR P.ORDPG IS NULL OR NOT EXISTS (SELECT 1 "
                       "FROM ORDPAG G WHERE G.DB = P.DB AND G.ORDPG = P.ORDPG))"));
    semLinhas(conexao, "document of two orders or movements",
        QStringLiteral("SELECT DB, CONTA, CHEQN, COUNT(DISTINCT ORDPG), COUNT(*) FROM CHEQORD GROUP BY DB, CONTA, "
                       "CHEQN HAVING COUNT(*) > 1 UNION ALL SELECT DB, CONTA, CHEQN, COUNT(DISTINCT REG), COUNT(*) "
                       "FROM ORDCAI WHERE CHEQN IS NOT NULL AND DATA >= '%1' GROUP BY DB, CONTA, CHEQN "
                       "HAVING COUNT(*) > 1")
            .arg(inicio));
    semLinhas(conexao, "document whose order, lines and movement disagree",
        QStringLiteral("SELECT C.DB, C.CONTA, C.CHEQN, C.ORDPG, C.VALOR, (SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P "
                       "WHERE P.DB = C.DB AND P.CONTA = C.CONTA AND P.CHEQN = C.CHEQN AND P.ORDPG = C.ORDPG "
                       "AND P.FICHAREC IS NULL) AS LINHAS, (SELECT SUM(O.DEBIT - O.CREDI) FROM ORDCAI O "
                       "WHERE O.DB = C.DB AND O.CONTA = C.CONTA AND O.CHEQN = C.CHEQN AND O.REG = C.ORDPG) "
                       "AS MOVIMENTO FROM CHEQORD C WHERE C.VALOR IS DISTINCT FROM (SELECT SUM(P.VALOR) FROM "
                       "RATEIO_PAGAMENTO P WHERE P.DB = C.DB AND P.CONTA = C.CONTA AND P.CHEQN = C.CHEQN "
                       "AND P.ORDPG = C.ORDPG AND P.FICHAREC IS NULL) OR C.VALOR IS DISTINCT FROM (SELECT "
                       "SUM(O.DEBIT - O.CREDI) FROM ORDCAI O WHERE O.DB = C.DB AND O.CONTA = C.CONTA "
                       "AND O.CHEQN = C.CHEQN AND O.REG = C.ORDPG)"));
    semLinhas(conexao, "pending cheque that is no uncleared movement of its amount",
        QStringLiteral("SELECT Q.DB, Q.CONTA, Q.CHEQN, Q.VALOR, Q.REG_ORIGEM FROM CONCILIACAO_QZ Q WHERE Q.TIPO = '4' "
                       "AND Q.DATALANC >= '%1' AND NOT EXISTS (SELECT 1 FROM ORDCAI O WHERE O.DB = Q.DB "
                       "AND O.CONTA = Q.CONTA AND O.CHEQN = Q.CHEQN AND O.REG = Q.REG_ORIGEM AND O.DEBIT = Q.VALOR "
                       "AND O.DTLAN = Q.DATALANC AND O.DTCONCILIA IS NOT DISTINCT FROM (SELECT MIN(G.DATAREG) "
                       "FROM REGULARIZACAO_QZ G WHERE G.DB = Q.DB AND G.ORIGEM = Q.ORIGEM "
                       "AND G.REG_ORIGEM = Q.REG_ORIGEM))")
            .arg(inicio));

    // A conciliation item is regularized after the month it opened in, in the month of the regularization; a debit
    // the statement shows before it is booked (kind "5") is booked on the day its regularization gives, or in a later
    // exercise when none does.
    semLinhas(conexao, "regularization of no earlier conciliation item, or outside its month",
        QStringLiteral(
            "SELECT G.DB, G.ORIGEM, G.REG_ORIGEM, G.SEQ_CONCILIA, G.DATAREG, G.DATAREF FROM REGULARIZACAO_QZ G "
            "WHERE G.DATAREF <> DATEADD(1 MONTH TO G.DATAREG - EXTRACT(DAY FROM G.DATAREG) + 1) - 1 "
            "OR NOT EXISTS (SELECT 1 FROM CONCILIACAO_QZ C WHERE C.DB = G.DB AND C.ORIGEM = G.ORIGEM "
            "AND C.REG_ORIGEM = G.REG_ORIGEM AND C.SEQUENCIAL = G.SEQ_CONCILIA AND C.DATAREF < G.DATAREG "
            "AND C.VALOR = G.VALOR)"));
    semLinhas(conexao, "debit not booked that is no movement booked when its regularization says",
        QStringLiteral("SELECT Q.DB, Q.CONTA, Q.CHEQN, Q.VALOR, Q.REG_ORIGEM FROM CONCILIACAO_QZ Q WHERE Q.TIPO = '5' "
                       "AND Q.DATALANC >= '%1' AND NOT EXISTS (SELECT 1 FROM ORDCAI O WHERE O.DB = Q.DB "
                       "AND O.CONTA = Q.CONTA AND O.ORIGEM = Q.ORIGEM AND O.REG = Q.REG_ORIGEM AND O.DEBIT = Q.VALOR "
                       "AND O.DATA = Q.DATALANC AND O.DTLAN = O.DTCONTABILIZADO AND COALESCE((SELECT MIN(G.DATAREG) "
                       "FROM REGULARIZACAO_QZ G WHERE G.DB = Q.DB AND G.ORIGEM = Q.ORIGEM "
                       "AND G.REG_ORIGEM = Q.REG_ORIGEM), O.DTCONTABILIZADO) = O.DTCONTABILIZADO "
                       "AND O.DTCONTABILIZADO > Q.DATAREF AND (O.DTCONTABILIZADO <= '31.12.%2' OR NOT EXISTS "
                       "(SELECT 1 FROM REGULARIZACAO_QZ G WHERE G.DB = Q.DB AND G.ORIGEM = Q.ORIGEM "
                       "AND G.REG_ORIGEM = Q.REG_ORIGEM)))")
            .arg(inicio)
            .arg(QDate::currentDate().year()));

    semLinhas(conexao, "transfer received from a creditor of the demo or from no legal entity",
        QStringLiteral("SELECT C.DB, C.PK_CADCONV, C.CODIF_CONC, F.NOME FROM CADCONV C LEFT JOIN DESFOR F "
                       "ON F.DB = C.DB AND F.CODIF = C.CODIF_CONC WHERE C.CODIF_CONC IS NOT NULL AND (F.CODTIP "
                       "IS DISTINCT FROM '01' OR EXISTS (SELECT 1 FROM DESPES E WHERE E.DB = C.DB "
                       "AND E.CODIF = C.CODIF_CONC) OR EXISTS (SELECT 1 FROM CONTRATOS K WHERE K.DB = C.DB "
                       "AND K.CODIF = C.CODIF_CONC))"));
}

namespace {

// The demo installation's two exercises, as scripts/lib/demo.sh installs them.
class DemoInstalada : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        pasta = new QTemporaryDir;
        testsupport::copyInstalledDemoDatabase(pasta->filePath(QStringLiteral("ATUAL.FDB")));
        testsupport::copyInstalledDemoDatabase(pasta->filePath(QStringLiteral("ANTERIOR.FDB")), 1);
    }
    static void TearDownTestSuite()
    {
        delete pasta;
        pasta = nullptr;
    }
    void SetUp() override
    {
        atual = std::make_unique<platform::db::Connection>(
            testsupport::testConnectionParams(pasta->filePath(QStringLiteral("ATUAL.FDB"))));
        anterior = std::make_unique<platform::db::Connection>(
            testsupport::testConnectionParams(pasta->filePath(QStringLiteral("ANTERIOR.FDB"))));
    }

    // The amounts the statement gives, by the text of its first columns.
    static QMap<QString, QString> valores(platform::db::Connection &conexao, const QString &sql)
    {
        QMap<QString, QString> porChave;
        for (const platform::db::Row &r : conexao.select(sql)) {
            QStringList chave;
            for (std::size_t i = 0; i + 1 < r.size(); ++i)
                chave.append(r.at(i).toString().trimmed());
            porChave.insert(chave.join(u'/'), r.back().toDecimal(2).toString());
        }
        return porChave;
    }

    static inline QTemporaryDir *pasta = nullptr;
    std::unique_ptr<platform::db::Connection> atual;
    std::unique_ptr<platform::db::Connection> anterior;
    const int ano = QDate::currentDate().year();
};

// The previous exercise leads into this one: every bank account of every entity closes it, in the books, with the
// balance this exercise's books open it with (what the cash book holds booked by 1 January: the opening balance and
// the cheque the previous exercise paid; not its bank charge of 31 December, booked in this one); it opened each
// with a balance of its own, and no account was overdrawn at any date.
TEST_F(DemoInstalada, ThePreviousExerciseClosesEveryBankAccountWithThisOnesOpening)
{
    const QString porConta
        = QStringLiteral("SELECT C.EMPRESA, O.CONTA, SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) FROM ORDCAI O "
                         "JOIN DESCON C ON C.DB = O.DB AND C.CONTA = O.CONTA WHERE O.DB = 1 AND %1 "
                         "GROUP BY C.EMPRESA, O.CONTA");
    const QString abertura = QStringLiteral("O.NOME = 'SALDO DE ABERTURA' AND O.DTLAN = '01.01.%1'");
    const QMap<QString, QString> fechamento
        = valores(*anterior, porConta.arg(QStringLiteral("O.DTLAN <= '31.12.%1'").arg(ano - 1)));
    QMap<QString, QString> aberturaAtual
        = valores(*atual, porConta.arg(QStringLiteral("O.DTLAN <= '01.01.%1'").arg(ano)));
    for (auto it = fechamento.cbegin(); it != fechamento.cend(); ++it)
        if (!aberturaAtual.contains(it.key()))
            aberturaAtual.insert(it.key(), QStringLiteral("0.00"));
    EXPECT_EQ(fechamento.size(), 6);
    EXPECT_EQ(fechamento, aberturaAtual);
    const QMap<QString, QString> aberturaAnterior = valores(*anterior, porConta.arg(abertura.arg(ano - 1)));
    EXPECT_NE(aberturaAnterior, aberturaAtual);

    semLinhas(*anterior, "bank account overdrawn in the books",
        QStringLiteral(
            "SELECT O.CONTA, O.DTLAN, (SELECT SUM(COALESCE(X.CREDI, 0) - COALESCE(X.DEBIT, 0)) FROM ORDCAI X "
            "WHERE X.DB = O.DB AND X.CONTA = O.CONTA AND X.DTLAN <= O.DTLAN) AS SALDO FROM ORDCAI O "
            "WHERE O.DB = 1 AND O.DTLAN BETWEEN '01.01.%1' AND '31.12.%1' AND (SELECT SUM(COALESCE(X.CREDI, 0) "
            "- COALESCE(X.DEBIT, 0)) FROM ORDCAI X WHERE X.DB = O.DB AND X.CONTA = O.CONTA "
            "AND X.DTLAN <= O.DTLAN) < 0")
            .arg(ano - 1));
}

// The items open between the books and the bank's statement at the previous exercise's end are the ones this
// exercise opens with, in its cash book and in its generated conciliation of the opening: the general account's
// cheque 850321, booked and not yet debited, and the FUNDEB account's bank charge, debited and not yet booked; and
// this exercise clears each on its day in January.
TEST_F(DemoInstalada, ThePreviousExercisesOpenItemsAreThisOnesOpeningItems)
{
    const QString emAberto
        = QStringLiteral("SELECT O.CONTA, O.ORIGEM, O.REG, O.CHEQN, O.DATA, O.DTLAN, O.DTCONCILIA, O.DTCONTABILIZADO, "
                         "COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0) FROM ORDCAI O WHERE O.DB = 1 AND %1");
    const QMap<QString, QString> doAnterior = valores(*anterior,
        emAberto.arg(QStringLiteral("O.DATA <= '31.12.%1' AND (O.DTLAN > '31.12.%1' OR O.DTCONCILIA IS NULL "
                                    "AND O.DTCONTABILIZADO IS NULL OR O.DTCONCILIA > '31.12.%1')")
                         .arg(ano - 1)));
    const QMap<QString, QString> doAtual
        = valores(*atual, emAberto.arg(QStringLiteral("O.DATA < '01.01.%1'").arg(ano)));
    EXPECT_EQ(doAnterior.keys(),
        QStringList({ QStringLiteral("0001/P/9871/850321/%1-12-28/%1-12-28/%2-01-08/").arg(ano - 1).arg(ano),
            QStringLiteral("0002/T/%3/TAR-12/%1-12-31/%2-01-05/%2-01-05/%2-01-05")
                .arg(ano - 1)
                .arg(ano)
                .arg(9000 + (ano - 1) % 100) }));
    EXPECT_EQ(doAnterior, doAtual);

    const QString itens = QStringLiteral(
        "SELECT CONTA, TIPO, ORIGEM, REG_ORIGEM, CHEQN, DATALANC, VALOR FROM CONCILIACAO_QZ WHERE DB = 1 "
        "AND TIPO <> '3' AND DATAREF = '%1'");
    const QMap<QString, QString> fechamento = valores(*anterior, itens.arg(QStringLiteral("31.12.%1").arg(ano - 1)));
    EXPECT_EQ(fechamento.size(), 2);
    EXPECT_EQ(fechamento, valores(*atual, itens.arg(QStringLiteral("01.01.%1").arg(ano))));
    EXPECT_EQ(valores(*atual,
                  QStringLiteral("SELECT CHEQN, DATAREG, VALOR FROM REGULARIZACAO_QZ WHERE DB = 1 AND DATALANC < "
                                 "'01.01.%1'")
                      .arg(ano)),
        (QMap<QString, QString> { { QStringLiteral("850321/%1-01-08").arg(ano), QStringLiteral("4200.00") },
            { QStringLiteral("TAR-12/%1-01-05").arg(ano), QStringLiteral("35.90") } }));
}

// The previous exercise leads into this one in the books the reports read: every consignment account of every
// entity (a withholding owed to a third party) closes it, in the ledger and in its record's balance, with what this
// exercise's ledger opens it with, and that is what its December payroll kept back, the consignments of January to
// November being paid over within the exercise (November's on 20 December). It opened with a balance of its own: the
// December consignment of the exercise before, paid over on 20 January.
TEST_F(DemoInstalada, ThePreviousExerciseClosesEveryConsignmentWithThisOnesOpening)
{
    const QString razao = QStringLiteral(
        "SELECT K.UG, K.BALCO, K.FONTE_STN, SUM(COALESCE(K.CREDI, 0) - COALESCE(K.DEBIT, 0)) FROM CONDIA_KAVO K "
        "WHERE K.DB = 1 AND K.BALCO STARTING WITH '2188' AND %1 GROUP BY K.UG, K.BALCO, K.FONTE_STN");
    const QMap<QString, QString> fechamento
        = valores(*anterior, razao.arg(QStringLiteral("K.DATAE <= '31.12.%1'").arg(ano - 1)));
    const QMap<QString, QString> abertura = valores(*atual, razao.arg(QStringLiteral("K.DATAE = '01.01.%1'").arg(ano)));
    EXPECT_EQ(fechamento.keys(), QStringList { QStringLiteral("1/218810101/1.500.0000") });
    EXPECT_EQ(fechamento, abertura);
    const QMap<QString, QString> aberturaAnterior
        = valores(*anterior, razao.arg(QStringLiteral("K.DATAE = '01.01.%1'").arg(ano - 1)));
    EXPECT_EQ(aberturaAnterior.keys(), abertura.keys());
    EXPECT_NE(aberturaAnterior, abertura);

    const QString registro = QStringLiteral(
        "SELECT D.EMPRESA, D.FICHA_EXTRA, (SELECT COALESCE(SUM(S.SALDO), 0) FROM SALDO_EXTRA_DATA_FICHA(D.FICHA_EXTRA, "
        "D.EMPRESA, '%1', '%1') S) FROM DESDIS D WHERE D.DB = 1 AND D.EXTRA = 'S' AND D.FICHA_EXTRA IS NOT NULL");
    EXPECT_EQ(valores(*anterior, registro.arg(QStringLiteral("31.12.%1").arg(ano - 1))),
        valores(*atual, registro.arg(QStringLiteral("01.01.%1").arg(ano))));

    // What each month's payments kept back on the record, and what was paid over to the creditor on it.
    const QString retido = QStringLiteral(
        "SELECT EXTRACT(MONTH FROM P.DTLAN), SUM(P.VALOR) FROM RATEIO_PAGAMENTO P JOIN RECDIS R ON R.DB = P.DB "
        "AND R.FICHA = P.FICHAREC WHERE P.DB = 1 AND R.EXTRA = 'S' AND P.DTLAN BETWEEN '01.01.%1' AND '31.12.%1' "
        "GROUP BY 1");
    const QString recolhido = QStringLiteral(
        "SELECT EXTRACT(MONTH FROM P.DTLAN), SUM(P.VALOR) FROM RATEIO_PAGAMENTO P JOIN DESPES E ON E.DB = P.DB "
        "AND E.PKEMP = P.PKEMP AND E.PKEMPA IS NULL JOIN DESDIS D ON D.DB = E.DB AND D.FICHA = E.FICHA "
        "WHERE P.DB = 1 AND D.EXTRA = 'S' AND D.FICHA_EXTRA IS NOT NULL AND P.FICHAREC IS NULL "
        "AND P.DTLAN BETWEEN '01.01.%1' AND '31.12.%1' GROUP BY 1");
    const QMap<QString, QString> retidoNoMes = valores(*anterior, retido.arg(ano - 1));
    const QMap<QString, QString> recolhidoNoMes = valores(*anterior, recolhido.arg(ano - 1));
    ASSERT_EQ(retidoNoMes.size(), 12);
    for (int mes = 2; mes <= 12; ++mes)
        EXPECT_EQ(recolhidoNoMes.value(QString::number(mes)), retidoNoMes.value(QString::number(mes - 1))) << mes;
    EXPECT_EQ(fechamento.first(), retidoNoMes.value(QStringLiteral("12")));
    EXPECT_EQ(recolhidoNoMes.value(QStringLiteral("1")), aberturaAnterior.first());
    EXPECT_EQ(valores(*atual, recolhido.arg(ano)).value(QStringLiteral("1")), abertura.first());
}

// The previous exercise's events on the royalty and Cessão Onerosa lines and its assets' entry are its own, not this
// exercise's a year earlier: each commitment of those lines, its liquidation and payment, the health royalties'
// receipt fall on another day of the year, each for another amount; no Cessão Onerosa money came in that exercise,
// and its stored Cessão Onerosa registrations are not this exercise's.
TEST_F(DemoInstalada, ThePreviousExercisesRoyaltiesAndAssetsAreItsOwn)
{
    struct Evento
    {
        const char *tipo, *chave, *de, *data, *valor;
    };
    const Evento eventos[] = {
        { "empenho", "E.PKEMP", "DESPES E WHERE E.DB = 1 AND E.PKEMPA IS NULL AND E.PKEMP BETWEEN 7301 AND 7304",
            "E.DATAE", "E.VADEM" },
        { "liquidação", "L.PKEMP", "VIEWLIQ L WHERE L.DB = 1 AND L.PKEMP BETWEEN 7301 AND 7304", "L.DATAE", "L.VADEM" },
        { "pagamento", "P.PKEMP", "RATEIO_PAGAMENTO P WHERE P.DB = 1 AND P.PK_RATEIO_PAGAMENTO BETWEEN 7401 AND 7403",
            "P.DTLAN", "P.VALOR" },
        { "receita", "R.PK_RECEIT", "RECEIT R WHERE R.DB = 1 AND R.PK_RECEIT BETWEEN 7301 AND 7302", "R.DTREC",
            "R.VAREC" },
    };
    QStringList dias, valoresDosEventos;
    for (const Evento &e : eventos) {
        const QString de = QStringLiteral("'%1', %2, %4 FROM %3 AND EXTRACT(YEAR FROM %5) = %6")
                               .arg(QString::fromUtf8(e.tipo), QLatin1String(e.chave), QLatin1String(e.de));
        dias.append(QStringLiteral("SELECT ")
            + de.arg(QStringLiteral("EXTRACT(YEARDAY FROM %1)").arg(QLatin1String(e.data)), QLatin1String(e.data),
                QStringLiteral("%1")));
        if (e.valor)
            valoresDosEventos.append(QStringLiteral("SELECT ")
                + de.arg(QLatin1String(e.valor), QLatin1String(e.data), QStringLiteral("%1")));
    }
    const QString porDia = dias.join(QStringLiteral(" UNION ALL "));
    const QString porValor = valoresDosEventos.join(QStringLiteral(" UNION ALL "));
    const QString registros
        = QStringLiteral("SELECT X.NOMEARQUIVO, MOD(HASH(X.ARQUIVO), 1000000007) FROM XMLFORFILES X WHERE X.DB = 1 "
                         "AND X.PK_XMLFORFILES BETWEEN 7301 AND 7304");
    const QList<std::pair<QMap<QString, QString>, QMap<QString, QString>>> comparados {
        { valores(*anterior, porDia.arg(ano - 1)), valores(*atual, porDia.arg(ano)) },
        { valores(*anterior, porValor.arg(ano - 1)), valores(*atual, porValor.arg(ano)) },
        { valores(*anterior, registros), valores(*atual, registros) },
    };
    // 4 commitments, 3 liquidations and payments, the receipt; 4 packets.
    EXPECT_EQ(comparados.at(0).first.size(), 11);
    EXPECT_EQ(comparados.at(1).first.size(), 11);
    EXPECT_EQ(comparados.at(2).first.size(), 4);
    for (const auto &[doAnterior, doAtual] : comparados)
        for (auto it = doAnterior.cbegin(); it != doAnterior.cend(); ++it) {
            EXPECT_TRUE(doAtual.contains(it.key())) << it.key().toStdString();
            EXPECT_NE(it.value(), doAtual.value(it.key())) << it.key().toStdString();
        }
    EXPECT_FALSE(comparados.at(1).first.contains(QStringLiteral("receita/7302")));
    EXPECT_TRUE(comparados.at(1).second.contains(QStringLiteral("receita/7302")));
}

// The previous exercise's movable assets and stock lead into this one, as the asset and stock models compute an
// opening from the movements before the exercise: it holds the registers this exercise holds as acquired up to its
// end (the desk, the swivel chair and the health unit's building), each with the same movements, and no asset, asset
// movement, stock movement or requisition of a later day; each asset and each product's stock at each destination
// closes it with what this exercise opens with. The land and buildings this exercise is given by donation (7301 on)
// are not the previous exercise's: it closes them at nothing, as this one opens them.
TEST_F(DemoInstalada, ThePreviousExercisesAssetsAndStockCloseWithThisOnesOpening)
{
    const QString fim = QStringLiteral("31.12.%1").arg(ano - 1);
    const QString registros
        = QStringLiteral("SELECT P.PK_PT_CADPAT, P.CODIGO_PAT, P.DISCR_PAT, P.EMPRESA_PAT, P.DATAE_PAT, P.DT_CONTABIL, "
                         "COALESCE(CAST(P.DTPAG_PAT AS VARCHAR(10)), '-'), P.QUAN_PAT FROM PT_CADPAT P WHERE P.DB = 1 "
                         "AND P.DATAE_PAT <= '%1'")
              .arg(fim);
    const QString movimentos = QStringLiteral(
        "SELECT M.PK_PT_MOVBEM, M.FK_PT_CADPAT, M.TIPO_MOV, M.DATA_MOV, M.DT_CONTABIL, M.EMPRESA_MOV, M.VALOR_MOV "
        "FROM PT_MOVBEM M WHERE M.DB = 1 AND M.DATA_MOV <= '%1'")
                                   .arg(fim);
    const QString saldoDoBem = QStringLiteral(
        "SELECT M.FK_PT_CADPAT, SUM(M.VALOR_MOV) FROM PT_MOVBEM M WHERE M.DB = 1 AND M.DATA_MOV <= '%1' "
        "GROUP BY M.FK_PT_CADPAT")
                                   .arg(fim);
    const QMap<QString, QString> bensAnterior = valores(*anterior, saldoDoBem);
    EXPECT_EQ(bensAnterior,
        (QMap<QString, QString> { { QStringLiteral("1"), QStringLiteral("1080.00") },
            { QStringLiteral("3"), QStringLiteral("800.00") }, { QStringLiteral("4"), QStringLiteral("450000.00") } }));
    EXPECT_EQ(bensAnterior, valores(*atual, saldoDoBem));
    EXPECT_EQ(valores(*anterior, registros), valores(*atual, registros));
    EXPECT_EQ(valores(*anterior, movimentos), valores(*atual, movimentos));

    // The stock procedure the stock model reads: the previous exercise's closing, this one's opening.
    const QString estoque = QStringLiteral(
        "SELECT B.CADPRO, B.DESTINO, CAST(%1 AS NUMERIC(18,4)) FROM BALANCETE_DARIDOR_ANALITICO('-1', '___.___.___', "
        "'%', '%2', '%3') B");
    const QMap<QString, QString> fechamento = valores(*anterior,
        estoque.arg(QStringLiteral("B.VALE_ANT + B.VTRANSFE_ANT + B.VALE_PER + B.VTRANSFE_PER - B.VALS_ANT "
                                   "- B.VTRANSFS_ANT - B.VALS_PER - B.VTRANSFS_PER"),
            QStringLiteral("01.01.%1").arg(ano - 1), fim));
    EXPECT_EQ(fechamento,
        (QMap<QString, QString> { { QStringLiteral("001.001.001/000000001"), QStringLiteral("1500.00") } }));
    QMap<QString, QString> abertura = valores(*atual,
        estoque.arg(QStringLiteral("B.VALE_ANT + B.VTRANSFE_ANT - B.VALS_ANT - B.VTRANSFS_ANT"),
            QStringLiteral("01.01.%1").arg(ano), QStringLiteral("31.12.%1").arg(ano)));
    for (auto it = abertura.begin(); it != abertura.end();)
        it = it.value() == QStringLiteral("0.00") ? abertura.erase(it) : std::next(it);
    EXPECT_EQ(fechamento, abertura);

    semLinhas(*anterior, "asset, movement or stock of a later exercise",
        QStringLiteral("SELECT 'bem', PK_PT_CADPAT FROM PT_CADPAT WHERE DB = 1 AND (DATAE_PAT > '%1' OR DTPAG_PAT > "
                       "'%1') UNION ALL SELECT 'movimento', PK_PT_MOVBEM FROM PT_MOVBEM WHERE DB = 1 AND DATA_MOV > "
                       "'%1' UNION ALL SELECT 'estoque', PK_MOVEST FROM MOVEST WHERE DB = 1 AND DATA > '%1' "
                       "UNION ALL SELECT 'requisição', PK_REQUI FROM REQUI WHERE DB = 1 AND DATAE > '%1'")
            .arg(fim));
}

// The previous exercise is a year of its own, not this one a year earlier: in every month, the revenue each line
// received into its bank accounts and each payroll's liquidations (the general, the teachers' and the health fund's)
// differ from this exercise's of the month (the transfers under the agreements too), and in January each line's
// commitments, each payment order out of each bank account and each line's forecast decreed; each line's credits
// decreed in January, February and March; February's school meals and hospital material, committed and paid.
TEST_F(DemoInstalada, ThePreviousExercisesRevenueAndPayrollsAreItsOwn)
{
    const QString receitas = QStringLiteral(
        "SELECT R.FICHA, EXTRACT(MONTH FROM R.DTREC), SUM(R.VAREC) FROM RECEIT R WHERE R.DB = 1 "
        "AND R.PKEMP IS NULL AND R.CONTA IS NOT NULL AND EXTRACT(YEAR FROM R.DTREC) = %1 GROUP BY 1, 2");
    const QString folhas = QStringLiteral(
        "SELECT E.FICHA, EXTRACT(MONTH FROM L.DATAE), SUM(L.VADEM) FROM VIEWLIQ L JOIN DESPES E ON E.DB = L.DB "
        "AND E.PK_DESPES = L.FK_DESPES WHERE L.DB = 1 AND L.DOC = 'FOLHA DE PAGAMENTO' "
        "AND EXTRACT(YEAR FROM L.DATAE) = %1 GROUP BY 1, 2");
    const QString pagamentosDeJaneiro = QStringLiteral(
        "SELECT P.CONTA, P.ORDPG, SUM(P.VALOR) FROM RATEIO_PAGAMENTO P WHERE P.DB = 1 AND P.FICHAREC IS NULL "
        "AND P.DTLAN BETWEEN '01.01.%1' AND '31.01.%1' GROUP BY 1, 2");
    EXPECT_GE(valores(*anterior, pagamentosDeJaneiro.arg(ano - 1)).size(), 9);
    const QString empenhosDeJaneiro = QStringLiteral(
        "SELECT E.FICHA, SUM(E.VADEM) FROM DESPES E WHERE E.DB = 1 AND E.DATAE BETWEEN '01.01.%1' AND '31.01.%1' "
        "GROUP BY 1");
    EXPECT_GE(valores(*anterior, empenhosDeJaneiro.arg(ano - 1)).size(), 9);
    const QString creditos
        = QStringLiteral("SELECT A.FICHA, EXTRACT(MONTH FROM A.DTLAN), SUM(A.VALOR) FROM DESALD A WHERE A.DB = 1 "
                         "AND EXTRACT(YEAR FROM A.DTLAN) = %1 AND EXTRACT(MONTH FROM A.DTLAN) <= 3 GROUP BY 1, 2");
    const QString previsoesDeJaneiro = QStringLiteral(
        "SELECT A.FICHA, SUM(A.VALOR) FROM RECALP A WHERE A.DB = 1 AND A.DTLAN BETWEEN '01.01.%1' AND '31.01.%1' "
        "GROUP BY 1");
    EXPECT_EQ(valores(*anterior, creditos.arg(ano - 1)).size(), 7);
    const QString comprasDeFevereiro
        = QStringLiteral("SELECT E.PKEMP, EXTRACT(MONTH FROM E.DATAE), SUM(E.VADEM) FROM DESPES E WHERE E.DB = 1 "
                         "AND E.PKEMP IN (8120, 8121) AND EXTRACT(YEAR FROM E.DATAE) = %1 GROUP BY 1, 2");
    const QString pagamentosDeFevereiro = QStringLiteral(
        "SELECT P.ORDPG, EXTRACT(MONTH FROM P.DTLAN), SUM(P.VALOR) FROM RATEIO_PAGAMENTO P WHERE P.DB = 1 "
        "AND P.ORDPG IN (8120, 8121) AND EXTRACT(YEAR FROM P.DTLAN) = %1 GROUP BY 1, 2");
    EXPECT_EQ(valores(*anterior, comprasDeFevereiro.arg(ano - 1)).size(), 2);
    EXPECT_EQ(valores(*anterior, pagamentosDeFevereiro.arg(ano - 1)).size(), 2);
    EXPECT_EQ(valores(*anterior, previsoesDeJaneiro.arg(ano - 1)).size(), 1);
    for (const QString &sql : { receitas, folhas, pagamentosDeJaneiro, empenhosDeJaneiro, creditos, previsoesDeJaneiro,
             comprasDeFevereiro, pagamentosDeFevereiro }) {
        const QMap<QString, QString> doAnterior = valores(*anterior, sql.arg(ano - 1));
        const QMap<QString, QString> doAtual = valores(*atual, sql.arg(ano));
        for (auto it = doAnterior.cbegin(); it != doAnterior.cend(); ++it)
            EXPECT_NE(it.value(), doAtual.value(it.key())) << sql.toStdString() << ": " << it.key().toStdString();
    }
    // Every month, January too, and each of the three payrolls.
    const QMap<QString, QString> folhasDoAnterior = valores(*anterior, folhas.arg(ano - 1));
    for (const char *folha : { "3", "6", "9" })
        for (int mes = 1; mes <= 12; ++mes)
            EXPECT_TRUE(folhasDoAnterior.contains(QStringLiteral("%1/%2").arg(QLatin1String(folha)).arg(mes)))
                << folha << ' ' << mes;
    const QMap<QString, QString> receitasDoAnterior = valores(*anterior, receitas.arg(ano - 1));
    for (int mes = 1; mes <= 12; ++mes)
        EXPECT_TRUE(receitasDoAnterior.contains(QStringLiteral("3/%1").arg(mes))) << mes;
    EXPECT_TRUE(receitasDoAnterior.contains(QStringLiteral("1/1")));
    // The transfers under the agreements (lines 81 and 82) too.
    for (const char *convenio : { "81/", "82/" })
        EXPECT_TRUE(std::any_of(receitasDoAnterior.keyBegin(), receitasDoAnterior.keyEnd(), [&](const QString &chave) {
            return chave.startsWith(QLatin1String(convenio));
        })) << convenio;
}

// The restos cancellations are each exercise's own. This exercise cancels in part, in March, the road maintenance
// (455) and the health fund's hospital material (233) it carries, as in January and February the school renovation,
// the schools' maintenance and the medicines. The previous exercise committed 455 and 233 in November and December,
// as this one carries them; it carries no commitment of the exercise before, so it cancels no restos. In neither is
// an annulment dated before its commitment.
TEST_F(DemoInstalada, ThePreviousExercisesRestosCancellationsAreItsOwn)
{
    const QString cancelamentos = QStringLiteral(
        "SELECT TRIM(E.NEMPG), EXTRACT(MONTH FROM A.DATAE), SUM(A.VADEM) FROM DESPES A JOIN DESPES E ON E.DB = A.DB "
        "AND E.PKEMP = A.PKEMPA AND E.PKEMPA IS NULL WHERE A.DB = 1 AND E.DATAE < '01.01.%1' "
        "AND A.DATAE BETWEEN '01.01.%1' AND '31.12.%1' GROUP BY 1, 2");
    EXPECT_EQ(valores(*atual, cancelamentos.arg(ano)),
        (QMap<QString, QString> { { QStringLiteral("312/1"), QStringLiteral("-2000.00") },
            { QStringLiteral("930/2"), QStringLiteral("-1200.00") },
            { QStringLiteral("940/2"), QStringLiteral("-350.00") },
            { QStringLiteral("455/3"), QStringLiteral("-1500.00") },
            { QStringLiteral("233/3"), QStringLiteral("-800.00") } }));
    EXPECT_EQ(valores(*anterior, cancelamentos.arg(ano - 1)), (QMap<QString, QString> {}));
    const QString empenhos = QStringLiteral(
        "SELECT TRIM(E.NEMPG), E.DATAE, E.VADEM FROM DESPES E WHERE E.DB = 1 AND E.PKEMPA IS NULL AND %1");
    const QString restos = QStringLiteral("E.PKEMP IN (8110, 8112)");
    const QMap<QString, QString> doAnterior = valores(*anterior, empenhos.arg(restos));
    EXPECT_EQ(doAnterior,
        (QMap<QString, QString> { { QStringLiteral("455/%1-11-10").arg(ano - 1), QStringLiteral("8000.00") },
            { QStringLiteral("233/%1-12-05").arg(ano - 1), QStringLiteral("2300.00") } }));
    EXPECT_EQ(doAnterior, valores(*atual, empenhos.arg(restos)));
    EXPECT_EQ(valores(*anterior, empenhos.arg(QStringLiteral("E.DATAE < '01.01.%1'").arg(ano - 1))),
        (QMap<QString, QString> {}));

    for (platform::db::Connection *exercicio : { atual.get(), anterior.get() })
        semLinhas(*exercicio, "annulment dated before its commitment",
            QStringLiteral("SELECT A.PK_DESPES, A.PKEMPA, A.DATAE, E.DATAE FROM DESPES A JOIN DESPES E "
                           "ON E.DB = A.DB AND E.PKEMP = A.PKEMPA AND E.PKEMPA IS NULL WHERE A.DB = 1 "
                           "AND A.DATAE < E.DATAE"));
}

} // namespace

namespace {

// The previous exercise is a year of its own: none of its dated events is this exercise's moved a year back, with
// the key, the amounts and every date of one of this exercise's events a year earlier. The structure (lines,
// accounts, creditors) is shared by both; the rows the program derives (ledger, conciliation) follow the events.
TEST_F(DemoInstalada, NoDatedEventOfThePreviousExerciseIsThisOnesMovedAYearBack)
{
    struct Eventos
    {
        const char *tabela, *chave, *datas, *valores, *de;
    };
    const Eventos eventos[] = {
        { "DESPES", "PK_DESPES", "DATAE", "VADEM", "DESPES" },
        { "VIEWLIQ", "PK_VIEWLIQ", "DATAE", "VADEM", "VIEWLIQ" },
        { "DESSUB", "PK_DESSUB", "VENCI DTPAG", "VADEM VAPAG", "DESSUB" },
        { "ORDPAG", "ORDPG", "DTPAG", "VALOR",
            "(SELECT O.ORDPG, O.DTPAG, (SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P WHERE P.DB = O.DB "
            "AND P.ORDPG = O.ORDPG) AS VALOR, O.DB FROM ORDPAG O)" },
        { "RATEIO_PAGAMENTO", "PK_RATEIO_PAGAMENTO", "DTLAN", "VALOR", "RATEIO_PAGAMENTO" },
        { "CHEQORD", "ORDPG || '/' || CHEQN", "DTPAG", "VALOR",
            "(SELECT C.ORDPG, C.CHEQN, O.DTPAG, C.VALOR, C.DB FROM CHEQORD C JOIN ORDPAG O ON O.DB = C.DB "
            "AND O.ORDPG = C.ORDPG)" },
        { "RECEIT", "PK_RECEIT", "DTREC", "VAREC", "RECEIT" },
        { "ORDCAI", "CONTA || '/' || ORIGEM || '/' || COALESCE(CHEQN, '') || '/' || NOME", "DATA DTLAN", "CREDI DEBIT",
            "ORDCAI" },
        { "CADDECRETO", "DECRETO", "DTLAN DATAPUB", "", "CADDECRETO" },
        { "DESALD", "PK_DESALD", "DTLAN", "VALOR", "DESALD" },
        { "RECALP", "PK_RECALP", "DTLAN", "VALOR", "RECALP" },
        { "PT_CADPAT", "PK_PT_CADPAT", "DATAE_PAT DTLAN_PAT DTPAG_PAT", "", "PT_CADPAT" },
        { "PT_MOVBEM", "PK_PT_MOVBEM", "DATA_MOV", "VALOR_MOV", "PT_MOVBEM" },
        { "MOVEST", "PK_MOVEST", "DATA", "VALOR", "MOVEST" },
        { "REQUI", "PK_REQUI", "DATAE", "", "REQUI" },
        { "CADCONV", "PK_CADCONV", "DATA", "VALOR", "CADCONV" },
        { "CADCONVADITAMENTO", "PK_CADCONVADITAMENTO", "DTLAN", "VALOR", "CADCONVADITAMENTO" },
        { "CONTRATOS", "PK_CONTRATOS", "DTASSI", "VALCON", "CONTRATOS" },
        { "CONTRATOSADITAMENTO", "PK_CONTRATOSADITAMENTO", "DTLAN", "VALOR", "CONTRATOSADITAMENTO" },
        { "CONTRATOS_PUBLICACOES", "PK_CONTRATOS_PUBLICACOES", "DTPUB", "", "CONTRATOS_PUBLICACOES" },
        { "CADOBRA", "PK_CADOBRA", "DATA", "VALOR", "CADOBRA" },
        { "CADOBRAMEDICAO", "PK_CADOBRAMEDICAO", "DTMED", "VALOR", "CADOBRAMEDICAO" },
        { "CADOBRAFISCAL", "PK_CADOBRAFISCAL", "DTINI", "", "CADOBRAFISCAL" },
        { "CADLIC", "PK_CADLIC", "DATAE", "VALOR", "CADLIC" },
        { "DISPINEX", "PK_DISPINEX", "DT_PUBL", "VALOR", "DISPINEX" },
        { "PUBLICLIC", "PK_PUBLICLIC", "DTPUB", "", "PUBLICLIC" },
        { "DESDIS", "FICHA", "DT_INSERIR", "DOTAC", "DESDIS" },
    };
    // Events both exercises still hold alike, by table and key: the FUNDEB account's charge of 31 December, which
    // this exercise's opening items fix (9145); December's INSS kept back, which this exercise's opening consignment
    // fixes (9140).
    const QStringList excecoes {
        QStringLiteral("ORDCAI 0002/T/TAR-12/TARIFA BANCÁRIA"),
        QStringLiteral("RATEIO_PAGAMENTO 1414012"),
    };
    QStringList movidos;
    for (const Eventos &e : eventos) {
        const QStringList datas = QString::fromLatin1(e.datas).split(u' ');
        const QStringList quantias = QString::fromLatin1(e.valores).split(u' ', Qt::SkipEmptyParts);
        const auto linhas = [&](platform::db::Connection &conexao, bool anoAntes) {
            QStringList partes;
            for (const QString &data : datas)
                partes.append(QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(30)), '-')")
                                  .arg(anoAntes ? QStringLiteral("DATEADD(1 YEAR TO X.%1)").arg(data)
                                                : QStringLiteral("X.%1").arg(data)));
            for (const QString &quantia : quantias)
                partes.append(QStringLiteral("COALESCE(CAST(X.%1 AS VARCHAR(30)), '-')").arg(quantia));
            QStringList algumaData;
            for (const QString &data : datas)
                algumaData.append(QStringLiteral("X.%1 IS NOT NULL").arg(data));
            QMultiMap<QString, QString> porChave;
            for (const platform::db::Row &r : conexao.select(
                     QStringLiteral("SELECT %1, %2 FROM %3 X WHERE X.DB = 1 AND (%4)")
                         .arg(QString::fromLatin1(e.chave).replace(QStringLiteral("ORDPG"), QStringLiteral("X.ORDPG")),
                             partes.join(QStringLiteral(" || '/' || ")), QLatin1String(e.de),
                             algumaData.join(QStringLiteral(" OR ")))))
                porChave.insert(r.at(0).toString().trimmed(), r.at(1).toString());
            return porChave;
        };
        // A key may name several rows (a cash movement's account, document and name).
        const QMultiMap<QString, QString> doAnterior = linhas(*anterior, true);
        const QMultiMap<QString, QString> doAtual = linhas(*atual, false);
        EXPECT_FALSE(doAtual.isEmpty()) << e.tabela;
        for (auto it = doAnterior.cbegin(); it != doAnterior.cend(); ++it)
            if (doAtual.contains(it.key(), it.value()))
                movidos.append(QStringLiteral("%1 %2").arg(QLatin1String(e.tabela), it.key()));
    }
    for (const QString &excecao : excecoes)
        EXPECT_TRUE(movidos.removeOne(excecao)) << "no longer moved: " << excecao.toStdString();
    EXPECT_EQ(movidos, QStringList {});
}

// The previous exercise's budget law is its own: each revenue line's forecast differs from this exercise's, and
// its budget balances the forecast net of the deductions with the initial appropriations, which cover what each
// allocation commits with the credits opened on it.
TEST_F(DemoInstalada, ThePreviousExercisesBudgetLawIsItsOwn)
{
    const QString previsoes = QStringLiteral("SELECT FICHA, TOTOR FROM RECDIS WHERE DB = 1 AND TOTOR > 0");
    const QMap<QString, QString> doAtual = valores(*atual, previsoes);
    EXPECT_FALSE(doAtual.isEmpty());
    const QMap<QString, QString> doAnterior = valores(*anterior, previsoes);
    EXPECT_EQ(doAnterior.keys(), doAtual.keys());
    for (auto it = doAnterior.cbegin(); it != doAnterior.cend(); ++it)
        EXPECT_NE(it.value(), doAtual.value(it.key())) << "revenue line " << it.key().toStdString();

    const QString inicio = QStringLiteral("01.01.%1").arg(QDate::currentDate().year() - 1);
    semLinhas(*anterior, "budget whose initial appropriations are not its net forecast revenue",
        QStringLiteral("SELECT * FROM (SELECT (SELECT SUM(D.DOTAC) FROM DESDIS D WHERE D.DB = 1 AND D.EXTRA = 'N' "
                       "AND D.DT_INSERIR < '%1') AS FIXADA, (SELECT SUM(R.TOTOR) FROM RECDIS R WHERE R.DB = 1 "
                       "AND R.EXTRA = 'N') - (SELECT COALESCE(SUM(X.VALOR), 0) FROM RECORC_DEDUCOES X WHERE X.DB = 1) "
                       "AS PREVISTA FROM RDB$DATABASE) WHERE FIXADA IS DISTINCT FROM PREVISTA")
            .arg(inicio));
    semLinhas(*anterior, "budget allocation committed above its appropriation",
        QStringLiteral("SELECT * FROM (SELECT D.DB, D.FICHA, D.DOTAC, (SELECT COALESCE(SUM(A.VALOR), 0) FROM DESALD A "
                       "WHERE A.DB = D.DB AND A.FICHA = D.FICHA) AS CREDITOS, (SELECT SUM(E.VADEM) FROM DESPES E "
                       "WHERE E.DB = D.DB AND E.FK_DESDIS = D.PK_DESDIS) AS EMPENHADO FROM DESDIS D "
                       "WHERE D.EXTRA = 'N') WHERE EMPENHADO > COALESCE(DOTAC, 0) + CREDITOS"));
}

// A partnership term of the previous exercise that runs past its end, by its due date or an amendment's, goes on in
// this one: this exercise holds a term of that number.
TEST_F(DemoInstalada, APartnershipTermThatRunsIntoThisExerciseIsOneOfItsTerms)
{
    QStringList termos { QStringLiteral("''") };
    for (const platform::db::Row &r :
        atual->select(QStringLiteral("SELECT NUMCONV FROM CADCONV WHERE DB = 1 AND NUMCONV IS NOT NULL")))
        termos.append(QStringLiteral("'%1'").arg(r.at(0).toString().trimmed()));
    semLinhas(*anterior, "term running into this exercise that this one does not hold",
        QStringLiteral("SELECT C.PK_CADCONV, C.NUMCONV, C.DTVENC, A.DATAENCERRAMENTO FROM CADCONV C "
                       "LEFT JOIN CADCONVADITAMENTO A ON A.DB = C.DB AND A.CONVENIO = C.CONVENIO WHERE C.DB = 1 "
                       "AND MAXVALUE(COALESCE(C.DTVENC, C.DATA), COALESCE(A.DATAENCERRAMENTO, C.DATA)) > '31.12.%1' "
                       "AND TRIM(C.NUMCONV) NOT IN (%2)")
            .arg(ano - 1)
            .arg(termos.join(QStringLiteral(", "))));
}

// The rows of a bid, a waiver, a contract and a work (its items, stages, proposals, publications, amendments,
// inspectors, measurements) hang on a bid, waiver, contract or work of their own exercise, in both exercises.
TEST_F(DemoInstalada, EveryBidContractAndWorkRowHangsOnOneOfItsExercise)
{
    const struct
    {
        const char *tabela, *coluna, *de, *chave;
    } vinculos[] = {
        { "CADPRO", "NUMLIC", "CADLIC", "NUMLIC" },
        { "CADPRO_FINAL", "NUMLIC", "CADLIC", "NUMLIC" },
        { "PUBLICLIC", "NUMLIC", "CADLIC", "NUMLIC" },
        { "PROLIC", "NUMLIC", "CADLIC", "NUMLIC" },
        { "CADPROLIC", "NUMLIC", "CADLIC", "NUMLIC" },
        { "CADLIC_SESSAO", "NUMLIC", "CADLIC", "NUMLIC" },
        { "CADPRO_STATUS", "NUMLIC", "CADLIC", "NUMLIC" },
        { "PROLICS", "NUMLIC", "CADLIC", "NUMLIC" },
        { "CADPRO_PROPOSTA", "NUMLIC", "CADLIC", "NUMLIC" },
        { "CADPRO_LANCE", "NUMLIC", "CADLIC", "NUMLIC" },
        { "PARTDISP", "CODIGO", "DISPINEX", "CODIGO" },
        { "CONTRATOS_PUBLICACOES", "CONTRATO", "CONTRATOS", "CODIGO" },
        { "CONTRATOS_DOTACAO", "CONTRATO", "CONTRATOS", "CODIGO" },
        { "CONTRATOSADITAMENTO", "CONTRATO", "CONTRATOS", "CODIGO" },
        { "CONTRATOS_OBRA", "CONTRATO", "CONTRATOS", "CODIGO" },
        { "CONTRATOS_OBRA", "CODOBRA", "CADOBRA", "SEQUENCIAL" },
        { "CADOBRAFISCAL", "NUMOBRA", "CADOBRA", "NUMERO" },
        { "CADOBRAMEDICAO", "NUMOBRA", "CADOBRA", "NUMERO" },
    };
    for (platform::db::Connection *exercicio : { atual.get(), anterior.get() })
        for (const auto &v : vinculos)
            semLinhas(*exercicio, v.tabela,
                QStringLiteral("SELECT X.* FROM %1 X WHERE X.DB = 1 AND X.%2 IS NOT NULL AND NOT EXISTS "
                               "(SELECT 1 FROM %3 P WHERE P.DB = X.DB AND P.%4 = X.%2)")
                    .arg(
                        QLatin1String(v.tabela), QLatin1String(v.coluna), QLatin1String(v.de), QLatin1String(v.chave)));
}

// One set of books for the works: a work still in progress at the previous exercise's end goes on in this one, and a
// works contract, in both exercises, is charged to an investment allocation (element 51, works and installations)
// and cites a bid of a works modality (invitation, price taking, concurrence, waiver).
TEST_F(DemoInstalada, AWorkInProgressGoesOnAndAWorksContractIsAnInvestment)
{
    const platform::db::Rows emAndamento
        = anterior->select(QStringLiteral("SELECT NUMERO FROM CADOBRA WHERE DB = 1 AND SITUACAO STARTING WITH '1'"));
    QStringList doAtual;
    for (const platform::db::Row &obra : atual->select(QStringLiteral("SELECT NUMERO FROM CADOBRA WHERE DB = 1")))
        doAtual.append(obra.at(0).toString().trimmed());
    for (const platform::db::Row &obra : emAndamento)
        EXPECT_TRUE(doAtual.contains(obra.at(0).toString().trimmed()))
            << "work in progress at the previous exercise's end missing from this one: "
            << obra.at(0).toString().toStdString();
    for (platform::db::Connection *exercicio : { atual.get(), anterior.get() }) {
        EXPECT_FALSE(
            exercicio
                ->select(QStringLiteral("SELECT 1 FROM CONTRATOS_DOTACAO C JOIN CONTRATOS_OBRA O ON O.DB = C.DB "
                                        "AND O.CONTRATO = C.CONTRATO WHERE C.DB = 1"))
                .empty());
        semLinhas(*exercicio, "works contract charged to an allocation other than works and installations",
            QStringLiteral("SELECT C.CONTRATO, C.FICHA, D.CATEC FROM CONTRATOS_DOTACAO C "
                           "LEFT JOIN DESDIS D ON D.DB = C.DB AND D.FICHA = C.FICHA WHERE C.DB = 1 "
                           "AND EXISTS (SELECT 1 FROM CONTRATOS_OBRA O WHERE O.DB = C.DB AND O.CONTRATO = C.CONTRATO) "
                           "AND (D.CATEC IS NULL OR SUBSTRING(D.CATEC FROM 8 FOR 2) <> '51')"));
        semLinhas(*exercicio, "works contract citing no bid of a works modality",
            QStringLiteral("SELECT C.CODIGO, C.PROCLIC FROM CONTRATOS C WHERE C.DB = 1 "
                           "AND EXISTS (SELECT 1 FROM CONTRATOS_OBRA O WHERE O.DB = C.DB AND O.CONTRATO = C.CODIGO) "
                           "AND NOT EXISTS (SELECT 1 FROM CADLIC L WHERE L.DB = C.DB AND L.PROCLIC = C.PROCLIC "
                           "AND L.MODLIC IN ('CCO5', 'TOM6', 'CON7', 'DI02'))"));
    }
}

// Each payment order is dated on the day of its payments, in both exercises.
TEST_F(DemoInstalada, EachPaymentOrderIsDatedOnItsPaymentsDay)
{
    for (platform::db::Connection *exercicio : { atual.get(), anterior.get() })
        semLinhas(*exercicio, "payment order dated on another day than its payment",
            QStringLiteral(
                "SELECT O.ORDPG, O.DTPAG, P.PK_RATEIO_PAGAMENTO, P.DTLAN FROM ORDPAG O JOIN RATEIO_PAGAMENTO P "
                "ON P.DB = O.DB AND P.ORDPG = O.ORDPG WHERE O.DB = 1 AND P.DTLAN <> O.DTPAG"));
}

// Each exercise writes the cheques of its own books: no cheque number of an account is used in both exercises, in its
// payments, its orders' cheques or its cash movements, but for the cheque the previous exercise paid and left open at
// its end, which this one carries among its opening items. The bank's documents named otherwise (a charge's month, a
// transfer's day, a deposit slip) and the withholdings are no cheques of a book.
TEST_F(DemoInstalada, NoChequeNumberOfAnAccountIsUsedInBothExercises)
{
    const auto cheques = [](platform::db::Connection &conexao, const QString &sql) {
        QStringList porConta;
        for (const platform::db::Row &r : conexao.select(sql))
            porConta.append(r.at(0).toString());
        return porConta;
    };
    const QString deTabela = QStringLiteral(
        "SELECT TRIM(CONTA) || '/' || TRIM(CHEQN) FROM %1 WHERE DB = 1 AND CHEQN SIMILAR TO '[0-9]+' AND %2");
    const QString todos = QStringList { deTabela.arg(QStringLiteral("ORDCAI"), QStringLiteral("TRUE")),
        deTabela.arg(QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("TRUE")),
        deTabela.arg(QStringLiteral("CHEQORD"), QStringLiteral("TRUE")) }
                              .join(QStringLiteral(" UNION "));
    const QStringList doAtual = cheques(*atual, todos);
    const QStringList emAbertoNoFim = cheques(*anterior,
        deTabela.arg(QStringLiteral("ORDCAI"),
            QStringLiteral(
                "DATA <= '31.12.%1' AND (DTLAN > '31.12.%1' OR DTCONCILIA IS NULL AND DTCONTABILIZADO IS NULL "
                "OR DTCONCILIA > '31.12.%1')")
                .arg(ano - 1)));
    const QStringList naAbertura
        = cheques(*atual, deTabela.arg(QStringLiteral("ORDCAI"), QStringLiteral("DATA < '01.01.%1'").arg(ano)));
    QStringList emAmbos, levados;
    for (const QString &cheque : cheques(*anterior, todos))
        if (doAtual.contains(cheque))
            (emAbertoNoFim.contains(cheque) && naAbertura.contains(cheque) ? levados : emAmbos).append(cheque);
    EXPECT_EQ(emAmbos, QStringList {});
    EXPECT_EQ(levados, QStringList { QStringLiteral("0001/850321") });
}

} // namespace
