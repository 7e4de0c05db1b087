#pragma once

#include "core/intercept/firedac.h"
#include "core/intercept/tclientdataset.h"
#include "core/intercept/tfdquery.h"
#include "platform/db/error.h"
#include "platform/db/queryprovider.h"
#include "platform/db/transaction.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace validation {

namespace seeding {
class SeedingRun;
}

// The National Treasury fund-source codes of an exercise, quoted and separated by commas for an SQL IN (...);
// empty before 2019. The same lists decide VALIDA_FONTESTN.
QString listaFonteStn(int exercicio);

// The installation's setting naming the one municipal body of MG (by its CNPJ) whose revenue links and fund-source
// codes follow rules of their own up to 2017; empty: no such body.
QString cnpjCamaraEspecialMG();

// The court-code rules of one accounting database (and one database number): validators and look-ups by state and
// exercise, and diagnostics of the database. Created on an owner, which holds the fixed names of its scratch
// components while it lives; used from one thread.
class TVerificacoesCadastro
{
public:
    // Opens the exercise's database (StrConn) and reads the client record. _DB negative: the single-database
    // layout, which must hold one client.
    TVerificacoesCadastro(QObject &AOwner, const QString &CodEmpresa, const QString &StrConn,
        const QString &StrConnPCASP, bool UtilizaPlanoPadrao, int _DB);
    ~TVerificacoesCadastro();
    TVerificacoesCadastro(const TVerificacoesCadastro &) = delete;
    TVerificacoesCadastro &operator=(const TVerificacoesCadastro &) = delete;

    // Runs after every connection of Conexao: the database number to the session, the change log off.
    void afterconection();
    void FechaConexoes();
    QString Erros() const { return VErros; }
    // The exercise's connection (its bounds on a server's answer, for instance).
    Intercept::FireDAC::TFDConnection &conexao() { return Conexao; }

    // Extra-budget fund sources (SP from 2021).
    bool Existe_Fonte_Extra();
    bool Obriga_fonte_extra_kavo();
    QString Retorna_Fonte_Extra(const QString &AtpFonte);
    bool Fonte_Extra_Valida(const QString &AtpFonte, const QString &AFonte);
    bool Valida_Fonte_Extra(const QString &Foninduso, const QString &FONGRUPO, const QString &Foncodigo,
        const QString &FONRO, const QString &VINGRUPO, const QString &VINCODIGO, const QString &TipoValidacao,
        QString &MsgErro);
    bool Valida_Fonte_Orcam(const QString &Foninduso, const QString &FONGRUPO, const QString &Foncodigo,
        const QString &FONRO, const QString &VINGRUPO, const QString &VINCODIGO, const QString &TipoValidacao,
        QString &MsgErro);

    // National Treasury sources and complements.
    bool VALIDA_FONTESTN(const QString &F);
    bool VALIDA_COMPL_FONTESTN(const QString &F);
    QString RETORNA_FONTE_STN(const QString &FONTE_STN);
    QString RETORNA_FONTE_STN_KAVO(const QString &FONIDUSO, const QString &FONGRUPO, const QString &FONCODIGO,
        const QString &FONRO, const QString &FONTE_STN);
    QString RETORNA_COMPL_STN_KAVO(const QString &FONCODIGO, const QString &FONRO, const QString &COMPLEMENTO_STN);
    QString RETORNA_LISTA_FONTE_STN();

    // Fund-source compositions (MA).
    QStringList Composicoes(const QString &UF);
    QString Composicao_valida_string(const QString &Desdobro);
    bool Composicao_valida(QString &Foniduso, QString &FONGRUPO, QString &Foncodigo, QString &FONRO);
    bool VALIDA_VINGRUPO(const QString &VINGRUPO);

    // Application codes.
    bool VALIDA_APLICACAO(const QString &VINGRUPO, const QString &VINCODIGO, bool INVALIDAVINCODIGOZERO);

    // SAGRES rules of PI.
    bool VALIDA_COMPL_FONTE_SAGRES_PI(
        const QString &FONGRUPO, const QString &FONRO, QString &MSG, const QString &TIPO_ENTIDADE);
    bool VALIDA_VINGRUPO_SAGRES_PI(const QString &FONGRUPO, const QString &VINGRUPO, QString &MSG);

    // Revenue-to-source links (MG, GO) and the SICOM maps of MG.
    QString RetornaFoniduso_SICOMMG(const QString &VINGRUPO);
    QString RetornaFongrupo_SICOMMG(const QString &VINGRUPO);
    QString RetornaFiltroVincReceita(
        const QString &Codre, const QString &CampoSQL, const QString &CampoFonteRetorno, const QStringList *Filtros);
    bool ValidaVinculoReceitaFonte(
        const QString &Codre, const QString &Fonte, const QString &CampoFonteRetorno, const QStringList *Filtros);
    QString MontaFiltroVinculoReceitaFonte(
        const QString &CampoSQL, const QString &Codre, const QString &CampoFonteRetorno, const QStringList *Filtros);
    bool UtilizaVinculoReceitaFonte();
    bool Verifica_CamaraEspecialMG();

    // Municipality coordinates.
    QString GetIntervaloLatitude(const QString &CodCidade_IBGE);
    QString GetIntervaloLongitude(const QString &CodCidade_IBGE);
    bool LatitudePermitida(const QString &CodCidade_IBGE, const QString &Latitude);
    bool LongitudePermitida(const QString &CodCidade_IBGE, const QString &Longitude);

    // Fund-source components, functions and subfunctions, application-code groups, OCA areas.
    bool VALIDA_IDUSO_FR(const QString &X);
    bool VALIDA_GRUPO_FR(const QString &X);
    bool VALIDA_CODIGO_FR(const QString &X);
    bool VALIDA_FONRO_FR(const QString &X);
    bool VALIDA_FUNCAO(const QString &X);
    bool VALIDA_SUBFUNCAO(const QString &X, const QString &ANO);
    bool VALIDA_FUNCAOSUBFUNCAO(const QString &F, const QString &S);
    bool VERIFICA_GRUPO_VINCULO(const QString &X);
    QStringList CarregaComboarea_OCA(
        const QString &Funcao, const QString &SubFuncao, const QString &Tp, bool LimpaCampos);
    QStringList CarregaComboSubArea_OCA(const QString &Area, const QString &Tp, bool LimpaCampos);

    // Diagnostics of the database.
    bool VERIFICA_SE_ATUALIZA_PLANO();
    QStringList VERIFICACOES_COM_ERRO();
    QStringList VERIFICACOES_DESCON_DETALHE();

    // Seeding of the reference tables: the fund-source and application-code tables of the state and exercise (the
    // Treasury sources first), the Treasury sources alone, the sustainable-development goals and targets.
    void ATUALIZA_FONTES();
    void ATUALIZA_FONTE_STN();
    void ATUALIZA_OBJETIVO_META_ODS();

    // The client record as read by the constructor.
    QString exercicioTexto() const { return Mexer; }
    QString estado() const { return UF; }

private:
    friend class seeding::SeedingRun;

    // Starts reserva holding the lock that keeps two runs of the seeding apart; false (reported) when another run
    // holds it.
    bool reservaAtualizacao(platform::db::Transaction &reserva);
    void reportaReservaRecusada(const platform::db::Error &erro);

    // Claims the fixed name of a scratch component on the owner while the object lives.
    class ComponentName
    {
    public:
        ComponentName(QObject &owner, const QString &name);
        ~ComponentName();
        ComponentName(const ComponentName &) = delete;
        ComponentName &operator=(const ComponentName &) = delete;

    private:
        QObject *m_marker = nullptr;
    };

    // A client dataset over a provider over a query (the scratch triples).
    struct ScratchChain
    {
        ScratchChain(QObject &owner, const QString &queryName, const QString &providerName, const QString &datasetName,
            Intercept::FireDAC::TFDConnection &connection);
        ComponentName queryName;
        ComponentName providerName;
        ComponentName datasetName;
        Intercept::TFDQuery::TFDQuery query;
        platform::db::QueryProvider provider { query };
        Intercept::Tclientdataset::TClientDataSet dataset;
    };

    QString FiltraDB(const QString &Alias, const QString &TpFiltro) const;
    QString LeParametro(const QString &Modulo, const QString &Parametro);
    // The exercise as a number (strict conversion: a non-numeric exercise raises).
    int exercicio() const;
    // Runs Qrx on `sql` (closed first); whether a row came back.
    bool qrxEncontra(const QString &sql);
    // Opens a scratch client dataset on a statement, with its filter and index cleared.
    static void abre(
        platform::data::ClientDataSet &dados, const QString &sql, const platform::db::Parameters &parametros = {});
    // Runs a statement on Conexao, committed at once.
    void executa(const QString &sql, const platform::db::Parameters &parametros);
    void configuraConexao(Intercept::FireDAC::TFDConnection &connection, const QString &database) const;
    bool intervaloPermitido(const QString &codigo, const QString &coordenada, bool latitude);
    QString intervalo(const QString &codigo, bool latitude);
    QString prefixoVinculoReceita(const QString &digitos);
    QString orientacaoDivergencia(const QString &ficha, const QString &fichaExtra);
    // The steps of VERIFICACOES_DESCON_DETALHE.
    // The rows a statement finds, under their heading; nothing when it finds none.
    void listFound(QStringList &lista, const QString &sql, const QStringList &cabecalho,
        const std::function<QString(platform::data::Dataset &)> &linha);
    // Extra accounts with an empty source part whose allocation in `tabela` (alias, column prefix) has it.
    QString extrasWithEmptySource(const QString &tabela, const QString &alias, const QString &prefixo) const;
    // The empty source parts of the extra accounts Qrx holds, from the allocation's columns of `prefixo`.
    void fillExtrasSources(const QString &prefixo);
    // The revenue or expense allocations' empty sources and links, then their divergences from the extra accounts.
    void checkAllocations(QStringList &lista, bool receita, bool alinhaFonro);
    void alignAllocationsFonro(const QString &tabela, bool receita);
    void listDivergencesFromExtras(QStringList &lista, const QString &tabela, bool receita);
    void listEmptyTreasurySources(QStringList &lista);
    QString lePametroSemCache(const QString &Modulo, const QString &Parametro);
    // The steps of VERIFICACOES_COM_ERRO, in its order; each adds its block when the database has such rows.
    void dotacoesNegativas(QStringList &lista, platform::data::ClientDataSet &dados);
    void empenhosComSaldosInconsistentes(QStringList &lista, platform::data::ClientDataSet &dados);
    void lancamentosForaDoExercicio(QStringList &lista, platform::data::ClientDataSet &dados);
    void empenhosExtraComFichaOrcamentaria(QStringList &lista, platform::data::ClientDataSet &dados);
    void ordensPagasSemEmpenhos(QStringList &lista, platform::data::ClientDataSet &dados);
    void variacaoReceitaDivergente(QStringList &lista, platform::data::ClientDataSet &dados);
    void categoriaInvalidaAudesp(QStringList &lista, platform::data::ClientDataSet &dados);
    void retencoesSemParcela(QStringList &lista, platform::data::ClientDataSet &dados);
    void corrigeEmpenhosExtras(QStringList &lista);
    // What the server holds of an extra-commitment correction whose commit it did not confirm.
    enum class Desfecho { Gravada, NaoGravada, Incerto };
    Desfecho desfechoDaCorrecaoIncerta(const QString &filtroCadcli);
    void divergenciasModulosRR(QStringList &lista);

    // The upserts of the fund-source seeding, on CDSAUX; failures go to VErros.
    void GRAVA_FONINDUSO(const QString &Foninduso, const QString &Descricao);
    void GRAVA_FONGRUPO(const QString &Fongrupo, const QString &Fontipo, const QString &Descricao);
    void GRAVA_FONCODIGO(
        const QString &Foncodigo, const QString &Tipo, const QString &Descricao, const QString &Vinculado);
    void GRAVA_FONRO(const QString &Fonro, const QString &Descricao);
    void GRAVA_VINGRUPO(const QString &Vingrupo, const QString &NomeGrupo, const QString &NomeCodigo,
        const QString &Vincodigo, const QString &Detalhamento);
    void GRAVA_VINCODIGO(const QString &Vingrupo, const QString &Vincodigo, const QString &Nome);
    void GRAVA_FONTE_STN(const QString &Codigo, const QString &Nome, const QString &Funcao);
    void GRAVA_OBJETIVO_ODS(const QString &Objetivo, const QString &Nome);
    void GRAVA_META_ODS(const QString &Meta, const QString &PkObjetivo, const QString &Nome);
    // Finds the row of `campo` = `chave` in CDSAUX and puts it into edit, or appends one with a provisional key
    // (empty `chavePrimaria`: none).
    void editaOuInclui(const QString &campo, const platform::data::Value &chave, const QString &chavePrimaria);
    // A provisional primary key (pk_<TABLE>) that no stored row holds.
    qint64 chaveLivre(const QString &chavePrimaria);
    // Posts the row of CDSAUX and applies it at once; a refused row cancels every pending change.
    void gravaLinha();
    // Runs one row write; an exception becomes "Erro :" and its message in VErros.
    void protegido(const std::function<void()> &escrita);

    QObject &_Owner;
    Intercept::FireDAC::TFDConnection Conexao;
    Intercept::FireDAC::TFDConnection ConexaoPCASP;
    Intercept::FireDAC::TFDConnection ConexaoAnt;
    std::unique_ptr<Intercept::TFDQuery::TFDQuery> Qra;
    std::unique_ptr<Intercept::TFDQuery::TFDQuery> Qrx;
    std::unique_ptr<ComponentName> qrxGravaName;
    std::unique_ptr<Intercept::TFDQuery::TFDQuery> QrxGrava;
    std::unique_ptr<ScratchChain> aux;
    std::unique_ptr<ScratchChain> verifica;
    std::unique_ptr<ScratchChain> ant;

    QString Empresa;
    QString Mexer;
    QString UF;
    QString CGC;
    QString CORR_EXTRA;
    QString PCASP;
    QString VErros;
    int FDB = -1;
    bool VUtilizaPlanoPadrao = false;
    QString _PARAMETRO_CONTROLE_EXTRA;
};

} // namespace validation
