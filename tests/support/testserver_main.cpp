#include "firebirdserver.h"

#include <QCoreApplication>
#include <QTextStream>

#include <exception>

// kavo-test-server start|stop <folder>: the Firebird server that the database tests run through over TCP.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (arguments.size() != 3 || (arguments[1] != u"start" && arguments[1] != u"stop")) {
        err << "usage: kavo-test-server start|stop <folder>\n";
        return 2;
    }
    try {
        if (arguments[1] == u"start") {
            const auto server = testsupport::FirebirdServer::start(arguments[2]);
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
