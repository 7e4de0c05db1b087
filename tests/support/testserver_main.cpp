#include "firebirdserver.h"

#include <QCoreApplication>
#include <QTextStream>

#include <exception>

#include <unistd.h>

// kavo-test-server start|stop <folder>: the Firebird server that the database tests run through over TCP.
// kavo-test-server hold <folder> [frozen]: starts a server of this program's own, prints its process id, freezes it
// when asked, and waits to be killed (the test of a server that ends with its program).
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream err(stderr);
    const bool hold = arguments.size() >= 3 && arguments.size() <= 4 && arguments[1] == u"hold";
    if (!hold && (arguments.size() != 3 || (arguments[1] != u"start" && arguments[1] != u"stop"))) {
        err << "usage: kavo-test-server start|stop <folder> | hold <folder> [frozen]\n";
        return 2;
    }
    try {
        if (hold) {
            const auto server = testsupport::FirebirdServer::start(arguments[2]);
            if (arguments.value(3) == u"frozen")
                server.freeze();
            QTextStream(stdout) << server.processId() << Qt::endl;
            for (;;)
                ::pause();
        }
        if (arguments[1] == u"start") {
            const auto server = testsupport::FirebirdServer::startForSuite(arguments[2]);
            QTextStream(stdout) << "Firebird test server " << server.address() << " (process " << server.processId()
                                << ")\n";
        } else {
            testsupport::FirebirdServer::attach(arguments[2]).stop();
        }
    } catch (const std::exception &error) {
        err << error.what() << '\n';
        return 1;
    }
    return 0;
}
