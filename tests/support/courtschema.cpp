#include "courtschema.h"

#include "testsupport.h"

#include <libxml/xmlschemas.h>

#include <memory>

namespace testsupport {

namespace {

void collectError(void *context, const xmlError *error)
{
    auto *messages = static_cast<QStringList *>(context);
    messages->append(QStringLiteral("line %1: %2").arg(error->line).arg(QString::fromUtf8(error->message).trimmed()));
}

template <typename T, void (*Free)(T *)> struct Deleter
{
    void operator()(T *pointer) const { Free(pointer); }
};

} // namespace

QString courtSchema(const QString &layout, const QString &recordType)
{
    return fixturesDir() + QStringLiteral("/court-schemas/sigfis/%1/Remessa%2.xsd").arg(layout, recordType);
}

QStringList validateAgainstSchema(const QString &xmlFile, const QString &schemaFile)
{
    QStringList messages;
    const QByteArray schemaPath = schemaFile.toUtf8();
    std::unique_ptr<xmlSchemaParserCtxt, Deleter<xmlSchemaParserCtxt, xmlSchemaFreeParserCtxt>> parser(
        xmlSchemaNewParserCtxt(schemaPath.constData()));
    if (!parser)
        return { QStringLiteral("schema not found: ") + schemaFile };
    xmlSchemaSetParserStructuredErrors(parser.get(), reinterpret_cast<xmlStructuredErrorFunc>(collectError), &messages);
    std::unique_ptr<xmlSchema, Deleter<xmlSchema, xmlSchemaFree>> schema(xmlSchemaParse(parser.get()));
    if (!schema)
        return messages.isEmpty() ? QStringList { QStringLiteral("schema not readable: ") + schemaFile } : messages;

    std::unique_ptr<xmlSchemaValidCtxt, Deleter<xmlSchemaValidCtxt, xmlSchemaFreeValidCtxt>> validator(
        xmlSchemaNewValidCtxt(schema.get()));
    xmlSchemaSetValidStructuredErrors(
        validator.get(), reinterpret_cast<xmlStructuredErrorFunc>(collectError), &messages);
    const int result = xmlSchemaValidateFile(validator.get(), xmlFile.toUtf8().constData(), 0);
    if (result != 0 && messages.isEmpty())
        messages << QStringLiteral("not valid (code %1)").arg(result);
    return messages;
}

} // namespace testsupport
