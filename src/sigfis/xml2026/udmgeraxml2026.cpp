#include "udmgeraxml2026.h"

#include "sigfis/frame/formatacampo.h"
#include "sigfis/frame/logerros.h"

#include "core/config/configuracao.h"
#include "core/config/installationsettings.h"
#include "core/data/basedados.h"
#include "core/data/basedadosfd.h"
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

namespace sigfis::xml2026 {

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

FieldDef campo(const QString &nome, FieldType tipo, int tamanho = 0)
{
    FieldDef definition;
    definition.name = nome;
    definition.type = tipo;
    definition.size = tamanho;
    return definition;
}

// "2", "1,5": the size in kilobytes with two decimals at most and the decimal comma.
QString tamanhoEmKb(qint64 bytes)
{
    const qint64 hundredths = (bytes * 100 + 512) / 1024;
    return platform::data::Decimal { hundredths, 2 }.toShortString().replace(u'.', u',') + QStringLiteral(" Kb");
}

} // namespace

TDmGeraXML_2026::TDmGeraXML_2026(IGeraArquivoXmlView &view, core::Tdm &dm, core::TDmFD &dmFD)
    : TDmGeraXML_2026(view, dm, dmFD, Leiaute::L2026)
{
}

TDmGeraXML_2026::TDmGeraXML_2026(IGeraArquivoXmlView &view, core::Tdm &dm, core::TDmFD &dmFD, Leiaute leiaute)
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
    for (platform::db::Query *query : { m_qryAux.get(), m_QryAux2.get(), m_QryAux3.get(), m_qrQuery.get() })
        query->setConnection(&dmFD.FDCnx);
    // The per-record look-ups are prepared once per run and run again with each record's values.
    for (platform::db::Query *query : { m_QryAux2.get(), m_QryAux3.get() })
        query->setPreparedStatements(consultasPreparadasPorQuery);
    CriaTabelasStatus();
}

TDmGeraXML_2026::~TDmGeraXML_2026() = default;

// --- The run ---

void TDmGeraXML_2026::GeraArquivosXML()
{
    m_waitWindowShown = false;
    // The run's reads share one read-only transaction on each of its connections, ended with the run however it
    // ends; its writes keep transactions of their own.
    const platform::db::ReadTransactionScope leituras({ m_qryAux->connection(), &m_dm.Conexao });
    try {
        runPeriod();
    } catch (const GeracaoInterrompida &) {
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
void TDmGeraXML_2026::liberaConsultasPreparadas()
{
    for (platform::db::Query *query : { m_QryAux2.get(), m_QryAux3.get() })
        query->releasePreparedStatements();
}

// After a stop or a failure, wherever the run was: the wait window closes and the stop button reads "Fechar".
void TDmGeraXML_2026::restoreScreen(bool failed)
{
    if (m_waitWindowShown) {
        m_waitWindowShown = false;
        m_view.fechaAguarde();
    }
    m_view.legendaParar(QStringLiteral("Fechar"));
    if (failed)
        m_view.habilitaGeracao();
}

void TDmGeraXML_2026::runPeriod()
{
    LeCliente();
    // The one customer whose commitment numbers are sent composed (organ, unit, number); none by default.
    m_clienteEmpenhoComposto
        = core::SomenteNumeros(core::installationSetting(QStringLiteral("CNPJ_EMPENHO_COMPOSTO"), QString()));
    Parar = false;
    LeParametros();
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

    VarUnidade = _FiltroTela._EdUnidade;
    FiltroEmpresa = FiltroEntidade(QStringLiteral("ENT"));

    m_arquivosDaExecucao.clear();
    m_pastaCriada = false;
    const QString pasta = _FiltroTela._EdCaminho;
    if (!QDir(pasta).exists())
        m_pastaCriada = QDir().mkdir(pasta);

    m_view.GravaINI();
    m_view.mostraAguarde();
    m_waitWindowShown = true;
    m_view.processaMensagens();
    m_view.desabilitaBotoes();
    m_qryAux->close();
    _GTodosMaximum = 10;

    ExecutaEscritores();

    m_waitWindowShown = false;
    m_view.fechaAguarde();
    ExcluiArquivosVazios(pasta);
    m_view.legendaParar(QStringLiteral("Fechar"));
    _GPartesPosition = _GPartesMaximum;
    _GtodosPosition = _GTodosMaximum;
    platform::ui::Dialogs::current().show(platform::ui::MessageType::Information, QString(),
        QStringLiteral("Geração concluída!"), platform::ui::Button::Ok);
}

QString TDmGeraXML_2026::Periodo() const
{
    return _FiltroTela._CboMes.left(2).toUpper();
}

void TDmGeraXML_2026::PreparaPeriodo()
{
    const QString periodo = Periodo();
    Mes = periodo;
    if (Mes == u"13")
        Mes = QStringLiteral("12");
    else if (Mes == u"00" || Mes == u"OR")
        Mes = QStringLiteral("01");
    const int mes = core::parseInteger(Mes);
    const int ano = core::parseInteger(Mexer);
    SDtIni = QStringLiteral("'01.%1.%2'").arg(Mes, Mexer);
    SDtFim = QStringLiteral("'%1.%2.%3'")
                 .arg(core::RetornaUltimoDiaMes(mes, ano), 2, 10, QLatin1Char('0'))
                 .arg(Mes, Mexer);
}

void TDmGeraXML_2026::ExecutaEscritores()
{
    static const std::vector<Escritor> abertura = {
        &TDmGeraXML_2026::RemessaContaBancaria,
        &TDmGeraXML_2026::RemessaConciliacaoBancaria,
        &TDmGeraXML_2026::RemessaInscricaoRestosPagar,
    };
    static const std::vector<Escritor> encerramento = {
        &TDmGeraXML_2026::RemessaInscricaoRestosPagar,
        &TDmGeraXML_2026::RemessaBalancete,
    };
    static const std::vector<Escritor> orcamento = {
        &TDmGeraXML_2026::RemessaDotacao,
        &TDmGeraXML_2026::RemessaOrgao,
        &TDmGeraXML_2026::RemessaPrevisaoDeReceita,
        &TDmGeraXML_2026::RemessaPrograma,
        &TDmGeraXML_2026::RemessaAcaoOrcamentaria,
        &TDmGeraXML_2026::RemessaUnidadeOrcamentaria,
        &TDmGeraXML_2026::RemessaPPAPrograma,
        &TDmGeraXML_2026::RemessaPPAProgramaIndicador,
    };
    static const std::vector<Escritor> mensal = {
        &TDmGeraXML_2026::RemessaDotacao,
        &TDmGeraXML_2026::RemessaOrgao,
        &TDmGeraXML_2026::RemessaPrevisaoDeReceita,
        &TDmGeraXML_2026::RemessaPrograma,
        &TDmGeraXML_2026::RemessaAcaoOrcamentaria,
        &TDmGeraXML_2026::RemessaUnidadeOrcamentaria,
        &TDmGeraXML_2026::RemessaLiquidacaoEmpenhoAdiantamento,
        &TDmGeraXML_2026::RemessaAlteracaoOrcamentariaDespesa,
        &TDmGeraXML_2026::RemessaAlteracaoOrcamentariaReceita,
        &TDmGeraXML_2026::RemessaAnulacaoPagamentoDeEmpenho,
        &TDmGeraXML_2026::RemessaAnulacaoDeLiquidacaoDeEmpenho,
        &TDmGeraXML_2026::RemessaAnulacaoDeEmpenho,
        &TDmGeraXML_2026::RemessaBalancete,
        &TDmGeraXML_2026::RemessaContaBancaria,
        &TDmGeraXML_2026::RemessaConciliacaoBancaria,
        &TDmGeraXML_2026::RemessaDescentralizacaoOrcamentaria,
        &TDmGeraXML_2026::RemessaLiquidacaoEmpenhoDiaria,
        &TDmGeraXML_2026::RemessaLiquidacaoEmpenhoDocumentoDiverso,
        &TDmGeraXML_2026::RemessaEmpenho,
        &TDmGeraXML_2026::RemessaEmpenhoAtoJuridico,
        &TDmGeraXML_2026::RemessaEmpenhoInstrumentoPrevio,
        &TDmGeraXML_2026::RemessaLiquidacaoEmpenhoFolhaPagamento,
        &TDmGeraXML_2026::RemessaLiquidacaoDeEmpenho,
        &TDmGeraXML_2026::RemessaLiquidacaoEmpenhoNotaFiscal,
        &TDmGeraXML_2026::RemessaPagamentoDeEmpenho,
        &TDmGeraXML_2026::RemessaReceitaArrecadada,
        &TDmGeraXML_2026::RemessaRegularizacaoConciliacaoBancaria,
        &TDmGeraXML_2026::RemessaPagamentoRestosPagarAnulacao,
        &TDmGeraXML_2026::RemessaRestosPagarCancelamento,
        &TDmGeraXML_2026::RemessaRestosPagarCancelamentoAnulacao,
        &TDmGeraXML_2026::RemessaLiquidacaoRestosPagarAnulacao,
        &TDmGeraXML_2026::RemessaLiquidacaoRestosPagar,
        &TDmGeraXML_2026::RemessaLiquidacaoRestosPagarAdiantamento,
        &TDmGeraXML_2026::RemessaLiquidacaoRestosPagarDiaria,
        &TDmGeraXML_2026::RemessaLiquidacaoRestosPagarDocumentoDiverso,
        &TDmGeraXML_2026::RemessaLiquidacaoRestosPagarFolhaPagamento,
        &TDmGeraXML_2026::RemessaLiquidacaoRestosPagarNotaFiscal,
        &TDmGeraXML_2026::RemessaPagamentoRestosPagar,
        &TDmGeraXML_2026::RemessaPagamentoDeEmpenhoConsignacaoRetencao,
        &TDmGeraXML_2026::RemessaAnulacaoPagamentoDeEmpenhoConsignacaoRetencao,
        &TDmGeraXML_2026::RemessaPagamentoRestosPagarConsignacaoRetencao,
        &TDmGeraXML_2026::RemessaAnulacaoPagamentoRestosPagarConsignacaoRetencao,
    };

    const QString periodo = Periodo();
    const std::vector<Escritor> *escritores = nullptr;
    if (periodo == u"00")
        escritores = &abertura;
    else if (periodo == u"13")
        escritores = &encerramento;
    else if (periodo == u"OR")
        escritores = &orcamento;
    else if (periodo >= u"01" && periodo <= u"12" && periodo.size() == 2 && periodo.at(0).isDigit()
        && periodo.at(1).isDigit())
        escritores = &mensal;
    if (!escritores)
        return;

    int executados = 0;
    for (const Escritor escritor : *escritores) {
        if (!Parar)
            (this->*escritor)();
        if (++executados % 3 == 0)
            m_view.processaMensagens();
    }
    m_view.processaMensagens();
}

// --- Status of the files ---

void TDmGeraXML_2026::CriaTabelasStatus()
{
    platform::data::Dataset &gerando = *m_mtbGerando;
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

bool TDmGeraXML_2026::ArquivoSelecionado() const
{
    return m_view.arquivoMarcado(NomeARQ);
}

bool TDmGeraXML_2026::RegistraStatusArquivo(const QString &Nome, const QString &Status)
{
    NomeARQ = Nome;
    if (!ArquivoSelecionado()) {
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
    const int linhas = core::ContaLinhasArquivo(arquivo) + 1;
    // The row of this file, wherever the screen's grid has moved the cursor meanwhile.
    gerando.locate(QStringLiteral("Nome"), { Nome });
    gerando.edit();
    gerando.fieldByName(QStringLiteral("Linhas")).setValue(QString::number(linhas));
    gerando.fieldByName(QStringLiteral("Data")).setValue(QDate::currentDate());
    gerando.fieldByName(QStringLiteral("Tamanho")).setValue(tamanhoEmKb(QFileInfo(arquivo).size()));
    gerando.fieldByName(QStringLiteral("Icon")).setValue(core::parseInteger(Status));
    _GtodosPosition += 2;
    gerando.post();
    if (Status == u"3" && _FiltroTela._ChCheio)
        gerando.remove();
    m_view.processaMensagens();
    return true;
}

// --- Error log ---

void TDmGeraXML_2026::CriaLogErros()
{
    criaListaErros(*m_cdsXMLErros, 500);
    m_chavesErros.clear();
}

void TDmGeraXML_2026::AdicionaErro(int SEQ, const QString &ID, const QString &ERRO, const QString &SOLUCAO)
{
    if (registraErro(*m_cdsXMLErros, 500, SEQ, Advertencia, NomeARQ, ID, ERRO, SOLUCAO, &m_chavesErros)) {
        ++ErrosGeral;
        m_view.contadorErros(QString::number(ErrosGeral)
            + (ErrosGeral > 1 ? QStringLiteral(" Erros Encontrados.") : QStringLiteral(" Erro Encontrado.")));
        if (!ErrosTabelas.contains(NomeARQ) && ErrosTabelas.size() < maximoArquivosComErro) {
            ErrosTabelas.append(NomeARQ);
            m_view.adicionaArquivoComErro(NomeARQ);
        }
    }
    Advertencia = false;
    ComErro = true;
}

// --- Queries ---

void TDmGeraXML_2026::AbreQuery(
    platform::db::Query &query, int numero, const QString &Sql, const platform::db::Parameters &Valores)
{
    const bool eco = m_view.mostraSql();
    if (eco) {
        m_view.adicionaLinhaSql(QStringLiteral(" "));
        m_view.adicionaLinhaSql(QStringLiteral("--############ Query %1: %2 ############").arg(numero).arg(NomeARQ));
        m_view.adicionaLinhaSql(QStringLiteral(" "));
    }
    PreparaConsulta(query, Sql, Valores);
    if (eco)
        m_view.adicionaLinhaSql(query.params().count() == 0 ? Sql : platform::db::sqlWithValues(Sql, valoresDe(query)));
    query.open();
    query.first();
}

void TDmGeraXML_2026::AbreQuerySemEco(
    platform::db::Query &query, const QString &Sql, const platform::db::Parameters &Valores)
{
    PreparaConsulta(query, Sql, Valores);
    query.open();
    query.first();
}

void TDmGeraXML_2026::AbreQuery1(const QString &Sql)
{
    AbreQuery(*m_qryAux, 1, Sql);
}

void TDmGeraXML_2026::AbreQuery2(const QString &Sql, const platform::db::Parameters &Valores)
{
    AbreQuery(*m_QryAux2, 2, Sql, Valores);
}

void TDmGeraXML_2026::AbreQuery3(const QString &Sql, const platform::db::Parameters &Valores)
{
    AbreQuery(*m_QryAux3, 3, Sql, Valores);
}

void TDmGeraXML_2026::IniciaProgresso()
{
    _GPartesMaximum = m_qryAux->recordCount();
    _GPartesPosition = 0;
    m_qryAux->first();
    FContador = 1;
    m_view.progresso();
}

void TDmGeraXML_2026::ProximoRegistro()
{
    ++FContador;
    ++_GPartesPosition;
    m_qryAux->next();
    m_view.progresso();
}

QString TDmGeraXML_2026::Campo(const QString &coluna) const
{
    return Campo(*m_qryAux, coluna);
}

QString TDmGeraXML_2026::Campo(const platform::db::Query &query, const QString &coluna) const
{
    return platform::data::columnText(query.fieldByName(coluna));
}

// --- Filters ---

QString TDmGeraXML_2026::FiltroEntidade(const QString &alias) const
{
    if (VarUnidade.trimmed().isEmpty())
        return QStringLiteral(" %1.EMPRESA IS NOT NULL ").arg(alias);
    // The unit typed on the screen goes in as a bound value (PreparaConsulta).
    return QStringLiteral(" %1.CODAUDESP = CAST(:%2 AS VARCHAR(%3)) ").arg(alias, parametroUnidade).arg(tamanhoUnidade);
}

void TDmGeraXML_2026::PreparaConsulta(
    platform::db::Query &query, const QString &Sql, const platform::db::Parameters &Valores) const
{
    query.close();
    query.setSql(Sql);
    if (platform::data::Param *unidade = query.params().find(parametroUnidade))
        unidade->value = platform::data::Value(VarUnidade.left(tamanhoUnidade));
    for (const auto &[nome, valor] : Valores)
        query.paramByName(nome).value = valor;
}

QString TDmGeraXML_2026::FiltroPeriodoOrcamento(const QString &X, const QString &item) const
{
    if (Periodo() == u"OR")
        return QStringLiteral(" AND (%1.DOTAC <> 0) ").arg(X);
    const QString outraLinha
        = Mes == u"01" ? QStringLiteral("(FI2.DOTAC <> 0)") : QStringLiteral("(FI2.DT_INSERIR < %1)").arg(SDtIni);
    return QStringLiteral(" AND (%1.DOTAC = 0) AND (%1.DT_INSERIR BETWEEN %2 AND %3)"
                          " AND NOT EXISTS (SELECT 1 FROM DESDIS FI2"
                          " INNER JOIN TABEMPRESA ENT2 ON (ENT2.EMPRESA = FI2.EMPRESA AND ENT2.DB = FI2.DB)"
                          " WHERE %4 AND (FI2.DB = %1.DB) AND %5 AND %6%7) ")
        .arg(X, SDtIni, SDtFim, item, FiltroEntidade(QStringLiteral("ENT2")), outraLinha,
            FiltraDB(QStringLiteral("FI2"), QStringLiteral("AND")));
}

// --- Formats ---

QString TDmGeraXML_2026::MontaNumeroEmpenho(const QString &Orgao, const QString &Unidade, const QString &Numero) const
{
    if (m_clienteEmpenhoComposto.isEmpty() || MeuCliente != m_clienteEmpenhoComposto)
        return Numero;
    const QString orgao = Orgao.trimmed().isEmpty() ? QString() : QString::number(core::parseInteger(Orgao));
    return orgao + Unidade + Numero;
}

// --- Clean-up ---

bool TDmGeraXML_2026::ExcluiArquivosVazios(const QString &Pasta)
{
    const QDir pasta(Pasta);
    for (const QString &arquivo : std::as_const(m_arquivosDaExecucao)) {
        const QFileInfo info(arquivo);
        if (info.exists() && info.isFile() && info.size() == 0 && !QFile::remove(arquivo))
            return false;
    }
    if (m_pastaCriada && pasta.exists() && pasta.isEmpty())
        QDir().rmdir(pasta.absolutePath());
    return true;
}

} // namespace sigfis::xml2026
