// Bid files.
#include "udmgeral2019.h"

namespace sigfis::txt2019 {

void TdmGeral_2019::GeraLicitaca() { }
void TdmGeral_2019::GeraConvLict() { }
void TdmGeral_2019::GeraPubLic() { }
void TdmGeral_2019::GeraItemLic() { }
void TdmGeral_2019::GeraPartLic() { }
void TdmGeral_2019::GeraCotacao() { }

} // namespace sigfis::txt2019
