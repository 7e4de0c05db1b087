#pragma once

#include "layout.h"

#include <QFont>
#include <QString>

namespace platform::report {

// The packaged family that stands in for a family the layouts name and Debian lacks (Tahoma, Arial, a 20 cpi
// roman ...); other families unchanged.
QString substituteFamily(const QString &family);

// The font to draw a layout font with.
QFont resolveFont(const FontSpec &description);

} // namespace platform::report
