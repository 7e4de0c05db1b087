/*
 * Runs one generation of court XML files for the month chosen on the screen, and builds the SQL
 * those files read. GeraArquivosXML wraps runPeriod, which resets the run's state, works out the
 * period dates and then calls ExecutaEscritores. A writer reports each file twice to
 * RegistraStatusArquivo, which also sets NomeARQ, the name used by the error log and the SQL view.
 * Queries pass through PreparaConsulta, which binds the unit and the period dates, so
 * PreparaPeriodo and VarUnidade must be set before any is opened. Look-ups per record are read
 * once per file and then answered from memory by LinhasDoRegistro.
 */
#include "geradorxml.h"

#include "sigfis/frame/formatacampo.h"
#include "sigfis/frame/logerros.h"
#include "sigfis/frame/regrasgerador.h"
#include "sqldespesa.h"

#include "core/config/configuracao.h"
#include "core/config/installationsettings.h"
#include "core/data/basedados.h"
#include "core/data/basedadosfd.h"
#include "core/data/databasenumber.h"
#include "core/data/sqlslots.h"
#include "core/data/xmlforfiles.h"
#include "core/helpers/conversion.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"
#include "core/intercept/tclientdataset.h"
#include "platform/data/clientdataset.h"
#include "platform/data/columntext.h"
#include "platform/db/query.h"
#include "platform/db/sqlparameters.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace sigfis::xml {

using platform::data::FieldDef;
using platform::data::FieldType;

namespace {

// Room for any managing-unit text typed: longer than every unit code, so a long text finds nothing.
constexpr int tamanhoUnidade = 100;

// The values bound to a query, for the SQL view.
platform::db::Parameters valoresDe(platform::db::Query &query)
{
    platform::db::Parameters valores;
    for (const platform::data::Param &param : query.params().items())
        valores.emplace_back(param.name, param.value);
    return valores;
}

// A size of 0 is for the types without a length, such as the integer and date columns of the
// status table.
FieldDef campo(const QString &nome, FieldType tipo, int tamanho = 0)
{
    FieldDef definition;
    definition.name = nome;
    definition.type = tipo;
    definition.size = tamanho;
    return definition;
}

// "2", "1,5": the size in kilobytes with two decimals at most and the decimal comma.
QString kilobytes(qint64 bytes)
{
    // Adding 512, half of 1024, rounds to the nearest hundredth: 1536 bytes give (153600 + 512) /
    // 1024 = 150 hundredths, shown as "1,5". A file of 1 byte gives 612 / 1024 = 0.
    const qint64 hundredths = (bytes * 100 + 512) / 1024;
    return platform::data::Decimal { hundredths, 2 }.toShortString().replace(u'.', u',');
}

} // namespace

GeradorXml::GeradorXml(IGeraArquivoXmlView &view, core::Tdm &dm, core::TDmFD &dmFD, Leiaute leiaute)
    : m_view(view)
    , m_dm(dm)
    , m_leiaute(leiaute)
    , FDmXML(std::make_unique<core::TdmdXmlForFiles>(&dm))
    , CdsParametros(std::make_unique<platform::data::ClientDataSet>(QStringLiteral("CdsParametros")))
    , m_qryAux(std::make_unique<platform::db::Query>(QStringLiteral("qryAux")))
    , m_QryAux2(std::make_unique<platform::db::Query>(QStringLiteral("QryAux2")))
    , m_QryAux3(std::make_unique<platform::db::Query>(QStringLiteral("QryAux3")))
    , m_qrQuery(std::make_unique<platform::db::Query>(QStringLiteral("qrQuery")))
    , m_mtbGerando(std::make_unique<platform::data::Dataset>(QStringLiteral("mtbGerando")))
    , m_mtbProgressGTodos(std::make_unique<platform::data::Dataset>(QStringLiteral("mtbProgressGTodos")))
    , m_cdsXMLErros(std::make_unique<Intercept::Tclientdataset::TClientDataSet>(QStringLiteral("cdsXMLErros")))
{
    m_qryConjunto = std::make_unique<platform::db::Query>(QStringLiteral("qryConjunto"));
    // All five queries use one connection, the one whose read transaction GeraArquivosXML opens
    // through m_qryAux.
    for (platform::db::Query *query :
        { m_qryAux.get(), m_QryAux2.get(), m_QryAux3.get(), m_qrQuery.get(), m_qryConjunto.get() })
        query->setConnection(&dmFD.FDCnx);
    // The per-record look-ups are prepared once per run and run again with each record's values.
    for (platform::db::Query *query : { m_QryAux2.get(), m_QryAux3.get() })
        query->setPreparedStatements(consultasPreparadasPorQuery);
    // The status tables exist from construction on, before any run; runPeriod builds them again.
    CriaTabelasStatus();
}

GeradorXml::~GeradorXml() = default;

// --- The run ---

void GeradorXml::GeraArquivosXML()
{
    // Cleared here so that restoreScreen closes the wait window only if this run opened it.
    m_waitWindowShown = false;
    // The run's reads share one read-only transaction on each of its connections, ended with the run however it
    // ends; its writes keep transactions of their own.
    const platform::db::ReadTransactionScope leituras({ m_qryAux->connection(), &m_dm.Conexao });
    try {
        runPeriod();
    } catch (const GeracaoInterrompida &) {
        // A stop asked for by the user is not a failure: restoreScreen(false) does not touch the
        // generate button. This handler must come before the general one, which would otherwise
        // take the stop as an error.
        liberaConsultasPreparadas();
        restoreScreen(false);
        throw;
    } catch (...) {
        // The screen's handler does not return after an error: the generate button would stay disabled.
        liberaConsultasPreparadas();
        restoreScreen(true);
        throw;
    }
    liberaConsultasPreparadas();
}

// Prepared statements hold the tables they read: none stays prepared between runs.
void GeradorXml::liberaConsultasPreparadas()
{
    for (platform::db::Query *query : { m_QryAux2.get(), m_QryAux3.get() })
        query->releasePreparedStatements();
}

// After a stop or a failure, wherever the run was: the wait window closes and the stop button reads "Fechar".
void GeradorXml::restoreScreen(bool failed)
{
    // The flag goes down before the call, so the window is not closed a second time.
    if (m_waitWindowShown) {
        m_waitWindowShown = false;
        m_view.fechaAguarde();
    }
    m_view.legendaParar(QStringLiteral("Fechar"));
    if (failed)
        m_view.habilitaGeracao();
}

void GeradorXml::runPeriod()
{
    // The look-ups' texts are built again from this run's values.
    m_sqlDoRegistro.clear();
    // LinhasDoRegistro keeps each look-up's parts here for the whole run, while the rows it reads
    // are dropped at the start of each file by EscreveRemessa.
    m_consultasPorChave.clear();
    LeCliente();
    // The one customer whose commitment numbers are sent composed (organ, unit, number); none by default.
    m_clienteEmpenhoComposto
        = core::SomenteNumeros(core::installationSetting(QStringLiteral("CNPJ_EMPENHO_COMPOSTO"), QString()));
    Parar = false;
    LeParametros();
    // Every run starts with empty status tables, without the rows of the run before.
    CriaTabelasStatus();
    PreparaPeriodo();
    m_view.limpaSql();
    m_view.legendaParar(QStringLiteral("Cancelar"));

    CriaLogErros();

    _GPartesPosition = 0;
    _GtodosPosition = 0;
    m_view.reiniciaPainelProgresso();
    ComErro = false;
    ErrosGeral = 0;

    // Must come before FiltroEntidade, which reads VarUnidade to choose between one unit and all
    // of them.
    VarUnidade = _FiltroTela._EdUnidade;
    FiltroEmpresa = FiltroEntidade(QStringLiteral("ENT"));

    // ExcluiArquivosVazios looks only at the files listed here, so a file left by an earlier run
    // is not deleted.
    m_arquivosDaExecucao.clear();
    m_pastaCriada = false;
    const QString pasta = _FiltroTela._EdCaminho;
    // True only when this run made the folder, the one case in which the clean-up may remove it
    // again. mkdir makes a single level, so it returns false when the parent is missing.
    if (!QDir(pasta).exists())
        m_pastaCriada = QDir().mkdir(pasta);

    m_view.GravaINI();
    m_view.mostraAguarde();
    m_waitWindowShown = true;
    m_view.processaMensagens();
    m_view.desabilitaBotoes();
    m_qryAux->close();
    _GTodosMaximum = 10;

    // A stop or an error leaves from here by exception: the clean-up, the full progress bars and
    // the closing message belong to a run that reached its end.
    ExecutaEscritores();

    m_waitWindowShown = false;
    m_view.fechaAguarde();
    ExcluiArquivosVazios(pasta);
    m_view.legendaParar(QStringLiteral("Fechar"));
    // Both bars are set to their maximum whatever the steps added up to, since a file's step count
    // does not depend on the total set above.
    _GPartesPosition = _GPartesMaximum;
    _GtodosPosition = _GTodosMaximum;
    platform::ui::Dialogs::current().show(platform::ui::MessageType::Information, QString(),
        QStringLiteral("Geração concluída!"), platform::ui::Button::Ok);
}

QString GeradorXml::Periodo() const
{
    // The first two characters of the month choice: a month number, or one of the special values
    // "13", "00" and "OR" that PreparaPeriodo turns into a real month.
    return _FiltroTela._CboMes.left(2).toUpper();
}

void GeradorXml::PreparaPeriodo()
{
    // Mes is the calendar month used for dates, while Periodo() keeps the choice itself. With "13"
    // the dates run over December, and with "00" or "OR" over January; code that must tell these
    // apart has to ask Periodo().
    const QString periodo = Periodo();
    Mes = periodo;
    if (Mes == u"13")
        Mes = QStringLiteral("12");
    else if (Mes == u"00" || Mes == u"OR")
        Mes = QStringLiteral("01");
    const int mes = core::parseInteger(Mes);
    const int ano = core::parseInteger(Mexer);
    // These hold parameter names with their colon, not dates. They are put into SQL texts, and
    // PreparaConsulta gives them their values.
    SDtIni = u':' + parametroInicioPeriodo;
    SDtFim = u':' + parametroFimPeriodo;
    // The exercise comes from the customer record when there is one, otherwise from the year in
    // Mexer. The two may differ: m_periodo and m_inicioAno follow the year, m_inicioExercicio and
    // m_fimMesAnterior follow the exercise.
    const int exercicio = m_dm.CadCli ? core::parseInteger(m_dm.CadCli->Exercicio()) : ano;
    m_periodo = core::PeriodFilter(QDate(ano, mes, 1), QDate(ano, mes, core::RetornaUltimoDiaMes(mes, ano)),
        parametroInicioPeriodo, parametroFimPeriodo);
    m_inicioAno = QDate(ano, 1, 1);
    m_inicioExercicio = QDate(exercicio, 1, 1);
    // January has no earlier month within the exercise, so the date stays null. For month 3 of
    // exercise 2024 it is 29 February 2024.
    m_fimMesAnterior = mes > 1 ? QDate(exercicio, mes - 1, core::RetornaUltimoDiaMes(mes - 1, exercicio)) : QDate();
}

std::vector<std::pair<QString, QDate>> GeradorXml::datasDoPeriodo() const
{
    // The one list of date parameters: PreparaConsulta binds from it and dataDoPeriodo searches
    // it, so a new date parameter needs an entry here. The January movement starts one day after
    // the exercise, on 2 January.
    return { { parametroInicioPeriodo, m_periodo.first() }, { parametroFimPeriodo, m_periodo.last() },
        { parametroInicioAno, m_inicioAno }, { parametroInicioExercicio, m_inicioExercicio },
        { parametroInicioMovimentoJaneiro, m_inicioExercicio.addDays(1) },
        { parametroFimMesAnterior, m_fimMesAnterior } };
}

// --- Status of the files ---

void GeradorXml::CriaTabelasStatus()
{
    platform::data::Dataset &gerando = *m_mtbGerando;
    // The table is closed before its columns are defined again, and createDataset then starts it
    // with no rows.
    gerando.close();
    gerando.fieldDefs() = {
        campo(QStringLiteral("Icon"), FieldType::Integer),
        campo(QStringLiteral("Nome"), FieldType::String, 300),
        campo(QStringLiteral("Linhas"), FieldType::String, 20),
        campo(QStringLiteral("Data"), FieldType::Date),
        campo(QStringLiteral("Tamanho"), FieldType::String, 20),
        campo(QStringLiteral("Status"), FieldType::String, 30),
    };
    gerando.createDataset();

    platform::data::Dataset &progresso = *m_mtbProgressGTodos;
    progresso.close();
    progresso.fieldDefs() = { campo(QStringLiteral("Nome"), FieldType::String, 300) };
    progresso.createDataset();
}

bool GeradorXml::ArquivoSelecionado() const
{
    // Asks about the file in NomeARQ, so the name must be set before the call, as
    // RegistraStatusArquivo does.
    return m_view.arquivoMarcado(NomeARQ);
}

// Called twice per file. Status "0" adds the file's row to the grid, and a later call with the
// final status fills in lines, date, size and icon. False means the file is not ticked on the
// screen, and the writer must then return without writing.
bool GeradorXml::RegistraStatusArquivo(const QString &Nome, const QString &Status)
{
    NomeARQ = Nome;
    if (!ArquivoSelecionado()) {
        // A skipped file advances the total bar by the same 2 as a finished one; the opening call
        // with "0" advances nothing.
        _GtodosPosition += 2;
        return false;
    }

    platform::data::Dataset &gerando = *m_mtbGerando;
    if (Status == u"0") {
        m_mtbProgressGTodos->append();
        m_mtbProgressGTodos->fieldByName(QStringLiteral("Nome")).setValue(Nome);
        m_mtbProgressGTodos->post();
        gerando.append();
        gerando.fieldByName(QStringLiteral("Nome")).setValue(Nome);
        gerando.post();
        m_view.processaMensagens();
        return true;
    }

    const QString arquivo = FileName;
    // The count left by EscreveRemessa is taken once and cleared, so it cannot serve a later file.
    // If it belongs to another file name, the lines are counted from the disk.
    const auto gravadas = std::exchange(m_linhasGravadas, {});
    // Either count leaves out the first line, hence the 1 added: a count of 41 is shown as 42.
    const int linhas = (gravadas.first == arquivo ? gravadas.second : core::ContaLinhasArquivo(arquivo)) + 1;
    // The row of this file, wherever the screen's grid has moved the cursor meanwhile.
    gerando.locate(QStringLiteral("Nome"), { Nome });
    gerando.edit();
    gerando.fieldByName(QStringLiteral("Linhas")).setValue(QString::number(linhas));
    gerando.fieldByName(QStringLiteral("Data")).setValue(QDate::currentDate());
    gerando.fieldByName(QStringLiteral("Tamanho")).setValue(TamanhoArquivoKb(arquivo, kilobytes));
    // The final status doubles as the icon number of the row.
    gerando.fieldByName(QStringLiteral("Icon")).setValue(core::parseInteger(Status));
    _GtodosPosition += 2;
    gerando.post();
    // Status "3" is what EscreveRemessa sets when the main query has no rows. With _ChCheio on,
    // such a file leaves the grid, after its row has been posted.
    if (Status == u"3" && _FiltroTela._ChCheio)
        gerando.remove();
    m_view.processaMensagens();
    return true;
}

// --- Error log ---

void GeradorXml::CriaLogErros()
{
    criaListaErros(*m_cdsXMLErros, 500);
    // The keys start over together with the list, as both are handed to registraErro for each
    // error.
    m_chavesErros.clear();
}

void GeradorXml::AdicionaErro(int SEQ, const QString &ID, const QString &ERRO, const QString &SOLUCAO)
{
    // The counter and the list of files with errors move only when registraErro reports that it
    // took the error. ComErro is set in either case.
    if (registraErro(*m_cdsXMLErros, 500, SEQ, Advertencia, NomeARQ, ID, ERRO, SOLUCAO, &m_chavesErros)) {
        ++ErrosGeral;
        m_view.contadorErros(QString::number(ErrosGeral)
            + (ErrosGeral > 1 ? QStringLiteral(" Erros Encontrados.") : QStringLiteral(" Erro Encontrado.")));
        // Each file name enters the list once, and the list stops growing at
        // maximoArquivosComErro; errors beyond that still count.
        if (!ErrosTabelas.contains(NomeARQ) && ErrosTabelas.size() < maximoArquivosComErro) {
            ErrosTabelas.append(NomeARQ);
            m_view.adicionaArquivoComErro(NomeARQ);
        }
    }
    // The warning mark holds for one call: a caller that wants it must set it again before each
    // AdicionaErro.
    Advertencia = false;
    ComErro = true;
}

// --- Queries ---

void GeradorXml::AbreQuery(
    platform::db::Query &query, int numero, const QString &Sql, const platform::db::Parameters &Valores)
{
    // Read once, so that heading and statement are shown together or not at all.
    const bool eco = m_view.mostraSql();
    if (eco) {
        m_view.adicionaLinhaSql(QStringLiteral(" "));
        m_view.adicionaLinhaSql(QStringLiteral("--############ Query %1: %2 ############").arg(numero).arg(NomeARQ));
        m_view.adicionaLinhaSql(QStringLiteral(" "));
    }
    // Must run before the echo below, which takes the values from the query's bound parameters.
    PreparaConsulta(query, Sql, Valores);
    if (eco)
        m_view.adicionaLinhaSql(query.params().count() == 0 ? Sql : platform::db::sqlWithValues(Sql, valoresDe(query)));
    query.open();
    query.first();
}

void GeradorXml::AbreQuerySemEco(
    platform::db::Query &query, const QString &Sql, const platform::db::Parameters &Valores)
{
    PreparaConsulta(query, Sql, Valores);
    query.open();
    query.first();
}

void GeradorXml::AbreQuery1(const QString &Sql)
{
    AbreQuery(*m_qryAux, 1, Sql);
}

void GeradorXml::AbreQuery2(const QString &Sql, const platform::db::Parameters &Valores)
{
    // Values that change from record to record belong in Valores, not in the text: with the same
    // text, the statement prepared for this query can be run again.
    AbreQuery(*m_QryAux2, 2, Sql, Valores);
}

void GeradorXml::AbreQuery3(const QString &Sql, const platform::db::Parameters &Valores)
{
    AbreQuery(*m_QryAux3, 3, Sql, Valores);
}

void GeradorXml::IniciaProgresso()
{
    // Needs the main query already open. It also puts the cursor back on the first row, where the
    // record loop begins.
    _GPartesMaximum = m_qryAux->recordCount();
    _GPartesPosition = 0;
    m_qryAux->first();
    // The number written by Identificador starts at 1, while the bar's position starts at 0: on
    // the third record they are 3 and 2.
    FContador = 1;
    m_view.progresso();
}

void GeradorXml::ProximoRegistro()
{
    ++FContador;
    ++_GPartesPosition;
    m_qryAux->next();
    m_view.progresso();
}

QString GeradorXml::Campo(const QString &coluna) const
{
    return Campo(*m_qryAux, coluna);
}

QString GeradorXml::Campo(const platform::db::Query &query, const QString &coluna) const
{
    return platform::data::columnText(query.fieldByName(coluna));
}

// --- Look-ups read per file ---

QString GeradorXml::ConsultaPorChave::doRegistro(core::Tdm &dm) const
{
    // The look-up for a single record, with the key as bound parameters. Key columns L.PKEMP and
    // L.NUMSUB with parameters A and B give "L.PKEMP = :A AND L.NUMSUB = :B". There must be a
    // parameter for each key column, and at least one condition in all, since WHERE is always
    // written.
    QStringList condicoes;
    if (!antesDaChave.isEmpty())
        condicoes << antesDaChave;
    for (qsizetype coluna = 0; coluna < chave.size(); ++coluna)
        condicoes << chave.at(coluna) + QStringLiteral(" = :") + parametros.at(coluna);
    if (!aposChave.isEmpty())
        condicoes << aposChave;
    QString texto = QStringLiteral("SELECT ") + (primeira ? QStringLiteral("FIRST 1 ") : QString())
        + (distinta ? QStringLiteral("DISTINCT ") : QString()) + colunas + origem + QStringLiteral(" WHERE ")
        + condicoes.join(QStringLiteral(" AND ")) + core::databaseFilter(dm, tabelaDoBanco, QStringLiteral("AND"))
        + (colunasAgrupadas > 0         ? sqldespesa::agrupaColunas(colunasAgrupadas)
                : agrupamento.isEmpty() ? QString()
                                        : QStringLiteral(" GROUP BY ") + agrupamento);
    // Each part of the union is a whole look-up with its own conditions, database filter and
    // grouping.
    for (const ConsultaPorChave &parte : uniao)
        texto += QStringLiteral(" UNION ALL ") + parte.doRegistro(dm);
    return texto;
}

QString GeradorXml::ConsultaPorChave::doArquivo(
    core::Tdm &dm, const QString &sqlDoArquivo, const QStringList &colunasDoArquivo) const
{
    // The same look-up for all the file's records at once. The key columns come first, as CHAVE_1,
    // CHAVE_2 and so on, so that the rows can be told apart by key afterwards; the join limits
    // them to keys the file needs.
    QStringList chaves;
    QStringList doArquivo;
    QStringList juncao;
    for (qsizetype coluna = 0; coluna < chave.size(); ++coluna) {
        chaves << chave.at(coluna) + QStringLiteral(" AS CHAVE_%1").arg(coluna + 1);
        const QString colunaDoArquivo = coluna < colunasDoArquivo.size() ? colunasDoArquivo.at(coluna) : QString();
        // A key column with no counterpart in the main query is still selected but does not take
        // part in the join. With two key columns and only the first one matched, rows with any
        // second value are read, and the caller's values pick among them.
        if (colunaDoArquivo.isEmpty())
            continue;
        doArquivo << QStringLiteral("M.") + colunaDoArquivo;
        juncao << chave.at(coluna) + QStringLiteral(" = K.") + colunaDoArquivo;
    }
    QStringList condicoes;
    if (!antesDaChave.isEmpty())
        condicoes << antesDaChave;
    if (!aposChave.isEmpty())
        condicoes << aposChave;
    // With no condition of its own, the look-up lets the database filter open the WHERE; otherwise
    // the filter is added with AND.
    const QString onde = condicoes.isEmpty() ? core::databaseFilter(dm, tabelaDoBanco, QStringLiteral("WHERE"))
                                             : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "))
            + core::databaseFilter(dm, tabelaDoBanco, QStringLiteral("AND"));
    const QString chaveDoArquivo = chave.join(QStringLiteral(", "));
    // Grouping has to cover the key columns too, as they are selected ahead of the others: 2 key
    // columns and 3 grouped ones make 5. Without grouping, the rows are ordered by key and then by
    // ordem.
    const QString fim = colunasAgrupadas > 0 ? sqldespesa::agrupaColunas(int(chave.size()) + colunasAgrupadas)
        : !agrupamento.isEmpty()
        ? QStringLiteral(" GROUP BY ") + chaveDoArquivo + QStringLiteral(", ") + agrupamento
        : QStringLiteral(" ORDER BY ") + chaveDoArquivo + (ordem.isEmpty() ? QString() : QStringLiteral(", ") + ordem);
    QString doArquivoJuncao;
    if (!chavesDoPeriodo.isEmpty()) {
        QStringList colunasDasChaves;
        // The conditions gathered above name the main query's columns, which this K does not have.
        // Here K's columns are named by position, so chavesDoPeriodo must return as many columns
        // as the key, in the same order.
        juncao.clear();
        for (qsizetype coluna = 0; coluna < chave.size(); ++coluna) {
            colunasDasChaves << QStringLiteral("CHAVE_%1").arg(coluna + 1);
            juncao << chave.at(coluna) + QStringLiteral(" = K.") + colunasDasChaves.constLast();
        }
        doArquivoJuncao = QStringLiteral(" INNER JOIN (") + chavesDoPeriodo + QStringLiteral(") K (")
            + colunasDasChaves.join(QStringLiteral(", ")) + QStringLiteral(") ON (")
            + juncao.join(QStringLiteral(" AND ")) + u')';
    } else if (!doArquivo.isEmpty()) {
        // DISTINCT keeps the join from multiplying rows: if two records of the file shared a key,
        // each row of the look-up would come back twice, and sums would double.
        doArquivoJuncao = QStringLiteral(" INNER JOIN (SELECT DISTINCT ") + doArquivo.join(QStringLiteral(", "))
            + QStringLiteral(" FROM (") + sqlDoArquivo + QStringLiteral(") M) K ON (")
            + juncao.join(QStringLiteral(" AND ")) + u')';
    }
    QString texto = QStringLiteral("SELECT ") + (distinta ? QStringLiteral("DISTINCT ") : QString())
        + chaves.join(QStringLiteral(", ")) + QStringLiteral(", ") + colunas + origem + doArquivoJuncao + onde + fim;
    for (const ConsultaPorChave &parte : uniao)
        texto += QStringLiteral(" UNION ALL ") + parte.doArquivo(dm, sqlDoArquivo, colunasDoArquivo);
    return texto;
}

QString GeradorXml::ChavesDasLiquidacoesDoPeriodo() const
{
    // Returns two columns, commitment and then sub-number, so it can only stand for a key of two
    // columns in that order.
    return QStringLiteral("SELECT DISTINCT L.PKEMP, L.NUMSUB FROM VIEWLIQ L WHERE ")
        + periodCondition(QStringLiteral("L.DATAE"))
        + core::databaseFilter(m_dm, QStringLiteral("L"), QStringLiteral("AND"));
}

QString GeradorXml::ChavesDosEmpenhosDoPeriodo(bool queApontamOutro) const
{
    // Returns one column, for a key made of the commitment alone. With queApontamOutro, only the
    // commitments that meet apontaOutroEmpenho remain.
    return QStringLiteral("SELECT DISTINCT L.PKEMP FROM DESPES L WHERE ") + periodCondition(QStringLiteral("L.DATAE"))
        + (queApontamOutro ? QStringLiteral(" AND ") + sqldespesa::apontaOutroEmpenho(QStringLiteral("L")) : QString())
        + core::databaseFilter(m_dm, QStringLiteral("L"), QStringLiteral("AND"));
}

// Returns the rows of one look-up for one record. The first call in a file runs the doArquivo
// statement and keeps all its rows; later calls only pick by valores, which follow the order of
// the key columns.
LinhasPorChave::Linhas GeradorXml::LinhasDoRegistro(ConsultaDoRegistro consulta, unsigned variante,
    const std::function<ConsultaPorChave()> &monta, const QStringList &colunasDoArquivo, const QStringList &valores,
    bool eco)
{
    // The look-up takes the upper 32 bits and the variant the lower 32, so two pairs never meet:
    // look-up 2 with variant 3 gives 8589934595.
    const quint64 chave = (quint64(consulta) << 32) | variante;
    auto partes = m_consultasPorChave.constFind(chave);
    // monta runs only the first time a pair is met in a run. What it builds must not depend on the
    // current record; a difference between texts has to show in variante.
    if (partes == m_consultasPorChave.cend())
        partes = m_consultasPorChave.insert(chave, monta());
    eco = eco && m_view.mostraSql();
    auto linhas = m_linhasDoArquivo.find(chave);
    if (linhas == m_linhasDoArquivo.end()) {
        // The main query's text goes in as a subquery, so m_qryAux must already hold this file's
        // SQL. No values are passed when it is prepared, so that text may name only the unit and
        // period parameters.
        const QString sql = partes->doArquivo(m_dm, m_qryAux->sql(), colunasDoArquivo);
        if (eco) {
            m_view.adicionaLinhaSql(QStringLiteral(" "));
            m_view.adicionaLinhaSql(QStringLiteral("--############ Query 2: %1 ############").arg(NomeARQ));
            m_view.adicionaLinhaSql(QStringLiteral(" "));
        }
        PreparaConsulta(*m_qryConjunto, sql);
        if (eco)
            m_view.adicionaLinhaSql(m_qryConjunto->params().count() == 0
                    ? sql
                    : platform::db::sqlWithValues(sql, valoresDe(*m_qryConjunto)));
        m_qryConjunto->open();
        linhas = m_linhasDoArquivo.emplace(chave, LinhasPorChave()).first;
        // The number of key columns tells how many leading columns identify a row.
        linhas->second.le(*m_qryConjunto, int(partes->chave.size()));
        m_qryConjunto->close();
    }
    if (eco) {
        // The record's own look-up, with its values: the statement that reads its rows alone.
        platform::db::Parameters porRegistro;
        for (qsizetype coluna = 0; coluna < partes->parametros.size(); ++coluna)
            porRegistro.emplace_back(partes->parametros.at(coluna), platform::data::Value(valores.at(coluna)));
        const QString sql = partes->doRegistro(m_dm);
        m_view.adicionaLinhaSql(QStringLiteral(" "));
        m_view.adicionaLinhaSql(QStringLiteral("--############ Query 2: %1 ############").arg(NomeARQ));
        m_view.adicionaLinhaSql(QStringLiteral(" "));
        // Prepared only to bind the values for the view; the query is not opened, and the rows
        // still come from memory.
        PreparaConsulta(*m_qryConjunto, sql, porRegistro);
        m_view.adicionaLinhaSql(platform::db::sqlWithValues(sql, valoresDe(*m_qryConjunto)));
    }
    return linhas->second.linhas(valores);
}

// --- Filters ---

QString GeradorXml::FiltroEntidade(const QString &alias) const
{
    // Without a unit there is still a condition, so callers can join the result with AND in both
    // cases.
    if (VarUnidade.trimmed().isEmpty())
        return QStringLiteral(" %1.EMPRESA IS NOT NULL ").arg(alias);
    // The unit typed on the screen goes in as a bound value (PreparaConsulta).
    return QStringLiteral(" %1.CODAUDESP = CAST(:%2 AS VARCHAR(%3)) ").arg(alias, parametroUnidade).arg(tamanhoUnidade);
}

void GeradorXml::PreparaConsulta(
    platform::db::Query &query, const QString &Sql, const platform::db::Parameters &Valores) const
{
    // Closed first, as the query may still hold the rows of an earlier statement. The unit and the
    // dates are bound only where the text names them, and Valores come last, so a caller's value
    // wins over a period date of the same name.
    query.close();
    query.setSql(Sql);
    if (platform::data::Param *unidade = query.params().find(parametroUnidade))
        unidade->value = platform::data::Value(VarUnidade.left(tamanhoUnidade));
    for (const auto &[nome, data] : datasDoPeriodo()) {
        if (platform::data::Param *parametro = query.params().find(nome))
            parametro->value = platform::data::Value(data);
    }
    for (const auto &[nome, valor] : Valores)
        query.paramByName(nome).value = valor;
}

QDate GeradorXml::dataDoPeriodo(const QString &parametro) const
{
    for (const auto &[nome, data] : datasDoPeriodo()) {
        if (nome == parametro)
            return data;
    }
    // A name that is not in the list gives a null date.
    return {};
}

QString GeradorXml::FiltroPeriodoOrcamento(const QString &X, const QString &item) const
{
    // The budget itself ("OR") takes the lines with an amount. Every other period takes the lines
    // of zero amount inserted within it, provided that no other line of the same item came before.
    if (Periodo() == u"OR")
        return QStringLiteral(" AND (%1.DOTAC <> 0) ").arg(X);
    // What counts as coming before depends on the month: in January a line with an amount, later
    // on a line inserted before the period starts. The test is on Mes, so the choice "00" follows
    // the January rule.
    const QString outraLinha
        = Mes == u"01" ? QStringLiteral("(FI2.DOTAC <> 0)") : QStringLiteral("(FI2.DT_INSERIR < %1)").arg(SDtIni);
    return core::fillSlots(u" AND ({line}.DOTAC = 0) AND ({inserted})"
                           " AND NOT EXISTS (SELECT 1 FROM DESDIS FI2"
                           " INNER JOIN TABEMPRESA ENT2 ON (ENT2.EMPRESA = FI2.EMPRESA AND ENT2.DB = FI2.DB)"
                           " WHERE {item} AND (FI2.DB = {line}.DB) AND {entity} AND {otherLine}{database}) ",
        { { u"line", X }, { u"inserted", periodCondition(X + QStringLiteral(".DT_INSERIR")) }, { u"item", item },
            { u"entity", FiltroEntidade(QStringLiteral("ENT2")) }, { u"otherLine", outraLinha },
            { u"database", core::databaseFilter(m_dm, QStringLiteral("FI2"), QStringLiteral("AND")) } });
}

// --- Formats ---

QString GeradorXml::MontaNumeroEmpenho(const QString &Orgao, const QString &Unidade, const QString &Numero) const
{
    // Without the setting, or for any other customer, the number goes out as it is.
    if (m_clienteEmpenhoComposto.isEmpty() || MeuCliente != m_clienteEmpenhoComposto)
        return Numero;
    // The organ loses its leading zeros, while unit and number are joined unchanged: "02", "01"
    // and "15" give "20115". A blank organ adds nothing.
    const QString orgao = Orgao.trimmed().isEmpty() ? QString() : QString::number(core::parseInteger(Orgao));
    return orgao + Unidade + Numero;
}

// --- Clean-up ---

bool GeradorXml::ExcluiArquivosVazios(const QString &Pasta)
{
    const QDir pasta(Pasta);
    // Stops at the first empty file that cannot be deleted and returns false, leaving the
    // remaining files and the folder as they are.
    for (const QString &arquivo : std::as_const(m_arquivosDaExecucao)) {
        const QFileInfo info(arquivo);
        if (info.exists() && info.isFile() && info.size() == 0 && !QFile::remove(arquivo))
            return false;
    }
    // A folder that was there before the run stays, even when empty.
    if (m_pastaCriada && pasta.exists() && pasta.isEmpty())
        QDir().rmdir(pasta.absolutePath());
    return true;
}

} // namespace sigfis::xml
