#include "tfdquery.h"

namespace Intercept::TFDQuery {

TFDQuery::TFDQuery(QString name)
    : Query(std::move(name))
{
}

void TFDQuery::doBeforeOpen()
{
    if (!hasPersistentFields())
        return;
    if (platform::data::Field *field = findField(QStringLiteral("VINCODIGO")))
        field->setSize(4);
}

} // namespace Intercept::TFDQuery
