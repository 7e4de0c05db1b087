#pragma once

// Internal to platform_db: what the system tables say about the columns of tables and views.

#include <QHash>
#include <QString>

namespace platform::db::detail {

struct CatalogColumn
{
    int precision = 0;
    bool computed = false;
};

struct Catalog
{
    // Relation name -> column name -> column; a relation without columns is not a table or view.
    QHash<QString, QHash<QString, CatalogColumn>> relations;
};

} // namespace platform::db::detail
