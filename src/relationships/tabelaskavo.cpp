/*
 * Describes the columns of the court's code tables and moves those tables between files and client
 * datasets. A layout function supplies the columns, cria builds an empty dataset over them, and
 * grava writes the filled dataset to the path that caminho resolves. abre resolves its path the
 * same way, so a file that grava wrote is found again under the same name, and then limits the
 * rows shown to one year.
 */
#include "tabelaskavo.h"

#include "core/config/configuracao.h"
#include "platform/data/clientdataset.h"
#include "platform/os/pathlookup.h"

#include <QFileInfo>

namespace relationships::tabelaskavo {

using platform::data::FieldDef;
using platform::data::FieldDefs;
using platform::data::FieldType;

namespace {

FieldDef texto(const char *nome, int largura)
{
    return FieldDef { QString::fromLatin1(nome), FieldType::String, largura };
}

FieldDef tipado(const char *nome, FieldType tipo)
{
    return FieldDef { QString::fromLatin1(nome), tipo };
}

} // namespace

FieldDefs camposEspecificacao()
{
    return { texto("ANO", 4), texto("CODIGO", 30), texto("DESCRICAO", 255), texto("TIPO", 1) };
}

FieldDefs camposFonteRecurso()
{
    return { texto("ANO", 4), texto("CODIGO", 30), texto("DESCRICAO", 255) };
}

FieldDefs camposPlanoContas()
{
    return { texto("ANO", 4), texto("CODIGO", 30), texto("DESCRICAO", 255), tipado("SEQ", FieldType::Integer),
        tipado("ATRIB", FieldType::Integer), texto("FONCODIGO1", 5), texto("FONCODIGO2", 5), texto("DESCRCONTA", 255),
        texto("TIPO", 1), tipado("IMPOSTOS", FieldType::Boolean) };
}

FieldDefs camposDespesaNivelada()
{
    return { texto("ANO", 4), texto("ANO_KAVO", 4), texto("CODIGO", 30), texto("DESCRICAO", 255), texto("NIVEL", 1),
        texto("DESCR_NIVEL", 255) };
}

FieldDefs camposConfigPlano()
{
    return { texto("BALCO", 30), texto("TITCO", 120), texto("CODIGO_KAVO", 255), texto("TIPO", 1), texto("ATRIB", 1) };
}

QString caminho(const QString &arquivo)
{
    return platform::os::resolveExistingPath(core::RetornaCaminho(QStringLiteral("TD")) + arquivo);
}

void cria(platform::data::ClientDataSet &tabela, const FieldDefs &campos)
{
    tabela.close();
    tabela.setCommandText(QString());
    // The layout has to be in place before createDataset, which builds the columns from it.
    tabela.fieldDefs() = campos;
    tabela.createDataset();
}

bool abre(platform::data::ClientDataSet &tabela, const QString &arquivo, const QString &ano)
{
    tabela.close();
    const QString path = caminho(arquivo);
    if (!QFileInfo::exists(path))
        return false;
    tabela.setCommandText(QString());
    tabela.loadFromFile(path);
    // ANO is a four-character text column, so the year is quoted: for 2024 the condition reads ANO
    // = '2024'.
    tabela.setFilterText(QStringLiteral(" ANO = '") + ano + u'\'');
    tabela.setFiltered(true);
    return true;
}

void grava(platform::data::ClientDataSet &tabela, const QString &arquivo)
{
    // Folds the logged edits into the rows first, so that the file receives the final rows and no
    // pending changes.
    tabela.mergeChangeLog();
    tabela.saveToFile(caminho(arquivo));
}

} // namespace relationships::tabelaskavo
