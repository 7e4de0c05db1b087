/*
 * Reads a saved workbook back for tests, partly through the project's own Worksheet and partly
 * straight from the XML inside the zip. Going to the XML lets a test check number formats without
 * relying on the code that wrote them.
 */
#include "leiturasheet.h"

#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

namespace testsheet {

namespace {

QByteArray entrada(const QString &arquivo, const QString &nome)
{
    QuaZip zip(arquivo);
    // An archive that does not open and a missing entry both give empty bytes, which the callers'
    // XML loops turn into an empty result.
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(nome))
        return {};
    QuaZipFile file(&zip);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QStringList linha(const platform::sheet::Worksheet &folha, int numero, int colunas)
{
    QStringList textos;
    for (int coluna = 1; coluna <= colunas; ++coluna)
        textos << folha.cell(numero, coluna);
    return textos;
}

QHash<QString, QString> formatosDasCelulas(const QString &arquivo)
{
    // A cell's format is found in two steps: its s attribute is a position in estilos, which gives
    // a numFmtId, and codigos maps that id to the format text.
    QHash<int, QString> codigos;
    QList<int> estilos;
    QXmlStreamReader estilo(entrada(arquivo, QStringLiteral("xl/styles.xml")));
    bool emCellXfs = false;
    while (!estilo.atEnd()) {
        estilo.readNext();
        if (estilo.isStartElement() && estilo.name() == u"numFmt")
            codigos.insert(estilo.attributes().value(QLatin1String("numFmtId")).toInt(),
                estilo.attributes().value(QLatin1String("formatCode")).toString());
        else if (estilo.name() == u"cellXfs")
            emCellXfs = estilo.isStartElement();
        else if (emCellXfs && estilo.isStartElement() && estilo.name() == u"xf")
            estilos.append(estilo.attributes().value(QLatin1String("numFmtId")).toInt());
    }
    QHash<QString, QString> formatos;
    QXmlStreamReader folha(entrada(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!folha.atEnd()) {
        folha.readNext();
        // A cell without s counts as style 0. An id with no numFmt element, such as a built-in
        // one, reads as General.
        if (folha.isStartElement() && folha.name() == u"c")
            formatos.insert(folha.attributes().value(QLatin1String("r")).toString(),
                codigos.value(
                    estilos.value(folha.attributes().value(QLatin1String("s")).toInt()), QStringLiteral("General")));
    }
    return formatos;
}

} // namespace testsheet
