#pragma once

#include "core/intercept/firedac.h"

#include <QString>
#include <QStringList>

namespace core {
class Tdm;
}

namespace relationships {

// The name of the entity of that number (session database); empty when there is none.
QString nomeEntidade(core::Tdm &central, const QString &empresa);

// The register of responsible persons (RESPONSAVEIS) of the session's database number: the record being edited
// lives in the central module's CdsResponsavel, the list in CdsLista.
class ResponsiblePersons
{
public:
    explicit ResponsiblePersons(core::Tdm &central);

    // The field a failed check points the user to.
    enum class Campo { Nenhum, Empresa, Nome, TipoRelat, Cargo };

    static const QStringList &tiposResponsabilidade();
    static const QStringList &tiposAssinatura();

    Intercept::FireDAC::TFDQuery CdsLista { QStringLiteral("CdsLista") };

    // MAX(CODIGO) + 1 over the whole table (1 when empty).
    int RetornaProximoCodigo();
    void CarregaLista(const QString &ATexto = QString());
    // Opens the register on one row (none for code 0).
    void abreRegistro(int empresa, int codigo);
    // A new row with the next code (shown; the definitive one is read when saving).
    void Inserir();
    // False when no row is open.
    bool Alterar();
    // The checks, then the save in one transaction; the field of a failed check, Campo::Nenhum when saved. A
    // refused save is rolled back and shown, and leaves the change pending; a lost connection passes to the caller.
    Campo Gravar();
    void Cancelar();
    // Deletes the open row at once; false (after the message) when nothing was deleted.
    bool Excluir();
    // "<<", "<", ">", ">>" over the list; the register follows the list's row.
    void NavegaRegistro(const QString &ADirecao);
    // The entity's name, empty when there is none.
    QString nomeEntidade(const QString &empresa);

    void ImportaResponsaveisEntidades();
    void ImportaResponsaveisIni();

private:
    void reabreRegistro(int codigo);
    // After a commit the server did not confirm: the register and its list read again where it answers.
    bool releAposConfirmacaoPerdida();
    void defineTexto(const QString &campo, const QString &texto);
    bool aplica();

    core::Tdm &m_dm;
};

} // namespace relationships
