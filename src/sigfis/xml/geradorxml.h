#pragma once

#include "linhasporchave.h"
#include "sigfis/frame/relatorioerros.h"
#include "sigfis/xmlwriter/qixxmlsaxbuilder.h"

#include "core/data/periodfilter.h"
#include "platform/data/dataset.h"
#include "platform/db/connection.h"
#include "platform/os/abort.h"
#include "platform/report/report.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace core {
class Tdm;
class TDmFD;
class TdmdXmlForFiles;
} // namespace core
namespace platform::data {
class ClientDataSet;
}
namespace platform::db {
class Query;
}

namespace sigfis::xml {

class EscritaEmPartes;

// The generator screen's values, copied into the data module before each run. The run and the writers read
// `_CboMes`, `_EdCaminho`, `_EdUnidade` and `_ChCheio`; the others travel with the screen's settings.
struct TFiltroTela
{
    QString _Empresa;
    QString _CboMes; // "01 - Janeiro", "OR - Orçamento" ...: the first two characters are the period
    QString _EdCaminho; // output folder, ending with a separator
    QString _EdNome;
    QString _EdCPF;
    QString _EdUnidade; // managing-unit code
    QString _EdDestino;
    QString _LblNome;
    QString _EvDtInicio;
    bool _ChRelaciona = false;
    bool _ChLicitacao = false;
    bool _ChContrato = false;
    bool _ChCheio = false; // "Mostrar Somente os Arquivos Preenchidos"
    bool _CheckFazFiltroDataDiario = false;
    bool _ChCNPJ = false;
    QString _CampoLicit;
    QString _CampoContrato;
    void *_CheckXML = nullptr;
    bool _CkPartir01 = false;
    QString _Mexer;
};

// What a run shows on the generator screen. The screen implements it over its controls; tests record it.
class IGeraArquivoXmlView
{
public:
    virtual ~IGeraArquivoXmlView() = default;

    // Whether the file list holds an item of this name (without regard to case) and it is checked.
    virtual bool arquivoMarcado(const QString &nome) const = 0;
    // Saves the screen's settings.
    virtual void GravaINI() = 0;
    // The SQL view.
    virtual void limpaSql() = 0;
    virtual void adicionaLinhaSql(const QString &linha) = 0;
    // Whether the SQL view is shown: a hidden view is not filled.
    virtual bool mostraSql() const { return true; }
    // Caption of the stop button: "Cancelar" during a run, "Fechar" after it.
    virtual void legendaParar(const QString &legenda) = 0;
    // The progress panel is hidden, repainted, shown and repainted.
    virtual void reiniciaPainelProgresso() = 0;
    // At the start of a run: generate and report buttons disabled, the report button hidden.
    virtual void desabilitaBotoes() = 0;
    // After a run that failed: the generate button enabled again.
    virtual void habilitaGeracao() = 0;
    // The error tab's file filter and counter label.
    virtual void adicionaArquivoComErro(const QString &nome) = 0;
    virtual void contadorErros(const QString &texto) = 0;
    // The wait window.
    virtual void mostraAguarde() = 0;
    virtual void fechaAguarde() = 0;
    // The record loop moved: the progress bars follow and window messages are processed.
    virtual void progresso() = 0;
    virtual void processaMensagens() = 0;
};

// Ends a run that the user stopped. Not an error: nothing is shown for it.
class GeracaoInterrompida : public platform::Abort
{
public:
    const char *what() const noexcept override { return "Geração interrompida"; }
};

// Icon of a status-grid row whose file failed and was not delivered; beside the writers' final statuses 1 (written),
// 2 (written with data errors) and 3 (no records).
inline constexpr int StatusArquivoNaoGerado = 4;

// The header of the printed error list.
struct CabecalhoErros
{
    QString ppExercicio;
    QString ppTitulo;
    QString ppEndereco;
    QString ppCGC;
};

// Generator of the court's XML files, shared by the 2026 and 2024 layouts: the run over the writers of a period, the
// error log, the status of each file, and the writers. Each layout gives its period tables. One instance per
// generator screen.
class GeradorXml
{
public:
    virtual ~GeradorXml();
    GeradorXml(const GeradorXml &) = delete;
    GeradorXml &operator=(const GeradorXml &) = delete;

    // One run for the screen's values in _FiltroTela. GeracaoInterrompida when the user stopped it; any other
    // exception is an error that ended it (the files written before it stay).
    void GeraArquivosXML();

    // Status grid, list of the files started, error log.
    platform::data::Dataset &mtbGerando() { return *m_mtbGerando; }
    platform::data::Dataset &mtbProgressGTodos() { return *m_mtbProgressGTodos; }
    platform::data::ClientDataSet &cdsXMLErros() { return *m_cdsXMLErros; }
    // The first query of the writers, which the screen's record bar follows.
    platform::db::Query &qryAux() { return *m_qryAux; }

    // Fills the header of the error report (also on Relatorio's labels) and binds its pipeline to the error log.
    CabecalhoErros PreencheCabecalhoErros(const QString &AEntidade);
    // Period 13: whether the journal holds the closing entries (IE 33 and 34) of the session's database and of
    // every entity of the managing unit (all entities when it is blank); a message for each one missing.
    bool VerificaSeExisteEncerramento(const QString &AUnidadeGestora);
    // The printed error list over cdsXMLErros (pipeline "XMLErros").
    platform::report::Report Relatorio { QStringLiteral("Relatorio"), layoutRelatorioErros() };

    // Services of the writers.
    bool RegistraStatusArquivo(const QString &Nome, const QString &Status);
    bool AtualizaStatusArquivo(const QString &Arquivo, const QString &Icone)
    {
        return RegistraStatusArquivo(Arquivo, Icone);
    }
    bool ArquivoSelecionado() const;
    // A nested query's record values go as parameters (":PKEMP" ...): its statement stays prepared for the next
    // record. The SQL view shows the text with the values.
    void AbreQuery1(const QString &Sql);
    void AbreQuery2(const QString &Sql, const platform::db::Parameters &Valores = {});
    void AbreQuery3(const QString &Sql, const platform::db::Parameters &Valores = {});
    void IniciaProgresso();
    void IniciaRegistros() { IniciaProgresso(); }
    void ProximoRegistro();
    void AdicionaErro(int SEQ, const QString &ID, const QString &ERRO, const QString &SOLUCAO);
    void CriaLogErros();
    void CriaTabelaErros() { CriaLogErros(); }
    QString MontaNumeroEmpenho(const QString &Orgao, const QString &Unidade, const QString &Numero) const;
    // Deletes the empty files this run wrote in Pasta, then the folder when this run created it and it is empty.
    bool ExcluiArquivosVazios(const QString &Pasta);
    bool ApagaArquivosVazios(const QString &Pasta) { return ExcluiArquivosVazios(Pasta); }

    // The managing-unit condition over an alias of TABEMPRESA; the unit is the bound parameter that
    // PreparaConsulta gives its value.
    QString FiltroEntidade(const QString &alias) const;
    static inline const QString parametroUnidade = QStringLiteral("UNIDADE_GESTORA");
    // The dates made from the exercise the database records go into the statements as parameters, which
    // PreparaConsulta binds: SDtIni and SDtFim name the period's first and last day, these the first day of the
    // client record's year (Mexer) and of the session's exercise.
    static inline const QString parametroInicioPeriodo = QStringLiteral("SDTINI");
    static inline const QString parametroFimPeriodo = QStringLiteral("SDTFIM");
    static inline const QString parametroInicioAno = QStringLiteral("INICIO_ANO");
    static inline const QString parametroInicioExercicio = QStringLiteral("INICIO_EXERCICIO");
    // The bank files' dates in the session's exercise: the second of January, where January's movements start
    // (the first day is the opening's), and the last day of the month before the period's.
    static inline const QString parametroInicioMovimentoJaneiro = QStringLiteral("INICIO_MOVIMENTO_JANEIRO");
    static inline const QString parametroFimMesAnterior = QStringLiteral("FIM_MES_ANTERIOR");
    // The value PreparaConsulta binds to one of these parameters in this run.
    QDate dataDoPeriodo(const QString &parametro) const;
    // "<column> BETWEEN :SDTINI AND :SDTFIM": the condition that keeps a statement's rows to the run's period.
    QString periodCondition(const QString &column) const { return m_periodo.between(column); }

    TFiltroTela _FiltroTela;

    // Run state.
    QString MeuCliente;
    QString Mexer;
    QString Mes;
    QString NomeARQ;
    QString VarUnidade;
    QString SDtIni;
    QString SDtFim;
    QString FUsaContaC;
    int FContador = 0;
    int ErrosGeral = 0;
    IQixXmlSaxBuilderPtr XmlDocNovo;
    QString FiltroEmpresa;
    QString Filtro;
    QString StatusXML;
    QString FileName;
    QStringList ErrosTabelas; // files with entries, in order of their first one; at most 500
    bool Parar = false;
    bool Advertencia = false;
    bool ComErro = false;
    int _GtodosPosition = 0;
    int _GPartesPosition = 0;
    int _GTodosMaximum = 0;
    int _GPartesMaximum = 0;

    static constexpr int maximoArquivosComErro = 500;

protected:
    // The court layouts that share this run. A writer of a file that both layouts send writes, where they differ,
    // the elements of the run's layout.
    enum class Leiaute { L2026, L2024 };
    // The queries run on the generators' own session, dmFD.FDCnx; dm gives the client record and the session
    // context.
    GeradorXml(IGeraArquivoXmlView &view, core::Tdm &dm, core::TDmFD &dmFD, Leiaute leiaute);
    bool Leiaute2024() const { return m_leiaute == Leiaute::L2024; }

    // The run itself; GeraArquivosXML puts the screen back in order when it ends early.
    void runPeriod();
    void restoreScreen(bool failed);
    using Escritor = void (GeradorXml::*)();

    // Identity of one court file: root element (also the file name), list and record elements.
    struct ArquivoRemessa
    {
        QString raiz;
        QString lista;
        QString registro;
        bool comNil = false; // the root declares xmlns:xsi
        // Or the root declares it when this says so of the open main query (a file whose nil elements only some
        // rows have).
        std::function<bool()> comNilSe = {};
    };

    // The writer frame: status, builder, main query, one record per row, save, first-line removal, final status,
    // stop. montaSql builds the main query (and Filtro); escreveRegistro writes the elements of the current row.
    void EscreveRemessa(const ArquivoRemessa &arquivo, const std::function<QString()> &montaSql,
        const std::function<void()> &escreveRegistro);
    void GuardaArquivoIncompleto(const QString &nome, const QString &erro, EscritaEmPartes &escrita);

    // The value formatter of the court files for the writers. In the 2024 layout a value that cannot be converted
    // does not end the run: the element is written empty, the file gets status 2 and the problem is listed.
    QString FormataCampo(const QString &Tipo, const QString &Valor, int Tamanho);

    // Elements of the current record.
    void Elemento(const QString &nome, const QString &texto);
    void ElementoNil(const QString &nome);
    // Whether a row of the per-diem query (INDICADORDESTINO) is a trip abroad, whose state is sent nil.
    bool TemViagemAoExterior();
    void Identificador();
    // Nil when the text is blank, else the text as it comes.
    void ElementoOuNil(const QString &nome, const QString &texto);
    // A date column: nil when the date is empty, else YYYY-MM-DD.
    void ElementoData(const QString &nome, const QString &data);
    // An amount column of the current row of qryAux as the court writes it ("1234.50").
    QString Valor(const QString &coluna);
    // The column of the current row of qryAux (or of another query) as read.
    QString Campo(const QString &coluna) const;
    QString Campo(const platform::db::Query &query, const QString &coluna) const;
    QString Campo(const LinhasPorChave::Linhas &linhas, const QString &coluna) const { return linhas.campo(coluna); }

    // Shared shapes of the expenditure files.
    // The row's commitment number as the court files write it, from ORGAO2, UNIDADE and the given column.
    QString NumeroEmpenhoDaLinha(const QString &coluna) const;
    // Exercise year followed by the reference month.
    QString Competencia() const { return Mexer + Mes; }
    // Opens a query without echoing it to the SQL view.
    void AbreQuerySemEco(platform::db::Query &query, const QString &Sql, const platform::db::Parameters &Valores = {});

    // One liquidation (or liquidation annulment) whose nested lists a record carries.
    struct LiquidacaoDoRegistro
    {
        QString pkemp;
        QString numero; // the liquidation's own number (NUMSUB)
        QString empenho; // the commitment number as read, for the messages
        QString tipoEmpenho;
        QString cpfResponsavel; // authorising person, or the entity's authoriser
        bool folha = false; // a payroll liquidation
        // The values of its nested queries: the commitment key and the liquidation number.
        platform::db::Parameters chave() const
        {
            return { { QStringLiteral("PKEMP"), pkemp }, { QStringLiteral("NUMLIQ"), numero } };
        }
    };
    // Names and rules of one file's list of attesting persons.
    struct VarianteAtestadores
    {
        QString lista;
        QString item;
        QString nome; // element of the person's name; empty: not written
        QString tipoCpf; // FormataCampo kind of the tax number, width 11
        bool comResponsavel = false; // falls back to the authorising person; payroll liquidations not reported
        bool mensagemComTipo = true; // the missing-attestor text names the commitment type
        bool comEco = true; // the query is echoed to the SQL view
        QString elementoCpf = QStringLiteral("CPF"); // element of the person's tax number
        QString empenhoNaMensagem = QStringLiteral(" do empenho orçamentário nº "); // the missing-attestor text
        QString fimMensagem; // the text after the commitment number there; empty: by mensagemComTipo
        bool restos = false; // a restos-a-pagar file: the look-up keeps to the period's restos liquidations
    };
    // Names of one file's sub-element or retention list; an annulment writes its values positive.
    struct VarianteLista
    {
        QString lista;
        QString item;
        bool anulacao = false;
        QString tipoNatureza; // FormataCampo kind of the nature, width 8; empty: as read
    };
    void BlocoAtestadores(const VarianteAtestadores &variante, const LiquidacaoDoRegistro &liquidacao);
    void BlocoSubElementosLiquidacao(const VarianteLista &variante, const LiquidacaoDoRegistro &liquidacao);
    void BlocoRetencoesLiquidacao(const VarianteLista &variante, const LiquidacaoDoRegistro &liquidacao);
    // coluna: the column of the file's statement that holds the commitment key.
    void BlocoSubElementosEmpenho(const VarianteLista &variante, const QString &coluna);
    void ListaSubElementos(const VarianteLista &variante, LinhasPorChave::Linhas &subElementos);
    // The query of the commitments of the month behind a legal act or prior instrument: the common columns,
    // joins and filters around the file's own.
    QString SqlEmpenhoDocumento(
        const QString &colunas, const QString &juncoes, const QString &filtro, const QString &aposExclusao) const;
    // The liquidation of the current row of qryAux: key, number and commitment columns as named.
    LiquidacaoDoRegistro LiquidacaoDaLinha(const QString &numero, const QString &empenho) const;

    // Period condition of the budget-structure writers over the budget lines under alias X; item: the condition
    // that pairs another line FI2 with the same item.
    QString FiltroPeriodoOrcamento(const QString &X, const QString &item) const;
    QString Periodo() const;

    void AbreQuery(
        platform::db::Query &query, int numero, const QString &Sql, const platform::db::Parameters &Valores = {});
    // Sets the statement of a closed query and binds the managing unit when the statement has it, and the values.
    void PreparaConsulta(
        platform::db::Query &query, const QString &Sql, const platform::db::Parameters &Valores = {}) const;
    void liberaConsultasPreparadas();

    // Texts of look-ups kept prepared on each nested query: the most a record runs on one of them.
    static constexpr int consultasPreparadasPorQuery = 8;
    // The per-record look-ups, each built from the run's values (period, entity and database-number clauses, layout,
    // installation settings) and its variant's flags alone.
    enum class ConsultaDoRegistro {
        Atestadores,
        SubElementosLiquidacao,
        RetencoesLiquidacao,
        SubElementosEmpenho,
        SubElementosRestos,
        RetencoesRestos,
        LiquidacoesPagamento,
        ContasPagadorasPagamento,
        LiquidacoesRestosPagas,
        ContasPagadorasRestosAnulacao,
        LiquidacoesConsignacao,
        ContasConsignacao,
        LiquidacoesAnulacaoPagamento,
        ContasPagadorasAnulacao,
        LiquidacoesCancelamentoRestos,
        ProdutoDaAcao,
    };
    // The text of a per-record look-up for a variant (its flags as bits): built on its first record of the run and
    // kept to the run's end, so that each record sets and finds its prepared statement by the same text.
    template <typename Monta>
    QString SqlDoRegistro(ConsultaDoRegistro consulta, unsigned variante, const Monta &monta) const
    {
        const quint64 chave = (quint64(consulta) << 32) | variante;
        auto texto = m_sqlDoRegistro.constFind(chave);
        if (texto == m_sqlDoRegistro.cend())
            texto = m_sqlDoRegistro.insert(chave, monta());
        return *texto;
    }
    // A per-record look-up in parts: it reads one record's rows (its key bound to the record's values), or the rows
    // of every record of the file in one statement (its key joined to the keys of the file's statement).
    struct ConsultaPorChave
    {
        QString colunas;
        QString origem; // " FROM ..." and its joins
        QString antesDaChave; // the condition before the key; empty: none
        QStringList chave; // key columns ("V.PKEMP"), each compared to the parameter of its position
        QStringList parametros; // "PKEMP"
        QString aposChave; // the condition after the key; empty: none
        QString tabelaDoBanco; // the alias kept to the session's database number
        QString agrupamento; // GROUP BY list; empty: none
        int colunasAgrupadas = 0; // or the first columns grouped by their positions
        QString ordem; // ungrouped: the order of a record's rows beyond the key ("VA.RDB$DB_KEY")
        bool primeira = false; // a record reads its first row alone
        bool distinta = false; // SELECT DISTINCT
        // Further parts of the look-up after UNION ALL, of the same key and columns: a record's rows part by part.
        std::vector<ConsultaPorChave> uniao;
        // The look-up kept to the period by its own tables: "SELECT DISTINCT ..." of the keys of the period's rows
        // (one column per key column, in order), which hold every key of the file's records. Joined in place of
        // the file's statement, which then runs once.
        QString chavesDoPeriodo;

        QString doRegistro(core::Tdm &dm) const;
        // colunasDoArquivo: the columns of the file's statement that hold the key's values; an empty one, a key
        // column that the file's statement does not hold (the rows of every value are read). None: a look-up
        // kept to the period by its own condition (or its chavesDoPeriodo) reads every row of the period.
        QString doArquivo(core::Tdm &dm, const QString &sqlDoArquivo, const QStringList &colunasDoArquivo) const;
    };
    static void PorLiquidacaoDoValor(ConsultaPorChave &consulta, bool anulacao, const QString &natureza);
    // The withholdings of each liquidation of the file, with the revenue line's national source when asked.
    ConsultaPorChave ConsultaRetencoesDaLiquidacao(bool anulacao, bool comFonteStn) const;
    // The keys (commitment, number) of the liquidation rows dated in the period, and the keys of the commitment
    // rows dated in it: those of every liquidation or commitment file's records, for a look-up's chavesDoPeriodo.
    QString ChavesDasLiquidacoesDoPeriodo() const;
    // Of the rows that point to another commitment (annulments, cancellations) alone, when asked: reached by the
    // index of PKEMPA (sqldespesa::apontaOutroEmpenho).
    QString ChavesDosEmpenhosDoPeriodo(bool queApontamOutro = false) const;
    // The keys (PKEMP, NUMSUB) of the period's liquidations of restos a pagar, reached from the restos lines.
    QString ChavesDasLiquidacoesDeRestosDoPeriodo() const;
    // The rows of a look-up for the current record of the file, whose key values came from colunasDoArquivo of the
    // file's statement: on the file's first record the look-up reads the rows of every record at once. With eco, the
    // SQL view shows that statement once and, for each record, the look-up of the record alone with its values.
    LinhasPorChave::Linhas LinhasDoRegistro(ConsultaDoRegistro consulta, unsigned variante,
        const std::function<ConsultaPorChave()> &monta, const QStringList &colunasDoArquivo, const QStringList &valores,
        bool eco);
    void LeCliente();
    void LeParametros();
    void PreparaPeriodo();
    // Runs the writers of the period in the layout's order.
    virtual void ExecutaEscritores() = 0;
    void CriaTabelasStatus();

    // Writers, one per file, in the order of the run's table.
    void RemessaDotacao();
    void RemessaOrgao();
    void RemessaPrevisaoDeReceita();
    QString MontaSQLPrevisaoReceita(const QString &Tipo) const;
    void RemessaPrograma();
    void RemessaAcaoOrcamentaria();
    void RemessaUnidadeOrcamentaria();
    void RemessaPPAPrograma();
    void RemessaPPAProgramaIndicador();
    // Elements of one plan program and of one plan indicator of the current row of qryAux.
    void RegistroPPAPrograma();
    void RegistroPPAProgramaIndicador();
    void RemessaLiquidacaoEmpenhoAdiantamento();
    void RemessaAlteracaoOrcamentariaDespesa();
    void RemessaAlteracaoOrcamentariaReceita();
    QString MontaSQLAlteracaoReceita() const;
    void RemessaAnulacaoPagamentoDeEmpenho();
    void ContasPagadorasAnulacao(const QString &pkemp, const QString &liquidacao, const QString &ordem);
    void RemessaAnulacaoDeLiquidacaoDeEmpenho();
    void RemessaAnulacaoDeEmpenho();
    void RemessaBalancete();
    void RemessaContaBancaria();
    void RemessaConciliacaoBancaria();
    void RemessaDescentralizacaoOrcamentaria();
    void RemessaLiquidacaoEmpenhoDiaria();
    void RemessaLiquidacaoEmpenhoDocumentoDiverso();
    void RemessaEmpenho();
    void RemessaEmpenhoAtoJuridico();
    void RemessaEmpenhoInstrumentoPrevio();
    void RemessaLiquidacaoEmpenhoFolhaPagamento();
    void RemessaLiquidacaoDeEmpenho();
    void RemessaLiquidacaoEmpenhoNotaFiscal();
    void RemessaPagamentoDeEmpenho();
    void RemessaReceitaArrecadada();
    void RemessaRegularizacaoConciliacaoBancaria();
    void RemessaPagamentoRestosPagarAnulacao();
    void RemessaRestosPagarCancelamento();
    void RemessaRestosPagarCancelamentoAnulacao();
    void RemessaLiquidacaoRestosPagarAnulacao();
    void RemessaLiquidacaoRestosPagar();
    void RemessaLiquidacaoRestosPagarAdiantamento();
    void RemessaLiquidacaoRestosPagarDiaria();
    void RemessaLiquidacaoRestosPagarDocumentoDiverso();
    void RemessaLiquidacaoRestosPagarFolhaPagamento();
    void RemessaLiquidacaoRestosPagarNotaFiscal();
    void RemessaPagamentoRestosPagar();
    void RemessaPagamentoDeEmpenhoConsignacaoRetencao();
    void RemessaAnulacaoPagamentoDeEmpenhoConsignacaoRetencao();
    void RemessaPagamentoRestosPagarConsignacaoRetencao();
    void RemessaAnulacaoPagamentoRestosPagarConsignacaoRetencao();
    void RemessaInscricaoRestosPagar();

    QString MontaSQLReceitaArrecadada(const QString &Tipo) const;
    QString MontaSQLContaBancaria() const;
    // The bank movements' period: the run's, or in January from its second day (the first is the opening's).
    core::PeriodFilter periodoDoMovimento(bool janeiro) const;
    QString MontaSQLBalancete(const QString &Tipo, const QString &Parte) const;
    // The lists of a liquidation of restos a pagar (or of its annulment): the amount by the commitment's former
    // expense nature, and the withholdings of its discount rows of key -1 (nil when there is none).
    void BlocoSubElementosRestos(const VarianteLista &variante, const LiquidacaoDoRegistro &liquidacao);
    void BlocoRetencoesRestos(const VarianteLista &variante, const LiquidacaoDoRegistro &liquidacao);
    // The paying-account column: the full account number when the installation sends it, else the reduced one.
    QString ColunaContaPagadora() const;
    // The columns of a paying-account query before its amount (CONTA, BANCO, AGENCIA and, in 2026, the account
    // type), and how many they are.
    QString ColunasContaPagadora() const;
    int NumeroColunasContaPagadora() const;
    // A list of paying accounts, one item per visible row of the query: the record's number, value, bank, branch,
    // account and account type (nil when blank).
    void ListaContasPagadoras(const QString &lista, const QString &item, platform::db::Query &contas);
    void ListaContasPagadoras(const QString &lista, const QString &item, LinhasPorChave::Linhas &contas);
    template <typename Linhas> void ListaContasPagadorasDe(const QString &lista, const QString &item, Linhas &contas);
    void ContasPagadorasPagamento(const QString &pkemp, const QString &liquidacao, const QString &ordem, bool restos);
    // The treasurer's tax number of a payment record (element nil and reported when blank).
    void CpfTesoureiro(const QString &elemento, const QString &cpf, const QString &ordem);
    // The withholding files: per record the liquidations of its type and, per liquidation, the paying accounts of
    // its type (the type filter applies to the fetched rows).
    struct VarianteConsignacao
    {
        QString listaLiquidacoes;
        QString itemLiquidacao;
        QString numeroLiquidacao; // elements of the liquidation's number and year
        QString anoLiquidacao;
        QString listaContas;
        QString itemConta;
        bool restos = false; // liquidations and accounts tied by commitment number, restos lines only
        bool anulacao = false; // negative rows, written positive; every liquidation lists its accounts
    };
    void BlocoLiquidacoesConsignacao(const VarianteConsignacao &variante);
    void CredorConsignacao();
    QString SqlConsignacoesPagamento(bool restos) const;
    QString SqlConsignacoesAnulacao(bool restos) const;
    // The liquidations of restos a pagar that an order paid (or annulled), for the record's order.
    LinhasPorChave::Linhas LiquidacoesRestosPagas(bool anulacao, const QString &ordem);
    void LiquidacaoRestosPaga(const LinhasPorChave::Linhas &liquidacoes);
    void VerificaSaldoContaBancaria();

    IGeraArquivoXmlView &m_view;
    core::Tdm &m_dm;
    // The run's period (PreparaPeriodo), the first days of the year and of the exercise, and the last day of the
    // month before the period's in the exercise (none in January).
    core::PeriodFilter m_periodo { {}, {}, parametroInicioPeriodo, parametroFimPeriodo };
    QDate m_inicioAno;
    QDate m_inicioExercicio;
    QDate m_fimMesAnterior;
    // The run's dates by parameter name, as PreparaConsulta binds them.
    std::vector<std::pair<QString, QDate>> datasDoPeriodo() const;
    const Leiaute m_leiaute;
    const QixEncoding FEncodingUTF8 { QixEncoding::Kind::Utf8, false };
    std::unique_ptr<core::TdmdXmlForFiles> FDmXML;
    std::unique_ptr<platform::data::ClientDataSet> CdsParametros;
    std::unique_ptr<platform::db::Query> m_qryAux;
    std::unique_ptr<platform::db::Query> m_QryAux2;
    std::unique_ptr<platform::db::Query> m_QryAux3;
    std::unique_ptr<platform::db::Query> m_qrQuery;
    std::unique_ptr<platform::data::Dataset> m_mtbGerando;
    std::unique_ptr<platform::data::Dataset> m_mtbProgressGTodos;
    std::unique_ptr<platform::data::ClientDataSet> m_cdsXMLErros;
    // TIPO, ID and ERRO of the entries, so that a problem is entered once without searching the list.
    QSet<QString> m_chavesErros;
    // Files this run saved and whether it created the output folder: the clean-up touches nothing else.
    QSet<QString> m_arquivosDaExecucao;
    bool m_pastaCriada = false;
    bool m_waitWindowShown = false;
    QString m_clienteEmpenhoComposto;
    mutable QHash<quint64, QString> m_sqlDoRegistro; // emptied when a run starts
    QHash<quint64, ConsultaPorChave> m_consultasPorChave; // emptied when a run starts
    std::map<quint64, LinhasPorChave> m_linhasDoArquivo; // emptied when a file starts
    // The file the writer frame has just saved and its lines after the first, for its status.
    std::pair<QString, int> m_linhasGravadas;
    std::unique_ptr<platform::db::Query> m_qryConjunto;
};

} // namespace sigfis::xml
