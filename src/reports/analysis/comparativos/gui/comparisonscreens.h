#pragma once

namespace reports::analysis {

// Registers the comparison and liabilities screens and the report preview of their prints.
void registerScreensComparisons();

} // namespace reports::analysis
