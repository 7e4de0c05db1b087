// Procurement waiver file.
#include "udmgeral2019.h"

namespace sigfis::txt2019 {

void TdmGeral_2019::GeraDispensa() { }

} // namespace sigfis::txt2019
