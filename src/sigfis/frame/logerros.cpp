#include "logerros.h"

#include "core/config/configuracao.h"
#include "platform/data/clientdataset.h"

#include <QFile>

namespace sigfis {

using platform::data::FieldDef;
using platform::data::FieldType;

void montaListaErros(platform::data::ClientDataSet &erros, int larguraErro)
{
    erros.close();
    erros.fieldDefs() = {
        FieldDef { QStringLiteral("SEQ"), FieldType::Integer },
        FieldDef { QStringLiteral("STATUS"), FieldType::FixedChar, 1 },
        FieldDef { QStringLiteral("TIPO"), FieldType::FixedChar, 60 },
        FieldDef { QStringLiteral("ID"), FieldType::FixedChar, 60 },
        FieldDef { QStringLiteral("ERRO"), FieldType::FixedChar, larguraErro },
        FieldDef { QStringLiteral("SOLUCAO"), FieldType::String, 1024 },
    };
    erros.createDataset();
}

void criaListaErros(platform::data::ClientDataSet &erros, int larguraErro)
{
    montaListaErros(erros, larguraErro);
    const QString arquivo = core::RetornaCaminho(QStringLiteral("TD")) + QStringLiteral("LOG_ERROS.XML");
    if (QFile::exists(arquivo))
        QFile::remove(arquivo);
    erros.saveToFile(arquivo);
}

bool registraErro(platform::data::ClientDataSet &erros, int larguraErro, int seq, bool advertencia, const QString &tipo,
    const QString &id, const QString &erro, const QString &solucao, QSet<QString> *chaves)
{
    const QString tipoCortado = tipo.left(60);
    const QString idCortado = id.left(60);
    const QString erroCortado = erro.left(larguraErro);
    if (chaves) {
        // Fixed-width fields read back without their trailing blanks: compare as the search would.
        const QString chave
            = (tipoCortado.trimmed() + u'\x1f' + idCortado.trimmed() + u'\x1f' + erroCortado.trimmed()).toUpper();
        if (chaves->contains(chave))
            return false;
        chaves->insert(chave);
    } else if (erros.locate(QStringLiteral("TIPO;ID;ERRO"), { tipoCortado, idCortado, erroCortado }, true)) {
        return false;
    }
    erros.append();
    erros.fieldByName(QStringLiteral("SEQ")).setValue(seq);
    erros.fieldByName(QStringLiteral("STATUS")).setValue(advertencia ? QStringLiteral("A") : QStringLiteral("E"));
    erros.fieldByName(QStringLiteral("TIPO")).setValue(tipoCortado);
    erros.fieldByName(QStringLiteral("ID")).setValue(idCortado);
    erros.fieldByName(QStringLiteral("ERRO")).setValue(erroCortado);
    erros.fieldByName(QStringLiteral("SOLUCAO")).setValue(solucao.left(1024));
    erros.post();
    return true;
}

} // namespace sigfis
