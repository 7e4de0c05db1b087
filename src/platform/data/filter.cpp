#include "dataset.h"

namespace platform::data {

Dataset::RecordFilter compileFilter(const QString &text)
{
    throw DatasetError(QStringLiteral("Filter expression not supported: %1").arg(text));
}

} // namespace platform::data
