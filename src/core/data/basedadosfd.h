#pragma once

#include "core/intercept/firedac.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace core {

class Tdm;

// The client record as the FireDAC data module keeps it.
struct TCliente
{
    QString CGC;
    QString CLNT1;
    QString CLNT2;
    QString CLNT3;
    QString CID;
    QString ENDERE;
    QString MEXER;
    int EMPRESA = 0;
    int NROSCRIPT = 0;
};

// The FireDAC data module: a second database session on the exercise database (FDCnx, used by the generators
// and the plan import), the previous exercise's (FDCnxAnt) and the reference database (FDCnxKavoPcasp), with
// save services over them.
class TDmFD
{
public:
    using Queries = QList<Intercept::FireDAC::TFDQuery *>;

    // The central data module gives the database of each connection.
    explicit TDmFD(Tdm &dm);
    ~TDmFD();
    TDmFD(const TDmFD &) = delete;
    TDmFD &operator=(const TDmFD &) = delete;

    Intercept::FireDAC::TFDConnection FDCnx { QStringLiteral("FDCnx") };
    Intercept::FireDAC::TFDConnection FDCnxAnt { QStringLiteral("FDCnxAnt") };
    Intercept::FireDAC::TFDConnection FDCnxKavoPcasp { QStringLiteral("FDCnxKavoPcasp") };

    Intercept::FireDAC::TFDQuery QRATUALIZA { QStringLiteral("QRATUALIZA") };
    Intercept::FireDAC::TFDQuery qryAux { QStringLiteral("qryAux") };
    Intercept::FireDAC::TFDQuery cdsLogo { QStringLiteral("cdsLogo") };
    Intercept::FireDAC::TFDQuery cdsCliente { QStringLiteral("cdsCliente") };
    Intercept::FireDAC::TFDQuery cdsEmpresa { QStringLiteral("cdsEmpresa") };
    Intercept::FireDAC::TFDQuery FDQryTabEmpresaCadCli_consulta { QStringLiteral("FDQryTabEmpresaCadCli_consulta") };

    const TCliente &Cliente() const { return FCliente; }

    bool AbreConexaoAnoAnterior(const QString &AnoANT, const QString &PathAnoANT, bool MostraMSG);

    // Several queries in one transaction on Conexao: true when every change was applied and committed; false,
    // with every query's changes cancelled and nothing written, when rows failed (at most ApplyUpdates row
    // errors tolerated per query; -1 no limit). Other errors are raised with a location header. A commit whose
    // answer was lost raises GravacaoIncerta, also when silent: the changes are taken as sent and read again.
    bool SalvarQuery(Intercept::FireDAC::TFDConnection &Conexao, const Queries &Querys, int ApplyUpdates);
    // One query on its connection; errors are raised, or give false when pSilent (a lost commit's answer as above).
    bool SalvarQuery(Intercept::FireDAC::TFDQuery &pQuery, int pApplyUpdates, bool pSilent);
    // Each query saved on its own, in order; stops at the first failure.
    bool SalvarQuery(const Queries &pQuerys, int pApplyUpdates, bool pSilent);
    // All queries in one dedicated transaction on the first query's connection, all or nothing.
    bool SalvarFDQuery(const Queries &pQuerys, bool pSilent);
    // Runs one statement on a connection of its own, committed; a failed statement is rolled back and raised.
    void ExecDireto(const QString &Comando, bool gLog);
    // A query of the program's class on FDCnx with cached updates; owned by the caller.
    std::unique_ptr<Intercept::FireDAC::TFDQuery> CriaFDQuery();
    void AtualizaCliente();
    // VALOR of the one CONFIG_MIRU row of that module and parameter (names without regard to case); pPadrao
    // when there is none or more than one.
    QString BuscaParametro(const QString &pModulo, const QString &pParametro, const QString &pPadrao);
    // pTo becomes a copy of pFrom: its fields (calculated ones as data) and rows. False on any error.
    bool CopyData(platform::data::Dataset &pFrom, platform::data::Dataset &pTo);

    // Connection events.
    void FDCnxBeforeConnect(Intercept::FireDAC::TFDConnection &connection);
    void FDCnxAfterConnect(Intercept::FireDAC::TFDConnection &connection);
    void FDCnxAntBeforeConnect(Intercept::FireDAC::TFDConnection &connection);
    void FDCnxAntAfterConnect(Intercept::FireDAC::TFDConnection &connection);
    void FDCnxKavoPcaspBeforeConnect(Intercept::FireDAC::TFDConnection &connection);

private:
    // The query's statement is built by sql, with the session's database-number clause, on every open.
    void filtraPorBase(Intercept::FireDAC::TFDQuery &query, std::function<QString()> sql);
    void informaSessao(Intercept::FireDAC::TFDConnection &connection);
    static void aplicaParametros(Intercept::FireDAC::TFDConnection &connection, const QString &database);

    Tdm &m_dm;
    TCliente FCliente;
};

// The exercise database as "server:folderARQyyyy<sep>MIRUyyyy.FDB" from section MIRU of MIRU.INI, yearsBack
// years before Ano; the separator is "/" for a LINUX server. Throws std::invalid_argument for a year that is not
// a whole number.
QString bancoExercicioDoIni(int yearsBack);

} // namespace core
