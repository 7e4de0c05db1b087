#include "platform/os/terminationsignals.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>

#include <gtest/gtest.h>

TEST(TerminationSignals, SigtermEndsTheEventLoop)
{
    platform::os::quitOnTerminationSignals();
    QTimer::singleShot(10, [] { ::kill(::getpid(), SIGTERM); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(2); }); // the signal did not arrive
    EXPECT_EQ(QCoreApplication::exec(), 0);
}
