#pragma once

namespace reports::d277 {

// Registers the option forms of the Deliberation-277 models under the class names of the launcher's rows.
void instalaModelosDelib277();

} // namespace reports::d277
