#pragma once

#include <QString>

// Prints the restos-a-pagar analysis over a database of its own in `folder` and the line restos_ratio.
void benchRestos(const QString &folder);
