/*
 * Drives whole runs of the court-file generator against a small test database and checks what each
 * run leaves behind. A test loads its rows with carrega(), picks files through view.marcados (left
 * empty, the period's files are all written) and calls gera() with a period. It then compares the
 * output folder, the status grid, the error log, the dialogs and the calls recorded by the view.
 * The callback view.aoProcessarMensagens runs in the middle of a run, so tests use it to sample
 * progress, ask for a stop or drop the connections. The grid, the log and the period's values
 * belong to gerador and describe its latest run, so they have to be read after gera().
 */
#include "geradorteste.h"

#include "failingdevice.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/xmlforfiles.h"
#include "core/errors/appexception.h"
#include "platform/data/clientdataset.h"
#include "platform/db/error.h"

#include <QDate>
#include <QDir>
#include <QFile>

using sigfis::xml::GeracaoInterrompida;

namespace {

// The second action's unit of measure has no number: the action writer fails on its second record.
const char *const acaoComUnidadeInvalida = R"(
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (2, 1, 2, 1, '02', '01', '020100', '04', '122', '0001', '2002', '3.3.90.30.00', 1, '1.500.0000', 500, '15.12.2025', 'N');
COMMIT;
)";

} // namespace

using GeraArquivosXML = GeradorTeste;

// The month and its days are read from gerador after each run, so this covers what gera() sets
// from the period text and not a separate date function.
TEST_F(GeraArquivosXML, PeriodGivesTheMonthAndItsFirstAndLastDay)
{
    // No court file has this name, so the writers are skipped and the seven runs below do little
    // more than set the period's values.
    view.marcados = { QStringLiteral("NENHUM") };
    struct Caso
    {
        // The period as the user gives it; OR, 00 and 13 name no calendar month and need a mapping
        // to one.
        const char *periodo;
        const char *mes;
        const char *inicio;
        const char *fim;
    };
    // OR, in either letter case, and 00 take January, while 13 takes December. 02 must end on day
    // 28 because 2026 is not a leap year, and 04 on day 30, so a fixed last day would fail here.
    const Caso casos[] = {
        { "OR", "01", "01.01.2026", "31.01.2026" },
        { "or", "01", "01.01.2026", "31.01.2026" },
        { "00", "01", "01.01.2026", "31.01.2026" },
        { "02", "02", "01.02.2026", "28.02.2026" },
        { "04", "04", "01.04.2026", "30.04.2026" },
        { "12", "12", "01.12.2026", "31.12.2026" },
        { "13", "12", "01.12.2026", "31.12.2026" },
    };
    // The days come from the exercise the database records: bound, never spliced into the statements.
    const auto dia = [this](const QString &parametro) {
        // The lookup takes the parameter's bare name, such as SDTINI, while SDtIni and SDtFim hold
        // the placeholder with its colon for use in the statements.
        return gerador->dataDoPeriodo(parametro).toString(QStringLiteral("dd.MM.yyyy"));
    };
    for (const Caso &caso : casos) {
        gera(QString::fromLatin1(caso.periodo));
        EXPECT_EQ(gerador->Mes, QString::fromLatin1(caso.mes)) << caso.periodo;
        EXPECT_EQ(gerador->SDtIni, QStringLiteral(":SDTINI")) << caso.periodo;
        EXPECT_EQ(gerador->SDtFim, QStringLiteral(":SDTFIM")) << caso.periodo;
        EXPECT_EQ(dia(QStringLiteral("SDTINI")), QString::fromLatin1(caso.inicio)) << caso.periodo;
        EXPECT_EQ(dia(QStringLiteral("SDTFIM")), QString::fromLatin1(caso.fim)) << caso.periodo;
    }
    // The last run was period 13, whose first day is 1 December, so 1 January here shows that the
    // start of the year does not follow the month.
    EXPECT_EQ(dia(QStringLiteral("INICIO_ANO")), QStringLiteral("01.01.2026"));
    EXPECT_EQ(gerador->Mexer, QStringLiteral("2026"));
    EXPECT_EQ(gerador->MeuCliente, QStringLiteral("12345678000195"));
    EXPECT_EQ(gerador->FUsaContaC, QStringLiteral("R"));
}

TEST_F(GeraArquivosXML, WritersRunInThePeriodsOrderAndOnlyCheckedFilesGetARow)
{
    // Nothing is marked, so the eight budget files all start, and the order of the rows is the
    // order in which the writers ran.
    gera(QStringLiteral("OR"));
    QStringList nomes;
    platform::data::Dataset &iniciados = gerador->mtbProgressGTodos();
    for (iniciados.first(); !iniciados.eof(); iniciados.next())
        nomes << iniciados.fieldByName(QStringLiteral("Nome")).asString();
    EXPECT_EQ(nomes,
        QStringList({
            QStringLiteral("REMESSADOTACAO.XML"),
            QStringLiteral("REMESSAORGAO.XML"),
            QStringLiteral("REMESSAPREVISAODERECEITA.XML"),
            QStringLiteral("REMESSAPROGRAMA.XML"),
            QStringLiteral("REMESSAACAOORCAMENTARIA.XML"),
            QStringLiteral("REMESSAUNIDADEORCAMENTARIA.XML"),
            QStringLiteral("REMESSAPPAPROGRAMA.XML"),
            QStringLiteral("REMESSAPPAPROGRAMAINDICADOR.XML"),
        }));

    // REMESSAPPAPROGRAMA.XML is a budget file and is not among those of period 02: marking it must
    // not make it run, so one row is expected and not two.
    view.marcados = { QStringLiteral("REMESSAORGAO.XML"), QStringLiteral("REMESSAPPAPROGRAMA.XML") };
    gera(QStringLiteral("02"));
    EXPECT_EQ(statusArquivos(), QStringList({ QStringLiteral("REMESSAORGAO.XML 3 1") }));
    // The one heading shows that neither the skipped files nor the marked file outside the period
    // put a query in the SQL view.
    EXPECT_EQ(view.sql.filter(QStringLiteral("--############")),
        QStringList({ QStringLiteral("--############ Query 1: REMESSAORGAO.XML ############") }));
}

// Period 13 checks the closing entries of every entity of this database's allocations (of the managing unit when
// one is given); database 2's allocations and entities of the unit ask for nothing here.
TEST_F(GeraArquivosXML, PeriodThirteenChecksTheClosingEntriesOfThisDatabasesEntities)
{
    // The closing entry loaded here is for database 1 and unit 1. In database 1 the allocations
    // added are of entities 1 and 3, and entity 3 has no closing entry; the rows of database 2 are
    // there to be ignored.
    carrega(QStringLiteral(
        "INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, IE, UG) VALUES (1, 1, '1', 33, 1);"
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (10, 2, 3, 'FUNDO', '1001');"
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (11, 2, 4, 'FUNDO', '1001');"
        "INSERT INTO DESDIS (PK_DESDIS, DB, EMPRESA) VALUES (10, 2, 4);"
        "INSERT INTO DESDIS (PK_DESDIS, DB, EMPRESA) VALUES (11, 1, 1);"
        "INSERT INTO DESDIS (PK_DESDIS, DB, EMPRESA) VALUES (12, 1, 3);"
        "COMMIT;"));
    // Entity 3 is of unit 1001 only in database 2; entity 4 has allocations only there.
    EXPECT_TRUE(gerador->VerificaSeExisteEncerramento(QStringLiteral("1001")));
    EXPECT_EQ(dialogs.texts(), QStringList());
    // Without a managing unit the check covers the entities of database 1's allocations: entity 1
    // has its closing entry, entity 3 has none, so the answer is false and the dialog names 3.
    EXPECT_FALSE(gerador->VerificaSeExisteEncerramento(QString()));
    EXPECT_EQ(dialogs.texts(),
        QStringList { QStringLiteral("Não foram encontrados Lançamentos de Finalização para Entidade: 3\nUnidade "
                                     "Gestora: .\nFinalize o Diário antes de gerar a remessa 13.") });
}

// The overall bar advances by 2 for every file, written or skipped, and is full at the end of the run.
TEST_F(GeraArquivosXML, TheOverallProgressAdvancesByTwoPerFileWrittenOrSkipped)
{
    view.marcados = { QStringLiteral("REMESSAORGAO.XML"), QStringLiteral("REMESSAPPAPROGRAMA.XML") };
    QStringList passos;
    // The callback runs many times per file, so a step is noted just when the file or the position
    // differs from the last one noted, and just for the two marked files.
    view.aoProcessarMensagens = [&] {
        const QString passo = gerador->NomeARQ + u' ' + QString::number(gerador->_GtodosPosition);
        if (view.marcados.contains(gerador->NomeARQ) && (passos.isEmpty() || passos.last() != passo))
            passos << passo;
    };
    // The skipped REMESSADOTACAO.XML moves the bar to 2, where REMESSAORGAO.XML starts and then
    // takes it to 4. Four more skipped files add 8, so REMESSAPPAPROGRAMA.XML starts at 12 and
    // leaves it at 14.
    gera(QStringLiteral("OR"));
    // Six files skipped, two written: the position passes the maximum of 10 before the run sets it there.
    EXPECT_EQ(passos,
        QStringList({
            QStringLiteral("REMESSAORGAO.XML 2"),
            QStringLiteral("REMESSAORGAO.XML 4"),
            QStringLiteral("REMESSAPPAPROGRAMA.XML 12"),
            QStringLiteral("REMESSAPPAPROGRAMA.XML 14"),
        }));
    // The last skipped file would leave the bar at 16, so equality with the maximum shows that the
    // end of the run sets the position outright.
    EXPECT_EQ(gerador->_GtodosPosition, gerador->_GTodosMaximum);
    EXPECT_EQ(gerador->_GTodosMaximum, 10);
}

// The status list shows a delivered file's size in kilobytes through the generators' shared size rule: two
// decimals at most, with the decimal comma. (A file that cannot be found never gets there: its lines are counted
// first, which fails.)
TEST_F(GeraArquivosXML, TheStatusListShowsTheDeliveredFilesSizeInKilobytes)
{
    carrega(QString::fromUtf8(orcamentoMinimo));
    view.marcados = { QStringLiteral("REMESSADOTACAO.XML") };
    gera(QStringLiteral("OR"));
    platform::data::Dataset &grid = gerador->mtbGerando();
    ASSERT_TRUE(grid.locate(QStringLiteral("Nome"), { QStringLiteral("REMESSADOTACAO.XML") }));
    // 622 / 1024 is 0.607, shown as 0,61; dividing by 1000 would give 0,62, so this size tells the
    // two rules apart. It is asserted first so that a change in the file's text shows up here and
    // not as a wrong size rule.
    ASSERT_EQ(QFileInfo(saida() + QStringLiteral("RemessaDotacao.xml")).size(), 622);
    EXPECT_EQ(grid.fieldByName(QStringLiteral("Tamanho")).asString(), QStringLiteral("0,61 Kb"));
}

TEST_F(GeraArquivosXML, CompletedRunReportsAndRemovesOnlyItsEmptyFiles)
{
    carrega(QString::fromUtf8(orcamentoMinimo));
    // The folder is made before the run so that a file the run knows nothing about can be waiting
    // in it.
    QDir().mkpath(saida());
    QFile alheio(saida() + QStringLiteral("anotacoes.txt"));
    ASSERT_TRUE(alheio.open(QIODevice::WriteOnly));
    alheio.close();
    gerador->_FiltroTela._ChCheio = true;

    gera(QStringLiteral("OR"));

    EXPECT_TRUE(existe(QStringLiteral("RemessaDotacao.xml")));
    // The minimal budget holds no revenue forecast, so this file comes out without records and the
    // completed run deletes it.
    EXPECT_FALSE(existe(QStringLiteral("RemessaPrevisaoDeReceita.xml")));
    EXPECT_TRUE(existe(QStringLiteral("anotacoes.txt"))); // empty, but not written by the run
    // With "Mostrar Somente os Arquivos Preenchidos" the files without records leave no row.
    EXPECT_EQ(statusArquivos(),
        QStringList({
            QStringLiteral("REMESSADOTACAO.XML 1 19"),
            QStringLiteral("REMESSAORGAO.XML 1 11"),
            QStringLiteral("REMESSAPROGRAMA.XML 1 12"),
            QStringLiteral("REMESSAACAOORCAMENTARIA.XML 1 20"),
            QStringLiteral("REMESSAUNIDADEORCAMENTARIA.XML 1 12"),
            QStringLiteral("REMESSAPPAPROGRAMA.XML 1 13"),
        }));
    EXPECT_EQ(dialogs.texts(), QStringList({ QStringLiteral("Geração concluída!") }));
    // The order matters: the stop button reads Cancelar before the wait window opens and goes back
    // to Fechar after it closes. A completed run does not call habilitaGeracao, which is how the
    // failing runs further down end.
    EXPECT_EQ(view.chamadas,
        QStringList({
            QStringLiteral("Parar:Cancelar"),
            QStringLiteral("GravaINI"),
            QStringLiteral("mostraAguarde"),
            QStringLiteral("desabilitaBotoes"),
            QStringLiteral("fechaAguarde"),
            QStringLiteral("Parar:Fechar"),
        }));

    // The error log was written empty, with its six fields.
    platform::data::ClientDataSet log;
    // The log is read back from disk and not from gerador, so this also shows that a run without
    // errors still saves a log that can be loaded.
    log.loadFromFile(tabdef() + QStringLiteral("LOG_ERROS.XML"));
    EXPECT_EQ(log.recordCount(), 0);
    QStringList campos;
    for (int i = 0; i < log.fieldCount(); ++i)
        campos << log.field(i).fieldName();
    EXPECT_EQ(campos,
        QStringList({ QStringLiteral("SEQ"), QStringLiteral("STATUS"), QStringLiteral("TIPO"), QStringLiteral("ID"),
            QStringLiteral("ERRO"), QStringLiteral("SOLUCAO") }));
}

TEST_F(GeraArquivosXML, AnEmptyOutputFolderIsRemovedOnlyWhenTheRunCreatedIt)
{
    // Without records every file of the run comes out empty and is removed, leaving the folder empty.
    for (const bool existed : { true, false }) {
        SCOPED_TRACE(existed ? "the folder was there" : "the run created the folder");
        // Each round starts without the folder, so what the round before left behind cannot decide
        // the result.
        QDir(saida()).removeRecursively();
        if (existed) {
            ASSERT_TRUE(QDir().mkpath(saida()));
        }
        dialogs.clear();
        gera(QStringLiteral("OR"));
        EXPECT_EQ(dialogs.texts(), QStringList({ QStringLiteral("Geração concluída!") }));
        // The run finishes with the same message in both rounds; what differs is the folder, which
        // stays if it was there before and goes if the run made it.
        EXPECT_EQ(QDir(saida()).exists(), existed);
        if (existed) {
            EXPECT_TRUE(QDir(saida()).isEmpty());
        }
    }
}

TEST_F(GeraArquivosXML, StopFinishesTheFileInProgressAndEndsTheRun)
{
    carrega(QString::fromUtf8(orcamentoMinimo));
    // The request comes while the third file is current. That file is still finished and gets its
    // row, and the fourth, RemessaPrograma.xml, must not start.
    view.aoProcessarMensagens = [this] {
        if (gerador->NomeARQ == u"REMESSAPREVISAODERECEITA.XML")
            gerador->Parar = true;
    };

    // The exception is kept and not just expected, because the same object has to be passed on to
    // the application's handler below.
    std::exception_ptr parada;
    try {
        gera(QStringLiteral("OR"));
    } catch (const GeracaoInterrompida &) {
        parada = std::current_exception();
    }
    // Asserted before the handler is called, so that a run that was not interrupted ends the test
    // here and no null pointer is passed on.
    ASSERT_TRUE(parada);
    // The stop reaches the application's handler as the silent abort: nothing is shown.
    core::handleUncaughtException(parada);

    EXPECT_EQ(statusArquivos(),
        QStringList({
            QStringLiteral("REMESSADOTACAO.XML 1 19"),
            QStringLiteral("REMESSAORGAO.XML 1 11"),
            QStringLiteral("REMESSAPREVISAODERECEITA.XML 3 1"),
        }));
    EXPECT_TRUE(existe(QStringLiteral("RemessaPrevisaoDeReceita.xml"))); // empty files stay after a stop
    EXPECT_FALSE(existe(QStringLiteral("RemessaPrograma.xml")));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(view.chamadas.contains(QStringLiteral("fechaAguarde")));
    EXPECT_EQ(view.chamadas.last(), QStringLiteral("Parar:Fechar"));
}

TEST_F(GeraArquivosXML, AStopHeardBetweenTwoWritersEndsTheRunAsAStop)
{
    carrega(QString::fromUtf8(orcamentoMinimo));
    // Heard after the third file is done: not by its writer, which has ended, but before the fourth one starts.
    int depoisDoTerceiro = 0;
    // The grid's own state tells the callback where the run stands, since NomeARQ alone would not
    // show whether the third writer has ended.
    view.aoProcessarMensagens = [this, &depoisDoTerceiro] {
        platform::data::Dataset &status = gerador->mtbGerando();
        // The grid may not be open yet at the first calls. Three rows mean that the third file has
        // its row and the fourth has none.
        if (!status.active() || status.recordCount() != 3)
            return;
        status.last();
        // A filled Icon marks the row as finished, and the counter moves only from then on because
        // of the short circuit. The first such call may still belong to the third file, so the
        // stop is asked for at the second.
        if (!status.fieldByName(QStringLiteral("Icon")).isNull() && ++depoisDoTerceiro == 2)
            gerador->Parar = true;
    };

    // A stop between two files must raise the same exception as one during a file, so that callers
    // handle a single case.
    EXPECT_THROW(gera(QStringLiteral("OR")), GeracaoInterrompida);

    EXPECT_EQ(statusArquivos(),
        QStringList({
            QStringLiteral("REMESSADOTACAO.XML 1 19"),
            QStringLiteral("REMESSAORGAO.XML 1 11"),
            QStringLiteral("REMESSAPREVISAODERECEITA.XML 3 1"),
        }));
    EXPECT_TRUE(existe(QStringLiteral("RemessaPrevisaoDeReceita.xml"))); // not cleaned up as after a complete run
    EXPECT_FALSE(existe(QStringLiteral("RemessaPrograma.xml")));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(view.chamadas.last(), QStringLiteral("Parar:Fechar"));
}

TEST_F(GeraArquivosXML, AWriterThatFailsLeavesNoTruncatedFileAndTheRunCanStartAgain)
{
    carrega(QString::fromUtf8(orcamentoMinimo));
    carrega(QString::fromUtf8(acaoComUnidadeInvalida));
    // A file of an earlier run is put in place first, with text no run would write, so that
    // overwriting it, even in part, would be noticed.
    QDir().mkpath(saida());
    QFile antigo(saida() + QStringLiteral("RemessaAcaoOrcamentaria.xml"));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("<RemessaAcaoOrcamentaria>de uma geração anterior</RemessaAcaoOrcamentaria>\r\n");
    antigo.close();

    // The exception reaches the caller unchanged, after the run has logged it and put the grid and
    // the screen in order, as the checks below show.
    EXPECT_THROW(gera(QStringLiteral("OR")), std::invalid_argument);

    // The earlier run's file keeps its name and its bytes.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaAcaoOrcamentaria.xml")),
        u"<RemessaAcaoOrcamentaria>de uma geração anterior</RemessaAcaoOrcamentaria>\r\n"_qs);
    // What the writer had produced is kept under the .incompleto name. It breaks off inside the
    // record of action 2002, right after its Programa line, because the next value, the unit 'XX',
    // cannot be turned into a number.
    const QString incompleto = arquivo(QStringLiteral("RemessaAcaoOrcamentaria.xml.incompleto"));
    EXPECT_TRUE(incompleto.startsWith(u"<RemessaAcaoOrcamentaria xmlns:xsi="_qs)) << incompleto.toStdString();
    EXPECT_TRUE(incompleto.contains(u"<CodigoAcao>2002</CodigoAcao>"_qs));
    EXPECT_TRUE(incompleto.endsWith(u"\t\t\t<Programa>0001</Programa>\r\n"_qs)) << incompleto.toStdString();
    // The files written before the failure are whole.
    EXPECT_TRUE(arquivo(QStringLiteral("RemessaOrgao.xml")).endsWith(u"</RemessaOrgao>\r\n"_qs));
    EXPECT_EQ(erros(),
        QStringList({ QStringLiteral(
            "REMESSAACAOORCAMENTARIA.XML | VAZIO | Arquivo não gerado: 'XX' não é um valor inteiro válido") }));
    // The grid's drawn columns show the failure, not a file still being filled.
    platform::data::Dataset &grid = gerador->mtbGerando();
    ASSERT_TRUE(grid.locate(QStringLiteral("Nome"), { QStringLiteral("REMESSAACAOORCAMENTARIA.XML") }));
    // Icon 4 marks a file that failed, as opposed to 1 for one with records and 3 for one without.
    EXPECT_EQ(grid.fieldByName(QStringLiteral("Icon")).value(), platform::data::Value(4));
    EXPECT_EQ(grid.fieldByName(QStringLiteral("Tamanho")).asString(), QStringLiteral("Não gerado: erro"));
    EXPECT_EQ(grid.fieldByName(QStringLiteral("Data")).value().toDate(), QDate::currentDate());
    EXPECT_EQ(grid.fieldByName(QStringLiteral("Status")).asString(), QStringLiteral("Não gerado: erro"));
    // After an error the wait window closes, the button reads Fechar again and generation is
    // enabled once more, so that the user can retry from the same screen.
    EXPECT_EQ(view.chamadas.mid(view.chamadas.size() - 3),
        QStringList(
            { QStringLiteral("fechaAguarde"), QStringLiteral("Parar:Fechar"), QStringLiteral("habilitaGeracao") }));
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // Once the data is corrected the same data module runs again.
    carrega(QStringLiteral("UPDATE PPA_CADUNIMEDIDA SET SIGLA_KAVO = '05' WHERE PK_PPA_CADUNIMEDIDA = 2; COMMIT;"));
    // The same gerador is used again: the new run must replace the old file and start with an
    // empty error log, or the entry of the failed run would still be there.
    gera(QStringLiteral("OR"));
    EXPECT_TRUE(arquivo(QStringLiteral("RemessaAcaoOrcamentaria.xml")).endsWith(u"</RemessaAcaoOrcamentaria>\r\n"_qs));
    EXPECT_TRUE(erros().isEmpty());
}

TEST_F(GeraArquivosXML, AFullDiskAfterACompleteRunKeepsTheCompleteFileUnderItsName)
{
    carrega(QString::fromUtf8(orcamentoMinimo));
    // The disk refuses the court file once (its text is then kept as ".incompleto"), or refuses every write.
    for (const int failingFiles : { 1, -1 }) {
        SCOPED_TRACE(failingFiles);
        // Both rounds begin with an empty folder and a complete run, so neither the file compared
        // nor a leftover .incompleto comes from the round before.
        QDir(saida()).removeRecursively();
        QDir().mkpath(saida());
        gera(QStringLiteral("OR"));
        const QString completo = arquivo(QStringLiteral("RemessaDotacao.xml"));
        ASSERT_TRUE(completo.endsWith(u"</RemessaDotacao>\r\n"_qs));
        {
            // The failure holds just inside this block; it has to be lifted before the file is
            // read and compared below.
            testsupport::ScopedWriteFailure full(100, QStringLiteral("/RemessaDotacao.xml"), failingFiles);
            // In the second round the fallback copy is refused as well (-1). In the first round
            // the 0 leaves it alone, so the text can still be saved there.
            testsupport::ScopedWriteFailure partialToo(
                100, QStringLiteral("/RemessaDotacao.xml.incompleto"), failingFiles < 0 ? -1 : 0);
            EXPECT_THROW(gera(QStringLiteral("OR")), platform::os::FileWriteError);
        }
        // Whether or not the text could be saved elsewhere, the complete file of the run before
        // keeps its name and content.
        EXPECT_EQ(arquivo(QStringLiteral("RemessaDotacao.xml")), completo);
        platform::data::Dataset &grid = gerador->mtbGerando();
        ASSERT_TRUE(grid.locate(QStringLiteral("Nome"), { QStringLiteral("REMESSADOTACAO.XML") }));
        EXPECT_EQ(grid.fieldByName(QStringLiteral("Status")).asString(), QStringLiteral("Não gerado: erro"));
        ASSERT_EQ(erros().size(), 1);
        EXPECT_TRUE(erros().first().startsWith(
            u"REMESSADOTACAO.XML | VAZIO | Arquivo não gerado: Não foi possível gravar o arquivo \""_qs));
        if (failingFiles == 1)
            EXPECT_TRUE(arquivo(QStringLiteral("RemessaDotacao.xml.incompleto")).endsWith(u"</RemessaDotacao>\r\n"_qs));
        else
            EXPECT_FALSE(existe(QStringLiteral("RemessaDotacao.xml.incompleto")));
    }
}

TEST_F(GeraArquivosXML, ACourtFileWhoseRenameFailsIsNotGeneratedAndTheLogSaysWhy)
{
    carrega(QString::fromUtf8(orcamentoMinimo));
    {
        // Here the text is written in full and the last step, giving the file its final name, is
        // what fails.
        testsupport::ScopedRenameFailure renaming(QStringLiteral("/RemessaDotacao.xml"));
        EXPECT_THROW(gera(QStringLiteral("OR")), platform::os::FileWriteError);
    }
    platform::data::Dataset &grid = gerador->mtbGerando();
    ASSERT_TRUE(grid.locate(QStringLiteral("Nome"), { QStringLiteral("REMESSADOTACAO.XML") }));
    EXPECT_EQ(grid.fieldByName(QStringLiteral("Status")).asString(), QStringLiteral("Não gerado: erro"));
    ASSERT_EQ(erros().size(), 1);
    EXPECT_TRUE(erros().first().startsWith(
        u"REMESSADOTACAO.XML | VAZIO | Arquivo não gerado: Não foi possível gravar o arquivo \""_qs));
    EXPECT_TRUE(erros().first().contains(u"o caminho é uma pasta"_qs)) << erros().first().toStdString();
    // The kept text ends with the closing tag, unlike that of a writer that fails midway: nothing
    // was lost but the name.
    EXPECT_TRUE(arquivo(QStringLiteral("RemessaDotacao.xml.incompleto")).endsWith(u"</RemessaDotacao>\r\n"_qs));
}

// A court file that takes no writes is refused when it is to be saved: its text is kept beside it whole.
TEST_F(GeraArquivosXML, AReadOnlyCourtFileStaysAndTheTextGoesBesideIt)
{
    carrega(QString::fromUtf8(orcamentoMinimo));
    gera(QStringLiteral("OR"));
    const QString completo = arquivo(QStringLiteral("RemessaDotacao.xml"));
    // With the write permission gone, the second run must refuse the file and not replace it.
    ASSERT_TRUE(QFile::setPermissions(saida() + QStringLiteral("RemessaDotacao.xml"), QFileDevice::ReadOwner));
    EXPECT_THROW(gera(QStringLiteral("OR")), platform::os::FileWriteError);
    EXPECT_EQ(arquivo(QStringLiteral("RemessaDotacao.xml")), completo);
    ASSERT_EQ(erros().size(), 1);
    EXPECT_TRUE(erros().first().endsWith(u"o arquivo é somente leitura"_qs)) << erros().first().toStdString();
    // The data did not change between the two runs, so the text kept beside the file must equal
    // the earlier file in full.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaDotacao.xml.incompleto")), completo);
}

TEST_F(GeraArquivosXML, AnOutputFolderThatCannotBeCreatedFailsTheFirstFile)
{
    carrega(QString::fromUtf8(orcamentoMinimo));
    // Nothing here creates the parent folder a, so b cannot be made, and the first file of the run
    // is expected to fail on it.
    gerador->_FiltroTela._EdCaminho = saida() + QStringLiteral("a/b/");
    // The screen's fields are filled by hand and GeraArquivosXML() is called directly, so that the
    // run uses this path and not the usual output folder. The period is given as the combo box
    // shows it, code and description together.
    gerador->_FiltroTela._CboMes = QStringLiteral("OR - Orçamento");
    gerador->_FiltroTela._EdUnidade = QStringLiteral("1001");
    EXPECT_THROW(gerador->GeraArquivosXML(), platform::os::FileWriteError);
    EXPECT_EQ(statusArquivos(), QStringList({ QStringLiteral("REMESSADOTACAO.XML 4 ") }));
    EXPECT_EQ(erros().size(), 1);
}

TEST_F(GeraArquivosXML, AWriterThatFailsBeforeItsFirstRecordLeavesNoFileAtAll)
{
    carrega(QString::fromUtf8(orcamentoMinimo));
    // The appropriation query cannot read its table.
    carrega(QStringLiteral("REVOKE ALL ON DESDIS FROM PUBLIC;"));
    // The kind of exception does not matter here; what counts is that the run ends and what it
    // leaves behind.
    EXPECT_ANY_THROW(gera(QStringLiteral("OR")));

    // The query fails before any text exists, so there is nothing to keep: neither the court file
    // nor an .incompleto copy may appear.
    EXPECT_FALSE(existe(QStringLiteral("RemessaDotacao.xml")));
    EXPECT_FALSE(existe(QStringLiteral("RemessaDotacao.xml.incompleto")));
    EXPECT_EQ(statusArquivos(), QStringList({ QStringLiteral("REMESSADOTACAO.XML 4 ") }));
    platform::data::Dataset &log = gerador->cdsXMLErros();
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log.fieldByName(QStringLiteral("SOLUCAO")).asString(),
        QStringLiteral("Corrija a causa do erro e gere o arquivo novamente."));
}

TEST_F(GeraArquivosXML, AFailureBeforeTheFirstWriterPutsTheScreenBackInOrder)
{
    // The error log cannot be written: its folder is a file.
    QDir(tabdef()).removeRecursively();
    // tabdef() ends in a slash; without that last character the path names a plain file, which
    // stops the log's folder from being created.
    QFile bloqueio(tabdef().chopped(1));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();

    EXPECT_ANY_THROW(gera(QStringLiteral("05")));
    // The run fails before GravaINI and mostraAguarde, so there is no wait window to close. The
    // button and the generation command must still be restored.
    EXPECT_EQ(view.chamadas,
        QStringList(
            { QStringLiteral("Parar:Cancelar"), QStringLiteral("Parar:Fechar"), QStringLiteral("habilitaGeracao") }));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(GeraArquivosXML, ErrorEntriesAreKeptOncePerFileIdAndText)
{
    gera(QStringLiteral("05")); // creates the log
    gerador->NomeARQ = QStringLiteral("REMESSAEMPENHO.XML");
    gerador->AdicionaErro(
        1, QStringLiteral("VAZIO"), QStringLiteral("Empenho sem credor"), QStringLiteral("1 - corrija"));
    EXPECT_EQ(view.contador, QStringLiteral("1 Erro Encontrado."));
    // The entry differs from the first in letter case and in its solution: neither makes it a new
    // one, so the count stays at 1. The next entry has another text and is counted.
    gerador->AdicionaErro(1, QStringLiteral("vazio"), QStringLiteral("EMPENHO SEM CREDOR"), QStringLiteral("outra"));
    EXPECT_EQ(gerador->ErrosGeral, 1);
    gerador->AdicionaErro(1, QStringLiteral("VAZIO"), QStringLiteral("Empenho sem data"), QString());
    EXPECT_EQ(view.contador, QStringLiteral("2 Erros Encontrados."));
    EXPECT_TRUE(gerador->ComErro);

    // The file filter keeps the files of earlier runs of the same screen.
    gera(QStringLiteral("05"));
    gerador->NomeARQ = QStringLiteral("REMESSAORGAO.XML");
    gerador->AdicionaErro(1, QStringLiteral("VAZIO"), QStringLiteral("Órgão sem nome"), QString());
    // The second run emptied the log, which then holds one entry, but the list of files with
    // errors still has the one from the run before.
    EXPECT_EQ(view.arquivosComErro,
        QStringList({ QStringLiteral("REMESSAEMPENHO.XML"), QStringLiteral("REMESSAORGAO.XML") }));
    EXPECT_EQ(erros().size(), 1);
}

TEST_F(GeraArquivosXML, CommitmentNumbersAreComposedOnlyForTheConfiguredCustomer)
{
    gera(QStringLiteral("05"));
    // Without the customer's setting the first two parts are ignored and the number comes back as
    // it was given.
    EXPECT_EQ(gerador->MontaNumeroEmpenho(QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("123")),
        QStringLiteral("123"));

    usaEmpenhoComposto();
    gera(QStringLiteral("05"));
    // The first part is joined as a number, so 02 loses its zero, while the second keeps it: 2, 01
    // and 123 give 201123.
    EXPECT_EQ(gerador->MontaNumeroEmpenho(QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("123")),
        QStringLiteral("201123"));
    // A blank first part adds nothing, not even a zero, and gives 01123.
    EXPECT_EQ(gerador->MontaNumeroEmpenho(QStringLiteral(" "), QStringLiteral("01"), QStringLiteral("123")),
        QStringLiteral("01123"));
    // A first part that is not a number is an error and is not joined as text.
    EXPECT_THROW(gerador->MontaNumeroEmpenho(QStringLiteral("A2"), QStringLiteral("01"), QStringLiteral("123")),
        std::invalid_argument);
}

TEST_F(GeraArquivosXML, BankAccountFormComesFromTheGeneralParametersOfTheDatabase)
{
    // Each row gives a database, a number that is 0 in the general row, and the form. The first is
    // another database's general row and the second is database 1's but not general, so neither
    // may be used.
    gravaParametros({ { 4, 0, QStringLiteral("R") }, { 1, 5, QStringLiteral("R") } });
    gera(QStringLiteral("05"));
    EXPECT_EQ(gerador->FUsaContaC, QString()); // a document without the general row of this database

    gravaParametros({ { 4, 0, QStringLiteral("R") }, { 1, 5, QStringLiteral("R") }, { 1, 0, QStringLiteral("C") } });
    gera(QStringLiteral("05"));
    EXPECT_EQ(gerador->FUsaContaC, QStringLiteral("C"));

    // Database 2 reads the same document, and its own general row in it.
    core::dm()->CadCli->refreshConnection(2);
    gera(QStringLiteral("05"));
    // Database 2 has no general row yet: the value must be empty and neither database 1's C nor
    // the form left from the last run.
    EXPECT_EQ(gerador->FUsaContaC, QString());
    gravaParametros({ { 4, 0, QStringLiteral("R") }, { 1, 5, QStringLiteral("R") }, { 1, 0, QStringLiteral("C") },
        { 2, 0, QStringLiteral("D") } });
    gera(QStringLiteral("05"));
    EXPECT_EQ(gerador->FUsaContaC, QStringLiteral("D"));
}

TEST_F(GeraArquivosXML, ErrorReportHeaderNamesTheEntityOfThisDatabase)
{
    gera(QStringLiteral("05"));
    // The entity's number is looked up and put before its name. A blank number gives an empty
    // title, not a lone dash.
    const sigfis::xml::CabecalhoErros cabecalho = gerador->PreencheCabecalhoErros(QStringLiteral("1"));
    EXPECT_EQ(cabecalho.ppExercicio, QStringLiteral("Exercício: 2026"));
    EXPECT_EQ(cabecalho.ppTitulo, QStringLiteral("1 - PREFEITURA MUNICIPAL"));
    EXPECT_EQ(gerador->PreencheCabecalhoErros(QStringLiteral(" ")).ppTitulo, QString());
}

TEST_F(GeraArquivosXML, ARunReadsInOneReadOnlyTransactionPerConnectionEndedWithTheRun)
{
    carrega(QString::fromUtf8(orcamentoMinimo));
    gera(QStringLiteral("OR")); // the connections are open from here on
    QSet<QString> vistas;
    int amostras = 0;
    // Each sample adds the read transactions open at that moment to a set, so a run that opened a
    // new one for each file would leave more than two.
    view.aoProcessarMensagens = [&] {
        const QStringList abertas = leiturasAbertas();
        vistas.unite(QSet<QString>(abertas.begin(), abertas.end()));
        ++amostras;
    };

    // The samples and the reading of the counter use transactions too and are taken off below:
    // with 10 samples, a counter going from 500 to 513 leaves 513 - 500 - 1 - 10 = 2.
    const qint64 antes = proximaTransacao();
    gera(QStringLiteral("OR"));
    // Besides each sample's own: the reads on the generators' session and on the central connection.
    EXPECT_EQ(proximaTransacao() - antes - 1 - amostras, 2);
    // One read-only transaction on each of the two connections throughout, ended with the run.
    EXPECT_GE(amostras, 3);
    EXPECT_EQ(vistas.size(), 2) << QStringList(vistas.values()).join(u' ').toStdString();
    EXPECT_TRUE(leiturasAbertas().isEmpty());
    EXPECT_TRUE(existe(QStringLiteral("RemessaDotacao.xml")));
}

TEST_F(GeraArquivosXML, AStopAnErrorOrALostConnectionEndsTheRunsReadsAndTheNextRunWorks)
{
    carrega(QString::fromUtf8(orcamentoMinimo));
    // Installs a callback that runs the action once, at the third file. The flag feito lives
    // inside the mutable lambda, so the many calls during that file, and those of later runs, do
    // not repeat the action.
    const auto noTerceiroArquivo = [this](const std::function<void()> &acao) {
        view.aoProcessarMensagens = [this, acao, feito = false]() mutable {
            if (!feito && gerador->NomeARQ == u"REMESSAPREVISAODERECEITA.XML") {
                feito = true;
                acao();
            }
        };
    };
    noTerceiroArquivo([this] { gerador->Parar = true; });
    EXPECT_THROW(gera(QStringLiteral("OR")), GeracaoInterrompida);
    EXPECT_TRUE(leiturasAbertas().isEmpty());

    carrega(QString::fromUtf8(acaoComUnidadeInvalida));
    // This run must not be stopped, since it has to get to the fifth file, whose writer fails on
    // the unit 'XX'.
    view.aoProcessarMensagens = {};
    EXPECT_THROW(gera(QStringLiteral("OR")), std::invalid_argument);
    EXPECT_TRUE(leiturasAbertas().isEmpty());
    // The unit is corrected so that the next two runs can fail only through the lost connection,
    // or not at all.
    carrega(QStringLiteral("UPDATE PPA_CADUNIMEDIDA SET SIGLA_KAVO = '05' WHERE PK_PPA_CADUNIMEDIDA = 2; COMMIT;"));

    // The server drops the program's attachments in the middle of the run: the run ends with that error.
    noTerceiroArquivo([this] {
        // The statement goes through a connection of the test's own and spares that one, so it can
        // finish while the others are cut off.
        platform::db::Connection(database.params())
            .execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
    });
    // The error is caught and not just expected, because the test also asks it whether the
    // connection was lost.
    try {
        gera(QStringLiteral("OR"));
        ADD_FAILURE() << "the run went on without its connection";
    } catch (const platform::db::Error &error) {
        EXPECT_TRUE(error.isConnectionLost()) << error.message().toStdString();
    }
    // This is the sixth file and the connection goes at the third, so its absence shows that the
    // run did not quietly reconnect and carry on.
    EXPECT_FALSE(existe(QStringLiteral("RemessaUnidadeOrcamentaria.xml")));

    // The next run reconnects and reads in new transactions.
    dialogs.clear();
    // The callback is still installed, but its action has already been used up, so the connections
    // stay and the run can complete.
    gera(QStringLiteral("OR"));
    EXPECT_EQ(dialogs.texts(), QStringList({ QStringLiteral("Geração concluída!") }));
    EXPECT_TRUE(
        arquivo(QStringLiteral("RemessaUnidadeOrcamentaria.xml")).endsWith(u"</RemessaUnidadeOrcamentaria>\r\n"_qs));
    EXPECT_TRUE(leiturasAbertas().isEmpty());
}
