#pragma once

#include "core/intercept/firedac.h"
#include "core/intercept/tclientdataset.h"
#include "platform/data/clientdataset.h"
#include "platform/db/queryprovider.h"
#include "platform/report/engine.h"

#include <QString>

#include <array>
#include <optional>

namespace core {
class Tdm;
}

namespace reports::infra {

// One signature of an entity's definition: whether it prints, what it prints and the role last chosen for it.
struct PosicaoAssinatura
{
    bool FAZ = true;
    QString NOME;
    QString CARGO;
    QString CPF;
    QString MATRICULA;
    int TIPO = 0;
};
// Left, centre and right.
using DefinicaoAssinatura = std::array<PosicaoAssinatura, 3>;

// The report signatures: per entity up to three signatures (left, centre, right) kept in one local file shared by
// all entities, the accountant's registration number with the period's end, and the latest responsible persons of
// the entity by role. Published to the layouts as "Assinatura_KAVOQZ", "AlteraLayout" and "Responsaveis".
class TdmAssinatura_KAVOQZ
{
public:
    explicit TdmAssinatura_KAVOQZ(core::Tdm &dm);

    static const QString NomeArquivo;
    // The signature file in the data folder.
    static QString Arquivo();
    // The current layout of the file (nineteen fields) and the earlier one (the first sixteen).
    static platform::data::FieldDefs camposAtuais();
    static platform::data::FieldDefs camposAntigos();
    // The record key of an entity number: its digits as a number without leading zeros ("0012" -> "12", "" -> "0").
    static QString chaveEntidade(const QString &CodEMP);

    // Opens the signature file (creating it empty when missing) filtered on the entity. True when printing may go
    // on: the entity has a definition, TipoAssinatura is 0, or the user declined to define one now.
    bool VerificaAssinatura(const QString &CodEMP, int TipoAssinatura);
    // Opens the whole signature file; an unreadable file raises the dataset's error and is left as it is.
    void AbreArquivo();
    // Writes the definition of one entity: the file is read again and only that entity's record replaced (or
    // removed when `definicao` is not positioned on it), so that definitions saved meanwhile by another user stay.
    // `definicao` is positioned on the record to write. The file is written whole in one operation.
    void GravaEntidade(platform::data::Dataset &definicao);
    // Removes the definition of one entity from the file, the same way.
    void ExcluiEntidade(const QString &chave);

    // The field-name endings of the three positions: "ESQUERDA", "CENTRO", "DIREITA".
    static const std::array<QString, 3> Lados;
    // Opens the whole file, unfiltered, for the definition screen; creates it when missing and converts a file
    // of the earlier layout in place (its records kept, the registration numbers empty).
    void AbreParaDefinicao();
    // The entity's record (key exactly as stored); none when the file has no record for it.
    std::optional<DefinicaoAssinatura> LeDefinicao(const QString &chave);
    // Writes the entity's record (through GravaEntidade) and reopens the whole file.
    void GravaDefinicao(const QString &chave, const DefinicaoAssinatura &definicao);

    void CriaCdsAlteraLayout();
    // Adds the entity's accountant number and the period's end ("dd.mm.yyyy" or "dd/mm/yyyy"), and reads the
    // responsible persons; the consolidated selection (0) uses the first entity of type 1.
    void PreencheCdsAlteraLayout(const QString &Empresa, const QString &DataFim);

    // The three pipelines under their user names.
    void publica(platform::report::Pipelines &pipelines);

    platform::data::ClientDataSet CdsAssinatura { QStringLiteral("CdsAssinatura") };
    platform::data::ClientDataSet CdsAssinaturaOld { QStringLiteral("CdsAssinaturaOld") };
    platform::data::ClientDataSet CdsAssinaturaNew { QStringLiteral("CdsAssinaturaNew") };
    platform::data::ClientDataSet CdsAlteraLayout { QStringLiteral("CdsAlteraLayout") };
    Intercept::FireDAC::TFDQuery SqlResponsavel { QStringLiteral("SqlResponsavel") };
    platform::db::QueryProvider DspResponsavel { SqlResponsavel };
    Intercept::Tclientdataset::TClientDataSet CdsResponsavel { QStringLiteral("CdsResponsavel") };

    core::Tdm &dm;

private:
    void reescreve(const QString &chave, platform::data::Dataset *definicao);
};

// The program's instance, over the current central data module.
TdmAssinatura_KAVOQZ &dmAssinatura_KAVOQZ();

} // namespace reports::infra
