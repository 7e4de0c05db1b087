#pragma once

#include "layout.h"

#include <QByteArray>

namespace platform::report {

// Stored layouts (database blobs and layout files) are text: the header line "KAVOQZ-LAYOUT <version>" and a JSON
// description of the page, bands, groups and components. Reading validates all of it and executes nothing.
inline constexpr char layoutMagic[] = "KAVOQZ-LAYOUT";
inline constexpr int layoutFormatVersion = 1;

enum class StoredFormat {
    Empty, // no bytes: no stored layout
    Native, // starts with our header (readable or not)
    Foreign, // anything else (a layout of an unknown format in the same table): kept, never shown or edited
};

StoredFormat storedFormat(const QByteArray &bytes);

QByteArray writeLayout(const Layout &layout);

// ReportError with a message for the user when the bytes are not a valid layout of a known version (a foreign
// blob included).
Layout readLayout(const QByteArray &bytes);

} // namespace platform::report
