#pragma once

#include "core/data/databasenumber.h"

namespace reports::infra {

// The reports keep their statements to the session's database number through core's pair.
using core::databaseFilter;
using core::sameDatabase;

} // namespace reports::infra
