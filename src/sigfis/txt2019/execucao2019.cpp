// Budget-change and revenue-execution files.
#include "udmgeral2019.h"

namespace sigfis::txt2019 {

void TdmGeral_2019::GeraAltOrc() { }
void TdmGeral_2019::GeraRecLanc() { }
void TdmGeral_2019::GeraAPrevRec() { }

} // namespace sigfis::txt2019
