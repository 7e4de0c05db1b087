/*
 * Repeats the running test in a second process of the same executable, on a private Xvfb display
 * managed by openbox, and turns that process's result into the outer test's. An environment
 * variable tells the two processes apart, so the inner one runs only the checks and starts
 * nothing. Display, window manager and child start in that order, each needing the one before, and
 * stop in reverse.
 */
#include "windowmanager.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Only its presence counts, not its value; the child inherits it, which keeps the run from
// starting itself again without end.
const char *const marker = "KAVO_UNDER_WINDOW_MANAGER";

// Ends a helper process: asked first, killed when it does not go.
void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

} // namespace

bool underWindowManager()
{
    return qEnvironmentVariableIsSet(marker);
}

WindowManagerRun runUnderWindowManager(QSize screen)
{
    WindowManagerRun run;
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty()) {
        run.skipped = QStringLiteral("Xvfb or openbox is not installed");
        return run;
    }

    // A display number no other server holds; tests of several builds may run at once.
    QProcess server;
    QString display;
    // Spreads parallel processes over different numbers: pid 1234 gives 100 + 234 = 334, so 334 to
    // 373 are tried.
    const int first = 100 + int(getpid() % 500);
    for (int number = first; number < first + 40 && display.isEmpty(); ++number) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            continue;
        server.start(xvfb,
            { QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
                QStringLiteral("tcp") });
        if (!server.waitForStarted(5000))
            continue;
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        // Waits up to 50 times 100 ms for the socket clients connect to; a server that exits
        // early, for instance because another took the number, ends the wait at once.
        for (int wait = 0; wait < 50 && !QFile::exists(socket) && server.state() == QProcess::Running; ++wait)
            server.waitForFinished(100);
        if (server.state() == QProcess::Running && QFile::exists(socket))
            display = QStringLiteral(":%1").arg(number);
        else
            stop(server);
    }
    if (display.isEmpty()) {
        run.output = QStringLiteral("no virtual display could be started");
        return run;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    QProcess manager;
    manager.setProcessEnvironment(environment);
    manager.start(openbox, { QStringLiteral("--sm-disable") });
    // Running after a second: it has taken the display.
    if (!manager.waitForStarted(5000) || manager.waitForFinished(1000)) {
        run.output = QStringLiteral("the window manager did not start: ") + QString::fromLocal8Bit(manager.readAll());
        stop(server);
        return run;
    }

    // Null outside a running test, so this must be called from a test's body.
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(marker), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=%1.%2")
                .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name())) });
    const bool finished = child.waitForFinished(120000);
    run.output = QString::fromLocal8Bit(child.readAll());
    // The exit code alone is not enough: a skipped test or a filter that matches nothing also
    // exits with 0, but reports 0 tests passed.
    run.passed = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
        && run.output.contains(QStringLiteral("[  PASSED  ] 1 test"));
    // After a timeout the child is still running and is ended here.
    stop(child);
    stop(manager);
    stop(server);
    return run;
}

void alsoUnderWindowManager()
{
    if (underWindowManager())
        return;
    const WindowManagerRun run = runUnderWindowManager();
    // The skip returns from this function only, so the caller's later statements would still run.
    if (!run.skipped.isEmpty())
        GTEST_SKIP() << run.skipped.toStdString();
    EXPECT_TRUE(run.passed) << run.output.toStdString();
}
