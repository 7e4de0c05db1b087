#pragma once

namespace reports::d285 {

// Registers the option forms of the pre-salt royalties, immovable assets, consortia and Cessão Onerosa models and
// the Cessão Onerosa registration screens.
void instalaTelasModelosD285();

} // namespace reports::d285
