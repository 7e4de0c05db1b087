#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "testsupport.h"

#include <QDate>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
