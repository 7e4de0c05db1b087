#pragma once

#include <QString>

class QIODevice;

namespace platform::os {

// The reason a file operation failed, in Portuguese, to be placed inside the program's messages: the system's
// usual reasons (full disk, permission denied, missing file ...) and Qt's own file texts translated, any other
// one named by the kind of failure only (its text may not be Portuguese). A device that failed without a reason
// of its own took no more bytes: "disco cheio".
QString fileErrorText(const QIODevice &device);
// The same for a system call's error number.
QString systemErrorText(int errorNumber);

} // namespace platform::os
