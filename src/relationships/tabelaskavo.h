#pragma once

#include "platform/data/fielddef.h"

#include <QString>

namespace platform::data {
class ClientDataSet;
}

namespace relationships {

// The court's code tables, kept as client-dataset files in the court-tables folder ("TD"). A file holds the rows
// of many exercises; each row carries its year in ANO.
namespace tabelaskavo {

inline const QString PlanoEntregue = QStringLiteral("PLANO_CONTAS_QZ_2013.XML");
inline const QString DespesaNivelada = QStringLiteral("QZ_DESPESA_2024.XML");

// The court's revenue and expense item tables (one layout).
platform::data::FieldDefs camposEspecificacao();
platform::data::FieldDefs camposFonteRecurso();
platform::data::FieldDefs camposPlanoContas();
platform::data::FieldDefs camposDespesaNivelada();
// The account relationship derived from the chart of accounts.
platform::data::FieldDefs camposConfigPlano();

// The file's path in the court-tables folder, looked up without regard to case.
QString caminho(const QString &arquivo);
// Creates the dataset empty over the layout (longer texts are cut to the widths when stored).
void cria(platform::data::ClientDataSet &tabela, const platform::data::FieldDefs &campos);
// Loads the whole file (either packet form) and shows only the rows of the exercise year; false, with the
// dataset closed, when the file does not exist.
bool abre(platform::data::ClientDataSet &tabela, const QString &arquivo, const QString &ano);
// Replaces the file whole, in the XML form, in one operation.
void grava(platform::data::ClientDataSet &tabela, const QString &arquivo);

} // namespace tabelaskavo
} // namespace relationships
