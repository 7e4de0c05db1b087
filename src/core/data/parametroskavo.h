#pragma once

#include <QString>

namespace platform::data {
class ClientDataSet;
}

namespace core {

class TdmdXmlForFiles;

// The general submission parameters: one record (DB, EMPRESA 0, USA_CONTAC) per database number in the stored
// document "PARAMETROS_KAVOQZ_2024.XML". The parameters screen writes it; the generators read it.
namespace parametroskavo {

// The document's path as the store is given it: the data folder and the document name.
QString documento();
// An empty dataset with the document's three fields.
void defineCampos(platform::data::ClientDataSet &parametros);
// " EMPRESA = '0' AND DB = '<n>' ": the record of one database number.
QString filtro(int db);
// USA_CONTAC of the database number's record: "R" when the store has no document, empty when it has no record.
QString LeUsaContaC(TdmdXmlForFiles &store, platform::data::ClientDataSet &parametros, int db);
} // namespace parametroskavo
} // namespace core
