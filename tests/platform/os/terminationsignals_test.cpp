#include "platform/os/terminationsignals.h"

#include <QCoreApplication>
#include <QEventLoop>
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

TEST(TerminationSignals, ASignalDuringStartUpEndsTheOpenBoxAndTheOnesAfterIt)
{
    platform::os::quitOnTerminationSignals();
    // A message box of start-up: a nested loop before the application's own loop runs.
    QEventLoop box;
    QTimer::singleShot(10, [] { ::kill(::getpid(), SIGTERM); });
    QTimer::singleShot(5000, &box, [&] { box.exit(2); }); // the signal did not arrive
    EXPECT_EQ(box.exec(), 0);
    EXPECT_TRUE(platform::os::terminationRequested());
    QEventLoop next;
    QTimer::singleShot(5000, &next, [&] { next.exit(2); });
    EXPECT_NE(next.exec(), 2); // returns at once
}
