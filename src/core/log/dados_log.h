#pragma once

#include "controlelogdb.h"

#include "core/intercept/firedac.h"
#include "core/text/akcriptografa.h"

#include "platform/data/dataset.h"
#include "platform/data/provider.h"

#include <QString>

namespace core {

// The application audit log: one LOG_DB row per record that a provider applies (who, what, which table, a text
// of the key and of every changed field), written on a connection of its own and committed at once, so that
// the row stays when the screen's own work is rolled back. When the database keeps its change log by triggers
// (TLOG_CADCLI) it writes nothing and only starts the database's session log.
class TdmLog
{
public:
    // DataModuleCreate: prepares the insert. The first module created is the program's dmLog().
    TdmLog();
    // DataModuleDestroy: disconnects BDLog.
    ~TdmLog();
    TdmLog(const TdmLog &) = delete;
    TdmLog &operator=(const TdmLog &) = delete;

    // The module's own connection to the exercise database (read committed, the installation's account).
    Intercept::FireDAC::TFDConnection BDLog { QStringLiteral("BDLog") };
    // On BDLog: the insert, the scratch look-ups and a search over LOG_DB.
    Intercept::FireDAC::TFDQuery sqlLog { QStringLiteral("sqlLog") };
    Intercept::FireDAC::TFDQuery sqlAux { QStringLiteral("sqlAux") };
    Intercept::FireDAC::TFDQuery cdsPesq { QStringLiteral("cdsPesq") };
    // On the central connection: the key columns of a table.
    Intercept::FireDAC::TFDQuery qrPK { QStringLiteral("qrPK") };
    Intercept::FireDAC::TFDQuery qrUnqIXU { QStringLiteral("qrUnqIXU") };
    TAkCriptografa Crip;

    QString CaminhoLOG() const { return FCaminhoLOG; }
    void setCaminhoLOG(const QString &valor) { FCaminhoLOG = valor; }
    Intercept::FireDAC::TFDConnection *ConexaoProjeto() const { return FCnxProjeto; }
    // Points the module's queries to that connection.
    void setConexaoProjeto(Intercept::FireDAC::TFDConnection *valor);

    bool logPorTriggers();
    void logEstruturaDB();
    platform::data::Value getUsuarioCPF(const QString &_Usuario, const QString &_CPF);
    void setUsuarioCPF(const QString &login, const QString &nome, const QString &cpf);
    QString FiltraDB(const QString &ALIAS, const QString &TPFILTRO) const;
    static QString GetEnvVarValue(const QString &VarName);
    // The folder of the user's "system.ini".
    static QString camIniUsr();

    // Writes the row of one record (the unit's GravaLogDB works through dmLog()).
    void gravaLogDB(const QString &usuario, const QString &cpf, const QString &tabela,
        const platform::data::FieldDefs &campos, const platform::data::Record &registro,
        platform::data::UpdateKind tipo);

    // Connection and search events.
    void BDLogBeforeConnect(Intercept::FireDAC::TFDConnection &conexao);
    void BDLogAfterConnect(Intercept::FireDAC::TFDConnection &conexao);
    void cdsPesqBeforeOpen();

private:
    QString FCaminhoLOG;
    Intercept::FireDAC::TFDConnection *FCnxProjeto = nullptr;
    ControleLogDB m_controle;
};

// The program's application audit-log module; nullptr when none exists.
TdmLog *dmLog();

// The entry of the central data module's provider event: one record of a provider's delta.
void RegistraLogDB(const QString &usuario, const QString &tabela, const platform::data::FieldDefs &campos,
    const platform::data::Record &registro, platform::data::UpdateKind tipo);
// Writes the row through dmLog(); nothing when it does not exist. Errors of the insert reach the caller.
void GravaLogDB(const QString &usuario, const QString &cpf, const QString &tabela, platform::data::UpdateKind tipo,
    const platform::data::FieldDefs &campos, const platform::data::Record &registro);

} // namespace core
