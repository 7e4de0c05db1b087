#pragma once

#include "core/text/akcriptografa.h"
#include "platform/data/clientdataset.h"
#include "platform/db/query.h"

#include <QString>
#include <QStringList>

// The session user's rights, kept in the accounting database: the modules the user may use (CONTAS, DARIDOR,
// PATRIMONIO) and the entities the user may see. User codes and rights are stored enciphered.
namespace core {

// The first command-line argument "design" (exact), allowed by the installation's maintenance mode: the module and
// entity tests pass.
extern bool PermissaoModoDesign;
void InicializaPermissaoDesign(const QStringList &arguments, bool maintenanceAllowed);

class TDmPermissao
{
public:
    // The central data module's scratch queries, which this module closes and reopens.
    TDmPermissao(platform::db::Query &QrAtualiza, platform::db::Query &CdsAux);

    // Loads the modules of the session user (UsuarioCodigo) into CdsPermissao.
    void InserePermissao();
    // Whether the user may use the module (exact name); always for "design", MASTER and ADMIN.
    bool Verifica_permissao(const QString &modulo);
    // True when the user is limited to some, but not all, of the entities.
    bool Verifica_Permissao_Entidade();
    // The text of a query over TABEMPRESA for the entities the user may see (only the given one when not
    // blank), ordered by EMPRESA; the caller runs it.
    QString Get_Select_Entidade(const QString &entidade);

    // One row per module granted; indexed on MODULO.
    platform::data::ClientDataSet CdsPermissao { QStringLiteral("CdsPermissao") };
    // Deciphers the rights text.
    TAkCriptografa Crip;
    // Enciphers the user code for the queries.
    TAkCriptografa Crip_Ent;

private:
    bool sessaoPrivilegiada() const;
    // The enciphered user code as an SQL text literal.
    QString codigoCifrado();

    platform::db::Query &m_qrAtualiza;
    platform::db::Query &m_cdsAux;
    bool m_listaCriada = false;
};

} // namespace core
