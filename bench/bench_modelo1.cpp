// The trial balance by fund source (Deliberation-285 Modelo 1) over 50,000 bank-account details: the model's
// queries alone against the whole print to PDF through its data module.
#include "bench_modelo1.h"
#include "instalacaobench.h"

#include "reports/d285/udmmodelo09_d285.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/periodfilter.h"
#include "platform/db/connection.h"
#include "platform/db/script.h"
#include "platform/report/painter.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <vector>

namespace {

// Source codes come from 500 + MOD(I, fontes), so 200 gives '1.500.0000' to '1.699.0000'. The
// middle part is padded to three digits, which holds up to 500 sources; beyond that LPAD would cut
// the number and codes would collide.
constexpr int fontes = 200;
// Spread over the same source codes, so each source gets 2000 / 200 = 10 commitments.
constexpr int empenhos = 2000;

// Expects an empty database: the generated keys start at 1. Detail I = 300 gets source
// '1.600.0000', a January credit of 1000 + 11100 mod 9000 = 3100 and a June debit of 3900 mod 900
// = 300, under ORDCAI keys 601 and 602. Credits are at least 1000 and debits at most 899, so no
// account goes negative.
void preenche(platform::db::Connection &connection, int contas)
{
    QStringList scripts;
    const QDir schema(QStringLiteral(KAVO_SOURCE_DIR "/tests/fixtures/schema"));
    // Sorting by name fixes the order of the scripts in the list.
    for (const QString &name : schema.entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name))
        scripts << schema.filePath(name);
    platform::db::runScriptFiles(connection, scripts);
    // These single rows come before the bulk inserts because each detail points at DESCON key 1.
    platform::db::Script(connection).run(QStringLiteral(R"(
INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);
INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, CGC, CID, EST, MEXER) VALUES (1, 1, 1, 'PREFEITURA', '12.345.678/0001-95', 'CIDADE', 'QZ', '2026');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO) VALUES (1, 1, 1, 'PREFEITURA MUNICIPAL', 'T', 1);
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO) VALUES (1, 1, 1, '0001', '58012-3', '001');
COMMIT;
)"));
    // Each detail its own court account, 250 to a source, opened on 1 January and moved in June.
    connection.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE F VARCHAR(12); BEGIN WHILE (I < %1) DO BEGIN "
        "F = '1.' || LPAD(500 + MOD(:I, %2), 3, '0') || '.0000'; "
        "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, IDENTIFICADOR_SUP_FINAN) "
        "VALUES (:I + 1, 1, '1111' || LPAD(:I, 6, '0'), 'F'); "
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FK_DESCON, FONTE_STN, BALCO_KAVO) "
        "VALUES (:I + 1, 1, '0001', :I + 1, 1, :F, '1111' || LPAD(:I, 6, '0')); "
        "INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, FK_DESCON_DETALHE, DATA, DTLAN, CREDI, DEBIT) "
        "VALUES (2 * :I + 1, 1, '0001', :I + 1, :I + 1, DATE '2026-01-01', DATE '2026-01-01', 1000 + MOD(:I * 37, "
        "9000), 0); "
        "INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, FK_DESCON_DETALHE, DATA, DTLAN, CREDI, DEBIT) "
        "VALUES (2 * :I + 2, 1, '0001', :I + 1, :I + 1, DATE '2026-06-01', DATE '2026-06-01', 0, MOD(:I * 13, 900)); "
        "I = I + 1; END END")
                           .arg(contas)
                           .arg(fontes));
    // Commitments on their own lines, half of each liquidated.
    connection.execute(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                       "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FONTE_STN, BALCO_KAVO) "
                       "VALUES (:I + 1, 1, :I + 1, 1, 'N', '1.' || LPAD(500 + MOD(:I, %2), 3, '0') || '.0000', '2131' "
                       "|| LPAD(:I, 5, '0')); "
                       "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM) "
                       "VALUES (:I + 1, 1, :I + 1, :I + 1, :I + 1, DATE '2026-03-01', 1000); "
                       "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (:I + 1, 1, :I + 1, "
                       "1, DATE '2026-04-01', 500); "
                       "I = I + 1; END END")
            .arg(empenhos)
            .arg(fontes));
    // Index selectivity is stored, not kept up to date by inserts, so it is recalculated once the
    // tables are full; otherwise the optimizer would plan the timed queries from stale figures.
    // The statement is built as text because PSQL does not accept SET STATISTICS directly.
    connection.execute(QStringLiteral("EXECUTE BLOCK AS DECLARE NAME VARCHAR(63); BEGIN"
                                      " FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES"
                                      " WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :NAME"
                                      " DO EXECUTE STATEMENT 'SET STATISTICS INDEX \"' || NAME || '\"'; END"));
}

double ms(qint64 nanos)
{
    return double(nanos) / 1e6;
}

} // namespace

// Fills a database, times the four queries alone, then times one full print in three stages. The
// PDF is left in pasta as modelo1.pdf.
TemposModelo1 medeModelo1(const QString &pasta, int contas)
{
    const QString root = pasta + u'/';
    InstalacaoBench instalacao(root);
    const platform::db::ConnectionParams &params = instalacao.base;
    platform::ui::RecordingDialogs &dialogs = instalacao.dialogs;
    {
        // The block closes this connection before the application context starts.
        platform::db::Connection owner(params);
        preenche(owner, contas);
    }

    core::ApplicationContext context;
    context.create({ QStringLiteral("kavoqz") });
    // Without data modules there is nothing to measure, so the run aborts with whatever text the
    // recorded dialogs hold.
    if (!core::dm() || !core::dm()->CadCli)
        qFatal("the data modules did not start: %s", qPrintable(dialogs.texts().join(u' ')));
    core::dm()->CadCli->refreshConnection(1);

    reports::d285::TdmModelo09_D285 modelo(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    auto &p = modelo.parametros;
    // The full year takes in both the January openings and the June movements.
    p.DtInicio = QStringLiteral("01/01/2026");
    p.DtFim = QStringLiteral("31/12/2026");
    p.Delib = QStringLiteral("285_2022");
    p.DataRef = QStringLiteral("CIDADE/QZ, 31 de dezembro de 2026.");
    p.RegiaoCEN = p.RegiaoDIR = true;

    TemposModelo1 tempos;
    tempos.contas = contas;
    // Returns nanoseconds for one pass and leaves the datasets closed, so each pass, and the later
    // print, starts afresh.
    const auto consultas = [&modelo] {
        const core::PeriodFilter periodo = modelo.parametros.periodo();
        QElapsedTimer timer;
        timer.start();
        // The list is built after the timer starts, so composing the SQL text counts in the
        // result.
        for (auto [cds, sql] :
            { std::pair { &modelo.CdsAtivo, modelo.sqlAtivo() }, std::pair { &modelo.CdsPassivo, modelo.sqlPassivo() },
                std::pair { &modelo.CdsSuperavit, modelo.sqlSuperavit() },
                std::pair { &modelo.CdsRel, modelo.sqlFontes() } }) {
            cds->close();
            cds->setCommandText(sql);
            // The period is bound after the text is set, since the parameters belong to that
            // command, and before opening.
            periodo.bind(cds->params());
            cds->open();
        }
        // Read before closing, so the clean-up is not counted.
        const qint64 tempo = timer.nsecsElapsed();
        modelo.fechaDados();
        return tempo;
    };
    consultas(); // warm the page cache
    std::vector<qint64> sozinhas { consultas(), consultas(), consultas() };
    std::sort(sozinhas.begin(), sozinhas.end());
    // The middle of three sorted times is the median: 40, 42 and 90 give 42, so one slow pass does
    // not distort it.
    tempos.consultas = ms(sozinhas[1]);

    // One timer runs through all stages and the readings are cumulative: 300, 450 and 500 ms mean
    // 300 for preparation, 150 for layout and 50 for the PDF.
    QElapsedTimer timer;
    timer.start();
    modelo.Prepara();
    const qint64 preparado = timer.nsecsElapsed();
    const platform::report::Document documento = modelo.Relatorio.render();
    const qint64 disposto = timer.nsecsElapsed();
    platform::report::writePdf(documento, root + QStringLiteral("modelo1.pdf"));
    const qint64 fim = timer.nsecsElapsed();
    modelo.fechaDados();
    tempos.preparacao = ms(preparado);
    tempos.layout = ms(disposto - preparado);
    tempos.pdf = ms(fim - disposto);
    tempos.paginas = documento.pageCount();
    return tempos;
}
