#pragma once

#include "sigfis/txt2019/registrotxt.h"

#include "core/data/periodfilter.h"

#include "platform/data/clientdataset.h"
#include "platform/data/dataset.h"
#include "platform/db/query.h"
#include "platform/report/report.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform::sheet {
class NewWorkbook;
}
namespace core {
class Tdm;
class TdmdXmlForFiles;
} // namespace core

namespace sigfis::txt2019 {

// The screen's choices, copied in just before a run.
struct TFiltroTela
{
    QString _Empresa;
    QString _CboMes; // "03 - Março"; "13 - Até o mês finalizado": every month up to the diary lock
    QString _EdCaminho; // output folder, ending with a separator
    QString _EdNome;
    QString _EdCPF;
    QString _EdUnidade; // managing unit
    QString _EdDestino; // destination unit
    QString _LblNome;
    QString _EvDtInicio; // mandate start as typed
    bool _ChRelaciona = false; // "Não Exportar Contas sem Relacionamento"
    bool _ChLicitacao = false;
    bool _ChContrato = false;
    bool _ChCheio = false; // "Mostrar Somente os Arquivos Preenchidos"
    bool _CheckFazFiltroDataDiario = false; // "Gerar somente registro do Mês (ContaCont)"
    bool _ChCNPJ = false;
    bool _CkPartir01 = false;
    QString _CampoLicit = QStringLiteral("PROCLIC"); // or "PROCESSO"
    QString _CampoContrato = QStringLiteral("C"); // or "N"
    QString _Mexer;
};

// What a run shows on the generator screen; the screen implements it, tests record it.
class IGeraArquivoTxtView
{
public:
    virtual ~IGeraArquivoTxtView() = default;

    // Whether the check list holds exactly this item (upper case) and it is checked.
    virtual bool arquivoMarcado(const QString &nomeMaiusculo) const = 0;
    virtual void GravaINI() = 0;
    virtual void limpaSql() = 0;
    virtual void adicionaLinhaSql(const QString &linha) = 0;
    // Whether the SQL view is shown: a hidden view is not filled.
    virtual bool mostraSql() const { return true; }
    // "Cancelar" during a run, "Fechar" after it.
    virtual void legendaParar(const QString &legenda) = 0;
    // The title of the file being written.
    virtual void tituloArquivo(const QString &titulo) = 0;
    virtual void adicionaArquivoComErro(const QString &tipo) = 0;
    // The files with errors are forgotten: a new run's list starts empty.
    virtual void limpaArquivosComErro() { }
    virtual void contadorErros(const QString &texto) = 0;
    virtual void mostraAguarde(const QString &texto) = 0;
    virtual void fechaAguarde() = 0;
    // "Gerar Arquivos TXT", "Gerar Arquivos XLS" and "Imprimir" disabled, "Imprimir" hidden.
    virtual void desabilitaBotoes() = 0;
    // The record loop moved: progress bars follow, window messages are processed.
    virtual void progresso() = 0;
};

// State images of the status list: being filled, written, written with errors, not generated, failed.
inline constexpr int EstadoPreenchendo = 0;
inline constexpr int EstadoFalhou = 4;

// Engine of the fixed-width TXT files of the 2019 layout: the run over one month or every month up to the
// entity's diary lock, one folder per month, the writers in the layout's order, the status list, the error list
// and the SQL echo. Lives as long as the program; the screen attaches its view while it is open.
class TdmGeral_2019
{
public:
    explicit TdmGeral_2019(core::Tdm &dm);
    ~TdmGeral_2019();
    TdmGeral_2019(const TdmGeral_2019 &) = delete;
    TdmGeral_2019 &operator=(const TdmGeral_2019 &) = delete;

    void setView(IGeraArquivoTxtView *view) { m_view = view; }

    // The TXT run for _FiltrosTela. A stop asked for (_Parar) ends it after the file being written: no later file
    // or month is generated. A database or file error ends it (after the file being written was set aside as
    // incomplete) and goes on to the caller.
    void GERAR_ARQUIVOS();
    // The bid spreadsheets of the month: licitations, then waivers, one folder per process under the output
    // folder. A database or file error ends it and goes on to the caller; spreadsheets saved before stay.
    void GeraArquivosXLS();

    // The last run: the months written, the month refused by the diary lock (empty: none) and the lock date.
    QStringList MesesGerados;
    QString MesTravado;
    QDate DataTrava;

    // Status list (Icone, Arquivo, Titulo, Registros, Data, Tamanho, Status, Pasta) and error list.
    platform::data::Dataset &mtbArquivos() { return *m_arquivos; }
    platform::data::ClientDataSet &cdsXML_Erros() { return *m_erros; }
    platform::db::Query &CdsAux() { return *m_CdsAux; }

    // The printed error list over cdsXML_Erros (pipeline "XML_Erros").
    platform::report::Report Relatorio;
    // Fills the header labels of the report from the client record.
    void PreencheCabecalhoRelatorio();

    static QString PegaTituloARQ(const QString &Arquivo);
    static QString RetornaFundamentoDispensa(const QString &Codigo);
    // The fixed run order: file names as the writers spell them.
    static QStringList ArquivosNaOrdem();

    // Framework of the writers.
    bool AtualizaStatusArquivo(const QString &Status);
    bool ArquivoSelecionado() const;
    void AbreConsulta(const QString &Sql);
    // `Valores` binds the statement's parameters that come from the current row (a key, a code, a number).
    void AbreConsultaDataSet(
        const QString &Sql, platform::db::Query &Query, const QHash<QString, platform::data::Value> &Valores = {});
    // The values bound besides the run's own, by parameter name in upper case.
    using ParametrosSql = QHash<QString, platform::data::Value>;
    void IniciaContagem();
    void ProximoRegistro();
    void AdicionaErro(int Seq, const QString &Id, const QString &Erro, const QString &Solucao);
    void CarregaTabelaXML(const QString &Tabela);
    QString LocalizaCodigoTabela(const QString &Codigo) const;
    void BuscaContaSequencia(const QString &ContaContabil, const QString &CodigoPlano, const QString &FonCodigo,
        const QString &ContaCorrente, const QString &DescrCorrente);
    QString MontaNumeroEmpenho(const QString &Orgao, const QString &Unidade, const QString &Numero) const;
    QString FormataNumeroProcesso(const QString &Numero) const;
    void MontaFiltroBalcoDesconDetalhe(const QString &Empresa);
    // Whether the loaded court table has a row of the exercise with this code.
    bool ExisteCodigo(const QString &Codigo) const { return m_tabela.contains(Codigo); }
    // TIPO of that row (empty when there is none).
    QString TipoDoCodigo(const QString &Codigo) const { return m_tabela.value(Codigo).tipo; }

    TFiltroTela _FiltrosTela;
    QString DMExercicio;
    QString MEU_CLIENTE;
    // The court balance accounts of the entity's open bank-account details, as a sub-select over the bound
    // parameter :EMPRESA (for an IN condition).
    QString FiltroBalcoDesconDetalhe;
    bool Advertencia = false;
    int ErrosGeral = 0;
    int QtdErros = 0;
    QStringList ErrosTabelas;
    QString SDtIni; // 'dd.mm.yyyy', quoted
    QString SDtFim;
    QString PathTXT;
    QString NomeARQ;
    QString VarUNIDADE;
    QString STATUS_TXT;
    QString VarContaContabil, SequenciaKAVO, SequencialKAVO, CCorrenteKAVO, DescrCorrenteKAVO;
    int _GtodosPosition = 0, _GTodosMaximum = 0, _GPartesPosition = 0, _GPartesMaximum = 0;
    bool ComErro = false;
    bool _Parar = false;

    static constexpr int maximoArquivosComErro = 500;

    // The bid spreadsheets: status rows, the exports and their writers (Numlic the process key, Proclic the process
    // number, Pasta the process folder ending with a separator).
    QString StatusXLS; // "1" written, "2" written with errors
    // 0 no process found, 1 licitations only, 2 waivers only, 3 both.
    int TemDados = 0;
    bool AtualizaStatusXLS(const QString &Status);
    void GeraLicitacoesXLS();
    void GeraDispensasXLS();
    void GeraLicLoteItemPorLoteXLS(const QString &Numlic, const QString &Proclic, const QString &Pasta);
    void GeraDisLoteItemPorLoteXLS(const QString &Numlic, const QString &Proclic, const QString &Pasta);
    void GeraLicLoteItemXLS(const QString &Numlic, const QString &Proclic, const QString &Pasta);
    void GeraDisLoteItemXLS(const QString &Numlic, const QString &Proclic, const QString &Pasta);
    void GeraLicParticipantesXLS(const QString &Numlic, const QString &Proclic, const QString &Pasta);
    void GeraLicCotacaoXLS(const QString &Numlic, const QString &Proclic, const QString &Pasta);
    // The quotation query over the bound :NUMLIC.
    QString MontaSQLCotacaoXLS(const QString &Numlic) const;

protected:
    // One writer: name, main query, what to do before the rows (court table), per row (checks and record), and
    // when the query is empty (before the file is discarded).
    struct Escritor
    {
        QString arquivo;
        std::function<QString()> sql;
        std::function<void()> antesDasLinhas = {};
        std::function<void()> porLinha = {};
        std::function<void()> semLinhas = {};
        // After the file was delivered under its name; what fails here sets the file aside as incomplete.
        std::function<void()> aposGravar = {};
    };
    void EscreveArquivo(const Escritor &escritor);
    // A writer that has no query: begins the file and discards it.
    void ArquivoNaoGerado(const QString &arquivo);
    // Appends one record of the current file (CR LF after it); amounts that are no number become entries.
    void Registro(int tamanho, std::initializer_list<CampoTxt> campos);

    // The column of the current row of CdsAux as read, and the period helpers.
    QString Campo(const QString &coluna) const;
    QString AnoPeriodo() const { return SDtFim.mid(7, 4); }
    QString AnoMesPeriodo() const { return SDtFim.mid(7, 4) + SDtFim.mid(4, 2); }
    static QString AnoMes(const QString &ano, const QString &mes);
    // The select columns ANO (text) and MES (integer) of a date column.
    static QString AnoMesDe(const QString &data);
    // The select column `coluna`: the year of a date as text.
    static QString AnoDe(const QString &data, const QString &coluna);
    // The select column CD_UNIDADEORCAMENTARIA of the budget unit U: its court code, else the first four
    // characters of its code.
    static QString UnidadeOrcamentaria();
    // The current-account key: bank, agency, account, detail, fund source and database number joined by "_";
    // agency and account without "-" and ".".
    static QString ChaveContaCorrente(const QString &banco, const QString &agencia, const QString &conta,
        const QString &contad, const QString &fonte, const QString &db);
    // The commitment number of the current row (its ORGAO2, UNIDADE and NEMPG).
    QString NumeroEmpenhoLinha() const;
    bool EntidadeUm() const { return _FiltrosTela._Empresa.trimmed() == u"1"; }

    void AbreArquivoTXT();
    void ApagaArquivoTXT();
    void GuardaArquivoIncompleto(const QString &erro);
    // The file was delivered whole and the commit of its records' sent marks lost its answer: the server, read
    // again, did not store them (naoGravadas), or it does not answer and they may have been stored.
    void AvisaMarcasNaoConfirmadas(bool naoGravadas);
    // The file was delivered whole and the server refused the commit of its records' sent marks (`recusa`, the
    // engine's words): they go again in the next run.
    void AvisaMarcasRecusadas(const QString &recusa);
    void VinculaParametros(platform::db::Query &query, const QHash<QString, platform::data::Value> &valores = {}) const;
    void AbreSemEco(const QString &Sql, platform::db::Query &Query, const ParametrosSql &Valores);
    bool AtualizaStatus(const QString &Status, bool planilha);
    void LeCliente();
    void CarregaFontes();
    void GeraMes(int mes, bool todosOsMeses);
    void ExecutaEscritores();
    void CriaListaArquivos();
    QString TipoErro() const;

    // Writers, in the order of the run.
    void GeraCargo();
    void GeraContaCont();
    void GeraProgramappa();
    void GeraIndProg();
    void GeraOrgao();
    void GeraUnidOrca();
    void GeraPrograma();
    void GeraProjAtv();
    void GeraEspRec();
    void GeraEspDesp();
    void GeraFonte();
    void GeraPrevRec();
    void GeraDotacao();
    void GeraLicitaca();
    void GeraConvLict();
    void GeraPubLic();
    void GeraItemLic();
    void GeraPartLic();
    void GeraCotacao();
    void GeraDispensa();
    void GeraAltOrc();
    void GeraRecLanc();
    void GeraAPrevRec();
    void GeraMovConta();
    void GeraConcilia();
    // Commitments and payments.
    void GeraEmpenho();
    void GeraEstorEmp();
    void GeraLiqEmp();
    QString FiltroFornecedor() const;
    bool ExisteRegistro(const QString &Sql, const QString &Valor);
    // Payments, their withholdings and the documents behind them.
    void GeraPagEmp();
    void GeraRetencao();
    void GeraNotaFiscal();
    void GeraFolhaPgt();
    void GeraDiaria();
    void GeraDocDiver();
    void GeraProcesso();
    // The payment-order files of one apportioned payment per commitment and date (other documents only with
    // `documentosDiversos`).
    QString SqlPagamentosRateados(bool documentosDiversos) const;
    // The per-diem query: new advance requests, allowances kept with the liquidation, or the expense details.
    QString SqlDiaria(bool novoAdiantamento, bool naLiquidacao) const;
    // The destination condition of the bid files over the cost centre C (none for entity 1).
    QString FiltroDestino() const;
    QString NumeroLicitacao(const QString &alias) const;
    QString FiltroLicitacaoEncerrada(const QString &alias) const;
    QString SqlMovContaRegular(bool abertura) const;

    // Contracts, covenants, public works, regularisations and restos a pagar.
    void GeraContrato();
    void GeraResCont();
    void GeraMaoObra();
    void GeraAdCont();
    void GeraDivFunda();
    void GeraMovDivid();
    void GeraConvenio();
    void GeraPartConv();
    void GeraAdConv();
    void GeraFiscal();
    void GeraObra();
    void GeraObraFis();
    void GeraObraMed();
    void GeraObraContrato();
    void GeraContratamdo();
    void GeraRegulariza();
    void GeraTermoparc();
    void GeraTermoCont();
    void GeraProrrogparc();
    void GeraRestosap();
    // The month being generated.
    core::PeriodFilter periodo() const;
    // The period of legal acts: from 1 January (parameter EXERCICIO) with "a partir de 01/01", else the month.
    core::PeriodFilter periodoAtos() const;
    // The budget classification of a contract: its first commitment's, else its first allocation's; empty when
    // it has neither.
    struct OrcamentoContrato
    {
        QString orgao, unidade, programa, tipoProjativ, projativ, catec, fonte, funcao, subfuncao;
    };
    OrcamentoContrato LeOrcamentoContrato(const QString &contrato);

    // The bid spreadsheets.
    struct LoteItemXLS
    {
        QString prefixo; // "LicLoteItem_", "DisLoteItem_"
        bool loteVazioComoUm; // an empty or missing lot counts as lot "1"
        platform::db::Query *itens; // the data set of the items of a process in single mode
    };
    LoteItemXLS LoteItemLicitacao();
    LoteItemXLS LoteItemDispensa();
    void GeraProcessosXLS(bool dispensas);
    bool ModoLoteXLS(const QString &Numlic, const QString &Discr7);
    QString PastaProcessoXLS(const QString &Empresa, const QString &Proclic) const;
    void GeraLoteItemPorLoteXLS(
        const LoteItemXLS &tipo, const QString &Numlic, const QString &Proclic, const QString &Pasta);
    void GeraLoteItemXLS(const LoteItemXLS &tipo, const QString &Numlic, const QString &Proclic, const QString &Pasta);
    bool IniciaPlanilhaXLS(const QString &Pasta, const QString &Arquivo);
    void SalvaPlanilhaXLS(const platform::sheet::NewWorkbook &planilha, int linhas);
    void EscreveItensXLS(platform::db::Query &itens, const QString &Proclic);
    QString SqlItensXLS(const QString &colunas, const QString &condicao, const QString &ordem) const;

    core::Tdm &m_dm;
    IGeraArquivoTxtView *m_view = nullptr;
    std::unique_ptr<core::TdmdXmlForFiles> _dmdXml;
    std::unique_ptr<platform::db::Query> m_CdsAux;
    std::unique_ptr<platform::db::Query> m_qrQuery;
    std::unique_ptr<platform::db::Query> m_CdsAuxiliar, m_CdsAuxiliar3, m_CdsAuxiliar4, m_CdsCotacaoItemXLS;
    std::unique_ptr<platform::data::Dataset> m_arquivos;
    std::unique_ptr<platform::data::ClientDataSet> m_erros;
    QString m_clienteConfigurado;
    QString m_mesItem; // the month item being generated
    bool m_todosOsMeses = false;
    QDate m_inicio, m_fim;
    QSet<QString> m_chavesErros; // TIPO, ID and ERRO of the entries, for the one-entry-per-problem rule
    QByteArray m_conteudo; // the current file, written in one operation when it ends
    int m_registros = 0;
    bool m_arquivoAberto = false;

    // The loaded court table (rows of the exercise): code -> TIPO and sequence, and (code, fund) -> sequence.
    struct LinhaTabela
    {
        QString tipo;
        QString seq;
    };
    QHash<QString, LinhaTabela> m_tabela;
    QHash<QString, QString> m_seqPorFonte;
    // Fund sources of the session's database: code -> court sequence; and the account/fund relationship cache.
    QHash<QString, QString> m_sequenciaFonte;
    QHash<QString, QString> m_cacheBalcoFonte;
};

} // namespace sigfis::txt2019
