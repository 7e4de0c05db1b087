#pragma once

#include "platform/data/brazilian.h"

// Fixed Brazilian-Portuguese text rules for the controls: they never depend on the process locale.
namespace controls::brazil {

using platform::data::brazil::dateSeparator;
using platform::data::brazil::decimalSeparator;
using platform::data::brazil::monthName;
using platform::data::brazil::shortDayName;
using platform::data::brazil::thousandsSeparator;

} // namespace controls::brazil
