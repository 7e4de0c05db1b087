#pragma once

#include <QString>

namespace reports::infra {

// The layouts' mask of a money column: thousands points, two decimals, a minus sign in front of a negative value.
inline const QString moneyMask = QStringLiteral("#,0.00;-#,0.00");

} // namespace reports::infra
