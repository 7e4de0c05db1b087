#pragma once

#include "core/data/xmlforfiles.h"
#include "core/intercept/firedac.h"
#include "platform/data/clientdataset.h"
#include "relationships/aguardeoperacao.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace core {
class Tdm;
}

namespace relationships {

// The account groups of the court's dotted form: characters 1 to 5 one by one, then 6-7, 8-9 and 10-11 (missing
// positions give empty or shorter groups).
QString FormataContaNiveis(const QString &conta);
// The court code proposed for an account: from the deepest level up, the first level at which exactly one
// analytic court code answers (one code held in several rows counts when it is the level's complete code); empty
// when none. `analiticas` holds the analytic codes of the exercise, one entry per chart row.
QString correlacionaConta(const QString &balco, const QStringList &analiticas);

// The relationship of the accounting system's chart (CONPLA_KAVO) with the court's chart of accounts: the list
// kept as a cache in the document store, edited, and written back to CONPLA_KAVO.CODIGO_KAVO on save.
class AccountRelationship
{
public:
    // The wait window of the long operations (the list built, the save, the automatic matching).
    AguardeOperacao aguarde;
    explicit AccountRelationship(core::Tdm &central);

    // The cache, indexed by BALCO; rows are added only while the list is built.
    platform::data::ClientDataSet cdsXMLCache { QStringLiteral("cdsXMLCache") };
    // The court chart of the exercise, indexed by CODIGO.
    platform::data::ClientDataSet cdsXML { QStringLiteral("cdsXML") };
    core::TdmdXmlForFiles dmdXml;

    // The view filter's controls, handed over by the screen.
    bool CheckInvalida = false;
    bool CheckAnalitica = false;
    bool CheckSemParam = false;
    QString CampoPesquisa;

    // Whether the court chart file exists (without it the screen stays empty).
    bool planoExiste() const;
    void CarregaRelacionamento();
    void CarregaPlanoKAVO();
    enum class Situacao { Vazio, Ausente, Sintetica, Analitica };
    // A code in the exercise's chart: blank, missing, a synthetic or an analytic court account.
    Situacao situacao(const QString &codigo);
    // True when the code is not blank and is missing from the exercise's chart or names a synthetic court account.
    bool ErroCodKAVO(const QString &CodPlanoKAVO);
    // The court title shown for a code: 17 blanks, the code, two blanks and the description; empty when unknown.
    QString tituloKavo(const QString &codigo);
    // Reloads the stored cache (unsaved edits dropped) and shows the rows the controls ask for.
    void AplicaFiltroLista();
    // Sets the current row's court code (the picker's choice) and stores the cache.
    void aplicaCodigo(const QString &codigo);
    // Stores the cache and writes the court codes of the analytic accounts to CONPLA_KAVO; shows the outcome.
    void Salva();
    // The exchange file of the visible rows that carry a code; nothing when the folder does not exist.
    void Exporta(const QString &arquivo);
    void Importa(const QString &arquivo);
    // Writes each unambiguous match to CONPLA_KAVO and shows the outcome; the screen closes afterwards.
    void Automatico();

    QString caminhoCache() const;

private:
    void CriaCacheRelacionamento();
    void abreCacheVazio();
    void armazenaCache();

    core::Tdm &m_dm;
    bool m_construindo = false;
    // The code of each account as the database held it when the list was loaded: a save finds another user's
    // change by it.
    QHash<QString, QString> m_codigosLidos;
};

} // namespace relationships
