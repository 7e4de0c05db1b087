#pragma once

#include "core/data/xmlforfiles.h"
#include "platform/data/clientdataset.h"
#include "relationships/aguardeoperacao.h"

#include <QString>

namespace core {
class Tdm;
}

namespace relationships {

// The court sequence of each pair of an account and a fund code that revenue and expense items and open bank-account
// details use, kept only as a cache in the document store ("CONFIG_FONCODIGO_BALCO_SEQUENCIA.XML").
class FundSequenceRelationship
{
public:
    // The wait window of the long operations (the list built, the save, the automatic matching).
    AguardeOperacao aguarde;
    explicit FundSequenceRelationship(core::Tdm &central);

    // BALCO, FONCODIGO, TITCO, FONCODIGODESC, CODIGO_KAVO (the sequence); index "BALCO;FONCODIGO". Rows are added
    // only while the list is built.
    platform::data::ClientDataSet cdsXMLCache { QStringLiteral("cdsXMLCache") };
    core::TdmdXmlForFiles _dmdXml;

    bool CheckSemParam = false;
    QString CampoPesquisa;

    void CarregaRelacionamentoFontes();
    // Shows the rows the controls ask for, the stored cache read again first unless a change is pending (kept).
    void AplicaFiltroFontes();
    // The sequence picker's choice, left in edit mode.
    void aplicaSequencia(int sequencia);
    // Stores the cache, every row whatever the filter shows, and says so; says that nothing was stored when the
    // list has no row.
    void Salva();
    void Exporta(const QString &arquivo);
    void Importa(const QString &arquivo);
    // After the user's confirmation: forgets the stored cache and rebuilds the list with empty sequences.
    void Limpa();

    QString caminhoCache() const;

private:
    void CriaCacheFontes();
    void carregaCache();

    core::Tdm &m_dm;
    bool m_construindo = false;
};

} // namespace relationships
