#pragma once

#include "core/intercept/firedac.h"
#include "core/intercept/tfdquery.h"

#include <QString>

#include <functional>
#include <memory>

namespace core {

// The session's view of the client record (table CADCLI) and of the database number in use. In the
// multi-database layout (script number 15344 and above) every table carries the database number in its column
// DB: FiltraDB gives the clause that keeps a query to the session's number, setContextoDB tells it to the
// database, and the client values, parameters and lock dates are those of that number.
class TCadCli
{
public:
    // Not owned: the session connection (dm.Conexao). DB -1 means no database number.
    TCadCli(Intercept::FireDAC::TFDConnection *Conexao, int DB);
    ~TCadCli();
    TCadCli(const TCadCli &) = delete;
    TCadCli &operator=(const TCadCli &) = delete;

    // Switches the session to another database number: tells the database and loads that client record.
    void refreshConnection(int DB);
    // Called after refreshConnection loaded the client record of another number, so that what was read for the
    // previous number (the central module's client record) is read again.
    std::function<void()> onDatabaseNumberChanged;
    // Tells the database behind Conexao the session's number (SET_CONTEXTO '_DB'); errors are ignored.
    void setContextoDB(platform::db::Connection *Conexao);

    int GetDB();
    bool GetEstruturaDB();
    // " DB = n " with the alias ("A.DB") and the keyword ("WHERE", "AND") in front, for appending to a
    // statement; empty without a database number.
    QString FiltraDB(const QString &ALIAS, const QString &TPFILTRO);

    // The system parameter of CONFIG_MIRU, replaced by the per-entity value of CONFIG_MIRU_EMPRESA for the
    // selected entity (EmpresaSelecionada) when the parameter is kept per entity. Empty when not connected or
    // unknown. Both tables are kept in memory until FECHA_CDS_PARAMETRO or the next load of the client record.
    QString RETORNA_PARAMETRO(const QString &MODULO, const QString &PARAMETRO);
    void FECHA_CDS_PARAMETRO();

    // Any column of the client record as text, and a write of one column (an empty value stores NULL). The
    // column names come from the program.
    QString GetCampo(const QString &campo);
    void SetCampo(const QString &campo, const QString &valor);

    // Values of the client record, loaded for the current number.
    QString Exercicio() const { return FExercicio; }
    QString Estado() const { return FEstado; }
    QString CNPJ() const { return FCNPJ; }
    QString CLNT1() const { return FCLNT1; }
    QString CIDADE() const { return FCidade; }
    QString ENDERECO() const { return FENDERECO; }
    QString Cidade_IBGE() const { return FCidade_IBGE; }
    int CICLO_PPA() const { return FCicloPPA; }
    bool SEMXML() const { return FSEMXML; }
    bool CARREGAXML() const { return FCarregaXML; }
    bool CONTROLE_RESERVA() const { return FCONTROLE_RESERVA; }
    bool PCASP() const { return FPCASP; }
    bool GeraOrdemCreditoAutomatico() const { return FOrdcre; }
    int DB() { return GetDB(); }
    bool EstruturaDB() { return GetEstruturaDB(); }
    int NROSCRIPT() const { return vNROSCRIPT; }
    Intercept::FireDAC::TFDConnection *GetConnection() const { return FConexao; }

    // Read from the database on each call; empty (false) when not connected.
    QString Empresa();
    QString EmpresaTipo();
    QString CHAVE();
    bool Implantado();
    QString LeiPPAInicial();
    QString LeiLDOInicial();
    QString LeiLOAInicial();
    QString PKLeiPPAInicial();
    QString PKLeiLDOInicial();

    // Lock dates as dd/mm/yyyy; kept after the first read.
    QString TRAVA();
    void setTRAVA(const QString &valor);
    QString TRAVADIARIO();
    void setTRAVADIARIO(const QString &valor);

private:
    bool connected() const;
    void carregaCliente();
    void atualizaColunas();
    void abreParametros();
    // First row's first column of a statement on the scratch query, as text; empty without a row.
    QString primeiroValor(const QString &sql);
    QString leiInicial(const QString &tipoLei, const QString &coluna);
    QString leTrava(QString &guardada, const QString &coluna);
    void gravaTrava(QString &guardada, const QString &coluna, const QString &valor);

    Intercept::FireDAC::TFDConnection *FConexao;
    int FDB;
    int vNROSCRIPT = -1;
    bool FEstruturaDB = false;
    bool FAtualizado = false;
    std::unique_ptr<Intercept::TFDQuery::TFDQuery> FQuery;
    std::unique_ptr<Intercept::TFDQuery::TFDQuery> FQryAux;
    std::unique_ptr<Intercept::TFDQuery::TFDQuery> FCdsConfig_MIRU;
    std::unique_ptr<Intercept::TFDQuery::TFDQuery> FCdsConfig_MIRU_Empresa;
    bool FParametrosPorEmpresa = false;

    QString FExercicio;
    QString FEstado;
    QString FCNPJ;
    QString FCLNT1;
    QString FCidade;
    QString FENDERECO;
    QString FCidade_IBGE;
    int FCicloPPA = 0;
    bool FSEMXML = false;
    bool FCarregaXML = false;
    bool FCONTROLE_RESERVA = false;
    bool FPCASP = false;
    bool FOrdcre = false;
    QString FTRAVA;
    QString FTRAVADIARIO;
};

} // namespace core
