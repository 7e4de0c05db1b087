#pragma once

#include <QString>

namespace testsupport {

// Folder of the shared fixtures (schema, demo data, sample files).
QString fixturesDir();

} // namespace testsupport
