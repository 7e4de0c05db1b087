#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "testsupport.h"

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

} // namespace

// The demo database made as scripts/demo makes it: every key the accounting database holds once per database
// number is held once, whichever demo file brought the row.
TEST(DemoData, EveryKeyOfTheAccountingDatabaseIsUniquePerDatabaseNumber)
{
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("DEMO.FDB"));
    QProcess mkdb;
    mkdb.start(QStringLiteral(KAVO_MKDB),
        { banco, QStringLiteral(KAVO_SOURCE_DIR "/tests/fixtures/schema"),
            QStringLiteral(KAVO_SOURCE_DIR "/tests/fixtures/demo") });
    ASSERT_TRUE(mkdb.waitForFinished(300000));
    ASSERT_EQ(mkdb.exitCode(), 0) << mkdb.readAllStandardError().toStdString();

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
