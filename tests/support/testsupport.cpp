#include "testsupport.h"

#include <QDir>

namespace testsupport {

QString fixturesDir()
{
    const QByteArray fromEnvironment = qgetenv("KAVO_FIXTURES");
    return fromEnvironment.isEmpty() ? QDir::currentPath() + QStringLiteral("/tests/fixtures")
                                     : QString::fromLocal8Bit(fromEnvironment);
}

} // namespace testsupport
