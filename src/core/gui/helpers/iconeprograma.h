#pragma once

#include <QIcon>

namespace core {

// The program's icon, for its windows and their child windows: "QZ" in white on a green rounded square.
QIcon iconePrograma();

} // namespace core
