#pragma once

#include "core/intercept/firedac.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace core {
class Tdm;
}

namespace relationships {

// The register of procurement waivers and inexigibilities (DISPINEX) with their items and participants
// (PARTDISP) and the participants' certificates (CERTDISP), of the session's database number.
class ProcurementWaivers
{
public:
    explicit ProcurementWaivers(core::Tdm &central);

    // The field a failed check points the user to; Gravacao: the database refused the save (reported).
    enum class Campo { Nenhum, Numero, Modalidade, TipoFundamento, BaseLegal, Objeto, Valor, Data, Gravacao };

    static const QStringList &modalidades();
    static const QStringList &tiposFundamento();
    // The 41 legal bases, trailing tab characters included.
    static const QStringList &basesLegais();
    static const QStringList &tiposCertidao();
    // Whether an agreement of that number (CADCONV.CONVENIO) exists.
    bool convenioExiste(const QString &numero) const;
    // The item of a list whose two-digit code begins the stored value; -1 when none.
    static int indiceDoCodigo(const QStringList &lista, const QString &valor);

    Intercept::FireDAC::TFDQuery CdsDisp { QStringLiteral("CdsDisp") };
    Intercept::FireDAC::TFDQuery CdsPart { QStringLiteral("CdsPart") };
    Intercept::FireDAC::TFDQuery CdsCert { QStringLiteral("CdsCert") };

    // The waivers (the first current) and its items and certificates.
    void abre();
    void abreFilhos();
    void Incluir();
    void Alterar();
    // The checks, then the waiver, its items and its certificates in one transaction; a refused save is rolled
    // back, reported and kept pending as a whole for the next try.
    Campo Confirmar();
    void Cancelar();
    // After the question; false when nothing was deleted.
    bool Excluir();
    // The entities of the session's database number for the entity list: code and name, by name.
    QList<std::pair<int, QString>> entidades() const;
    // The chosen list items as the columns keep them.
    void defineModalidade(int indice);
    void defineTipoFundamento(int indice);
    void defineBaseLegal(int indice);

private:
    bool editando() const;
    int proximoCodigo();
    // After a commit the server did not confirm: the waivers read again where it answers.
    bool releAposConfirmacaoPerdida();

    core::Tdm &m_dm;
};

// The searchable lists of the waiver register's pickers: suppliers, products and agreements.
class WaiverPicker
{
public:
    enum class Tipo { Fornecedor, Produto, Convenio };
    WaiverPicker(core::Tdm &central, Tipo tipo);

    Intercept::FireDAC::TFDQuery lista { QStringLiteral("QrPesquisa") };
    // The whole table for a blank text; else the rows whose code (as text), second column or name (any case)
    // contains it. Always in the table's order.
    void pesquisa(const QString &texto = QString());
    // The value the caller takes from the current row; empty when the list is empty.
    QString valor() const;

private:
    core::Tdm &m_dm;
    Tipo m_tipo;
};

} // namespace relationships
