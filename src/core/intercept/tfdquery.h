#pragma once

#include "platform/db/query.h"

// The query class that the session context, the script utilities and the plan import create in code. Unlike the
// program's form queries it keeps the key fields as the database declares them.
namespace Intercept::TFDQuery {

class TFDQuery : public platform::db::Query
{
public:
    explicit TFDQuery(QString name = {});

protected:
    // A persistent application-code field VINCODIGO holds 4 characters.
    void doBeforeOpen() override;
};

} // namespace Intercept::TFDQuery
