#pragma once

#include "platform/data/dataset.h"
#include "platform/data/provider.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TAkCriptografa;

// The change text of a LOG_DB row, as the audit logs write it. The installation's companion programs read these
// texts, so every word, blank and line break is fixed.
namespace core {

// One field of a changed record: its value when fetched and, when the change gave it one, its new value.
struct CampoLog
{
    QString nome;
    platform::data::FieldType tipo = platform::data::FieldType::Unknown;
    platform::data::Value antigo;
    platform::data::Value novo;
    bool novoDefinido = false;
};

// A changed record with its state.
struct RegistroLog
{
    platform::data::UpdateStatus estado = platform::data::UpdateStatus::Unmodified;
    QList<CampoLog> campos;

    // The field of that name, without regard to case; nullptr when the record has none.
    const CampoLog *campo(const QString &nome) const;

    // A record of a provider's delta: an inserted record has every new value, a modified one only those of the
    // fields that changed, a deleted one none.
    static RegistroLog doDelta(const platform::data::FieldDefs &campos, const platform::data::Record &registro,
        platform::data::UpdateKind tipo);
    // A row of a dataset in its own state: every current value is set.
    static RegistroLog daLinha(const platform::data::FieldDefs &campos, const platform::data::Record &registro);
};

// "Em branco" for no value, null or an empty text; then by type: texts as they are, decimals as "0.00" (point,
// no grouping), integers as "0", "DD/MM/YYYY", "HH:MM:SS", "DD/MM/YYYY HH:MM:SS", "True"/"False"; empty for any
// other type.
QString FormataValorLog(platform::data::FieldType Tipo_Campo, const platform::data::Value &Valor);

// Each line followed by CR LF.
QString TextoLinhasLog(const QStringList &Linhas);

// "INCLUIU", "ALTEROU", "EXCLUIU", "EXECUTOU".
QString AcaoLog(platform::data::UpdateStatus Estado);
// The empty line, the banner and the empty line that open the field lines of a kind; nothing for unchanged.
void AdicionaBannerLog(QStringList &Linhas, platform::data::UpdateStatus Estado);

// Application audit log (provider records).
// "Old PK: K=old -> New PK: K=new" over the key columns; see the definition for each state.
void MontaTextoChavePrimaria(QStringList &Linhas, const RegistroLog &Registro, const QStringList &CamposChave);
// The same with "Old UNQ_IXU:" and " -> New UNQ_IXU:".
void MontaTextoChaveUnica(QStringList &Linhas, const RegistroLog &Registro, const QStringList &CamposChave);
// One line per field the change concerns.
void MontaTextoCampos(QStringList &Linhas, const RegistroLog &Registro);
// The block of module permissions of an enciphered permission text, titled "Old" or "New".
void DescrevePermissoesModulos(
    QStringList &Linhas, const QString &PermissaoCifrada, const QString &Titulo, const TAkCriptografa &Crip);

// The lines of the change text of one provider record: key line, unique-key line, banner, field lines and, for
// the tables PERMISSAO and SENHA, the user's login and module permissions. LoginDoCodigo gives the LOGIN of the
// SENHA row of a user code (empty when there is none). No lines for a record that is neither inserted, modified
// nor deleted.
QStringList MontaLinhasLogDB(const QString &Tabela, const RegistroLog &Registro, const QStringList &CamposChave,
    const QStringList &CamposChaveUnica, const std::function<QString(const QString &)> &LoginDoCodigo,
    const TAkCriptografa &Crip);

// FireDAC audit log (rows of a query).
// Prefix ("PK:", "UNQ_IXU:") and the key of the last inserted or modified row; empty when there is none.
QString MontaLinhaChaveLinhas(const QString &Prefixo, const QList<RegistroLog> &Linhas, const QStringList &CamposChave);
// One line per field of each row, by the row's own state; a modified field gives a line when its old and
// current texts differ.
void MontaTextoCamposLinhas(QStringList &Linhas, const QList<RegistroLog> &Registros);
// The lines of the change text of a query's rows for an update status (empty for unchanged).

QStringList MontaLinhasLogFD(platform::data::UpdateStatus Estado, const QList<RegistroLog> &Registros,
    const QStringList &CamposChave, const QStringList &CamposChaveUnica);

} // namespace core
