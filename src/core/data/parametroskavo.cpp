/*
 * Locates, shapes and reads the stored document of submission parameters. The reader loads the
 * whole document into the caller's dataset and then narrows it by filter to one record.
 */
#include "parametroskavo.h"

#include "core/config/configuracao.h"
#include "core/data/xmlforfiles.h"
#include "platform/data/clientdataset.h"

namespace core::parametroskavo {

QString documento()
{
    return RetornaCaminho(QStringLiteral("D")) + QStringLiteral("PARAMETROS_KAVOQZ_2024.XML");
}

void defineCampos(platform::data::ClientDataSet &parametros)
{
    using platform::data::FieldDef;
    using platform::data::FieldType;
    // Closed first because the field list is replaced here and createDataset builds the dataset
    // from it.
    parametros.close();
    parametros.fieldDefs() = {
        FieldDef { QStringLiteral("DB"), FieldType::Integer },
        FieldDef { QStringLiteral("EMPRESA"), FieldType::Integer },
        FieldDef { QStringLiteral("USA_CONTAC"), FieldType::String, 1 },
    };
    parametros.createDataset();
}

QString filtro(int db)
{
    return QStringLiteral(" EMPRESA = '0' AND DB = '%1' ").arg(db);
}

QString LeUsaContaC(TdmdXmlForFiles &store, platform::data::ClientDataSet &parametros, int db)
{
    const QString nome = documento();
    if (!store.XmlDbExiste(nome))
        return QStringLiteral("R");
    store.LoadXmlDb(parametros, nome);
    // The filter stays on after the return, so the caller's dataset keeps showing only that
    // selection, for db 3 " EMPRESA = '0' AND DB = '3' ".
    parametros.setFilterText(filtro(db));
    parametros.setFiltered(true);
    parametros.first();
    return parametros.eof() ? QString() : parametros.fieldByName(QStringLiteral("USA_CONTAC")).asString();
}

} // namespace core::parametroskavo
