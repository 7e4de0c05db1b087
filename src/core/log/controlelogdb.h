#pragma once

#include "core/intercept/firedac.h"

#include "platform/data/value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace core {

// What the two audit-log data modules share: the test for the database's own change log, the remembered user
// and CPF, and the insert into LOG_DB. Each module keeps one.
class ControleLogDB
{
public:
    // True when the exercise database keeps its change log by triggers (trigger TLOG_CADCLI). The test runs
    // again only when the central connection points to another database. When it does, the central
    // connection's session log is started with the session user's name. False while the central connection is
    // not connected.
    bool logPorTriggers();

    // The insert into LOG_DB for the database's layout (with PK_LOG_DB and DB in the multi-database layout), the
    // program's path, name and version written into it; the query's parameters are set up, values empty.
    void logEstruturaDB(Intercept::FireDAC::TFDQuery &sqlLog) const;
    // Fills the parameters PK_LOG_DB and DB (multi-database layout), USUARIO, CPF, ACAO, TABELA, LOG and SQL.
    void preencheLinha(Intercept::FireDAC::TFDQuery &sqlLog, const QString &usuario, const platform::data::Value &cpf,
        const QString &acao, const platform::data::Value &tabela, const platform::data::Value &log) const;

    // The CPF to write for a user (null when none is known). A CPF given is remembered with the user; otherwise
    // the remembered one when the user is the same; otherwise, when `aux`'s connection is connected, the CPF of
    // the SENHA row whose name is the user's (exact match, without regard to case).
    platform::data::Value getUsuarioCPF(
        const QString &_Usuario, const QString &_CPF, Intercept::FireDAC::TFDQuery &aux);
    // Remembers the user and CPF from whatever of login, name and CPF is known, looking up SENHA for the rest.
    void setUsuarioCPF(
        const QString &login, const QString &nome, const QString &cpf, Intercept::FireDAC::TFDQuery &aux);

    // The central connection on which the trigger test last ran.
    Intercept::FireDAC::TFDConnection *dmConexaoLogPorTriggers = nullptr;
    QString vUsuarioAtivo;
    QString vUsuarioCPF;
    QString vCamCnxDataBase;
    bool vLogPorTriggers = false;

private:
    // The values of the first SENHA row that meets the condition (rows ordered by CPF descending, kept to the
    // session's database number); empty when there is none or `aux`'s connection is not connected.
    QList<platform::data::Value> procuraSenha(Intercept::FireDAC::TFDQuery &aux, const QString &colunas,
        const QString &condicao, const QList<std::pair<QString, QString>> &parametros);
};

// A CPF without its points and hyphens.
QString cpfSemPontuacao(const QString &cpf);

// The columns TABELA, CAMPO, POSICAO, TIPO, TIPO_NOME, TAMANHO of a table's primary key, in key order, and of its
// unique constraints named IXU_..., by constraint and position; parameter TABELA.
QString sqlCamposChavePrimaria();
QString sqlCamposChaveUnica();
// The CAMPO values of such a query for a table (upper-cased).
QStringList camposChave(Intercept::FireDAC::TFDQuery &query, const QString &sql, const QString &tabela);

} // namespace core
