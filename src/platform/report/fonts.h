#pragma once

#include "layout.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace platform::report {

class FontFace;

// The packaged family that stands in for a family the layouts name and Debian lacks (Tahoma, Arial, a 20 cpi
// roman ...), a serif family the system lacks (Bookman Old Style ...) by a serif one; other families unchanged.
QString substituteFamily(const QString &family);

// The font to draw a layout font with.
QFont resolveFont(const FontSpec &description);

// Packaged families whose faces a PDF can embed, in the order to try them, for a face it cannot embed (CFF or
// Type 1 outlines): a serif face for a serif one, a fixed-pitch face for a fixed-pitch one, else a sans serif,
// DejaVu Sans last. A null face is a sans serif one.
QStringList embeddableSubstitutes(const FontFace *face);

} // namespace platform::report
