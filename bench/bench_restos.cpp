// The restos-a-pagar analysis over 100,000 restos rows of the fixture schema: 100,000 commitments of the previous
// exercise on 200 restos fichas of five entities, each liquidated and paid once in the exercise, one in ten
// cancelled in part; printed with the month pivot and the dynamic grouping by entity, fund group and ficha (the
// screen's default, without the commitment lines) to PDF. The statements the analysis ran are then run and fetched
// again on their own in one read-only transaction (median of three): restos_ratio=<analysis to PDF / its queries>.
#include "bench_restos.h"
#include "instalacaobench.h"

#include "reports/analysis/restos/udmemprestos.h"

#include "core/app/applicationcontext.h"
#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "platform/db/connection.h"
#include "platform/db/script.h"
#include "platform/report/painter.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int restos = 100000;
// Commitments go round the fichas in turn, so each ficha gets 100,000 / 200 = 500.
constexpr int fichas = 200;

// Commitment 10 shows how the rows fit: ficha 11, month 5, value 1,075; ficha 11 is odd, so it is
// liquidated on 10/01/2026. It is paid 310 on 20/05/2026 by entity 2, the ficha's own, and
// cancelled by 50 on 05/06/2026 under key 100,010. Offsetting those keys by `restos` keeps them
// clear of the commitments' own.
void fillRestos(platform::db::Connection &connection)
{
    QStringList scripts;
    const QDir schema(QStringLiteral(KAVO_SOURCE_DIR "/tests/fixtures/schema"));
    // Sorted by name because the scripts run in this order.
    for (const QString &name : schema.entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name))
        scripts << schema.filePath(name);
    platform::db::runScriptFiles(connection, scripts);
    // The fixed rows that the generated ones refer to by value: VINGRUPO '1', VINCODIGO '100',
    // FONGRUPO '1' and '2', and account '0001' with detail 1.
    platform::db::Script(connection).run(QStringLiteral(R"(
INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);
INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, CGC, EST, MEXER) VALUES (1, 1, 1, 'PREFEITURA', '12.345.678/0001-95', 'RJ', '2026');
INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (1, 1, '1', 'ORDINÁRIOS');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (1, 1, '1', '100', 'GERAL');
INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (1, 1, '1', 'EXERCÍCIO CORRENTE');
INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (2, 1, '2', 'EXERCÍCIOS ANTERIORES');
INSERT INTO DESCON (PK_DESCON, DB, CONTA) VALUES (1, 1, '0001');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD) VALUES (1, 1, '0001', 1);
COMMIT;
)"));
    // Entities 1 to 5 match the MOD(..., 5) + 1 used for the fichas and the payments.
    connection.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 5) DO BEGIN "
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME) VALUES (:I, 1, :I, 'ENTIDADE ' || :I, 'T');"
        "I = I + 1; END END"));
    // Suppliers 1 to 1000 cover each CODIF that the commitments take with MOD(:I, 1000) + 1.
    connection.execute(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000) DO BEGIN "
                       "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (:I, 1, :I, 'FORNECEDOR ' || :I);"
                       "I = I + 1; END END"));
    // Ficha 7 gets entity 3, RPROC 'N' and FONGRUPO 2; ficha 200 gets entity 1, 'S' and FONGRUPO
    // 1. The payments repeat the entity formula, so the two must change together.
    connection.execute(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                       "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC, FONGRUPO, CODLO, CATEC)"
                       " VALUES (:I, 1, :I, MOD(:I, 5) + 1, 'S', '321100000', IIF(MOD(:I, 2) = 0, 'S', 'N'),"
                       " MOD(:I, 2) + 1, '020100', '3.3.90.30.00');"
                       "I = I + 1; END END")
            .arg(fichas));
    // Each commitment of the previous exercise: liquidated before it (processed restos) on the even fichas and in
    // it on the odd ones, paid in one of the first six months, one in ten cancelled in part.
    connection.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE F INTEGER; DECLARE M INTEGER; BEGIN WHILE (I <= %1) DO BEGIN "
        "F = MOD(I, %2) + 1; M = MOD(I, 6) + 1;"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VINGRUPO, VINCODIGO)"
        " VALUES (:I, 1, :I, :I, :F, MOD(:I, 1000) + 1, DATEADD(MOD(:I, 300) DAY TO DATE '2025-01-15'),"
        " 1000 + MOD(:I, 97) * 7.5, 0, '1', '100');"
        "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (:I, 1, :I, 1,"
        " IIF(MOD(:F, 2) = 0, DATE '2025-12-20', DATE '2026-01-10'), 600);"
        "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR,"
        " CONTA, CONTAD) VALUES (:I, 1, MOD(:F, 5) + 1, :I, 1, :I, :I, DATEADD(:M - 1 MONTH TO DATE '2026-01-20'),"
        " 300 + MOD(:I, 53), '0001', 1);"
        "IF (MOD(I, 10) = 0) THEN INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM,"
        " SUBEM, VINGRUPO, VINCODIGO) VALUES (%1 + :I, 1, %1 + :I, :I, :I, :F, 1,"
        " DATEADD(:M MONTH TO DATE '2026-01-05'), -50, 0, '1', '100');"
        "I = I + 1; END END")
                           .arg(restos)
                           .arg(fichas));
    // Firebird does not refresh index selectivity as rows are inserted, and these indexes date
    // from empty tables. Without this the optimizer would plan the timed queries on stale figures.
    // The command can't stand directly in a block, hence EXECUTE STATEMENT.
    connection.execute(QStringLiteral("EXECUTE BLOCK AS DECLARE NAME VARCHAR(63); BEGIN"
                                      " FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES"
                                      " WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :NAME"
                                      " DO EXECUTE STATEMENT 'SET STATISTICS INDEX \"' || NAME || '\"'; END"));
}

// Takes its own copy to sort, and turns nanoseconds into milliseconds. The list must not be empty;
// with three values the middle one is index 1.
double median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return double(values[values.size() / 2]) / 1e6;
}

} // namespace

void benchRestos(const QString &folder)
{
    const QString root = folder + QStringLiteral("/restos/");
    // Comes before the application context, which starts under the host environment and MIRU.INI
    // set up here, and stays alive to the end of the function.
    InstalacaoBench instalacao(root);
    const platform::db::ConnectionParams &params = instalacao.base;
    platform::ui::RecordingDialogs &dialogs = instalacao.dialogs;
    {
        // A scope of its own, so the filling connection is gone before the application opens the
        // database.
        platform::db::Connection owner(params);
        fillRestos(owner);
    }

    core::ApplicationContext context;
    context.create({ QStringLiteral("kavoqz") });
    // Messages go to the recording dialogs instead of a screen, so their texts are what explains a
    // failed start.
    if (!core::dm() || !core::dm()->CadCli)
        qFatal("the data modules did not start: %s", qPrintable(dialogs.texts().join(u' ')));
    core::dm()->CadCli->refreshConnection(1);
    core::UsuarioNome = QStringLiteral("MASTER");

    using reports::analysis::TdmEmpRestos;
    // Gives a new module for each call, so the warm-up run leaves no state in the one that is
    // timed.
    const auto analise = [] {
        auto m = std::make_unique<TdmEmpRestos>(*core::dm());
        m->filtro.tipo = reports::analysis::TipoRelatorio::AgrupamentoDinamico;
        // Later than the last generated payment (20 June) and the last cancellation: those fall on
        // even commitments, which only reach months 1, 3 and 5, so 5 June at the latest.
        m->filtro.evdata = QStringLiteral("30/06/2026");
        m->filtro.agrupamento
            = { QStringLiteral("Entidade"), QStringLiteral("Fonte Grupo Emp."), QStringLiteral("Ficha") };
        return m;
    };
    analise()->Prepara(); // warm the page cache

    auto modulo = analise();
    QElapsedTimer timer;
    timer.start();
    platform::report::Report *relatorio = modulo->Prepara();
    if (!relatorio)
        qFatal("the analysis did not print: %s", qPrintable(dialogs.texts().join(u' ')));
    // This reading and the two after it are cumulative from the start of Prepara(), so layout and
    // PDF are differences.
    const qint64 preparado = timer.nsecsElapsed();
    const platform::report::Document document = relatorio->render();
    const qint64 desenhado = timer.nsecsElapsed();
    platform::report::writePdf(document, root + QStringLiteral("restos.pdf"));
    const qint64 inteiro = timer.nsecsElapsed();
    // Holds the statements with their values as this run recorded them, along with its query and
    // calculation times.
    const TdmEmpRestos::Tempos tempos = modulo->tempos;

    // The same statements alone, in one read-only transaction.
    std::vector<qint64> sozinhas;
    for (int round = 0; round < 3; ++round) {
        timer.restart();
        // The timer is already running, so opening the transaction counts. The reading is taken
        // inside the scope, so ending it does not.
        const platform::db::ReadTransactionScope leituras(core::dm()->Conexao);
        for (const auto &[sql, valores] : tempos.sql)
            core::dm()->Conexao.select(sql, valores);
        sozinhas.push_back(timer.nsecsElapsed());
    }
    const double consultas = median(sozinhas);
    // Other set-up is what remains of the preparation: 900 ms with 500 of queries and 300 of
    // calculation leaves 100. The queries in that split were timed inside the analysis;
    // `consultas` is the replay.
    std::printf("restos: rows=%d pages=%d statements=%d (queries %.0f ms, pivot and grouping %.0f ms, other set-up "
                "%.0f ms, layout %.0f ms, PDF %.0f ms; queries alone %.0f ms)\n",
        modulo->cdsDados.recordCount(), document.pageCount(), int(tempos.sql.size()), double(tempos.consultas) / 1e6,
        double(tempos.calculo) / 1e6, double(preparado - tempos.consultas - tempos.calculo) / 1e6,
        double(desenhado - preparado) / 1e6, double(inteiro - desenhado) / 1e6, consultas);
    // One full analysis, from Prepara() to the finished PDF, over the median replay.
    std::printf("restos_ratio=%.2f\n", consultas > 0 ? double(inteiro) / 1e6 / consultas : 0.0);
}
