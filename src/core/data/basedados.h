#pragma once

#include "cadcli.h"
#include "sessao.h"

#include "core/intercept/firedac.h"
#include "core/intercept/tclientdataset.h"
#include "core/text/akcriptografa.h"
#include "platform/db/queryprovider.h"

#include "platform/data/provider.h"

#include <QString>
#include <QStringList>

#include <memory>

class QObject;

namespace validation {
class TVerificacoesCadastro;
}

namespace core {

// The central data module: the connection to the exercise database and the session context, the previous
// exercise's and the reference database opened on first use, and the shared scratch queries.
class Tdm
{
public:
    // Builds the connections and queries; DataModuleCreate connects the exercise database.
    Tdm();
    ~Tdm();
    Tdm(const Tdm &) = delete;
    Tdm &operator=(const Tdm &) = delete;

    // Opens QrCliente (connecting Conexao, which ends the program when the exercise database cannot be opened),
    // creates the session context, names the court code-table files.
    void DataModuleCreate();

    // Connections.
    Intercept::FireDAC::TFDConnection Conexao { QStringLiteral("Conexao") };
    Intercept::FireDAC::TFDConnection ConexaoAnt { QStringLiteral("ConexaoAnt") };
    Intercept::FireDAC::TFDConnection ConexaoPCASP { QStringLiteral("ConexaoPCASP") };

    // Datasets on Conexao unless said otherwise.
    // The session's client record (its database number when there is one).
    Intercept::FireDAC::TFDQuery QrCliente { QStringLiteral("QrCliente") };
    Intercept::FireDAC::TFDQuery QrCliente2 { QStringLiteral("QrCliente2") };
    Intercept::FireDAC::TFDQuery QrEntidade { QStringLiteral("QrEntidade") };
    Intercept::FireDAC::TFDQuery SQL { QStringLiteral("SQL") };
    Intercept::FireDAC::TFDQuery SQLConfig_MIRU { QStringLiteral("SQLConfig_MIRU") };
    Intercept::FireDAC::TFDQuery QrAtualiza { QStringLiteral("QrAtualiza") };
    Intercept::FireDAC::TFDQuery CdsAux { QStringLiteral("CdsAux") };
    Intercept::FireDAC::TFDQuery qrAUXTEMP { QStringLiteral("qrAUXTEMP") };
    Intercept::FireDAC::TFDQuery QRAUX4 { QStringLiteral("QRAUX4") };
    Intercept::FireDAC::TFDQuery CdsAuxiliar { QStringLiteral("CdsAuxiliar") };
    Intercept::FireDAC::TFDQuery CdsAuxiliar1 { QStringLiteral("CdsAuxiliar1") };
    Intercept::FireDAC::TFDQuery CdsAuxiliar2 { QStringLiteral("CdsAuxiliar2") };
    Intercept::FireDAC::TFDQuery CdsAuxiliar3 { QStringLiteral("CdsAuxiliar3") };
    Intercept::FireDAC::TFDQuery CdsAuxiliar4 { QStringLiteral("CdsAuxiliar4") };
    // INSERT into LOG from the parameters USUARIO, DATA, HORA, ACAO, TIPO, CODIGO (see InsereLog).
    Intercept::FireDAC::TFDQuery QRLOG { QStringLiteral("QRLOG") };
    // On ConexaoPCASP.
    Intercept::FireDAC::TFDQuery CdsPCasp { QStringLiteral("CdsPCasp") };

    // Client datasets over providers; those of multi-database tables read the session's number's rows.
    // The client record.
    Intercept::FireDAC::TFDQuery SqlCli { QStringLiteral("SqlCli") };
    platform::db::QueryProvider DspCli { SqlCli };
    Intercept::Tclientdataset::TClientDataSet CdsCli { QStringLiteral("CdsCli") };
    // The client record with its entity's name (ENTIDADENOME), address and district, for report headers.
    Intercept::FireDAC::TFDQuery SQLDataSet1 { QStringLiteral("SQLDataSet1") };
    platform::db::QueryProvider dspcliente { SQLDataSet1 };
    Intercept::Tclientdataset::TClientDataSet cdscliente { QStringLiteral("cdscliente") };
    // The entity of parameter EMPRESA.
    Intercept::FireDAC::TFDQuery SqlEmpresa { QStringLiteral("SqlEmpresa") };
    platform::db::QueryProvider DspEmpresa { SqlEmpresa };
    Intercept::Tclientdataset::TClientDataSet CdsEmpresa { QStringLiteral("CdsEmpresa") };
    // The responsible person of parameters EMPRESA and CODIGO; written back by key only.
    Intercept::FireDAC::TFDQuery QrResponsavel { QStringLiteral("QrResponsavel") };
    platform::db::QueryProvider DspResponsavel { QrResponsavel };
    Intercept::Tclientdataset::TClientDataSet CdsResponsavel { QStringLiteral("CdsResponsavel") };
    // Scratch pairs: the caller sets the command text and opens them.
    Intercept::FireDAC::TFDQuery QrAux2 { QStringLiteral("QrAux2") };
    platform::db::QueryProvider DspAux2 { QrAux2 };
    Intercept::Tclientdataset::TClientDataSet CdsAux2 { QStringLiteral("CdsAux2") };
    Intercept::FireDAC::TFDQuery QrAux3 { QStringLiteral("QrAux3") };
    platform::db::QueryProvider DspAux3 { QrAux3 };
    Intercept::Tclientdataset::TClientDataSet CdsAux3 { QStringLiteral("CdsAux3") };
    // The entity logos of report headers.
    Intercept::FireDAC::TFDQuery QrLogo { QStringLiteral("QrLogo") };
    platform::db::QueryProvider DspLogo { QrLogo };
    Intercept::Tclientdataset::TClientDataSet CdsLogo { QStringLiteral("CdsLogo") };
    // Court code tables loaded from their files; no provider.
    Intercept::Tclientdataset::TClientDataSet CdsXML { QStringLiteral("CdsXML") };

    // Enciphers the session user's code with the installation's cipher key.
    TAkCriptografa Crip;

    // Owned session context; exists from DataModuleCreate on.
    TCadCli *CadCli = nullptr;
    bool AbreDesenv = false;
    bool GravaLOG = true;
    QString DMExercicio;
    QString ArqConfPlanoXML;
    QString ArqPlanoPadraoXML;
    QString ArqPlanoXML;
    QString ArqEspRecXML;
    QString ArqEspDesXML;
    QString ArqFontRecXML;
    // The Firebird client library the reference connection checks for; by default the one the program uses
    // (see bibliotecaClienteFirebird).
    QString BibliotecaCliente;

    // The parameter of CONFIG_MIRU (trimmed; empty when there is none), of the session's database number.
    QString RETORNA_PARAMETRO(const QString &MODULO, const QString &PARAMETRO);
    // Points ConexaoAnt to the database of an earlier exercise (PathAnoANT: years back, empty for one) when it
    // can be opened; otherwise false, with a message when MostraMSG.
    bool AbreConexaoAnoAnterior(const QString &AnoANT, const QString &PathAnoANT, bool MostraMSG);
    // Whether the database of the exercise AAno (one to five years back) can be opened; disconnects ConexaoAnt.
    bool VerificaBaseAnterior(const QString &AAno);

    // Services of the report and registration screens.
    // "NOME", "ENDERECO" or "CNPJ" of the entity: its own when its MNOME is 'T', else the client record's;
    // empty for another Campo. Consecutive calls for one entity read the database once.
    QString Retorna_Entidade(const QString &Campo, int Entidade);
    // "(Campo=1 OR Campo=3)" over the entities of the group (Campo empty or ending with "." gives
    // Campo + "EMPRESA"); empty when the group has none. Grupo must be a whole number.
    QString MontaFiltroGrupo(const QString &Campo, const QString &Grupo);
    // Whether the user may see every entity (design mode and the user MASTER always).
    bool permissaoConsolidado();
    // The entities (EMPRESA) the user may see.
    QStringList entidadesPermitidas();
    // The entity groups all of whose entities the user may see.
    QStringList grupoEntPermitidas();
    // Audits the change of the current record of _DataSet to _Tabela.
    void Contas_Log(const QString &_Usuario, const QString &_Tabela, platform::data::Dataset &_DataSet,
        platform::data::UpdateKind _UpdateKind);
    bool VerificaEstadoSP();
    bool VerificaEstadoMT();
    // Empties the form's caption.
    static void CaptionForm(QObject *NameForm);
    // The validation-library object of the module: the program never creates one.
    validation::TVerificacoesCadastro *getVerCadastros() const { return nullptr; }
    // True (after a message) when the entity's diary is locked at or after month MES.
    bool TRAVA_ENTIDADE(const QString &EMPRESA, const QString &MES, const QString &MEXER);
    // The entity's diary lock (TABEMPRESA.TRAVADIARIO, session database) as the last day it closes; an invalid date
    // when the entity has none. Every reader of the lock goes through it (see DataDaTravaDiario).
    QDate TravaDiarioEntidade(const QString &EMPRESA);
    // The lock as stored, in either of its two forms: a date, or the number of the last closed month ("03": that
    // month's last day of the exercise). "00", blank, null and dates before 1900 are no lock.
    static QDate DataDaTravaDiario(const platform::data::Value &TRAVADIARIO, int Exercicio);
    // Whether month MES of the exercise (0: the opening, 1 January) has days closed by a lock up to Trava.
    static bool MesTravadoNoDiario(const QDate &Trava, int MES, int Exercicio);
    // Budget consistency check for the São Paulo court's AUDESP codes (SP clients from 2006 on, else false):
    // writes the inconsistencies found to "ERAUDESP.TXT" in the data folder and returns whether there was any.
    // Renames the project/activity 9999 to 0999 when 0999 is free. A failure is written to the file, shown, and
    // counts as an inconsistency.
    bool LOA_VERIFICACAO_INICIAL();
    // The document store of XMLFORFILES (see TdmdXmlForFiles).
    void SAVE_XML_DB(platform::data::ClientDataSet &CDS, const QString &Arquivo);
    void SAVE_XML_DB_VAZIO(platform::data::ClientDataSet &CDS, const QString &Arquivo);
    void LOAD_XML_DB(platform::data::ClientDataSet &CDS, const QString &Arquivo, bool MUDA_CONEXAO);
    bool XML_DB_EXISTE(const QString &Arquivo);
    bool XML_DB_DELETE(const QString &Arquivo);
    // Writes XML lines to Arquivo (Windows-1252, CR LF) with the declaration's encoding ISO-8859-1, without empty
    // default namespaces and with decimal points.
    static void SALVA_ARQUIVO(const QStringList &XML, const QString &Arquivo, const QString &TIPOARQUIVO);

    // Connection events.
    void ConexaoBeforeConnect(Intercept::FireDAC::TFDConnection &connection);
    void ConexaoAntBeforeConnect(Intercept::FireDAC::TFDConnection &connection);
    void ConexaoAntAfterConnect(Intercept::FireDAC::TFDConnection &connection);
    void ConexaoPCASPBeforeConnect(Intercept::FireDAC::TFDConnection &connection);

private:
    // DMExercicio and ExercicioAtual from the session's client record.
    void leExercicio();
    // After a switch of the session's database number: the client record and exercise of the new number.
    void leClienteDaSessao();
    void criaArquivoPlano();
    void CdsResponsavelNewRecord();
    platform::data::ReconcileAction CdsResponsavelReconcileError(const platform::data::ApplyError &erro);
    // The user's entity rights (design mode and MASTER see everything).
    bool semLimiteDeEntidades() const;
    QString codigoUsuarioCifrado();
    // Sets the statement of a client dataset's query on each open: base + the session's number's clause.
    void filtraPorBase(Intercept::Tclientdataset::TClientDataSet &cds, Intercept::FireDAC::TFDQuery &query,
        platform::db::QueryProvider &provider, const QString &base, const QString &alias, const QString &keyword);

    std::unique_ptr<TCadCli> m_cadCli;
    // The central and reference connections were open once: a later connect is a renewal after an outage, whose
    // failure is a lost connection the program survives, not a missing database.
    bool m_conexaoAberta = false;
    bool m_conexaoPCASPAberta = false;
};

// Connection parameters shared by the program's connections: driver, character set, dialect and the
// installation's database account (never shown).
void aplicaParametrosConexao(Intercept::FireDAC::TFDConnection &connection, const QString &database);

// The Firebird client library of the program: the libfbclient beside the program when there is one, else the
// system's.
QString bibliotecaClienteFirebird();
// Whether a client library can be loaded.
bool bibliotecaClienteDisponivel(const QString &biblioteca);

} // namespace core
